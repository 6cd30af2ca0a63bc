#pragma once
// What the rooms below the game flow read of the play-mode group (GamePlayGroup implements it and puts
// itself into the Pool under this type too): the play mode, the game state its screens stand for, the
// board's counters, and the UI group's hand-over of the screens.
#include <string>

#include "core/data/GamePlayMode.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace Zarvo {

class UIGroup;

class IGamePlay {
public:
    virtual ~IGamePlay() = default;

    virtual GamePlayMode GetGamePlayMode() const = 0;
    virtual bool IsWin() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsGameOver() const = 0;

    virtual bool isNormalMode() const = 0;
    virtual bool isChallengeMode() const = 0;
    virtual bool isPuzzleMode() const = 0;
    virtual bool IsMatchingMode() const = 0;
    virtual bool IsDailyChallengeMode() const = 0;
    virtual bool isNoMoveMode() const = 0;

    virtual int GetMovedCount() const = 0;
    virtual int GetVehicleEscape() const = 0;
    // Moves made on the traffic-escape board alone (a match level is always one).
    virtual int GetMovedCountTrafficEscape() const = 0;
    // The match slot row; null when the scene has none.
    virtual engine::GameObject* GamePlayMatch() const = 0;
    // The match row's unlock badges follow the ticket count.
    virtual void UpdateMatchTicket() {}
    // The current level is a drive-out roundabout; a traffic-escape level with pedestrians (seen through
    // the flipped camera).
    virtual bool IsDriveOutLevel() const = 0;
    virtual bool IsPedestrianLevel() const = 0;

    virtual void SetGameState(engine::Component* screen) = 0;
    virtual void TutorialCarClick(int level, const std::string& eventName) = 0;
    // Has the unpuzzle group build a level (a daily-puzzle grid chosen by the traffic-escape group).
    virtual void SpawnUnpuzzleLevel(int level) = 0;
    // The UI group, registering itself, hands over its screens and pauses.
    virtual void LocateUi(UIGroup& ui) = 0;
};

// Mode names as the tracking events spell them.
std::string GameModeName(GamePlayMode mode);

} // namespace Zarvo
