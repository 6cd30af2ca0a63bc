// One simulated frame of the shipped board with the most vehicles, every vehicle driving: the tweens,
// their waypoint and exit tests, the trigger step over the vehicles' boxes and the rules' exit callbacks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlayerLoop.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "flow/GamePlayGroup.h"
#include "modes/traffic_escape/CameraFit.h"
#include "modes/traffic_escape/CarCollider.h"
#include "modes/traffic_escape/CarCollision.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace {

using namespace Zarvo::TrafficEscape;

// The fixed step passed to every frame, so simulated time doesn't depend on how fast the machine
// runs.
constexpr double DT = 1.0 / 60.0;

// The shipped level text with the most vehicle cells, as a resource path.
std::string BusiestLevel() {
    namespace fs = std::filesystem;
    std::string best;
    // Starting from 0 with a strict comparison means a level without vehicles is never picked.
    int bestVehicles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TE_RESOURCE_DIR)) {
        if (entry.path().extension() != ".csv") continue;
        // Turns a file into a resource path: relative to the root, without its extension and with
        // forward slashes, so levels/a.csv becomes levels/a.
        const std::string path =
            fs::relative(entry.path(), TE_RESOURCE_DIR).replace_extension().generic_string();
        const std::optional<LevelAsset> asset = LevelLoader::LoadGrid(path);
        // A file that doesn't load as a level is passed over and doesn't stop the search.
        if (!asset) continue;
        int vehicles = 0;
        for (const auto& row : asset->grid)
            for (const std::string& cell : row) {
                const std::string_view type = LevelRules::FirstToken(cell);
                // The first token alone decides. A match adds 1 and any other cell adds 0.
                vehicles += type == "C" || type == "T" || type == "B" || type == "O" || type == "FT";
            }
        // Directory order isn't fixed, so a tie goes to the path that sorts first. That keeps the
        // same board from run to run and the timings comparable.
        if (vehicles > bestVehicles || (vehicles == bestVehicles && path < best)) {
            best = path;
            bestVehicles = vehicles;
        }
    }
    return best;
}

// Sets up the game around one board, spawns it once, then measures single frames of it. All
// iterations share the scene, so each frame carries on from the one before.
void BM_CarsFrameOfBusiestBoard(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::Resources::SetRoot(TE_RESOURCE_DIR);
    engine::RunContext::Reset();
    RegisterTrafficEscapeTemplates();
    CarCollision::RegisterEffectTemplates();
    CarsController::RegisterEffectTemplates();
    const std::string path = BusiestLevel();
    const std::optional<LevelAsset> asset = LevelLoader::LoadGrid(path);
    if (!asset) {
        state.SkipWithError(("no level text " + path).c_str());
        return;
    }

    // Held by pointer so that it can be destroyed by hand at the end, ahead of the context reset.
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
    Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
    Zarvo::GamePlayGroup* gamePlay = nullptr;
    TrafficEscapeGroup* group = nullptr;
    TrafficEscapeLevel* builder = nullptr;
    CarsController* cars = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* inGame = nullptr;
    {
        // The scope covers creating the objects. The links between them are set after it closes,
        // and LocateGroup is called once the group is linked.
        engine::Scene::BuildScope scope(*scene);
        gamePlay = scene->CreateGameObject("GamePlay")->AddComponent<Zarvo::GamePlayGroup>();
        engine::GameObject* te = scene->CreateGameObject("TrafficEscape", gamePlay->transform());
        group = te->AddComponent<TrafficEscapeGroup>();
        builder = te->AddComponent<TrafficEscapeLevel>();
        cars = scene->CreateGameObject("CarsController", te->transform())->AddComponent<CarsController>();
        engine::GameObject* cameraObject = scene->CreateGameObject("Main Camera", te->transform());
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        CameraFit::SetupBoardCamera(*camera, false);
        inGame = scene->CreateGameObject("ScreenInGame");
    }
    group->trafficEscapeLevel = builder;
    group->carsController = cars;
    group->mainCamera = camera;
    gamePlay->trafficEscape = group;
    gamePlay->LocateGroup();
    // An empty object serves as the in-game screen. The same transform is returned here and set as
    // the game state, so the two match.
    gamePlay->ui.screenInGame = [inGame] { return inGame->transform(); };
    gamePlay->SetGameState(inGame->transform());
    cars->prefabCarHitParticle = CarCollision::PARTICLE_CAR_HIT;
    cars->prefabCarOutParticle = CarsController::PARTICLE_CAR_OUT;
    // Set before SpawnLevel, so the callback is in place should the builder call it while
    // spawning.
    builder->fitCameras = [camera](TrafficEscapeLevel& level) {
        CameraFit::AdjustCameraToLevelOf(*camera, level.listObject, level.ListRoadTile(), CameraFitContext{});
    };
    TrafficEscapeLevel::SpawnOptions options;
    // Of the optional objects, obstacles alone are asked for; the other options keep their
    // defaults.
    options.context.isCreateObstacle = true;
    if (!builder->SpawnLevel(asset->grid, asset->name, 1, options, [cars] { cars->OnSpawnLevel(); })) {
        state.SkipWithError("the board did not build");
        return;
    }
    // The trigger step still runs over every vehicle's box, but contacts go unanswered: on this board the
    // vehicles would crash within a few frames, and crashes are not what this measures.
    for (const engine::Handle<Car>& car : builder->listCar)
        if (car)
            if (CarCollider* collider = car->GetComponent<CarCollider>()) scene->DestroyImmediate(collider);
    // One frame outside the measured loop, so first-frame work isn't counted.
    engine::PlayerLoop::Frame(*scene, DT);

    // Every vehicle that stands (not started, stopped by a hit, or gone) drives again from home.
    const auto restartStanding = [&] {
        for (const engine::Handle<Car>& handle : builder->listCar) {
            Car* car = handle.Get();
            // Skips destroyed cars, obstacles, and cars still on their way, whose running tween
            // must not be doubled.
            if (!car || car->isMoving || car->IsObstacle()) continue;
            // The car is reset, marked as not gone and switched on before it moves, since one that
            // has left the board may be inactive.
            car->ResetCar();
            car->isGetOut = false;
            car->gameObject()->SetActive(true);
            car->OnStartMoveCar();
            // The callback holds the handle and not the raw pointer: if the car is destroyed
            // before its tween ends, the handle gives null and nothing is called.
            car->CreateMovementTween([cars, handle] {
                if (Car* c = handle.Get()) cars->HandleCarExit(*c);
            });
        }
    };
    // Counted once for the label, leaving out obstacles, which restartStanding also skips.
    int vehicles = 0;
    for (const engine::Handle<Car>& car : builder->listCar)
        vehicles += car && !car->IsObstacle();
    const bool isDriving = state.range(0) != 0;
    for (auto _ : state) {
        // Restarting cars and restoring state stay outside the measured time.
        state.PauseTiming();
        if (isDriving) restartStanding();
        // The frame before may have ended the game or changed its state. Both are put back, so
        // each measured frame runs as it would in play.
        Zarvo::_BaseBehaviour::Game()->isGameOver = false;
        gamePlay->SetGameState(inGame->transform());
        state.ResumeTiming();
        // The one call that is measured.
        engine::PlayerLoop::Frame(*scene, DT);
    }
    state.SetLabel(path + ", " + std::to_string(vehicles) +
                   (isDriving ? " vehicles driving" : " vehicles waiting"));
    // The scene goes first, so its objects are torn down while the context they ran in still
    // stands.
    scene.reset();
    engine::RunContext::Reset();
}
// Arg 1: every vehicle driving (the budget); 0: the same board with every vehicle waiting, for comparison.
BENCHMARK(BM_CarsFrameOfBusiestBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
