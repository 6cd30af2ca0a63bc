#pragma once
// Tracking events of the hard and insane challenge levels: "challenge_max", the highest unlocked hard and
// insane levels (+100 and +200, 0 for none) joined by "_".
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class Challenge : public Level {
public:
    AnalyticParams GetParams() const override;
};

class ClickBtnChallenge : public Challenge {
public:
    std::string Name() const override { return "click_btn_challenge"; }
};

// Adds "challenge_level" (the hard level + 100 in the Hard mode, else the insane level + 200) and
// "result" (1 win, 0 loss).
class GameOverChallenge : public Challenge {
public:
    std::string Name() const override { return "game_over_challenge"; }
    AnalyticParams GetParams() const override;
};

// Adds "level_unlock": the caller's level, + 100 for hard and + 200 for insane.
class UnlockLevelChallenge : public Challenge {
public:
    std::string Name() const override { return "unlock_level_challenge"; }
    AnalyticParams GetParams() const override {
        AnalyticParams params = Challenge::GetParams();
        params.Set("level_unlock", level);
        return params;
    }
    int level = 0;
};

// Adds "challenge_level" as GameOverChallenge does.
class PlayLevelChallenge : public Challenge {
public:
    std::string Name() const override { return "play_level_challenge"; }
    AnalyticParams GetParams() const override;
};

} // namespace Zarvo::TrackingEvent
