/*
 * Drives the game flow by raising events in a small scene and checks what it does to the player's
 * records, which events it raises in turn and what it sends to tracking. The fixture puts fresh
 * records in the pool, builds the controllers and level groups, and runs the first frame, which
 * already opens home or starts a level. Tests then start levels, win, lose, skip or continue them.
 * Results are read from the pooled records, the event recorder and the log. Records that matter at
 * start-up have to be set before that first frame, through beforeStart.
 */
#include "flow/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/Pool.h"
#include "core/ui/ConfettiGroup.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "flow/GamePlayGroup.h"
#include "flow/UIController.h"
#include "meta/daily_puzzle/DailyPuzzleController.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/DriveOutTemplates.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "services/ServicesController.h"
#include "services/analytics/AdjustAnalyticEventConfig.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ServicesStart.h"

namespace {

using Zarvo::Boxed;
using Zarvo::EventParam;
using Zarvo::GameController;
using Zarvo::GamePlayMode;
using Zarvo::ServicesController;
namespace GamePlayEvents = Zarvo::GamePlayEvents;

using Raised = testsupport::RaisedEvent;
using testsupport::EventRecorder;

// Has no behaviour of its own. Three separate instances let a test compare pointers to see which
// screen the group is showing.
class StubScreen : public engine::Behaviour {};

struct SceneOptions {
    // The UI controller after the game flow, as in the game: it marks a level over on its first outcome.
    bool withUiController = false;
    // The screens a UI group would name.
    bool withScreens = true;
    // Runs after the scene is built and before its first frame (the start step).
    std::function<void()> beforeStart;
};

class GameControllerTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The environment comes up after the base scene and goes down after it, so the scene's
        // objects have it for their whole life.
        m_Environment.emplace();
        ResetRecords();
    }
    void TearDown() override {
        // Owned through a raw pointer: deleted here and, when a test builds again, at the top of
        // Build.
        delete m_Log;
        m_Log = nullptr;
        SceneTest::TearDown();
        m_Environment.reset();
    }

    static void ResetRecords() {
        // The pool is static and would carry records from one test to the next. Clearing it also
        // drops any analytics config, so a test that needs one sets it after SetUp and then calls
        // Build rather than Rebuild.
        Zarvo::Pool::ClearAll();
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
    }

    // Builds the game flow's scene and runs its first frame (awake and start steps).
    void Build(const SceneOptions& options = {}) {
        delete m_Log;
        // Made ahead of the scene, so the log also holds what start-up pushes. Tests that care
        // about later pushes alone call ClearRecords first.
        m_Log = new testsupport::LogRecorder();
        {
            // Objects and the references between them are set up inside this scope, ahead of the
            // first frame, so the start steps find the groups already linked.
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            // Tests on event order expect an event to be recorded ahead of those its listeners
            // raise in answer, such as LEVEL_WIN before UPDATE_WINSTREAK.
            recorder =
                scene->CreateGameObject("Recorder", events->transform())->AddComponent<EventRecorder>();
            services = scene->CreateGameObject("Services", events->transform())
                           ->AddComponent<Zarvo::ServicesController>();
            testsupport::AnswerAtOnce(services);
            controller = scene->CreateGameObject("GameController", events->transform())
                             ->AddComponent<GameController>();
            if (options.withUiController)
                scene->CreateGameObject("UIController", events->transform())
                    ->AddComponent<Zarvo::UIController>();
            puzzles = scene->CreateGameObject("DailyPuzzle", events->transform())
                          ->AddComponent<Zarvo::DailyPuzzleController>();

            engine::GameObject* gamePlayObject = scene->CreateGameObject("GamePlay");
            group = gamePlayObject->AddComponent<Zarvo::GamePlayGroup>();
            engine::GameObject* te = scene->CreateGameObject("TrafficEscape", gamePlayObject->transform());
            trafficEscape = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeGroup>();
            trafficEscape->trafficEscapeLevel = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeLevel>();
            engine::GameObject* dout = scene->CreateGameObject("DriveOut", gamePlayObject->transform());
            auto* driveOut = dout->AddComponent<Zarvo::DriveOut::DriveOutGroup>();
            // Build runs many times in one process and the registration is not tied to a scene, so
            // it is done only when missing.
            if (!Zarvo::DriveOut::DriveOutTemplates::IsRegistered())
                Zarvo::DriveOut::DriveOutTemplates::Register();
            driveOut->levelTemplate = Zarvo::DriveOut::DriveOutTemplates::LEVEL;
            // The drive-out and unpuzzle groups begin inactive; the traffic-escape group is the
            // one left on.
            dout->SetActive(false);
            engine::GameObject* up = scene->CreateGameObject("Unpuzzle", gamePlayObject->transform());
            auto* unpuzzle = up->AddComponent<Zarvo::Unpuzzle::UnpuzzleGroup>();
            unpuzzle->carsController = up->AddComponent<Zarvo::Unpuzzle::UnpuzzleCarsController>();
            up->SetActive(false);
            group->trafficEscape = trafficEscape;
            group->driveOut = driveOut;
            group->unPuzzle = unpuzzle;
            group->emergencyTimeLimit = [](int) { return std::optional<float>(60.0f); };

            if (options.withScreens) {
                inGame = scene->CreateGameObject("ScreenInGame")->AddComponent<StubScreen>();
                levelWin = scene->CreateGameObject("ScreenLevelWin")->AddComponent<StubScreen>();
                levelLose = scene->CreateGameObject("ScreenLevelLose")->AddComponent<StubScreen>();
                // The lambdas read the fixture's members when called, so they give the screen of
                // the current scene.
                group->ui.screenInGame = [this] { return inGame; };
                group->ui.screenLevelWin = [this] { return levelWin; };
                group->ui.screenLevelLose = [this] { return levelLose; };
            }
        }
        // Runs after the objects exist but before their start step, so changes made here to the
        // pooled records decide what start-up does.
        if (options.beforeStart) options.beforeStart();
        Frames(1);
        testsupport::RunUntilAdsStarted(services, [this] { Frames(1); });
    }

    static SceneOptions WithFlow(bool withScreens, std::function<void()> beforeStart = {}) {
        // The values are given by position and have to follow the field order of SceneOptions.
        return {true, withScreens, std::move(beforeStart)};
    }

    // A fresh scene and fresh records, for one case of a table.
    void Rebuild(const SceneOptions& options) {
        // Calls the base class steps, not this fixture's own, so the environment stays up while
        // scene, records and log are replaced. Pointers and references taken from the earlier
        // scene or records must not be used afterwards.
        SceneTest::TearDown();
        SceneTest::SetUp();
        // Pushes are read from the log, so the filter must let every message through before Build
        // starts.
        engine::Debug::SetFilter(engine::LogFilter::Full);
        ResetRecords();
        Build(options);
    }

    static void Raise(const std::string& name, EventParam param = {}) {
        Zarvo::EventController::RaiseEvent(name, std::move(param));
    }
    // Gives a reference into the current records. After a Rebuild it has to be fetched again,
    // since new records are then in the pool.
    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }

    // The tracking pushes in order, as the services hub logs them: name, then the parameters.
    std::vector<std::string> Pushes() const {
        std::vector<std::string> pushes;
        for (const auto& m : m_Log->messages)
            if (m.text.rfind("PushEvent ", 0) == 0) pushes.push_back(m.text.substr(10));
        return pushes;
    }
    std::vector<std::string> PushedNames() const {
        std::vector<std::string> names;
        for (const std::string& p : Pushes())
            names.push_back(p.substr(0, p.find(' ')));
        return names;
    }
    // Compares whole names, so "play_level" does not count "play_level_4".
    int PushCount(const std::string& name) const {
        int n = 0;
        for (const std::string& p : PushedNames())
            n += p == name ? 1 : 0;
        return n;
    }
    // The space after the name keeps longer names with the same beginning from matching. It gives
    // the first such push, or an empty string, in which a later search for a parameter fails.
    std::string PushOf(const std::string& name) const {
        for (const std::string& p : Pushes())
            if (p.rfind(name + " ", 0) == 0) return p;
        return "";
    }
    // Empties the recorded events and the log but leaves the player's records alone, unlike
    // ResetRecords. Start-up has usually played a level already, so tests call this to look at
    // what follows.
    void ClearRecords() {
        recorder->events.clear();
        m_Log->messages.clear();
    }
    // Starts a level of the mode the way its caller would.
    void StartLevel(GamePlayMode mode, int customLevel = 1) {
        // The puzzle modes are a range of the enum and get their level and mode with the event, as
        // p0 and p1. The other modes take the level from the player's record, and customLevel is
        // ignored for them.
        if (mode >= GamePlayMode::UnPuzzle && mode <= GamePlayMode::FatalCrash) {
            Raise(GameController::NEW_GAME_CUSTOM, EventParam(Boxed(), Boxed(customLevel), Boxed(mode)));
        } else {
            group->gamePlayMode = mode;
            Raise(GameController::NEW_GAME);
        }
    }

    EventRecorder* recorder = nullptr;
    Zarvo::ServicesController* services = nullptr;
    GameController* controller = nullptr;
    Zarvo::DailyPuzzleController* puzzles = nullptr;
    Zarvo::GamePlayGroup* group = nullptr;
    Zarvo::TrafficEscape::TrafficEscapeGroup* trafficEscape = nullptr;
    StubScreen* inGame = nullptr;
    StubScreen* levelWin = nullptr;
    StubScreen* levelLose = nullptr;

private:
    testsupport::LogRecorder* m_Log = nullptr;
    std::optional<testsupport::GameEnvironment> m_Environment;
};

// ---- start-up ----

TEST_F(GameControllerTest, StartUpOpensHomeOnlyWithTheHomeFeatureAfterLevelOne) {
    // Each case expects one of two openings and not the other. With the feature on, tracking 1
    // still starts a game and 2 opens home; with it off, even 40 starts a game.
    struct Case {
        bool isHaveHome;
        int levelTracking;
        bool showsHome;
    };
    const Case cases[] = {{false, 0, false}, {false, 1, false}, {false, 2, false}, {false, 40, false},
                          {true, 0, false},  {true, 1, false},  {true, 2, true},   {true, 40, true}};
    for (const Case& c : cases) {
        Rebuild({.beforeStart = [&] {
            GameState().isHaveHome = c.isHaveHome;
            Profile().levelTracking = c.levelTracking;
        }});
        const std::vector<std::string> names = recorder->Names();
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], "GamePlay.TICKET_CHANGE") << "the ticket badges refresh first";
        EXPECT_EQ(recorder->Count("SHOW_HOME"), c.showsHome ? 1 : 0)
            << "home " << c.isHaveHome << " tracking " << c.levelTracking;
        EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), c.showsHome ? 0 : 1)
            << "home " << c.isHaveHome << " tracking " << c.levelTracking;
    }
}

TEST_F(GameControllerTest, StartUpGivesEveryBoosterKindAStockEntryAndKeepsStock) {
    // Only the hint booster is in the dictionary before the start step. The missing kinds must be
    // added at 0 and the 3 must not be overwritten.
    Build({.beforeStart = [] { Profile().SkillDict[Zarvo::SkillType::Hint] = 3; }});
    const auto& skills = Profile().SkillDict;
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills.at(Zarvo::SkillType::None), 0);
    EXPECT_EQ(skills.at(Zarvo::SkillType::Hint), 3);
    EXPECT_EQ(skills.at(Zarvo::SkillType::Helicopter), 0);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(Zarvo::Controllers::Get<GameController>(), controller);
}

// ---- level start ----

TEST_F(GameControllerTest, NewGameBuildsTheLevelCounterOfTheMode) {
    struct Case {
        GamePlayMode mode;
        std::string path; // the traffic-escape level asked for; empty: none is built
    };
    const Case cases[] = {
        {GamePlayMode::Normal, "levels-csv/L3"}, // level 4 minus the drive-out level 1
        {GamePlayMode::Hard, "challengehard/L1000004"},
        {GamePlayMode::Insane, "challengesuperhard/L1000006"},
        {GamePlayMode::Matching, "levels-csv/L7"},
        {GamePlayMode::DailyChallenge, "levels-daily-challenge/L2"},
        {GamePlayMode::UnPuzzle, ""},
        {GamePlayMode::Emergency, ""},
    };
    for (const Case& c : cases) {
        Rebuild({.beforeStart = [] {
            GameState().isHaveChallenge = true;
            GameState().isHaveMatchGame = true;
            Zarvo::PlayerSecret& p = Profile();
            // The counters differ from mode to mode, so the path shows which one was read. A build
            // from the wrong counter would carry another number.
            p.level = 3;
            p.levelHard = 4;
            p.levelInsane = 6;
            p.levelMatch = 7;
            p.levelDailyChallenge = 2;
            p.dailyChallengeCount = 1;
        }});
        const std::string startPath = trafficEscape->LastChoice().pathResource;
        ASSERT_EQ(startPath, "levels-csv/L2") << "start-up plays the normal level";
        // Raised after start-up so that the normal case asks for L3 and can't be mistaken for the
        // L2 that start-up left.
        Profile().level = 4;
        group->timePlay = 5.0f; // a build starts the skip timer again
        // The three flags are set so that the checks below prove a new game clears them, even in a
        // mode where no level is built.
        GameState().isGameOver = true;
        GameState().isUsingHelicopter = true;
        GameState().isSkipReward = true;

        // Set by hand instead of through StartLevel, which would send UnPuzzle down the custom
        // route. The table is about a plain NEW_GAME in these modes.
        group->gamePlayMode = c.mode;
        Raise(GameController::NEW_GAME);

        if (c.path.empty()) {
            EXPECT_EQ(group->timePlay, 5.0f) << "mode " << int(c.mode) << " builds nothing";
            EXPECT_EQ(trafficEscape->LastChoice().pathResource, startPath) << "mode " << int(c.mode);
        } else {
            EXPECT_EQ(group->timePlay, 0.0f) << "mode " << int(c.mode);
            EXPECT_EQ(trafficEscape->LastChoice().pathResource, c.path) << "mode " << int(c.mode);
        }
        EXPECT_FALSE(GameState().isGameOver);
        EXPECT_FALSE(GameState().isUsingHelicopter);
        EXPECT_FALSE(GameState().isSkipReward);
        EXPECT_EQ(group->GameState(), inGame);
    }
}

TEST_F(GameControllerTest, NewGameOfADriveOutLevelAsksTheDriveOutGroup) {
    Build({.beforeStart = [] { Profile().level = 10; }});
    EXPECT_TRUE(group->isLevelDriveOut);
    const Zarvo::DriveOut::DriveOutGroup* driveOut = Zarvo::_BaseBehaviour::DriveOut();
    ASSERT_TRUE(driveOut && driveOut->driveOutLevel);
    EXPECT_EQ(driveOut->driveOutLevel->gameObject()->name(), "Level_3")
        << "level 10 is drive-out level 10 / 5 + 1";
}

TEST_F(GameControllerTest, MatchStartTracksTheMatchLevel) {
    Build({.beforeStart = [] { GameState().isHaveMatchGame = true; }});
    Profile().levelMatch = 5;
    // Start-up has already played a normal level, with its own pushes and save. Without the
    // clearing they would be counted against the match start.
    ClearRecords();
    StartLevel(GamePlayMode::Matching);
    EXPECT_EQ(Profile().levelMatchTracking, 5);
    EXPECT_TRUE(Profile().isEnterMatchingMode);
    EXPECT_EQ(PushedNames(), std::vector<std::string>{"play_match_level"});
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 0) << "only a normal level start saves";
}

TEST_F(GameControllerTest, NormalStartCountsPlaysAndReportsTheFirstPlayOnce) {
    Build({.beforeStart = [] {
        Profile().level = 4;
        Profile().session = 7;
    }});
    const Zarvo::PlayerSecret& p = Profile();
    // Start-up itself is the first play of level 4. It copies the level into the tracking fields
    // and stamps the session, and the pushes run from first play to general to numbered.
    EXPECT_EQ(p.levelTracking, 4);
    EXPECT_EQ(p.levelFirstTime, 4);
    EXPECT_EQ(p.countPlayLevel, 1);
    EXPECT_EQ(p.sessionStartLevel, 7);
    EXPECT_EQ(PushedNames(),
              (std::vector<std::string>{"play_level_first_time", "play_level", "play_level_4"}));
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 1);

    ClearRecords();
    // A different session number, so that a stamp written again on the replay would show as 8.
    Profile().session = 8;
    Raise(GameController::NEW_GAME); // a replay
    EXPECT_EQ(p.countPlayLevel, 2);
    EXPECT_EQ(p.sessionStartLevel, 7) << "a replay keeps the session of the first play";
    EXPECT_EQ(PushedNames(), (std::vector<std::string>{"play_level", "play_level_4"}));

    ClearRecords();
    // Level 6 has not been played, so the play count goes back to 1 and a first-time push is due
    // again.
    Profile().level = 6;
    Raise(GameController::NEW_GAME);
    EXPECT_EQ(p.countPlayLevel, 1) << "a new level starts its count again";
    EXPECT_EQ(p.levelFirstTime, 6);
    EXPECT_EQ(PushCount("play_level_first_time"), 1);
}

TEST_F(GameControllerTest, PlayLevelMilestonesAreRoundNumbersAndConfiguredOnes) {
    auto config = std::make_shared<Zarvo::AdjustAnalyticEventConfig>();
    // The first entry makes level 11 a milestone that the round numbers would not give. The second
    // belongs to the first-time list. The third has no number at its end and must be dropped from
    // that list.
    config->listData = {
        {"play_level_11", {}}, {"play_level_first_time_12", {}}, {"play_level_first_time_x", {}}};
    Zarvo::Pool::Set<Zarvo::AdjustAnalyticEventConfig>(config);
    Build();
    struct Case {
        int level;
        bool milestone;
    };
    // Without an entry for them, 12, 110 and 1001 push no numbered event, while 20, 100, 300 and
    // 1000 do.
    const Case cases[] = {{1, true},   {9, true},    {10, true},  {11, true},   {12, false},  {20, true},
                          {100, true}, {110, false}, {300, true}, {1000, true}, {1001, false}};
    for (const Case& c : cases) {
        Profile().level = c.level;
        ClearRecords();
        Raise(GameController::NEW_GAME);
        EXPECT_EQ(PushCount("play_level_" + std::to_string(c.level)), c.milestone ? 1 : 0) << c.level;
    }
    EXPECT_EQ(controller->ListLevelFirstTimeAttribution(), std::vector<int>{12});
    Profile().level = 12;
    // Level 12 was played in the loop above. Clearing the field lets the next start count as its
    // first play, which is when the configured push is due.
    Profile().levelFirstTime = 0;
    ClearRecords();
    Raise(GameController::NEW_GAME);
    EXPECT_EQ(PushCount("play_level_first_time_12"), 1);
}

TEST_F(GameControllerTest, FirstPlaySetsTheLevelUserProperty) {
    Build({.beforeStart = [] { Profile().level = 4; }});
    // The fixture's own log is private and its helpers show pushes alone, so a second recorder
    // listens for the user property. It is made after Build and hears just the start of level 5.
    testsupport::LogRecorder log;
    Profile().level = 5;
    Raise(GameController::NEW_GAME);
    EXPECT_TRUE(log.Contains("SetUserProperty Level=5"));
}

// ---- win and loss ----

struct OutcomeCase {
    const char* name;
    // The mode asked for. When its feature is off, the outcome is handled as that of a normal
    // level, which the other columns then describe.
    GamePlayMode mode;
    bool isMatchFeature;
    int level = 3; // normal level played, and the custom level in the puzzle modes
    // This and the next two fields are the expected rise of the three level counters, measured
    // across the outcome and not from zero.
    int levelAdded;
    int matchAdded;
    int dailyAdded;
    int saves; // "SAVE_DATA" raised by the end of the level
    // Name of the tracking push expected exactly once.
    const char* result;
    // Kept last with a default, so that most cases can leave it out.
    bool isChallengeFeature = true;
};

TEST_F(GameControllerTest, WinAdvancesTheModesCounterAndSavesWhereTheModeSaves) {
    // The rows with a feature switched off matter most: Hard, Insane and Matching must then raise
    // the normal counter and push "game_over". Match and daily challenge wins are the ones
    // expected not to save.
    const OutcomeCase cases[] = {
        {"normal", GamePlayMode::Normal, false, 3, 1, 0, 0, 1, "game_over"},
        {"normal drive-out", GamePlayMode::Normal, false, 5, 1, 0, 0, 1, "game_over"},
        {"hard", GamePlayMode::Hard, false, 3, 0, 0, 0, 1, "game_over_challenge"},
        {"insane", GamePlayMode::Insane, false, 3, 0, 0, 0, 1, "game_over_challenge"},
        {"match", GamePlayMode::Matching, true, 3, 0, 1, 0, 0, "match_level_over"},
        {"hard without the challenge feature", GamePlayMode::Hard, false, 3, 1, 0, 0, 1, "game_over", false},
        {"insane without the challenge feature", GamePlayMode::Insane, false, 3, 1, 0, 0, 1, "game_over",
         false},
        {"matching without the match feature", GamePlayMode::Matching, false, 3, 1, 0, 0, 1, "game_over"},
        {"daily challenge", GamePlayMode::DailyChallenge, false, 3, 0, 0, 1, 0, "daily_puzzle_over"},
        {"unpuzzle", GamePlayMode::UnPuzzle, false, 2, 0, 0, 0, 1, "daily_puzzle_over"},
        {"barrier", GamePlayMode::Barrier, false, 1, 0, 0, 0, 1, "daily_puzzle_over"},
    };
    for (const OutcomeCase& c : cases) {
        Rebuild({.beforeStart = [&] {
            GameState().isHaveChallenge = c.isChallengeFeature;
            GameState().isHaveMatchGame = c.isMatchFeature;
            Zarvo::PlayerSecret& p = Profile();
            p.level = c.level;
            // One open entry for challenge level 1, the level a fresh record is on. The win must
            // complete it in the list of its own mode and leave the other list as it is.
            p.ListLevelHardUnlock = {{1, true, false, GamePlayMode::Hard}};
            p.ListLevelInsaneUnlock = {{1, true, false, GamePlayMode::Insane}};
            p.lstCarsOut = {"Car_1_1"};
        }});
        StartLevel(c.mode, c.level);
        // A copy, not a reference, taken once the level has started. The differences below
        // therefore measure the win alone.
        const Zarvo::PlayerSecret before = Profile();
        ClearRecords();

        Raise(GamePlayEvents::LEVEL_WIN);

        const Zarvo::PlayerSecret& p = Profile();
        EXPECT_EQ(p.level - before.level, c.levelAdded) << c.name;
        EXPECT_EQ(p.levelMatch - before.levelMatch, c.matchAdded) << c.name;
        EXPECT_EQ(p.levelDailyChallenge - before.levelDailyChallenge, c.dailyAdded) << c.name;
        EXPECT_EQ(recorder->Count("SAVE_DATA"), c.saves) << c.name;
        EXPECT_EQ(recorder->Count("UPDATE_WINSTREAK"), 1) << c.name << ": every win";
        EXPECT_EQ(group->GameState(), levelWin) << c.name;
        EXPECT_EQ(PushCount(c.result), 1) << c.name;
        // The result name tells whether the win was handled as a normal one. Only then is the
        // saved board dropped; other modes must keep it, since it belongs to the normal level.
        if (std::string(c.result) == "game_over") {
            EXPECT_TRUE(p.lstCarsOut.empty()) << c.name << ": a won normal board is no longer saved";
        } else {
            EXPECT_EQ(p.lstCarsOut.size(), 1u) << c.name;
        }
        EXPECT_EQ(p.ListLevelHardUnlock[0].isComplete, c.isChallengeFeature && c.mode == GamePlayMode::Hard)
            << c.name;
        EXPECT_EQ(p.ListLevelInsaneUnlock[0].isComplete,
                  c.isChallengeFeature && c.mode == GamePlayMode::Insane)
            << c.name;
    }
}

TEST_F(GameControllerTest, WinRaisesTheStreakUpdateBeforeTheSave) {
    // Built without the UI controller, whose own events would otherwise stand in this list too.
    Build();
    ClearRecords();
    Raise(GamePlayEvents::LEVEL_WIN);
    EXPECT_EQ(recorder->Names(),
              (std::vector<std::string>{"GamePlay.LEVEL_WIN", "UPDATE_WINSTREAK", "SAVE_DATA"}));
    EXPECT_EQ(
        PushOf("game_over"),
        "game_over value=1 {level=1, user_gold=0, time=0, session_count=1, move_count=0, vehicle_escape=0, "
        "result=1, count=1, Dx=1, Dy=1, cumulative_revenue=0}")
        << "the event's own parameters, then the common ones";
}

TEST_F(GameControllerTest, AWinShowsTheConfettiOnceAfterTheSaveAndALossNone) {
    Build({.withUiController = true, .withScreens = true, .beforeStart = {}});
    // Added and located by hand after Build, which does not create a confetti group.
    scene->CreateGameObject("Confetti")->AddComponent<Zarvo::ConfettiGroup>()->LocateGroup();
    StartLevel(GamePlayMode::Normal);
    ClearRecords();
    Raise(GamePlayEvents::LEVEL_LOSE, EventParam(Boxed(), Boxed(Zarvo::LoseType::OutOfMoves)));
    EXPECT_EQ(recorder->Count("Sound.CONFETTI"), 0);

    // The loss has marked the level over, and a win would be ignored until a new level starts.
    StartLevel(GamePlayMode::Normal);
    ClearRecords();
    Raise(GamePlayEvents::LEVEL_WIN);
    const std::vector<std::string> names = recorder->Names();
    // Index of the first event of that name, or the length of the list when there is none.
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_EQ(recorder->Count("Sound.CONFETTI"), 1);
    EXPECT_LT(at("SAVE_DATA"), at("Sound.CONFETTI"));
    EXPECT_LT(at("Sound.CONFETTI"), at("Sound.SOUND_WIN")) << "the game flow hears the win before the UI";
    // No new level starts in between, so the mark left by the first win must stop both the flow
    // and the confetti.
    Raise(GamePlayEvents::LEVEL_WIN);
    EXPECT_EQ(recorder->Count("Sound.CONFETTI"), 1) << "a second win of the level is ignored";
}

TEST_F(GameControllerTest, LossKeepsTheCountersAndSavesWhereTheModeSaves) {
    // The columns are those of the win table, with 0 added in each counter. Saving follows the
    // same split: match and daily challenge losses don't save.
    const OutcomeCase cases[] = {
        {"normal", GamePlayMode::Normal, false, 3, 0, 0, 0, 1, "game_over"},
        {"hard", GamePlayMode::Hard, false, 3, 0, 0, 0, 1, "game_over_challenge"},
        {"match", GamePlayMode::Matching, true, 3, 0, 0, 0, 0, "match_level_over"},
        {"daily challenge", GamePlayMode::DailyChallenge, false, 3, 0, 0, 0, 0, "daily_puzzle_over"},
        {"emergency", GamePlayMode::Emergency, false, 1, 0, 0, 0, 1, "daily_puzzle_over"},
    };
    for (const OutcomeCase& c : cases) {
        Rebuild({.beforeStart = [&] {
            GameState().isHaveChallenge = true;
            GameState().isHaveMatchGame = c.isMatchFeature;
            Profile().level = c.level;
            Profile().lstCarsOut = {"Car_1_1"};
        }});
        StartLevel(c.mode, c.level);
        const Zarvo::PlayerSecret before = Profile();
        ClearRecords();

        // The reason for the loss travels as p0, the second argument of EventParam.
        Raise(GamePlayEvents::LEVEL_LOSE, EventParam(Boxed(), Boxed(Zarvo::LoseType::OutOfMoves)));

        const Zarvo::PlayerSecret& p = Profile();
        EXPECT_EQ(p.level, before.level) << c.name;
        EXPECT_EQ(p.levelMatch, before.levelMatch) << c.name;
        EXPECT_EQ(p.levelDailyChallenge, before.levelDailyChallenge) << c.name;
        EXPECT_EQ(p.lstCarsOut.size(), 1u) << c.name << ": a lost board stays saved";
        EXPECT_EQ(recorder->Count("SAVE_DATA"), c.saves) << c.name;
        EXPECT_EQ(recorder->Count("UPDATE_WINSTREAK"), 0) << c.name;
        EXPECT_EQ(group->GameState(), levelLose) << c.name;
        EXPECT_EQ(PushCount(c.result), 1) << c.name;
        // A loss is told from a win by this parameter, as the name of the push is the same for
        // both.
        EXPECT_NE(PushOf(c.result).find("result=0"), std::string::npos) << c.name << ": " << PushOf(c.result);
    }
}

TEST_F(GameControllerTest, PuzzleResultStampsThePuzzleEndAndNamesItsSlot) {
    Build();
    // Both entries go into puzzle_info as mode and number, each followed by an underscore. The
    // slot follows the mode: Barrier is the second entry, hence 2, although the level started is 1
    // and the entry says 5.
    puzzles->DailyPuzzleSaveData_->ListPuzzleData =
        std::vector<Zarvo::PuzzleData>{{3, Zarvo::Difficulty::Easy, GamePlayMode::UnPuzzle},
                                       {5, Zarvo::Difficulty::Medium, GamePlayMode::Barrier}};
    StartLevel(GamePlayMode::Barrier, 1);
    // Moved back after the level has started, so the start can't overwrite it. The win stamps the
    // end, and the difference is reported as the time. The expected text stops at 2.5, which
    // leaves room for further digits from the moments that really pass.
    puzzles->startTimePlay = Zarvo::DateTime::Now().AddSeconds(-2.5);
    Raise(GamePlayEvents::LEVEL_WIN);
    EXPECT_GE(puzzles->endTimePlay, puzzles->startTimePlay);
    const std::string push = PushOf("daily_puzzle_over");
    EXPECT_NE(push.find("puzzle_info=UnPuzzle_3_Barrier_5_, result=1, slot=2, time=2.5"), std::string::npos)
        << push;
}

TEST_F(GameControllerTest, ChallengeWinWithoutAnEntryIsReportedAndStillCounts) {
    testsupport::LogRecorder log;
    Build({.beforeStart = [] { GameState().isHaveChallenge = true; }});
    // The list of hard levels is empty, so the win finds nothing to complete for level 1. It logs
    // that and still goes on to the tracking push.
    StartLevel(GamePlayMode::Hard);
    Raise(GamePlayEvents::LEVEL_WIN);
    EXPECT_TRUE(log.Contains("no hard challenge entry for level 1"));
    EXPECT_EQ(PushCount("game_over_challenge"), 1);
    EXPECT_NE(PushOf("game_over_challenge").find("challenge_max=0_0, challenge_level=101, result=1"),
              std::string::npos)
        << PushOf("game_over_challenge");
}

TEST_F(GameControllerTest, ASecondOutcomeOfTheSameLevelIsIgnored) {
    // The UI controller is needed here: it sets isGameOver once the flow has handled the first
    // outcome, and that flag turns the later ones away.
    Build(WithFlow(true));
    Raise(GamePlayEvents::LEVEL_WIN);
    ASSERT_TRUE(GameState().isGameOver) << "the UI controller marks the level over";
    ClearRecords();
    Raise(GamePlayEvents::LEVEL_WIN);
    Raise(GamePlayEvents::LEVEL_LOSE, EventParam(Boxed(), Boxed(Zarvo::LoseType::Stuck)));
    // The level started at 1, so a second count would show as 3.
    EXPECT_EQ(Profile().level, 2) << "the counter rose once";
    EXPECT_EQ(group->GameState(), levelWin);
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 0);
    EXPECT_TRUE(Pushes().empty());
}

TEST_F(GameControllerTest, WinStreakPopupFallsDueWhenAWinLeavesThePlayerOnLevel21) {
    struct Case {
        bool isHaveWinStreak;
        int level;
        bool due;
    };
    // The level is the one being won. A win at 20 leads to 21 and the popup falls due; 19 and 21
    // lead to 20 and 22 and do not, nor does 20 with the feature off.
    const Case cases[] = {{true, 20, true}, {true, 21, false}, {true, 19, false}, {false, 20, false}};
    for (const Case& c : cases) {
        Rebuild({.beforeStart = [&] {
            GameState().isHaveWinStreak = c.isHaveWinStreak;
            Profile().level = c.level;
        }});
        Raise(GamePlayEvents::LEVEL_WIN);
        // Rebuild clears the pool, so a flag set by one case can't be seen by the next.
        EXPECT_EQ(Zarvo::Pool::Get<Zarvo::WinstreakSaveData>()->isShowPopup, c.due) << c.level;
    }
}

// ---- challenge unlocks ----

TEST_F(GameControllerTest, WinsUnlockOneHardLevelPerFiveLevelsFromLevel15) {
    struct Case {
        bool isHaveChallenge;
        int level;
        int unlockedBefore;
        int unlockedAfter;
    };
    // The count follows the level just won: level / 5 - 2, rounded down, from level 15 on. So 15
    // and 19 give 1, 20 and 24 give 2, and 25 gives 3. It is a total and not a step: 20 with 1
    // already unlocked ends at 2. A higher count is kept, as with 5 at level 15.
    const Case cases[] = {
        {true, 14, 0, 0}, {true, 15, 0, 1}, {true, 19, 0, 1}, {true, 20, 0, 2},  {true, 20, 1, 2},
        {true, 24, 2, 2}, {true, 25, 0, 3}, {true, 15, 5, 5}, {false, 25, 0, 0},
    };
    for (const Case& c : cases) {
        Rebuild({.beforeStart = [&] {
            GameState().isHaveChallenge = c.isHaveChallenge;
            Profile().level = c.level;
            Profile().levelHardUnlock = c.unlockedBefore;
        }});
        Raise(GamePlayEvents::LEVEL_WIN);
        EXPECT_EQ(Profile().levelHardUnlock, c.unlockedAfter)
            << "level " << c.level << " from " << c.unlockedBefore;
    }
}

TEST_F(GameControllerTest, InsaneLevelsFollowOnceMoreThanNineHardLevelsAreWon) {
    // Nine and ten are the two sides of the limit. Level 60 gives 60 / 5 - 2 = 10 hard levels in
    // both rounds; the insane count joins it at 10 only when ten entries are complete.
    for (int complete : {9, 10}) {
        Rebuild({.beforeStart = [&] {
            GameState().isHaveChallenge = true;
            Profile().level = 60; // 10 hard levels
            for (int i = 1; i <= 12; ++i)
                Profile().ListLevelHardUnlock.push_back({i, true, i <= complete, GamePlayMode::Hard});
        }});
        Raise(GamePlayEvents::LEVEL_WIN);
        EXPECT_EQ(Profile().levelHardUnlock, 10);
        EXPECT_EQ(Profile().levelInsaneUnlock, complete > 9 ? 10 : 0) << complete << " complete";
    }
}

// ---- skip and continue ----

TEST_F(GameControllerTest, SkipWinsTheLevelAndMarksAForfeitedReward) {
    struct Case {
        const char* name;
        Boxed p0;
        bool wins;
        bool isSkipReward;
    };
    // The payload answers two questions. True and no payload both win the level, but only true
    // marks the reward as forfeited. False stops the skip altogether.
    const Case cases[] = {
        {"reward forfeited", Boxed(true), true, true},
        {"declined", Boxed(false), false, false},
        {"no payload", Boxed(), true, false},
    };
    for (const Case& c : cases) {
        Rebuild({});
        // Set beforehand so that the declined and the empty case show the flag being cleared, not
        // merely left alone.
        GameState().isSkipReward = true;
        ClearRecords();
        Raise(GameController::LEVEL_SKIP, EventParam(Boxed(), c.p0));
        EXPECT_EQ(recorder->Count("GamePlay.LEVEL_WIN"), c.wins ? 1 : 0) << c.name;
        EXPECT_EQ(Profile().level, c.wins ? 2 : 1) << c.name;
        EXPECT_EQ(GameState().isSkipReward, c.isSkipReward) << c.name;
    }
}

TEST_F(GameControllerTest, ContinueReopensTheLevelForItsOutcome) {
    Build(WithFlow(true));
    Raise(GamePlayEvents::LEVEL_LOSE, EventParam(Boxed(), Boxed(Zarvo::LoseType::OutOfMoves)));
    ASSERT_TRUE(GameState().isGameOver);
    const Zarvo::DateTime started = GameState().timeStartLevel;
    // Without this step the win below would be ignored as a second outcome. After it, the win
    // counts and moves level 1 to 2.
    Raise(GameController::LEVEL_CONTINUE);
    EXPECT_FALSE(GameState().isGameOver);
    EXPECT_EQ(GameState().timeStartLevel, started) << "the level goes on with its start stamp";
    Raise(GamePlayEvents::LEVEL_WIN);
    EXPECT_EQ(Profile().level, 2);
}

// ---- custom starts ----

TEST_F(GameControllerTest, CustomStartNeedsALevelAndAMode) {
    testsupport::LogRecorder log;
    Build();
    // Set so that a start can be seen: a level that really begins clears the flag. The text in p0
    // is no level number, so the event is reported and neither the flag nor the mode changes.
    GameState().isGameOver = true;
    Raise(GameController::NEW_GAME_CUSTOM,
          EventParam(Boxed(), Boxed(std::string("x")), Boxed(GamePlayMode::Barrier)));
    EXPECT_TRUE(log.Contains("needs a level (p0) and a play mode (p1)"));
    EXPECT_TRUE(GameState().isGameOver) << "nothing started";
    EXPECT_EQ(group->gamePlayMode, GamePlayMode::Normal);

    const Zarvo::DateTime started = GameState().timeStartLevel;
    // The level goes to levelPuzzle and from there into the path, L4, instead of coming from the
    // player's record.
    Raise(GameController::NEW_GAME_CUSTOM, EventParam(Boxed(), Boxed(4), Boxed(GamePlayMode::Barrier)));
    EXPECT_FALSE(GameState().isGameOver);
    EXPECT_EQ(group->levelPuzzle, 4);
    EXPECT_EQ(group->gamePlayMode, GamePlayMode::Barrier);
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-barrier/L4");
    EXPECT_EQ(GameState().timeStartLevel, started) << "a custom start keeps the start stamp";
}

// ---- counters ----

TEST_F(GameControllerTest, UseCountersPushTheirConfiguredMilestones) {
    auto config = std::make_shared<Zarvo::AdjustAnalyticEventConfig>();
    // The number at the end of a name is the count at which it is pushed. One skip is too few for
    // "user_skip_level_3", and "rev_inter_1" must not be taken for "inter_1", which is not
    // configured.
    config->listData = {{"use_replay_2", {}},
                        {"use_helper_bulb_idea_1", {}},
                        {"use_helper_plane_car_1", {}},
                        {"user_skip_level_3", {}},
                        {"inter_2", {}},
                        {"rev_inter_1", {}}};
    Zarvo::Pool::Set<Zarvo::AdjustAnalyticEventConfig>(config);
    Build();
    ClearRecords();
    Raise(GameController::PUSH_REPLAY);
    Raise(GameController::PUSH_REPLAY);
    Raise(GameController::PUSH_HELPER_LIGHTBULB);
    Raise(GameController::PUSH_HELPER_PLANE);
    Raise(GameController::PUSH_HELPER_SKIP);
    // Here the count comes with the event rather than from the player's record: 1 has no entry, 2
    // has one, and an event without a count pushes nothing.
    Raise(ServicesController::PUSH_SHOW_INTER, EventParam(Boxed(), Boxed(int64_t{1})));
    Raise(ServicesController::PUSH_SHOW_INTER, EventParam(Boxed(), Boxed(int64_t{2})));
    Raise(ServicesController::PUSH_SHOW_INTER);
    EXPECT_EQ(PushedNames(), (std::vector<std::string>{"use_replay_2", "use_helper_bulb_idea_1",
                                                       "use_helper_plane_car_1", "inter_2"}));
    const Zarvo::PlayerSecret& p = Profile();
    EXPECT_EQ(p.replayCount, 2);
    EXPECT_EQ(p.useHelperCount, 1);
    EXPECT_EQ(p.usePlaneCount, 1);
    EXPECT_EQ(p.useSkipCount, 1);
}

TEST_F(GameControllerTest, UseCountersReadTheirLow32Bits) {
    auto config = std::make_shared<Zarvo::AdjustAnalyticEventConfig>();
    config->listData = {{"use_replay_2", {}}};
    Zarvo::Pool::Set<Zarvo::AdjustAnalyticEventConfig>(config);
    Build();
    // One below a count whose low 32 bits are 2. The replay adds 1 to the full 64-bit value, which
    // is stored as it is, while the milestone is looked up with the low half, giving
    // "use_replay_2".
    Profile().replayCount = (int64_t{1} << 32) + 1;
    ClearRecords();
    Raise(GameController::PUSH_REPLAY);
    EXPECT_EQ(Profile().replayCount, (int64_t{1} << 32) + 2);
    EXPECT_EQ(PushedNames(), std::vector<std::string>{"use_replay_2"});
}

// ---- tickets ----

TEST_F(GameControllerTest, UseTicketSpendsOneTicketOrFallsBackToTheAction) {
    Build();
    int paid = 0;
    int fallback = 0;
    Profile().ticket = 1;
    ClearRecords();
    // With one ticket the first callback runs, the ticket is taken, the badges are told and the
    // use is tracked under the given position.
    controller->UseTicket([&] { ++paid; }, [&] { ++fallback; }, "revive");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(fallback, 0);
    EXPECT_EQ(Profile().ticket, 0);
    EXPECT_EQ(recorder->Count("GamePlay.TICKET_CHANGE"), 1);
    EXPECT_NE(PushOf("use_ticket").find("position=revive"), std::string::npos) << PushOf("use_ticket");

    ClearRecords();
    // The count is now 0, so the same call runs the fallback instead and pushes nothing.
    controller->UseTicket([&] { ++paid; }, [&] { ++fallback; }, "revive");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(fallback, 1);
    EXPECT_TRUE(Pushes().empty());
    controller->UseTicket(nullptr, nullptr, "revive"); // null callbacks are skipped
}

} // namespace
