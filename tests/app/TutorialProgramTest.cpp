// The tutorials as the program shows them: golden pictures of the pointing hand over level 2 and of the
// obstacle explanation over level 21, with the feature switch the A/B tests would set.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/RunOptions.h"
#include "core/data/Game.h"
#include "engine/Log.h"
#include "flow/TutorialController.h"
#include "tests/support/Golden.h"
#include "tests/support/ScratchTest.h"

namespace {

using testsupport::ExpectGolden;

class TutorialProgramTest : public testsupport::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        engine::Debug::SetStderrEcho(false);
    }
    void TearDown() override {
        engine::Debug::SetStderrEcho(true);
        ScratchTest::TearDown();
    }

    // A headless run of the level on a fresh profile in dir/data; the picture of its last frame.
    int Shoot(int level, int frames, const std::filesystem::path& shot,
              const std::function<void(Zarvo::Game&)>& switches = {}) {
        Zarvo::App::RunOptions options;
        options.headless = true;
        options.frames = frames;
        options.level = level;
        options.screenshot = shot;
        options.dataDir = dir / "data";
        options.resourceDir = TE_RESOURCE_DIR;
        options.onGameState = switches;
        return Zarvo::App::Run(options);
    }
};

TEST_F(TutorialProgramTest, TheHandOverTheSecondLevelLooksAsItDid) {
    const std::filesystem::path shot = dir / "tutorial-hand.png";
    ASSERT_EQ(Shoot(2, 62, shot), 0);
    ExpectGolden(shot, "tutorial-hand.png");
}

TEST_F(TutorialProgramTest, TheObstacleExplanationLooksAsItDid) {
    const std::filesystem::path shot = dir / "tutorial-obstacle.png";
    ASSERT_EQ(Shoot(Zarvo::TutorialController::LEVEL_OBSTACLE, 40, shot,
                    [](Zarvo::Game& game) { game.isHaveObstacle = true; }),
              0);
    ExpectGolden(shot, "tutorial-obstacle.png");
}

} // namespace
