#pragma once
// Everything one run keeps from frame to frame, in one place: the current scene, the clocks, the player
// loop and its hooks, tweens, physics, input, the UI event system, the random source and the log filter,
// and whatever the layers above keep for a run (registries, pools, caches) in slots of their own types.
// The engine never sees those types: a slot is keyed by its type alone.
//
//   RunContext::Get<T>()   the run's T, made on first use (T is default-constructible)
//   RunContext::Reset()    destroys every slot, newest first; the next Get makes a fresh one. A run, a
//                          test and a benchmark call it before they build anything, so none of them sees
//                          what an earlier one left.
// Single-threaded: slots belong to the main thread. A lookup after the first is one load and a test.

namespace engine {

class RunContext {
public:
    template <class T> static T& Get() {
        Slot& slot = SlotOf<T>::slot;
        if (!slot.object)
            Make(
                slot, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.object);
    }

    static void Reset();
    // Slots alive now (tests).
    static int SlotCount();

private:
    // No member initialiser: clang cannot use one before the enclosing class is complete.
    struct Slot {
        void* object;
    };
    template <class T> struct SlotOf { static inline Slot slot{nullptr}; };
    static void Make(Slot& slot, void* (*create)(), void (*destroy)(void*));
};

} // namespace engine
