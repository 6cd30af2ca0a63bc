#pragma once
// Tracking events of the match variant: "match_level", the tracked match level.
#include <string>
#include <utility>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class MATCH : public Level {
public:
    std::string Name() const override { return "MATCH"; }
    AnalyticParams GetParams() const override;
};

// The match variant was started; "position" says from where ("Home", "Main", "Pop Up").
class ClickPlayMatch : public MATCH {
public:
    explicit ClickPlayMatch(std::string aPosition) : position(std::move(aPosition)) {}
    std::string Name() const override { return "click_play_match"; }
    AnalyticParams GetParams() const override;
    std::string position;
};

// The traffic-escape game was started; "position" says from where ("Home", "Main").
class ClickPlayEscape : public MATCH {
public:
    explicit ClickPlayEscape(std::string aPosition) : position(std::move(aPosition)) {}
    std::string Name() const override { return "click_play_escape"; }
    AnalyticParams GetParams() const override;
    std::string position;
};

class PlayMatchLevel : public MATCH {
public:
    std::string Name() const override { return "play_match_level"; }
};

// Adds "result" (1 win, 0 loss) and "move_count", the moves used on the board.
class MatchLevelOver : public MATCH {
public:
    std::string Name() const override { return "match_level_over"; }
    AnalyticParams GetParams() const override;
};

} // namespace Zarvo::TrackingEvent
