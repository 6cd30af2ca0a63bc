/*
 * Builds the parameters of the level-result events in layers: every GetParams here starts from its
 * base's set and adds its own keys, so GameOver and RewardAdsRevive also carry the four result
 * values.
 */
#include "services/analytics/ResultLevel.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"

namespace Zarvo::TrackingEvent {

AnalyticParams ResultLevel::GetParams() const {
    AnalyticParams params = Level::GetParams();
    const IGamePlay* gamePlay = DataGamePlay();
    params.Set("time", DataGame().TimeFinishLevel());
    params.Set("session_count", DataPlayer().LevelSessionCount());
    // The scene may have no play mode, in which case both counts are sent as 0.
    params.Set("move_count", gamePlay ? gamePlay->GetMovedCount() : 0);
    params.Set("vehicle_escape", gamePlay ? gamePlay->GetVehicleEscape() : 0);
    return params;
}

AnalyticParams GameOver::GetParams() const {
    AnalyticParams params = ResultLevel::GetParams();
    const IGamePlay* gamePlay = DataGamePlay();
    // Without a play mode this sends 0, the same value as a loss.
    params.Set("result", gamePlay && gamePlay->IsWin() ? 1 : 0);
    return params;
}

AnalyticParams RewardAdsRevive::GetParams() const {
    AnalyticParams params = ResultLevel::GetParams();
    params.Set("game_mode", GameModeText());
    return params;
}

} // namespace Zarvo::TrackingEvent
