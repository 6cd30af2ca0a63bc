#pragma once
// Tracking events of the race and of the win streak: level parameters, and the race's result.
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class RACE : public Level {
public:
    std::string Name() const override { return "RACE"; }
};

class JoinRace : public RACE {
public:
    std::string Name() const override { return "join_race"; }
};

class ClickBtnNoThanksRace : public RACE {
public:
    std::string Name() const override { return "no_thanks_race"; }
};

// Adds "race_rank" and "race_level_count".
class RaceOver : public RACE {
public:
    std::string Name() const override { return "result_race"; }
    AnalyticParams GetParams() const override {
        AnalyticParams params = RACE::GetParams();
        params.Set("race_rank", raceRank);
        params.Set("race_level_count", raceLevelCount);
        return params;
    }
    int raceRank = 0;
    int raceLevelCount = 0;
};

// The win streak's group keeps the level group's name.
class Streak : public Level {};

class RewardXGold : public Streak {
public:
    std::string Name() const override { return "reward_xgold_island"; }
};

class JoinStreak : public Streak {
public:
    std::string Name() const override { return "join_streak"; }
};

} // namespace Zarvo::TrackingEvent
