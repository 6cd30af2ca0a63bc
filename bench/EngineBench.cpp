/*
 * Times two engine paths over 200 objects: a player-loop frame that updates one behaviour per
 * object, and a type search made through an interface. Both runs clear the run state first, then
 * build their own scene before the timed loop, so set-up stays out of the figures. Both count
 * objects rather than passes as items, which makes the reported rates per object.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

constexpr int OBJECT_COUNT = 200;

class Spinner : public engine::Behaviour {
public:
    // A delta of 1/60 s adds 1.5 to the angle. The sum is read after the timed loop, so the
    // updates have a visible result.
    void Update() override { m_Angle += engine::Time::deltaTime() * 90.0f; }
    float m_Angle = 0.0f;
};

struct IProbe {
    virtual ~IProbe() = default;
    virtual int Value() const = 0;
};

// The search asks for IProbe, which is not a Behaviour, so a match has to come through this second
// base.
class Probe : public engine::Behaviour, public IProbe {
public:
    int Value() const override { return 1; }
};

void ResetLoop() {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
}

// One frame of a scene of 200 flat objects, each with one trivially updating behaviour.
void BM_FrameOf200Behaviours(benchmark::State& state) {
    ResetLoop();
    engine::Scene scene;
    for (int i = 0; i < OBJECT_COUNT; ++i)
        scene.CreateGameObject("o" + std::to_string(i))->AddComponent<Spinner>();
    engine::PlayerLoop::Frame(scene, 1.0 / 60.0); // Starts out of the measurement
    for (auto _ : state)
        engine::PlayerLoop::Frame(scene, 1.0 / 60.0);
    benchmark::DoNotOptimize(scene.FindObjectOfType<Spinner>()->m_Angle);
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
}
BENCHMARK(BM_FrameOf200Behaviours);

// FindObjectsOfType over 200 objects three levels deep (8 roots, 4 children each, 5 grandchildren each),
// through an interface.
void BM_FindObjectsOfTypeIn3DeepHierarchy(benchmark::State& state) {
    ResetLoop();
    engine::Scene scene;
    int made = 0;
    // One root brings 1 + 4 + 4 * 5 = 25 objects, so 8 roots give exactly 200 and the cap on made
    // never cuts a branch short.
    for (int r = 0; r < 8; ++r) {
        engine::GameObject* root = scene.CreateGameObject("r");
        root->AddComponent<Probe>();
        ++made;
        for (int m = 0; m < 4 && made < OBJECT_COUNT; ++m) {
            engine::GameObject* mid = scene.CreateGameObject("m", root->transform());
            mid->AddComponent<Probe>();
            ++made;
            for (int l = 0; l < 5 && made < OBJECT_COUNT; ++l) {
                scene.CreateGameObject("l", mid->transform())->AddComponent<Probe>();
                ++made;
            }
        }
    }
    if (scene.ObjectCount() != static_cast<size_t>(OBJECT_COUNT)) {
        state.SkipWithError("hierarchy is not 200 objects");
        return;
    }
    for (auto _ : state) {
        auto found = scene.FindObjectsOfType<IProbe>();
        benchmark::DoNotOptimize(found.data());
        if (found.size() != static_cast<size_t>(OBJECT_COUNT)) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
}
BENCHMARK(BM_FindObjectsOfTypeIn3DeepHierarchy);

} // namespace
