#pragma once
// The play-mode group: owns the current play mode, numbers the levels of each kind, switches between the
// traffic-escape, drive-out and unpuzzle groups and has the right one build the level. It also records
// the screen that stands for the game state, runs the Emergency countdown (its own per-frame step) and
// the 30-second skip timer (OnUpdate, driven by the game flow controller).
//
//   SetNewLevel(level)               normal, challenge, match and daily-challenge levels
//   SetNewLevelCustom(level, mode)   the daily-puzzle modes 3 to 6 (arms the countdown in Emergency)
//   GetLevelDriveOut / GetLevelTrafficEscape / IsLevelDriveOut   level numbering
//   TutorialCarClick(level, event)   raises the event only on the player's progression level
#include <functional>
#include <optional>
#include <string>

#include "core/data/GamePlayMode.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"

namespace Zarvo::DriveOut {
class CarsController;
}

namespace Zarvo {

// What the UI tells the play-mode group: the screens that stand for playing, won and lost, whether a
// popup or a home screen shows, and the in-game skip button. Empty entries read as "none" and "no".
struct GamePlayUi {
    std::function<engine::Component*()> screenInGame;
    std::function<engine::Component*()> screenLevelWin;
    std::function<engine::Component*()> screenLevelLose;
    std::function<bool()> isActivePopup;
    std::function<bool()> isHomeActive; // the plain or the saga home screen
    std::function<void()> showBtnSkip;
};

class GamePlayGroup : public _BaseBehaviour, public IGroup, public IGamePlay {
public:
    static constexpr float TIME_SHOW_SKIP = 30.0f; // seconds of play before the skip offer

    // The screen that stands for the current game state.
    engine::Component* GameState() const { return m_GameState.Get(); }
    void SetGameState(engine::Component* screen) override { m_GameState = screen; }

    engine::Handle<engine::Camera> mainCamera; // not read: each mode group has its own board camera
    engine::Handle<engine::Camera> uiCamera;   // the camera of the screen canvas
    engine::Handle<TrafficEscape::TrafficEscapeGroup> trafficEscape;
    engine::Handle<DriveOut::DriveOutGroup> driveOut;
    engine::Handle<Unpuzzle::UnpuzzleGroup> unPuzzle;
    engine::Handle<engine::GameObject> carCinematic; // the win cinematic's car; off at every non-match start
    bool isLevelDriveOut = false;
    GamePlayMode gamePlayMode = GamePlayMode::Normal;
    int levelPuzzle = 0;                              // level number of the current custom level
    float time = 0.0f;                                // Emergency countdown: seconds left
    float maxTime = 0.0f;                             // Emergency countdown: the level's full time
    float timePlay = 0.0f;                            // seconds played, counted up to TIME_SHOW_SKIP
    engine::Handle<engine::GameObject> gamePlayMatch; // the match slot row
    bool isCountTime = false;                         // the Emergency countdown runs

    GamePlayUi ui;
    // The Emergency time limit of a level (the daily puzzle configuration's row); nothing when the level
    // has no row, and then the countdown is not armed.
    std::function<std::optional<float>(int level)> emergencyTimeLimit;

    void LocateGroup() override;
    void LocateUi(UIGroup& ui) override;

    // Game state, read off GameState.
    bool IsWin() const override;
    bool IsPlaying() const override;
    bool IsGameOver() const override;

    // Modes.
    GamePlayMode GetGamePlayMode() const override { return gamePlayMode; }
    bool isNormalMode() const override { return gamePlayMode == GamePlayMode::Normal; }
    bool isChallengeMode() const override;
    bool isPuzzleMode() const override;
    bool IsMatchingMode() const override { return gamePlayMode == GamePlayMode::Matching; }
    bool IsDailyChallengeMode() const override { return gamePlayMode == GamePlayMode::DailyChallenge; }
    bool isNoMoveMode() const override;
    bool isTraffficEscape() const;
    bool isDriveOut() const;
    bool isUnpuzzle() const;

    // Level numbers.
    bool IsLevelDriveOut(int level) const;
    int GetLevelDriveOut(int level) const;
    int GetLevelTrafficEscape(int level) const;
    int GetMovedCount() const override;
    int GetVehicleEscape() const override;
    int GetMovedCountTrafficEscape() const override;
    engine::GameObject* GamePlayMatch() const override { return gamePlayMatch.Get(); }
    // The row's component on gamePlayMatch; null when the scene has no row.
    TrafficEscape::GamePlayMatch* MatchRow() const;
    void UpdateMatchTicket() override;
    bool IsDriveOutLevel() const override { return isLevelDriveOut; }
    bool IsPedestrianLevel() const override { return trafficEscape && trafficEscape->IsPedestrianLevel(); }
    static std::string GetGameModeName(GamePlayMode mode);

    // Starting levels.
    void SetNewLevel(int level);
    void SetNewLevelCustom(int level, GamePlayMode mode);

    // Level end and booster support.
    void SetFinishPlay();
    void SetContinueEmergency();
    bool IsHaveCarIdle() const;
    void TutorialCarClick(int level, const std::string& eventName) override;
    void SpawnUnpuzzleLevel(int level) override;
    void HideAll();
    void Barrier();
    // The skip timer; called every frame by the game flow controller.
    void OnUpdate(float deltaTime);

    void Start() override;
    // The Emergency countdown.
    void Update() override;

private:
    static bool IsOn(const engine::Component* component);
    // The current drive-out level's cars controller; null without a drive-out level.
    const DriveOut::CarsController* DriveOutCars() const;
    void SetGroupActive(engine::Component* group, bool isActive);
    // One step of the countdown with the frame's scaled time.
    void UpdateEmergency(float deltaTime);

    engine::Handle<engine::Component> m_GameState;
};

} // namespace Zarvo
