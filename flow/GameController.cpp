/*
 * Turns named game events into level state and tracking. OnEventRaise picks the handler; a start
 * puts the group on the in-game screen and gives it a level number, while an outcome puts up the
 * win or lose screen and then records the result in OnGameOver. The player's saved counters and
 * Game()->isGameOver are the state shared between these steps, and several of them depend on
 * order, since a counter may move between being played and being reported. Tracking goes through
 * the services when they exist and is dropped otherwise, without affecting the level flow.
 */
#include "flow/GameController.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/IDailyPuzzleState.h"
#include "core/data/PlayerSecret.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/Pool.h"
#include "core/ui/ConfettiGroup.h"
#include "core/util/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "flow/GamePlayGroup.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "services/ServicesController.h"
#include "services/analytics/AdjustAnalyticEventConfig.h"
#include "services/analytics/Challenge.h"
#include "services/analytics/DAILYPUZZLE.h"
#include "services/analytics/Level.h"
#include "services/analytics/MATCH.h"
#include "services/analytics/ResultLevel.h"

namespace Zarvo {

namespace {

engine::Component* ScreenOf(const std::function<engine::Component*()>& screen) {
    // An unset getter yields null; calling an empty std::function would throw.
    return screen ? screen() : nullptr;
}

void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

} // namespace

void GameController::LocateController() {
    Controllers::Add<GameController>(this);
}

bool GameController::IsActive() {
    return gameObject()->activeSelf();
}

void GameController::BehaviourAwake() {
    engine::Input::SetMultiTouchEnabled(true);
}

void GameController::BehaviourStart() {
    // The event configuration belongs to the services; until their configuration carries it, it is read
    // from the Pool, and an empty one leaves only the fixed rules.
    LoadEventLists(Pool::Get<AdjustAnalyticEventConfig>());
    PlayerData()->InitSkill();
    EventController::RaiseEvent(PlayerSecret::TICKET_CHANGE, EventParam());
    // The ticket event above is raised first, so its listeners are refreshed even when the
    // start-up choice is skipped.
    if (isSkipStartUpChoice) return;
    // A player whose levelTracking is still 1 or less goes straight into a level, even when the
    // home screen is enabled.
    if (Game()->isHaveHome && PlayerData()->levelTracking > 1)
        EventController::RaiseEvent(SHOW_HOME, EventParam());
    else
        EventController::RaiseEvent(NEW_GAME, EventParam());
}

void GameController::BehaviourUpdate(float deltaTime) {
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->OnUpdate(deltaTime);
}

void GameController::LoadEventLists(const AdjustAnalyticEventConfig* config) {
    if (!config) {
        // With all eight lists empty, Holds is false for every number, so the milestone events
        // stop and only the round-number "play_level_" events remain.
        for (std::vector<int>* list : {&m_ListLevelAttribution, &m_ListLevelFirstTimeAttribution,
                                       &ListEventInterAttribution, &ListEventReplay, &ListEventUseLightBulb,
                                       &ListEventUsePlane, &ListEventUseSkip, &ListEventCompleteFirstTime})
            list->clear();
        return;
    }
    m_ListLevelAttribution = config->GetListPlayLevel();
    m_ListLevelFirstTimeAttribution = config->GetListPlayLevelFirstTime();
    ListEventInterAttribution = config->GetListInter();
    ListEventReplay = config->GetListReplay();
    ListEventUseLightBulb = config->GetListUseLightBulb();
    ListEventUsePlane = config->GetListUsePlane();
    ListEventUseSkip = config->GetListUseSkip();
    ListEventCompleteFirstTime = config->GetListCompleteLevelFirstTime();
}

void GameController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    if (gameEvent == NEW_GAME) {
        // Cleared so that a skip in the previous level does not carry over into this one.
        Game()->isSkipReward = false;
        SetGameStateInGame();
        OnNewGame();
    } else if (gameEvent == NEW_GAME_CUSTOM) {
        OnNewGameCustom(param);
    } else if (gameEvent == GamePlayEvents::LEVEL_WIN) {
        OnLevelWin();
    } else if (gameEvent == GamePlayEvents::LEVEL_LOSE) {
        OnLevelLose();
    } else if (gameEvent == LEVEL_CONTINUE) {
        OnLevelContinue();
    } else if (gameEvent == LEVEL_SKIP) {
        OnLevelSkip(param);
    } else if (gameEvent == PUSH_REPLAY) {
        CountUse(PlayerData()->replayCount, ListEventReplay, "use_replay_");
    } else if (gameEvent == PUSH_HELPER_LIGHTBULB) {
        CountUse(PlayerData()->useHelperCount, ListEventUseLightBulb, "use_helper_bulb_idea_");
    } else if (gameEvent == PUSH_HELPER_PLANE) {
        CountUse(PlayerData()->usePlaneCount, ListEventUsePlane, "use_helper_plane_car_");
    } else if (gameEvent == PUSH_HELPER_SKIP) {
        CountUse(PlayerData()->useSkipCount, ListEventUseSkip, "user_skip_level_");
    } else if (gameEvent == ServicesController::PUSH_SHOW_INTER) {
        OnShowInter(param);
    }
}

void GameController::SetGameStateInGame() {
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->SetGameState(ScreenOf(gamePlay->ui.screenInGame));
}

void GameController::OnNewGame() {
    Zarvo::Game* game = Game();
    // The start stamp and flag resets come before the group check, so they happen even when no
    // level can be built.
    game->SetTimeStartLevel();
    game->isGameOver = false;
    game->isUsingHelicopter = false;

    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) {
        engine::Debug::LogError("GameController.OnNewGame: no play-mode group; no level is built");
        return;
    }
    PlayerSecret* player = PlayerData();
    int level = 0;
    switch (gamePlay->gamePlayMode) {
    case GamePlayMode::Normal:
        // Only the normal mode does this bookkeeping; the other modes have their own level
        // counters and must not touch countPlayLevel or levelFirstTime.
        PushPlayLevelEvent();
        level = player->level;
        break;
    case GamePlayMode::Hard:
        level = player->levelHard;
        break;
    case GamePlayMode::Insane:
        level = player->levelInsane;
        break;
    case GamePlayMode::Matching:
        // Keeps the number being played apart from levelMatch, which OnGameOver advances on a win
        // before it pushes the match result.
        player->levelMatchTracking = player->levelMatch;
        player->isEnterMatchingMode = true;
        Push(TrackingEvent::PlayMatchLevel());
        level = player->levelMatch;
        break;
    case GamePlayMode::DailyChallenge:
        level = player->levelDailyChallenge;
        break;
    default:
        // The daily-puzzle modes start only through "GamePlay.NEW_GAME_CUSTOM".
        return;
    }
    gamePlay->SetNewLevel(level);
}

void GameController::PushPlayLevelEvent() {
    PlayerSecret* player = PlayerData();
    const int level = player->level;
    // Counts attempts at the current level. A third start of level 7 makes it 3; the first start
    // of level 8 briefly makes it 4, and the block below resets it to 1.
    player->countPlayLevel += 1;
    player->levelTracking = level;

    // Holds only while the level differs from the last one recorded, so retries skip the
    // first-time event, the user property and the rating prompt.
    if (level != player->levelFirstTime) {
        player->levelFirstTime = level;
        player->countPlayLevel = 1;
        player->sessionStartLevel = player->session;
        Push(TrackingEvent::PlayLevelFirstTime());
        if (Holds(m_ListLevelFirstTimeAttribution, level))
            PushNamedEvent("play_level_first_time_" + std::to_string(level));
        if (ServicesController* services = Services()) {
            services->SetUserProperty("Level", std::to_string(level));
            if (Game()->isHaveRating && level == RATING_LEVEL) services->RateUs();
        }
    }

    Push(TrackingEvent::PlayLevel());
    // Sent on every start, retries included. Level 20 or 300 qualifies as a round number; 25 is
    // sent only when the list holds it.
    if (IsRoundLevel(level) || Holds(m_ListLevelAttribution, level))
        PushNamedEvent("play_level_" + std::to_string(level));
    EventController::RaiseEvent(DataController::SAVE_DATA, EventParam());
}

void GameController::OnGameOver() {
    Zarvo::Game* game = Game();
    PlayerSecret* player = PlayerData();
    GamePlayGroup* gamePlay = GamePlay();
    // The end is stamped before anything else, and even without a group.
    game->SetTimeEndLevel();
    if (!gamePlay) {
        engine::Debug::LogError("GameController.OnGameOver: no play-mode group; the result is not recorded");
        return;
    }
    // The answer depends on the game state, so the win or lose screen must already be set when
    // this method is called.
    const bool isWin = gamePlay->IsWin();
    const GamePlayMode mode = gamePlay->gamePlayMode;
    const bool isChallenge = gamePlay->isChallengeMode();

    // Must come before UpdateChallangeModeUnlock, which counts the completed hard entries: the
    // tenth hard win then counts at once.
    if (isChallenge && isWin) {
        const bool isHard = mode == GamePlayMode::Hard;
        std::vector<ChallengeLevelStatus>& list =
            isHard ? player->ListLevelHardUnlock : player->ListLevelInsaneUnlock;
        const int level = isHard ? player->levelHard : player->levelInsane;
        const auto it = std::find_if(list.begin(), list.end(),
                                     [level](const ChallengeLevelStatus& s) { return s.level == level; });
        // Entries are found by level number, not by position. A missing entry is only logged, and
        // the rest of the result is still recorded.
        if (it != list.end())
            it->isComplete = true;
        else
            engine::Debug::LogWarning(
                "GameController.OnGameOver: no " + std::string(isHard ? "hard" : "insane") +
                " challenge entry for level " + std::to_string(level) + "; nothing marked complete");
    }

    if (isWin) {
        // Has to run before AddLevel, because it works from the level just won: winning level 15
        // is what opens the first hard level.
        UpdateChallangeModeUnlock();
        EventController::RaiseEvent(UPDATE_WINSTREAK, EventParam());
        // Only a plain level advances the progression: a hard or insane board without the challenge
        // feature, or a matching one without the match feature, counts as one.
        const bool isOwnCounter = isChallenge || gamePlay->isPuzzleMode() || game->IsMatchLevel(mode) ||
                                  mode == GamePlayMode::DailyChallenge;
        if (!isOwnCounter) player->AddLevel();
    }

    // This mode finishes here with its own event, pushed before its counter advances; the save and
    // the general game-over event below are not reached.
    if (mode == GamePlayMode::DailyChallenge) {
        TrackingEvent::DailyPuzzleOver over;
        over.result = isWin;
        Push(over);
        if (isWin) player->AddLevelDailyChallenge();
        return;
    }

    // Also ends early. The counter has moved by the time the event is pushed, and
    // levelMatchTracking still holds the number that was played.
    if (game->IsMatchLevel(mode)) {
        if (isWin) player->AddLevelMatch();
        Push(TrackingEvent::MatchLevelOver());
        return;
    }

    // AddLevel may already have moved player->level, so the number comes from levelFirstTime,
    // stored when the normal level started.
    if (isWin && Holds(ListEventCompleteFirstTime, player->levelFirstTime))
        PushNamedEvent("complete_level_first_time_" + std::to_string(player->levelFirstTime));
    // Raised after the counters and challenge marks are updated, so listeners find the new values
    // in place.
    EventController::RaiseEvent(DataController::SAVE_DATA, EventParam());

    if (isChallenge) {
        Push(TrackingEvent::GameOverChallenge());
    } else if (gamePlay->isPuzzleMode()) {
        // The end time is set before the result event goes out. Without a puzzle controller the
        // event is still pushed.
        if (IDailyPuzzleState* puzzles = Controllers::Get<IDailyPuzzleState>())
            puzzles->SetEndTimePlay(DateTime::Now());
        TrackingEvent::DailyPuzzleOver over;
        over.result = isWin;
        Push(over);
    } else {
        // Only a win clears the saved level; a loss leaves it alone.
        if (isWin) player->ClearSaveLevel();
        Push(TrackingEvent::GameOver());
    }
}

void GameController::UpdateChallangeModeUnlock() {
    PlayerSecret* player = PlayerData();
    const int level = player->level;
    // The level test also protects the division below: for levels 11 to 14 it would truncate to 0
    // and open the first hard level too early.
    if (level < CHALLENGE_UNLOCK_FIRST_LEVEL || !Game()->isHaveChallenge) return;

    // Levels 15 to 19 give n = 0 and one hard level; level 27 gives (27 - 15) / 5 = 2 and so
    // three. The count is only ever raised, so a higher stored value stays.
    const int n = (level - CHALLENGE_UNLOCK_FIRST_LEVEL) / CHALLENGE_UNLOCK_STEP;
    if (n >= player->levelHardUnlock) player->levelHardUnlock = n + 1;

    const auto complete =
        std::count_if(player->ListLevelHardUnlock.begin(), player->ListLevelHardUnlock.end(),
                      [](const ChallengeLevelStatus& s) { return s.isComplete; });
    // Needs more than 9 completed, so ten. Insane levels then match the hard count: with 12 hard
    // levels open, 12 insane ones open too.
    if (complete > INSANE_UNLOCK_HARD_COMPLETE) player->levelInsaneUnlock = player->levelHardUnlock;
}

void GameController::UseTicket(const std::function<void()>& onUseTicket, const std::function<void()>& action,
                               const std::string& position) {
    PlayerSecret* player = PlayerData();
    // The callback runs after the ticket is spent, so it sees the reduced stock. Exactly one of
    // the two callbacks can run.
    if (player->ticket >= 1) {
        Push(TrackingEvent::UseTicket(position));
        player->AddTicket(-1, true);
        if (onUseTicket) onUseTicket();
    } else if (action) {
        action();
    }
}

void GameController::OnNewGameCustom(const EventParam& param) {
    // Both payloads are needed; a raise without them is the raiser's fault and starts nothing.
    const std::optional<int> level = param.p0.Get<int>();
    const std::optional<GamePlayMode> mode = param.p1.Get<GamePlayMode>();
    if (!level || !mode) {
        engine::Debug::LogError(std::string("GameController: ") + NEW_GAME_CUSTOM +
                                " needs a level (p0) and a play mode (p1); got p0=" + param.p0.ToString() +
                                " p1=" + param.p1.ToString());
        return;
    }
    // Cleared only once both payloads are known to be good, so a bad raise leaves a finished level
    // finished.
    Game()->isGameOver = false;
    SetGameStateInGame();
    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    // Stored before the build starts, so levelPuzzle already names the new level while
    // SetNewLevelCustom runs.
    gamePlay->levelPuzzle = *level;
    gamePlay->SetNewLevelCustom(*level, *mode);
}

void GameController::OnLevelWin() {
    // The flag is only read here, not set; another listener sets it after this handler, and a new
    // game or a continue clears it.
    if (Game()->isGameOver) return;
    GamePlayGroup* gamePlay = GamePlay();
    // The screen must change before OnGameOver, which asks the group whether the level was won.
    if (gamePlay) gamePlay->SetGameState(ScreenOf(gamePlay->ui.screenLevelWin));
    OnGameOver();
    // Read after OnGameOver, so after a normal win this is the level the player moves on to, not
    // the one just won.
    if (Game()->isHaveWinStreak && PlayerData()->level == WIN_STREAK_POPUP_LEVEL)
        Pool::Get<WinstreakSaveData>()->isShowPopup = true;
    if (ConfettiGroup* confetti = Pool::Find<ConfettiGroup>()) confetti->ShowConfetti();
}

void GameController::OnLevelLose() {
    if (Game()->isGameOver) return;
    GamePlayGroup* gamePlay = GamePlay();
    if (gamePlay) gamePlay->SetGameState(ScreenOf(gamePlay->ui.screenLevelLose));
    OnGameOver();
}

void GameController::OnLevelContinue() {
    // Without this the continued level could not end: OnLevelWin and OnLevelLose both return while
    // the flag is set.
    Game()->isGameOver = false;
    // A vehicle still driving when the level ended would otherwise finish its route into the continued
    // level: it goes back to its start tile (its tweens killed first).
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    if (!level) return;
    // Cars at rest keep their place, and those already out are left alone, so only unfinished
    // drives are undone.
    for (const engine::Handle<TrafficEscape::Car>& car : level->listCar)
        if (car && car->isMoving && !car->isGetOut) car->ResetCar();
}

void GameController::OnLevelSkip(const EventParam& param) {
    Zarvo::Game* game = Game();
    game->isSkipReward = false;
    // A bool payload of false cancels the skip altogether, and true skips with isSkipReward set.
    // With no payload, or one of another type, the level still finishes but isSkipReward stays
    // false.
    if (param.p0.HasValue() && param.p0.type() == typeid(bool)) {
        if (!param.p0.Value<bool>(false)) return;
        game->isSkipReward = true;
    }
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->SetFinishPlay();
}

// The counter is a reference into the player's data, so the increment persists there. With 10 in
// ListEventReplay, the tenth replay pushes "use_replay_10" and the eleventh pushes nothing unless
// 11 is listed.
void GameController::CountUse(int64_t& counter, const std::vector<int>& list, const std::string& prefix) {
    counter += 1;
    // The milestone numbers are 32-bit; the wrap of a 64-bit count is the intended reading.
    const int count = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(counter)));
    if (Holds(list, count)) PushNamedEvent(prefix + std::to_string(count));
}

void GameController::OnShowInter(const EventParam& param) {
    // The count arrives with the event and is not kept here; without a usable number no milestone
    // is checked.
    const std::optional<int64_t> count = param.p0.HasValue() ? param.p0.Get<int64_t>() : std::nullopt;
    if (!count) return;
    const int low = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(*count)));
    if (Holds(ListEventInterAttribution, low)) PushNamedEvent("inter_" + std::to_string(*count));
}

bool GameController::Holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void GameController::PushNamedEvent(const std::string& eventName) {
    // Without services the event is dropped, not queued, so a milestone passed at that moment is
    // not sent later.
    if (ServicesController* services = Services()) services->PushEvent(eventName, 1.0f, AnalyticParams());
}

// The value is widened to 64 bits before its sign is flipped, because the lowest int has no
// positive counterpart in 32 bits.
bool GameController::IsRoundLevel(int level) {
    // A damaged save may hold a level of 0 or below: its digits are read without the sign.
    int64_t rest = level < 0 ? -static_cast<int64_t>(level) : level;
    // Strips trailing zeros until one digit is left: 300 becomes 30, then 3, and passes; 120
    // becomes 12, whose last digit 2 fails. Single digits, 0 included, skip the loop and pass.
    while (rest >= 10) {
        if (rest % 10 != 0) return false;
        rest /= 10;
    }
    return true;
}

} // namespace Zarvo
