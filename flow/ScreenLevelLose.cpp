/*
 * Drives the screen shown after a lost level: Start ties the buttons to their handlers,
 * SetGameOverType opens the panel of one lose reason, and Show refreshes what depends on the
 * player data and the config. The continue handlers all go through PayContinue, which takes a
 * ticket or a rewarded ad, then runs a repair on the board and raises LEVEL_CONTINUE. The retry
 * and home handlers end in an event that starts a game or goes home, with streak and milestone
 * checks, loss bookkeeping and an ad before it on some routes. Show and PayContinue share a
 * pending flag, which blocks a second purchase, and a show counter, which voids ad callbacks from
 * an earlier showing.
 */
#include "flow/ScreenLevelLose.h"

#include <charconv>
#include <memory>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/ItemUI.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/RetryChecks.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"
#include "services/analytics/ResultLevel.h"

namespace Zarvo {

namespace {

// std::to_chars without a precision writes the shortest text that reads back as the same float:
// 30.0f gives "30" and 2.5f gives "2.5", where std::to_string would give "30.000000".
std::string ShortestFloat(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code of the result
    // is not looked at.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the string must be cut at result.ptr.
    return std::string(buffer, result.ptr);
}

// Without a services hub the event is dropped. It needs no screen, so ad callbacks can call it
// after the screen is gone.
void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

// Empty entries in the list are skipped, so a layout may leave some of them unset.
void SetObjectsActive(const std::vector<engine::Handle<engine::GameObject>>& objects, bool isActive) {
    for (const auto& obj : objects)
        if (obj) obj->SetActive(isActive);
}

} // namespace

void ScreenLevelLose::Start() {
    // OnRetryHandle brings the buttons of this list back when a popup stops the retry. The call
    // appends, so running Start twice would list the button twice.
    if (btnRetry) listButtonHideOnClick.push_back(btnRetry);
    SetEvent(btnAddMoves.Get(), [this] { OnClickAddMoves(); });
    SetEvent(btnRetry.Get(), [this] { OnClickRetry(); });
    SetEvent(btnHome.Get(), [this] { OnClickHome(); });
    SetEvent(btnRevive.Get(), [this] { OnClickRevive(); });
    SetEvent(btnNoThanks.Get(), [this] { OnClickNoThanks(); });
    SetEvent(btnContinue.Get(), [this] { OnClickContinueCarCrash(); });
    SetEvent(btnCarCrashRetry.Get(), [this] { OnClickRetryCarCrash(); });
    SetEvent(btnRetryStuck.Get(), [this] { OnClickRetryStuck(); });
    // The "OutOftime" buttons belong to the emergency panel's handlers; the "OutOfTime" ones
    // further down belong to the level timer. The names differ only in the case of one letter.
    SetEvent(btnContinueOutOftime.Get(), [this] { OnClickContinueEmergency(); });
    SetEvent(btnRetryOutOftime.Get(), [this] { OnClickRetryEmergency(); });
    SetEvent(btnContinueBarrier.Get(), [this] { OnClickContinueBarrier(); });
    SetEvent(btnRetryBarrier.Get(), [this] { OnClickRetryBarrier(); });
    SetEvent(btnContinueFatal.Get(), [this] { OnClickContinueFatal(); });
    SetEvent(btnRetryFatal.Get(), [this] { OnClickRetryFatal(); });
    SetEvent(btnContinueInstantDead.Get(), [this] { OnClickContinueInstantDead(); });
    SetEvent(btnRetryInstantDead.Get(), [this] { OnClickRetryInstantDead(); });
    SetEvent(btnContinueRedLight.Get(), [this] { OnClickContinueRedLight(); });
    SetEvent(btnRetryRedLight.Get(), [this] { OnClickRetryRedLight(); });
    SetEvent(btnContinueOutOfSlots.Get(), [this] { OnClickContinueOutOfSlots(); });
    SetEvent(btnRetryOutOfSlots.Get(), [this] { OnClickRetryOutOfSlots(); });
    SetEvent(btnContinueOutOfTime.Get(), [this] { OnClickContinueOutOfTime(); });
    SetEvent(btnRetryOutOfTime.Get(), [this] { OnClickRetryOutOfTime(); });
}

// The type is first turned into its panel, then every panel is compared with that one, so the
// panel of an earlier loss does not stay open. A new lose type needs a case in the switch and an
// entry in the list below.
void ScreenLevelLose::SetGameOverType(LoseType loseType) {
    const auto panelOf = [this](LoseType type) -> engine::GameObject* {
        switch (type) {
        case LoseType::OutOfMoves:
            return objOutOfMoves.Get();
        case LoseType::DontHitObstacle:
            return objObstacle.Get();
        case LoseType::CarCrash:
            return objCarCrash.Get();
        case LoseType::DontHitPedestrian:
            return objPedestrian.Get();
        case LoseType::Stuck:
            return objStuck.Get();
        case LoseType::Emergency:
            return objEmergency.Get();
        case LoseType::Barrier:
            return objBarrier.Get();
        case LoseType::Fatal:
            return objFatal.Get();
        case LoseType::InstantDead:
            return objInstantDead.Get();
        case LoseType::RedLight:
            return objRedLight.Get();
        case LoseType::MatchFail:
            return objOutOfSlots.Get();
        case LoseType::OutOfTime:
            return objOutOfTime.Get();
        }
        // Reached by a value that matches no case.
        return nullptr;
    };
    engine::GameObject* panel = panelOf(loseType);
    // The panel is null for an unknown type and also when the layout leaves that handle empty. The
    // warning gives the number of the type, and the method carries on.
    if (!panel)
        engine::Debug::LogWarning("lose screen: no panel for lose type " +
                                  std::to_string(static_cast<int>(loseType)));
    for (engine::GameObject* obj :
         {objOutOfMoves.Get(), objObstacle.Get(), objCarCrash.Get(), objPedestrian.Get(), objStuck.Get(),
          objEmergency.Get(), objBarrier.Get(), objFatal.Get(), objInstantDead.Get(), objRedLight.Get(),
          objOutOfSlots.Get(), objOutOfTime.Get()})
        SetActiveObjectIfMatch(obj, panel);
    // This object is shared by two lose reasons, so it cannot be in the one-of-many list above and
    // gets its own condition.
    SetActive(objDontHitObstacle.Get(),
              loseType == LoseType::DontHitObstacle || loseType == LoseType::DontHitPedestrian);
}

void ScreenLevelLose::Show() {
    // A new showing: the continues may be bought again, and rewards of ads from an earlier one are void.
    m_IsContinuePending = false;
    // An ad callback that captured 3 finds 4 here after the next showing and does nothing.
    ++m_ShowCount;

    ScreenUI::Show();
    if (UIGroup* ui = UI()) ui->SetActiveGoldPanel(true);

    GamePlayGroup* gamePlay = GamePlay();
    SetActive(btnHome.Get(), Game()->isHaveChallenge || gamePlay->isPuzzleMode());
    // A maxTime of 30 shows as "+30s".
    if (textTimer) textTimer->SetText("+" + ShortestFloat(gamePlay->maxTime) + "s");

    // In the puzzle modes the interstitial is requested as soon as the screen shows. Nothing waits
    // for its end, hence the empty first callback. While it runs, PayContinue turns continue
    // presses away.
    if (gamePlay->isPuzzleMode()) {
        if (ServicesController* services = Services())
            services->ShowFullAdsWithTime(
                Game()->timeDelayFullAds, [] {}, [] { Push(TrackingEvent::SFAPosition("puzzle_lose")); });
    }

    SetActive(objWinstreak.Get(), Game()->isHaveWinStreak && Pool::Get<WinstreakSaveData>()->isInWinstreak);
    UpdateMilestone();
    UpdateOffer();
    // The badges follow the ticket count from the first frame, not only after the next ticket change.
    UpdateTicket();
}

// The reward counts as at stake when this level has a milestone, the feature is on and the level
// was not given up before; GiveUpLevel sets isLoseLevel, which ends it. The view is visible only
// in Normal mode on top of that.
void ScreenLevelLose::UpdateMilestone() {
    PlayerSecret* player = PlayerData();
    const MilestoneConfig& milestones = Config()->milestoneConfig;
    const bool isMilestone = milestones.IsHaveMilestone(player->levelTracking);
    const bool isAtStake = isMilestone && Game()->isHaveMilestone && !player->isLoseLevel;
    // Without its view (not in every layout) there is nothing to show.
    if (!milestoneUI) return;
    SetActive(milestoneUI->gameObject(), isAtStake && GamePlay()->isNormalMode());
    if (!isAtStake) return;
    // An amount of 3 shows as "x3". When no reward data is found, the view keeps the data it had.
    if (const auto reward = milestones.GetMilestoneRewardData(player->levelTracking))
        milestoneUI->SetData(engine::UI::Sprite::MakeCircle(Config()->GetSpriteByReward(reward->type)),
                             "x" + std::to_string(reward->amount));
}

void ScreenLevelLose::UpdateOffer() {
    SetActive(offerGroup.Get(), Game()->isHaveLoseOffer);
}

// Exactly one of the two badge lists is on. The test matches the one in PayContinue, except that
// some continues do not accept tickets at all.
void ScreenLevelLose::UpdateTicket() {
    const bool isTicket = PlayerData()->ticket > 0 && Game()->isHaveTicket;
    SetObjectsActive(ticketObjs, isTicket);
    SetObjectsActive(adsObjs, !isTicket);
    // The ticket buttons of the shop feature are not in this build.
}

// ---- Continues ----

void ScreenLevelLose::PayContinue(bool isTicketAllowed, const std::string& ticketPosition,
                                  const std::function<void()>& repair, const std::function<void()>& beforeAd,
                                  const std::function<void()>& afterAd) {
    // The flag is raised before anything is paid, so a double press cannot spend two tickets or
    // start two ads. After a successful payment it stays set until the next Show.
    if (m_IsContinuePending) return;
    m_IsContinuePending = true;

    PlayerSecret* player = PlayerData();
    // With one ticket left, that ticket is spent and no ad is requested; with none, the code falls
    // through to the ad. UseTicket is the tracking event of this route, since beforeAd and afterAd
    // do not run on it.
    if (isTicketAllowed && Game()->isHaveTicket && player->ticket >= 1) {
        player->AddTicket(-1, true);
        Push(TrackingEvent::UseTicket(ticketPosition));
        Continue(repair);
        return;
    }

    ServicesController* services = Services();
    if (!services) {
        engine::Debug::LogError("lose screen: no services hub for the rewarded ad");
        // Nothing was paid, so the flag is freed on each early return from here on; otherwise the
        // continue buttons would stay dead until the next showing.
        m_IsContinuePending = false;
        return;
    }
    // Another ad (the lose interstitial) still runs: the hub would refuse this one without a word.
    if (services->IsShowingAd()) {
        m_IsContinuePending = false;
        return;
    }
    // The ad callbacks can run long after this method returns, when the screen may be destroyed or
    // shown again. The handle detects the first case, the copied counter the second.
    const engine::Handle<ScreenLevelLose> self(this);
    const int showCount = m_ShowCount;
    // Whatever ends the ad without its reward frees the continue buttons of the same showing again.
    const auto release = [self, showCount] {
        // If an ad bought in showing 2 ends during showing 3, the counts differ and a purchase
        // pending in showing 3 stays protected.
        if (self && self->m_ShowCount == showCount) self->m_IsContinuePending = false;
    };
    // Both callbacks and the check at the end share this flag, and the callbacks may outlive the
    // method, so it lives on the heap. It also covers a callback that runs inside ShowRewardAds:
    // without it, the last check would free the buttons right after a reward was granted.
    auto isSettled = std::make_shared<bool>(false);
    services->ShowRewardAds(
        [self, showCount, repair, beforeAd, afterAd, isSettled] {
            *isSettled = true;
            // This must come before the repair, because the repair lambdas capture the raw screen
            // pointer.
            if (!self || self->m_ShowCount != showCount) return;
            if (beforeAd) beforeAd();
            self->Continue(repair);
            if (afterAd) afterAd();
        },
        [release, isSettled] {
            *isSettled = true;
            // Only the flag is freed: no repair and no event, so the level stays lost.
            release();
        },
        true);
    // Not ready (the hub showed its toast): nothing runs, so the player may press again.
    if (!*isSettled && !services->IsShowingAd()) release();
}

// The repair runs first, so listeners of LEVEL_CONTINUE find the board already repaired. It may be
// empty, as for the out-of-time continue.
void ScreenLevelLose::Continue(const std::function<void()>& repair) {
    if (repair) repair();
    EventController::RaiseEvent(GameController::LEVEL_CONTINUE);
}

// Tickets are not accepted here, so the position text is never read. The reward is ADD_MOVES, that
// is 5 moves.
void ScreenLevelLose::OnClickAddMoves() {
    PayContinue(
        false, "", [this] { AddMoves(ADD_MOVES); }, nullptr,
        [] {
            Push(TrackingEvent::RewardAddMove());
            Push(TrackingEvent::SRAPosition("moves"));
        });
}

void ScreenLevelLose::OnClickContinueCarCrash() {
    PayContinue(
        false, "", [this] { SetContinue(); }, nullptr, [] { Push(TrackingEvent::SRAPosition("continue")); });
}

void ScreenLevelLose::OnClickRevive() {
    PayContinue(
        true, "revive",
        [this] {
            // One move comes with the revive; AddMoves hands it to the controller of the running
            // mode.
            AddMoves(1);
            SetRevive();
            SetupPedestriansMovement();
        },
        nullptr,
        [] {
            Push(TrackingEvent::SRAPosition("revive"));
            Push(TrackingEvent::RewardAdsRevive());
        });
}

void ScreenLevelLose::OnClickContinueEmergency() {
    PayContinue(
        true, "continue",
        [this] {
            GamePlay()->SetContinueEmergency();
            SetContinue();
        },
        nullptr, [] { Push(TrackingEvent::SRAPosition("continue")); });
}

void ScreenLevelLose::OnClickContinueBarrier() {
    PayContinue(
        true, "continue",
        [this] {
            SetContinue();
            // Goes straight to the traffic controller rather than through AddMoves, so it makes no
            // choice between the game modes.
            if (TrafficEscape::CarsController* cars = TrafficEscape()->carsController.Get())
                cars->AddMove(1, false);
            SetRevive();
        },
        nullptr, [] { Push(TrackingEvent::SRAPosition("continue")); });
}

void ScreenLevelLose::OnClickContinueFatal() {
    PayContinue(
        true, "continue",
        [this] {
            if (GamePlay()->IsMatchingMode()) UnlockLastMatchSlot();
            SetContinue();
            SetRevive();
        },
        nullptr, [] { Push(TrackingEvent::SRAPosition("continue")); });
}

// Works like the revive, but adds no move and reports its position as "continue".
void ScreenLevelLose::OnClickContinueInstantDead() {
    PayContinue(
        true, "continue",
        [this] {
            SetContinue();
            SetRevive();
            SetupPedestriansMovement();
        },
        nullptr,
        [] {
            Push(TrackingEvent::SRAPosition("continue"));
            Push(TrackingEvent::RewardAdsRevive());
        });
}

// The repair is the same, and so are the tracking events.
void ScreenLevelLose::OnClickContinueRedLight() {
    OnClickContinueInstantDead();
}

void ScreenLevelLose::OnClickContinueOutOfSlots() {
    PayContinue(
        true, "continue",
        [this] {
            const TrafficEscape::TrafficEscapeGroup* group = TrafficEscape();
            // A boss match level also uses the slot row even when the play group is not in
            // matching mode, so either condition opens the slot.
            if (GamePlay()->IsMatchingMode() || (group && group->isBossMatchLevel)) UnlockLastMatchSlot();
            SetContinue();
            SetRevive();
        },
        nullptr, [] { Push(TrackingEvent::SRAPosition("continue")); });
}

// Unlike the other continues it passes its tracking as beforeAd, so the position is pushed before
// LEVEL_CONTINUE is raised.
void ScreenLevelLose::OnClickContinueOutOfTime() {
    // The level timer gives its 30 s on the continue event; the board is left as it is.
    PayContinue(
        true, "continue_roundabout", nullptr, [] { Push(TrackingEvent::SRAPosition("continue_roundabout")); },
        nullptr);
}

// ---- Board repairs ----

void ScreenLevelLose::UnlockLastMatchSlot() {
    const TrafficEscape::GamePlayMatch* row = GamePlay()->MatchRow();
    // Without a row or slots there is nothing to open, and the continue still goes on. Only the
    // last entry is touched: in a row of 7, that is index 6.
    if (!row || row->lstSlotMatch.empty()) return;
    if (TrafficEscape::SlotMatch* last = row->lstSlotMatch.back().Get()) last->SetLock(false);
}

void ScreenLevelLose::AddMoves(int moves) {
    GamePlayGroup* gamePlay = GamePlay();
    if (gamePlay->isUnpuzzle()) {
        if (Unpuzzle::UnpuzzleGroup* unpuzzle = Unpuzzle(); unpuzzle && unpuzzle->carsController)
            unpuzzle->carsController->AddMoves(moves);
        // Returns even when the unpuzzle controller is absent, so the moves never reach the
        // traffic controller in this mode.
        return;
    }
    if (TrafficEscape::CarsController* cars = TrafficEscape()->carsController.Get())
        cars->AddMove(moves, false);
}

void ScreenLevelLose::SetContinue() {
    if (TrafficEscape::CarsController* cars = TrafficEscape()->carsController.Get()) cars->SetContinue();
}

void ScreenLevelLose::SetRevive() {
    if (TrafficEscape::CarsController* cars = TrafficEscape()->carsController.Get()) cars->SetRevive();
}

void ScreenLevelLose::SetupPedestriansMovement() {
    if (TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel()) level->SetupPedestriansMovement();
}

// ---- Retries ----

bool ScreenLevelLose::IsStreakBlocking() const {
    // A true result means the caller must stop. The ask can open a popup, so this is no mere
    // query, despite the const. The home button passes true instead of false.
    return RetryChecks::AskGiveUpStreak(false);
}

bool ScreenLevelLose::IsMilestoneBlocking() const {
    return RetryChecks::AskRetryMilestone();
}

// Call it only after the streak and milestone checks have let the player through: the saved level
// is cleared at once, and a cancelled popup would not bring it back.
void ScreenLevelLose::GiveUpLevel() {
    if (!GamePlay()->isNormalMode()) return;
    PlayerSecret* player = PlayerData();
    player->ClearSaveLevel();
    player->isLoseLevel = true;
}

void ScreenLevelLose::RestartPuzzle() {
    GamePlayGroup* gamePlay = GamePlay();
    if (gamePlay->isPuzzleMode()) {
        // The event carries the puzzle and its mode, so the same puzzle is started again.
        // GiveUpLevel is not called on this path.
        EventController::RaiseEvent(GameController::NEW_GAME_CUSTOM,
                                    EventParam(this, gamePlay->levelPuzzle, gamePlay->gamePlayMode));
        return;
    }
    // levelPuzzle means nothing outside the daily puzzles: the current level starts again, given up first.
    GiveUpLevel();
    EventController::RaiseEvent(GameController::NEW_GAME);
}

void ScreenLevelLose::PushClickRetry() {
    Push(TrackingEvent::ClickBtnRetry());
}

void ScreenLevelLose::OnRetryHandle(const std::string& eventName) {
    // The milestone is asked about only when the streak did not block, so one press does not raise
    // both questions.
    if (IsStreakBlocking() || IsMilestoneBlocking()) {
        // The popup that asks may be cancelled: the retry that opened it must still be there.
        ActivateHideOnClickButtons();
        return;
    }
    GiveUpLevel();
    // With the saga map the retry leads home instead of into a new game, and no ad is requested.
    if (Game()->isHaveSagaMap) {
        EventController::RaiseEvent(GameController::SHOW_HOME);
        return;
    }
    ServicesController* services = Services();
    // Captures nothing, so it still works as an ad callback once the screen is gone. Without a hub
    // it runs directly, and the retry does not depend on ads.
    const auto newGame = [] { EventController::RaiseEvent(GameController::NEW_GAME); };
    if (!services) {
        newGame();
        return;
    }
    // The position name is used only for ad tracking; it does not change the retry itself.
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, newGame,
                                  [eventName] { Push(TrackingEvent::SFAPosition(eventName)); });
}

void ScreenLevelLose::OnClickRetry() {
    PushClickRetry();
    // A puzzle restarts at once, without the checks and the interstitial of OnRetryHandle.
    if (GamePlay()->isPuzzleMode())
        RestartPuzzle();
    else
        OnRetryHandle("retry");
}

void ScreenLevelLose::OnClickRetryCarCrash() {
    OnRetryHandle("retry_crash");
}

void ScreenLevelLose::OnClickNoThanks() {
    OnRetryHandle("nothanks");
}

// Only the streak is asked about here, and RestartPuzzle then raises its event without an
// interstitial.
void ScreenLevelLose::OnClickRetryStuck() {
    if (IsStreakBlocking()) return;
    RestartPuzzle();
}

void ScreenLevelLose::OnClickRetryEmergency() {
    if (IsStreakBlocking()) return;
    RestartPuzzle();
}

void ScreenLevelLose::OnClickRetryBarrier() {
    RestartPuzzle();
}

void ScreenLevelLose::OnClickRetryFatal() {
    if (IsStreakBlocking()) return;
    if (GamePlay()->IsMatchingMode())
        EventController::RaiseEvent(GameController::NEW_GAME);
    else
        RestartPuzzle();
}

void ScreenLevelLose::OnClickRetryInstantDead() {
    PushClickRetry();
    // This check also covers the puzzle route, as RestartPuzzle makes none. On the other route
    // OnRetryHandle asks again, which happens only if this ask did not block.
    if (IsStreakBlocking()) return;
    if (GamePlay()->isPuzzleMode())
        RestartPuzzle();
    else
        OnRetryHandle("retry");
}

void ScreenLevelLose::OnClickRetryRedLight() {
    PushClickRetry();
    if (GamePlay()->isPuzzleMode())
        RestartPuzzle();
    else
        OnRetryHandle("retry");
}

void ScreenLevelLose::OnClickRetryOutOfSlots() {
    EventController::RaiseEvent(GameController::NEW_GAME);
}

void ScreenLevelLose::OnClickRetryOutOfTime() {
    OnRetryHandle("retry");
}

// ---- Home ----

void ScreenLevelLose::OnClickHome() {
    // A streak that is not yet won asks to be given up; the milestone as for a retry.
    if (RetryChecks::AskGiveUpStreak(true)) return;
    if (IsMilestoneBlocking()) return;
    GiveUpLevel();
    const engine::Handle<ScreenLevelLose> self(this);
    const auto goHome = [self] {
        EventController::RaiseEvent(GameController::SHOW_HOME);
        // Checked after the event, because the screen may have gone while an ad ran or while
        // SHOW_HOME was handled. Going home itself does not need the screen.
        if (!self) return;
        if (UIGroup* ui = UI())
            ui->HideScreen(self.Get(), true);
        else
            self->Hide();
    };
    ServicesController* services = Services();
    // Going home waits for the interstitial only with this setting and a hub; otherwise goHome
    // runs at once.
    if (Game()->SfaVer == 4 && services) {
        services->ShowFullAdsWithTime(Game()->timeDelayFullAds, goHome,
                                      [] { Push(TrackingEvent::SFAPosition("home_lose")); });
        return;
    }
    goHome();
}

void ScreenLevelLose::LocateScreen() {
    // Registers the screen under its own type, so that it can be fetched from the Pool by that
    // type.
    Pool::Set<ScreenLevelLose>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
