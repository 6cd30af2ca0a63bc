#pragma once
// The unpuzzle mode's group: reads a level file, clears the board before and has the builder build the
// first grid, with the cars controller's OnSpawnLevel as completion. A file that cannot be read is
// refused with one logged line naming it and what is wrong, before anything is cleared or built, so the
// board on screen stays.
//
//   SpawnLevel(level)       "levels_unpuzzle/{level}_lvlData"; false when refused
//   GetLevelData(level)     the record (kept in m_LevelUnpuzzle), or nothing with the error logged
//   ClearCurrentLevel()     the builder's OnClearLevel, then every child of this object named "Level_..."
//                           is switched off and destroyed
//   SetNewLevel(level)      progression: levels 1..N play ListLevelsNormal in order, later ones loop over
//                           ListLevelsNormalLoop from LEVEL_START_LOOP on
// Developer operations: TestSpawnLevel() builds levelIndex, Test() lists the levels' features and
// LogFindObject() the levels the mode does not support (both over files 1..LEVEL_MAX_FROM_JSON).
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"

namespace engine {
class Camera;
}

namespace Zarvo::Unpuzzle {

class UnpuzzleLevel;

class UnpuzzleGroup : public _BaseBehaviour, public IGroup {
public:
    static constexpr int LEVEL_START_LOOP = 5;
    static constexpr int LEVEL_MAX_FROM_JSON = 200;

    int levelIndex = 1;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<Unpuzzle::UnpuzzleLevel> unpuzzleLevel;
    engine::Handle<UnpuzzleCarsController> carsController;
    std::string jsonExcludedLevels = "[]";
    std::optional<LevelUnpuzzle> m_LevelUnpuzzle;

    void LocateGroup() override;
    bool SpawnLevel(int level);
    std::optional<LevelUnpuzzle> GetLevelData(int level);
    void ClearCurrentLevel();
    bool SetNewLevel(int level);
    // The file a progression level plays.
    int MapLevel(int level);

    const std::vector<int>& ListExcludedLevels();
    const std::vector<int>& ListLevelsNormal();
    const std::vector<int>& ListLevelsNormalLoop();

    bool TestSpawnLevel() { return SpawnLevel(levelIndex); }
    // One JSON line of {level, isHaveLock, isHavePark, isHaveConnect} per readable level.
    std::string Test();
    // The sorted JSON array of levels the mode does not support, and its count, logged.
    std::vector<int> LogFindObject();
};

} // namespace Zarvo::Unpuzzle
