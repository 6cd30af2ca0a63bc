#pragma once
// The small lifecycle interfaces through which the event controller drives the controllers. Each
// has one operation; all extend IEventBehaviour, whose IsActive is asked before every call.
#include <string>

#include "core/framework/EventParam.h"

namespace Zarvo {

class IEventBehaviour {
public:
    virtual ~IEventBehaviour() = default;
    // The implementer's own scene object's own active flag (not its parents').
    virtual bool IsActive() = 0;
};

class IEventListener : public virtual IEventBehaviour {
public:
    virtual void OnEventRaise(const std::string& gameEvent, EventParam param) = 0;
};

class IEventAwake : public virtual IEventBehaviour {
public:
    virtual void BehaviourAwake() = 0;
};

class IEventStart : public virtual IEventBehaviour {
public:
    virtual void BehaviourStart() = 0;
};

class IEventUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourUpdate(float deltaTime) = 0;
};

class IEventFixedUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

class IEventLateUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

class IEventPauseApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourPauseApp(bool isPause) = 0;
};

class IEventQuitApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourQuitApp() = 0;
};

} // namespace Zarvo
