#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlayerLoop.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

constexpr int BOX_COUNT = 80;
constexpr int ROW = 10;

class Counter : public engine::Behaviour, public engine::ITriggerListener {
public:
    void OnTriggerEnter(engine::Collider*) override { ++events; }
    void OnTriggerStay(engine::Collider*) override { ++events; }
    void OnTriggerExit(engine::Collider*) override { ++events; }
    long events = 0;
};

struct Board {
    engine::Scene scene;
    std::vector<engine::Transform*> movers;
    std::vector<Counter*> counters;
};

// 80 box triggers on a 10 x 8 grid of unit cells, alternately turned a quarter round.
void Build(Board& board, const glm::vec3& size) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Scene::SetCurrent(&board.scene);
    for (int i = 0; i < BOX_COUNT; ++i) {
        engine::GameObject* go = board.scene.CreateGameObject("car" + std::to_string(i));
        go->SetTag("Vehicle");
        go->transform()->SetPosition({static_cast<float>(i % ROW), 0.0f, static_cast<float>(i / ROW)});
        go->transform()->SetEulerAngles({0.0f, (i % 2) ? 90.0f : 0.0f, 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        board.counters.push_back(go->AddComponent<Counter>());
        board.movers.push_back(go->transform());
    }
}

// Each box slides along its row by up to sway; then one trigger step.
void Run(benchmark::State& state, const glm::vec3& size, float sway) {
    Board board;
    Build(board, size);
    long frame = 0;
    double contacts = 0.0;
    for (auto _ : state) {
        const float phase = static_cast<float>(++frame) * 0.05f;
        for (size_t i = 0; i < board.movers.size(); ++i) {
            const float x = static_cast<float>(i % ROW) + sway * std::sin(phase + static_cast<float>(i));
            board.movers[i]->SetPosition({x, 0.0f, static_cast<float>(i / ROW)});
        }
        engine::Physics::Simulate();
        contacts += engine::Physics::ContactCount();
    }
    long events = 0;
    for (const Counter* c : board.counters)
        events += c->events;
    benchmark::DoNotOptimize(events);
    state.counters["contacts"] = contacts / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * BOX_COUNT);
    engine::Scene::SetCurrent(nullptr);
}

// A busy board: vehicles in their cells with gaps, neighbours touching now and then.
void BM_TriggerStepOf80MovingBoxes(benchmark::State& state) {
    Run(state, {0.8f, 0.5f, 0.8f}, 0.25f);
}
BENCHMARK(BM_TriggerStepOf80MovingBoxes);

// The worst case: long boxes crowding their neighbours, every one in several contacts at each step.
void BM_TriggerStepOf80CrowdedBoxes(benchmark::State& state) {
    Run(state, {0.8f, 0.5f, 1.6f}, 0.6f);
}
BENCHMARK(BM_TriggerStepOf80CrowdedBoxes);

} // namespace
