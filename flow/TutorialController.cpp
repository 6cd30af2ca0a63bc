/*
 * Decides on each new game which help to show and runs the pointing hand as a coroutine. A routine
 * locks the in-game buttons, shows the hand over a car and sleeps on a wait stored under an event
 * name; OnEventRaise releases that wait when the event arrives, and the routine hides the hand. A
 * new game first clears whatever the level before left behind. The explanation screens and the
 * match popup are simply shown, with no routine behind them.
 */
#include "flow/TutorialController.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenTutorialObstacle.h"
#include "flow/ScreenTutorialPedestrian.h"
#include "flow/ScreenTutorialTrafficLight.h"
#include "flow/UITutorial.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"

namespace Zarvo {

namespace {

// Null while no drive-out level exists, which the routine treats as no cars to wait for.
const DriveOut::CarsController* DriveOutCars() {
    const DriveOut::DriveOutLevel* level = _BaseBehaviour::DriveOutLevel();
    return level ? level->carsController.Get() : nullptr;
}

// The in-game buttons are locked while the hand shows.
void LockInGameButtons() {
    _BaseBehaviour::Game()->isInTutorial = true;
    if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->ActivateAllButton(false);
}

void Show(ScreenUI* screen) {
    if (!screen) return;
    if (UIGroup* ui = _BaseBehaviour::UI())
        ui->ShowScreen(screen);
    else
        screen->Show();
}

} // namespace

void TutorialController::LocateController() {
    Controllers::Add<TutorialController>(this);
}

bool TutorialController::IsActive() {
    return gameObject() && gameObject()->activeSelf();
}

void TutorialController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    (void)param;
    // Handled before the lookup below, because a new game clears the waits and would invalidate an
    // iterator found earlier.
    if (gameEvent == GameController::NEW_GAME)
        OnNewGame();
    else if (gameEvent == GameController::LEVEL_SKIP)
        OnLevelSkip();
    const auto it = m_DictYieldWait.find(gameEvent);
    if (it == m_DictYieldWait.end()) return;
    const std::shared_ptr<EventYieldWait> wait = it->second;
    // A wait serves one event: it leaves the map before it is released, and the local pointer
    // keeps it alive until then.
    m_DictYieldWait.erase(it);
    if (wait) wait->isKeepWaiting = false;
}

// The map holds one wait per event name, so a second call for the same name replaces the first,
// which this event then no longer releases. Shared ownership lets a routine read the flag after
// the entry is erased.
std::shared_ptr<EventYieldWait> TutorialController::WaitForEvent(const std::string& gameEvent) {
    auto wait = std::make_shared<EventYieldWait>();
    m_DictYieldWait[gameEvent] = wait;
    return wait;
}

void TutorialController::OnNewGame() {
    // Done here because a stopped routine never reaches its own HideTutorial.
    HideTutorial();
    // A routine of the level before would point at a board that is gone.
    StopAllCoroutines();
    m_DictYieldWait.clear();

    const GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    // These modes have their own boards, while the tutorials go by the level number of the
    // profile.
    if (gamePlay->isChallengeMode() || gamePlay->isPuzzleMode() ||
        Game()->IsMatchLevel(gamePlay->gamePlayMode))
        return;
    StartTutorial();
    if (gamePlay->gamePlayMode == GamePlayMode::Normal) ShowExplanation();
}

// Normally level 1 teaches driving out and level 2 the traffic escape. With difficultyVer 3 level
// 1 teaches the traffic escape and level 2 has no hand.
void TutorialController::StartTutorial() {
    const int level = PlayerData()->level;
    const bool isNoDriveOut = Game()->difficultyVer == 3;
    if (level == 1)
        StartCoroutine(isNoDriveOut ? TrafficEscapeTutorial() : DriveOutTutorial());
    else if (level == 2 && !isNoDriveOut)
        StartCoroutine(TrafficEscapeTutorial());
}

void TutorialController::ShowExplanation() {
    const int level = PlayerData()->level;
    const TrafficEscape::TrafficEscapeGroup* board = TrafficEscape();
    // A saved level skips the three explanation screens; the match popup below does not depend on
    // it.
    if (!PlayerData()->IsHaveSaveLevel()) {
        if (level == LEVEL_OBSTACLE && Game()->isHaveObstacle) Show(Pool::Find<ScreenTutorialObstacle>());
        if (level == LEVEL_PEDESTRIAN && board && board->IsPedestrianLevel())
            Show(Pool::Find<ScreenTutorialPedestrian>());
        if (level == LEVEL_TRAFFIC_LIGHT && board && board->IsTrafficLightLevel())
            Show(Pool::Find<ScreenTutorialTrafficLight>());
    }
    // The popup comes from a callback that may be unset or return null, so both are checked.
    if (level == LEVEL_MATCH && board && board->IsBossMatchLevel() && popupTutorialMatchLevel)
        if (BasePopup* popup = popupTutorialMatchLevel()) popup->Show();
}

void TutorialController::OnLevelSkip() {
    if (PlayerData()->level <= LAST_SKIP_LEVEL) HideTutorial();
}

// Without a hand the tutorial flag is cleared here, so that the game does not stay in the tutorial
// state.
void TutorialController::HideTutorial() {
    if (UITutorial* hand = uiTutorial.Get())
        hand->HideTutorial();
    else
        Game()->isInTutorial = false;
}

// Drops the waits as well, since the routine that gives up will not wait for them.
void TutorialController::SkipTutorial() {
    m_DictYieldWait.clear();
    HideTutorial();
}

engine::Routine TutorialController::DriveOutTutorial() {
    LockInGameButtons();
    // A car moved before the hand appears ends the tutorial as well.
    const std::shared_ptr<EventYieldWait> moved = WaitForEvent(DRIVE_OUT_CAR_MOVE);
    // Awaited through named waits: temporaries inside a co_await expression are not safe with every
    // compiler.
    const engine::WaitWhile carsStop{[moved] {
        // Cars are looked up at each check, so a level that disappears ends the wait instead of
        // leaving an old pointer in use.
        const DriveOut::CarsController* cars = DriveOutCars();
        return moved->isKeepWaiting && cars && cars->MovingCarsCount() > 0;
    }};
    co_await carsStop;
    // The wait ends either because the cars stopped or because the player moved one; in the second
    // case there is nothing left to teach.
    if (!moved->isKeepWaiting) {
        HideTutorial();
        co_return;
    }
    const DriveOut::CarsController* cars = DriveOutCars();
    const DriveOut::Car* car = cars ? cars->GetCarAtSuitableWaypoint() : nullptr;
    const DriveOut::DriveOutGroup* group = DriveOut();
    // Without a car, camera or hand there is nothing to point at, and waiting on would keep the
    // tutorial state on.
    if (!car || !group || !group->mainCamera || !uiTutorial) {
        SkipTutorial();
        co_return;
    }
    uiTutorial->ShowTutorial(tutCanvas.Get(), group->mainCamera.Get(), car->transform()->position());
    // Reuses the wait registered at the start, so a move made at any point since then is not
    // missed.
    const engine::WaitWhile move = EventYieldWait::Wait(moved);
    co_await move;
    HideTutorial();
}

engine::Routine TutorialController::TrafficEscapeTutorial() {
    LockInGameButtons();
    TrafficEscape::Car* car = getMovableCar ? getMovableCar() : nullptr;
    const TrafficEscape::TrafficEscapeGroup* group = TrafficEscape();
    engine::Camera* camera = group ? group->MainCamera() : nullptr;
    // The car comes from an optional callback; if it, the camera or the hand is absent the routine
    // ends at once.
    if (!car || !camera || !uiTutorial) {
        SkipTutorial();
        co_return;
    }
    uiTutorial->ShowTutorial(tutCanvas.Get(), camera, car->transform()->position());
    // The wait is registered after the hand is shown, so moves made before that do not count.
    const engine::WaitWhile move = EventYieldWait::Wait(WaitForEvent(TRAFFIC_ESCAPE_CAR_MOVE));
    co_await move;
    HideTutorial();
}

} // namespace Zarvo
