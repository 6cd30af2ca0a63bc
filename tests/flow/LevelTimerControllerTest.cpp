// The drive-out time limit: the limits table and its seeded ranges, the count on the drive-out board,
// the OutOfTime loss and the +30 s continue.
#include "flow/LevelTimerController.h"

#include <gtest/gtest.h>

#include "core/data/LoseType.h"
#include "core/framework/Controllers.h"
#include "flow/GameController.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace leveltimertest {
namespace {

using Zarvo::EventParam;
using Zarvo::LevelTimerController;
using Zarvo::DriveOut::TotalLane;

// One frame at 60 frames a second, so 60 frames make one second of play and the expected times
// follow from frame counts.
constexpr double DT = 1.0 / 60.0;

// Adds the timer to the play scene with the time limit switched on and the drive-out board
// showing, which is the state in which it counts.
class LevelTimerTest : public gameplaytest::GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        // Made at the top of the scene rather than under the event controller, so the tests hand
        // it events by calling OnEventRaise themselves.
        timer = scene->CreateGameObject("LevelTimerController")->AddComponent<LevelTimerController>();
        // Called by hand so that LevelTimer() finds this timer, as the first test checks.
        timer->LocateController();
        GameState().isHaveTimerDriveOut = true;
        driveOut->gameObject()->SetActive(true);
    }
    // What a drive-out level of index d with that layout announces.
    void Announce(int d, TotalLane lanes) {
        timer->OnEventRaise(Zarvo::DriveOut::DriveOutLevel::SET_TIME_DRIVE_OUT,
                            EventParam(nullptr, d, lanes));
    }
    // Counts only losses by time. The fallback type is OutOfMoves, so a loss that falls back on it
    // is left out.
    int OutOfTimeLosses() const {
        int n = 0;
        for (const auto& e : recorder->events)
            n += e.name == "GamePlay.LEVEL_LOSE" &&
                         e.param.p0.Value<Zarvo::LoseType>(Zarvo::LoseType::OutOfMoves) ==
                             Zarvo::LoseType::OutOfTime
                     ? 1
                     : 0;
        return n;
    }
    LevelTimerController* timer = nullptr;
};

TEST_F(LevelTimerTest, LimitsComeFromTheTableFromTheSecondDriveOutLevelOn) {
    EXPECT_EQ(Zarvo::_BaseBehaviour::LevelTimer(), timer);
    struct Case {
        int d;
        TotalLane lanes;
        bool counts;
        float time;
    };
    // d 1 is level 1: no limit; d 2, 3, 4, 5 are levels 5, 10, 15 and 20.
    const Case cases[] = {{1, TotalLane::Three, false, 0.0f},
                          {2, TotalLane::Four, true, 101.0f},
                          {3, TotalLane::Six, true, 176.0f},
                          {4, TotalLane::Three, true, 101.0f},
                          {5, TotalLane::Four, true, 111.0f}};
    for (const Case& c : cases) {
        // Cleared before each case, so a limit left from the case before cannot pass for a new
        // one.
        timer->time = 0.0f;
        Announce(c.d, c.lanes);
        EXPECT_EQ(timer->isStartCounting, c.counts) << c.d;
        EXPECT_EQ(timer->time, c.time) << c.d;
        EXPECT_EQ(timer->isDriveOutLimitTime(), c.counts) << c.d;
    }
}

TEST_F(LevelTimerTest, OtherLevelsDrawTheirLimitFromTheLevelsSeedInTheLanesRange) {
    struct Range {
        TotalLane lanes;
        float lo, hi;
    };
    for (const Range& r : {Range{TotalLane::Three, 70, 150}, Range{TotalLane::Four, 90, 160},
                           Range{TotalLane::Six, 120, 200}}) {
        for (const int level : {25, 30, 55, 100}) {
            // The range holds for the drawn limit itself, before the extra second that the timer
            // adds when a level is announced.
            const float limit = LevelTimerController::GetTimerDriveOutLevel(level, r.lanes);
            EXPECT_GE(limit, r.lo);
            EXPECT_LE(limit, r.hi);
            EXPECT_EQ(LevelTimerController::GetTimerDriveOutLevel(level, r.lanes), limit)
                << "the same every play";
        }
    }
    Announce(6, TotalLane::Three); // level 25
    // Index 6 stands for level 25, five levels per index after the first; the timer starts one
    // second above the drawn limit.
    EXPECT_EQ(timer->time, LevelTimerController::GetTimerDriveOutLevel(25, TotalLane::Three) + 1.0f);
}

TEST_F(LevelTimerTest, WithTheFeatureOffNoDriveOutLevelHasALimit) {
    GameState().isHaveTimerDriveOut = false;
    Announce(3, TotalLane::Six);
    EXPECT_FALSE(timer->isStartCounting);
    // Two seconds of play with no limit set, long enough for a wrongly running count to raise its
    // loss.
    Frames(120, DT);
    EXPECT_EQ(OutOfTimeLosses(), 0);
}

TEST_F(LevelTimerTest, RunningOutLosesWithOutOfTimeAndAContinueAddsThirtySeconds) {
    Announce(2, TotalLane::Four);
    timer->SetTime(1.5f);
    // 20 frames take a third of a second, which leaves about 1.17 s and so no loss yet.
    Frames(20, DT);
    EXPECT_EQ(OutOfTimeLosses(), 0);
    EXPECT_NEAR(timer->remainTime(), 1.5f - 20 * DT, 1e-3);
    // The loss comes once less than a whole second is left: the last second is cut.
    int frames = 0;
    // The bound of 60 frames ends the loop even if the loss never comes.
    while (OutOfTimeLosses() == 0 && frames < 60) {
        Frames(1, DT);
        ++frames;
    }
    // From 1.5 s, 30 frames bring the time down to about 1.0 and the 31st takes it below; 20 were
    // already run, so 11 remain.
    EXPECT_EQ(frames, 11);
    ASSERT_EQ(OutOfTimeLosses(), 1);
    // The bus hands the loss to the timer in the same dispatch.
    timer->OnEventRaise("GamePlay.LEVEL_LOSE", EventParam(nullptr, Zarvo::LoseType::OutOfTime));
    EXPECT_FALSE(timer->isStartCounting) << "a loss stops the count";
    const float left = timer->remainTime();
    EXPECT_LT(left, 1.0f);
    // Half a second passes and the time must stay exactly the same, since the count is stopped.
    Frames(30, DT);
    EXPECT_EQ(timer->remainTime(), left);

    // The 30 seconds go on top of what was left at the loss, and the count starts again.
    timer->OnEventRaise(Zarvo::GameController::LEVEL_CONTINUE, EventParam());
    EXPECT_TRUE(timer->isStartCounting);
    EXPECT_FLOAT_EQ(timer->remainTime(), left + 30.0f);
    Frames(60, DT);
    EXPECT_NEAR(timer->remainTime(), left + 29.0f, 1e-3);
    // Still the one loss from before: the continue must not raise another.
    EXPECT_EQ(OutOfTimeLosses(), 1);
}

TEST_F(LevelTimerTest, TheCountHoldsOffTheDriveOutBoardAndAWinStopsIt) {
    Announce(2, TotalLane::Four);
    // With the board off, 30 frames leave the full 101 s untouched; the same 30 frames with it on
    // take off half a second.
    driveOut->gameObject()->SetActive(false);
    Frames(30, DT);
    EXPECT_EQ(timer->remainTime(), 101.0f);
    driveOut->gameObject()->SetActive(true);
    Frames(30, DT);
    EXPECT_NEAR(timer->remainTime(), 100.5f, 1e-3);
    timer->OnEventRaise("GamePlay.LEVEL_WIN", EventParam());
    EXPECT_FALSE(timer->isStartCounting);
}

} // namespace
} // namespace leveltimertest
