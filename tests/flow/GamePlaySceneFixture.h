/*
 * Builds a whole play scene in code before each test, so flow code can run without the game's own
 * start-up. SetUp points the resource loader at the shipped files, fills the shared pool with a
 * fresh game state and profile, then creates the objects and wires the mode groups into the play
 * group. The group asks its screens and flags through callbacks that read the fixture's members,
 * so a test steers it by changing those members. One frame runs at the end, and TearDown puts the
 * old resource root back before the base class cleans up.
 */
#pragma once
// A scene with the event controller, an event recorder, the play-mode group with its three mode groups
// (the traffic-escape builder on the group's object, as in the game) and stand-in screens that the UI
// would name. Level texts come from the shipped resources.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "flow/GamePlayGroup.h"
#include "modes/drive_out/DriveOutTemplates.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "modes/unpuzzle/UnpuzzleTemplates.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace gameplaytest {

using testsupport::EventRecorder;
using testsupport::RaisedEvent;

// Stands for a screen of the UI group.
class StubScreen : public engine::Behaviour {};

// Tests derive from this class and must call its SetUp first, because the pointers below stay null
// until then.
class GamePlaySceneTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The root is global, so the old one is kept here and restored in TearDown; otherwise
        // later tests would read from this directory.
        m_OldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        Zarvo::TrafficEscape::TrafficEscapeTemplates::Register();
        // A new Game and PlayerSecret for each test, set before any component is created, so no
        // progress or feature flag leaks from one test to the next.
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        {
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder =
                scene->CreateGameObject("Recorder", events->transform())->AddComponent<EventRecorder>();

            engine::GameObject* gamePlayObject = scene->CreateGameObject("GamePlay");
            group = gamePlayObject->AddComponent<Zarvo::GamePlayGroup>();
            engine::GameObject* te = scene->CreateGameObject("TrafficEscape", gamePlayObject->transform());
            trafficEscape = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeGroup>();
            builder = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeLevel>();
            trafficEscape->trafficEscapeLevel = builder;
            engine::GameObject* dout = scene->CreateGameObject("DriveOut", gamePlayObject->transform());
            driveOut = dout->AddComponent<Zarvo::DriveOut::DriveOutGroup>();
            // SetUp runs once per test, so the check keeps a second test in the same process from
            // registering the templates again.
            if (!Zarvo::DriveOut::DriveOutTemplates::IsRegistered())
                Zarvo::DriveOut::DriveOutTemplates::Register();
            driveOut->levelTemplate = Zarvo::DriveOut::DriveOutTemplates::LEVEL;
            // Drive-out and unpuzzle start switched off, which leaves traffic escape as the one
            // mode group that is active at first.
            dout->SetActive(false);
            engine::GameObject* up = scene->CreateGameObject("Unpuzzle", gamePlayObject->transform());
            unpuzzle = Zarvo::Unpuzzle::UnpuzzleTemplates::BuildGroup(*scene, *up);
            up->SetActive(false);
            matchRow = scene->CreateGameObject("GamePlayMatch", gamePlayObject->transform());
            matchRow->SetActive(false);
            cinematic = scene->CreateGameObject("CarCinematic", gamePlayObject->transform());
            // The group gets its links by plain assignment, and all of them are in place before
            // the first frame runs.
            group->trafficEscape = trafficEscape;
            group->driveOut = driveOut;
            group->unPuzzle = unpuzzle;
            group->gamePlayMatch = matchRow;
            group->carCinematic = cinematic;

            inGame = scene->CreateGameObject("ScreenInGame")->AddComponent<StubScreen>();
            levelWin = scene->CreateGameObject("ScreenLevelWin")->AddComponent<StubScreen>();
            levelLose = scene->CreateGameObject("ScreenLevelLose")->AddComponent<StubScreen>();
            // Called last inside the build scope, so an override can already use the groups, the
            // recorder and the stub screens.
            AddToScene(events);
        }
        // The callbacks capture this and read the members at each call, so a value a test sets
        // later is seen at once.
        group->ui.screenInGame = [this] { return inGame; };
        group->ui.screenLevelWin = [this] { return levelWin; };
        group->ui.screenLevelLose = [this] { return levelLose; };
        group->ui.isActivePopup = [this] { return isPopup; };
        group->ui.isHomeActive = [this] { return isHome; };
        group->ui.showBtnSkip = [this] { ++skipShown; };
        // Runs after the callbacks are set, so nothing in the first frame meets an empty one.
        Frames(1);
    }
    void TearDown() override {
        engine::Resources::SetRoot(m_OldRoot);
        SceneTest::TearDown();
    }

    // More of a test's own scene, built with the rest before the first frame (a child of the event
    // controller is registered and dispatched to as the game's controllers are).
    virtual void AddToScene(engine::GameObject* /*events*/) {}

    // Both accessors dereference without a check, so they are for use after SetUp has filled the
    // pool.
    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }
    // Reads the object's own flag, so an object that is on under a parent that is off still counts
    // as on.
    static bool IsOn(const engine::Component* c) { return c->gameObject()->activeSelf(); }
    // The names of the level objects under the traffic-escape group.
    std::vector<std::string> LevelObjects() const {
        std::vector<std::string> names;
        // Looks at direct children only; rfind from position 0 matches the prefix alone, so
        // "Level_3" is listed and "OldLevel_3" is not.
        for (engine::Transform* child : trafficEscape->transform()->children())
            if (child->gameObject()->name().rfind("Level_", 0) == 0)
                names.push_back(child->gameObject()->name());
        return names;
    }

    EventRecorder* recorder = nullptr;
    Zarvo::GamePlayGroup* group = nullptr;
    Zarvo::TrafficEscape::TrafficEscapeGroup* trafficEscape = nullptr;
    Zarvo::TrafficEscape::TrafficEscapeLevel* builder = nullptr;
    Zarvo::DriveOut::DriveOutGroup* driveOut = nullptr;
    Zarvo::Unpuzzle::UnpuzzleGroup* unpuzzle = nullptr;
    engine::GameObject* matchRow = nullptr;
    engine::GameObject* cinematic = nullptr;
    StubScreen* inGame = nullptr;
    StubScreen* levelWin = nullptr;
    StubScreen* levelLose = nullptr;
    // Answers for the group's popup and home questions; a test changes them to play out either
    // case.
    bool isPopup = false;
    bool isHome = false;
    // Counts the group's requests to show the skip button, so a test can tell one request from
    // several.
    int skipShown = 0;
    testsupport::LogRecorder log;

private:
    std::filesystem::path m_OldRoot;
};

} // namespace gameplaytest
