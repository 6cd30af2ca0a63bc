/*
 * Reads the shared game and profile state at the moment of the call and writes none of it. On true
 * the caller must stop, because the popup now carries the decision; on false it goes on with its
 * own step.
 */
#include "flow/RetryChecks.h"

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/BasePopup.h"
#include "core/ui/Popups.h"
#include "flow/GamePlayGroup.h"
#include "flow/PopupRetryMilestone.h"

namespace Zarvo::RetryChecks {

bool AskGiveUpStreak(bool isOnlyBeforeWon) {
    const WinstreakSaveData* streak = _BaseBehaviour::WinstreakData();
    if (!_BaseBehaviour::Game()->isHaveWinStreak || !streak || !streak->isInWinstreak) return false;
    // A streak of six wins still asks, one of seven does not; with the argument false the count
    // does not matter.
    if (isOnlyBeforeWon && streak->currentWinCount > GIVE_UP_MAX_WINS) return false;
    BasePopup* popup = Popups::AsBase<PopupGiveUpWinStreak>();
    if (!popup) return false;
    popup->Show();
    return true;
}

bool IsMilestoneAtStake() {
    const GamePlayGroup* group = Pool::Find<GamePlayGroup>();
    // Without a gameplay group the level counts as normal, as in PopupSetting's restart.
    const bool isNormal = !group || group->isNormalMode();
    const PlayerSecret* player = _BaseBehaviour::PlayerData();
    return isNormal && _BaseBehaviour::Game()->isHaveMilestone && !player->isLoseLevel &&
           _BaseBehaviour::Config()->milestoneConfig.IsHaveMilestone(player->levelTracking);
}

bool AskRetryMilestone() {
    if (!IsMilestoneAtStake()) return false;
    PopupRetryMilestone* popup = Popups::PopupRetryMilestone();
    if (!popup) return false;
    popup->Show();
    return true;
}

} // namespace Zarvo::RetryChecks
