/*
 * Turns the outcome of a level into one delayed start of the next. OnEventRaise picks a step,
 * Schedule keeps at most one of them pending, and the step raises an event that starts a level.
 * That event comes back to OnEventRaise, where CancelPending finds nothing to stop because the
 * pending id was cleared before the step ran.
 */
#include "flow/ScreenlessFlow.h"

#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "flow/Game.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"

namespace Zarvo {

void ScreenlessFlow::LocateController() {
    Controllers::Add<ScreenlessFlow>(this);
}

bool ScreenlessFlow::IsActive() {
    return gameObject()->activeSelf();
}

void ScreenlessFlow::BehaviourAwake() {
    GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
    if (!gamePlay) return;
    GamePlayUi& ui = gamePlay->ui;
    // Reuses the component when the handle is still valid and returns a getter with its own copy
    // of the handle, which gives null once the component is gone.
    auto standIn = [this](engine::Handle<StandInScreen>& handle) {
        if (!handle) handle = gameObject()->AddComponent<StandInScreen>();
        return [h = handle]() -> engine::Component* { return h.Get(); };
    };
    if (!ui.screenInGame) ui.screenInGame = standIn(m_ScreenInGame);
    if (!ui.screenLevelWin) ui.screenLevelWin = standIn(m_ScreenLevelWin);
    if (!ui.screenLevelLose) ui.screenLevelLose = standIn(m_ScreenLevelLose);
}

void ScreenlessFlow::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == GameController::LEVEL_WIN || gameEvent == GameController::LEVEL_LOSE) {
        // The first outcome of a level counts; the game flow has already handled it.
        if (Game()->isGameOver) return;
        // Set before the step is scheduled: a win followed by a loss within the delay leaves the
        // win's start in place.
        Game()->isGameOver = true;
        Schedule(gameEvent == GameController::LEVEL_WIN ? &ScreenlessFlow::StartNext : &ScreenlessFlow::Retry,
                 TIME_DELAY_NEXT);
    } else if (gameEvent == GameController::SHOW_HOME) {
        // Outside the dispatch of "SHOW_HOME", so every listener sees it before the level starts.
        Schedule(&ScreenlessFlow::StartHome, 0.0f);
    } else if (gameEvent == GameController::NEW_GAME || gameEvent == GameController::NEW_GAME_CUSTOM ||
               gameEvent == GameController::LEVEL_CONTINUE) {
        // Someone else moved the level on: a pending start would skip or repeat a level.
        CancelPending();
    }
}

void ScreenlessFlow::Schedule(void (ScreenlessFlow::*step)(), float delay) {
    // The newest request replaces an older one, so two starts cannot follow each other.
    CancelPending();
    m_Pending = Invoke(
        [this, step] {
            // Cleared first, since the step raises an event that leads to CancelPending, which
            // would otherwise stop the routine now running.
            m_Pending = 0;
            (this->*step)();
        },
        delay, true);
}

void ScreenlessFlow::CancelPending() {
    if (m_Pending != 0) StopCoroutine(m_Pending);
    m_Pending = 0;
}

void ScreenlessFlow::StartNext() {
    GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
    // A win in a puzzle level, for instance, continues in the normal mode, while match levels stay
    // in theirs.
    if (gamePlay && gamePlay->gamePlayMode != GamePlayMode::Matching)
        gamePlay->gamePlayMode = GamePlayMode::Normal;
    EventController::RaiseEvent(GameController::NEW_GAME, EventParam());
}

void ScreenlessFlow::Retry() {
    GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
    if (gamePlay && gamePlay->isPuzzleMode()) {
        // The event carries the puzzle's level and mode, so the same board is started.
        EventController::RaiseEvent(
            GameController::NEW_GAME_CUSTOM,
            EventParam(Boxed(), Boxed(gamePlay->levelPuzzle), Boxed(gamePlay->gamePlayMode)));
        return;
    }
    EventController::RaiseEvent(GameController::NEW_GAME, EventParam());
}

void ScreenlessFlow::StartHome() {
    // Unlike StartNext this leaves the match mode too.
    if (GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>()) gamePlay->gamePlayMode = GamePlayMode::Normal;
    EventController::RaiseEvent(GameController::NEW_GAME, EventParam());
}

} // namespace Zarvo
