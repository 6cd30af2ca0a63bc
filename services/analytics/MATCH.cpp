/*
 * Builds the parameters of the match events on top of the level set, so they carry both "level"
 * and "match_level", two separately tracked numbers. The click events add the position they were
 * given, and the game-over event adds the outcome and the move count.
 */
#include "services/analytics/MATCH.h"

#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"

namespace Zarvo::TrackingEvent {

AnalyticParams MATCH::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params.Set("match_level", DataPlayer().levelMatchTracking);
    return params;
}

AnalyticParams ClickPlayMatch::GetParams() const {
    AnalyticParams params = MATCH::GetParams();
    params.Set("position", position);
    return params;
}

AnalyticParams ClickPlayEscape::GetParams() const {
    AnalyticParams params = MATCH::GetParams();
    params.Set("position", position);
    return params;
}

AnalyticParams MatchLevelOver::GetParams() const {
    AnalyticParams params = MATCH::GetParams();
    const IGamePlay* gamePlay = DataGamePlay();
    // A missing play-mode group reports result 0, which reads like a loss.
    params.Set("result", gamePlay && gamePlay->IsWin() ? 1 : 0);
    // A match level is always a traffic-escape board.
    params.Set("move_count", gamePlay ? gamePlay->GetMovedCountTrafficEscape() : 0);
    return params;
}

} // namespace Zarvo::TrackingEvent
