#pragma once
// The traffic-escape mode's group: picks the level text for a level number (LevelSelection), sets the
// special-kind flags and cameras, clears the old board and has the board builder build the new one. It
// owns the mode's four cameras and the cached level lists.
//
//   SetNewLevel(level)              every mode but the daily puzzles
//   SpawnChoice(choice)             the same with a choice made elsewhere (the game-loop level check)
//   SetNewDailyPuzzleLevel(level)   modes 3 to 6: the unpuzzle grid, or the barrier, emergency and
//                                   fatal-crash boards
//   SpawnLevel(level, path)         loads, clears, builds; a missing or broken text is logged and the
//                                   current board stays
//   ClearCurrentLevel()             the builder's lists, then every "Level_" child of the group's object
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/LevelLists.h"
#include "modes/traffic_escape/LevelSelection.h"

namespace Zarvo::TrafficEscape {

class TrafficEscapeLevel;

class TrafficEscapeGroup : public _BaseBehaviour, public IGroup {
public:
    static constexpr int LEVEL_MAX_FROM_CSV = LevelLists::LEVEL_MAX_FROM_CSV;
    static constexpr int LEVEL_START_LOOP = LevelLists::LEVEL_START_LOOP;

    std::optional<engine::TextAsset> levelTest; // a board for the developer test spawn
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Camera> emoteCamera;
    engine::Handle<engine::Camera> mainCameraFlip;
    engine::Handle<engine::Camera> emoteCameraFlip;
    engine::Handle<TrafficEscape::TrafficEscapeLevel> trafficEscapeLevel;
    engine::Handle<CarsController> carsController; // the board's rules; its OnSpawnLevel ends each build
    bool isPedestrianLevel = false;
    bool isTrafficLightLevel = false;
    bool isBossMatchLevel = false;

    // The editor lists (JSON arrays of level file numbers); read on the lists' first use.
    void SetGroupData(TrafficEscapeGroupData data) { m_Lists = LevelLists(std::move(data)); }

    bool IsPedestrianLevel() const { return isPedestrianLevel; }
    bool IsTrafficLightLevel() const { return isTrafficLightLevel; }
    bool IsBossMatchLevel() const { return isBossMatchLevel; }

    const std::vector<int>& ListLevelsTrafficLight() { return m_Lists.ListLevelsTrafficLight(); }
    const std::vector<int>& ListLevelsPedestrian() { return m_Lists.ListLevelsPedestrian(); }
    const std::vector<int>& ListLevelsObstacle() { return m_Lists.ListLevelsObstacle(); }
    const std::vector<int>& ListLevelHaveStack() { return m_Lists.ListLevelHaveStack(); }
    const std::vector<int>& ListLevelsNormal() { return m_Lists.ListLevelsNormal(); }
    const std::vector<int>& ListLevelsNormalLoop() { return m_Lists.ListLevelsNormalLoop(); }

    // The flipped board camera on a pedestrian level outside the puzzle modes and match levels.
    engine::Camera* MainCamera() const;

    void LocateGroup() override;
    // Start-up extras of the normal list, when the obstacle or traffic-light feature is on.
    void Start() override;

    void SetNewLevel(int level);
    // A level text chosen elsewhere, spawned as SetNewLevel spawns its own choice in the current mode
    // (kind flags, cameras, boss match row).
    void SpawnChoice(const LevelChoice& choice);
    void SetNewDailyPuzzleLevel(int level);
    void SpawnLevel(int level);
    void SpawnLevel(int level, const std::string& pathResource);
    void SpawnLevelDailyChallenge(int level);
    void SpawnChalengeLevel(int level);
    void SetNewLevelTrafficLight(int level);
    void SetNewLevelPedestrian(int level);
    void SetNewLevel(int k, bool isLevelObstacle);
    void SetNewLevelChallenge(int level);
    void SpawnCustomLevelBarrier(int level);
    void SpawnLevelEmergency(int level);
    void SpawnCustomLevelObstacle(int level);
    void ClearCurrentLevel();
    void OnResetAll();
    void TestSpawnLevel();

    // Read through the play-mode group.
    int GetMovedCount() const { return carsController ? carsController->GetMovedCount() : 0; }
    int GetVehicleEscape() const { return carsController ? carsController->GetVehicleEscape() : 0; }
    bool IsHaveCarIdle() const { return carsController && carsController->IsHaveCarIdle(); }
    // Some house of the current board still burns.
    bool IsHavingHouseOnFire() const;
    // Every vehicle of the current board stops where it is.
    void PauseAllCars();

    // The last choice spawned or refused, for the developer menu and tests.
    const LevelChoice& LastChoice() const { return m_LastChoice; }

private:
    LevelSelectionFlags Flags() const;
    // The play-mode group's mode; Normal when the scene has no play-mode group.
    static GamePlayMode PlayMode();
    void Spawn(const LevelChoice& choice);
    void SetBuilderActive(bool isActive);

    LevelLists m_Lists;
    LevelChoice m_LastChoice;
};

} // namespace Zarvo::TrafficEscape
