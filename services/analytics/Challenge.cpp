#include "services/analytics/Challenge.h"

#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"

namespace Zarvo::TrackingEvent {

AnalyticParams Challenge::GetParams() const {
    AnalyticParams params = Level::GetParams();
    const PlayerSecret& player = DataPlayer();
    params.Set("challenge_max",
               std::to_string(player.GetMaxLevelHard()) + "_" + std::to_string(player.GetMaxLevelInsane()));
    return params;
}

AnalyticParams GameOverChallenge::GetParams() const {
    AnalyticParams params = Challenge::GetParams();
    const PlayerSecret& player = DataPlayer();
    const IGamePlay* gamePlay = DataGamePlay();
    const bool isHard = gamePlay && gamePlay->GetGamePlayMode() == GamePlayMode::Hard;
    params.Set("challenge_level", isHard ? player.levelHard + PlayerSecret::HARD_LEVEL_OFFSET
                                         : player.levelInsane + PlayerSecret::INSANE_LEVEL_OFFSET);
    params.Set("result", gamePlay && gamePlay->IsWin() ? 1 : 0);
    return params;
}

} // namespace Zarvo::TrackingEvent
