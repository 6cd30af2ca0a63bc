/*
 * Builds the parameter sets of the level events. Level::GetParams extends the Game set with the
 * tracked level and the gold, and the derived events pass that result through small helpers that
 * add shared keys such as the mode or the position. Player and play-mode data are read when
 * GetParams runs, not when the event object is created. A null play-mode group is accepted and
 * gives default values.
 */
#include "services/analytics/Level.h"

#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"

namespace Zarvo::TrackingEvent {

AnalyticParams Level::GetParams() const {
    AnalyticParams params = Game::GetParams();
    params.Set("level", DataPlayer().levelTracking);
    params.Set("user_gold", DataPlayer().gold);
    return params;
}

std::string Level::GameModeText() const {
    const IGamePlay* gamePlay = DataGamePlay();
    if (!gamePlay) return "normal";
    // The challenge test comes first, so a mode that answered yes to both questions would report
    // "challenge" and not its puzzle name.
    if (gamePlay->isChallengeMode()) return "challenge";
    if (gamePlay->isPuzzleMode()) return GameModeName(gamePlay->GetGamePlayMode());
    return "normal";
}

namespace {
// Takes the set by value, so it extends its own copy and hands that back. The mode text is passed
// in ready-made because GameModeText is a protected member that a free function cannot call.
// Without a play-mode group the move count is 0.
AnalyticParams WithMovesAndMode(AnalyticParams params, const IGamePlay* gamePlay, std::string mode) {
    params.Set("move_count", gamePlay ? gamePlay->GetMovedCount() : 0);
    params.Set("game_mode", std::move(mode));
    return params;
}

AnalyticParams WithMode(AnalyticParams params, std::string mode) {
    params.Set("game_mode", std::move(mode));
    return params;
}

AnalyticParams WithPosition(AnalyticParams params, const std::string& position) {
    params.Set("position", position);
    return params;
}
} // namespace

AnalyticParams UseTicket::GetParams() const {
    return WithPosition(Level::GetParams(), position);
}
AnalyticParams SRAPosition::GetParams() const {
    return WithPosition(Level::GetParams(), position);
}
AnalyticParams SFAPosition::GetParams() const {
    return WithPosition(Level::GetParams(), position);
}

AnalyticParams ClickBtnReplay::GetParams() const {
    return WithMovesAndMode(Level::GetParams(), DataGamePlay(), GameModeText());
}
AnalyticParams ClickBtnRetry::GetParams() const {
    return WithMovesAndMode(Level::GetParams(), DataGamePlay(), GameModeText());
}
AnalyticParams ClickBtnNext::GetParams() const {
    return WithMovesAndMode(Level::GetParams(), DataGamePlay(), GameModeText());
}

AnalyticParams RewardAddMove::GetParams() const {
    return WithMode(Level::GetParams(), GameModeText());
}
AnalyticParams RewardHelicopter::GetParams() const {
    return WithMode(Level::GetParams(), GameModeText());
}
AnalyticParams RewardHint::GetParams() const {
    return WithMode(Level::GetParams(), GameModeText());
}

namespace {
AnalyticParams WithBooster(AnalyticParams params, const PlayerSecret& player, const IGamePlay* gamePlay,
                           std::string mode, SkillType skill) {
    // A null group counts as Normal and so gives challenge level 0. Modes other than Hard and
    // Insane also keep 0: levelHard 12 gives 112 in Hard, levelInsane 5 gives 205 in Insane, and a
    // Barrier game gives 0.
    const GamePlayMode playMode = gamePlay ? gamePlay->GetGamePlayMode() : GamePlayMode::Normal;
    int challengeLevel = 0;
    if (playMode == GamePlayMode::Hard)
        challengeLevel = player.levelHard + PlayerSecret::HARD_LEVEL_OFFSET;
    else if (playMode == GamePlayMode::Insane)
        challengeLevel = player.levelInsane + PlayerSecret::INSANE_LEVEL_OFFSET;
    params.Set("challenge_level", challengeLevel);
    params.Set("game_mode", std::move(mode));
    // The player is const here, so the lookup uses find, as operator[] could insert an entry. A
    // booster the player has no entry for counts as 0.
    const auto found = player.SkillDict.find(skill);
    params.Set("hint_count", found == player.SkillDict.end() ? 0 : found->second);
    return params;
}
} // namespace

AnalyticParams UseHint::GetParams() const {
    return WithBooster(Level::GetParams(), DataPlayer(), DataGamePlay(), GameModeText(), SkillType::Hint);
}
AnalyticParams UseHelicopter::GetParams() const {
    return WithBooster(Level::GetParams(), DataPlayer(), DataGamePlay(), GameModeText(),
                       SkillType::Helicopter);
}

// Both added values are fields the caller fills in; an untouched object reports an empty package
// and isRestore false.
AnalyticParams IAPBuyPackages::GetParams() const {
    AnalyticParams params = Level::GetParams();
    params.Set("package", package);
    params.Set("isRestore", isRestore);
    return params;
}

} // namespace Zarvo::TrackingEvent
