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
#include "modes/traffic_escape/LevelText.h"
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

constexpr double DT = 1.0 / 60.0;

struct Logged {
    std::string name;
    double time;
    EventParam param;
};
std::vector<Logged> s_Log;

// Answers a level's end as the game flow does: the first win or loss moves the game state to its screen
// and marks the level over; later ones are ignored.
struct OutcomeStandIn {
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

const char* const THREE_VEHICLES = "H,C-R-S-H,H,H,H\n"
                                   "0,0,0,0,0\n"
                                   "H,C-R-S-H,H,H,H\n"
                                   "0,0,0,0,0\n"
                                   "H,H,T-L-S-H,H,H\n"
                                   "---\n";

class CarsControllerTest : public gameplaytest::GamePlaySceneTest {
protected:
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
            cameraObject->SetTag("MainCamera");
            camera = cameraObject->AddComponent<engine::Camera>();
            Zarvo::TrafficEscape::CameraFit::SetupBoardCamera(*camera);
        }
        trafficEscape->carsController = cars;
        trafficEscape->mainCamera = camera;
        s_Outcome = {group, levelWin, levelLose};
        builder->fitCameras = [this](TrafficEscapeLevel& level) {
            Zarvo::TrafficEscape::CameraFitContext context;
            Zarvo::TrafficEscape::CameraFit::AdjustCameraToLevelOf(*camera, level.listObject,
                                                                   level.ListRoadTile(), context);
        };
        cars->ui.setMovesLeft = [this](int moves) { shownMoves.push_back(moves); };
        group->SetGameState(inGame);
    }
    void TearDown() override {
        EventController::SetRaiseObserver(nullptr);
        s_Outcome = {};
        GamePlaySceneTest::TearDown();
    }

    // Builds the board as the group does: the controller's start step is the build's completion.
    void Build(const std::string& text, bool isObstacle = false) {
        TrafficEscapeLevel::SpawnOptions options;
        options.gamePlayMode = group->gamePlayMode;
        options.context.isCreateObstacle = isObstacle;
        ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), "T", 1, options,
                                        [this] { cars->OnSpawnLevel(); }));
        s_Log.clear();
    }
    Car& CarAt(size_t i) { return *builder->listCar.at(i); }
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
    GameState().obstacleVer = 1;
    EXPECT_EQ(cars->SetNumberMaxMove(), 4 + 5);
}

TEST_F(CarsControllerTest, ModesWithoutABudgetNeverSpendAMove) {
    struct Case {
        GamePlayMode mode;
        int collisionVer;
        bool isSpent;
    };
    const Case cases[] = {
        {GamePlayMode::Normal, 1, true},     {GamePlayMode::Barrier, 1, true},
        {GamePlayMode::Emergency, 1, false}, {GamePlayMode::FatalCrash, 1, false},
        {GamePlayMode::Normal, 2, false},    {GamePlayMode::Matching, 2, false},
    };
    for (const Case& c : cases) {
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
    cars->AddMove(-(cars->NumberMove() - 1), true);
    ASSERT_EQ(cars->NumberMove(), 1);
    EXPECT_EQ(cars->NumberMoveAdd(), 0) << "a decrease is not a continue";

    cars->OnTapCar(Named("C_1_4"));
    EXPECT_EQ(cars->NumberMove(), 0);
    // Another tap is refused but still sounds.
    cars->OnTapCar(Named("C_1_2"));
    EXPECT_FALSE(Named("C_1_2").isMoving);
    DriveOut(Named("C_1_4"));
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Sound.TAP_CAR", "Sound.TAP_CAR", "Sound.CAR_OUT",
                                                    "GamePlay.LEVEL_LOSE"}));
    const Logged* lose = Last("GamePlay.LEVEL_LOSE");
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
    cars->AddMove(-(cars->NumberMove() - 3), true);
    for (const char* name : {"C_1_4", "C_1_2", "T_2_0"})
        cars->OnTapCar(Named(name));
    EXPECT_EQ(cars->NumberMove(), 0);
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
    ASSERT_TRUE(group->IsGameOver());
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
        cars->OnSpawnLevel();
        car.isMoving = car.isLockClick = car.isGetOut = false;
        group->SetGameState(inGame);
        c.arrange();
        const int moves = cars->NumberMove();
        const bool wasMoving = c.tapped->isMoving;
        s_Log.clear();
        cars->OnTapCar(*c.tapped);
        EXPECT_EQ(Count("Sound.TAP_CAR"), c.isSound ? 1 : 0) << c.what;
        EXPECT_EQ(Count("VIBRATE_MEDIUM"), 0) << c.what;
        EXPECT_EQ(cars->NumberMove(), moves) << c.what;
        EXPECT_EQ(c.tapped->isMoving, wasMoving) << c.what;
        EXPECT_FALSE(engine::Tweens::IsTweening(c.tapped->TweenMoveID())) << c.what;
    }
}

TEST_F(CarsControllerTest, TheArmedHelicopterTakesTheTapInsteadOfAStart) {
    Build("H,C-R-S-H,O-H,H,H\n"
          "0,0,0,0,0\n"
          "H,B-R-S-H,H,H,H\n"
          "---\n",
          true);
    std::vector<std::string> lifted;
    cars->removeCar = [&](Car& car) { lifted.push_back(car.gameObject()->name()); };
    GameState().isUsingHelicopter = true;
    cars->OnTapCar(Named("B_1_0"));
    cars->OnTapCar(Named("O_2_2"));
    EXPECT_TRUE(GameState().isUsingHelicopter) << "bulldozers and obstacles keep the booster armed";
    cars->OnTapCar(Named("C_1_2"));
    EXPECT_EQ(lifted, std::vector<std::string>{"C_1_2"});
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_FALSE(Named("C_1_2").isMoving);
    EXPECT_EQ(Count("Sound.TAP_CAR"), 3);
    EXPECT_EQ(cars->GetMovedCount(), 0);
}

TEST_F(CarsControllerTest, AResetMidDriveStopsTheDriveAndPutsTheVehicleHome) {
    Build(TWO_CARS);
    Car& car = CarAt(0);
    const glm::vec3 home = car.transform()->position();
    cars->OnTapCar(car);
    Frames(20, DT);
    ASSERT_GT(glm::length(car.transform()->position() - home), 0.5f);
    // A continue resets the vehicles still moving.
    car.ResetCar();
    EXPECT_FALSE(car.isMoving);
    EXPECT_EQ(car.transform()->position(), home);
    EXPECT_FALSE(engine::Tweens::IsTweening(car.TweenMoveID()));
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
    ASSERT_EQ(car.carInfo->path.size(), 3u);
    cars->OnTapCar(car);
    EXPECT_TRUE(car.carInfo->directionL->activeSelf());
    Frames(10, DT);
    EXPECT_FALSE(car.carInfo->directionL->activeSelf()) << "hidden once it reaches its first corner point";
    DriveOut(car);
    const glm::vec3 nose = car.transform()->up();
    EXPECT_NEAR(nose.x, 0.0f, 1e-4f);
    EXPECT_NEAR(nose.y, 1.0f, 1e-4f);
    EXPECT_EQ(Count("Sound.CAR_OUT"), 1);
    EXPECT_EQ(Count("GamePlay.LEVEL_WIN"), 1);
}

TEST_F(CarsControllerTest, ATapOnTheScreenReachesTheVehicleUnderIt) {
    Build(TWO_CARS);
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
    engine::Physics::DispatchPointer({empty.x, empty.y}, true);
    EXPECT_EQ(Count("Sound.TAP_CAR"), 1);
}

} // namespace
} // namespace cars_controller_test
