/*
 * Gives the home-screen and daily-spin events their names and lets the inheritance chain supply
 * the parameters. The two events with a reward override GetParams and extend the inherited set
 * with an id that the caller stores in the object beforehand.
 */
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

// Adds "reward_id", the wheel's reward.
class ClickBtnFreeSpin : public DAILYSPIN {
public:
    std::string Name() const override { return "click_btn_free_spin"; }
    AnalyticParams GetParams() const override {
        // Neither DAILYSPIN nor HOMESCREEN overrides GetParams, so this call ends in Level's
        // version.
        AnalyticParams params = DAILYSPIN::GetParams();
        params.Set("reward_id", id);
        return params;
    }
    // An object whose id was not set reports reward 0.
    int id = 0;
};

// Uses the same "reward_id" key as ClickBtnFreeSpin, so the event name tells the two apart.
class RewardAdsSpin : public DAILYSPIN {
public:
    std::string Name() const override { return "reward_ads_spin"; }
    AnalyticParams GetParams() const override {
        AnalyticParams params = DAILYSPIN::GetParams();
        params.Set("reward_id", id);
        return params;
    }
    int id = 0;
};

} // namespace Zarvo::TrackingEvent
