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

} // namespace Zarvo::TrackingEvent
