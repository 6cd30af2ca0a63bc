/*
 * Builds the challenge events' parameters in layers: a method takes its parent's set, which
 * already holds the level and gold values, and adds its own keys. The player and play-mode data
 * are read while the set is built, so the numbers describe that moment.
 */
#include "services/analytics/Challenge.h"

#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"

namespace Zarvo::TrackingEvent {

AnalyticParams Challenge::GetParams() const {
    AnalyticParams params = Level::GetParams();
    const PlayerSecret& player = DataPlayer();
    // Two numbers share one text parameter: 105 and 203 give "105_203".
    params.Set("challenge_max",
               std::to_string(player.GetMaxLevelHard()) + "_" + std::to_string(player.GetMaxLevelInsane()));
    return params;
}

namespace {
// The hard level + 100 in the Hard mode; the insane level + 200 in every other mode.
int ChallengeLevel(const PlayerSecret& player, const IGamePlay* gamePlay) {
    // A null gamePlay counts as not Hard, so levelInsane 4 gives 204.
    const bool isHard = gamePlay && gamePlay->GetGamePlayMode() == GamePlayMode::Hard;
    return isHard ? player.levelHard + PlayerSecret::HARD_LEVEL_OFFSET
                  : player.levelInsane + PlayerSecret::INSANE_LEVEL_OFFSET;
}
} // namespace

AnalyticParams PlayLevelChallenge::GetParams() const {
    AnalyticParams params = Challenge::GetParams();
    params.Set("challenge_level", ChallengeLevel(DataPlayer(), DataGamePlay()));
    return params;
}

AnalyticParams GameOverChallenge::GetParams() const {
    AnalyticParams params = Challenge::GetParams();
    const IGamePlay* gamePlay = DataGamePlay();
    params.Set("challenge_level", ChallengeLevel(DataPlayer(), gamePlay));
    // Without a play-mode group the result is 0, the same as a loss.
    params.Set("result", gamePlay && gamePlay->IsWin() ? 1 : 0);
    return params;
}

} // namespace Zarvo::TrackingEvent
