/*
 * Runs a frame by driving the scene's phases and the registered hooks in a fixed order. Scaled
 * frame time collects in fixedOwed and is paid off in fixed steps of equal length, the rest
 * carrying over. Hooks and that remainder live in per-run state.
 */
#include "engine/PlayerLoop.h"

#include <cmath>
#include <vector>

#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {
struct Hook {
    int id;
    PlayerLoop::Stage stage;
    std::function<void()> fn;
};

struct LoopState {
    std::vector<Hook> hooks;
    int nextId = 1;
    double fixedOwed = 0.0; // scaled seconds not yet covered by fixed steps
};

LoopState& State() {
    return RunContext::Get<LoopState>();
}

void RunHooks(PlayerLoop::Stage stage) {
    // A copy: a hook may add or remove hooks.
    const std::vector<Hook> hooks = State().hooks;
    // Because of the copy, a hook removed during this pass still runs in it, and one added waits
    // for the next.
    for (const Hook& h : hooks)
        if (h.stage == stage) h.fn();
}

// A slow frame owes at most the frame cap's worth of steps; beyond that the game would never catch up.
int MaxFixedStepsPerFrame(double step) {
    // The extra step covers the remainder carried from the frame before. If the cap were 0.33 and
    // the step 0.02, ceil(16.5) + 1 gives 18.
    return static_cast<int>(std::ceil(Time::MAX_DELTA_TIME / step)) + 1;
}
} // namespace

int PlayerLoop::AddHook(Stage stage, std::function<void()> hook) {
    LoopState& s = State();
    s.hooks.push_back({s.nextId, stage, std::move(hook)});
    return s.nextId++;
}

void PlayerLoop::RemoveHook(int id) {
    std::erase_if(State().hooks, [id](const Hook& h) { return h.id == id; });
}
void PlayerLoop::ClearHooks() {
    State().hooks.clear();
}
void PlayerLoop::Reset() {
    State().fixedOwed = 0.0;
}

void PlayerLoop::Frame(Scene& scene, double realSeconds) {
    Scene* previous = Scene::Current();
    Scene::SetCurrent(&scene);
    Time::BeginFrame(realSeconds);
    scene.RunStarts();

    LoopState& s = State();
    // With a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 owed.
    s.fixedOwed += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    const int maxSteps = MaxFixedStepsPerFrame(step);
    while (s.fixedOwed >= step && steps < maxSteps) {
        Time::SetInFixedStep(true);
        scene.FixedUpdate();
        RunHooks(Stage::FixedStep);
        Time::SetInFixedStep(false);
        s.fixedOwed -= step;
        ++steps;
    }
    // Reaching the limit drops the backlog instead of passing it on.
    if (steps == maxSteps) s.fixedOwed = 0.0;

    scene.Update();
    scene.Routines().ResumeAfterUpdate();
    RunHooks(Stage::AfterUpdate);
    scene.LateUpdate();
    RunHooks(Stage::Render);
    scene.Routines().ResumeEndOfFrame();
    scene.ProcessDestroys();
    // With no previous scene, this one stays current.
    if (previous) Scene::SetCurrent(previous);
}

void PlayerLoop::Pause(Scene& scene, bool paused) {
    scene.ApplicationPause(paused);
}
void PlayerLoop::Quit(Scene& scene) {
    scene.ApplicationQuit();
}

} // namespace engine
