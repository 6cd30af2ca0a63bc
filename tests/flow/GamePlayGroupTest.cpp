/*
 * Drives the gameplay group of a built scene and checks how it turns a mode, a level number and
 * the game-state flags into one running level. Level starts go through SetNewLevel or
 * SetNewLevelCustom, which switch the mode groups on or off and have one build a board; the tests
 * then read the on states and the last path or level object. Time-based behaviour is driven either
 * by calling OnUpdate with a chosen step or by running whole frames. Mode, flags, profile and
 * current screen are shared state that the group reads when called, so tests set them before the
 * call they are checking.
 */
#include "flow/GamePlayGroup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/data/LoseType.h"
#include "core/framework/Pool.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace gameplaytest {
namespace {

using Zarvo::GamePlayGroup;
using Zarvo::GamePlayMode;

using GamePlayGroupTest = GamePlaySceneTest;

// Every accessor has to return the scene's own object, and both lookup routes, through the
// behaviour base and through the game state, have to reach the same group.
TEST_F(GamePlayGroupTest, LocateGroupRegistersTheModeGroupsEvenWhileTheyAreOff) {
    EXPECT_EQ(Zarvo::_BaseBehaviour::GamePlay(), group);
    EXPECT_EQ(Zarvo::_BaseBehaviour::TrafficEscape(), trafficEscape);
    EXPECT_EQ(Zarvo::_BaseBehaviour::TrafficEscapeLevel(), builder);
    EXPECT_EQ(Zarvo::_BaseBehaviour::DriveOut(), driveOut)
        << "its object is off: only the play-mode group registers it";
    EXPECT_EQ(Zarvo::_BaseBehaviour::Unpuzzle(), unpuzzle);
    EXPECT_EQ(Zarvo::IDataExt::GamePlay(GameState()), group);
    // Normal is the starting mode, which later tests rely on when they call SetNewLevel without
    // choosing one.
    EXPECT_EQ(group->gamePlayMode, GamePlayMode::Normal);
}

// Under difficulty version 1 the drive-out levels are level 1 and the multiples of 5. Matching,
// daily challenge and enabled challenge modes have none, and neither does difficulty version 3.
TEST_F(GamePlayGroupTest, DriveOutLevelsPerModeAndFlags) {
    struct Case {
        GamePlayMode mode;
        bool isHaveChallenge;
        int difficultyVer;
        int level;
        bool isDriveOut;
    };
    // The two Hard rows at level 5 differ only in the challenge flag: with it the level is not
    // drive-out, without it Hard follows the Normal rule.
    const Case cases[] = {
        {GamePlayMode::Normal, false, 1, 1, true},    {GamePlayMode::Normal, false, 1, 5, true},
        {GamePlayMode::Normal, false, 1, 10, true},   {GamePlayMode::Normal, false, 1, 15, true},
        {GamePlayMode::Normal, false, 1, 2, false},   {GamePlayMode::Normal, false, 1, 4, false},
        {GamePlayMode::Normal, false, 1, 6, false},   {GamePlayMode::Normal, false, 1, 11, false},
        {GamePlayMode::Matching, false, 1, 5, false}, {GamePlayMode::DailyChallenge, false, 1, 1, false},
        {GamePlayMode::Hard, true, 1, 5, false},      {GamePlayMode::Insane, true, 1, 10, false},
        {GamePlayMode::Hard, false, 1, 5, true},      {GamePlayMode::Normal, false, 3, 1, false},
        {GamePlayMode::Normal, false, 3, 5, false},
    };
    for (const Case& c : cases) {
        // The mode and both flags are rewritten for each row, so no row depends on what the
        // previous one left behind.
        group->gamePlayMode = c.mode;
        GameState().isHaveChallenge = c.isHaveChallenge;
        GameState().difficultyVer = c.difficultyVer;
        EXPECT_EQ(group->IsLevelDriveOut(c.level), c.isDriveOut)
            << "mode " << int(c.mode) << " challenge " << c.isHaveChallenge << " ver " << c.difficultyVer
            << " level " << c.level;
    }
}

// The drive-out number is level / 5 + 1 with integer division, and the traffic-escape number is
// what remains: level 11 gives 11 / 5 + 1 = 3 and 11 - 3 = 8. With difficulty version 3 there are
// no drive-out levels, so 40 gives 0 and 40.
TEST_F(GamePlayGroupTest, LevelNumbersOfEachKind) {
    struct Case {
        int level;
        int difficultyVer;
        // This flag changes the traffic-escape number alone: level 27 still gives drive-out 6, but
        // traffic escape is 9 instead of 27 - 6 = 21.
        bool isBossMatchLevel;
        int driveOut;
        int trafficEscape;
    };
    const Case cases[] = {
        {1, 1, false, 1, 0}, {2, 1, false, 1, 1},  {4, 1, false, 1, 3},   {5, 1, false, 2, 3},
        {6, 1, false, 2, 4}, {10, 1, false, 3, 7}, {11, 1, false, 3, 8},  {27, 1, true, 6, 9},
        {22, 1, true, 5, 8}, {7, 3, false, 0, 7},  {40, 3, false, 0, 40},
    };
    for (const Case& c : cases) {
        GameState().difficultyVer = c.difficultyVer;
        trafficEscape->isBossMatchLevel = c.isBossMatchLevel;
        EXPECT_EQ(group->GetLevelDriveOut(c.level), c.driveOut) << "level " << c.level;
        EXPECT_EQ(group->GetLevelTrafficEscape(c.level), c.trafficEscape) << "level " << c.level;
    }
}

// The mode properties depend on flags as well as on the mode, so the order of the steps matters:
// each expectation is made before the next flag is set.
TEST_F(GamePlayGroupTest, ModeNamesAndModeProperties) {
    // The index is the numeric value of the mode, so reordering the enum breaks this table. Modes
    // without a name of their own fall back to "Normal".
    const char* names[] = {"Normal",    "Normal",     "Normal", "ParkingLot", "Barrier",
                           "Emergency", "FatalCrash", "Normal", "Normal"};
    for (int m = 0; m <= 8; ++m)
        EXPECT_EQ(GamePlayGroup::GetGameModeName(GamePlayMode(m)), names[m]) << m;

    group->gamePlayMode = GamePlayMode::Hard;
    EXPECT_FALSE(group->isChallengeMode()) << "challenge modes exist only with the flag";
    GameState().isHaveChallenge = true;
    EXPECT_TRUE(group->isChallengeMode());
    // FatalCrash counts as a no-move mode by itself, shown here while CollisionVer is still
    // untouched.
    group->gamePlayMode = GamePlayMode::FatalCrash;
    EXPECT_TRUE(group->isPuzzleMode());
    EXPECT_TRUE(group->isNoMoveMode());
    group->gamePlayMode = GamePlayMode::Normal;
    EXPECT_FALSE(group->isNoMoveMode());
    // The collision version alone turns Normal into a no-move mode; the line before showed the
    // opposite result for the same mode.
    GameState().CollisionVer = 2;
    EXPECT_TRUE(group->isNoMoveMode());
}

// The three state queries follow from the screen last passed to SetGameState. A win also counts as
// game over, and a null screen answers false to all three.
TEST_F(GamePlayGroupTest, GameStateIsReadOffTheRecordedScreen) {
    struct Case {
        StubScreen* screen;
        bool isPlaying, isWin, isGameOver;
    };
    const Case cases[] = {{nullptr, false, false, false},
                          {inGame, true, false, false},
                          {levelWin, false, true, true},
                          {levelLose, false, false, true}};
    for (const Case& c : cases) {
        group->SetGameState(c.screen);
        EXPECT_EQ(group->IsPlaying(), c.isPlaying);
        EXPECT_EQ(group->IsWin(), c.isWin);
        EXPECT_EQ(group->IsGameOver(), c.isGameOver);
    }
}

// SetNewLevel switches on exactly one mode group and has it build the level.
TEST_F(GamePlayGroupTest, SetNewLevelActivatesTheGroupOfTheMode) {
    // Exactly one of trafficEscapeOn and driveOutOn is true in each row, and that choice also
    // decides how the built field is checked.
    struct Case {
        const char* label;
        GamePlayMode mode;
        bool isHaveChallenge;
        bool isHaveMatchGame;
        int level;
        bool trafficEscapeOn, driveOutOn;
        const char* built; // the drive-out level's name, or the level text path
    };
    // The expected names come from the level numbering: level 10 is drive-out 10 / 5 + 1 = 3, and
    // level 11 is traffic escape 11 - 3 = 8. Hard at level 5 builds a challenge board with the
    // flag and drive-out level 2 without it.
    const Case cases[] = {
        {"normal drive-out 1", GamePlayMode::Normal, false, false, 1, false, true, "Level_1"},
        {"normal drive-out 10", GamePlayMode::Normal, false, false, 10, false, true, "Level_3"},
        {"normal 2", GamePlayMode::Normal, false, false, 2, true, false, "levels-csv/L1"},
        {"normal 11", GamePlayMode::Normal, false, false, 11, true, false, "levels-csv/L8"},
        {"hard with challenge", GamePlayMode::Hard, true, false, 5, true, false, "challengehard/L1000005"},
        {"hard without challenge", GamePlayMode::Hard, false, false, 5, false, true, "Level_2"},
        {"daily challenge", GamePlayMode::DailyChallenge, false, false, 5, true, false,
         "levels-daily-challenge/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.messages.clear();
        group->gamePlayMode = c.mode;
        GameState().isHaveChallenge = c.isHaveChallenge;
        GameState().isHaveMatchGame = c.isHaveMatchGame;
        // The unpuzzle group and the cinematic are switched on before each start, so finding them
        // off afterwards proves that SetNewLevel did it.
        unpuzzle->gameObject()->SetActive(true);
        cinematic->SetActive(true);
        group->SetNewLevel(c.level);
        EXPECT_EQ(IsOn(trafficEscape), c.trafficEscapeOn);
        EXPECT_EQ(IsOn(driveOut), c.driveOutOn);
        EXPECT_FALSE(IsOn(unpuzzle));
        EXPECT_FALSE(cinematic->activeSelf()) << "the win cinematic's car is off at every non-match start";
        EXPECT_EQ(group->isLevelDriveOut, c.driveOutOn);
        // A drive-out start is recognised by the name of its level object, tested for existence
        // first. Other starts are recognised by their path beginning with the expected text, which
        // lets the daily-challenge row give just the folder.
        if (c.driveOutOn)
            EXPECT_TRUE(driveOut->driveOutLevel && driveOut->driveOutLevel->gameObject()->name() == c.built);
        else
            EXPECT_EQ(trafficEscape->LastChoice().pathResource.rfind(c.built, 0), 0u)
                << trafficEscape->LastChoice().pathResource;
        Frames(1);
    }
}

// A match level takes its number from the profile's match counter, so the 99 passed in has no
// effect and level 3 is built.
TEST_F(GamePlayGroupTest, AMatchLevelAlwaysBuildsTheMatchCounter) {
    GameState().isHaveMatchGame = true;
    Profile().levelMatch = 3;
    group->gamePlayMode = GamePlayMode::Matching;
    // Both groups start on, which separates the one that a match start turns off from the one it
    // leaves alone.
    unpuzzle->gameObject()->SetActive(true);
    driveOut->gameObject()->SetActive(true);
    group->SetNewLevel(99);
    EXPECT_TRUE(IsOn(trafficEscape));
    EXPECT_FALSE(IsOn(driveOut));
    EXPECT_TRUE(IsOn(unpuzzle)) << "a match level leaves the unpuzzle group as it was";
    EXPECT_TRUE(matchRow->activeSelf());
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-csv/L3");
    EXPECT_EQ(trafficEscape->LastChoice().level, 3);

    // The mode stays Matching, but with the flag off the argument counts again: level 2 maps to
    // traffic escape 2 - 1 = 1.
    GameState().isHaveMatchGame = false;
    group->SetNewLevel(2);
    EXPECT_FALSE(matchRow->activeSelf()) << "without the match flag the Matching mode is no match level";
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-csv/L1");
}

// A custom start stores the requested mode even when that mode builds nothing. For Normal,
// Matching and DailyChallenge the three mode groups end up off and the previous board's path stays
// the last choice.
TEST_F(GamePlayGroupTest, SetNewLevelCustomStartsTheDailyPuzzleModesOnly) {
    // A limit for any level number keeps the Emergency row independent of real level data.
    group->emergencyTimeLimit = [](int) { return std::optional<float>(45.0f); };
    struct Case {
        GamePlayMode mode;
        bool trafficEscapeOn, unpuzzleOn;
        const char* built; // level text path, or the unpuzzle board's level object; empty: nothing built
        bool isInGameState;
        bool isCountTime;
    };
    // Barrier and FatalCrash enter the playing state during the call, while UnPuzzle and Emergency
    // leave it unset. Emergency is the one row that ends with the countdown running.
    const Case cases[] = {
        {GamePlayMode::UnPuzzle, false, true, "Level_1", false, false},
        {GamePlayMode::Barrier, true, false, "levels-barrier/L1", true, false},
        {GamePlayMode::Emergency, true, false, "levels-emergency/L1", false, true},
        {GamePlayMode::FatalCrash, true, false, "levels-csv/L1", true, false},
        {GamePlayMode::Normal, false, false, "", false, false},
        {GamePlayMode::Matching, false, false, "", false, false},
        {GamePlayMode::DailyChallenge, false, false, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GamePlayGroup::GetGameModeName(c.mode) + " " + std::to_string(int(c.mode)));
        log.messages.clear();
        // The state is preset against the expected result: no screen, so a playing state must come
        // from the call, and a running countdown, so a stopped one must too.
        group->SetGameState(nullptr);
        group->isCountTime = true;
        trafficEscape->gameObject()->SetActive(true);
        driveOut->gameObject()->SetActive(true);
        const size_t before = LevelObjects().size();
        // No row expects L2, so this path still being the last choice means that nothing was
        // built. It differs from the L1 that FatalCrash loads from the same folder.
        trafficEscape->SpawnLevel(1, "levels-csv/L2"); // a board to tell "nothing built" apart
        Frames(1);
        ASSERT_EQ(LevelObjects(), std::vector<std::string>{"Level_L2"}) << before;

        group->SetNewLevelCustom(1, c.mode);
        EXPECT_EQ(group->gamePlayMode, c.mode);
        EXPECT_EQ(IsOn(trafficEscape), c.trafficEscapeOn);
        EXPECT_FALSE(IsOn(driveOut));
        EXPECT_EQ(IsOn(unpuzzle), c.unpuzzleOn);
        EXPECT_EQ(group->IsPlaying(), c.isInGameState);
        EXPECT_EQ(group->isCountTime, c.isCountTime);
        if (c.isCountTime) {
            EXPECT_FLOAT_EQ(group->time, 45.0f);
            EXPECT_FLOAT_EQ(group->maxTime, 45.0f);
        }
        const std::string built = c.built;
        if (built.empty()) {
            EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-csv/L2") << "nothing new is built";
        } else if (c.mode == GamePlayMode::UnPuzzle) {
            // This has to be an ASSERT because the next line dereferences the level object.
            ASSERT_TRUE(unpuzzle->unpuzzleLevel->levelObject);
            EXPECT_EQ(unpuzzle->unpuzzleLevel->levelObject->name(), built);
        } else {
            EXPECT_EQ(trafficEscape->LastChoice().pathResource, built);
            // The level objects are counted after a frame has passed, so that the replaced board
            // has had time to go.
            Frames(1);
            EXPECT_EQ(LevelObjects().size(), 1u) << "the old board is gone";
            EXPECT_NE(LevelObjects()[0], "Level_L2");
        }
        Frames(1);
    }
}

// The offer comes when play time reaches 30 seconds: 29 one-second updates show nothing and the
// 30th shows it. The screen is set to in-game first because the timer needs a playing state.
TEST_F(GamePlayGroupTest, SkipOfferComesOnceThirtySecondsIntoANormalOrMatchLevel) {
    GameState().isHaveMatchGame = true;
    group->SetGameState(inGame);
    group->SetNewLevel(2);
    for (int i = 0; i < 29; ++i)
        group->OnUpdate(1.0f);
    EXPECT_EQ(skipShown, 0);
    group->OnUpdate(1.0f);
    EXPECT_EQ(skipShown, 1);
    // Sixty more seconds would be enough for two further offers if the timer started over by
    // itself.
    for (int i = 0; i < 60; ++i)
        group->OnUpdate(1.0f);
    EXPECT_EQ(skipShown, 1) << "once per level start";

    group->SetNewLevel(3);
    EXPECT_FLOAT_EQ(group->timePlay, 0.0f);
    // A single step that jumps past 30 must trigger too, so the threshold cannot be an exact
    // match.
    group->OnUpdate(31.0f);
    EXPECT_EQ(skipShown, 2) << "a new level start makes the offer again";

    // Matching earns the offer as well, and a step to exactly 30 seconds is enough.
    group->gamePlayMode = GamePlayMode::Matching;
    group->SetNewLevel(2);
    group->OnUpdate(30.0f);
    EXPECT_EQ(skipShown, 3);
}

// Each row breaks one condition of the timer: the match flag, a mode of Normal or Matching, or a
// playing state. The 40 seconds would pass the 30-second mark if the timer ran, and timePlay must
// not move at all.
TEST_F(GamePlayGroupTest, SkipTimerStandsStillOutsideItsConditions) {
    struct Case {
        const char* label;
        bool isHaveMatchGame;
        GamePlayMode mode;
        bool isPlaying;
    };
    const Case cases[] = {{"match feature off", false, GamePlayMode::Normal, true},
                          {"hard mode", true, GamePlayMode::Hard, true},
                          {"barrier mode", true, GamePlayMode::Barrier, true},
                          {"lose screen", true, GamePlayMode::Normal, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameState().isHaveMatchGame = c.isHaveMatchGame;
        group->gamePlayMode = c.mode;
        group->timePlay = 0.0f;
        group->SetGameState(c.isPlaying ? static_cast<engine::Component*>(inGame) : levelLose);
        for (int i = 0; i < 40; ++i)
            group->OnUpdate(1.0f);
        EXPECT_FLOAT_EQ(group->timePlay, 0.0f);
        EXPECT_EQ(skipShown, 0);
    }
}

// Starts a short Emergency level and counts the losses it raises. The step and the limit are both
// exact in binary, so repeated subtraction leaves no rounding error and the frame of the loss can
// be predicted.
class EmergencyCountdownTest : public GamePlaySceneTest {
protected:
    static constexpr float LIMIT = 2.0f;
    static constexpr double DT = 0.25; // 8 frames to the limit, exactly
    // Returns void because the ASSERT macros of GoogleTest need that. Only level 1 has a limit, so
    // the countdown also depends on the right level number being passed to the lookup.
    void StartEmergency() {
        group->emergencyTimeLimit = [](int level) {
            return level == 1 ? std::optional<float>(LIMIT) : std::nullopt;
        };
        group->SetNewLevelCustom(1, GamePlayMode::Emergency);
        ASSERT_TRUE(builder->isHavingHouseOnFire()) << "the emergency board has a burning house";
        ASSERT_TRUE(group->isCountTime);
    }
    // Counts loss events by name, whatever their lose type.
    int Losses() const { return recorder->Count("GamePlay.LEVEL_LOSE"); }
};

// Seven frames leave 2.0 - 7 * 0.25 = 0.25 seconds, and the eighth reaches zero and raises the
// loss.
TEST_F(EmergencyCountdownTest, RunningOutRaisesOneEmergencyLossAndStops) {
    StartEmergency();
    Frames(7, DT);
    EXPECT_EQ(Losses(), 0);
    EXPECT_NEAR(group->time, 0.25f, 1e-5);
    Frames(1, DT);
    // An ASSERT guards the call to back() below, which is undefined on an empty list.
    ASSERT_EQ(Losses(), 1);
    const RaisedEvent& loss = recorder->events.back();
    EXPECT_EQ(loss.param.p0.Get<Zarvo::LoseType>(), Zarvo::LoseType::Emergency);
    // The same event parameter must be readable both as the enum and as its number, so renumbering
    // LoseType breaks this line.
    EXPECT_EQ(loss.param.p0.Get<int>(), 5);
    EXPECT_EQ(loss.param.sender.GetObject<GamePlayGroup>(), group);
    EXPECT_FALSE(group->isCountTime);
    Frames(20, DT);
    EXPECT_EQ(Losses(), 1) << "exactly one loss";

    // A continue rearms the countdown after it has stopped, and running out a second time raises a
    // second loss.
    group->SetContinueEmergency();
    EXPECT_TRUE(group->isCountTime);
    EXPECT_FLOAT_EQ(group->time, LIMIT) << "a continue gives the full time again";
    Frames(8, DT);
    EXPECT_EQ(Losses(), 2);
}

// Either flag alone freezes the time. Four frames leave 1.0 second, each hold lasts 40 * 0.25 = 10
// seconds, and four more frames then finish the countdown.
TEST_F(EmergencyCountdownTest, PopupsAndHomeScreensHoldTheCountdown) {
    StartEmergency();
    Frames(4, DT);
    isPopup = true;
    Frames(40, DT);
    EXPECT_FLOAT_EQ(group->time, 1.0f);
    isPopup = false;
    isHome = true;
    Frames(40, DT);
    EXPECT_FLOAT_EQ(group->time, 1.0f);
    EXPECT_EQ(Losses(), 0);
    isHome = false;
    Frames(4, DT);
    EXPECT_EQ(Losses(), 1);
}

// Game over holds back the loss but not the clock. Twelve frames are 3 seconds, past the limit of
// 2, so a single frame after the flag clears is enough to raise the loss; a frozen clock would
// still have 1.75 seconds left.
TEST_F(EmergencyCountdownTest, AnEndedLevelKeepsTheCountdownArmedWithoutALoss) {
    StartEmergency();
    GameState().isGameOver = true;
    Frames(12, DT);
    EXPECT_EQ(Losses(), 0);
    EXPECT_TRUE(group->isCountTime) << "stays armed";
    GameState().isGameOver = false; // a continue clears the flag
    Frames(1, DT);
    EXPECT_EQ(Losses(), 1);
}

// While the traffic-escape group is off the time stays at the full limit, although the countdown
// remains armed.
TEST_F(EmergencyCountdownTest, CountdownNeedsTheTrafficEscapeGroupOnAndRestartsWithCustomLevels) {
    StartEmergency();
    trafficEscape->gameObject()->SetActive(false);
    Frames(12, DT);
    EXPECT_FLOAT_EQ(group->time, LIMIT);
    trafficEscape->gameObject()->SetActive(true);

    // The Barrier start must cancel the running Emergency countdown, or the 3 seconds of frames
    // that follow would raise a loss in a mode without a timer.
    group->SetNewLevelCustom(1, GamePlayMode::Barrier);
    EXPECT_FALSE(group->isCountTime) << "any custom level start stops it";
    Frames(12, DT);
    EXPECT_EQ(Losses(), 0);
}

// An empty limit is logged and leaves the countdown off, but it does not stop the board from being
// built.
TEST_F(EmergencyCountdownTest, ALevelWithoutATimeLimitIsReportedAndNotCounted) {
    group->emergencyTimeLimit = [](int) { return std::optional<float>(); };
    group->SetNewLevelCustom(1, GamePlayMode::Emergency);
    EXPECT_TRUE(log.Contains("no Emergency time limit for level 1"));
    EXPECT_FALSE(group->isCountTime);
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-emergency/L1") << "the level still starts";
    Frames(30, DT);
    EXPECT_EQ(Losses(), 0);
}

// The event is raised when the level passed in equals the profile's level, so 1 is ignored and 2
// goes through. The caller supplies the event name, and the event carries a null first parameter.
TEST_F(GamePlayGroupTest, TutorialCarClickRaisesOnlyOnTheProgressionLevel) {
    Profile().level = 2;
    group->TutorialCarClick(1, "GamePlay.DRIVE_OUT_CAR_MOVE");
    EXPECT_EQ(recorder->Count("GamePlay.DRIVE_OUT_CAR_MOVE"), 0);
    group->TutorialCarClick(2, "GamePlay.TRAFFIC_ESCAPE_CAR_MOVE");
    ASSERT_EQ(recorder->Count("GamePlay.TRAFFIC_ESCAPE_CAR_MOVE"), 1);
    EXPECT_TRUE(recorder->events.back().param.p0.IsNull());
}

// The profile's tracked level decides which group answers, not the group that was started last.
// Level 5 is a drive-out level and level 6 is not; the two boards hold different counts, so an
// answer from the wrong one shows.
TEST_F(GamePlayGroupTest, MovesAndVehiclesOutComeFromTheTrackedLevelsKind) {
    driveOut->SetNewLevel(2);
    ASSERT_TRUE(driveOut->driveOutLevel);
    driveOut->driveOutLevel->carsController->moveCount = 7;
    driveOut->driveOutLevel->carsController->vehicleEscapeCount = 3;
    // The traffic-escape counts of a board of level 2: two moves used, one vehicle out.
    trafficEscape->carsController =
        trafficEscape->gameObject()->AddComponent<Zarvo::TrafficEscape::CarsController>();
    trafficEscape->SpawnLevel(2);
    ASSERT_FALSE(builder->listCar.empty());
    // A negative amount uses up moves, so -2 is later reported as a moved count of 2.
    trafficEscape->carsController->AddMove(-2, true);
    builder->listCar[0]->isGetOut = true;
    Profile().levelTracking = 5;
    EXPECT_EQ(group->GetMovedCount(), 7);
    EXPECT_EQ(group->GetVehicleEscape(), 3);
    Profile().levelTracking = 6;
    EXPECT_EQ(group->GetMovedCount(), 2);
    EXPECT_EQ(group->GetVehicleEscape(), 1);
}

// The answer comes from whichever group is switched on, and it is false when that group has no
// board.
TEST_F(GamePlayGroupTest, IdleCarsAskTheActiveGroup) {
    trafficEscape->carsController =
        trafficEscape->gameObject()->AddComponent<Zarvo::TrafficEscape::CarsController>();
    trafficEscape->SpawnLevel(2);
    EXPECT_TRUE(group->IsHaveCarIdle()) << "a board whose vehicles all wait";
    trafficEscape->gameObject()->SetActive(false);
    unpuzzle->gameObject()->SetActive(true);
    EXPECT_FALSE(group->IsHaveCarIdle()) << "no unpuzzle board yet";
    ASSERT_TRUE(unpuzzle->SpawnLevel(1));
    EXPECT_TRUE(group->IsHaveCarIdle()) << "a board whose cars all wait";
    // The unpuzzle board still has waiting cars, but with both groups off nothing is asked and the
    // answer is false.
    unpuzzle->gameObject()->SetActive(false);
    EXPECT_FALSE(group->IsHaveCarIdle());
}

// Covers three direct commands: finishing raises a win event without a sender, hiding turns off
// the mode groups and the match row, and Barrier sets its mode and builds the first barrier level.
TEST_F(GamePlayGroupTest, FinishHideAndBarrier) {
    group->SetFinishPlay();
    ASSERT_EQ(recorder->Count("GamePlay.LEVEL_WIN"), 1);
    EXPECT_TRUE(recorder->events.back().param.sender.IsNull());

    // The match row and the unpuzzle group are switched on first so that HideAll has something to
    // turn off.
    matchRow->SetActive(true);
    unpuzzle->gameObject()->SetActive(true);
    group->HideAll();
    EXPECT_FALSE(IsOn(trafficEscape) || IsOn(driveOut) || IsOn(unpuzzle) || matchRow->activeSelf());

    trafficEscape->gameObject()->SetActive(true);
    group->Barrier();
    EXPECT_EQ(group->gamePlayMode, GamePlayMode::Barrier);
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-barrier/L1");
}

} // namespace
} // namespace gameplaytest
