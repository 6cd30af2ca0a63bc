// The roundabout's rules on levels built by the group: taps at an own exit, at another colour's exit and
// into a taken waypoint, the blocked ring turning, queue cars entering (two in one pass too), the win.
#include "modes/drive_out/CarsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/data/Game.h"
#include "engine/Tweens.h"
#include "modes/drive_out/CarMsg.h"
#include "tests/modes/drive_out/DriveOutFixture.h"

namespace driveouttest {
namespace {

// Every active ring car stands alone on its waypoint, exactly where the waypoint is.
void ExpectRingInOrder(const std::vector<Car*>& ring) {
    std::set<const Waypoint*> taken;
    for (const Car* car : ring) {
        ASSERT_TRUE(car->curWaypoint);
        EXPECT_TRUE(taken.insert(car->curWaypoint.Get()).second) << car->name() << " shares its waypoint";
        EXPECT_EQ(car->curPosId, car->curWaypoint->index);
        EXPECT_FALSE(car->curWaypoint->isEmpty);
        EXPECT_LT(glm::length(car->transform()->position() - car->curWaypoint->transform()->position()),
                  1e-3f)
            << car->name();
    }
}

TEST_F(DriveOutTest, ABlockedRingTurnsUntilTheNearestCarReachesItsExit) {
    // The opening level's cars stand on waypoints 0, 6 and 7; none is at its exit (1, 5 and 9), and the
    // nearest is the green car one waypoint before the green exit at 1.
    Build(1);
    EXPECT_FALSE(Cars()->isCarClickable) << "the start-up turn locks taps";
    ASSERT_TRUE(Settle());
    const std::vector<Car*> ring = RingCars();
    std::vector<int> at;
    for (const Car* car : ring)
        at.push_back(car->curPosId);
    EXPECT_EQ(at, (std::vector<int>{1, 7, 8})) << "all three turned by one waypoint together";
    ExpectRingInOrder(ring);
    ASSERT_TRUE(CarAtOwnExit());
    EXPECT_EQ(CarAtOwnExit()->curPosId, 1);
    EXPECT_EQ(Cars()->moveCount, 0) << "the turn is no move";
}

TEST_F(DriveOutTest, ACarAtItsOwnExitLeavesAndFreesTheRingHalfWay) {
    Build(1);
    ASSERT_TRUE(Settle());
    Car* car = CarAtOwnExit();
    ASSERT_TRUE(car);
    Waypoint* exit = car->curWaypoint.Get();
    car->OnClick();
    EXPECT_EQ(Cars()->moveCount, 1);
    EXPECT_EQ(Cars()->vehicleEscapeCount, 1);
    EXPECT_FALSE(Cars()->isCarClickable);
    Frames(50, DT); // 0.83 s of its 2 s exit
    EXPECT_FALSE(exit->isEmpty);
    Frames(12, DT); // past 1 s
    EXPECT_TRUE(exit->isEmpty) << "its waypoint is free half-way";
    EXPECT_TRUE(car->IsMoving());
    EXPECT_EQ(Cars()->MovingCarsCount(), 2) << "it counts no more; the two left turn to an exit";
    EXPECT_TRUE(car->gameObject()->activeSelf()) << "still driving away";
    EXPECT_EQ(RingCars().size(), 2u);
    Frames(70, DT);
    EXPECT_FALSE(car->gameObject()->activeSelf()) << "off at the end of its path";
    EXPECT_EQ(car->transform()->parent(), Cars()->disabledCarHolder->transform());
}

Car* RingCarAt(const std::vector<Car*>& ring, int waypoint) {
    for (Car* car : ring)
        if (car->curPosId == waypoint) return car;
    return nullptr;
}

std::map<const Car*, int> Positions(const std::vector<Car*>& ring) {
    std::map<const Car*, int> out;
    for (const Car* car : ring)
        out[car] = car->curPosId;
    return out;
}

TEST_F(DriveOutTest, ATapIntoATakenWaypointBumpsAndNothingMoves) {
    // After the start-up turn: green on its exit at 1, violet at 7, orange at 8.
    Build(1);
    ASSERT_TRUE(Settle());
    const std::vector<Car*> ring = RingCars();
    Car* violet = RingCarAt(ring, 7);
    ASSERT_TRUE(violet && RingCarAt(ring, 8));
    const auto before = Positions(ring);
    const int heavy = recorder->Count("VIBRATE_HEAVY");
    violet->OnClick();
    EXPECT_EQ(Cars()->moveCount, 1) << "a bump counts as a move";
    EXPECT_EQ(Cars()->MovingCarsCount(), 1);
    violet->OnClick();
    EXPECT_EQ(Cars()->moveCount, 1) << "no tap while a car moves";
    Frames(12, DT); // the tilt turns at 0.15 s: the car ahead starts its shake
    EXPECT_EQ(Cars()->MovingCarsCount(), 2) << "both cars move until their tilts end";
    ASSERT_TRUE(Settle(40)) << "about 0.35 s in all";
    EXPECT_EQ(recorder->Count("VIBRATE_HEAVY"), heavy + 1) << "the car ahead shakes";
    EXPECT_EQ(Positions(ring), before);
    ExpectRingInOrder(ring);
}

TEST_F(DriveOutTest, ATapOnAFreeWayStepsOneWaypoint) {
    Build(1);
    ASSERT_TRUE(Settle());
    Car* orange = RingCarAt(RingCars(), 8);
    ASSERT_TRUE(orange);
    orange->OnClick();
    EXPECT_EQ(orange->curPosId, 9) << "the next waypoint is its own at once";
    EXPECT_TRUE(Level()->circleWaypoints[8]->isEmpty);
    Frames(29, DT);
    EXPECT_TRUE(orange->IsMoving());
    Frames(2, DT);
    EXPECT_FALSE(orange->IsMoving()) << "one waypoint takes 0.5 s";
    ExpectRingInOrder(RingCars());
    EXPECT_EQ(CarAtOwnExit(), RingCarAt(RingCars(), 1)) << "the green car first in list order";
}

TEST_F(DriveOutTest, ATapAtAnotherColoursExitShowsTheBubbleForOneSecond) {
    // Index 2: the violet car at 1 stands on the purple exit.
    Build(2);
    ASSERT_TRUE(Settle());
    Car* car = RingCarAt(RingCars(), 1);
    ASSERT_TRUE(car);
    ASSERT_EQ(car->carColorType, ColorType::Violet);
    ASSERT_EQ(car->curWaypoint->colorType, ColorType::Purple);
    engine::GameObject* bubble = car->m_CarMsg->gameObject();
    const auto before = Positions(RingCars());
    car->OnClick();
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_TRUE(Cars()->isCarClickable) << "nothing moves";
    Frames(30, DT);
    car->OnClick(); // while it shows: the bubble keeps its first second
    EXPECT_EQ(Cars()->moveCount, 2);
    Frames(32, DT);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(Positions(RingCars()), before);
    EXPECT_EQ(Cars()->vehicleEscapeCount, 0);
}

TEST_F(DriveOutTest, AQueueCarTakesTheLeavingCarsPlaceAndItsWaypoint) {
    // Index 2: the orange car at 10 stands on its exit; one car waits there.
    Build(2);
    ASSERT_TRUE(Settle());
    Car* leaving = RingCarAt(RingCars(), 10);
    ASSERT_TRUE(leaving && leaving->carColorType == ColorType::Orange);
    EntranceAndExit* entrance = leaving->curWaypoint->entranceAndExit.Get();
    ASSERT_TRUE(entrance);
    Car* queued = entrance->carsWaitLine.front().Get();
    const int index =
        static_cast<int>(std::find(Cars()->cars.begin(), Cars()->cars.end(), engine::Handle<Car>(leaving)) -
                         Cars()->cars.begin());
    queued->OnClick();
    EXPECT_EQ(Cars()->moveCount, 0) << "a waiting car cannot be tapped";
    leaving->OnClick();
    Frames(62, DT); // half-way out: the queue car drives in
    EXPECT_EQ(Cars()->cars[static_cast<size_t>(index)].Get(), queued) << "same list index";
    EXPECT_TRUE(queued->IsMoving());
    EXPECT_EQ(queued->curWaypoint.Get(), entrance->linkWaypoint.Get());
    EXPECT_FALSE(entrance->linkWaypoint->isEmpty);
    EXPECT_EQ(Waiting(*entrance), 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(queued->IsOnRing());
    EXPECT_EQ(queued->transform()->parent(), Cars()->carHolder->transform());
    ExpectRingInOrder(RingCars());
    EXPECT_EQ(RingCars().size(), 8u) << "the ring keeps its size while queues refill it";
    // Once on the ring it can be tapped like any ring car.
    const int moves = Cars()->moveCount;
    queued->OnClick();
    EXPECT_EQ(Cars()->moveCount, moves + 1);
}

TEST_F(DriveOutTest, TwoQueueCarsEnteringInOnePassJoinTheRingTurnTogether) {
    // Index 2 with the ring cars on the violet (4) and green (7) exits gone, the orange car on its exit
    // (10) gone with its queue: two entrance waypoints are free with a car waiting at each. The two that
    // enter take colours of no exit they stand on, so once both are in nobody can leave and the ring turns.
    Build(2);
    ASSERT_TRUE(Settle());
    std::vector<Car*> ring = RingCars();
    for (const int w : {4, 7, 10}) {
        Car* car = RingCarAt(ring, w);
        ASSERT_TRUE(car);
        car->gameObject()->SetActive(false);
        Level()->circleWaypoints[static_cast<size_t>(w)]->isEmpty = true;
    }
    EntranceAndExit* violetExit = Level()->circleWaypoints[4]->entranceAndExit.Get();
    EntranceAndExit* greenExit = Level()->circleWaypoints[7]->entranceAndExit.Get();
    EntranceAndExit* orangeExit = Level()->circleWaypoints[10]->entranceAndExit.Get();
    ASSERT_TRUE(violetExit && greenExit && orangeExit);
    orangeExit->carsWaitLine.front()->gameObject()->SetActive(false);
    Car* first = violetExit->carsWaitLine.front().Get();
    Car* second = greenExit->carsWaitLine.front().Get();
    first->SetCarColor(ColorType::Green);
    second->SetCarColor(ColorType::Violet);
    // The ring left: purple 0, violet 1 (purple exit), green 3, green 6, orange 9. The nearest to an exit of
    // its colour is the orange car, one before 10.
    Cars()->CheckEmptyLinkWaypoint();
    EXPECT_EQ(Cars()->MovingCarsCount(), 2) << "both enter in the one pass";
    ASSERT_TRUE(Settle());
    ring = RingCars();
    ASSERT_EQ(ring.size(), 7u);
    EXPECT_TRUE(first->IsOnRing());
    EXPECT_TRUE(second->IsOnRing());
    EXPECT_EQ(first->curPosId, 5) << "entered at 4, then turned with the ring";
    EXPECT_EQ(second->curPosId, 8) << "entered at 7, then turned with the ring";
    ASSERT_TRUE(RingCarAt(ring, 10));
    EXPECT_EQ(RingCarAt(ring, 10)->carColorType, ColorType::Orange);
    ExpectRingInOrder(ring);
}

TEST_F(DriveOutTest, SameColourCarsBehindFollowTheLeavingCarOnlyInVersionTwo) {
    // The opening level after its turn: green on its exit at 1, violet at 7, orange at 8 before the orange
    // exit at 9. The orange car steps onto its exit; the violet car, painted orange, steps in behind it.
    for (const int version : {1, 2}) {
        SCOPED_TRACE("roundaboutVer " + std::to_string(version));
        GameState().roundaboutVer = version;
        Build(1);
        ASSERT_TRUE(Settle());
        Car* leading = RingCarAt(RingCars(), 8);
        Car* behind = RingCarAt(RingCars(), 7);
        ASSERT_TRUE(leading && behind);
        leading->OnClick();
        ASSERT_TRUE(Settle());
        behind->SetCarColor(leading->carColorType);
        behind->OnClick();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(leading->curPosId, 9);
        ASSERT_EQ(behind->curPosId, 8);

        leading->OnClick();
        EXPECT_EQ(Cars()->vehicleEscapeCount, version == 2 ? 2 : 1);
        Frames(240, DT);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(behind->gameObject()->activeSelf(), version == 1) << "the follower drove out too";
        EXPECT_EQ(RingCars().size(), version == 2 ? 1u : 2u);
        ExpectRingInOrder(RingCars());
        Frames(2, DT);
    }
}

TEST_F(DriveOutTest, TheLevelIsWonWhenTheLastCarIsHalfWayOut) {
    Build(1);
    int taps = 0;
    while (recorder->Count("GamePlay.LEVEL_WIN") == 0 && taps < 10) {
        ASSERT_TRUE(Settle());
        Car* car = CarAtOwnExit();
        ASSERT_TRUE(car) << "the rules always bring a car to its exit";
        car->OnClick();
        ++taps;
        for (int i = 0; i < 70 && recorder->Count("GamePlay.LEVEL_WIN") == 0; ++i)
            Frames(1, DT);
        if (recorder->Count("GamePlay.LEVEL_WIN") > 0) {
            EXPECT_TRUE(car->gameObject()->activeSelf()) << "the last car is still on its way out";
        }
    }
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(Cars()->vehicleEscapeCount, 3);
    Frames(120, DT);
    EXPECT_EQ(recorder->Count("GamePlay.LEVEL_WIN"), 1);
}

} // namespace
} // namespace driveouttest
