#pragma once
// Tracking events about the level being played: "level" (the tracked level) and "user_gold", and the
// level events that add at most a position.
#include <string>
#include <utility>

#include "services/analytics/TrackingGame.h"

namespace Zarvo::TrackingEvent {

class Level : public Game {
public:
    std::string Name() const override { return "LEVEL"; }
    AnalyticParams GetParams() const override;

protected:
    // "challenge", the puzzle mode's name, or "normal"; "normal" without a play-mode group.
    std::string GameModeText() const;
};

// Level buttons: each adds "move_count" and "game_mode".
class ClickBtnReplay : public Level {
public:
    std::string Name() const override { return "click_btn_replay"; }
    AnalyticParams GetParams() const override;
};

class ClickBtnRetry : public Level {
public:
    std::string Name() const override { return "click_btn_retry"; }
    AnalyticParams GetParams() const override;
};

class ClickBtnNext : public Level {
public:
    std::string Name() const override { return "click_btn_next"; }
    AnalyticParams GetParams() const override;
};

// Rewarded boosters: each adds "game_mode".
class RewardAddMove : public Level {
public:
    std::string Name() const override { return "reward_ads_add_move"; }
    AnalyticParams GetParams() const override;
};

class RewardHelicopter : public Level {
public:
    std::string Name() const override { return "reward_ads_helicopter"; }
    AnalyticParams GetParams() const override;
};

class RewardHint : public Level {
public:
    std::string Name() const override { return "reward_ads_hint"; }
    AnalyticParams GetParams() const override;
};

// A booster was used: adds "challenge_level" (the hard level + 100 in Hard, the insane level + 200 in
// Insane, else 0), "game_mode" and "hint_count", the booster's count (both boosters use that key).
class UseHint : public Level {
public:
    std::string Name() const override { return "use_hint"; }
    AnalyticParams GetParams() const override;
};

class UseHelicopter : public Level {
public:
    std::string Name() const override { return "use_helicopter"; }
    AnalyticParams GetParams() const override;
};

class RewardAdsSkip : public Level {
public:
    std::string Name() const override { return "reward_ads_skip"; }
};

class ClickSkipPopup : public Level {
public:
    std::string Name() const override { return "click_skip_popup"; }
};

class PlayLevel : public Level {
public:
    std::string Name() const override { return "play_level"; }
};

class PlayLevelFirstTime : public Level {
public:
    std::string Name() const override { return "play_level_first_time"; }
};

// A ticket was spent; "position" says where.
class UseTicket : public Level {
public:
    explicit UseTicket(std::string aPosition) : position(std::move(aPosition)) {}
    std::string Name() const override { return "use_ticket"; }
    AnalyticParams GetParams() const override;
    std::string position;
};

// A rewarded ad was used; "position" says where.
class SRAPosition : public Level {
public:
    explicit SRAPosition(std::string aPosition) : position(std::move(aPosition)) {}
    std::string Name() const override { return "sra_position"; }
    AnalyticParams GetParams() const override;
    std::string position;
};

// An interstitial was shown; "position" says where.
class SFAPosition : public Level {
public:
    explicit SFAPosition(std::string aPosition) : position(std::move(aPosition)) {}
    std::string Name() const override { return "sfa_position"; }
    AnalyticParams GetParams() const override;
    std::string position;
};

// A store purchase: "package" (the product id) and "isRestore".
class IAPBuyPackages : public Level {
public:
    std::string Name() const override { return "iap_buy_packages"; }
    AnalyticParams GetParams() const override;
    std::string package;
    bool isRestore = false;
};

} // namespace Zarvo::TrackingEvent
