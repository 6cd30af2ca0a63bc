// One bus event raised to 40 listeners: the per-raise cost every game event pays.
#include <benchmark/benchmark.h>

#include <string>

#include "core/framework/EventController.h"
#include "core/framework/IEventBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"

namespace {
using namespace Zarvo;

class Listener : public engine::Behaviour, public IEventListener {
public:
    bool IsActive() override { return gameObject()->activeSelf(); }
    // The parameter is taken by value, so building one for each listener is part of the measured
    // cost.
    void OnEventRaise(const std::string& gameEvent, EventParam param) override {
        if (gameEvent == "GamePlay.LEVEL_LOSE") hits += param.p0.Value<int>(0);
    }
    long hits = 0;
};

// The controller and its listeners are built in a scope that closes before the first raise. The
// loop then goes through the static RaiseEvent, with no controller passed in.
void BM_RaiseEventTo40Listeners(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    {
        engine::Scene::BuildScope scope(scene);
        engine::GameObject* events = scene.CreateGameObject("EventController");
        events->AddComponent<EventController>();
        for (int i = 0; i < 40; ++i)
            scene.CreateGameObject("L" + std::to_string(i), events->transform())->AddComponent<Listener>();
    }
    // Parameter and name are made once, outside the loop. The name equals the one the listener
    // compares with, so the parameter is read too.
    const EventParam param(nullptr, 1);
    const std::string name = "GamePlay.LEVEL_LOSE";
    for (auto _ : state)
        EventController::RaiseEvent(name, param);
    // An item is one raise, not one delivery: a raise to 40 listeners counts once.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseEventTo40Listeners);

} // namespace
