#pragma once
// One frame of the engine, in a fixed order:
//   starts -> fixed steps (behaviours, then FixedStep hooks: physics) -> Update -> routines ->
//   AfterUpdate hooks (tweens) -> LateUpdate -> Render hooks -> end-of-frame routines -> destroys
#include <functional>

namespace engine {

class Scene;

class PlayerLoop {
public:
    enum class Stage { FixedStep, AfterUpdate, Render };

    static int AddHook(Stage stage, std::function<void()> hook);
    static void RemoveHook(int id);
    static void ClearHooks();

    // Runs one frame of realSeconds of the frame clock on scene.
    static void Frame(Scene& scene, double realSeconds);
    static void Pause(Scene& scene, bool paused);
    static void Quit(Scene& scene);
    // Forgets the fixed-step remainder (a new run, or a test).
    static void Reset();
};

} // namespace engine
