// The services hub's hot paths. Budgets: one tracking event through all four sinks (the common
// parameters, the counter, the four JSON-lines files) under 20 us; a frame that drains 10,000 queued
// main-thread actions under 2 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/framework/EventController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "services/MainThreadDispatcher.h"
#include "services/ServicesController.h"
#include "services/sim/SdkSimulator.h"

namespace {

// A started hub on a store file in a fresh folder: every sink ready, so every push reaches every file.
class HubSetup {
public:
    // The library may call a benchmark function several times, each building a new hub in the same
    // folder, so leftovers are removed before the store is opened.
    HubSetup()
        : m_Dir(std::filesystem::temp_directory_path() / ("services-bench-" + std::to_string(getpid()))) {
        engine::Debug::SetStderrEcho(false);
        engine::Debug::SetFilter(engine::LogFilter::WarningsErrors);
        std::filesystem::remove_all(m_Dir);
        engine::PlayerPrefs::Open(m_Dir);
        engine::RunContext::Reset();
        engine::Scene::SetCurrent(&m_Scene);
        {
            // The scope ends with these braces, before the first frame runs. The simulator's delay
            // is also set to zero here, ahead of any frame.
            engine::Scene::BuildScope scope(m_Scene);
            engine::GameObject* events = m_Scene.CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            services = m_Scene.CreateGameObject("ServicesController", events->transform())
                           ->AddComponent<Zarvo::ServicesController>();
            services->Simulator().delaySeconds = 0.0f;
        }
        // Ten frames advance the loop by about 0.17 seconds, which gives the simulated SDKs time
        // to start; BM_PushEventToAllSinks checks that they did.
        for (int i = 0; i < 10; ++i)
            engine::PlayerLoop::Frame(m_Scene, 1.0 / 60.0);
    }
    // The store is closed before its folder is removed. The scene is unset first, as m_Scene is
    // destroyed only after this body.
    ~HubSetup() {
        engine::Scene::SetCurrent(nullptr);
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_Dir);
        engine::Debug::SetStderrEcho(true);
    }
    Zarvo::ServicesController* services = nullptr;

private:
    std::filesystem::path m_Dir;
    engine::Scene m_Scene;
};

void BM_PushEventToAllSinks(benchmark::State& state) {
    HubSetup setup;
    // No return is needed: after SkipWithError the range-for over state runs no iterations.
    if (!setup.services->IsAdsStarted()) state.SkipWithError("the simulated SDKs did not start");
    for (auto _ : state) {
        // Built anew in each iteration, so the time measured includes filling the three parameters
        // as well as the push.
        Zarvo::AnalyticParams params;
        params.Set("level", 12);
        params.Set("user_gold", 340);
        params.Set("game_mode", std::string("normal"));
        setup.services->PushEvent("play_level", 1.0f, params);
    }
    // One item is one event, so the reported rate is events per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PushEventToAllSinks)->Unit(benchmark::kMicrosecond);

void BM_DrainTenThousandActions(benchmark::State& state) {
    Zarvo::MainThreadDispatcher queue;
    int ran = 0;
    for (auto _ : state) {
        // Posting the 10,000 actions is kept off the clock; only the drain is timed.
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            queue.Post([&ran] { ++ran; });
        state.ResumeTiming();
        benchmark::DoNotOptimize(queue.Drain());
    }
    // The count adds up over all iterations, and using it here keeps the actions' work from being
    // dropped as unused.
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_DrainTenThousandActions)->Unit(benchmark::kMillisecond);

} // namespace
