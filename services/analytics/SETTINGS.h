#pragma once
// Tracking events of the settings: level parameters only, except the switches, which add their state.
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class SETTINGS : public Level {
public:
    std::string Name() const override { return "SETTINGS"; }
};

class ClickBtnPause : public SETTINGS {
public:
    std::string Name() const override { return "click_btn_pause"; }
};

// Adds "status", the emote switch.
class ClickBtnEmo : public SETTINGS {
public:
    std::string Name() const override { return "click_btn_emo"; }
    AnalyticParams GetParams() const override;
};

// Adds "status", the vibration switch.
class ClickBtnHaptic : public SETTINGS {
public:
    std::string Name() const override { return "click_btn_haptic"; }
    AnalyticParams GetParams() const override;
};

} // namespace Zarvo::TrackingEvent
