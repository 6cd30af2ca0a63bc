// Collisions on small boards built by the real builder: vehicles drive their tweens, the physics trigger
// step finds the contacts, and the outcome is read off the event log and the vehicles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "core/ui/ScreenEffect.h"
#include "core/ui/UIGroup.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "flow/GameController.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarCollider.h"
#include "modes/traffic_escape/CarCollision.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/LevelText.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace collision_test {
namespace {

using Zarvo::GamePlayMode;
using Zarvo::LoseType;
using namespace Zarvo::TrafficEscape;

// Seconds turns its argument into frames with this number, so the waits below are true to the
// clock as long as the fixture's frame lasts 1/60 s.
constexpr int FPS = 60;

// Two cars on one road, nose to nose with two free cells between them.
const char* const HEAD_ON = "H,C-R-S-H,H,H,C-L-S-H,H\n---\n";
// A car, an obstacle in its way, and a second car beyond it.
const char* const OBSTACLE = "H,C-R-S-H,H,O-H,H,C-R-S-H,H,H\n---\n";
// A bulldozer, two obstacles and a waiting car further down the road.
const char* const BULLDOZER = "H,B-R-S-H,H,O-H,O-H,H,C-R-S-H,H\n---\n";
// A car with free road ahead (the other kinds of contact stand on it).
const char* const OPEN_ROAD = "H,C-R-S-H,H,H,H,H\n---\n";
// A car and a one-cell barrier across its road.
const char* const CLOSED_BARRIER = "H,C-R-S-H,H,BR-C-U-1-H,H,H\n---\n";
// The same road as CLOSED_BARRIER with a single letter changed, so a difference in outcome between
// the two comes from the barrier's state and nothing else.
const char* const OPEN_BARRIER = "H,C-R-S-H,H,BR-O-U-1-H,H,H\n---\n";

// Stands for a traffic light: with CollisionVer 2 it stops the car, as the light does.
class FakeLight : public engine::Behaviour, public ITrafficLightHit {
public:
    // With version 1 the hit is merely counted and the car is left to drive on. The red-light test
    // relies on this to tell a car that was stopped from one that ran the light.
    void GetHit(Car& car) override {
        ++hits;
        if (Zarvo::_BaseBehaviour::Game()->CollisionVer == 2) car.OnStopCarMovement();
    }
    int hits = 0;
};

class FakePedestrian : public engine::Behaviour, public IPedestrianHit {
public:
    void GetHit(const glm::vec3& carDir) override {
        ++hits;
        direction = carDir;
    }
    int hits = 0;
    glm::vec3 direction{0.0f};
};

class FakeHouse : public engine::Behaviour, public IHouseHit {
public:
    bool isOnFire() const override { return burning; }
    // The fire is not cleared here: burning stays as the test set it, so a second call for the
    // same contact would show as watered == 2.
    void PutFireAway(Car& fireTruck, bool isByHelper) override {
        ++watered;
        truck = &fireTruck;
        byHelper = isByHelper;
    }
    bool burning = true;
    int watered = 0;
    Car* truck = nullptr;
    // Starts as true, the opposite of what the test expects, so reading false proves that the call
    // really passed false.
    bool byHelper = true;
};

// A test calls Play to load a board, Tap to start vehicles and Seconds to let the game run, then
// reads the vehicles, the controller's lists and the recorded events. The waits matter: many
// checks look at a moment between the contact and its consequence.
class CollisionTest : public gameplaytest::GamePlaySceneTest {
protected:
    // The base SetUp comes first because trafficEscape and group are used right after it. The
    // effect templates are registered before the controller is given their names.
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        CarCollision::RegisterEffectTemplates();
        engine::GameObject* te = trafficEscape->gameObject();
        controller = te->GetComponent<CarsController>();
        // A controller already on the object is reused, so the tests read the same component that
        // the board's object carries and not a second one with lists of its own.
        if (!controller) controller = te->AddComponent<CarsController>();
        controller->prefabCarHitParticle = CarCollision::PARTICLE_CAR_HIT;
        controller->prefabCarExplodeParticle = CarCollision::PARTICLE_CAR_EXPLODE;
        controller->prefabCarSmokeDeadParticle = CarCollision::PARTICLE_CAR_SMOKE_DEAD;
        group->SetGameState(inGame);
    }
    // The time scale is global and one test sets it to 0. It goes back to 1 before the base
    // teardown, or the tests that follow would start with frozen time.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GamePlaySceneTest::TearDown();
    }

    // Loads a board from text, replacing the settings of an earlier call. The mode is given twice,
    // to the group and to the spawn options, and the two must agree. A failed ASSERT in here ends
    // Play itself, not the test that called it.
    void Play(const std::string& text, GamePlayMode mode = GamePlayMode::Normal, int collisionVer = 1) {
        group->gamePlayMode = mode;
        GameState().CollisionVer = collisionVer;
        Zarvo::TrafficEscape::TrafficEscapeLevel::SpawnOptions options;
        options.context.isCreateObstacle = true;
        options.gamePlayMode = mode;
        ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), "T", 1, options));
        // Runs after the spawn, when the vehicles exist. The loop below it checks that every
        // vehicle got its collider, because Tap uses that component without a null check.
        CarCollider::AttachBoard(*builder);
        for (const auto& car : builder->listCar)
            ASSERT_NE(car->GetComponent<CarCollider>(), nullptr);
        controller->OnSpawnLevel();
        // Cleared last, so counts and losses start from the finished board and leave out whatever
        // the spawn raised.
        recorder->events.clear();
    }

    // Names are the vehicle's letters, then its column and row, such as "C_1_0". An unknown name
    // marks the test as failed and gives null.
    Car* CarNamed(const std::string& name) const {
        for (const auto& car : builder->listCar)
            if (car && car->gameObject()->name() == name) return car.Get();
        ADD_FAILURE() << "no vehicle " << name;
        return nullptr;
    }
    // The place of the tile at the vehicle's gridPos, read from the board and not remembered from
    // before the drive. A gridPos without a road tile makes at() throw.
    glm::vec3 Home(const Car& car) const {
        return builder->dictRoadTile.at(car.gridPos)->transform()->position();
    }
    bool IsHome(const Car& car) const { return glm::length(car.transform()->position() - Home(car)) < 1e-4f; }
    // Goes through the collider's pointer handler, as a finger on the vehicle would, instead of
    // calling the controller. It needs the colliders that Play attaches.
    static void Tap(Car& car) { car.GetComponent<CarCollider>()->OnPointerDown(); }
    // Rounds up, so a wait is never cut short: 0.3 s is 18 frames, and a time that falls between
    // two frames gets the later one.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * FPS))); }

    // The lose types in the order they were raised since the last Play, so a test can check both
    // which losses came and how many.
    std::vector<int> Losses() const {
        std::vector<int> out;
        for (const auto& e : recorder->events)
            if (e.name == "GamePlay.LEVEL_LOSE") out.push_back(e.param.p0.Value<int>(-1));
        return out;
    }
    // A trigger on a board cell with the tag, carrying component T (on its parent when onParent).
    template <class T>
    T* TriggerAt(Zarvo::TrafficEscape::GridPos cell, const std::string& tag, bool onParent = false) {
        // With onParent the tag and the box sit on a child while the component stays on the root,
        // so the collision code has to look further than the object it touched. The target belongs
        // to the scene and not to the board: a test that plays several boards must destroy it
        // itself.
        engine::GameObject* root = scene->CreateGameObject("Target");
        engine::GameObject* trigger = onParent ? scene->CreateGameObject("Trigger", root->transform()) : root;
        root->transform()->SetPosition(builder->GetWorldPosFromGridPos(cell));
        trigger->SetTag(tag);
        auto* box = trigger->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.3f, 0.9f, 0.5f});
        return root->AddComponent<T>();
    }

    CarsController* controller = nullptr;
};

// Head-on crash ---------------------------------------------------------------------------------------

struct CrashCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    GamePlayMode mode;
    int collisionVer;
    bool isLastMoves;        // the two starts spend the last moves
    std::vector<int> losses; // LEVEL_LOSE types raised
    bool isHome;             // both cars back on their start tiles
};

class HeadOnCrash : public CollisionTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(HeadOnCrash, OutcomeFollowsTheModeAndTheCollisionVersion) {
    const CrashCase& c = GetParam();
    Play(HEAD_ON, c.mode, c.collisionVer);
    Car* left = CarNamed("C_1_0");
    Car* right = CarNamed("C_4_0");
    // Kept from before the taps, to show later that a fatal crash left the car away from its
    // start.
    const glm::vec3 leftStart = left->transform()->position();
    // Brings the counter to exactly 2 whatever the level gave: with 10 moves left it adds -8. The
    // two taps below then spend both.
    if (c.isLastMoves) controller->AddMove(2 - controller->NumberMove(), true);
    Tap(*left);
    Tap(*right);
    ASSERT_TRUE(left->isMoving && right->isMoving);

    Seconds(0.3f); // the contact, and the struck cars shoved back
    EXPECT_FALSE(left->isMoving);
    EXPECT_FALSE(right->isMoving);
    EXPECT_TRUE(left->isLockClick && right->isLockClick);
    EXPECT_GE(recorder->Count("VIBRATE_HEAVY"), 1);
    EXPECT_TRUE(Losses().empty()) << "the outcome waits for the hit reaction";

    Seconds(0.5f);
    EXPECT_EQ(Losses(), c.losses);
    EXPECT_EQ(IsHome(*left), c.isHome);
    EXPECT_EQ(IsHome(*right), c.isHome);
    // Being home is not enough: the click locks, the move lock and the crash list must be released
    // too, or the board would look playable and refuse taps. A crash on the last moves also gets
    // here, but with a loss raised, so the extra tap is left out for it.
    if (c.isHome) {
        EXPECT_FALSE(left->isLockClick || right->isLockClick);
        EXPECT_FALSE(controller->IsLockMove());
        EXPECT_TRUE(controller->ListCarCrashA().empty());
        if (c.losses.empty()) {
            // Playable again: the bounce cost only the moves.
            Tap(*left);
            EXPECT_TRUE(left->isMoving);
        }
        return;
    }
    // A fatal crash leaves the wrecks where they stopped, smoking, until a continue.
    EXPECT_NE(left->transform()->position(), leftStart);
    // The two lists are filled side by side, so they must have the same length. The wrecks stay
    // listed because the continue needs them to know what to put back.
    ASSERT_FALSE(controller->ListCarCrashA().empty());
    EXPECT_EQ(controller->ListCarCrashA().size(), controller->ListCarCrashB().size());
    EXPECT_FALSE(controller->CarDeadSmoke().empty());
    // The continue must undo the whole crash: both cars home and unlocked, both lists empty, and
    // the smoke gone from the list as well as from under the car.
    controller->SetContinue();
    Frames(1);
    EXPECT_TRUE(IsHome(*left));
    EXPECT_TRUE(IsHome(*right));
    EXPECT_FALSE(left->isLockClick || right->isLockClick);
    EXPECT_TRUE(controller->ListCarCrashA().empty());
    EXPECT_TRUE(controller->ListCarCrashB().empty());
    EXPECT_TRUE(controller->CarDeadSmoke().empty());
    EXPECT_EQ(left->transform()->Find("CarSmokeDeadParticle(Clone)"), nullptr);
}

// Plain ints, because Losses gives the event's parameter as an int and the table is compared with
// it directly.
const int OUT_OF_MOVES = static_cast<int>(LoseType::OutOfMoves);
const int FATAL = static_cast<int>(LoseType::Fatal);
const int INSTANT_DEAD = static_cast<int>(LoseType::InstantDead);

// Both cars' handlers run, so a fatal crash reports once per car (the game flow takes the first).
INSTANTIATE_TEST_SUITE_P(
    Modes, HeadOnCrash,
    ::testing::Values(
        CrashCase{"NormalBounces", GamePlayMode::Normal, 1, false, {}, true},
        CrashCase{"NormalLastMoves", GamePlayMode::Normal, 1, true, {OUT_OF_MOVES}, true},
        CrashCase{"HardBounces", GamePlayMode::Hard, 1, false, {}, true},
        CrashCase{"BarrierModeBounces", GamePlayMode::Barrier, 1, false, {}, true},
        CrashCase{"FatalCrash", GamePlayMode::FatalCrash, 1, false, {FATAL, FATAL}, false},
        CrashCase{"NormalVer2", GamePlayMode::Normal, 2, false, {INSTANT_DEAD, INSTANT_DEAD}, false},
        CrashCase{"FatalCrashVer2", GamePlayMode::FatalCrash, 2, false, {INSTANT_DEAD, INSTANT_DEAD}, false},
        CrashCase{"HardVer2", GamePlayMode::Hard, 2, false, {INSTANT_DEAD, INSTANT_DEAD}, false}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// Turns ------------------------------------------------------------------------------------------------

// A vehicle turns about its front cell, so its tail swings over cells next to the corner. A vehicle
// standing there is on no cell of the route: the driver passes it untouched, as the solver expects.
struct TurnCase {
    const char* name;
    const char* text;
    // Rows count from 0 at the bottom of the text. On the first board the truck is in the second
    // of four lines, which is row 2, and in column 2, hence "T_2_2".
    const char* driver;
    const char* bystander;
};

class TurnPastAVehicle : public CollisionTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnPastAVehicle, TheTailNeverStrikesAVehicleOffTheRoute) {
    const TurnCase& c = GetParam();
    Play(c.text);
    Car* driver = CarNamed(c.driver);
    Car* bystander = CarNamed(c.bystander);
    ASSERT_TRUE(driver && bystander);
    // This check and the next guard the board texts. If an edit made the driver go straight, or
    // put the bystander on its route, the test would no longer say anything about a swinging tail.
    ASSERT_GE(driver->carInfo->path.size(), 3u) << "the driver turns";
    ASSERT_FALSE(bystander->IsOverlapPath(driver->carInfo->path)) << "the bystander stands off the route";
    Tap(*driver);
    Seconds(3.0f);
    EXPECT_TRUE(driver->isGetOut);
    // A handled crash raises the heavy vibration, so a count of zero shows that no contact was
    // acted on at any point of the drive, not merely that the truck got out in the end.
    EXPECT_EQ(recorder->Count("VIBRATE_HEAVY"), 0);
    EXPECT_TRUE(Losses().empty());
    EXPECT_TRUE(IsHome(*bystander));
    EXPECT_FALSE(bystander->isLockClick);
}

// The bystander stands in a different place by the corner on each board, since the cells the tail
// sweeps depend on the direction of the turn and on the road the truck comes from.
INSTANTIATE_TEST_SUITE_P(
    Corners, TurnPastAVehicle,
    ::testing::Values(
        // A truck turns right on its own crossroads; a car waits behind the corner, nose to the truck.
        TurnCase{"OnItsOwnCrossroads",
                 "0,0,V,0,0\n"
                 "H,C-R-S-H,T-U-R-X,H,H\n"
                 "0,0,V,0,0\n"
                 "0,0,V,0,0\n---\n",
                 "T_2_2", "C_1_2"},
        // A truck turns left at a crossroads; a car stands on the crossing road just behind the corner.
        TurnCase{"BehindTheCorner",
                 "0,0,0,0,V,0\n"
                 "0,0,0,0,V,0\n"
                 "H,H,T-R-L-H,H,X,H\n"
                 "0,0,0,0,C-U-S-V,0\n"
                 "0,0,0,0,V,0\n---\n",
                 "T_2_2", "C_4_1"},
        // The same turn with a car just beyond the corner on the road the truck leaves.
        TurnCase{"BeyondTheCorner",
                 "0,0,0,0,V,0,0\n"
                 "0,0,0,0,V,0,0\n"
                 "H,H,T-R-L-H,H,X,C-L-S-H,H\n"
                 "0,0,0,0,V,0,0\n---\n",
                 "T_2_1", "C_5_1"}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, AStruckWaitingCarIgnoresTheContactAndBothGoHome) {
    Play(BULLDOZER);
    // The car standing at the end of the road is struck from behind by the bulldozer.
    Car* bulldozer = CarNamed("B_1_0");
    Car* waiting = CarNamed("C_6_0");
    Tap(*bulldozer);
    // Long enough for the bulldozer to take both obstacles and reach column 6, yet short of the
    // return: the struck car is still locked here and must be free after the next half second.
    Seconds(0.6f);
    EXPECT_FALSE(bulldozer->isMoving);
    EXPECT_TRUE(waiting->isLockClick);
    Seconds(0.5f);
    EXPECT_TRUE(Losses().empty());
    EXPECT_TRUE(IsHome(*bulldozer));
    EXPECT_TRUE(IsHome(*waiting));
    EXPECT_FALSE(waiting->isLockClick);
}

TEST_F(CollisionTest, AVehicleAlreadyOutIsDrivenThroughAndStaysOut) {
    // The second car counts as off the board (lifted away, say) while its body still stands there.
    Play("H,C-R-S-H,H,C-R-S-H,H,H\n---\n");
    Car* car = CarNamed("C_1_0");
    Car* gone = CarNamed("C_3_0");
    // Set by hand, without moving or hiding the car, so its collider is still in the way and the
    // flag alone must make the contact harmless.
    gone->isGetOut = true;
    Tap(*car);
    // The obstacle board has the same gap of one free cell, and there the contact comes within 0.3
    // s. A car still moving now has therefore met the other one and gone on.
    Seconds(0.3f);
    EXPECT_TRUE(car->isMoving);
    EXPECT_FALSE(gone->isLockClick);
    EXPECT_EQ(recorder->Count("VIBRATE_HEAVY"), 0);
    EXPECT_TRUE(Losses().empty());
}

// Obstacles ---------------------------------------------------------------------------------------------

TEST_F(CollisionTest, ACarWreckedOnAnObstacleLosesASecondLaterAndARevivePutsItBack) {
    Play(OBSTACLE);
    Car* car = CarNamed("C_1_0");
    Car* obstacle = CarNamed("O_3_0");
    Car* other = CarNamed("C_5_0");
    Tap(*car);
    Seconds(0.3f);
    EXPECT_FALSE(car->isMoving);
    EXPECT_TRUE(controller->IsLockMove());
    // The wreck and the obstacle are remembered separately: the list holds the car that hit,
    // ObstacleHitCar the vehicle it struck. The revive below must bring both home.
    ASSERT_EQ(controller->CarHitObstacle().size(), 1u);
    EXPECT_EQ(controller->CarHitObstacle()[0].Get(), car);
    EXPECT_EQ(controller->ObstacleHitCar().Get(), obstacle);
    EXPECT_NE(car->transform()->Find("CarSmokeDeadParticle(Clone)"), nullptr);

    // Until the loss no start is taken (the tap still sounds).
    Tap(*other);
    EXPECT_FALSE(other->isMoving);
    // One sound for the first car and one for the refused tap, so the lock blocks the start but
    // not the sound.
    EXPECT_EQ(recorder->Count("Sound.TAP_CAR"), 2);
    EXPECT_TRUE(Losses().empty());
    // Counted from the first tap, this wait ends at 0.9 s and the next at 1.2 s. The loss is due
    // one second after the contact, which came shortly after the tap, so it must fall between the
    // two.
    Seconds(0.6f);
    EXPECT_TRUE(Losses().empty()) << "a second after the hit, not before";
    Seconds(0.3f);
    EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::DontHitObstacle)});
    // The loss must be the last event raised, with the controller as its sender.
    EXPECT_EQ(recorder->events.back().param.sender.GetObject<CarsController>(), controller);

    controller->SetRevive();
    Frames(1);
    EXPECT_TRUE(IsHome(*car));
    EXPECT_TRUE(IsHome(*obstacle));
    EXPECT_FALSE(car->isLockClick || obstacle->isLockClick);
    EXPECT_FALSE(controller->IsLockMove());
    EXPECT_TRUE(controller->CarHitObstacle().empty());
    EXPECT_EQ(controller->ObstacleHitCar().Get(), obstacle); // kept, as the revive leaves it
    EXPECT_TRUE(controller->CarDeadSmoke().empty());
    EXPECT_EQ(car->transform()->Find("CarSmokeDeadParticle(Clone)"), nullptr);
    // The same tap that was refused before the loss must now start the car, which proves that the
    // revive really gave the board back.
    Tap(*other);
    EXPECT_TRUE(other->isMoving);
}

TEST_F(CollisionTest, TheObstacleLossComesOnRealTimeEvenWithTheGamePaused) {
    Play(OBSTACLE);
    Tap(*CarNamed("C_1_0"));
    Seconds(0.3f);
    ASSERT_TRUE(controller->IsLockMove());
    // Set after the contact, so the drive is already over and the wait for the loss is the one
    // thing that runs with the scale at 0.
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::DontHitObstacle)});
}

TEST_F(CollisionTest, AnObstacleLossStillPendingDiesWithItsBoard) {
    Play(OBSTACLE);
    Tap(*CarNamed("C_1_0"));
    Seconds(0.3f);
    ASSERT_TRUE(controller->IsLockMove());
    // The board goes 0.3 s after the tap, with the loss still waiting. The 1.5 s that follow
    // outlast the delay, so a timer left alive would raise a loss for a board that no longer
    // exists.
    trafficEscape->ClearCurrentLevel();
    Seconds(1.5f);
    EXPECT_TRUE(Losses().empty());
}

TEST_F(CollisionTest, EffectCopiesAreGoneASecondAfterTheHit) {
    Play(OBSTACLE);
    Tap(*CarNamed("C_1_0"));
    Seconds(0.3f);
    // Looks at the scene's root objects alone. The hit and explosion copies stand there, while the
    // smoke hangs under the car and is not counted.
    const auto count = [&](const std::string& name) {
        int n = 0;
        for (engine::Transform* root : scene->RootTransforms())
            n += root->gameObject()->name() == name ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("CarHitParticle(Clone)"), 1);
    EXPECT_EQ(count("CarExplodeParticle(Clone)"), 1);
    Seconds(1.2f);
    EXPECT_EQ(count("CarHitParticle(Clone)"), 0);
    EXPECT_EQ(count("CarExplodeParticle(Clone)"), 0);
}

// Bulldozers --------------------------------------------------------------------------------------------

TEST_F(CollisionTest, ABulldozerCarriesTwoObstaclesAndAHarmlessCrashBringsAllThreeHome) {
    GameState().isHaveSagaMap = true; // the profile keeps the vehicles already out
    Play(BULLDOZER);
    Car* bulldozer = CarNamed("B_1_0");
    Car* first = CarNamed("O_3_0");
    Car* second = CarNamed("O_4_0");
    Tap(*bulldozer);
    Seconds(0.3f);
    EXPECT_TRUE(bulldozer->isMoving) << "the bulldozer drives on";
    ASSERT_EQ(bulldozer->listObstacle.size(), 2u);
    // A carried obstacle becomes a child of the bulldozer and so moves with it, and it counts as
    // out from the pick-up on. Both sit at the same local spot. The exact comparison works because
    // the value is set, not reached by a tween.
    for (Car* obstacle : {first, second}) {
        EXPECT_EQ(obstacle->transform()->parent(), bulldozer->transform());
        EXPECT_TRUE(obstacle->isGetOut);
        EXPECT_EQ(obstacle->transform()->localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    }
    // A pick-up is not a hit: it takes no lock and lists no vehicle, so other cars can still be
    // started meanwhile.
    EXPECT_FALSE(controller->IsLockMove());
    EXPECT_TRUE(controller->CarHitObstacle().empty());
    // The names stand in the order of the pick-up, the nearer obstacle first.
    EXPECT_EQ(Profile().lstCarsOut, (std::vector<std::string>{"O_3_0", "O_4_0"}));
    EXPECT_TRUE(Losses().empty());

    Seconds(0.9f); // into the waiting car, then home
    EXPECT_TRUE(Losses().empty());
    EXPECT_TRUE(IsHome(*bulldozer));
    EXPECT_TRUE(bulldozer->listObstacle.empty());
    // The crash undoes the pick-up completely. Each obstacle is on its own tile, no longer out,
    // and back under the bulldozer's parent, so it does not travel along on the next drive.
    for (Car* obstacle : {first, second}) {
        EXPECT_TRUE(IsHome(*obstacle)) << obstacle->gameObject()->name();
        EXPECT_FALSE(obstacle->isGetOut);
        EXPECT_EQ(obstacle->transform()->parent(), bulldozer->transform()->parent());
    }
}

// The board, the saga flag and the pick-up are the same as in the test before. The mode alone
// differs, so the empty profile list is due to it.
TEST_F(CollisionTest, ObstaclesPickedUpOutsideTheNormalModeAreNotRecordedAsOut) {
    GameState().isHaveSagaMap = true;
    Play(BULLDOZER, GamePlayMode::Hard);
    Tap(*CarNamed("B_1_0"));
    Seconds(0.3f);
    EXPECT_EQ(CarNamed("B_1_0")->listObstacle.size(), 2u);
    EXPECT_TRUE(Profile().lstCarsOut.empty());
}

// Walkers, red lights, barriers, houses ------------------------------------------------------------------

TEST_F(CollisionTest, ACarThatTouchesAWalkerStopsAndHandsItsHeading) {
    Play(OPEN_ROAD);
    // Two cells ahead of the car, with the walker's component on the parent of the tagged trigger.
    auto* walker = TriggerAt<FakePedestrian>({3, 0}, CarCollider::TAG_PEDESTRIAN, true);
    Car* car = CarNamed("C_1_0");
    Tap(*car);
    Seconds(0.3f);
    EXPECT_EQ(walker->hits, 1);
    // The car drives right, so the heading handed over is a unit vector along +x.
    EXPECT_NEAR(walker->direction.x, 1.0f, 1e-5f);
    EXPECT_FALSE(car->isMoving);
    EXPECT_TRUE(controller->IsLockMove());
    ASSERT_EQ(controller->CarHitObstacle().size(), 1u);
    controller->SetRevive();
    EXPECT_TRUE(IsHome(*car));
    EXPECT_FALSE(controller->IsLockMove());
}

TEST_F(CollisionTest, ARedLightAlwaysListsTheCarFlashesAndDropsTheLostMoveLabel) {
    struct Case {
        int collisionVer;
        bool isStopped;
    };
    // The screen flashes red at every run of a red light.
    engine::GameObject* uiObject = scene->CreateGameObject("UI");
    auto* ui = uiObject->AddComponent<Zarvo::UIGroup>();
    // The UI group is put in the pool before the first board is played, so it can be found there
    // when the light is hit. The image starts with alpha 0, which makes a rise in alpha the sign
    // of a flash.
    Zarvo::Pool::Set<Zarvo::UIGroup>(ui);
    engine::GameObject* flashObject = scene->CreateGameObject("ScreenEffect", uiObject->transform());
    auto* flash = flashObject->AddComponent<Zarvo::ScreenEffect>();
    flash->Image = flashObject->AddComponent<engine::UI::Image>(engine::Color{1.0f, 0.0f, 0.0f, 0.0f});
    ui->ScreenEffect = flash;
    int labels = 0;
    controller->ui.minusMoveEffect = [&labels] { ++labels; };
    Frames(1);
    // Both rounds share the controller, the UI and the label counter, so each round has to leave
    // them as it found them.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.collisionVer);
        labels = 0;
        Play(OPEN_ROAD, GamePlayMode::Normal, c.collisionVer);
        auto* light = TriggerAt<FakeLight>({3, 0}, CarCollider::TAG_TRAFFIC_LIGHT);
        Car* car = CarNamed("C_1_0");
        Tap(*car);
        // Still clear after the tap, which shows that the flash comes from the light and not from
        // the start of the drive.
        EXPECT_FLOAT_EQ(flash->Image->color().a, 0.0f);
        Seconds(0.3f);
        EXPECT_EQ(light->hits, 1);
        EXPECT_GT(flash->Image->color().a, 0.0f) << "the flash runs";
        EXPECT_EQ(labels, 1) << "the lost-move label drops";
        EXPECT_EQ(car->isMoving, !c.isStopped);
        // Listed whether the light stopped it or not. That is why the revive below can fetch back
        // a car that ran the light and is still driving.
        EXPECT_EQ(controller->CarHitObstacle().size(), 1u);
        controller->SetRevive();
        EXPECT_TRUE(IsHome(*car));
        EXPECT_FALSE(car->isMoving);
        // The light is not part of the board. Left in place, it would stand in the same cell as
        // the light of the next round, and the car would touch both.
        light->gameObject()->scene().DestroyImmediate(light->gameObject());
        trafficEscape->ClearCurrentLevel();
        // Gives the flash time to fade. The next round starts by checking for alpha 0, so a flash
        // that stopped halfway would spoil it.
        Seconds(0.8f);
        EXPECT_FLOAT_EQ(flash->Image->color().a, 0.0f) << "the flash ends where it began";
    }
}

TEST_F(CollisionTest, AReviveLeavesOutWhatRanARedLightAndLeftTheBoard) {
    // The bulldozer picks the obstacle up, runs the light and leaves with it; a later revive must not bring
    // the obstacle back as a vehicle still to clear.
    Play("H,B-R-S-H,H,O-H,H,H,H\n---\n");
    auto* light = TriggerAt<FakeLight>({4, 0}, CarCollider::TAG_TRAFFIC_LIGHT);
    Car* bulldozer = CarNamed("B_1_0");
    Tap(*bulldozer);
    Seconds(2.0f);
    ASSERT_EQ(light->hits, 1);
    ASSERT_TRUE(bulldozer->isGetOut);
    // The bulldozer is still listed for running the light although it has left, so the revive does
    // meet it and has to pass it over.
    ASSERT_EQ(controller->CarHitObstacle().size(), 1u);
    controller->SetRevive();
    for (const auto& vehicle : builder->listCar)
        EXPECT_TRUE(vehicle->isGetOut) << vehicle->gameObject()->name();
    // The obstacle left on the bulldozer's back and counts as escaped too. If the revive brought
    // either one back, this count would drop below the maximum.
    EXPECT_EQ(controller->GetVehicleEscape(), controller->NumberCarMax());
}

TEST_F(CollisionTest, AContinuePutsTheVehiclesStillDrivingBackAndLeavesTheOthers) {
    // A car that has left, one still driving when the level was lost, and one that never moved.
    Play(
        "H,C-R-S-H,H,H,H,H,H,H,H,H,H,H\nH,H,H,H,H,H,H,H,H,H,C-R-S-H,H\nH,C-R-S-H,H,H,H,H,H,H,H,H,H,H\n---\n");
    // This car stands next to the right edge and is soon gone. The driving one starts at the left
    // end of a long road, so 0.2 s after its tap it is surely still on the way.
    Car* gone = CarNamed("C_10_1");
    Car* driving = CarNamed("C_1_2");
    Car* waiting = CarNamed("C_1_0");
    Tap(*gone);
    Seconds(3.0f);
    ASSERT_TRUE(gone->isGetOut);
    Tap(*driving);
    Seconds(0.2f);
    ASSERT_TRUE(driving->isMoving);
    ASSERT_FALSE(IsHome(*driving));
    // The lost state is set by hand, since no crash took place. No vehicle is in the crash or hit
    // lists, so the continue has to find the driving car by its movement.
    GameState().isGameOver = true;
    group->SetGameState(levelLose);

    // The continue is sent as an event to a real GameController, so the test covers the path from
    // the event down to the vehicles and not just the controller's own method.
    auto* flow = scene->CreateGameObject("GameController")->AddComponent<Zarvo::GameController>();
    flow->OnEventRaise(Zarvo::GameController::LEVEL_CONTINUE, {});
    EXPECT_FALSE(GameState().isGameOver);
    EXPECT_TRUE(IsHome(*driving));
    EXPECT_FALSE(driving->isMoving);
    EXPECT_FALSE(driving->isGetOut);
    Seconds(1.0f);
    EXPECT_TRUE(IsHome(*driving)) << "its drive was killed, not left to run on";
    EXPECT_TRUE(gone->isGetOut);
    EXPECT_FALSE(gone->gameObject()->activeSelf());
    EXPECT_TRUE(IsHome(*waiting));
    EXPECT_TRUE(Losses().empty());
}

TEST_F(CollisionTest, EmotesAreAskedForOnAHitAndOnAnExit) {
    std::vector<std::string> angry;
    std::vector<glm::vec3> angryAt;
    std::vector<std::string> happy;
    controller->emotes.spawnEmoteAngry = [&](Car& car, const glm::vec3& pos) {
        angry.push_back(car.gameObject()->name());
        angryAt.push_back(pos);
    };
    controller->emotes.spawnEmoteHappy = [&](Car& car) { happy.push_back(car.gameObject()->name()); };
    Play(OBSTACLE);
    Car* car = CarNamed("C_1_0");
    Car* obstacle = CarNamed("O_3_0");
    // Taken before the tap, because the hit may move the obstacle.
    const glm::vec3 obstacleAt = obstacle->transform()->position();
    Tap(*car);
    Seconds(0.3f);
    // One emote in all, asked for by the car that drove. The obstacle it struck asks for none.
    ASSERT_EQ(angry, std::vector<std::string>{"C_1_0"});
    EXPECT_LT(glm::length(angryAt[0] - obstacleAt), 1e-4f) << "over the vehicle struck";
    EXPECT_TRUE(happy.empty());
    // Drops the loss still pending from the hit and waits until the effects have run out, so the
    // second board starts without leftovers.
    trafficEscape->ClearCurrentLevel();
    Seconds(1.2f);

    angry.clear();
    Play(OPEN_ROAD);
    Tap(*CarNamed("C_1_0"));
    Seconds(3.0f);
    EXPECT_EQ(happy, std::vector<std::string>{"C_1_0"});
    EXPECT_TRUE(angry.empty());
}

TEST_F(CollisionTest, AClosedBarrierLosesAtOnceAndAnOpenOneIsDrivenThrough) {
    for (bool isOpen : {false, true}) {
        SCOPED_TRACE(isOpen);
        Play(isOpen ? OPEN_BARRIER : CLOSED_BARRIER);
        Car* car = CarNamed("C_1_0");
        Tap(*car);
        Seconds(0.3f);
        if (isOpen) {
            EXPECT_TRUE(Losses().empty());
            EXPECT_TRUE(car->isMoving);
            EXPECT_TRUE(controller->CarHitObstacle().empty());
        } else {
            // Read after the same 0.3 s at which a car wrecked on an obstacle has raised nothing
            // yet: a barrier loses without the one-second delay.
            EXPECT_EQ(Losses(), std::vector<int>{static_cast<int>(LoseType::Barrier)});
            EXPECT_FALSE(car->isMoving);
            ASSERT_EQ(controller->CarHitObstacle().size(), 1u);
            EXPECT_FALSE(controller->IsLockMove()) << "the level's end, not the lock, stops further starts";
            controller->SetRevive();
            EXPECT_TRUE(IsHome(*car));
        }
        trafficEscape->ClearCurrentLevel();
        Frames(1);
    }
}

TEST_F(CollisionTest, InTheBarrierModeACarTogglesTheBarriersOnlyOnceItHasPassedOne) {
    Play(OPEN_BARRIER, GamePlayMode::Barrier);
    const Barrier* barrier = builder->listBarrier.at(0).Get();
    Car* car = CarNamed("C_1_0");
    Tap(*car);
    // The start of the drive sets the flag and leaves the barriers alone. Toggling them at the tap
    // would close this open barrier in front of the car.
    ASSERT_TRUE(car->isWaitPassBarrier);
    EXPECT_TRUE(barrier->IsOpen());
    Seconds(0.1f);
    EXPECT_TRUE(barrier->IsOpen()) << "still before the barrier";
    // Half a second after the tap the car is past the barrier, which now closes behind it. The
    // empty loss list shows that this closing does not count as hitting it.
    Seconds(0.4f);
    EXPECT_FALSE(barrier->IsOpen());
    EXPECT_FALSE(car->isWaitPassBarrier);
    EXPECT_TRUE(Losses().empty());
}

TEST_F(CollisionTest, AFireTruckPutsOutOnlyABurningHouse) {
    for (bool burning : {true, false}) {
        SCOPED_TRACE(burning);
        Play("H,H,FT-R-S-H,H,H,H,H\n---\n");
        auto* house = TriggerAt<FakeHouse>({5, 0}, CarCollider::TAG_HOUSE);
        // Set before the tap, as the truck asks for it on contact. The second round, with no fire,
        // must leave watered at 0 though the truck passes the same trigger.
        house->burning = burning;
        Car* truck = CarNamed("FT_2_0");
        ASSERT_TRUE(truck->IsFireTruck());
        Tap(*truck);
        Seconds(0.4f);
        EXPECT_EQ(house->watered, burning ? 1 : 0);
        if (burning) {
            EXPECT_EQ(house->truck, truck);
            EXPECT_FALSE(house->byHelper);
        }
        EXPECT_TRUE(truck->isMoving) << "the house, not the contact, holds the truck";
        // As with the light, the house outlives the board and would otherwise be touched again in
        // the next round, still burning.
        house->gameObject()->scene().DestroyImmediate(house->gameObject());
        trafficEscape->ClearCurrentLevel();
        Frames(1);
    }
}

// The other tests start their vehicles through Tap, so this one pins down what they rest on: a
// single pointer down gives one tap sound and one started car.
TEST_F(CollisionTest, APointerDownOnAVehicleIsTheControllersTap) {
    Play(OPEN_ROAD);
    Car* car = CarNamed("C_1_0");
    Tap(*car);
    EXPECT_EQ(recorder->Count("Sound.TAP_CAR"), 1);
    EXPECT_TRUE(car->isMoving);
}

} // namespace
} // namespace collision_test
