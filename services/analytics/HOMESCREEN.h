#pragma once
// Tracking events of the home screen and the daily spin: level parameters only.
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class HOMESCREEN : public Level {
public:
    std::string Name() const override { return "HOMESCREEN"; }
};

class ClickPlayLevel : public HOMESCREEN {
public:
    std::string Name() const override { return "click_play_level"; }
};

class DAILYSPIN : public HOMESCREEN {
public:
    std::string Name() const override { return "DAILYSPIN"; }
};

class ClickBtnDailySpin : public DAILYSPIN {
public:
    std::string Name() const override { return "click_btn_daily_spin"; }
};

} // namespace Zarvo::TrackingEvent
