#pragma once
// An analytics sink: turns one event (name, value, parameters) into what one outside service receives.
// The hub calls every sink in its list order.
#include <string>

#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

struct AdjustAnalyticEventConfig;

class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;
    virtual void Init() = 0;
    virtual void Init(const AdjustAnalyticEventConfig* config) = 0;
    // Sends what the sink held back while its service was not ready.
    virtual void PushCachedEvents() = 0;
    virtual void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
    // A disabled sink ignores every push, replay and property.
    virtual bool IsDisable() const = 0;
    virtual void SetIsDisable(bool isDisable) = 0;
};

} // namespace Zarvo
