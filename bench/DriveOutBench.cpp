// The roundabout: building the six-lane level with the most waiting cars from the level template, and one
// frame with every ring car driving (their ring paths, waypoint marks and the controller's reports).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/data/ConfigLoader.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/DriveOutTemplates.h"

namespace {

using namespace Zarvo::DriveOut;

// Sixty steps make one simulated second, whatever the real speed.
constexpr double DT = 1.0 / 60.0;
// Six lanes with twenty cars waiting: the largest roundabout.
constexpr int SIX_LANES_MOST_WAITING = 9;

// The setup both benchmarks share. Constructing it gives a scene with a located group but asks for
// no level; each benchmark calls SetNewLevel itself.
struct Roundabout {
    std::unique_ptr<engine::Scene> scene;
    DriveOutGroup* group = nullptr;

    Roundabout() {
        engine::Debug::SetStderrEcho(false);
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        engine::RunContext::Reset();
        // The library may call a benchmark function several times to settle its iteration count,
        // and each call builds a new Roundabout, so registering is guarded against repeats.
        if (!DriveOutTemplates::IsRegistered()) DriveOutTemplates::Register();
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        // Only the drive-out record is loaded from the resources; the rest of the config keeps its
        // defaults.
        auto config = std::make_shared<Zarvo::GameConfig>();
        config->driveOutConfig.record = std::make_shared<DriveOutConfig>(
            Zarvo::ConfigLoader(TE_RESOURCE_DIR).Load<DriveOutConfig>(DriveOutConfig::ASSET_NAME));
        Zarvo::Pool::Set<Zarvo::GameConfig>(config);
        {
            engine::Scene::BuildScope scope(*scene);
            group = scene->CreateGameObject("DriveOut")->AddComponent<DriveOutGroup>();
            engine::GameObject* cameraObject = scene->CreateGameObject("Main Camera", group->transform());
            cameraObject->SetTag("MainCamera");
            auto* camera = cameraObject->AddComponent<engine::Camera>();
            camera->SetOrthographic(true);
            // The size is half the view's height, so the camera sees 26 units from top to bottom.
            // Turned 90 degrees about x at height 30, it looks straight down.
            camera->SetOrthographicSize(13.0f);
            camera->transform()->SetPosition({0.0f, 30.0f, 0.8f});
            camera->transform()->SetRotation(engine::Transform::Euler({90.0f, 0.0f, 0.0f}));
            group->mainCamera = camera;
        }
        // The templates and the camera are set before LocateGroup, so the group has them when it
        // is called.
        group->levelTemplate = DriveOutTemplates::LEVEL;
        group->carOutEffectTemplate = DriveOutTemplates::CAR_OUT_EFFECT;
        group->LocateGroup();
    }
    ~Roundabout() {
        // The scene must be destroyed before the reset, while its context still exists.
        scene.reset();
        engine::RunContext::Reset();
    }
};

void BM_BuildSixLaneRoundabout(benchmark::State& state) {
    Roundabout r;
    for (auto _ : state) {
        state.PauseTiming();
        engine::PlayerLoop::Frame(*r.scene, DT); // the level before goes at the end of a frame
        state.ResumeTiming();
        // Measures a full replacement: from the second pass on, a level is already there.
        r.group->SetNewLevel(SIX_LANES_MOST_WAITING);
    }
    // Checked after the loop, so a missing level or one with another lane count is reported as an
    // error and not as a timing.
    if (!r.group->driveOutLevel || r.group->driveOutLevel->TotalLaneCount() != 6)
        state.SkipWithError("no six-lane level was built");
}
BENCHMARK(BM_BuildSixLaneRoundabout)->Unit(benchmark::kMicrosecond);

void BM_DriveOutFrameEveryRingCarMoving(benchmark::State& state) {
    Roundabout r;
    r.group->SetNewLevel(SIX_LANES_MOST_WAITING);
    // The raw pointer holds for the whole run because no other level is set after this one.
    CarsController* cars = r.group->driveOutLevel->carsController.Get();
    int ringCars = 0;
    for (const auto& car : cars->cars)
        ringCars += car && car->gameObject()->activeInHierarchy();
    // 120 steps of 1/60 s let the level settle for two simulated seconds before anything is
    // measured.
    for (int i = 0; i < 120; ++i)
        engine::PlayerLoop::Frame(*r.scene, DT);
    for (auto _ : state) {
        // A move of 1 s lasts about 60 frames, so the ring is sent off again roughly once in 60
        // passes. Starting it is not measured, but this check is.
        if (cars->MovingCarsCount() == 0) {
            state.PauseTiming();
            // The whole ring drives on two waypoints together: every ring car moves for 1 s.
            cars->MoveAllCar();
            state.ResumeTiming();
        }
        engine::PlayerLoop::Frame(*r.scene, DT);
    }
    state.SetLabel(std::to_string(ringCars) + " ring cars driving");
}
BENCHMARK(BM_DriveOutFrameEveryRingCarMoving)->Unit(benchmark::kMicrosecond);

} // namespace
