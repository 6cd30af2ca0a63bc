/*
 * Puts a complete game scene around each test and takes it down again. SetUp works from the base
 * fixture outward to the environment, display, configuration and scene; TearDown quits the scene
 * before the things it stands on go. Tests derive from the fixture and may call StartLevel at
 * once, since SetUp has already run the first frame.
 */
#pragma once
// A fixture with the whole game scene built from the shipped configuration on a 540x960 display, past
// the start-up choice, one frame run; StartLevel starts a normal level through the flow.
#include <memory>

#include "app/ConfigParts.h"
#include "app/SceneAssembly.h"
#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Camera.h"
#include "engine/PlayerLoop.h"
#include "engine/Resources.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "tests/support/SceneFixture.h"

namespace testsupport {

class GameSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        env = std::make_unique<GameEnvironment>();
        engine::Camera::SetDisplaySize(540, 960);
        Zarvo::RegisterConfigParts();
        auto config = std::make_shared<Zarvo::GameConfig>(
            Zarvo::ConfigLoader(engine::Resources::Root()).LoadGameConfig());
        Zarvo::App::BuildGameScene(*scene, std::move(config));
        // Has to be set between building the scene and the first frame, or the game would stop at
        // the choice.
        scene->FindObjectOfType<Zarvo::GameController>()->isSkipStartUpChoice = true;
        Frames(1);
    }
    void TearDown() override {
        engine::PlayerLoop::Quit(*scene);
        SceneTest::TearDown();
        env.reset();
        // The display size is static and would otherwise carry over to later tests in this
        // process.
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
    }

    void StartLevel(int level) {
        // Level and mode are in place before the event is raised, so whatever handles NEW_GAME
        // already finds them.
        Zarvo::_BaseBehaviour::PlayerData()->level = level;
        Zarvo::_BaseBehaviour::GamePlay()->gamePlayMode = Zarvo::GamePlayMode::Normal;
        Zarvo::EventController::RaiseEvent(Zarvo::GameController::NEW_GAME);
        Frames(2);
    }

    std::unique_ptr<GameEnvironment> env;
};

} // namespace testsupport
