// The rules on built boards, played through frames: a car driving out over the ring road, into a parking
// cell, into a blocker and sliding back; hidden countdowns; rotator turns; OutOfMoves against Stuck; the
// boosters. Also the mended faults: the Stuck test reads where driving cars are going, a four-arm turn
// never lands a car on a blocker, a linked car facing a parking cell is not blocked, and ShowHint says
// when it showed nothing.
#include "modes/unpuzzle/UnpuzzleCarsController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/CarInfo.h"
#include "modes/unpuzzle/CarSkin.h"
#include "modes/unpuzzle/CountLabel.h"
#include "modes/unpuzzle/UnpuzzlePalette.h"
#include "tests/modes/unpuzzle/UnpuzzleFixture.h"

namespace unpuzzletest {
namespace {

TEST_F(UnpuzzleTest, ACarDrivesOutOverTheRingRoadThroughTheGates) {
    // One car at the bottom of the middle column, facing up.
    Build(LevelText(3, 3, 2, {0, 0, 0, 0, 0, 0, 0, 2, 0}));
    Car* car = CarNo(0);
    Tap(car);
    EXPECT_TRUE(car->isMoving);
    EXPECT_EQ(Board().numberOfMoves, 1);
    EXPECT_EQ(shownMoves.back(), 1);
    EXPECT_EQ(CodeAt(1, 2), 1) << "its cell is free at once";
    EXPECT_EQ(recorder->Count("GamePlay.UNPUZZLE_CAR_MOVE"), 1)
        << "the tutorial hook, on the profile's level 1";
    bool sawOpen = false;
    for (int i = 0; i < 600 && recorder->Count(WIN) == 0; ++i) {
        Frames(1, DT);
        if (car->isMovingOut)
            sawOpen = sawOpen || std::abs(Board().barriers[1]->transform()->localEulerAngles().z) > 45.0f;
    }
    EXPECT_EQ(recorder->Count(WIN), 1);
    EXPECT_TRUE(sawOpen) << "the gates open while a car is on the ring road";
    EXPECT_TRUE(car->isGetOut);
    EXPECT_TRUE(Settle());
    EXPECT_FALSE(car->gameObject()->activeSelf()) << "switched off at its path's end";
    EXPECT_EQ(recorder->Count(LOSE), 0);
}

TEST_F(UnpuzzleTest, TheLastMoveIntoAParkingCellWins) {
    Build(LevelText(3, 1, 1, {4, 0, 6}));
    Tap(CarNo(0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Board().numberOfMoves, 0);
    EXPECT_EQ(recorder->Count(WIN), 1);
    EXPECT_EQ(recorder->Count(LOSE), 0);
    EXPECT_TRUE(CarNo(0)->isGetOut);
    EXPECT_FALSE(CarNo(0)->gameObject()->activeSelf());
}

TEST_F(UnpuzzleTest, AHitCarSlidesBackBeforeTheBlockerAndCountsHiddenCarsDownOnlyWhenItMoved) {
    // A right-facing car, two free cells, a down-facing car; below, a hidden car counting 2.
    Build(LevelText(4, 2, 5, {4, 0, 0, 3, 2, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0, 0}));
    Car* driver = CarAt(0, 0);
    Car* blocker = CarAt(3, 0);
    Car* hidden = CarAt(0, 1);
    ASSERT_TRUE(driver && blocker && hidden);
    Tap(driver);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(driver->gridPos, (GridPos{2, 0}));
    EXPECT_EQ(Board().ObjectAt({2, 0}), driver);
    EXPECT_EQ(CodeAt(0, 0), 1);
    EXPECT_NEAR(driver->transform()->position().x, Board().RoadAt({2, 0})->transform()->position().x, 1e-4f);
    EXPECT_EQ(hidden->carInfo->hiddenCount, 1) << "it left its cell for good";
    EXPECT_TRUE(hidden->isHidden);
    // Now it bumps its direct neighbour without leaving its cell: no countdown.
    Tap(driver);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(driver->gridPos, (GridPos{2, 0}));
    EXPECT_EQ(hidden->carInfo->hiddenCount, 1);
    EXPECT_EQ(Board().numberOfMoves, 3);
    EXPECT_EQ(recorder->Count(LOSE), 0);
    // The blocker leaves downwards past the hidden column: one more countdown reveals the hidden car.
    Tap(blocker);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(hidden->isHidden);
    EXPECT_EQ(hidden->carInfo->hideText->text, "0");
    EXPECT_FALSE(hidden->carInfo->hideObject->activeSelf());
    EXPECT_TRUE(hidden->carInfo->model->activeSelf());
}

TEST_F(UnpuzzleTest, TapsAreRefusedWhileHiddenOutOfMovesOrFacingATurningRotator) {
    // A car above a linked rotator's table, another car facing the rotator from the left.
    Build(LevelText(3, 3, 3, {0, 4, 0, 4, 8, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
                    R"([{"Index":4,"Connects":[1]}])"));
    Car* facing = CarAt(0, 1);
    Tap(RotatorNo(0));
    EXPECT_TRUE(RotatorNo(0)->isRotating);
    const int moves = Board().numberOfMoves;
    Tap(facing);
    EXPECT_FALSE(facing->isMoving) << "the cell ahead turns";
    EXPECT_EQ(Board().numberOfMoves, moves) << "a refused tap costs nothing";
    ASSERT_TRUE(Settle());
    group->SetGameState(levelLose);
    Tap(facing);
    EXPECT_FALSE(facing->isMoving) << "no taps outside play";
}

TEST_F(UnpuzzleTest, OutOfMovesComesBeforeStuckAndEachOnlyWhenItHolds) {
    struct Case {
        const char* name;
        std::vector<int> cells;
        int moves;
        int outOfMoves, stuck;
    };
    // A right car drives into a left car and slides back beside it.
    const Case cases[] = {
        {"stuck, a move left", {4, 0, 5, 0}, 2, 0, 1},
        {"stuck on the last move", {4, 0, 5, 0}, 1, 1, 1},
        {"last move, a free car left", {4, 0, 5, 2}, 1, 1, 0},
        {"a free car and a move left", {4, 0, 5, 2}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->events.clear();
        Build(LevelText(4, 1, c.moves, c.cells));
        Tap(CarNo(0));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Losses(LoseType::OutOfMoves), c.outOfMoves);
        EXPECT_EQ(Losses(LoseType::Stuck), c.stuck);
        if (c.outOfMoves && c.stuck) {
            const auto* first =
                std::find_if(recorder->events.data(), recorder->events.data() + recorder->events.size(),
                             [](const auto& e) { return e.name == LOSE; });
            EXPECT_EQ(first->param.p0.Get<LoseType>(), LoseType::OutOfMoves);
        }
        Frames(1);
    }
}

TEST_F(UnpuzzleTest, ABoardOfOnlyHiddenCarsIsStuckAtTheNextTest) {
    Build(LevelText(3, 1, 3, {4, 0, 2}, {0, 0, 5}));
    Tap(CarNo(0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Losses(LoseType::Stuck), 1);
    EXPECT_TRUE(Rules().IsHaveCarIdle()) << "hidden cars count as idle for the boosters";
}

TEST_F(UnpuzzleTest, ARotatorTurnsByTheFirstAngleThatFitsKeepingHeadings) {
    // A car above the rotator, a wall car on its right: 90 is taken, 180 is free.
    Build(LevelText(3, 3, 3, {0, 5, 0, 0, 8, 2, 0, 0, 0}, {}, R"([{"Index":4,"Connects":[1]}])"));
    Car* linked = CarAt(1, 0);
    const glm::quat heading = linked->transform()->rotation();
    EXPECT_EQ(RotatorNo(0)->CalculateRotationAngle(false), 180);
    Tap(RotatorNo(0));
    EXPECT_EQ(linked->gridPos, (GridPos{1, 2})) << "the grid changes at the tap";
    EXPECT_EQ(Board().ObjectAt({1, 2}), linked);
    EXPECT_EQ(CodeAt(1, 0), 1);
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(linked->transform()->position().y, Board().RoadAt({1, 2})->transform()->position().y, 1e-3f);
    EXPECT_NEAR(glm::abs(glm::dot(heading, linked->transform()->rotation())), 1.0f, 1e-4f) << "heading kept";
    EXPECT_EQ(linked->transform()->parent(), Board().carsParent->transform());
    EXPECT_EQ(Board().numberOfMoves, 2);
    EXPECT_EQ(recorder->Count("VIBRATE_MEDIUM"), 0);
}

TEST_F(UnpuzzleTest, ABlockedRotatorShowsTheBlockerAndStillCostsAMove) {
    // The linked car above has cars on every target: right (90), below (180), left (270).
    Build(LevelText(3, 3, 2, {0, 5, 0, 4, 8, 2, 0, 2, 0}, {}, R"([{"Index":4,"Connects":[1]}])"));
    Car* right = CarAt(2, 1);
    EXPECT_EQ(RotatorNo(0)->CalculateRotationAngle(false), 0);
    Tap(RotatorNo(0));
    EXPECT_EQ(Board().numberOfMoves, 1);
    EXPECT_EQ(CarAt(1, 0)->gridPos, (GridPos{1, 0}));
    EXPECT_EQ(recorder->Count("VIBRATE_MEDIUM"), 1);
    Frames(2);
    EXPECT_EQ(right->carSkin->ShownMaterial(), Zarvo::Unpuzzle::UnpuzzlePalette::BLINK_MATERIAL)
        << "the blocker of the smallest angle blinks";
    ASSERT_TRUE(Settle());
    Frames(20);
    EXPECT_EQ(right->carSkin->ShownMaterial(), right->carSkin->m_CurrentMaterial);
    Tap(RotatorNo(0));
    EXPECT_EQ(Losses(LoseType::OutOfMoves), 1) << "a blocked tap on the last move loses";
}

TEST_F(UnpuzzleTest, AFourArmTurnNeverLandsACarOnABlocker) {
    // Linked: above, right, below and the top-left corner. A car at the top-right corner blocks the
    // corner car's quarter turn; the half turn fits.
    Build(LevelText(3, 3, 3, {2, 2, 3, 0, 8, 2, 0, 2, 0}, {}, R"([{"Index":4,"Connects":[1,5,7,0]}])"));
    Rotator* rotator = RotatorNo(0);
    ASSERT_EQ(rotator->ActiveArmCount(), 4);
    Car* corner = CarAt(0, 0);
    Car* blocker = CarAt(2, 0);
    EXPECT_EQ(rotator->CalculateRotationAngle(false), 180);
    Tap(rotator);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(corner->gridPos, (GridPos{2, 2}));
    EXPECT_EQ(blocker->gridPos, (GridPos{2, 0}));
    EXPECT_EQ(Board().ObjectAt({2, 0}), blocker);
    for (const auto& a : Board().listCars)
        for (const auto& b : Board().listCars)
            if (a.Get() != b.Get()) {
                EXPECT_NE(a->gridPos, b->gridPos) << a->gameObject()->name();
            }
}

TEST_F(UnpuzzleTest, ALinkedCarFacingAParkingCellIsNotBlocked) {
    // The linked car above the rotator faces a parking cell; every target of its turn is taken by a car
    // facing the rotator.
    Build(LevelText(3, 3, 5, {6, 5, 0, 4, 8, 5, 0, 2, 0}, {}, R"([{"Index":4,"Connects":[1]}])"));
    Car* linked = CarAt(1, 0);
    EXPECT_EQ(RotatorNo(0)->CalculateRotationAngle(false), 0);
    EXPECT_TRUE(linked->IsAbleToGetOut());
    EXPECT_FALSE(Rules().CheckIfAllCarIsBlocked());
    Tap(CarAt(2, 1)); // bumps the rotator and runs the lose test
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Losses(LoseType::Stuck), 0);
    Tap(linked);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(linked->isGetOut) << "it parked";
    EXPECT_FALSE(linked->connectRotator);
    EXPECT_EQ(RotatorNo(0)->ActiveArmCount(), 0);
    EXPECT_EQ(Losses(LoseType::Stuck), 1) << "the three left all face the rotator";
}

TEST_F(UnpuzzleTest, TheStuckTestReadsWhereDrivingCarsAreGoing) {
    // A drives up and out of column 1; B drives left into the lone rotator and comes to rest in column
    // 1, right where A stood before it, while A is still on its way; H, hidden for two countdowns, can
    // leave once shown. Read from the cells the cars left, A and B would block each other.
    Build(LevelText(4, 4, 9, {0, 0, 0, 2, 0, 0, 0, 0, 8, 0, 0, 5, 0, 2, 0, 0},
                    {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Car* a = CarAt(1, 3);
    Car* b = CarAt(3, 2);
    Car* h = CarAt(3, 0);
    Tap(a);
    Tap(b);
    bool testedWhileDriving = false;
    for (int i = 0; i < 600 && !a->isGetOut; ++i) {
        const bool sliding = b->isMovingBack;
        Frames(1, DT);
        if (sliding && !b->isMovingBack) testedWhileDriving = a->isMoving && !a->isMovingOut;
    }
    EXPECT_EQ(b->gridPos, (GridPos{1, 2}));
    EXPECT_TRUE(testedWhileDriving) << "B's lose test ran while A still drove on the grid";
    EXPECT_EQ(Losses(LoseType::Stuck), 0) << "A was bound for the ring road";
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(h->isHidden);
    EXPECT_EQ(Losses(LoseType::Stuck), 0) << "H can leave";
    EXPECT_FALSE(Rules().CheckIfAllCarIsBlocked());
}

TEST_F(UnpuzzleTest, ShowHintPointsAtWhatCanMoveAndSaysWhenThereIsNothing) {
    // Nothing can move: two cars nose to nose and an unlinked rotator.
    Build(LevelText(3, 1, 3, {4, 5, 8}));
    EXPECT_FALSE(Rules().ShowHint());
    for (const auto& h : Board().listCars)
        EXPECT_FALSE(h->isHint());
    // Only the rotator can move its car: its marker shows.
    Build(LevelText(3, 3, 3, {0, 4, 5, 0, 8, 0, 0, 0, 0}, {}, R"([{"Index":4,"Connects":[1]}])"));
    EXPECT_TRUE(Rules().ShowHint());
    EXPECT_TRUE(RotatorNo(0)->hint->activeSelf());
    // A free car is pointed at; its marker goes when it drives.
    Build(LevelText(3, 1, 3, {2, 0, 0}));
    EXPECT_TRUE(Rules().ShowHint());
    EXPECT_TRUE(CarNo(0)->isHint());
    Tap(CarNo(0));
    EXPECT_FALSE(CarNo(0)->isHint());
}

TEST_F(UnpuzzleTest, AddedMovesContinueAnOutOfMovesBoard) {
    Build(LevelText(4, 1, 1, {4, 0, 5, 2}));
    Tap(CarNo(0));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Losses(LoseType::OutOfMoves), 1);
    Rules().AddMoves(5);
    EXPECT_EQ(Board().numberOfMoves, 5);
    EXPECT_EQ(shownMoves.back(), 5);
    group->SetGameState(inGame);
    Tap(CarAt(3, 0));
    EXPECT_TRUE(CarAt(3, 0)->isMoving);
}

TEST_F(UnpuzzleTest, TheHelicopterLiftsTheLastCarAndTheLevelIsWonWhenItIsGone) {
    Build(LevelText(3, 1, 3, {4, 5, 2}, {0, 0, 1}));
    Car* hidden = CarAt(2, 0);
    Rules().RemoveCar(CarAt(0, 0));
    EXPECT_FALSE(hidden->isHidden) << "a lift counts hidden cars down";
    EXPECT_EQ(CodeAt(0, 0), 1);
    Rules().RemoveCar(CarAt(1, 0));
    Rules().RemoveCar(hidden);
    EXPECT_EQ(Board().numberOfMoves, 3) << "no move is taken";
    EXPECT_EQ(Board().helicopterList.size(), 3u);
    Frames(120, DT);
    EXPECT_EQ(recorder->Count(WIN), 0) << "the helicopters are still flying";
    Frames(100, DT);
    EXPECT_EQ(recorder->Count(WIN), 1);
    EXPECT_EQ(recorder->Count(LOSE), 0);
}

TEST_F(UnpuzzleTest, AnArmedHelicopterLiftsTheTappedCarInsteadOfDrivingIt) {
    Build(LevelText(3, 1, 3, {4, 0, 5}));
    bool guideDropped = false;
    Rules().ui.usingHelicopter = [&guideDropped](bool isUsing) { guideDropped = !isUsing; };
    GameState().isUsingHelicopter = true;
    Car* car = CarAt(0, 0);
    Rules().OnTapCar(car);
    EXPECT_TRUE(car->isGetOut);
    EXPECT_FALSE(car->isMoving) << "lifted, not driven";
    EXPECT_EQ(Board().numberOfMoves, 3) << "no move is taken";
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_TRUE(guideDropped);
    Car* other = CarAt(2, 0);
    Rules().OnTapCar(other);
    EXPECT_TRUE(other->isMoving) << "the next tap drives again";
}

} // namespace
} // namespace unpuzzletest
