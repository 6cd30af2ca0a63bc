#pragma once
// The unpuzzle board builder and the board state every other unpuzzle class reads and writes.
//
//   SpawnLevel(level, record, onComplete)   "Level_{level}" under the builder's own object: background
//                      and scale by grid size, one road tile per cell, the objects of the cell codes (cars
//                      coloured with seeds level, level + 1, ... in reading order), hidden cars from
//                      Numbers entry 1 on, rotator links, idle animations; then onComplete
//   OnClearLevel()     kills the board's tweens and empties the state; the group destroys the level object
//   SpawnHelicopter()  a helicopter under the level object, kept in helicopterList
//
// Occupancy map dictObjects: an entry for each cell of code 1, 2 to 5, 6 or 8 from the spawn on; a cell
// is free when it has no entry or its entry's code is 1. A car that leaves a cell leaves its road tile
// there (FreeCell); a car that stops or is turned into a cell becomes its entry (PlaceInCell).
//
// Cell (x, y) lies at local (x + 0.5 - Width / 2, (Height - 1 - y) + 0.5 - Height / 2, 0) of the level
// object: one unit apart, centred, row 0 on top; the board faces the camera along -z.
#include <array>
#include <functional>
#include <vector>

#include "core/data/AssetIds.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleObject.h"

namespace engine {
class GameObject;
}

namespace Zarvo::Unpuzzle {

class Car;
class Rotator;

class UnpuzzleLevel : public _BaseBehaviour {
public:
    static constexpr int BACKGROUNDS = 3;

    TemplateId m_EmptyRoad;
    TemplateId m_PrefabCar;
    TemplateId m_PrefabParkingBlock;
    TemplateId m_PrefabRotator;
    TemplateId m_PrefabHelicopter;
    std::array<engine::Handle<engine::GameObject>, BACKGROUNDS> m_Background;
    std::array<TemplateId, BACKGROUNDS> m_PrefabOutlineEmptyRoad;
    std::array<engine::Handle<engine::GameObject>, 2> m_Decors;
    std::array<engine::Handle<engine::GameObject>, 2> m_FullBarriers;
    std::array<engine::Handle<engine::GameObject>, 2> barriers;
    engine::Handle<engine::GameObject> levelObject;
    engine::Handle<engine::GameObject> roadsParent;
    engine::Handle<engine::GameObject> carsParent;
    ObjectMap dictObjects;
    ObjectMap dictEmptyRoads;
    std::vector<engine::Handle<Car>> listCars;
    std::vector<engine::Handle<Rotator>> listRotators;
    std::vector<engine::Handle<engine::GameObject>> helicopterList;
    int numberOfMoves = 0;
    float m_LevelScale = 1.0f;

    void SpawnLevel(int levelIndex, const LevelUnpuzzle& levelUnpuzzle,
                    const std::function<void()>& onComplete);
    void OnClearLevel();
    engine::GameObject* SpawnHelicopter();

    // Background index and scale of a grid size.
    static std::pair<int, float> BackgroundOf(int width, int height);
    // Local centre of a cell inside the level object.
    static glm::vec3 CellCentre(int x, int y, int width, int height);

    // The occupancy entry of a cell becomes its road tile (no entry where there is none).
    void FreeCell(const GridPos& cell);
    void PlaceInCell(const GridPos& cell, UnpuzzleObject* object);
    UnpuzzleObject* RoadAt(const GridPos& cell) const;
    UnpuzzleObject* ObjectAt(const GridPos& cell) const;
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    // The shop's car reaches unpuzzle cars as a hook: they keep their own bodies and colours.
    void ChangeCarSkin() {}

private:
    void SetupEnvironment(int levelIndex, const Grid& grid);
    void SpawnCell(int x, int y, const Grid& grid, int levelIndex);
    UnpuzzleObject* SpawnObject(const TemplateId& prefab, const char* prefix, ObjectType type, int x, int y,
                                int i, const glm::vec3& local);

    int m_Width = 0;
    int m_Height = 0;
};

} // namespace Zarvo::Unpuzzle
