// The hazards of a board played through the game loop on small boards from the real builder:
// traffic lights, walkers, barriers, the fire truck and its house.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ShapeRenderer.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarCollider.h"
#include "modes/traffic_escape/CarCollision.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/Pedestrian.h"
#include "modes/traffic_escape/PedestrianAnimation.h"
#include "modes/traffic_escape/PedestrianInfo.h"
#include "modes/traffic_escape/PedestrianMovement.h"
#include "modes/traffic_escape/RoadTile.h"
#include "modes/traffic_escape/TrafficLight.h"
#include "modes/traffic_escape/TrafficLightInfo.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace hazard_boards_test {
namespace {

using Zarvo::GamePlayMode;
using Zarvo::LoseType;
using namespace Zarvo::TrafficEscape;

constexpr int FPS = 60;

// A light above a road that a car drives along to the right.
const char* const LIGHT_ROAD = "0,0,0,TL-R-1,0,0\nH,C-R-S-H,H,H,H,H\n---\n";
// A walker crossing a vertical road at its middle cell, and a car that drives up through it.
const char* const WALKER_ROAD = "0,V,0\nP-1-S,CW-H,P-1-F\n0,V,0\n0,C-U-S-V,0\n0,V,0\n---\n";

class HazardBoardsTest : public gameplaytest::GamePlaySceneTest {
protected:
    // The controller is looked up before it is added, so a scene that already carries one does not
    // end up with two, and trafficEscape is pointed at the same one the tests read.
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        CarCollision::RegisterEffectTemplates();
        engine::GameObject* te = trafficEscape->gameObject();
        controller = te->GetComponent<CarsController>();
        if (!controller) controller = te->AddComponent<CarsController>();
        trafficEscape->carsController = controller;
        group->SetGameState(inGame);
    }

    // Mode and collision version are set before the board is built, and the controller hears of
    // the level only once its vehicles exist. The event list is emptied last, so Losses() and
    // Wins() count only what happens during play. A build that fails returns from Play alone: the
    // failure is recorded, but the calling test goes on.
    void Play(const std::string& text, GamePlayMode mode = GamePlayMode::Normal, int collisionVer = 1) {
        group->gamePlayMode = mode;
        GameState().CollisionVer = collisionVer;
        TrafficEscapeLevel::SpawnOptions options;
        options.context.isCreateObstacle = true;
        options.context.isCreatePedestrian = true;
        options.context.isCreateTrafficLight = true;
        options.gamePlayMode = mode;
        ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), "T", 1, options));
        controller->OnSpawnLevel();
        recorder->events.clear();
    }

    // Names are C_column_row, with rows counted from 0 at the bottom of the text. In WALKER_ROAD
    // the car stands in the second column of the fourth of five rows, which makes it C_1_1. An
    // unknown name fails the test and gives null.
    Car* CarNamed(const std::string& name) const {
        for (const auto& car : builder->listCar)
            if (car && car->gameObject()->name() == name) return car.Get();
        ADD_FAILURE() << "no vehicle " << name;
        return nullptr;
    }
    // Goes through the vehicle's own pointer handler instead of starting it directly, so the rules
    // for accepting a press are exercised too.
    static void Tap(Car& car) { car.GetComponent<CarCollider>()->OnPointerDown(); }
    // Rounded rather than cut off, because a float product can fall just below the whole number of
    // frames and would then run one frame short.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * FPS))); }
    // The reason of each lost level in the order raised, with -1 as the fallback when an event
    // carries no number. Comparing the whole list also catches a loss that is raised twice.
    std::vector<int> Losses() const {
        std::vector<int> out;
        for (const auto& e : recorder->events)
            if (e.name == "GamePlay.LEVEL_LOSE") out.push_back(e.param.p0.Value<int>(-1));
        return out;
    }
    glm::vec3 Cell(GridPos p) const { return builder->GetWorldPosFromGridPos(p); }

    CarsController* controller = nullptr;
};

// Traffic lights ------------------------------------------------------------------------------------------

TEST_F(HazardBoardsTest, ALightCyclesFourSecondsGreenAndThreeRedWithItsCountDown) {
    Play(LIGHT_ROAD);
    ASSERT_EQ(builder->ListTrafficLights().size(), 1u);
    TrafficLight* light = builder->ListTrafficLights()[0].Get();
    TrafficLightInfo* info = light->Info();
    EXPECT_EQ(info->Dir, "R");
    EXPECT_EQ(info->LaneCover, "1");
    struct Sample {
        float at; // seconds since the level started
        bool isRed;
        const char* text; // of the lamp that shows
    };
    // One cycle lasts 7 s: green over 0-4 s as GO!, 3, 2, 1, then red over 4-7 s as STOP!, 2, 1.
    // So 7.5 s is 0.5 s into the second cycle and 11.5 s is 4.5 s into it. Sampling at half
    // seconds keeps a frame of drift from landing on the wrong side of a change.
    const Sample samples[] = {{0.5f, false, "GO!"}, {1.5f, false, "3"},    {2.5f, false, "2"},
                              {3.5f, false, "1"},   {4.5f, true, "STOP!"}, {5.5f, true, "2"},
                              {6.5f, true, "1"},    {7.5f, false, "GO!"},  {11.5f, true, "STOP!"}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The samples hold absolute times, so only the gap since the previous one is run.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(light->isStartDelayRed, s.isRed);
        EXPECT_EQ(s.isRed ? info->redText : info->greenText, s.text);
        EXPECT_EQ(info->RedLight()->activeSelf(), s.isRed);
        EXPECT_EQ(info->GreenLight()->activeSelf(), !s.isRed);
        // Only the one-lane trigger, and only while red.
        EXPECT_EQ(info->oneLaneCollider->enabled(), s.isRed);
        EXPECT_FALSE(info->duoLaneCollider->enabled());
    }
    // The board's clearing stops the cycle.
    trafficEscape->ClearCurrentLevel();
    // The light is read through its old pointer after the clear, so clearing a board must stop the
    // light without freeing it on the spot.
    EXPECT_FALSE(light->isMove);
}

TEST_F(HazardBoardsTest, RunningARedLightCostsTwoMovesOrLosesTheLevelByCollisionVersion) {
    struct Case {
        int collisionVer;
        std::vector<int> losses;
        bool isDrivenOn;
        int movesTaken; // by the start and the light together
    };
    // Under version 1 the car drives on and pays 3 moves, 1 for its start and 2 for the light.
    // Under version 2 it is stopped, the level is lost, and the move count ends where it was
    // before the tap.
    for (const Case& c : {Case{1, {}, true, 3}, Case{2, {static_cast<int>(LoseType::RedLight)}, false, 0}}) {
        SCOPED_TRACE(c.collisionVer);
        Play(LIGHT_ROAD, GamePlayMode::Normal, c.collisionVer);
        TrafficLightInfo* info = builder->ListTrafficLights()[0]->Info();
        info->time = 0.0f; // red from the next frame
        Seconds(0.1f);
        ASSERT_TRUE(builder->ListTrafficLights()[0]->isStartDelayRed);
        // Read before the tap, so that the difference below includes the cost of the start itself.
        const int moves = controller->NumberMove();
        Car* car = CarNamed("C_1_0");
        Tap(*car);
        Seconds(0.4f);
        EXPECT_EQ(Losses(), c.losses);
        // Either flag passes for driving on, since the test does not fix how far along its exit
        // the car is after 0.4 s.
        EXPECT_EQ(car->isMoving || car->isGetOut, c.isDrivenOn);
        EXPECT_EQ(moves - controller->NumberMove(), c.movesTaken);
        // Each case needs its own board, as the first car has already left its place and the light
        // has been forced to red.
        trafficEscape->ClearCurrentLevel();
    }
}

TEST_F(HazardBoardsTest, ARedLightWithTheLastMovesLeavesNoneAndLosesWhileACarWaits) {
    Play("0,0,0,TL-R-2,0,0\nH,C-R-S-H,H,H,H,H\n0,0,0,0,0,0\nH,C-R-S-H,H,H,H,H\n---\n");
    // AddMove takes a difference, so this brings the budget to exactly 2 whatever the level
    // granted. The start takes 1 and leaves 1, from which the light's cost of 2 would give -1, so
    // the count has to stop at 0. The level is lost because the car on the lower road, C_1_0, is
    // still there with no moves to start it.
    controller->AddMove(2 - controller->NumberMove(), true);
    builder->ListTrafficLights()[0]->Info()->time = 0.0f;
    Seconds(0.1f);
    Car* car = CarNamed("C_1_2");
    Tap(*car);
    Seconds(0.4f);
    EXPECT_EQ(controller->NumberMove(), 0) << "never below 0";
    EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::OutOfMoves)});
}

TEST_F(HazardBoardsTest, AGreenLightLetsACarThroughForFree) {
    Play(LIGHT_ROAD);
    const int moves = controller->NumberMove();
    Car* car = CarNamed("C_1_0");
    // The tap falls within the first four seconds, which are green, so the one move counted below
    // is the start alone.
    Tap(*car);
    Seconds(0.6f);
    EXPECT_TRUE(car->isMoving || car->isGetOut);
    EXPECT_TRUE(controller->CarHitObstacle().empty());
    EXPECT_EQ(moves - controller->NumberMove(), 1);
    EXPECT_TRUE(Losses().empty());
}

// Walkers -------------------------------------------------------------------------------------------------

class WalkerTest : public HazardBoardsTest {
protected:
    // Plays the board with every draw of the walk answered by draw(min, max).
    Pedestrian* Walker(std::function<int(int, int)> draw) {
        Play(WALKER_ROAD);
        // EXPECT rather than ASSERT, because an ASSERT may only stand in a function that returns
        // void.
        EXPECT_EQ(builder->ListPedestrians().size(), 1u);
        Pedestrian* walker = builder->ListPedestrians()[0].Get();
        // The build started it already; start it again under the test's draws.
        walker->movement->StopMovement();
        // A draw with min 0 decides about the jump at the middle: 0 jumps, 1 walks on. A draw with
        // another min gives a wait in seconds. The walker is created by the build, so the draws
        // can only be replaced after Play, and the walk that began under the real draws has to be
        // stopped first.
        walker->movement->randomRange = std::move(draw);
        walker->StartMovement();
        return walker;
    }
    glm::vec3 At(const Pedestrian& walker) const { return walker.transform()->position(); }
};

TEST_F(WalkerTest, AWalkerCrossesInFiveSecondsWaitsAtTheEndAndComesBack) {
    // No jump at the middle, two seconds at each end.
    Pedestrian* walker = Walker([](int min, int) { return min == 0 ? 1 : 2; });
    // The crossing is the row y = 3, from column 0 to column 2, which makes 0.4 cells a second on
    // average. The walker reaches the middle at 2.5 s and the end at 5 s, still waits at 6.9 s,
    // sets off at 7 s and is back at the middle at 9.5 s. The last check is wider because small
    // timing errors have added up by then.
    const glm::vec3 start = Cell({0, 3});
    const glm::vec3 finish = Cell({2, 3});
    EXPECT_LT(glm::distance(At(*walker), start), 1e-4f);
    EXPECT_FALSE(walker->isStopMoving);
    Seconds(2.5f);
    EXPECT_LT(glm::distance(At(*walker), Cell({1, 3})), 0.05f) << "halfway at half the time";
    Seconds(2.5f);
    EXPECT_LT(glm::distance(At(*walker), finish), 1e-3f);
    Seconds(1.9f);
    EXPECT_LT(glm::distance(At(*walker), finish), 1e-3f) << "waits two seconds";
    // Facing back the way it came, along its up axis.
    EXPECT_LT(walker->transform()->up().x, -0.99f);
    Seconds(2.6f);
    EXPECT_LT(glm::distance(At(*walker), Cell({1, 3})), 0.1f) << "on its way back";
}

TEST_F(WalkerTest, AtTheMiddleAWalkerMayStopASecondToJump) {
    Pedestrian* walker = Walker([](int min, int) { return min == 0 ? 0 : 1; });
    // The middle is reached at 2.5 s and the pause runs to 3.5 s. So 2.6 s is inside the jump, 3.4
    // s is just before its end, and by 3.9 s about 0.16 of a cell has been walked, well over the
    // 0.05 asked for.
    Seconds(2.6f);
    EXPECT_EQ(walker->anim->lastState, PedestrianAnimation::JUMP);
    EXPECT_LT(glm::distance(At(*walker), Cell({1, 3})), 1e-3f);
    Seconds(0.8f);
    EXPECT_LT(glm::distance(At(*walker), Cell({1, 3})), 1e-3f) << "a second's pause";
    Seconds(0.5f);
    EXPECT_GT(At(*walker).x, Cell({1, 3}).x + 0.05f) << "then on";
}

TEST_F(WalkerTest, AHitWalkerIsThrownAlongTheCarAndTheLevelIsLostASecondAfterItLands) {
    // The walker pauses at the middle of the road, and the car drives up into it.
    Pedestrian* walker = Walker([](int min, int) { return min == 0 ? 0 : 1; });
    // Taps at the moment the walker begins its pause, so it stands still on the car's column while
    // the car drives up from two cells below.
    Seconds(2.5f);
    Car* car = CarNamed("C_1_1");
    Tap(*car);
    Seconds(0.3f);
    EXPECT_FALSE(car->isMoving);
    EXPECT_TRUE(walker->isStopMoving);
    const glm::vec3 struck = Cell({1, 3});
    // This is 0.9 s after the tap: the throw is over, but the loss must still be held back. It has
    // to have come by 1.9 s.
    Seconds(0.6f);
    EXPECT_NEAR(At(*walker).y - struck.y, 1.0f, 0.15f) << "thrown one unit along the car's heading";
    EXPECT_TRUE(Losses().empty());
    Seconds(1.0f);
    EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::DontHitPedestrian)});
    // A continue starts it again from its start.
    controller->SetRevive();
    // The walker was left where it was thrown, so it must be set back to column 0 and not walk on
    // from there.
    builder->SetupPedestriansMovement();
    EXPECT_FALSE(walker->isStopMoving);
    EXPECT_LT(glm::distance(At(*walker), Cell({0, 3})), 1e-4f);
}

TEST_F(WalkerTest, AWalkerClearedWithItsBoardBeforeLandingReportsNothing) {
    Pedestrian* walker = Walker([](int min, int) { return min == 0 ? 0 : 1; });
    (void)walker;
    Seconds(2.5f);
    Tap(*CarNamed("C_1_1"));
    Seconds(0.3f);
    // The clear comes after the hit and before the landing. In the test above the loss is out by
    // 1.9 s after the tap, and here time runs on to 2.3 s, so a report still pending from the old
    // board would show up.
    trafficEscape->ClearCurrentLevel();
    Seconds(2.0f);
    EXPECT_TRUE(Losses().empty());
}

// Barriers ------------------------------------------------------------------------------------------------

// How far a bar's tip has risen off the board, in degrees (negative: up towards the camera, -z).
float BarAngle(const engine::Transform* bar) {
    // The bar points along its local y axis, and the z of that turned unit vector is the sine of
    // its angle to the board. Rounding can push z slightly past 1, where asin gives NaN, hence the
    // clamp. The result stays within -90 to 90 degrees, so a bar turned beyond upright would read
    // as less.
    const glm::vec3 tip = bar->localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::asin(std::clamp(tip.z, -1.0f, 1.0f)));
}

TEST_F(HazardBoardsTest, BarrierPillarsStandAtTheRoadsEdgesOrAQuarterCellIn) {
    struct Case {
        const char* name;
        const char* text;
        float firstX, secondX; // cells from the barrier's own cell along its direction
        float barScale;
        float triggerLength;
    };
    // With road under both end cells the pillars stand on the outer edges: cells 0 to 2 give -0.5
    // and 2.5. With end cells off the road they move a quarter cell inwards from those cells'
    // centres: 0 + 0.25 and 2 - 0.25, or 4 - 0.25 for five cells. The trigger depends on the cell
    // count alone, 1.1 per cell, so it stays 3.3 even when the pillars are only 1.5 apart.
    const Case cases[] = {
        {"across a three-lane road", "V,V,V\nBR-C-R-3-V,V,V\nV,V,V\nC-D-S-V,V,V\n---\n", -0.5f, 2.5f, 1.0f,
         3.3f},
        {"ends off the road", "0,V,0\nBR-O-R-3,V,0\n0,V,0\n0,C-D-S-V,0\n---\n", 0.25f, 1.75f, 1.0f, 3.3f},
        {"five cells", "0,V,V,V,0\nBR-C-R-5,V,V,V,0\n0,V,V,V,0\n0,C-D-S-V,V,V,0\n---\n", 0.25f, 3.75f, 0.5f,
         5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.text);
        ASSERT_EQ(builder->listBarrier.size(), 1u);
        const Barrier* barrier = builder->listBarrier[0].Get();
        const glm::vec3 own = Cell(barrier->gridPos);
        EXPECT_NEAR(barrier->firstPillar->position().x - own.x, c.firstX, 1e-4f);
        EXPECT_NEAR(barrier->secondPillar->position().x - own.x, c.secondX, 1e-4f);
        EXPECT_NEAR(barrier->firstPillar->position().y, own.y, 1e-4f);
        EXPECT_TRUE(barrier->firstPillar->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(barrier->BarScaleX(), c.barScale);
        const auto* trigger = barrier->barCollider->gameObject()->GetComponent<engine::BoxCollider>();
        EXPECT_NEAR(trigger->size().y, c.triggerLength, 1e-4f);
        trafficEscape->ClearCurrentLevel();
    }
}

TEST_F(HazardBoardsTest, ABarrierTurnsItsBarsOpenOrClosedAndATurnMayBeTurnedBack) {
    Play("0,V,0\n0,BR-C-R-1-V,0\n0,V,0\n0,C-D-S-V,0\n---\n");
    Barrier* barrier = builder->listBarrier[0].Get();
    EXPECT_TRUE(barrier->IsClose());
    Seconds(0.5f);
    EXPECT_NEAR(BarAngle(barrier->firstBar.Get()), 0.0f, 1e-3f);
    barrier->SetOpenClose(true, false);
    // No frame has run since the call, so the lights must change at once although the bars still
    // have to turn.
    EXPECT_EQ(barrier->firstLight->color, barrier->matLightGreen);
    EXPECT_EQ(barrier->secondLight->color, barrier->matLightGreen);
    Seconds(0.5f);
    EXPECT_NEAR(BarAngle(barrier->firstBar.Get()), Barrier::OPEN_ANGLE, 1e-2f);
    EXPECT_NEAR(BarAngle(barrier->secondBar.Get()), Barrier::OPEN_ANGLE, 1e-2f);
    // Half-way back, then open again: the new turn starts where the bar stands.
    barrier->ToggleOpenClose();
    Seconds(0.2f);
    // OPEN_ANGLE is negative and closed is 0, so the two bounds below say that the bar is at least
    // 5 degrees away from either end. Only then does the next toggle really interrupt a turn.
    const float halfway = BarAngle(barrier->firstBar.Get());
    EXPECT_GT(halfway, Barrier::OPEN_ANGLE + 5.0f);
    EXPECT_LT(halfway, -5.0f);
    barrier->ToggleOpenClose();
    Frames(1);
    // One frame of turning may move the bar a little, so up to 6 degrees of difference is allowed.
    EXPECT_NEAR(BarAngle(barrier->firstBar.Get()), halfway, 6.0f) << "no jump";
    Seconds(0.5f);
    EXPECT_NEAR(BarAngle(barrier->firstBar.Get()), Barrier::OPEN_ANGLE, 1e-2f);
    EXPECT_TRUE(barrier->IsOpen());
}

TEST_F(HazardBoardsTest, InTheBarrierModeEveryBarrierTurnsOnceACarHasPassedOne) {
    // Two barriers, one open on the first car's road and one closed on the second's.
    Play("H,C-R-S-H,H,BR-O-U-1-H,H,H,H\n0,0,0,0,0,0,0\nH,C-R-S-H,H,BR-C-U-1-H,H,H,H\n---\n",
         GamePlayMode::Barrier);
    // Barriers are listed from the top row down, so the first is the open one on the road of C_1_2
    // and the second the closed one on the road of C_1_0.
    Barrier* first = builder->listBarrier[0].Get();
    Barrier* second = builder->listBarrier[1].Get();
    Tap(*CarNamed("C_1_2"));
    Seconds(0.6f);
    EXPECT_TRUE(first->IsClose());
    EXPECT_TRUE(second->IsOpen());
    EXPECT_EQ(second->firstLight->color, second->matLightGreen);
    // This barrier was closed at the start and is open only because the first car passed the other
    // one. Driving through it turns both again, which brings them back to how they began.
    Tap(*CarNamed("C_1_0"));
    Seconds(0.6f);
    EXPECT_TRUE(Losses().empty());
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(second->IsClose());
}

// The same board as in the test before, with only the mode changed: passing the open barrier turns
// nothing, so the second car meets a closed one.
TEST_F(HazardBoardsTest, OutsideTheBarrierModeAClosedBarrierStaysClosedAndLoses) {
    Play("H,C-R-S-H,H,BR-O-U-1-H,H,H,H\n0,0,0,0,0,0,0\nH,C-R-S-H,H,BR-C-U-1-H,H,H,H\n---\n");
    Tap(*CarNamed("C_1_2"));
    Seconds(0.6f);
    EXPECT_TRUE(builder->listBarrier[0]->IsOpen());
    Tap(*CarNamed("C_1_0"));
    Seconds(0.3f);
    EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::Barrier)});
}

// Fire truck and house --------------------------------------------------------------------------------------

// The way search as the enumeration of every simple way, by recursion, for comparison.
void EnumerateWays(const std::vector<GridPos>& order, GridPos cur, GridPos end,
                   const std::vector<GridPos>& path, std::vector<std::vector<GridPos>>& ways) {
    // Neighbours are tried by their place in the order list, not by direction. This decides which
    // way is found first, and so which one wins when several have the same count.
    std::vector<std::pair<size_t, GridPos>> next;
    for (GridPos step : {GridPos{0, -1}, GridPos{0, 1}, GridPos{-1, 0}, GridPos{1, 0}}) {
        const auto it = std::find(order.begin(), order.end(), cur + step);
        if (it != order.end()) next.emplace_back(static_cast<size_t>(it - order.begin()), *it);
    }
    std::sort(next.begin(), next.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, n] : next) {
        // A cell already on the way is passed over, which keeps the way simple and makes the
        // recursion end.
        if (std::find(path.begin(), path.end(), n) != path.end()) continue;
        std::vector<GridPos> copy = path;
        copy.push_back(n);
        if (n == end) {
            ways.push_back(copy);
            // Neighbours after the end in the order are not tried from this cell. A way through
            // them would hold all the cells of the way just stored and more, so it could not have
            // a lower count, and being found later it would lose a tie.
            break;
        }
        EnumerateWays(order, n, end, copy, ways);
    }
}

// A ring of road round one empty cell, in the build's order (rows from the top).
const std::vector<GridPos> RING{{0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};

TEST(FireTruckWays, TheFirstWayWithTheFewestVehiclesIsTaken) {
    struct Case {
        const char* name;
        std::vector<GridPos> occupied;
        std::vector<GridPos> way;
    };
    // From {0, 0} the cell above has index 3 in RING and the cell to the right index 6, so the
    // upper way is explored first.
    const std::vector<GridPos> up{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};    // found first
    const std::vector<GridPos> right{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}; // found second
    // Vehicles on the upper and the right way, case by case: 1 and 1, 2 and 1, 2 and 2, 0 and 1.
    // The start cell lies on both ways, so the truck standing there never tips the choice, and
    // equal counts go to the way found first.
    const Case cases[] = {
        {"both free but for the truck: the first", {{0, 0}}, up},
        {"a car on the first way", {{0, 0}, {0, 2}}, right},
        {"a car on each: the first", {{0, 0}, {0, 2}, {2, 0}}, up},
        {"the truck gone, a car on the second", {{2, 1}}, up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto isOccupied = [&](GridPos p) {
            return std::find(c.occupied.begin(), c.occupied.end(), p) != c.occupied.end();
        };
        const FireTruck::WaySearch search = FireTruck::SearchWays(RING, {0, 0}, {2, 2}, isOccupied);
        ASSERT_GE(search.chosen, 0);
        EXPECT_TRUE(search.isComplete);
        EXPECT_EQ(search.ways[static_cast<size_t>(search.chosen)], c.way);
    }
}

TEST(FireTruckWays, AHouseCutOffGivesNoWayAndABudgetStopsAtTheBestFoundSoFar) {
    // The end {5, 5} is not a cell of RING. The search is still complete, because it ran out of
    // ways to try and not out of budget.
    const FireTruck::WaySearch none = FireTruck::SearchWays(RING, {0, 0}, {5, 5}, nullptr);
    EXPECT_EQ(none.chosen, -1);
    EXPECT_TRUE(none.ways.empty());
    EXPECT_TRUE(none.isComplete);
    // A full 8 x 8 square of road has more simple ways than any budget; every cell is taken but the last.
    std::vector<GridPos> square;
    for (int y = 7; y >= 0; --y)
        for (int x = 0; x < 8; ++x)
            square.push_back({x, y});
    // With every cell but the end taken no way is free of vehicles: the shortest has 15 cells and
    // counts 14. The search therefore cannot finish by meeting a way with nothing on it, and the
    // 5000 steps are what ends it.
    const FireTruck::WaySearch cut = FireTruck::SearchWays(
        square, {0, 0}, {7, 7},
        [](GridPos p) {
            return p != GridPos{7, 7};
        },
        5000);
    EXPECT_FALSE(cut.isComplete);
    // The step that finds the budget used up may itself be counted, hence 5001.
    EXPECT_LE(cut.steps, 5001u);
    ASSERT_GE(cut.chosen, 0);
    EXPECT_EQ(cut.ways[static_cast<size_t>(cut.chosen)].back(), (GridPos{7, 7}));
}

TEST(FireTruckWays, TheBoundedSearchChoosesWhatTheFullEnumerationChooses) {
    // Random road patches with random vehicles: the first way of least count of the full enumeration.
    std::mt19937 random(17);
    int compared = 0;
    // The seed is fixed and the raw numbers are reduced with %, without a standard distribution
    // whose results may differ between libraries. A failing board number therefore means the same
    // board everywhere.
    for (int board = 0; board < 300; ++board) {
        std::vector<GridPos> order;
        for (int y = 4; y >= 0; --y)
            for (int x = 0; x < 5; ++x)
                if (random() % 100 < 70) order.push_back({x, y});
        // Also keeps an empty patch away from the % order.size() below, which would divide by
        // zero.
        if (order.size() < 2) continue;
        const GridPos start = order[random() % order.size()];
        const GridPos end = order[random() % order.size()];
        if (start == end) continue;
        // The truck stands on its start, as in play. The loop may add the same cell again, which
        // changes nothing since the list is only searched for membership.
        std::vector<GridPos> occupied{start};
        for (GridPos p : order)
            if (random() % 100 < 30) occupied.push_back(p);
        const auto isOccupied = [&](GridPos p) {
            return std::find(occupied.begin(), occupied.end(), p) != occupied.end();
        };
        std::vector<std::vector<GridPos>> all;
        EnumerateWays(order, start, end, {start}, all);
        const FireTruck::WaySearch search = FireTruck::SearchWays(order, start, end, isOccupied);
        if (all.empty()) {
            EXPECT_EQ(search.chosen, -1);
            continue;
        }
        size_t first = 0;
        int least = 1 << 30;
        for (size_t i = 0; i < all.size(); ++i) {
            const int count = static_cast<int>(std::count_if(all[i].begin(), all[i].end(), isOccupied));
            // Strictly less, so that among equal counts the earliest way is kept, the same rule
            // the search has to follow.
            if (count < least) {
                least = count;
                first = i;
            }
        }
        ASSERT_GE(search.chosen, 0) << "board " << board;
        EXPECT_EQ(search.ways[static_cast<size_t>(search.chosen)], all[first]) << "board " << board;
        EXPECT_EQ(search.count, least) << "board " << board;
        ++compared;
    }
    // Boards that are too small, have start and end on one cell or offer no way are skipped above.
    // This makes sure that enough real comparisons were left for the test to mean something.
    EXPECT_GT(compared, 100);
}

TEST(FireTruckWays, TheRouteCutsItsCornersAndRunsOnPastTheHouse) {
    const std::vector<GridPos> cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    std::vector<glm::vec3> way;
    for (GridPos p : cells)
        way.emplace_back(p.x, p.y, 0.0f);
    // The road goes on past the end of the way at {2, 2} for two more cells, and {3, 2} branches
    // off to the side. The route must follow its last heading and ignore the branch.
    const std::vector<GridPos> tileCells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 2}};
    std::vector<glm::vec3> tiles;
    for (GridPos p : tileCells)
        tiles.emplace_back(p.x, p.y, 0.0f);
    const FireTruck::Route route = FireTruck::BuildRoute(way, cells, tiles, tileCells);
    // The turn at {2, 0} is replaced by two points 0.4 before and after it, {1.6, 0} and {2, 0.4},
    // and the last straight runs on to {2, 4}. The corners checked below keep the uncut turn
    // between the first and the last cell.
    const std::vector<glm::vec3> expected{{0, 0, 0}, {1.6f, 0, 0}, {2, 0.4f, 0}, {2, 4, 0}};
    ASSERT_EQ(route.movePath.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(glm::distance(route.movePath[i], expected[i]), 1e-5f) << i;
    EXPECT_EQ(route.corners, (std::vector<GridPos>{{0, 0}, {2, 0}, {2, 4}}));
}

// The truck stands at {2, 2} facing right, the blocking car at {3, 2} facing up, and the house at
// {4, 3} facing down onto the road. Each test starts with 30 s on the countdown.
class EmergencyBoardTest : public HazardBoardsTest {
protected:
    // A truck, the car in its way, the house above the road beyond the crossroads.
    static constexpr const char* BOARD = "0,0,0,V,0,0,0\n0,0,0,V,HO-D,0,0\nH,H,FT-R-S-H,C-U-S-X,H,H,H\n"
                                         "0,0,0,V,0,0,0\n0,0,0,V,0,0,0\n---\n";
    void SetUp() override {
        HazardBoardsTest::SetUp();
        Play(BOARD, GamePlayMode::Emergency);
        // The countdown as the play-mode group arms it for an Emergency level.
        group->time = group->maxTime = 30.0f;
        group->isCountTime = true;
        group->SetGameState(inGame);
        // at() throws when the board came without a truck or a house, which fails the test at this
        // point instead of reading past the end of the list.
        truck = builder->listFireTruck().at(0).Get();
        house = builder->listHouse().at(0).Get();
    }
    int Wins() const { return recorder->Count("GamePlay.LEVEL_WIN"); }
    FireTruck* truck = nullptr;
    House* house = nullptr;
};

TEST_F(EmergencyBoardTest, TheTruckWatersTheHouseForTwoSecondsAndTheLevelIsWon) {
    // The house itself is at {4, 3}; what the truck drives to is the road cell in front of it.
    EXPECT_EQ(house->roadTilePos, (GridPos{4, 2}));
    EXPECT_FALSE(truck->isFreePath()) << "its own cell counts while it stands there";
    // The car leaves upwards and is given a second to clear the crossroads before the truck sets
    // off.
    Tap(*CarNamed("C_3_2"));
    Seconds(1.0f);
    Tap(*truck);
    ASSERT_TRUE(truck->isMoving);
    // Straight along the road, on past the house to the end of the road.
    EXPECT_EQ(truck->carInfo->path.front(), (GridPos{2, 2}));
    EXPECT_EQ(truck->carInfo->path.back().y, 2);
    // The last column is 6, so the path has to lead off the board and not end at the house.
    EXPECT_GT(truck->carInfo->path.back().x, 6);
    Seconds(0.4f);
    EXPECT_FALSE(house->isOnFire);
    EXPECT_TRUE(truck->isWatering);
    const float left = group->time;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(group->time, left) << "the countdown stands once the fire is out";
    EXPECT_TRUE(truck->waterParticle->gameObject()->activeSelf());
    EXPECT_EQ(Wins(), 0);
    // This is 2.6 s after the truck was tapped. At 1.4 s it was still watering and nothing was
    // won, so the win has to wait for the two seconds of water and does not come when the fire
    // goes out.
    Seconds(1.2f);
    EXPECT_EQ(Wins(), 1);
    EXPECT_FALSE(truck->isWatering);
    EXPECT_FALSE(house->Holder->activeSelf());
    EXPECT_TRUE(Losses().empty());
}

// The car at {3, 2} is left in place, directly in front of the truck.
TEST_F(EmergencyBoardTest, ATruckTappedIntoACarBouncesAndTheCountdownGoesOn) {
    Tap(*truck);
    Seconds(1.0f);
    EXPECT_FALSE(truck->isMoving);
    EXPECT_TRUE(house->isOnFire);
    EXPECT_TRUE(Losses().empty()) << "no move budget and no fatal crash in this mode";
    const float left = group->time;
    Seconds(0.5f);
    EXPECT_LT(group->time, left);
}

TEST_F(EmergencyBoardTest, WhenTheCountdownRunsOutTheLevelIsLostAndTheVehiclesStand) {
    // Slightly more than the 30 s armed in SetUp, so the last frame of the countdown is certain to
    // have run.
    Seconds(30.2f);
    EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::Emergency)});
    EXPECT_EQ(Wins(), 0);
}

TEST_F(EmergencyBoardTest, TheHelicopterPutsTheFireOutAtOnce) {
    // No frame runs between this call and the checks: with true the win is raised inside the call,
    // and the truck never starts to water.
    house->PutFireAway(*truck, true);
    EXPECT_FALSE(house->isOnFire);
    EXPECT_EQ(Wins(), 1);
    EXPECT_FALSE(truck->isWatering);
}

} // namespace
} // namespace hazard_boards_test
