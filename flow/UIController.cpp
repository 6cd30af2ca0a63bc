/*
 * Each event is matched by name to a handler, which swaps the shown screen through Show and sets
 * up what surrounds it. The isGameOver flag in the shared Game record ties the two outcomes
 * together: the win and lose handlers return at once when it is set and otherwise set it
 * themselves, so the first one decides the level. Nothing here clears the flag. Delayed steps are
 * static functions or lambdas without captures, so they hold no pointer to this controller and
 * look up what they need when they run.
 */
#include "flow/UIController.h"

#include <memory>
#include <typeinfo>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "core/util/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "flow/FeaturePopups.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenHomeSaga.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenLevelLose.h"
#include "flow/ScreenLevelWin.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"

namespace Zarvo {

namespace {
constexpr const char* SOUND_WIN = "Sound.SOUND_WIN";
constexpr const char* SOUND_LOSE = "Sound.SOUND_LOSE";

// Either the UI group or the screen may be absent; the call then does nothing and the screen
// already shown stays.
void Show(ScreenUI* screen) {
    if (UIGroup* ui = _BaseBehaviour::UI(); ui && screen) ui->ShowScreen(screen);
}
} // namespace

void UIController::LocateController() {
    Controllers::Add<UIController>(this);
}

bool UIController::IsActive() {
    return gameObject()->activeSelf();
}

void UIController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    // At most one branch runs for an event, and an event with another name passes without effect.
    if (gameEvent == GameController::NEW_GAME)
        OnNewGame();
    else if (gameEvent == GamePlayEvents::LEVEL_WIN)
        OnLevelWin();
    else if (gameEvent == GamePlayEvents::LEVEL_LOSE)
        OnLevelLose(param);
    else if (gameEvent == GameController::LEVEL_CONTINUE)
        OnLevelContinue();
    else if (gameEvent == GameController::NEW_GAME_CUSTOM)
        OnNewGameCustom();
    else if (gameEvent == GameController::SHOW_HOME)
        OnShowHome(param);
    else if (gameEvent == PlayerSecret::TICKET_CHANGE) {
        if (UIGroup* ui = UI()) ui->OnTicketChange();
    }
}

void UIController::InitScreenInGame() {
    Zarvo::ScreenInGame* screen = UIGroup::ScreenInGame();
    if (!screen) return;
    // The drive-out board takes the whole screen: the in-game controls stay off.
    const DriveOut::DriveOutGroup* driveOut = Pool::Find<DriveOut::DriveOutGroup>();
    // With no drive-out group in the pool, or with one that is switched off, this is true and the
    // controls are on.
    const bool isActive = !(driveOut && driveOut->gameObject()->activeSelf());
    screen->Init(PlayerData()->level, isActive, true);
    screen->UpdatePuzzleUI();
}

void UIController::OnNewGame() {
    Show(UIGroup::ScreenInGame());
    if (UIGroup* ui = UI()) {
        ui->SetActiveGoldPanel(false);
        ui->SetActiveTicketPanel(false);
    }
    InitScreenInGame();
    Zarvo::Game* game = Game();
    const PlayerSecret* player = PlayerData();
    const GamePlayGroup* gamePlay = GamePlay();
    if (game->isHaveRoundaboutPopup && player->level >= ROUNDABOUT_MIN_LEVEL && gamePlay &&
        gamePlay->isDriveOut()) {
        // The level's reward goes into Game before the popup is requested, so it is in place when
        // the popup opens. Without a config the earlier reward data stays, and the popup is still
        // requested.
        if (const GameConfig* config = Config())
            game->roundaboutRewardData =
                config->roundaboutRewardConfig.GetRoundaboutRewardData(player->level);
        // The offer opens at most once a level: its own Show sees to that.
        ShowFeaturePopup(FeaturePopup::Roundabout);
    }
    // This check does not depend on the roundabout offer above, so one level start may request
    // both popups.
    if (IsTryMatchingDue()) ShowFeaturePopup(FeaturePopup::TryMatching);
    if (Zarvo::ScreenLevelWin* win = UIGroup::ScreenLevelWin()) win->SetupRace();
}

// Unlike OnNewGame, this makes no offers and leaves the gold and ticket panels as they are. Both
// home screens are hidden explicitly, each only if it exists.
void UIController::OnNewGameCustom() {
    Show(UIGroup::ScreenInGame());
    InitScreenInGame();
    if (Zarvo::ScreenHome* home = UIGroup::ScreenHome()) home->Hide();
    if (Zarvo::ScreenHomeSaga* saga = UIGroup::ScreenHomeSaga()) saga->Hide();
}

void UIController::ShowScreenLevelWin() {
    Show(UIGroup::ScreenLevelWin());
}

void UIController::ShowScreenLevelLose() {
    Show(UIGroup::ScreenLevelLose());
}

void UIController::OnLevelWin() {
    Zarvo::Game* game = Game();
    if (game->isGameOver) return;
    EventController::RaiseEvent(SOUND_WIN, EventParam());
    // Set before the delay below starts: a loss raised during the 1.5 seconds before a match win
    // shows is dropped by the check in OnLevelLose.
    game->isGameOver = true;
    const GamePlayGroup* gamePlay = GamePlay();
    const TrafficEscape::TrafficEscapeGroup* trafficEscape = Pool::Find<TrafficEscape::TrafficEscapeGroup>();
    // A match level is recognised in two ways, by the current play mode or by the boss flag of the
    // traffic-escape group. Either group may be missing, and its half of the test is then false.
    const bool isMatch = (gamePlay && game->IsMatchLevel(gamePlay->gamePlayMode)) ||
                         (trafficEscape && trafficEscape->isBossMatchLevel);
    if (isMatch)
        engine::Tweens::DelayedCall(TIME_DELAY_WIN_MATCH, &UIController::ShowScreenLevelWin, true);
    else
        ShowScreenLevelWin();
    // On match levels the offer comes before the delayed win screen.
    if (!game->isHaveSagaMap) OfferRaceIfDue();
}

void UIController::OnLevelLose(const EventParam& param) {
    Zarvo::Game* game = Game();
    if (game->isGameOver) return;
    EventController::RaiseEvent(SOUND_LOSE, EventParam());
    game->isGameOver = true;
    if (param.p0.HasValue()) {
        // A payload of another kind is the raiser's fault: the screen keeps its last reason.
        if (const std::optional<LoseType> type = param.p0.Get<LoseType>()) {
            // The reason is set before any of the paths below shows the screen. An event without a
            // payload also leaves the last reason in place.
            if (Zarvo::ScreenLevelLose* lose = UIGroup::ScreenLevelLose()) lose->SetGameOverType(*type);
        }
    }
    // Without a saga map there is no interstitial and no delay, so the lose screen comes in the
    // same call.
    if (!game->isHaveSagaMap) {
        ShowScreenLevelLose();
        return;
    }
    engine::Tweens::DelayedCall(
        TIME_DELAY_LOSE_ADS,
        [] {
            // Fetched when the delay ends rather than captured at the loss, so a service that went
            // away in the meantime is noticed.
            ServicesController* services = Services();
            // Without the services no close step would ever run, so the lose screen has to be
            // shown directly.
            if (!services) {
                ShowScreenLevelLose();
                return;
            }
            // The close step runs in every case (also when no interstitial may show), so the lose
            // screen always comes.
            services->ShowFullAdsWithTime(
                Game()->timeDelayFullAds, [] { ShowScreenLevelLose(); },
                [] {
                    if (ServicesController* s = Services()) s->PushEvent(TrackingEvent::SFAPosition("lose"));
                });
        },
        true);
}

void UIController::OnLevelContinue() {
    // The panels are hidden as in OnNewGame, but InitScreenInGame is not run: the level goes on
    // with the set-up it already has.
    if (UIGroup* ui = UI()) {
        ui->SetActiveGoldPanel(false);
        ui->SetActiveTicketPanel(false);
    }
    Show(UIGroup::ScreenInGame());
}

void UIController::OnShowHome(const EventParam& param) {
    if (Game()->isHaveSagaMap) {
        if (Zarvo::ScreenHomeSaga* saga = UIGroup::ScreenHomeSaga()) {
            // The sender is looked at only after the saga screen is shown, and its type must be
            // exactly the win screen's; an event raised without a sender skips the check.
            Show(saga);
            // The race's end is checked by the race, which comes with its feature.
            if (param.sender.HasValue() && param.sender.type() == typeid(Zarvo::ScreenLevelWin))
                OfferRaceIfDue();
            return;
        }
    }
    // A scene without the map's screen still has a home to go to.
    if (Zarvo::ScreenHome* home = UIGroup::ScreenHome()) {
        Show(home);
        return;
    }
    // Nothing to go home to: the player would be left on no screen, so the normal progression starts.
    engine::Debug::LogError("UIController: SHOW_HOME without a home screen; starting a new game");
    // The mode must change before the event is raised, because handlers of NEW_GAME read it, among
    // them IsTryMatchingDue by way of OnNewGame.
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->gamePlayMode = GamePlayMode::Normal;
    EventController::RaiseEvent(GameController::NEW_GAME, EventParam());
}

bool UIController::IsRemoveAdsOfferDue() {
    return IsRemoveAdsOfferDue(DateTime::Now());
}

bool UIController::IsRemoveAdsOfferDue(const DateTime& now) {
    const Zarvo::Game* game = Game();
    const PlayerSecret* data = PlayerData();
    if (!game || !data || !game->isHaveSuggestNoads) return false;
    if (data->isBoughtStarterPack || data->isNoAds) return false;
    // The threshold is the first midnight after the install. For an install at 18:00 it lies 6
    // hours later: at 23:00 only 5 hours have passed and the offer waits, at 00:00 it may open.
    // Adding a day before cutting off the time carries over month and year ends. A clock set back
    // before the install gives a negative span and also waits.
    const DateTime install = data->installDate;
    const DateTime nextDay = install.AddDays(1);
    const DateTime midnight(nextDay.Year(), nextDay.Month(), nextDay.Day(), 0, 0, 0, install.Kind());
    if ((now - install).Ticks() < (midnight - install).Ticks()) return false;
    return data->session > REMOVE_ADS_MIN_SESSION && data->level > REMOVE_ADS_MIN_LEVEL;
}

void UIController::BehaviourStart() {
    // The offer is judged once, when this behaviour starts, and not again at level starts.
    if (IsRemoveAdsOfferDue()) ShowFeaturePopup(FeaturePopup::RemoveAds);
}

bool UIController::IsTryMatchingDue() {
    const Zarvo::Game* game = Game();
    const PlayerSecret* player = PlayerData();
    const GamePlayGroup* gamePlay = GamePlay();
    if (!game->isHaveMatchGame || !gamePlay || gamePlay->gamePlayMode != GamePlayMode::Normal) return false;
    if (player->isEnterMatchingMode) return false;
    // Level 11 gives 10 % 10 = 0 and passes, while level 20 gives 19 % 10 = 9 and does not. The
    // minimum is needed as well, because level 1 gives 0 % 10 = 0.
    return player->level > TRY_MATCHING_MIN_LEVEL && (player->level - 1) % TRY_MATCHING_EVERY == 0;
}

bool UIController::IsRaceOfferDue() {
    const Zarvo::Game* game = Game();
    if (!game->isHaveLevelRace || PlayerData()->levelTracking <= RACE_MIN_LEVEL) return false;
    // The race's record (joined today, running, offered) comes with the race: until then there is no race
    // to offer.
    return false;
}

void UIController::OfferRaceIfDue() {
    if (IsRaceOfferDue()) ShowFeaturePopup(FeaturePopup::LevelRace);
}

} // namespace Zarvo
