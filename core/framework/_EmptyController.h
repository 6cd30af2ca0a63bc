/*
 * Declares a controller that takes part in registration, events, awake and start, with the last
 * two steps left empty.
 */
#pragma once
// The smallest controller: the form every controller follows.
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class _EmptyController : public _BaseBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake,
                         public IEventStart {
public:
    void LocateController() override;
    // One override serves all three event interfaces, because they share a single virtual
    // IEventBehaviour base.
    bool IsActive() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

} // namespace Zarvo
