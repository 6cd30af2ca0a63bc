#pragma once
// Tracking events of the developer menu; no level parameters.
#include <string>

#include "services/analytics/AnalyticEvent.h"

namespace Zarvo::TrackingEvent {

class OpenCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "open_cheat"; }
};

class UnlockCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "unlock_cheat"; }
};

} // namespace Zarvo::TrackingEvent
