#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace {

constexpr int TWEEN_COUNT = 500;

// One tween pass over 500 running world-position moves (endless yoyo loops, so none ends while measured).
void BM_TweenPassOf500Moves(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Scene scene;
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        engine::Transform* t = scene.CreateGameObject("car" + std::to_string(i))->transform();
        engine::Tweens::DoMove(t, glm::vec3(static_cast<float>(i), 5.0f, 0.0f), 2.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            .SetId("car" + std::to_string(i) + "Move");
    }
    engine::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f); // start values read out of the measurement
    for (auto _ : state)
        engine::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    if (engine::Tweens::TotalPlaying() != TWEEN_COUNT) state.SkipWithError("tweens ended while measured");
    state.SetItemsProcessed(state.iterations() * TWEEN_COUNT);
    engine::RunContext::Reset();
}
BENCHMARK(BM_TweenPassOf500Moves);

} // namespace
