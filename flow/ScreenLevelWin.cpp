/*
 * Plays out the end of a won level, from opening the screen to choosing what runs next. Show
 * recomputes the widgets from the game flags and the profile, then starts two independent steps,
 * the reward panel and the car, which both report through ShowButtons. A press on next runs
 * OnNext, then Route once the car is out, and RouteAfterAds when an ad is asked for on the way.
 * m_IsCarArrived settles the order of the two reports and m_IsLeaving blocks a second press; Show
 * clears both. Callbacks that may come late hold handles, so they do nothing once the screen is
 * gone.
 */
#include "flow/ScreenLevelWin.h"

#include <algorithm>
#include <string>

#include "core/data/Game.h"
#include "core/data/IapPackages.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/Popups.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CarMovementCinematic.h"
#include "flow/EndGameX2Value.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/RewardEndgame.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenHomeSaga.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"

namespace Zarvo {

namespace {

// A feature's popup, when its feature is in the build.
void ShowPopup(BasePopup* popup) {
    if (popup) popup->Show();
}

// Without a services controller the event is dropped.
void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

void Raise(const char* name, EventParam param = {}) {
    EventController::RaiseEvent(name, std::move(param));
}

// With no play-mode group the level counts as an ordinary one.
bool IsChallenge() {
    const GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
    return gamePlay && gamePlay->isChallengeMode();
}

} // namespace

// Looked up afresh on each call; Show and OnNext take null as a car that has already finished its
// drive.
CarMovementCinematic* ScreenLevelWin::carCinematic() const {
    const GamePlayGroup* gamePlay = GamePlay();
    engine::GameObject* car = gamePlay ? gamePlay->carCinematic.Get() : nullptr;
    return car ? car->GetComponent<CarMovementCinematic>() : nullptr;
}

engine::GameObject* ScreenLevelWin::X2Object() const {
    return EndGameX2Value ? EndGameX2Value->gameObject() : nullptr;
}

// Both no-ads buttons lead to the same handler, since Show leaves at most one of them visible.
void ScreenLevelWin::Start() {
    SetEvent(btnNext.Get(), [this] { OnNext(); });
    SetEvent(btnNoads2.Get(), [this] { OnClickNoAds(); });
    SetEvent(btnShop.Get(), [] { ShowPopup(Popups::AsBase<PopupShop>()); });
    if (btnNoads) btnNoads->onClick.AddListener([this] { OnClickNoAds(); });
}

void ScreenLevelWin::Show() {
    // Already open: showing again would pay the level reward a second time.
    if (IsShow()) return;
    // Cleared before the reward panel and the car start, because ShowButtons reads the arrival
    // flag and OnNext ignores presses while the leaving flag is set.
    m_IsCarArrived = false;
    m_IsLeaving = false;
    ScreenUI::Show();

    if (txtLevel) {
        const GamePlayGroup* gamePlay = GamePlay();
        // With the profile at level 8 the title reads "Level 7"; the lower bound keeps it from
        // falling under 1. Other modes get an empty title.
        const bool isNormal = gamePlay && gamePlay->isNormalMode();
        // The profile already counts the next level.
        txtLevel->SetText(isNormal ? "Level " + std::to_string(std::max(1, PlayerData()->level - 1)) : "");
    }

    UpdateShopSkill();
    if (UIGroup* ui = UI()) ui->SetActiveGoldPanel(true);
    UpdateShop();
    // Must come before the car: it hides the x1/x2 pair, and without a cinematic ShowButtons(true)
    // runs at once and would have its result undone.
    UpdateButtons();
    if (CarMovementCinematic* car = carCinematic())
        car->ShowCarIn();
    else
        ShowButtons(true); // no cinematic in the scene: the car counts as arrived
    UpdateNoAds();

    const Zarvo::Game* game = Game();
    // Hides the widget that DelayAds will pick for the same flags. Without a cinematic DelayAds
    // has already run and noted it as visible, so it still comes back after the delay.
    if (game->SfaVer == 3) {
        if (IsChallenge() || !game->isHaveShopSkill)
            SetActive(btnNext.Get(), false);
        else
            SetActive(X2Object(), false);
    }

    // UpdateNoAds has switched both buttons together, so this must follow it: the ticket flag
    // keeps btnNoads2, its absence keeps btnNoads.
    const bool noAdsOffer = game->isHaveNoAds && !PlayerData()->isNoAds;
    SetActive(btnNoads.Get(), !game->isHaveTicket && noAdsOffer);
    SetActive(btnNoads2.Get(), game->isHaveTicket && noAdsOffer);

    // No race in this build: the strip stays hidden.
    SetActive(raceEndGame.Get(), false);
    UpdateRace();
    // The ticket and ad badges follow the ticket count from the first frame, not only after a change.
    UpdateTicket();
    // No league configuration in this build: the icon keeps the layout's picture.
    SetActive(rankImg.Get(), game->isHaveLeaderboard);
}

// Swaps the plain next button for the x1/x2 pair. Without the flag nothing changes and next stays
// the way on.
void ScreenLevelWin::UpdateShopSkill() {
    if (!Game()->isHaveShopSkill) return;
    SetActive(btnNext.Get(), false);
    if (EndGameX2Value) EndGameX2Value->ActiveButtons(true);
    SetActive(X2Object(), true);
}

void ScreenLevelWin::UpdateShop() {
    SetActive(btnShop.Get(), Game()->isHaveShop);
}

// The pair stays hidden until ShowButtons(true) brings it back through UpdateShopSkill.
void ScreenLevelWin::UpdateButtons() {
    SetActive(X2Object(), false);
    const engine::Handle<ScreenLevelWin> self(this);
    UpdateRewardEndGame([self] {
        if (self) self->ShowButtons(false);
    });
}

// With the flag off or no panel set, onDone runs before this returns; otherwise it is handed to
// the panel. Callers must cope with both timings.
void ScreenLevelWin::UpdateRewardEndGame(std::function<void()> onDone) {
    const bool isReward = Game()->isHaveRewardEndGame;
    SetActive(RewardEndgame.Get(), isReward);
    // No league record in this build: no medals are added or shown.
    if (isReward && RewardEndgame) {
        RewardEndgame->SetProgressReward(std::move(onDone));
        return;
    }
    if (onDone) onDone();
}

// The two reports may come in either order: false then true shows next on arrival, true then false
// leaves it as it is.
void ScreenLevelWin::ShowButtons(bool isShow) {
    if (isShow) m_IsCarArrived = true;
    // Once the car has arrived the way on stays: a later completion of the reward panel must not take
    // the next button away.
    if (isShow || !m_IsCarArrived) SetActive(btnNext.Get(), isShow);
    if (isShow) UpdateShopSkill();
    // Comes after UpdateShopSkill so that challenge levels end with the single next button,
    // whatever the shop-skill flag chose.
    if (IsChallenge()) UpdateChallenge();
    if (isShow) {
        // Last, because HideForAds notes whether its object is visible at the moment of the call.
        DelayAds();
        DelayAdsPuzzle();
    }
}

void ScreenLevelWin::UpdateChallenge() {
    SetActive(btnNext.Get(), true);
    if (EndGameX2Value) EndGameX2Value->ActiveButtons(false);
    SetActive(X2Object(), false);
}

// The routing after next continues in close, so without services it is called at once and the
// player is not left on this screen.
void ScreenLevelWin::RequestInterstitial(const char* position, std::function<void()> close) {
    ServicesController* services = Services();
    if (!services) {
        if (close) close();
        return;
    }
    // Copied into a string so that the callback owns the text and does not depend on the caller's
    // pointer.
    const std::string where = position;
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, std::move(close),
                                  [where] { Push(TrackingEvent::SFAPosition(where)); });
}

void ScreenLevelWin::HideForAds(engine::GameObject* object) {
    if (!object) return;
    // Only what was visible comes back: the x1/x2 pair must not appear beside a reward already paid.
    const bool wasShown = object->activeSelf();
    object->SetActive(false);
    const engine::Handle<ScreenLevelWin> self(this);
    // The object may be destroyed during the 1.1 s of waiting, so it is checked again before it is
    // shown.
    const engine::Handle<engine::GameObject> target(object);
    engine::Tweens::DelayedCall(
        TIME_DELAY_ADS,
        [self, target, wasShown] {
            // The close callback is empty because nothing waits for this ad: the second delay
            // counts from the request, not from the ad's end.
            if (PlayerData()->level > 2 && self) self->RequestInterstitial("win", [] {});
            engine::Tweens::DelayedCall(
                TIME_SHOW_AFTER_ADS,
                [target, wasShown] {
                    if (target && wasShown) target->SetActive(true);
                },
                true);
        },
        true);
}

// Hides whichever widget carries the way on: next for challenge levels or without the shop skill,
// otherwise the x1/x2 pair.
void ScreenLevelWin::DelayAds() {
    if (Game()->SfaVer != 3) return;
    if (IsChallenge() || !Game()->isHaveShopSkill)
        HideForAds(btnNext ? btnNext->gameObject() : nullptr);
    else
        HideForAds(X2Object());
}

void ScreenLevelWin::DelayAdsPuzzle() {
    const GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay || !gamePlay->isPuzzleMode()) return;
    // If the pair is already hidden here it stays hidden afterwards, as its earlier state was
    // inactive.
    HideForAds(X2Object());
}

void ScreenLevelWin::UpdateNoAds() {
    const bool isOn = Game()->isHaveNoAds && !PlayerData()->isNoAds;
    SetActive(btnNoads.Get(), isOn);
    SetActive(btnNoads2.Get(), isOn);
}

// With packs the player chooses in a popup; without them the purchase of the no-ads package is
// requested directly, with this screen as the sender.
void ScreenLevelWin::OnClickNoAds() {
    if (Game()->isHavePacks) {
        ShowPopup(Popups::AsBase<PopupRemoveAds>());
        return;
    }
    Raise(EVENT_IAP_BUY_PACKAGES,
          EventParam(Boxed(static_cast<engine::Object*>(this)), Boxed(IapPackages::NoAds)));
}

void ScreenLevelWin::UpdateRace() {
    // No race record in this build: as with the race flag off.
}

void ScreenLevelWin::SetupRace() {
    // No race record in this build: as with the race flag off.
}

void ScreenLevelWin::UpdateNotiShop(bool isActive) {
    SetActive(notiShop.Get(), isActive);
}

void ScreenLevelWin::UpdateTicket() {
    if (EndGameX2Value) EndGameX2Value->UpdateTicket();
    if (RewardEndgame) RewardEndgame->UpdateTicket();
}

void ScreenLevelWin::OnNext() {
    if (m_IsLeaving) return;
    // Set before the car starts, so presses during the drive out cannot route twice.
    m_IsLeaving = true;
    Push(TrackingEvent::ClickBtnNext());
    const engine::Handle<ScreenLevelWin> self(this);
    auto route = [self] {
        if (self) self->Route();
    };
    if (CarMovementCinematic* car = carCinematic())
        car->ShowCarOut(route);
    else
        route();
}

// The first branch that matches decides and returns, so the order of the checks is their priority.
void ScreenLevelWin::Route() {
    const GamePlayGroup* gamePlay = GamePlay();
    Zarvo::Game* game = Game();
    const PlayerSecret* player = PlayerData();
    const GamePlayMode mode = gamePlay ? gamePlay->gamePlayMode : GamePlayMode::Normal;

    // The first match levels, up to levelMatch 3, lead straight on without an ad.
    if (gamePlay && gamePlay->IsMatchingMode() && player->levelMatch <= 3) {
        Raise(GameController::NEW_GAME);
        return;
    }
    if (gamePlay && gamePlay->isPuzzleMode()) {
        Raise(GameController::SHOW_HOME);
        ShowPopup(Popups::AsBase<PopupDailyPuzzle>());
        // No new game is raised on this path, so the game-over flag is cleared here.
        game->isGameOver = false;
        return;
    }
    if (game->isHaveSagaMap) {
        if (Zarvo::ScreenHomeSaga* saga = UIGroup::ScreenHomeSaga()) saga->isAnimNextLevel = true;
        // With sagaVer 2 a profile at level 9 goes straight into the level; at level 10 it goes to
        // the home screen.
        if (game->sagaVer == 2 && player->level <= 9)
            Raise(GameController::NEW_GAME);
        else
            Raise(GameController::SHOW_HOME, EventParam(Boxed(static_cast<engine::Object*>(this))));
        return;
    }
    // This variant asks for its ad in DelayAds, after the car's arrival, so none is requested
    // here.
    if (game->SfaVer == 3) {
        Raise(GameController::NEW_GAME);
        return;
    }
    const int sfa = game->SfaVer;
    // Variant 2 needs a level of at least 3 and variant 4 a levelTracking of at least 9; other
    // values pass. With variant 2 at level 2 the first part is false, and an ad is asked for only
    // in a match level or a daily challenge.
    const bool isAds = ((sfa != 2 || player->level > 2) && (sfa != 4 || player->levelTracking > 8)) ||
                       game->IsMatchLevel(mode) || (gamePlay && gamePlay->IsDailyChallengeMode());
    if (isAds) {
        const engine::Handle<ScreenLevelWin> self(this);
        RequestInterstitial("next", [self] {
            if (self) self->RouteAfterAds();
        });
        return;
    }
    Raise(GameController::NEW_GAME);
}

void ScreenLevelWin::RouteAfterAds() {
    const GamePlayGroup* gamePlay = GamePlay();
    UIGroup* ui = UI();
    // The win streak comes before the mode checks and shows the home screen directly, without
    // raising SHOW_HOME. If there is no home screen the checks below decide.
    if (Game()->isHaveWinStreak && ui) {
        if (ScreenUI* home = UIGroup::ScreenHome()) {
            ui->HideScreen(this, true);
            ui->ShowScreen(home);
            return;
        }
    }
    if (gamePlay && gamePlay->IsDailyChallengeMode()) {
        Raise(GameController::SHOW_HOME);
        ShowPopup(Popups::AsBase<PopupDailyChallenge>());
        return;
    }
    if (gamePlay && gamePlay->isChallengeMode()) {
        // Without the picker (its feature not in the build) challenge levels go on as the others.
        if (BasePopup* picker = Popups::AsBase<PopupChallengeLevel>()) {
            picker->Show();
            return;
        }
    }
    Raise(GameController::NEW_GAME);
}

void ScreenLevelWin::LocateScreen() {
    Pool::Set<ScreenLevelWin>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
