#pragma once
// A component with the engine's lifecycle calls and timed routines.
//
//   Awake        once, when its object is first active in the hierarchy (inside SetActive)
//   OnEnable     each time it becomes active and enabled; OnDisable the reverse
//   Start        once, before its first Update, only while active and enabled
//   FixedUpdate  each fixed step; Update and LateUpdate each frame
//   OnApplicationPause / OnApplicationQuit, OnDestroy
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    bool awoken() const { return m_Awoken; }
    bool started() const { return m_Started; }

private:
    friend class Scene;
    void OnDestroyInternal() override;

    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_EnabledCalled = false; // OnEnable delivered and not yet matched by OnDisable
    long m_Sequence = 0;          // creation order, for stable update order
};

} // namespace engine
