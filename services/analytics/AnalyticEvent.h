#pragma once
// Root of the tracking events. An event is created, filled, handed to ServicesController::PushEvent and
// dropped; the hub reads Name, GetValue and GetParams once per push, in that order. Every override of
// GetParams first takes its parent's table and then sets its own names.
#include <string>

#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

class AnalyticEvent {
public:
    virtual ~AnalyticEvent() = default;
    virtual std::string Name() const { return "EVENT"; }
    virtual float GetValue() const { return 1.0f; }
    virtual AnalyticParams GetParams() const { return {}; }
};

} // namespace Zarvo
