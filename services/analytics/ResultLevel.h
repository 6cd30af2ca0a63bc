#pragma once
// Tracking events about a level's result: "time" (whole seconds played), "session_count", "move_count"
// and "vehicle_escape"; GameOver adds "result" (1 win, 0 loss).
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class ResultLevel : public Level {
public:
    std::string Name() const override { return "RESULT_LEVEL"; }
    AnalyticParams GetParams() const override;
};

class GameOver : public ResultLevel {
public:
    std::string Name() const override { return "game_over"; }
    AnalyticParams GetParams() const override;
};

// A revive paid by a rewarded ad; adds "game_mode".
class RewardAdsRevive : public ResultLevel {
public:
    std::string Name() const override { return "reward_ads_revive"; }
    AnalyticParams GetParams() const override;
};

} // namespace Zarvo::TrackingEvent
