#pragma once
// Tracking events of the match variant: "match_level", the tracked match level.
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class MATCH : public Level {
public:
    std::string Name() const override { return "MATCH"; }
    AnalyticParams GetParams() const override;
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
