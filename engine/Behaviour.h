#pragma once
// A component with the engine's lifecycle calls and timed routines.
//
//   Awake        once, when its object is first active in the hierarchy (inside SetActive)
//   OnEnable     each time it becomes active and enabled; OnDisable the reverse
//   Start        once, before its first Update, only while active and enabled
//   FixedUpdate  each fixed step; Update and LateUpdate each frame
//   OnApplicationPause / OnApplicationQuit, OnDestroy
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() { m_Behaviour = this; }
    ~Behaviour() override;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lower runs first, for Start, updates and late updates; ties keep creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Runs the routine at once up to its first wait. Returns an id for StopCoroutine.
    int StartCoroutine(Routine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();
    // Calls fn after delay seconds (scaled, or real when realtime); stopped like a routine.
    int Invoke(std::function<void()> fn, float delay, bool realtime = false);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The engine's own steps do nothing and tell the loop so: a behaviour whose type has none of its
    // own is not called for that step again. An override never calls these.
    virtual void FixedUpdate() { m_NoStep[FIXED_STEP] = true; }
    virtual void Update() { m_NoStep[UPDATE_STEP] = true; }
    virtual void LateUpdate() { m_NoStep[LATE_STEP] = true; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    bool awoken() const { return m_Awoken; }
    bool started() const { return m_Started; }

private:
    friend class GameObject;
    friend class Scene;
    // What T's type does of its own, for AddComponent to note on a new T: a call it leaves to the
    // engine's empty one is not made, and a step it has none of is never listed. A call T overrides,
    // hides or keeps out of sight (not public, overloaded) counts as its own.
    template <class T> static constexpr uint16_t OwnCallsOf();
    template <class T> void NoteOwnCalls() {
        m_Own = OwnCallsOf<T>();
        for (int list = 0; list < RUN_LISTS; ++list)
            m_NoStep[list] = (m_Own & OWN_STEP[list]) == 0;
    }
    void OnDestroyInternal() final;

    // Flags first, in the component's padding; places as 32 bits: a scene never lists four billion.
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_EnabledCalled = false; // OnEnable delivered and not yet matched by OnDisable
    // The scene's lists of running behaviours: every one (pause, quit), and those of each step.
    static constexpr int RUNNING = 0, FIXED_STEP = 1, UPDATE_STEP = 2, LATE_STEP = 3, RUN_LISTS = 4;
    bool m_NoStep[RUN_LISTS] = {}; // the type has no step of that list
    static constexpr uint16_t OWN_AWAKE = 1, OWN_ENABLE = 2, OWN_DISABLE = 4, OWN_START = 8, OWN_DESTROY = 16,
                              OWN_FIXED = 32, OWN_UPDATE = 64, OWN_LATE = 128, OWN_RUNNING = 256,
                              OWN_ALL = 511;
    // The lists' own calls: the running list serves pause and quit, so either lists a type there.
    static constexpr uint16_t OWN_STEP[RUN_LISTS] = {OWN_RUNNING, OWN_FIXED, OWN_UPDATE, OWN_LATE};
    uint16_t m_Own = OWN_ALL; // the calls the type has of its own; all of them unless AddComponent knew
    int m_Order = 0;          // ExecutionOrder(), read once when registered
    long m_Sequence = 0;      // creation order, for stable update order
    static constexpr uint32_t NOT_LISTED = static_cast<uint32_t>(-1);
    uint32_t m_QueueIndex = NOT_LISTED; // place in the scene's start queue while m_StartQueued
    uint32_t m_RunIndex[RUN_LISTS] = {NOT_LISTED, NOT_LISTED, NOT_LISTED, NOT_LISTED}; // places in those
};

template <class T> constexpr uint16_t Behaviour::OwnCallsOf() {
    using Plain = void (Behaviour::*)();
    uint16_t own = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Awake), Plain>; }) own |= OWN_AWAKE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnEnable), Plain>; }) own |= OWN_ENABLE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnDisable), Plain>; }) own |= OWN_DISABLE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), Plain>; }) own |= OWN_START;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnDestroy), Plain>; }) own |= OWN_DESTROY;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) own |= OWN_FIXED;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) own |= OWN_UPDATE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; }) own |= OWN_LATE;
    // Pause and quit share the running list: the type is listed there when it has either.
    if constexpr (
        !requires { requires std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)(bool)>; } ||
        !requires { requires std::is_same_v<decltype(&T::OnApplicationQuit), Plain>; })
        own |= OWN_RUNNING;
    return own;
}

} // namespace engine
