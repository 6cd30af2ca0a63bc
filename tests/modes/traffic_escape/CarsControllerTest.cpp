// The cars controller on small boards made by the real builder, with frames on a fixed clock: taps, the
// move budget, drives, exits, the win and the out-of-moves loss.
#include "modes/traffic_escape/CarsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/LoseType.h"
#include "core/framework/EventController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/CameraFit.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/ObjMatch.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace cars_controller_test {
namespace {

using Zarvo::EventController;
using Zarvo::EventParam;
using Zarvo::GamePlayMode;
using Zarvo::LoseType;
using Zarvo::TrafficEscape::Car;
using Zarvo::TrafficEscape::CarsController;
using Zarvo::TrafficEscape::GridPos;
using Zarvo::TrafficEscape::LevelText;
using Zarvo::TrafficEscape::TrafficEscapeLevel;

// The same step is used for all timed waits here, so seconds / DT gives the number of frames to
// run.
constexpr double DT = 1.0 / 60.0;

// One raised event with the engine time at the moment of the raise, which lets a test check that
// two events fell in the same frame.
struct Logged {
    std::string name;
    double time;
    EventParam param;
};
// Global because the observer is a plain function with no access to the fixture. It is cleared in
// SetUp and again after each Build, so counts start from zero on a fresh board.
std::vector<Logged> s_Log;

// Answers a level's end as the game flow does: the first win or loss moves the game state to its screen
// and marks the level over; later ones are ignored.
struct OutcomeStandIn {
    // Borrowed pointers to scene objects. While group is null, events are ignored.
    Zarvo::GamePlayGroup* group = nullptr;
    engine::Component* win = nullptr;
    engine::Component* lose = nullptr;

    void OnRaise(const std::string& gameEvent) const {
        const bool isWin = gameEvent == "GamePlay.LEVEL_WIN";
        if (!group || (!isWin && gameEvent != "GamePlay.LEVEL_LOSE")) return;
        Zarvo::Game* game = Zarvo::_BaseBehaviour::Game();
        if (game->isGameOver) return;
        game->isGameOver = true;
        group->SetGameState(isWin ? win : lose);
    }
};
// Filled in SetUp and emptied in TearDown, so that no pointer into a destroyed scene is left for
// the next test.
OutcomeStandIn s_Outcome;

void Observe(const std::string& name, const EventParam& param) {
    s_Log.push_back({name, engine::Time::time(), param});
    s_Outcome.OnRaise(name);
}

// Two cars on separate roads, both driving off to the right, and a third row with an idle truck that
// drives left.
const char* const TWO_CARS = "0,0,0,0\n"
                             "H,C-R-S-H,H,H\n"
                             "0,0,0,0\n"
                             "H,C-R-S-H,H,H\n"
                             "0,0,0,0\n"
                             "---\n";

// The vehicles are C_1_4, C_1_2 and T_2_0. Each has a road of its own, so none blocks another, and
// at difficulty 1 the budget is 3 + 5 = 8.
const char* const THREE_VEHICLES = "H,C-R-S-H,H,H,H\n"
                                   "0,0,0,0,0\n"
                                   "H,C-R-S-H,H,H,H\n"
                                   "0,0,0,0,0\n"
                                   "H,H,T-L-S-H,H,H\n"
                                   "---\n";

// Adds a cars controller and a camera to the scene of the base fixture. Tests tap through the
// controller, let frames pass and then read the event log, the vehicles' flags and the profile.
class CarsControllerTest : public gameplaytest::GamePlaySceneTest {
protected:
    // The base set-up goes first because it supplies the scene, the builder and the group used
    // below.
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        s_Log.clear();
        EventController::SetRaiseObserver(Observe);
        {
            engine::Scene::BuildScope scope(*scene);
            cars = scene->CreateGameObject("CarsController", trafficEscape->transform())
                       ->AddComponent<CarsController>();
            engine::GameObject* cameraObject =
                scene->CreateGameObject("Main Camera", trafficEscape->transform());
            // This tag makes the camera the one that engine::Camera::main() returns, which the
            // screen tap test relies on.
            cameraObject->SetTag("MainCamera");
            camera = cameraObject->AddComponent<engine::Camera>();
            Zarvo::TrafficEscape::CameraFit::SetupBoardCamera(*camera);
        }
        trafficEscape->carsController = cars;
        trafficEscape->mainCamera = camera;
        s_Outcome = {group, levelWin, levelLose};
        // Refits the view to each board built. An exit depends on what the camera sees, so the
        // moment of a Sound.CAR_OUT follows from this fit. The callback holds the fixture pointer.
        builder->fitCameras = [this](TrafficEscapeLevel& level) {
            Zarvo::TrafficEscape::CameraFitContext context;
            Zarvo::TrafficEscape::CameraFit::AdjustCameraToLevelOf(*camera, level.listObject,
                                                                   level.ListRoadTile(), context);
        };
        // Keeps each number sent to the moves display, so a test can check the display as well as
        // the counter.
        cars->ui.setMovesLeft = [this](int moves) { shownMoves.push_back(moves); };
        // A tap starts a vehicle only while the game state is inGame; with another state showing
        // it just sounds.
        group->SetGameState(inGame);
    }
    // The observer goes first, so events raised while the scene is taken down reach neither the
    // log nor the pointers in s_Outcome.
    void TearDown() override {
        EventController::SetRaiseObserver(nullptr);
        s_Outcome = {};
        GamePlaySceneTest::TearDown();
    }

    // Builds the board as the group does: the controller's start step is the build's completion.
    void Build(const std::string& text, bool isObstacle = false) {
        // The mode is read from the group here, so a test must set group->gamePlayMode, and any
        // GameState or Profile value that the budget depends on, before it calls Build. The
        // completion callback then sets the move budget.
        TrafficEscapeLevel::SpawnOptions options;
        options.gamePlayMode = group->gamePlayMode;
        options.context.isCreateObstacle = isObstacle;
        ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), "T", 1, options,
                                        [this] { cars->OnSpawnLevel(); }));
        // Drops whatever the build raised, so a test counts just the events it causes itself.
        s_Log.clear();
    }
    Car& CarAt(size_t i) { return *builder->listCar.at(i); }
    // Searches listCar, which still holds vehicles that have left and been switched off, so a name
    // can be looked up after its drive too. An unknown name records a failure and falls back to
    // the first vehicle.
    Car& Named(const std::string& name) {
        for (const auto& car : builder->listCar)
            if (car->gameObject()->name() == name) return *car;
        ADD_FAILURE() << "no vehicle " << name;
        return *builder->listCar.front();
    }
    // Frames until the vehicle stops driving (at most seconds).
    void DriveOut(const Car& car, double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds / DT) && car.isMoving; ++i)
            Frames(1, DT);
    }
    // The log of the rules' own events (sounds, results), in order.
    static std::vector<std::string> Outcomes() {
        std::vector<std::string> names;
        for (const Logged& e : s_Log)
            if (e.name == "Sound.TAP_CAR" || e.name == "Sound.CAR_OUT" || e.name == "GamePlay.LEVEL_WIN" ||
                e.name == "GamePlay.LEVEL_LOSE")
                names.push_back(e.name);
        return names;
    }
    static int Count(const std::string& name) {
        return static_cast<int>(
            std::count_if(s_Log.begin(), s_Log.end(), [&](const Logged& e) { return e.name == name; }));
    }
    // Points into s_Log, so the result is good only until the next event is logged or the log is
    // cleared. It is null if the event was not raised, hence the ASSERT_NE before its first use.
    static const Logged* Last(const std::string& name) {
        for (auto it = s_Log.rbegin(); it != s_Log.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    CarsController* cars = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<int> shownMoves;
};

TEST_F(CarsControllerTest, AClearRouteSoundsLeavesAndTheLastVehicleOutWins) {
    GameState().isHaveSagaMap = true; // a partly played board is kept
    Build(TWO_CARS);
    ASSERT_EQ(builder->listCar.size(), 2u);
    Car& first = CarAt(0);
    Car& second = CarAt(1);
    EXPECT_EQ(cars->NumberMove(), 7) << "2 vehicles + 5 at difficulty 1";
    EXPECT_EQ(shownMoves.back(), 7);

    // The clock stands still between frames. Equal times below mean that the sound was raised
    // within the tap itself, not a frame later.
    const double tapTime = engine::Time::time();
    cars->OnTapCar(first);
    EXPECT_TRUE(first.isMoving);
    EXPECT_EQ(cars->NumberMove(), 6);
    EXPECT_EQ(shownMoves.back(), 6);
    ASSERT_NE(Last("Sound.TAP_CAR"), nullptr);
    EXPECT_DOUBLE_EQ(Last("Sound.TAP_CAR")->time, tapTime);
    EXPECT_EQ(Count("VIBRATE_MEDIUM"), 1) << "the vibration setting is on";

    DriveOut(first);
    EXPECT_FALSE(first.isMoving);
    EXPECT_TRUE(first.isGetOut);
    EXPECT_FALSE(first.gameObject()->activeSelf()) << "switched off at the end of its route";
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Sound.TAP_CAR", "Sound.CAR_OUT"}));
    // The nose left the view before the route (11 cells, 1.1 s) ended.
    const double outTime = Last("Sound.CAR_OUT")->time - tapTime;
    EXPECT_GT(outTime, 0.0);
    EXPECT_LT(outTime, first.totalMoveTime);

    cars->OnTapCar(second);
    DriveOut(second);
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Sound.TAP_CAR", "Sound.CAR_OUT", "Sound.TAP_CAR",
                                                    "Sound.CAR_OUT", "GamePlay.LEVEL_WIN"}));
    // Equal times show that the win comes in the same frame as the last exit, without waiting for
    // the route to end.
    EXPECT_DOUBLE_EQ(Last("GamePlay.LEVEL_WIN")->time, Last("Sound.CAR_OUT")->time);
    EXPECT_TRUE(Last("GamePlay.LEVEL_WIN")->param.p0.IsNull());
    EXPECT_EQ(cars->GetMovedCount(), 2);
    EXPECT_EQ(cars->GetVehicleEscape(), 2);
    EXPECT_FALSE(cars->IsHaveCarIdle());
    // A saved board of the Normal mode restores without them.
    EXPECT_EQ(Profile().lstCarsOut,
              (std::vector<std::string>{first.gameObject()->name(), second.gameObject()->name()}));
}

TEST_F(CarsControllerTest, TheMoveBudgetFollowsDifficultyObstacleVersionAndLevel) {
    struct Case {
        int difficultyVer, obstacleVer, vehicles, obstacles, level, expected;
    };
    // Otherwise the budget is the vehicles + 5, so 8 give 13. From difficulty 2 on, a level ending
    // in 7 gives + 1, so 8 give 9. With obstacle version 2 and obstacles on the board it is
    // vehicles - obstacles + 1, so 10 with 2 obstacles give 9 on level 18 as well as 17.
    const Case cases[] = {
        {1, 1, 10, 0, 3, 15},  {1, 2, 10, 2, 7, 15}, // difficulty 1: vehicles + 5 whatever else
        {2, 1, 8, 0, 17, 9},   {2, 1, 8, 0, 18, 13}, // the tight budget on levels 7, 17, 27 ...
        {2, 1, 8, 0, 7, 9},    {2, 1, 8, 0, 27, 9},
        {3, 1, 8, 0, 37, 9},   {2, 1, 8, 2, 18, 13},  // obstacles count as vehicles in version 1
        {2, 2, 10, 2, 18, 9},  {2, 2, 10, 2, 17, 9},  // version 2: obstacles off, +1 at any level
        {2, 2, 10, 0, 18, 15}, {2, 2, 10, 0, 17, 11}, // version 2 without obstacles as version 1
        {2, 1, 0, 0, -3, 1},                          // truncating remainder: -10 % 10 is 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CarsController::NumberMaxMove(c.vehicles, c.obstacles, c.difficultyVer, c.obstacleVer, c.level),
            c.expected)
            << "difficulty " << c.difficultyVer << " obstacles " << c.obstacleVer << " n " << c.vehicles
            << " o " << c.obstacles << " level " << c.level;

    // On a board: obstacles are in the vehicle count and the obstacle count.
    GameState().difficultyVer = 2;
    // Set before Build because the controller works out the budget in its start step. Level 18 is
    // not a tight level, so the low result can come only from the obstacle rule.
    GameState().obstacleVer = 2;
    Profile().level = 18;
    Build("H,C-R-S-H,O-H,H,H\n"
          "0,0,0,0,0\n"
          "H,H,T-R-S-H,O-H,H\n"
          "---\n",
          true);
    ASSERT_EQ(builder->listCar.size(), 4u);
    EXPECT_EQ(cars->NumberMove(), 4 - 2 + 1);
    EXPECT_EQ(cars->NumberMoveMax(), 3);
    EXPECT_EQ(cars->NumberCarMax(), 4);
    // Working the budget out again on the same board shows the other rule: version 1 leaves the
    // obstacles in, so 4 vehicles on level 18 give 9.
    GameState().obstacleVer = 1;
    EXPECT_EQ(cars->SetNumberMaxMove(), 4 + 5);
}

TEST_F(CarsControllerTest, ModesWithoutABudgetNeverSpendAMove) {
    struct Case {
        GamePlayMode mode;
        int collisionVer;
        bool isSpent;
    };
    // A move is spent when the mode is Normal or Barrier and CollisionVer is 1. Either condition
    // failing is enough to make taps free, as Normal with CollisionVer 2 shows.
    const Case cases[] = {
        {GamePlayMode::Normal, 1, true},     {GamePlayMode::Barrier, 1, true},
        {GamePlayMode::Emergency, 1, false}, {GamePlayMode::FatalCrash, 1, false},
        {GamePlayMode::Normal, 2, false},    {GamePlayMode::Matching, 2, false},
    };
    for (const Case& c : cases) {
        // Mode and collision version are in place before the build, since Build passes the group's
        // mode on to the builder.
        group->gamePlayMode = c.mode;
        GameState().CollisionVer = c.collisionVer;
        Build(TWO_CARS);
        const int before = cars->NumberMove();
        cars->OnTapCar(CarAt(0));
        EXPECT_TRUE(CarAt(0).isMoving);
        EXPECT_EQ(cars->NumberMove(), c.isSpent ? before - 1 : before)
            << "mode " << static_cast<int>(c.mode) << " CollisionVer " << c.collisionVer;
        EXPECT_EQ(cars->GetMovedCount(), c.isSpent ? 1 : 0);
        trafficEscape->ClearCurrentLevel();
        Frames(1);
    }
}

TEST_F(CarsControllerTest, OutOfMovesWithAVehicleWaitingInViewLoses) {
    Build(THREE_VEHICLES);
    // The budget is 8, so this takes 7 away and leaves 1. The second argument marks a change that
    // is not a continue, which is why NumberMoveAdd stays 0.
    cars->AddMove(-(cars->NumberMove() - 1), true);
    ASSERT_EQ(cars->NumberMove(), 1);
    EXPECT_EQ(cars->NumberMoveAdd(), 0) << "a decrease is not a continue";

    // Takes the last move. The loss does not come here but after this vehicle's exit, when one
    // still waits in view and nothing is left to start it with.
    cars->OnTapCar(Named("C_1_4"));
    EXPECT_EQ(cars->NumberMove(), 0);
    // Another tap is refused but still sounds.
    cars->OnTapCar(Named("C_1_2"));
    EXPECT_FALSE(Named("C_1_2").isMoving);
    DriveOut(Named("C_1_4"));
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Sound.TAP_CAR", "Sound.TAP_CAR", "Sound.CAR_OUT",
                                                    "GamePlay.LEVEL_LOSE"}));
    const Logged* lose = Last("GamePlay.LEVEL_LOSE");
    // Stuck is the fallback for a missing value, so an event raised without its reason would fail
    // this check instead of passing by accident.
    EXPECT_EQ(lose->param.p0.Value<LoseType>(LoseType::Stuck), LoseType::OutOfMoves);
    EXPECT_EQ(lose->param.sender.GetObject<CarsController>(), cars);
    EXPECT_TRUE(group->IsGameOver());

    // A continue adds moves and the level goes on.
    cars->AddMove(5, false);
    EXPECT_EQ(cars->NumberMove(), 5);
    EXPECT_EQ(cars->GetMovedCount(), 8) << "a budget of 8 and 5 added, 5 left: the decrease counts as used";
}

TEST_F(CarsControllerTest, NoMoveLeftWhileTheOthersDriveIsNoLossAndTheLastOutWins) {
    Build(THREE_VEHICLES);
    // Takes 5 of the 8 moves away, one left for each of the three vehicles.
    cars->AddMove(-(cars->NumberMove() - 3), true);
    for (const char* name : {"C_1_4", "C_1_2", "T_2_0"})
        cars->OnTapCar(Named(name));
    EXPECT_EQ(cars->NumberMove(), 0);
    // All three drive at the same time, so waiting for the first may finish the others too;
    // DriveOut then returns at once for them.
    for (const char* name : {"C_1_4", "C_1_2", "T_2_0"})
        DriveOut(Named(name));
    EXPECT_EQ(Count("GamePlay.LEVEL_LOSE"), 0);
    EXPECT_EQ(Count("Sound.CAR_OUT"), 3);
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1) << "the last vehicle out wins with 0 moves left";
}

TEST_F(CarsControllerTest, AVehicleLeavingAfterTheEndRaisesNothingButIsRecordedOut) {
    GameState().isHaveSagaMap = true;
    Build(THREE_VEHICLES);
    cars->OnTapCar(Named("C_1_4"));
    cars->OnTapCar(Named("C_1_2"));
    // The level ends (a crash elsewhere, say) while both drive.
    EventController::RaiseEvent("GamePlay.LEVEL_LOSE", EventParam(nullptr, LoseType::Fatal));
    // The raise above went through the observer, which marked the game as over. Without that flag
    // the exits below would sound and could win.
    ASSERT_TRUE(group->IsGameOver());
    // Removes the two taps and the loss, so that an empty list means the exits themselves raised
    // nothing.
    s_Log.clear();
    DriveOut(Named("C_1_4"));
    DriveOut(Named("C_1_2"));
    EXPECT_TRUE(Outcomes().empty());
    EXPECT_TRUE(Named("C_1_4").isGetOut);
    EXPECT_EQ(Profile().lstCarsOut, (std::vector<std::string>{"C_1_4", "C_1_2"}));
    // And a tap after the end sounds but starts nothing.
    cars->OnTapCar(Named("T_2_0"));
    EXPECT_EQ(Outcomes(), std::vector<std::string>{"Sound.TAP_CAR"});
    EXPECT_FALSE(Named("T_2_0").isMoving);
}

TEST_F(CarsControllerTest, RefusedTaps) {
    Build("H,C-R-S-H,O-H,H,H\n"
          "0,0,0,0,0\n"
          "H,C-R-S-H,H,H,H\n"
          "---\n",
          true);
    Car& car = Named("C_1_0");
    Car& obstacle = Named("O_2_2");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Car* tapped;
        bool isSound;
    };
    // The vehicle's own state is tested first: a moving, locked or departed one is refused without
    // a sound. An obstacle, a state other than inGame, locked taps and an empty budget still sound
    // but start nothing.
    const Case cases[] = {
        {"moving", [&] { car.isMoving = true; }, &car, false},
        {"tap-locked after a hit", [&] { car.isLockClick = true; }, &car, false},
        {"already out", [&] { car.isGetOut = true; }, &car, false},
        {"an obstacle", [] {}, &obstacle, true},
        {"not playing (a popup shows)", [&] { group->SetGameState(levelWin); }, &car, true},
        {"taps locked after an obstacle hit", [&] { cars->SetLockMove(true); }, &car, true},
        {"no move left", [&] { cars->AddMove(-100, true); }, &car, true},
    };
    for (const Case& c : cases) {
        // The start step runs again and the flags and game state are put back before each case, so
        // that arrange changes one condition on an otherwise playable board.
        cars->OnSpawnLevel();
        car.isMoving = car.isLockClick = car.isGetOut = false;
        group->SetGameState(inGame);
        c.arrange();
        // Read after arrange, because the last case changes the budget itself. What counts is that
        // the tap takes nothing more.
        const int moves = cars->NumberMove();
        // The first case sets isMoving by hand, so the check is that the tap leaves the flag as it
        // was, not that it is false.
        const bool wasMoving = c.tapped->isMoving;
        s_Log.clear();
        cars->OnTapCar(*c.tapped);
        EXPECT_EQ(Count("Sound.TAP_CAR"), c.isSound ? 1 : 0) << c.what;
        EXPECT_EQ(Count("VIBRATE_MEDIUM"), 0) << c.what;
        EXPECT_EQ(cars->NumberMove(), moves) << c.what;
        EXPECT_EQ(c.tapped->isMoving, wasMoving) << c.what;
        // Shows that no drive began even in the first case, where isMoving alone could not tell.
        EXPECT_FALSE(engine::Tweens::IsTweening(c.tapped->TweenMoveID())) << c.what;
    }
}

TEST_F(CarsControllerTest, TheArmedHelicopterTakesTheTapInsteadOfAStart) {
    Build("H,C-R-S-H,O-H,H,H\n"
          "0,0,0,0,0\n"
          "H,B-R-S-H,H,H,H\n"
          "---\n",
          true);
    // Arming is a flag in the game state that the next tap on a vehicle fit for lifting uses up.
    GameState().isUsingHelicopter = true;
    cars->OnTapCar(Named("B_1_0"));
    cars->OnTapCar(Named("O_2_2"));
    EXPECT_TRUE(GameState().isUsingHelicopter) << "bulldozers and obstacles keep the booster armed";
    EXPECT_FALSE(Named("B_1_0").isGetOut);
    EXPECT_FALSE(Named("O_2_2").isGetOut);
    // This car stands behind the obstacle O_2_2 and could not drive out. A lift needs no free
    // route and spends no move.
    cars->OnTapCar(Named("C_1_2"));
    EXPECT_TRUE(Named("C_1_2").isGetOut) << "lifted";
    EXPECT_TRUE(engine::Tweens::IsTweening(Named("C_1_2").TweenRemoveID()));
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_FALSE(Named("C_1_2").isMoving);
    EXPECT_EQ(Count("Sound.TAP_CAR"), 3);
    EXPECT_EQ(cars->GetMovedCount(), 0);
}

TEST_F(CarsControllerTest, AResetMidDriveStopsTheDriveAndPutsTheVehicleHome) {
    Build(TWO_CARS);
    Car& car = CarAt(0);
    // A copy of the position, not a reference, so it keeps the start value while the car drives.
    const glm::vec3 home = car.transform()->position();
    cars->OnTapCar(car);
    Frames(20, DT);
    // Makes sure that the car really was on its way after 20 frames (0.33 s); otherwise the reset
    // would have nothing to undo.
    ASSERT_GT(glm::length(car.transform()->position() - home), 0.5f);
    // A continue resets the vehicles still moving.
    car.ResetCar();
    EXPECT_FALSE(car.isMoving);
    // Compared exactly: the reset puts the stored position back in one step instead of moving
    // towards it.
    EXPECT_EQ(car.transform()->position(), home);
    EXPECT_FALSE(engine::Tweens::IsTweening(car.TweenMoveID()));
    // Two seconds are longer than the whole route, so a drive that had survived the reset would
    // have ended and raised its exit by now.
    Frames(120, DT);
    EXPECT_EQ(car.transform()->position(), home) << "no drive resumes after the reset";
    EXPECT_FALSE(car.isGetOut);
    EXPECT_EQ(Count("Sound.CAR_OUT"), 0);
    EXPECT_TRUE(car.carInfo->directionS->activeSelf()) << "its move arrow shows again";
    // It can be started again.
    s_Log.clear();
    cars->OnTapCar(car);
    DriveOut(car);
    EXPECT_EQ(Count("Sound.CAR_OUT"), 1);
}

TEST_F(CarsControllerTest, ARouteThatEndsInsideTheViewStillCountsTheVehicleOut) {
    Build(TWO_CARS);
    // A view so wide that the ten extension tiles end inside it.
    builder->fitCameras = nullptr;
    camera->SetUsePhysicalProperties(false);
    camera->SetFieldOfView(170.0f);
    // A precondition of the test: with the far end of the road in view the nose never leaves it,
    // so the exit has to come from the end of the route.
    ASSERT_TRUE(cars->IsVisible(builder->dictRoadTile.at(GridPos{13, 3})->transform()));
    cars->OnTapCar(CarAt(0));
    DriveOut(CarAt(0));
    cars->OnTapCar(CarAt(1));
    DriveOut(CarAt(1));
    EXPECT_EQ(Count("Sound.CAR_OUT"), 2);
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
    EXPECT_TRUE(CarAt(0).isGetOut);
    EXPECT_EQ(cars->GetVehicleEscape(), 2);
}

TEST_F(CarsControllerTest, ATurnFacesTheNextStraightAndTheExitFiresOnce) {
    // A left turn at the crossroads up the middle column.
    Build("0,0,V,0,0\n"
          "0,0,V,0,0\n"
          "H,C-R-L-H,X,H,H\n"
          "0,0,0,0,0\n"
          "---\n");
    Car& car = CarAt(0);
    // Three points: the start, the crossroads and the end of the way up. A straight route has two.
    ASSERT_EQ(car.carInfo->path.size(), 3u);
    cars->OnTapCar(car);
    EXPECT_TRUE(car.carInfo->directionL->activeSelf());
    // The crossroads is one cell ahead. At 10 cells a second that takes 0.1 s or 6 frames, so
    // after 10 frames the car is past it.
    Frames(10, DT);
    EXPECT_FALSE(car.carInfo->directionL->activeSelf()) << "hidden once it reaches its first corner point";
    DriveOut(car);
    // A vehicle's nose points along its up axis. This car started along x, so after the left turn
    // the axis has to be (0, 1).
    const glm::vec3 nose = car.transform()->up();
    EXPECT_NEAR(nose.x, 0.0f, 1e-4f);
    EXPECT_NEAR(nose.y, 1.0f, 1e-4f);
    EXPECT_EQ(Count("Sound.CAR_OUT"), 1);
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
}

TEST_F(CarsControllerTest, ATapOnTheScreenReachesTheVehicleUnderIt) {
    Build(TWO_CARS);
    // The screen points below are projected with this camera, so it must also be the main one for
    // the pointer to meet the same spot.
    ASSERT_EQ(engine::Camera::main(), camera);
    Car& car = CarAt(1);
    // The middle of the car's body: its nose cell's centre is the object's origin, the body lies behind.
    const glm::vec3 body = car.transform()->position() - 0.5f * car.transform()->up();
    const glm::vec3 screen = camera->WorldToScreenPoint(body);
    EXPECT_TRUE(engine::Physics::DispatchPointer({screen.x, screen.y}, true));
    EXPECT_TRUE(car.isMoving);
    EXPECT_FALSE(CarAt(0).isMoving);
    EXPECT_EQ(Count("Sound.TAP_CAR"), 1);
    // A point on no vehicle starts nothing and sounds nothing.
    const glm::vec3 empty = camera->WorldToScreenPoint(builder->GetWorldPosFromGridPos({3, 0}));
    // Cell (3, 0) lies in the bottom row, which has no road. The count of 1 is left over from the
    // first tap.
    engine::Physics::DispatchPointer({empty.x, empty.y}, true);
    EXPECT_EQ(Count("Sound.TAP_CAR"), 1);
}

// Boosters -----------------------------------------------------------------------------------------------

TEST_F(CarsControllerTest, TheHintMarksAVehicleThatCanLeave) {
    struct Case {
        const char* what;
        GamePlayMode mode;
        const char* board;
        const char* expected; // null: no hint
    };
    // The boards fix the order of the search: a vehicle with a free route, then a bulldozer that
    // can clear an obstacle, then the first obstacle, unless the only bulldozer is blocked by a
    // car. In the emergency mode a fire truck with a free way comes before all of these, and a
    // blocked one is the last resort when no other route is free.
    const Case cases[] = {
        {"the first vehicle with a free route", GamePlayMode::Normal,
         "H,C-R-S-H,O-H,H,H\n0,0,0,0,0\nH,C-R-S-H,H,H,H\n---\n", "C_1_0"},
        {"everything blocked by obstacles: the bulldozer that clears one", GamePlayMode::Normal,
         "H,C-R-S-H,O-H,H,H\n0,0,0,0,0\nH,B-R-S-H,O-H,H,H\n---\n", "B_1_0"},
        {"everything blocked by obstacles, no bulldozer: the first obstacle", GamePlayMode::Normal,
         "H,C-R-S-H,O-H,H,H\n0,0,0,0,0\nH,C-R-S-H,O-H,H,H\n---\n", "O_2_2"},
        {"the only bulldozer blocked by a car: every obstacle ruled out, nothing", GamePlayMode::Normal,
         "H,C-R-S-H,O-H,H,H,H\n0,0,0,0,0,0\nH,B-R-S-H,C-R-S-H,O-H,H\n---\n", nullptr},
        {"a closed barrier never turns outside the barrier mode: its road is no way out",
         GamePlayMode::Normal, "H,C-R-S-H,H,BR-C-U-1-H,H,H\n0,0,0,0,0,0\nH,C-R-S-H,H,BR-O-U-1-H,H,H\n---\n",
         "C_1_0"},
        {"barrier mode: a route that meets a closed barrier first", GamePlayMode::Barrier,
         "H,C-R-S-H,H,BR-C-U-1-H,H,H\n0,0,0,0,0,0\nH,C-R-S-H,H,BR-O-U-1-H,H,H\n---\n", "C_1_0"},
        {"a fire truck with a free way goes before a free car listed earlier", GamePlayMode::Emergency,
         "H,C-R-S-H,H,H,H,H\n0,0,0,0,0,0\nH,H,FT-R-S-H,H,H,H\n---\n", "FT_2_0"},
        {"a blocked fire truck: the ordinary search", GamePlayMode::Emergency,
         "H,C-R-S-H,H,H,H,H,H\n0,0,0,0,0,0,0\nH,H,FT-R-S-H,H,C-R-S-H,H,H\n---\n", "C_1_2"},
        {"a blocked fire truck and no free route: the fire truck still", GamePlayMode::Emergency,
         "H,H,FT-R-S-H,H,C-R-S-H,O-H,H\n---\n", "FT_2_0"},
    };
    for (const Case& c : cases) {
        group->gamePlayMode = c.mode;
        Build(c.board, true);
        EXPECT_EQ(cars->ShowHint(), c.expected != nullptr) << c.what;
        // Collects all marked vehicles instead of checking the expected one, so a second mark on
        // the board fails the case too.
        std::vector<std::string> marked;
        for (const auto& car : builder->listCar)
            if (car->isHint()) marked.push_back(car->gameObject()->name());
        EXPECT_EQ(marked, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << c.what;
        // The search uses this list for its candidates and has to leave it empty, with or without
        // a result.
        EXPECT_TRUE(cars->listTempHint.empty()) << c.what;
        trafficEscape->ClearCurrentLevel();
        Frames(1);
    }
}

TEST_F(CarsControllerTest, TheHintLeavesMovingVehiclesOutAndGoesOffWhenItsVehicleStarts) {
    Build(TWO_CARS);
    cars->OnTapCar(CarAt(0));
    ASSERT_TRUE(cars->ShowHint());
    EXPECT_FALSE(CarAt(0).isHint()) << "a vehicle on its way is no hint";
    EXPECT_TRUE(CarAt(1).isHint());
    // Starting the marked vehicle takes its hint off. Both cars are then on their way, so a new
    // search has no candidate and returns false.
    cars->OnTapCar(CarAt(1));
    EXPECT_FALSE(CarAt(1).isHint());
    EXPECT_FALSE(cars->ShowHint()) << "nothing waits";
}

TEST_F(CarsControllerTest, TheHelicopterLiftsVehiclesOffAndTheLastLiftWinsOnce) {
    GameState().isHaveSagaMap = true; // lifted vehicles stay off a kept board
    Build(TWO_CARS);
    std::vector<bool> helperButtons;
    // Records each call. The later comparison with a single false also shows that the first lift,
    // with a car still waiting, did not touch the buttons.
    cars->ui.setBtnHelperInteractable = [&](bool on) { helperButtons.push_back(on); };
    Car& first = CarAt(0);
    Car& second = CarAt(1);
    const int moves = cars->NumberMove();

    cars->RemoveCar(first);
    EXPECT_TRUE(first.isGetOut) << "out from the start of the lift";
    ASSERT_EQ(builder->helicopterList.size(), 1u);
    engine::GameObject* helicopter = builder->helicopterList[0].Get();
    EXPECT_TRUE(helicopter->activeSelf());
    engine::Transform* fan = helicopter->transform()->Find("Model/Fan");
    ASSERT_NE(fan, nullptr);
    const glm::quat fanAtStart = fan->localRotation();
    // By 1.6 s the helicopter has reached the car and made it a child, so from here on the car
    // moves with it.
    Frames(static_cast<int>(1.6 / DT), DT);
    EXPECT_EQ(first.transform()->parent(), helicopter->transform()) << "picked up";
    // Picked up where it stood: it hangs at the helicopter's point and flies off with it.
    EXPECT_LT(glm::length(first.transform()->position() - helicopter->transform()->position()), 1e-3f);
    EXPECT_NE(fan->localRotation(), fanAtStart) << "the rotor turns";

    // The second lift starts while the first helicopter is still busy, so it gets one of its own,
    // checked further down as helicopterList[1].
    const double secondLift = engine::Time::time();
    cars->RemoveCar(second);
    EXPECT_EQ(helperButtons, std::vector<bool>{false}) << "nothing is left to boost";
    // The first lift is now 3.1 s old and finished, the second just 1.5 s. Both cars already count
    // as out, so no win at this point shows that it waits for the flight and not for the flag.
    Frames(static_cast<int>(1.5 / DT), DT);
    EXPECT_FALSE(helicopter->activeSelf()) << "the first helicopter has gone";
    EXPECT_FALSE(first.gameObject()->activeInHierarchy());
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 0) << "the second lift is still on its way";
    Frames(static_cast<int>(2.0 / DT), DT);
    ASSERT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
    // A lift is two flights, one in and one away, and the win comes at the end of the second. Two
    // frames of tolerance cover the rounding to whole frames.
    EXPECT_NEAR(Last("GamePlay.LEVEL_WIN")->time - secondLift, 2 * CarsController::HELICOPTER_FLIGHT_TIME,
                2 * DT);
    EXPECT_FALSE(builder->helicopterList[1]->activeSelf());
    // A lift spends no move and is no drive out.
    EXPECT_EQ(cars->NumberMove(), moves);
    EXPECT_EQ(Count("Sound.CAR_OUT"), 0);
    EXPECT_EQ(Profile().lstCarsOut,
              (std::vector<std::string>{first.gameObject()->name(), second.gameObject()->name()}));
}

TEST_F(CarsControllerTest, ALiftThatLandsAfterTheLevelEndedWinsNothing) {
    Build(TWO_CARS);
    cars->OnTapCar(CarAt(0));
    // The lifted car counts as out from this moment, which makes the driving one the last on the
    // board.
    cars->RemoveCar(CarAt(1));
    // The drive out of the last vehicle on the board wins first.
    DriveOut(CarAt(0));
    ASSERT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
    // Long enough for the lift to end as well. The log would hold a second win even though the
    // game state ignores it, so the controller itself must hold it back.
    Frames(static_cast<int>(3.5 / DT), DT);
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
}

TEST_F(CarsControllerTest, LiftingTheFireTruckPutsTheFirstHouseOutAtOnce) {
    group->gamePlayMode = GamePlayMode::Emergency;
    Build("0,0,0,V,0,0,0\n"
          "0,0,0,V,HO-D,0,0\n"
          "H,H,FT-R-S-H,C-U-S-X,H,H,H\n"
          "0,0,0,V,0,0,0\n"
          "---\n");
    ASSERT_EQ(builder->listHouse().size(), 1u);
    Zarvo::TrafficEscape::House* house = builder->listHouse()[0].Get();
    // A house that was not burning would make the check after the lift meaningless.
    ASSERT_TRUE(house && house->isOnFire);
    cars->RemoveCar(Named("FT_2_1"));
    EXPECT_FALSE(house->isOnFire) << "at once, not when the helicopter has gone";
    // No frame has run since the lift began, and the car on the crossroads is still on the board:
    // in this mode the win follows the fire, not an empty board.
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1) << "no watering";
}

TEST_F(CarsControllerTest, ARandomLiftTakesTheFirstWaitingObstacleElseAWaitingVehicle) {
    const auto lifted = [this] {
        std::vector<std::string> names;
        for (const auto& car : builder->listCar)
            if (car->isGetOut) names.push_back(car->gameObject()->name());
        return names;
    };
    Build("H,C-R-S-H,O-H,H,O-H,H\n"
          "---\n",
          true);
    // The car waits too, but an obstacle is preferred, and of the two obstacles the first is
    // taken, so the result is fixed despite the name.
    cars->RemoveRandomCar();
    EXPECT_EQ(lifted(), std::vector<std::string>{"O_2_0"});

    trafficEscape->ClearCurrentLevel();
    Frames(1);
    Build(TWO_CARS);
    cars->OnTapCar(CarAt(0));
    // With one car driving and no obstacles, a single candidate is left, which makes the random
    // pick predictable.
    cars->RemoveRandomCar();
    EXPECT_EQ(lifted(), std::vector<std::string>{CarAt(1).gameObject()->name()})
        << "the moving one is no pick";
    cars->RemoveRandomCar(); // nothing waits: nothing happens
    // A lift takes a helicopter, so a list still at 1 shows that the last call started none.
    EXPECT_EQ(builder->helicopterList.size(), 1u);
}

TEST_F(CarsControllerTest, HelicopterTargetsShowOnVehiclesThatCanBeLifted) {
    Build("H,C-R-S-H,O-H,H,H\n"
          "0,0,0,0,0\n"
          "H,B-R-S-H,H,T-R-S-H,H\n"
          "---\n",
          true);
    cars->ShowHelper(true);
    std::vector<std::string> marked;
    for (const auto& car : builder->listCar)
        if (car->helper && car->helper->activeSelf()) marked.push_back(car->gameObject()->name());
    // The bulldozer and the obstacle stay unmarked, in line with the armed helicopter, which does
    // not lift them on a tap.
    EXPECT_EQ(marked, (std::vector<std::string>{"C_1_2", "T_3_0"}));
    cars->ShowHelper(false);
    for (const auto& car : builder->listCar)
        EXPECT_FALSE(car->helper && car->helper->activeSelf()) << car->gameObject()->name();
}

// Cars of a match level send their copies to the row from the side they leave on; trucks send none.
TEST_F(CarsControllerTest, MatchCarsSendTheirCopiesFromTheirSideAndTrucksSendNone) {
    using Zarvo::TrafficEscape::GamePlayMatch;
    using Zarvo::TrafficEscape::ObjMatch;
    using Zarvo::TrafficEscape::SlotMatch;
    // Done before the row component is created and initialised, so the templates for the copies
    // exist when the row needs them.
    GamePlayMatch::RegisterTemplates();
    GamePlayMatch* row = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        row = matchRow->AddComponent<GamePlayMatch>();
        // Six slots one unit apart, starting at the row's own position. Slot 1 is thus to the
        // right of the row, which the check on the left copy relies on.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* slot = scene->CreateGameObject("Slot", matchRow->transform());
            slot->transform()->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            row->lstSlotMatch.emplace_back(slot->AddComponent<SlotMatch>());
        }
        for (const bool isRight : {true, false}) {
            engine::GameObject* spawn = scene->CreateGameObject("Spawn", matchRow->transform());
            // The spawn points lie 9 units out on either side, well beyond the slots, so the side
            // a copy comes from can be read from its x.
            spawn->transform()->SetLocalPosition({isRight ? 9.0f : -9.0f, 0.5f, 0.0f});
            (isRight ? row->posSpawmRight : row->posSpawnLeft) = spawn->transform();
        }
    }
    GameState().isHaveMatchGame = true;
    group->gamePlayMode = GamePlayMode::Matching;
    matchRow->SetActive(true);
    // Called once the slots and both spawn points are assigned and the row is active.
    row->OnInit();
    TrafficEscapeLevel::SpawnOptions options;
    options.gamePlayMode = GamePlayMode::Matching;
    // Build does not set this option, so the board is made here directly. It gives the cars their
    // colour ids, equal for the two cars of a pair.
    options.isMatchColors = true;
    ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv("H,C-R-S-H,H,H,H\n"
                                                                   "0,0,0,0,0\n"
                                                                   "H,H,H,C-L-S-H,H\n"
                                                                   "0,0,0,0,0\n"
                                                                   "H,H,T-L-S-H,H,H\n"
                                                                   "---\n"),
                                    "T", 1, options, [this] { cars->OnSpawnLevel(); }));
    // Finds a copy by its place under the slot's object. The result is null while the slot holds
    // none.
    const auto copyIn = [&](int slot) {
        return row->lstSlotMatch[static_cast<size_t>(slot)]->gameObject()->GetComponentInChildren<ObjMatch>();
    };
    ASSERT_EQ(builder->listCar.size(), 3u);
    Car* right = nullptr;
    Car* left = nullptr;
    Car* truck = nullptr;
    // The truck is told by its type and the two cars by height: the one driving right is on the
    // top row, above y 0, the other below it.
    for (const auto& car : builder->listCar)
        (car->objectType == "T" ? truck : car->transform()->position().y > 0.0f ? right : left) = car.Get();
    ASSERT_TRUE(right && left && truck);
    EXPECT_EQ(right->clrID, 0);
    EXPECT_EQ(left->clrID, 0) << "the two cars make a pair";

    cars->OnTapCar(*right);
    DriveOut(*right);
    ASSERT_NE(copyIn(0), nullptr);
    EXPECT_TRUE(row->lstSlotMatch[0]->haveObj);
    // The truck leaves between the two cars, so a copy sent by mistake would take slot 1 and show
    // there.
    cars->OnTapCar(*truck);
    DriveOut(*truck);
    EXPECT_EQ(copyIn(1), nullptr) << "a truck sends no copy";
    cars->OnTapCar(*left);
    // Its copy starts at the left spawn point the moment the car is out.
    for (int i = 0; i < 180 && !copyIn(1); ++i)
        Frames(1, DT);
    // The loop above runs single frames instead of using DriveOut, to catch the copy when it first
    // appears, still near the left spawn point and not yet in its slot.
    ASSERT_NE(copyIn(1), nullptr);
    EXPECT_LT(copyIn(1)->transform()->position().x, row->transform()->position().x);
    // One more second for the copy to reach slot 1 and clear with its partner.
    Frames(60, DT);
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
    EXPECT_EQ(Count("GamePlay.LEVEL_LOSE"), 0);
    // Both slots are free again after the match, although the first copy had filled slot 0 since
    // the first exit.
    EXPECT_TRUE(row->lstSlotMatch[0]->IsFree() && row->lstSlotMatch[1]->IsFree()) << "the pair cleared";
}

} // namespace
} // namespace cars_controller_test
