/*
 * Shows the milestone reward of the player's current level and offers a retry or a way out. A
 * retry updates the player data, closes the popup and then raises NEW_GAME, either at once or as
 * the callback of a full-screen ad. Cancelling only hides the popup.
 */
#include "flow/PopupRetryMilestone.h"

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"

namespace Zarvo {

PopupRetryMilestone::PopupRetryMilestone() {
    isHaveAnim = true;
    isShowBlackPanel = true;
    TWEEN_TIME = 0.3f;
}

void PopupRetryMilestone::LocateScreen() {
    Pool::Set<PopupRetryMilestone>(this);
    BasePopup::LocateScreen();
}

void PopupRetryMilestone::Awake() {
    BasePopup::Awake();
    SetEvent(btnRetry.Get(), [this] { OnClickRetry(); });
    SetEvent(btnCancel.Get(), [this] { OnClickCancel(); });
}

void PopupRetryMilestone::Show() {
    BasePopup::Show();
    const GameConfig* config = Config();
    const auto reward = config->milestoneConfig.GetMilestoneRewardData(PlayerData()->level);
    // The popup is already open at this point; a level without a milestone reward only skips
    // filling in the picture and amount.
    if (!reward) return;
    if (rewardImage)
        rewardImage->SetSprite(engine::UI::Sprite::MakeCircle(config->GetSpriteByReward(reward->type)));
    if (txtReward) txtReward->SetText("x" + std::to_string(reward->amount));
}

void PopupRetryMilestone::Close() {
    // While clicks are locked, this popup's tween is killed and the lock released by hand, so
    // hiding does not begin with either still in place.
    if (IsLockClick) {
        engine::Tweens::Kill(TweenID(), false);
        IsLockClick = false;
    }
    Hide();
}

void PopupRetryMilestone::OnClickRetry() {
    // A second press while it closes would start the level twice.
    if (!IsShow()) return;
    ServicesController* services = Services();
    if (services) services->PushEvent(TrackingEvent::ClickBtnRetry());
    PlayerSecret* player = PlayerData();
    // The saved level is dropped and the loss recorded before NEW_GAME is raised, so its listeners
    // already see both changes.
    player->ClearSaveLevel();
    player->isLoseLevel = true;
    Close();
    // Captures nothing, so it can run after the ad without depending on this popup.
    const auto newGame = [] { EventController::RaiseEvent(GameController::NEW_GAME); };
    // Level 1, or a game without services, restarts directly; from level 2 on the restart is
    // handed to the ad call.
    if (player->level <= 1 || !services) {
        newGame();
        return;
    }
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, newGame, [] {
        // The services are looked up again when the callback runs, instead of keeping the earlier
        // pointer.
        if (ServicesController* s = Services()) s->PushEvent(TrackingEvent::SFAPosition("retry"));
    });
}

void PopupRetryMilestone::OnClickCancel() {
    // Leaves the saved level and the loss flag as they were.
    Hide();
}

} // namespace Zarvo
