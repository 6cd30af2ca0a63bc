// The unpuzzle boards: building the largest shipped board from its file (read and built, as SpawnLevel
// does), and solving the shipped file the solver works hardest at.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleConfig.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "modes/unpuzzle/UnpuzzleTemplates.h"
#include "tools/UnpuzzleSetCheck.h"
#include "tools/UnpuzzleSolver.h"

namespace {

using namespace Zarvo::Unpuzzle;

constexpr double DT = 1.0 / 60.0;

// The shipped file with the most cells (the first of equals), and the one whose solve looks at the most
// board states.
struct Extremes {
    int largest = 0;
    int hardest = 0;
    int states = 0;
};

Extremes FindExtremes() {
    Extremes e;
    int cells = 0;
    for (const Zarvo::Tools::UnpuzzleFileCheck& c :
         Zarvo::Tools::UnpuzzleSetCheck::CheckAll(TE_RESOURCE_DIR)) {
        if (!c.isOk) continue;
        if (c.width * c.height > cells) {
            cells = c.width * c.height;
            e.largest = c.number;
        }
        if (c.states > e.states) {
            e.states = c.states;
            e.hardest = c.number;
        }
    }
    return e;
}

void BM_UnpuzzleBuildLargestBoard(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Resources::SetRoot(TE_RESOURCE_DIR);
    const int level = FindExtremes().largest;
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    auto config = std::make_shared<Zarvo::GameConfig>();
    config->unpuzzleConfig.record = std::make_shared<UnpuzzleConfig>(
        Zarvo::ConfigLoader(TE_RESOURCE_DIR).Load<UnpuzzleConfig>("UnpuzzleConfig"));
    Zarvo::Pool::Set<Zarvo::GameConfig>(config);
    UnpuzzleGroup* group = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        group = UnpuzzleTemplates::BuildGroup(*scene, *scene->CreateGameObject("Unpuzzle"));
    }
    group->LocateGroup();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::PlayerLoop::Frame(*scene, DT); // the board before goes at the end of a frame
        state.ResumeTiming();
        const bool built = group->SpawnLevel(level);
        state.PauseTiming();
        objects = scene->ObjectCount();
        state.ResumeTiming();
        if (!built) {
            state.SkipWithError("the board did not build");
            break;
        }
    }
    state.SetLabel(LevelUnpuzzleReader::PathOf(level) + ", " + std::to_string(objects) +
                   " objects in the scene");
    scene.reset();
    engine::RunContext::Reset();
}
BENCHMARK(BM_UnpuzzleBuildLargestBoard)->Unit(benchmark::kMicrosecond);

// One frame of the largest board while its cars stand idle (the budget of a busy board's frame holds for
// a board at rest too: idle motions, triggers and the ring road's waypoints are stepped every frame).
void BM_UnpuzzleFrameOfLargestBoard(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Resources::SetRoot(TE_RESOURCE_DIR);
    const int level = FindExtremes().largest;
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    UnpuzzleGroup* group = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        group = UnpuzzleTemplates::BuildGroup(*scene, *scene->CreateGameObject("Unpuzzle"));
    }
    group->LocateGroup();
    engine::PlayerLoop::Frame(*scene, DT);
    if (!group->SpawnLevel(level)) {
        state.SkipWithError("the board did not build");
        return;
    }
    for (int i = 0; i < 10; ++i)
        engine::PlayerLoop::Frame(*scene, DT);
    for (auto _ : state)
        engine::PlayerLoop::Frame(*scene, DT);
    state.SetLabel(LevelUnpuzzleReader::PathOf(level));
    scene.reset();
    engine::RunContext::Reset();
}
BENCHMARK(BM_UnpuzzleFrameOfLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_UnpuzzleSolveHardest(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    const Extremes e = FindExtremes();
    engine::Resources::SetRoot(TE_RESOURCE_DIR);
    const LevelUnpuzzleRead read = LevelUnpuzzleReader::Load(e.hardest);
    if (!read.level) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    size_t taps = 0;
    for (auto _ : state) {
        const Zarvo::Tools::UnpuzzleSolveResult solved =
            Zarvo::Tools::UnpuzzleSolver::Solve(read.level->Grids[0]);
        taps = solved.order.size();
        benchmark::DoNotOptimize(taps);
    }
    state.SetLabel(LevelUnpuzzleReader::PathOf(e.hardest) + ", " + std::to_string(e.states) + " states, " +
                   std::to_string(taps) + " taps");
}
BENCHMARK(BM_UnpuzzleSolveHardest)->Unit(benchmark::kMillisecond);

} // namespace
