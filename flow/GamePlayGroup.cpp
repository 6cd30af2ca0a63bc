/*
 * Starting a level switches the mode groups' objects on or off first and then has a group build,
 * and many later questions are answered from which object is active. SetNewLevelCustom stores the
 * mode and prepares its group, then hands over to SetNewLevel, which reads that mode to choose its
 * route. The win, lose and playing checks compare the screen recorded by SetGameState with the
 * ones LocateUi supplies, so they stay false until both are in place. Two timers share the group:
 * timePlay restarts with SetNewLevel, while the Emergency countdown is armed only for that mode or
 * by a continue.
 */
#include "flow/GamePlayGroup.h"
#include "core/framework/GamePlayEvents.h"

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenHomeSaga.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenLevelLose.h"
#include "flow/ScreenLevelWin.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/traffic_escape/LevelBuildContext.h"
#include "modes/traffic_escape/LevelSelection.h"

namespace Zarvo {

namespace {

// A missing state or an empty function gives false before the comparison, so "no state yet" never
// matches a getter that returns null.
bool IsScreen(engine::Component* state, const std::function<engine::Component*()>& screen) {
    if (!state || !screen) return false;
    return state == screen();
}

} // namespace

void GamePlayGroup::LocateGroup() {
    // Registered under both the concrete type and the interface, so a lookup by either one finds
    // this object.
    Pool::Set<GamePlayGroup>(this);
    Pool::Set<IGamePlay>(this);
    if (driveOut) driveOut->LocateGroup();
    if (trafficEscape) trafficEscape->LocateGroup();
    if (unPuzzle) unPuzzle->LocateGroup();
}

void GamePlayGroup::LocateUi(UIGroup& uiGroup) {
    // The screens are stored as functions and asked for on every call, so the answer follows the
    // UI group's current screens rather than the ones present when this ran.
    ui.screenInGame = []() -> engine::Component* { return UIGroup::ScreenInGame(); };
    ui.screenLevelWin = []() -> engine::Component* { return UIGroup::ScreenLevelWin(); };
    ui.screenLevelLose = []() -> engine::Component* { return UIGroup::ScreenLevelLose(); };
    const engine::Handle<UIGroup> self(&uiGroup);
    ui.isActivePopup = [self] { return self && self->isPausing(); };
    ui.isHomeActive = [] {
        const ScreenHome* home = UIGroup::ScreenHome();
        const ScreenHomeSaga* saga = UIGroup::ScreenHomeSaga();
        return (home && home->IsShow()) || (saga && saga->IsShow());
    };
    ui.showBtnSkip = [] {
        if (ScreenInGame* inGame = UIGroup::ScreenInGame()) inGame->ShowBtnSkip();
    };
}

bool GamePlayGroup::IsWin() const {
    return IsScreen(GameState(), ui.screenLevelWin);
}

bool GamePlayGroup::IsPlaying() const {
    return IsScreen(GameState(), ui.screenInGame);
}

bool GamePlayGroup::IsGameOver() const {
    return IsScreen(GameState(), ui.screenLevelWin) || IsScreen(GameState(), ui.screenLevelLose);
}

bool GamePlayGroup::isChallengeMode() const {
    return TrafficEscape::LevelBuildContext::IsChallengeMode(gamePlayMode, Game()->isHaveChallenge);
}

bool GamePlayGroup::isPuzzleMode() const {
    return TrafficEscape::LevelSelection::IsPuzzleMode(gamePlayMode);
}

bool GamePlayGroup::isNoMoveMode() const {
    // Collision version 2 turns this on in every mode; the two named modes have it whatever the
    // version.
    return gamePlayMode == GamePlayMode::Emergency || gamePlayMode == GamePlayMode::FatalCrash ||
           Game()->CollisionVer == 2;
}

bool GamePlayGroup::IsOn(const engine::Component* component) {
    return component && component->gameObject() && component->gameObject()->activeSelf();
}

bool GamePlayGroup::isTraffficEscape() const {
    return IsOn(trafficEscape.Get());
}
bool GamePlayGroup::isDriveOut() const {
    return IsOn(driveOut.Get());
}
bool GamePlayGroup::isUnpuzzle() const {
    return IsOn(unPuzzle.Get());
}

bool GamePlayGroup::IsLevelDriveOut(int level) const {
    // Matching and daily challenge are ruled out before the level number counts, and so are
    // challenge mode and difficulty version 3. What remains is level 1 and the multiples of five:
    // 10 % 5 is 0, so 10 is a drive-out level, while 11 leaves 1 and is not.
    if (gamePlayMode == GamePlayMode::Matching || gamePlayMode == GamePlayMode::DailyChallenge) return false;
    if (isChallengeMode() || Game()->difficultyVer == 3) return false;
    return level == 1 || level % 5 == 0;
}

int GamePlayGroup::GetLevelDriveOut(int level) const {
    return TrafficEscape::LevelSelection::GetLevelDriveOut(level, Game()->difficultyVer);
}

int GamePlayGroup::GetLevelTrafficEscape(int level) const {
    const bool isBossMatchLevel = trafficEscape && trafficEscape->IsBossMatchLevel();
    return TrafficEscape::LevelSelection::GetLevelTrafficEscape(level, isBossMatchLevel,
                                                                Game()->difficultyVer);
}

const DriveOut::CarsController* GamePlayGroup::DriveOutCars() const {
    const DriveOut::DriveOutGroup* group = driveOut.Get();
    const DriveOut::DriveOutLevel* level = group ? group->driveOutLevel.Get() : nullptr;
    return level ? level->carsController.Get() : nullptr;
}

int GamePlayGroup::GetMovedCount() const {
    // The board is chosen by the tracked level number, not by which group is active. With
    // levelTracking 10 in Normal mode the drive-out cars are read (unless challenge mode or
    // difficulty version 3 applies), with 11 the traffic group. A missing board counts as 0 moves.
    if (IsLevelDriveOut(PlayerData()->levelTracking)) {
        const DriveOut::CarsController* cars = DriveOutCars();
        return cars ? cars->moveCount : 0;
    }
    return trafficEscape ? trafficEscape->GetMovedCount() : 0;
}

int GamePlayGroup::GetVehicleEscape() const {
    if (IsLevelDriveOut(PlayerData()->levelTracking)) {
        const DriveOut::CarsController* cars = DriveOutCars();
        return cars ? cars->vehicleEscapeCount : 0;
    }
    return trafficEscape ? trafficEscape->GetVehicleEscape() : 0;
}

std::string GamePlayGroup::GetGameModeName(GamePlayMode mode) {
    return GameModeName(mode);
}

void GamePlayGroup::SpawnUnpuzzleLevel(int level) {
    if (Unpuzzle::UnpuzzleGroup* group = Unpuzzle()) group->SpawnLevel(level);
}

int GamePlayGroup::GetMovedCountTrafficEscape() const {
    // Unlike GetMovedCount, this reads the traffic group whatever kind of level is tracked.
    return trafficEscape ? trafficEscape->GetMovedCount() : 0;
}

void GamePlayGroup::SetGroupActive(engine::Component* group, bool isActive) {
    if (group) SetActive(group, isActive);
}

// There are three routes: match levels, puzzle modes, and the rest, which splits into drive-out
// and traffic levels. The skip timer is reset ahead of the split, so each route starts it from 0.
void GamePlayGroup::SetNewLevel(int level) {
    const bool isMatchLevel = Game()->IsMatchLevel(gamePlayMode);
    SetActive(gamePlayMatch.Get(), isMatchLevel);
    timePlay = 0.0f;

    if (isMatchLevel) {
        SetGroupActive(trafficEscape.Get(), true);
        SetGroupActive(driveOut.Get(), false);
        if (TrafficEscape::GamePlayMatch* row = MatchRow()) row->OnInit();
        // A match level takes its number from the player's levelMatch; the level argument is not
        // used on this route.
        if (trafficEscape) trafficEscape->SetNewLevel(PlayerData()->levelMatch);
        return;
    }

    SetActive(carCinematic.Get(), false);
    const bool d = IsLevelDriveOut(level);

    if (isPuzzleMode()) {
        // The mode groups stay as SetNewLevelCustom switched them.
        if (trafficEscape) trafficEscape->SetNewDailyPuzzleLevel(level);
        return;
    }

    // The groups are switched before either one builds, so the building group is already active.
    // Level 15 in Normal mode, with drive-out levels allowed, turns drive-out on and the other two
    // off.
    SetGroupActive(driveOut.Get(), d);
    SetGroupActive(trafficEscape.Get(), !d);
    SetGroupActive(unPuzzle.Get(), false);
    isLevelDriveOut = d;

    if (!d) {
        if (trafficEscape) trafficEscape->SetNewLevel(level);
    } else if (driveOut) {
        // Drive-out levels have their own numbering, so the number is converted here, while the
        // traffic group above receives the progression level as it is.
        driveOut->SetNewLevel(GetLevelDriveOut(level));
    }
}

void GamePlayGroup::SetNewLevelCustom(int level, GamePlayMode mode) {
    // The mode has to be stored before SetNewLevel runs at the end, because that call picks its
    // route from it. All three groups go off next, so the switch only has to turn on the one its
    // mode needs.
    gamePlayMode = mode;
    SetGroupActive(trafficEscape.Get(), false);
    SetGroupActive(driveOut.Get(), false);
    SetGroupActive(unPuzzle.Get(), false);
    // Drops a countdown left from an earlier level. Only the Emergency case arms it again, and
    // only when a limit is found.
    isCountTime = false;

    switch (mode) {
    case GamePlayMode::UnPuzzle:
        SetGroupActive(unPuzzle.Get(), true);
        break;
    case GamePlayMode::Emergency: {
        SetGroupActive(trafficEscape.Get(), true);
        const std::optional<float> limit = emergencyTimeLimit ? emergencyTimeLimit(level) : std::nullopt;
        if (limit) {
            // Both fields start at the limit, but only time runs down; maxTime keeps the full
            // value so that a continue can refill it. A limit of 60 gives 60 in each.
            time = maxTime = *limit;
            isCountTime = true;
        } else {
            time = maxTime = 0.0f;
            engine::Debug::LogError("GamePlayGroup: no Emergency time limit for level " +
                                    std::to_string(level) + "; the level runs without a countdown");
        }
        break;
    }
    case GamePlayMode::Barrier:
    case GamePlayMode::FatalCrash:
        SetGroupActive(trafficEscape.Get(), true);
        SetGameState(ui.screenInGame ? ui.screenInGame() : nullptr);
        break;
    default:
        return; // not a daily-puzzle mode: nothing is built
    }
    SetNewLevel(level);
}

TrafficEscape::GamePlayMatch* GamePlayGroup::MatchRow() const {
    return gamePlayMatch ? gamePlayMatch->GetComponent<TrafficEscape::GamePlayMatch>() : nullptr;
}

void GamePlayGroup::UpdateMatchTicket() {
    if (TrafficEscape::GamePlayMatch* row = MatchRow()) row->UpdateTicket();
}

void GamePlayGroup::SetFinishPlay() {
    EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
}

void GamePlayGroup::SetContinueEmergency() {
    // The loss disarmed the countdown, so it is armed again here with the full limit, not a
    // remainder: a level with a 60-second limit gets 60 seconds once more.
    isCountTime = true;
    time = maxTime;
}

bool GamePlayGroup::IsHaveCarIdle() const {
    // The active group answers. On a drive-out board neither test holds and the result is false.
    if (isTraffficEscape()) return trafficEscape->IsHaveCarIdle();
    if (isUnpuzzle()) return unPuzzle->carsController && unPuzzle->carsController->IsHaveCarIdle();
    return false;
}

void GamePlayGroup::TutorialCarClick(int level, const std::string& eventName) {
    if (level == PlayerData()->level) EventController::RaiseEvent(eventName, EventParam());
}

void GamePlayGroup::HideAll() {
    SetGroupActive(trafficEscape.Get(), false);
    SetGroupActive(driveOut.Get(), false);
    SetGroupActive(unPuzzle.Get(), false);
    SetActive(gamePlayMatch.Get(), false);
}

void GamePlayGroup::Barrier() {
    gamePlayMode = GamePlayMode::Barrier;
    // Goes straight to the traffic group with level 1, without switching groups or passing through
    // SetNewLevel.
    if (trafficEscape) trafficEscape->SetNewDailyPuzzleLevel(1);
}

void GamePlayGroup::OnUpdate(float deltaTime) {
    if (!IsPlaying() || !Game()->isHaveMatchGame) return;
    if (gamePlayMode != GamePlayMode::Normal && gamePlayMode != GamePlayMode::Matching) return;
    // Testing before adding makes the offer appear once per level. At 29.99 a frame of 0.02 gives
    // 30.01 and shows the button; the next frame stops here until SetNewLevel sets the timer back
    // to 0.
    if (timePlay >= TIME_SHOW_SKIP) return;
    timePlay += deltaTime;
    if (timePlay >= TIME_SHOW_SKIP && ui.showBtnSkip) ui.showBtnSkip();
}

void GamePlayGroup::Start() {
    gamePlayMode = GamePlayMode::Normal;
}

void GamePlayGroup::Update() {
    UpdateEmergency(engine::Time::deltaTime());
}

void GamePlayGroup::UpdateEmergency(float deltaTime) {
    // This test also guarantees that trafficEscape is present, so the calls below use it without
    // another check.
    if (!isCountTime || !isTraffficEscape()) return;
    // A home screen, a popup or the absence of a burning house only holds the countdown; time is
    // kept and the count stays armed.
    if (ui.isHomeActive && ui.isHomeActive()) return;
    if (ui.isActivePopup && ui.isActivePopup()) return;
    if (!trafficEscape->IsHavingHouseOnFire()) return;

    // The second test uses the reduced value, so the frame that crosses zero also ends the level:
    // 0.01 less 0.016 falls through at once.
    if (time > 0.0f) time -= deltaTime;
    if (time > 0.0f) return;
    // Already won or lost: stay armed, raise nothing.
    if (Game()->isGameOver) return;
    EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE,
                                EventParam(Boxed(this), Boxed(LoseType::Emergency)));
    trafficEscape->PauseAllCars();
    // Without this the loss would be raised again on later frames for as long as isGameOver stayed
    // false.
    isCountTime = false;
}

} // namespace Zarvo
