/*
 * Settles on one dispatcher for the run, gathers the listeners below it and below the static
 * container, and forwards engine callbacks and named events to them. Awake picks the kept
 * instance, registers controllers before groups, and builds the arrays at once or when the consent
 * step calls back; until then the forwarding methods return early. The kept instance, the
 * container and the observer are run state shared by all instances, while the arrays belong to
 * each instance. They are filled once, so a dispatch tests each member again just before calling
 * it.
 */
#include "core/framework/EventController.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "core/framework/Controllers.h"
#include "core/framework/IConsentStep.h"
#include "core/framework/IController.h"
#include "core/framework/IGroup.h"
#include "core/framework/StaticObjectsContainer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Zarvo {

namespace {
// The object behind an interface pointer: what dynamic_cast answers, remembered per run-time type (the
// object sits at the same place in every object of that type), so a dispatch walks no type tree. As in
// engine::ComponentAs, a type has two places, picked by a multiplicative hash of its type record.
engine::Object* ObjectOf(IEventBehaviour* member) {
    // A null type marks an empty slot. A false flag is an answer too: it remembers that the type
    // has no engine object, so the cast is not repeated.
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    constexpr int BITS = 6;
    static Seen s_Seen[1 << BITS];
    const std::type_info* type = &typeid(*member);
    // The start of the complete object, so one offset per type holds whichever interface the
    // pointer came through.
    char* whole = static_cast<char*>(dynamic_cast<void*>(member));
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    // The top 6 bits of the product give an index from 0 to 63, which fits the 64 slots.
    const auto at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - BITS));
    Seen* seen = &s_Seen[at];
    if (seen->type != type) {
        // The second place differs in the lowest bit, so 12 pairs with 13 and 13 with 12, and an
        // entry moved between them is still found. When both miss, the first entry moves over and
        // the second is dropped.
        Seen* other = &s_Seen[at ^ 1];
        if (other->type == type) {
            seen = other;
        } else {
            *other = *seen;
            auto* object = dynamic_cast<engine::Object*>(member);
            seen->type = type;
            seen->is = object != nullptr;
            seen->offset = object ? reinterpret_cast<char*>(object) - whole : 0;
        }
    }
    return seen->is ? reinterpret_cast<engine::Object*>(whole + seen->offset) : nullptr;
}

// Arrays hold raw interface pointers that are only used after checking their object is still alive.
bool Alive(IEventBehaviour* member) {
    const engine::Object* object = ObjectOf(member);
    return object && object->IsAlive();
}

template <class T, class F> void Dispatch(const std::vector<T*>& members, F&& call) {
    // Index loop: a member may be destroyed meanwhile, but the array itself never changes.
    for (size_t i = 0; i < members.size(); ++i) {
        T* member = members[i];
        // Tested for each call, as an earlier member in the same pass may have destroyed this one
        // or switched it off.
        if (Alive(member) && member->IsActive()) call(member);
    }
}
} // namespace

StaticObjectsContainer* EventController::StaticObjects() {
    return Run().staticObjects.Get();
}

void EventController::Awake() {
    engine::Scene& scene = gameObject()->scene();
    // The first Awake of a load makes the choice for every controller in it; the flag stays up
    // until the kept one's Start.
    if (!Run().isCheckInstance) {
        Run().isCheckInstance = true;
        std::vector<EventController*> others;
        for (EventController* c : scene.FindObjectsOfType<EventController>())
            if (c != Run().instance.Get()) others.push_back(c);
        // The list leaves out the controller kept so far, so a single newcomer replaces it, while
        // two newcomers leave no way to choose.
        if (others.size() > 1) throw std::runtime_error("More than 1 EventController on Scene");
        if (!others.empty()) {
            if (EventController* old = Run().instance.Get()) scene.Destroy(old->gameObject());
            Run().instance = others.front();
        }
    }
    if (Run().instance.Get() != this) return;

    engine::Debug::Log("EventController Awake");
    if (m_IsDontDestroy) scene.DontDestroyOnLoad(gameObject());

    // The opposite of the rule for controllers: the first container stays, and copies that come
    // with later scenes are destroyed.
    if (!Run().staticObjects) {
        Run().staticObjects = scene.FindObjectOfType<StaticObjectsContainer>();
        if (Run().staticObjects) scene.DontDestroyOnLoad(Run().staticObjects->gameObject());
    } else {
        for (StaticObjectsContainer* c : scene.FindObjectsOfType<StaticObjectsContainer>())
            if (c != Run().staticObjects.Get()) scene.Destroy(c->gameObject());
    }

    LocateController();
    LocateGroup();

    if (IConsentStep* consent = scene.FindObjectOfType<IConsentStep>()) {
        // Switched off before the step starts, so a callback made at once still ends with the
        // object on. The callback holds a handle because the controller may be gone by the time
        // consent is given.
        gameObject()->SetActive(false);
        engine::Handle<EventController> self(this);
        consent->StartConsentStep([self] {
            EventController* controller = self.Get();
            if (!controller) return;
            // Comes before the arrays are gathered, since gathering skips members that report
            // themselves inactive.
            controller->gameObject()->SetActive(true);
            controller->InitFromAwake();
        });
    } else {
        InitFromAwake();
    }
}

void EventController::LocateController() {
    // Registered first, so the controllers located next can already look this one up.
    Controllers::Add<EventController>(this);
    if (StaticObjectsContainer* container = Run().staticObjects.Get())
        LocateController(container->staticControllersParent.Get());
    LocateController(transform());
}

void EventController::LocateController(engine::Transform* parentT) {
    if (!parentT) return;
    // Children and grandchildren only; copies, since registration may reorder nothing but is game code.
    const std::vector<engine::Transform*> children(parentT->children().begin(), parentT->children().end());
    // Each child comes before its own children. A child switched off is not registered, but its
    // children are still looked at and judged by their own flag.
    for (engine::Transform* child : children) {
        if (IController* c = child->gameObject()->GetComponent<IController>();
            c && child->gameObject()->activeSelf())
            c->LocateController();
        const std::vector<engine::Transform*> grandchildren(child->children().begin(),
                                                            child->children().end());
        for (engine::Transform* grandchild : grandchildren)
            if (IController* c = grandchild->gameObject()->GetComponent<IController>();
                c && grandchild->gameObject()->activeSelf())
                c->LocateController();
    }
}

void EventController::LocateGroup() {
    for (IGroup* group : gameObject()->scene().FindObjectsOfType<IGroup>())
        group->LocateGroup();
}

template <class T>
void EventController::GetListFromObject(engine::Transform* parentT, std::vector<T*>& list) {
    if (!parentT) return;
    for (engine::Transform* child : parentT->children()) {
        // A member inactive now stays out for good, as the arrays are not rebuilt. One that is in
        // may go inactive and come back, because dispatch asks again.
        if (T* member = child->gameObject()->GetComponent<T>(); member && member->IsActive())
            list.push_back(member);
        for (engine::Transform* grandchild : child->children())
            if (T* member = grandchild->gameObject()->GetComponent<T>(); member && member->IsActive())
                list.push_back(member);
    }
}

template <class T> std::vector<T*> EventController::GetEventArray() {
    std::vector<T*> list;
    // Members under the static container go in first, so every dispatch reaches them ahead of this
    // controller's own.
    if (StaticObjectsContainer* container = Run().staticObjects.Get())
        GetListFromObject<T>(container->staticControllersParent.Get(), list);
    GetListFromObject<T>(transform(), list);
    return list;
}

void EventController::InitFromAwake() {
    m_Listeners = GetEventArray<IEventListener>();
    m_AwakeEvents = GetEventArray<IEventAwake>();
    m_StartEvents = GetEventArray<IEventStart>();
    m_UpdateEvents = GetEventArray<IEventUpdate>();
    m_FixedUpdateEvents = GetEventArray<IEventFixedUpdate>();
    m_PauseAppEvents = GetEventArray<IEventPauseApp>();
    m_QuitAppEvents = GetEventArray<IEventQuitApp>();
    m_LateUpdateEvents = GetEventArray<IEventLateUpdate>();
    // Set before the awake step, so an event raised inside a BehaviourAwake already reaches the
    // listeners.
    m_ArraysBuilt = true;
    engine::Time::SetTargetFrameRate(60);
    Dispatch(m_AwakeEvents, [](IEventAwake* m) { m->BehaviourAwake(); });
}

void EventController::Start() {
    if (Run().instance.Get() != this) return;
    engine::Debug::Log("EventController Start");
    // Reopens the choice for the next scene load, even when the arrays are not built yet.
    Run().isCheckInstance = false;
    if (!m_ArraysBuilt) return;
    Dispatch(m_StartEvents, [](IEventStart* m) { m->BehaviourStart(); });
}

void EventController::Update() {
    if (!m_ArraysBuilt) return;
    const float dt = engine::Time::deltaTime();
    Dispatch(m_UpdateEvents, [dt](IEventUpdate* m) { m->BehaviourUpdate(dt); });
}

void EventController::FixedUpdate() {
    if (!m_ArraysBuilt) return;
    const float dt = engine::Time::fixedDeltaTime();
    Dispatch(m_FixedUpdateEvents, [dt](IEventFixedUpdate* m) { m->BehaviourFixedUpdate(dt); });
}

void EventController::LateUpdate() {
    if (!m_ArraysBuilt) return;
    const float dt = engine::Time::deltaTime();
    Dispatch(m_LateUpdateEvents, [dt](IEventLateUpdate* m) { m->BehaviourLateUpdate(dt); });
}

void EventController::OnApplicationPause(bool paused) {
    if (!m_ArraysBuilt) return;
    Dispatch(m_PauseAppEvents, [paused](IEventPauseApp* m) { m->BehaviourPauseApp(paused); });
}

void EventController::OnApplicationQuit() {
    if (!m_ArraysBuilt) return;
    Dispatch(m_QuitAppEvents, [](IEventQuitApp* m) { m->BehaviourQuitApp(); });
}

void EventController::OnDestroy() {
    // A replaced controller must not clear the handle, which may already point to its successor.
    if (Run().instance.Get() == this) Run().instance = nullptr;
}

void EventController::RaiseEvent(const std::string& gameEvent, EventParam param) {
    // With no kept controller the event is dropped, and the observer does not see it either.
    if (EventController* instance = Run().instance.Get()) instance->RaiseEventLocal(gameEvent, param);
}

void EventController::RaiseEventLocal(const std::string& gameEvent, const EventParam& param) {
    // Called ahead of the array check, so the observer also sees events raised before the
    // listeners exist. Those events are not queued for later.
    if (Run().raiseObserver) Run().raiseObserver(gameEvent, param);
    if (!m_ArraysBuilt) return;
    // Each listener gets its own copy; a nested raise runs to its end before the next listener.
    Dispatch(m_Listeners, [&](IEventListener* m) { m->OnEventRaise(gameEvent, param); });
}

namespace {
// Taken by value, so the coroutine owns the name and payloads through the wait; references could
// outlive the caller's arguments.
engine::Routine RaiseAfter(float timeDelay, std::string gameEvent, EventParam param) {
    co_await engine::WaitForSeconds{timeDelay};
    // Looked up after the wait, so the event goes to the controller kept at that moment, or
    // nowhere if there is none.
    if (EventController* instance = EventController::Instance()) instance->RaiseEventLocal(gameEvent, param);
}
} // namespace

void EventController::RaiseEventDelay(float timeDelay, const std::string& gameEvent, EventParam param) {
    if (EventController* instance = Run().instance.Get())
        instance->StartCoroutine(RaiseAfter(timeDelay, gameEvent, std::move(param)));
}

} // namespace Zarvo
