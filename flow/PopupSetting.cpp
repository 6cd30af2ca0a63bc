/*
 * Turns each button into a profile change or a game event. The three switches flip a field of the
 * shared PlayerSecret and raise SAVE_DATA. Restart and home first ask RetryChecks, which may open
 * another popup and end the click there; otherwise they may pass through an interstitial before
 * raising their GameController event. That event can close or replace this popup, so the delayed
 * steps hold a Handle and check it before touching the popup.
 */
#include "flow/PopupSetting.h"

#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/ButtonSwitch.h"
#include "core/ui/Popups.h"
#include "core/ui/SoundController.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/RetryChecks.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"
#include "services/analytics/SETTINGS.h"

namespace Zarvo {

namespace {

void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

// A missing switch becomes a null button here, so an empty handle is not dereferenced.
engine::UI::Button* ButtonOf(const engine::Handle<ButtonSwitch>& button) {
    return button ? button->Button() : nullptr;
}

void ShowState(const engine::Handle<ButtonSwitch>& button, bool isOn) {
    if (button) button->UpdateState(isOn);
}

// Flips the setting and shows it; the switch's picture needs the switch.
void Flip(const engine::Handle<ButtonSwitch>& button, bool& setting) {
    // Both branches work on the profile field itself through the reference, so a caller can read
    // the new value straight afterwards, as OnClickSound does.
    if (button)
        button->OnClick(setting);
    else
        setting = !setting;
}

} // namespace

PopupSetting::PopupSetting() {
    isHaveAnim = true;
    isShowBlackPanel = true;
    TWEEN_TIME = 0.3f;
}

void PopupSetting::LocateScreen() {
    Pool::Set<PopupSetting>(this);
    BasePopup::LocateScreen();
}

void PopupSetting::Awake() {
    // Has to run first: the btnClose listener added below counts on the base handler being
    // registered, and so called, before it.
    BasePopup::Awake();
    SetEvent(ButtonOf(btnVibrate), [this] { OnClickVibrate(); });
    SetEvent(ButtonOf(btnEmote), [this] { OnClickEmote(); });
    SetEvent(ButtonOf(btnSound), [this] { OnClickSound(); });
    SetEvent(btnRestart.Get(), [this] { OnClickRestart(); });
    SetEvent(btnResume.Get(), [this] { OnClickResume(); });
    SetEvent(btnHome.Get(), [this] { OnClickHome(); });
    SetEvent(btnPolicy.Get(), [this] { OnClickPolicy(); });
    SetEvent(btnShop.Get(), [this] { OnClickShop(); });
    SetEvent(btnRestore.Get(), [this] { OnClickRestore(); });
    // The base handler has closed the popup already; some placements show an interstitial after it.
    if (btnClose)
        btnClose->onClick.AddListener([] {
            // Read at the click, not at wiring, so a placement changed later still applies.
            // Placement 4 is handled in OnClickHome instead.
            const int placement = Game()->SfaVer;
            ServicesController* services = Services();
            if ((placement != 2 && placement != 3) || !services) return;
            services->ShowFullAdsWithTime(
                Game()->timeDelayFullAds, [] {}, [] { Push(TrackingEvent::SFAPosition("setting")); });
        });
}

void PopupSetting::Show() {
    BasePopup::Show();
    const PlayerSecret* player = PlayerData();
    ShowState(btnVibrate, player->isHaveVibrate);
    ShowState(btnEmote, player->isHaveEmote);
    ShowState(btnSound, player->isHaveSound);
    UpdateShop();
    // The privacy page opens only where one is configured.
    if (btnPolicy) {
        // Without services there is no page to open either, so the button is hidden in that case
        // too.
        const ServicesController* services = Services();
        SetActive(btnPolicy->gameObject(), services && services->HasPrivacyPolicy());
    }
    // The daily reward is not in this build: no free reward waits.
    UpdateHomeNoti(false);
}

void PopupSetting::UpdateShop() {
    // Without the shop's popup in the game the shop button would open nothing: resume keeps its place.
    const bool isShop = Game()->isHaveShop && Popups::AsBase<PopupShop>() != nullptr;
    // The two buttons get opposite states, so a layout that has both shows exactly one.
    if (btnShop) SetActive(btnShop->gameObject(), isShop);
    if (btnResume) SetActive(btnResume->gameObject(), !isShop);
}

void PopupSetting::UpdateHomeNoti(bool isActive) {
    SetActive(HomeNoti.Get(), isActive);
}

void PopupSetting::UpdateShopNoti(bool isActive) {
    SetActive(ShopNoti.Get(), isActive);
}

void PopupSetting::SaveSettings() {
    // At once rather than at the next save: a setting is the player's word and must outlive a crash.
    EventController::RaiseEvent(DataController::SAVE_DATA);
}

void PopupSetting::OnClickVibrate() {
    Flip(btnVibrate, PlayerData()->isHaveVibrate);
    Push(TrackingEvent::ClickBtnHaptic());
    SaveSettings();
}

void PopupSetting::OnClickEmote() {
    Flip(btnEmote, PlayerData()->isHaveEmote);
    Push(TrackingEvent::ClickBtnEmo());
    SaveSettings();
}

void PopupSetting::OnClickSound() {
    PlayerSecret* player = PlayerData();
    Flip(btnSound, player->isHaveSound);
    // Needs the value after the flip, so it must stay below Flip.
    if (Zarvo::SoundController* sound = SoundController()) sound->UpdateBGMusic(player->isHaveSound);
    SaveSettings();
}

void PopupSetting::OnClickRestart() {
    // A second click while the interstitial is pending would start the level twice.
    if (m_IsRestartPending) return;
    // The streak is asked about before the milestone. A true answer ends the click with the
    // level's state unchanged, because the popup that opened now carries the decision.
    if (RetryChecks::AskGiveUpStreak(true)) return;
    if (RetryChecks::AskRetryMilestone()) return;
    Push(TrackingEvent::ClickBtnReplay());
    const GamePlayGroup* group = Pool::Find<GamePlayGroup>();
    // Must follow the questions above: AskRetryMilestone reads isLoseLevel, and setting it earlier
    // would suppress its popup. A missing gameplay group counts as normal mode; in other modes the
    // lost flag and the saved board stay as they are.
    if (!group || group->isNormalMode()) {
        PlayerSecret* player = PlayerData();
        player->isLoseLevel = true;
        player->ClearSaveLevel();
    }
    const engine::Handle<PopupSetting> self(this);
    auto restart = [self] {
        if (self) self->Restart();
    };
    ServicesController* services = Services();
    if (!services) {
        restart();
        return;
    }
    // Set before the call, because Restart clears it: if the callback ran at once, setting it
    // afterwards would leave it true and block later restarts.
    m_IsRestartPending = true;
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, restart,
                                  [] { Push(TrackingEvent::SFAPosition("replay")); });
}

void PopupSetting::Restart() {
    m_IsRestartPending = false;
    const GamePlayGroup* group = Pool::Find<GamePlayGroup>();
    // A puzzle restart must name its level and mode in the event; the other modes restart through
    // the plain NEW_GAME.
    if (group && group->isPuzzleMode())
        EventController::RaiseEvent(
            GameController::NEW_GAME_CUSTOM,
            EventParam(static_cast<engine::Object*>(this), group->levelPuzzle, group->gamePlayMode));
    else
        EventController::RaiseEvent(GameController::NEW_GAME);
    EventController::RaiseEvent(GameController::PUSH_REPLAY);
    // The new level's screen closes every other one; this covers a layout where it does not.
    if (IsShow()) Hide();
}

void PopupSetting::OnClickResume() {
    Hide();
}

void PopupSetting::OnClickHome() {
    // Unlike a restart, going home asks nothing about a milestone and does not mark the level as
    // lost.
    if (RetryChecks::AskGiveUpStreak(true)) return;
    const engine::Handle<PopupSetting> self(this);
    const auto goHome = [self] {
        EventController::RaiseEvent(GameController::SHOW_HOME);
        // Checked after the event, since the home screen may already have closed or destroyed this
        // popup.
        if (self && self->IsShow()) self->Hide();
    };
    ServicesController* services = Services();
    if (Game()->SfaVer == 4 && services) {
        services->ShowFullAdsWithTime(Game()->timeDelayFullAds, goHome,
                                      [] { Push(TrackingEvent::SFAPosition("home_setting")); });
        return;
    }
    goHome();
}

void PopupSetting::OnClickPolicy() {
    if (ServicesController* services = Services()) services->OpenPrivacyPolicyURL();
}

void PopupSetting::OnClickShop() {
    if (BasePopup* shop = Popups::AsBase<PopupShop>()) shop->Show();
}

void PopupSetting::OnClickRestore() {
    EventController::RaiseEvent(IAP_RESTORE_PURCHASE, EventParam());
}

} // namespace Zarvo
