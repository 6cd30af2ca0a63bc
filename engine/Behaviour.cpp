/*
 * Ties a behaviour's enabled flag and timed calls to its scene. SetEnabled changes the flag at
 * once, but activation or OnDisable follows only on a live object active in the hierarchy. Invoke
 * wraps its function in a routine and goes through StartCoroutine, so both obey the same
 * conditions.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {
// fn is taken by value so that it lives in the coroutine's frame during the wait.
Routine InvokeAfter(std::function<void()> fn, float delay, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{delay};
    else
        co_await WaitForSeconds{delay};
    fn();
}
} // namespace

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    GameObject* object = gameObject();
    if (object) object->scene().Touch();
    if (!object || !IsAlive() || !object->activeInHierarchy()) return;
    if (enabled) {
        if (object->scene().building())
            object->scene().NoteBuilt(object);
        else
            object->scene().ActivateBehaviour(this);
    } else if (m_EnabledCalled) {
        // The flag and the running list are settled before OnDisable runs, so an override that
        // enables the behaviour again starts from a completed disable.
        m_EnabledCalled = false;
        object->scene().RemoveRunning(this);
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return m_Enabled && IsAlive() && gameObject() && gameObject()->activeInHierarchy();
}

int Behaviour::StartCoroutine(Routine routine) {
    GameObject* object = gameObject();
    // The enabled flag is not consulted: a disabled behaviour on an active object can still start
    // routines.
    if (!object || !IsAlive() || !object->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + name() +
                          "' is inactive!");
        return 0;
    }
    return object->scene().Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(int id) {
    // Ignores 0, the id of a failed start, so callers can pass on a result unchecked.
    if (gameObject() && id != 0) gameObject()->scene().Routines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject()) gameObject()->scene().Routines().StopAll(this);
}

int Behaviour::Invoke(std::function<void()> fn, float delay, bool realtime) {
    return StartCoroutine(InvokeAfter(std::move(fn), delay, realtime));
}

void Behaviour::OnDestroyInternal() {
    // Kept apart from OnDestroy, so an override that skips the base call cannot leave routines
    // running.
    StopAllCoroutines();
}

} // namespace engine
