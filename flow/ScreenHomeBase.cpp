/*
 * Binds the shared home buttons once in Awake and recomputes what they show on each display.
 * ShowCommon is the core: it resets the dimming panel, then refreshes entries, counters and badges
 * from the game flags and the player's data, and last hides the board. Button visibility depends
 * on both a flag and an available popup, while some badges depend in turn on the button state set
 * just before them. Starting a level stores the mode in the play group and raises the new game
 * event.
 */
#include "flow/ScreenHomeBase.h"
#include "flow/PuzzleBadge.h"

#include <algorithm>
#include <string>

#include "core/data/Game.h"
#include "core/data/IDailyPuzzleState.h"
#include "core/data/IapPackages.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/Challenge.h"
#include "services/analytics/DAILYPUZZLE.h"
#include "services/analytics/HOMESCREEN.h"

namespace Zarvo {

namespace {
constexpr const char* EVENT_UNLOCK_PUZZLE = "UNLOCK_PUZZLE";

// Takes the event by value so it can be moved on. Without a services controller the event is
// dropped and the click still works.
template <class E> void Push(E event) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(std::move(event));
}
} // namespace

void ScreenHomeBase::Awake() {
    ScreenUI::Awake();
    // Plain listeners, as the home buttons are bound: ScreenUI's binder would drop other listeners.
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnClickPlay(); });
    if (btnSetting) btnSetting->onClick.AddListener([] { ShowFeaturePopup(FeaturePopup::Setting); });
    if (btnSpin)
        btnSpin->onClick.AddListener([] {
            ShowFeaturePopup(FeaturePopup::DailySpin);
            Push(TrackingEvent::ClickBtnDailySpin());
        });
    if (btnShop) btnShop->onClick.AddListener([] { ShowFeaturePopup(FeaturePopup::Shop); });
    if (btnNoads)
        btnNoads->onClick.AddListener([this] {
            // With packs on, the offer popup opens. Otherwise the purchase of the no-ads package
            // is requested straight away by event, with this screen as the sender.
            if (Game()->isHavePacks) {
                ShowFeaturePopup(FeaturePopup::RemoveAds);
                return;
            }
            EventController::RaiseEvent(
                "IAP_BUY_PACKAGES",
                EventParam(Boxed(static_cast<engine::Object*>(this)), Boxed(IapPackages::NoAds)));
        });
    if (btnChallenge)
        btnChallenge->onClick.AddListener([] {
            Push(TrackingEvent::ClickBtnChallenge());
            ShowFeaturePopup(FeaturePopup::ChallengeLevel);
        });
    if (btnPuzzle)
        btnPuzzle->onClick.AddListener([] {
            Push(TrackingEvent::ClickBtnPuzzle());
            ShowFeaturePopup(FeaturePopup::DailyPuzzle);
        });
    SetEvent(btnDailyPuzzle.Get(), [] {
        Push(TrackingEvent::ClickBtnPuzzle());
        ShowFeaturePopup(FeaturePopup::DailyChallenge);
    });
    SetEvent(btnLeaderboard.Get(), [] { ShowFeaturePopup(FeaturePopup::Leaderboard); });
    SetEvent(medalX2Btn.Get(), [] { ShowFeaturePopup(FeaturePopup::DoubleMedal); });
}

void ScreenHomeBase::Show() {
    ShowCommon();
}

void ScreenHomeBase::ShowEntry(engine::UI::Button* button, bool flag, FeaturePopup feature) {
    if (button) SetActive(button->gameObject(), flag && FindFeaturePopup(feature) != nullptr);
}

void ScreenHomeBase::ShowCommon() {
    ScreenUI::Show();
    const int level = PlayerData()->level;
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
    // Must come before UpdateChallenge, which may turn the panel on for the introduction. In the
    // other order the dimming would be lost at once.
    SetActive(blackPanel.Get(), false);
    ShowEntry(btnSetting.Get(), true, FeaturePopup::Setting);
    ShowEntry(btnShop.Get(), Game()->isHaveShop, FeaturePopup::Shop);
    UpdateNotiSpin();
    if (UIGroup* ui = UI()) ui->UpdateGoldText(PlayerData()->gold, 0.0f);
    // Virtual, so a derived screen with a further no-ads button refreshes it here as well.
    UpdateNoAds();
    UpdateChallenge();
    UpdateDailyPuzzle();
    // Pool::Find: a bare UI scene has no play-mode group to switch off.
    if (GamePlayGroup* group = Pool::Find<GamePlayGroup>()) group->HideAll();
    if (UIGroup* ui = UI()) ui->SetActiveTicketPanel(true);
}

void ScreenHomeBase::UpdateNotiSpin() {
    ShowEntry(btnSpin.Get(), true, FeaturePopup::DailySpin);
    // Free spins live in the daily spin's record, which comes with its feature.
    SetActive(notiSpin.Get(), false);
}

void ScreenHomeBase::UpdateNoAds() {
    const bool show = Game()->isHaveNoAds && !PlayerData()->isNoAds;
    if (btnNoads) SetActive(btnNoads->gameObject(), show);
}

void ScreenHomeBase::UpdateChallenge() {
    Zarvo::Game* game = Game();
    PlayerSecret* player = PlayerData();
    const bool shown = game->isHaveChallenge && FindFeaturePopup(FeaturePopup::ChallengeLevel) != nullptr;
    // The introduction is for a button the player can see; it waits for the feature otherwise.
    if (shown && player->level > LEVEL_INTRO_CHALLENGE && !player->isFirstTimeUnlockChallenge) {
        SetActive(blackPanel.Get(), true);
        if (effectChallenge) effectChallenge->Play();
        player->isFirstTimeUnlockChallenge = true;
        // The screen may be gone when the delay of 1.3 s ends, so the callback holds a handle to
        // the panel and not this.
        const engine::Handle<engine::GameObject> panel(blackPanel.Get());
        engine::Tweens::DelayedCall(TIME_INTRO_CHALLENGE, [panel] {
            if (panel) panel->SetActive(false);
        });
    }
    if (btnChallenge) SetActive(btnChallenge->gameObject(), shown);
    SetActive(notiChallenge.Get(), player->isHaveNotiChallenge());
}

void ScreenHomeBase::UpdateDailyPuzzle() {
    const Zarvo::Game* game = Game();
    const int level = PlayerData()->level;
    // The two limits differ in kind: at level 19 the puzzle button is hidden and at 20 it appears,
    // while the daily challenge button is visible early but can be pressed only from level 9, with
    // the unlock text shown up to 8.
    ShowEntry(btnPuzzle.Get(), game->isHavePuzzle && level >= LEVEL_PUZZLE, FeaturePopup::DailyPuzzle);
    ShowEntry(btnDailyPuzzle.Get(), game->isHaveDailyPuzzle, FeaturePopup::DailyChallenge);
    if (btnDailyPuzzle) btnDailyPuzzle->SetInteractable(level > LEVEL_DAILY_CHALLENGE);
    SetActive(txtUnlockDailyPuzzleObj.Get(), level <= LEVEL_DAILY_CHALLENGE);
    UpdatePuzzleNoti();
    // Runs after the button's visibility and interactable state are set above, because the badge
    // is derived from both.
    UpdateNotiDailyPuzzle();
}

void ScreenHomeBase::UpdateUILeaderboard() {
    const bool on = Game()->isHaveLeaderboard;
    ShowEntry(btnLeaderboard.Get(), on, FeaturePopup::Leaderboard);
    ShowEntry(medalX2Btn.Get(), on, FeaturePopup::DoubleMedal);
    UpdateLeaderboard();
}

void ScreenHomeBase::UpdateLeaderboard() {
    // The medal multiplier and its times are the league's, which comes with its feature.
}

// The handle is a plain object and not a Button, so the test of ShowEntry is written out here.
void ScreenHomeBase::UpdateUIWinstreak() {
    // The win-streak button and popup come with the win-streak feature.
    if (btnWinStreak)
        SetActive(btnWinStreak.Get(),
                  Game()->isHaveWinStreak && FindFeaturePopup(FeaturePopup::WinStreak) != nullptr);
}

void ScreenHomeBase::UpdatePuzzleNoti() {
    const IDailyPuzzleState* puzzles = Controllers::Get<IDailyPuzzleState>();
    // Without puzzle data the badge is hidden and the unlock event is not raised.
    if (!puzzles || !puzzles->Puzzles()) {
        SetActive(notiPuzzle.Get(), false);
        return;
    }
    ShowPuzzleBadge(notiPuzzle.Get(), *puzzles);
    // Raised on each refresh that has puzzle data, not just on an unlock, so a listener has to
    // decide for itself whether there is something to play.
    EventController::RaiseEvent(EVENT_UNLOCK_PUZZLE,
                                EventParam(static_cast<engine::Object*>(this), btnPuzzle.Get(),
                                           unlockPuzzleEffect.Get(), anim.Get()));
}

void ScreenHomeBase::UpdateNotiDailyPuzzle() {
    if (!Game()->isHaveDailyPuzzle) return;
    // activeInHierarchy also takes the parents into account, so a button inside a hidden group
    // gets no badge. Neither does one still locked by level.
    const bool interactable =
        btnDailyPuzzle && btnDailyPuzzle->gameObject()->activeInHierarchy() && btnDailyPuzzle->interactable();
    SetActive(notiDailyPuzzle.Get(), interactable && !PlayerData()->giftBoxDailyChallengeClaimed);
}

// Showing the screen does not touch this badge, so it keeps the last value given here.
void ScreenHomeBase::UpdateNotiShop(bool isActive) {
    SetActive(notiShop.Get(), isActive);
}

// Holds only until the next UpdateChallenge, which sets the badge again from the player's data.
void ScreenHomeBase::UpdateNotiChallenge(bool isActive) {
    SetActive(notiChallenge.Get(), isActive);
}

// The mode is stored before the event is raised, so listeners that start the level already read
// the new one. Without a play group the event is still raised. Hiding the screen is left to the
// callers.
void ScreenHomeBase::Play(GamePlayMode mode) {
    if (GamePlayGroup* group = Pool::Find<GamePlayGroup>()) group->gamePlayMode = mode;
    EventController::RaiseEvent(GameController::NEW_GAME);
}

void ScreenHomeBase::OnClickPlay() {
    Play(GamePlayMode::Normal);
    Push(TrackingEvent::ClickPlayLevel());
    Hide();
}

} // namespace Zarvo
