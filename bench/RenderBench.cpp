/*
 * Times software rendering at three depths: a whole frame, a bare clear of the target, and the
 * building of the draw list without drawing. The first and last share one board of boxes, so their
 * times can be set against each other, and the clear uses the same colour as the full frame. The
 * board reaches the renderer through the current scene, which is set before building and unset
 * before the scene is destroyed.
 */
#include <benchmark/benchmark.h>

#include "app/RenderTarget.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"

namespace {

constexpr int COLUMNS = 15;
constexpr int ROWS = 20;

// A busy board: a ground plane and 300 shaded boxes filling the portrait view, seen at a slant.
void BuildBoard(engine::Scene& scene) {
    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, -3.0f, -17.0f});
    cam->transform()->SetEulerAngles({-8.0f, 0.0f, 0.0f});
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    camera->SetUsePhysicalProperties(true);
    camera->SetSensorSize({36.0f, 80.0f});

    engine::GameObject* ground = scene.CreateGameObject("Ground");
    // The quad measures 15 by 20, just the area of the grid of unit cells above it.
    auto* g = ground->AddComponent<engine::ShapeRenderer>(
        engine::ShapeKind::Quad, glm::vec3(COLUMNS, ROWS, 1), engine::Color::FromBytes(90, 96, 110));
    g->sortingOrder = -1;
    for (int y = 0; y < ROWS; ++y)
        for (int x = 0; x < COLUMNS; ++x) {
            engine::GameObject* go = scene.CreateGameObject("Box");
            // Centres the grid on the origin: x runs from -7 to 7 and y from -9.5 to 9.5. A depth
            // of 0.5 centred at z -0.25 lets each box stand on the ground at z 0.
            go->transform()->SetPosition({x + 0.5f - COLUMNS / 2.0f, y + 0.5f - ROWS / 2.0f, -0.25f});
            // Each cell gets its own colour. Red ends at 60 + 12 * 14 = 228 and green at 40 + 10 *
            // 19 = 230, so both fit a byte; a larger grid would wrap around past 255.
            go->AddComponent<engine::ShapeRenderer>(
                engine::ShapeKind::Box, glm::vec3(0.8f, 0.8f, 0.5f),
                engine::Color::FromBytes(static_cast<uint8_t>(60 + 12 * x), static_cast<uint8_t>(40 + 10 * y),
                                         180));
        }
}

void BM_SoftwareFrameOf300Boxes(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    BuildBoard(scene);
    Zarvo::App::RenderTarget target;
    for (auto _ : state) {
        target.RenderFrame(engine::Color::FromBytes(58, 155, 217));
        benchmark::DoNotOptimize(target.surface()->pixels);
    }
    // Read after the loop, so it is the face count of the last frame.
    state.counters["faces"] = target.frameRenderer().drawList().faces;
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_SoftwareFrameOf300Boxes)->Unit(benchmark::kMillisecond);

// The floor under every software frame: each pixel of the 540x960 target stored once.
void BM_SoftwareFrameFloorOneStorePerPixel(benchmark::State& state) {
    Zarvo::App::RenderTarget target;
    for (auto _ : state) {
        target.canvas().Clear(SDL_Color{58, 155, 217, 255});
        benchmark::DoNotOptimize(target.surface()->pixels);
        // Makes the compiler treat the stored pixels as read, so no clear can be dropped as
        // overwritten by the next.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SoftwareFrameFloorOneStorePerPixel)->Unit(benchmark::kMillisecond);

// The geometry part alone: collect, project, shade, sort and clip.
void BM_DrawListOf300Boxes(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    BuildBoard(scene);
    // No render target exists in this run, so the display size is set by hand, to the same 540x960
    // that is passed to BuildDrawList.
    engine::Camera::SetDisplaySize(540, 960);
    engine::DrawList list;
    // Looked up after the board is built, since the camera is created there; the loop dereferences
    // it without a check.
    const engine::Camera* camera = engine::Camera::main();
    for (auto _ : state) {
        engine::RenderSystem::BuildDrawList(*camera, 540, 960, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_DrawListOf300Boxes)->Unit(benchmark::kMicrosecond);

} // namespace
