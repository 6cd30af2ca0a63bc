#pragma once
// The scene's single dispatcher: passes the engine's lifecycle calls to the controllers through the
// small lifecycle interfaces, and runs the string-named event bus.
//
// Start-up: the newest event controller of a scene load is kept; it registers controllers (children
// and grandchildren of the static container's parent, then of itself), groups (every active scene
// component that is a group), waits for consent when the scene has a consent controller, then builds
// its eight listener arrays once, in hierarchy order, and runs the awake step.
#include <string>
#include <vector>

#include "core/framework/EventParam.h"
#include "core/framework/IEventBehaviour.h"
#include "engine/Behaviour.h"
#include "engine/RunContext.h"
#include "engine/Transform.h"

namespace Zarvo {

class StaticObjectsContainer;

class EventController : public engine::Behaviour {
public:
    static void RaiseEvent(const std::string& gameEvent, EventParam param = {});
    static void RaiseEventDelay(float timeDelay, const std::string& gameEvent, EventParam param = {});
    void RaiseEventLocal(const std::string& gameEvent, const EventParam& param);

    void LocateController();
    void LocateController(engine::Transform* parentT);
    void LocateGroup();
    void InitFromAwake();

    template <class T> std::vector<T*> GetEventArray();
    template <class T> static void GetListFromObject(engine::Transform* parentT, std::vector<T*>& list);

    static EventController* Instance() { return Run().instance.Get(); }
    static StaticObjectsContainer* StaticObjects();

    // Set in the scene: the controller's object survives scene loads.
    bool m_IsDontDestroy = false;

    // Engine lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Observes every raise, for the program's --print-events; not a listener of the bus.
    using RaiseObserver = void (*)(const std::string& gameEvent, const EventParam& param);
    static void SetRaiseObserver(RaiseObserver observer) { Run().raiseObserver = observer; }

private:
    // What the bus keeps for the run: the kept controller and container, and the observer.
    struct RunState {
        engine::Handle<EventController> instance;
        engine::Handle<StaticObjectsContainer> staticObjects;
        bool isCheckInstance = false;
        RaiseObserver raiseObserver = nullptr;
    };
    static RunState& Run() { return engine::RunContext::Get<RunState>(); }

    bool m_ArraysBuilt = false;
    std::vector<IEventListener*> m_Listeners;
    std::vector<IEventAwake*> m_AwakeEvents;
    std::vector<IEventStart*> m_StartEvents;
    std::vector<IEventUpdate*> m_UpdateEvents;
    std::vector<IEventFixedUpdate*> m_FixedUpdateEvents;
    std::vector<IEventPauseApp*> m_PauseAppEvents;
    std::vector<IEventQuitApp*> m_QuitAppEvents;
    std::vector<IEventLateUpdate*> m_LateUpdateEvents;
};

} // namespace Zarvo
