#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/util/TweenControl.h"
#include "engine/Log.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace {

using Zarvo::TweenControl;

// One transform's life in the registry among state.range(0) other filed transforms: a move and a delayed
// call filed, then everything of the transform killed. The cost per operation must not grow with the
// entries already there.
void BM_TweenControlFileAndKill(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    TweenControl& registry = TweenControl::GetInstance();
    const int entries = static_cast<int>(state.range(0));
    for (int i = 0; i < entries; ++i) {
        engine::Transform* t = scene.CreateGameObject("piece" + std::to_string(i))->transform();
        registry.Move(t, glm::vec3(1.0f), 10.0f, nullptr, TweenControl::EaseType::Linear, 0.0f);
    }
    constexpr int POOL = 64;
    std::vector<engine::Transform*> pieces;
    for (int i = 0; i < POOL; ++i)
        pieces.push_back(scene.CreateGameObject("moving" + std::to_string(i))->transform());
    int n = 0;
    for (auto _ : state) {
        engine::Transform* t = pieces[static_cast<size_t>(n++ % POOL)];
        registry.Move(t, glm::vec3(2.0f), 1.0f, nullptr, TweenControl::EaseType::Linear, 0.0f);
        registry.DelayCall(
            t, 1.0f, [] {}, nullptr, false);
        registry.KillAllTweenTrans(t, false);
        if (n % 4096 == 0) {
            // The manager drops ended tweens in its own pass, outside the measurement.
            state.PauseTiming();
            engine::Tweens::Update(0.0f, 0.0f);
            state.ResumeTiming();
        }
    }
    if (registry.FiledCount() != static_cast<size_t>(entries)) state.SkipWithError("entries leaked");
    state.SetItemsProcessed(state.iterations() * 3);
    engine::Scene::SetCurrent(nullptr);
    engine::RunContext::Reset();
}
BENCHMARK(BM_TweenControlFileAndKill)->Arg(10)->Arg(1000)->Arg(100000);

// For comparison: a kill that finds a transform's tweens by scanning every running tween, as a kill by
// target over the whole tween manager does; it grows with the tweens running.
void BM_TweenKillByTargetScan(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    const int entries = static_cast<int>(state.range(0));
    for (int i = 0; i < entries; ++i) {
        engine::Transform* t = scene.CreateGameObject("piece" + std::to_string(i))->transform();
        engine::Tweens::DoMove(t, glm::vec3(1.0f), 10.0f);
    }
    engine::Transform* t = scene.CreateGameObject("moving")->transform();
    for (auto _ : state) {
        engine::Tweens::DoMove(t, glm::vec3(2.0f), 1.0f);
        engine::Tweens::Kill(t, false);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    engine::Scene::SetCurrent(nullptr);
    engine::RunContext::Reset();
}
BENCHMARK(BM_TweenKillByTargetScan)->Arg(10)->Arg(1000)->Arg(100000);

} // namespace
