/*
 * Turns a level record into a board of game objects and keeps the maps that tell what stands in
 * each cell. SpawnLevel sets up the environment first, because roads and cars hang under the level
 * object made there. It then fills the cells, and only after that hides cars, links rotators and
 * starts the idle animations, since those passes search the lists the cells filled. dictEmptyRoads
 * keeps a cell's road tile for the whole level, while dictObjects changes as cars move.
 * OnClearLevel stops the tweens before it empties the lists, as it reads the identifiers through
 * them.
 */
#include "modes/unpuzzle/UnpuzzleLevel.h"

#include <string>

#include "core/data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarAnimation.h"
#include "modes/unpuzzle/CarInfo.h"
#include "modes/unpuzzle/CarSkin.h"
#include "modes/unpuzzle/OutlineRoad.h"
#include "modes/unpuzzle/Rotator.h"
#include "modes/unpuzzle/UnpuzzleConfig.h"

namespace Zarvo::Unpuzzle {

// Both sides must fit, so the longer one decides: 3 by 4 gives {1, 0.8}, and 8 by 4 fits no test
// and gives {2, 0.5}. The index also selects the outline road and the config row, so it has to
// stay below BACKGROUNDS.
std::pair<int, float> UnpuzzleLevel::BackgroundOf(int width, int height) {
    if (width <= 3 && height <= 3) return {0, 1.0f};
    if (width <= 5 && height <= 5) return {1, 0.8f};
    if (width <= 7 && height <= 7) return {2, 0.65f};
    return {2, 0.5f};
}

// For a 3 by 3 grid, cell (0, 0) gives x = 0 + 0.5 - 1.5 = -1 and y = 2 + 0.5 - 1.5 = 1, the top
// left.
glm::vec3 UnpuzzleLevel::CellCentre(int x, int y, int width, int height) {
    return {static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f,
            static_cast<float>(height - 1 - y) + 0.5f - static_cast<float>(height) * 0.5f, 0.0f};
}

void UnpuzzleLevel::SetupEnvironment(int levelIndex, const Grid& grid) {
    engine::Scene& scene = gameObject()->scene();
    engine::GameObject* level = scene.CreateGameObject("Level_" + std::to_string(levelIndex), transform());
    levelObject = level;
    const auto [index, scale] = BackgroundOf(grid.Width, grid.Height);
    for (int i = 0; i < BACKGROUNDS; ++i)
        if (engine::GameObject* bg = m_Background[static_cast<size_t>(i)].Get()) bg->SetActive(i == index);
    // The type is qualified because an accessor of the same name hides it here. Without a config
    // the decors and fences stay where they are.
    if (const Unpuzzle::UnpuzzleConfig* config = UnpuzzleConfig()) {
        const auto place = [](const std::array<engine::Handle<engine::GameObject>, 2>& pair,
                              const std::vector<UnpuzzleObjectPosition>& rows, int row) {
            if (row >= static_cast<int>(rows.size())) return;
            const UnpuzzleObjectPosition& p = rows[static_cast<size_t>(row)];
            if (pair[0]) pair[0]->transform()->SetLocalPosition(p.firstObjectPosition);
            if (pair[1]) pair[1]->transform()->SetLocalPosition(p.secondObjectPosition);
        };
        place(m_Decors, config->decorPositions, index);
        place(m_FullBarriers, config->barrierPositions, index);
    }
    if (engine::GameObject* road = engine::Templates::Instantiate(
            m_PrefabOutlineEmptyRoad[static_cast<size_t>(index)], level->transform()))
        if (OutlineRoad* outline = road->GetComponent<OutlineRoad>()) outline->Subscribe();
    m_LevelScale = scale;
    level->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
    level->transform()->SetLocalScale({scale, scale, scale});
    // The gates belong to the builder, not to the level object, so a turn left from the previous
    // level has to be undone.
    for (const auto& gate : barriers)
        if (gate) gate->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void UnpuzzleLevel::SpawnLevel(int levelIndex, const LevelUnpuzzle& record,
                               const std::function<void()>& onComplete) {
    // A record without grids builds nothing and does not call onComplete; the old sizes and move
    // count stay.
    if (record.Grids.empty()) return;
    const Grid& grid = record.Grids[0];
    m_Width = grid.Width;
    m_Height = grid.Height;
    numberOfMoves = grid.MovesLimit;
    SetupEnvironment(levelIndex, grid);
    engine::Scene& scene = gameObject()->scene();
    roadsParent = scene.CreateGameObject("Roads", levelObject->transform());
    carsParent = scene.CreateGameObject("Cars", levelObject->transform());
    dictObjects.reserve(static_cast<size_t>(grid.CellCount()));
    dictEmptyRoads.reserve(static_cast<size_t>(grid.CellCount()));
    for (int y = 0; y < grid.Height; ++y)
        for (int x = 0; x < grid.Width; ++x)
            SpawnCell(x, y, grid, levelIndex);
    // From entry 1: entry 0 is never read, so a car in the top-left cell always starts visible.
    for (size_t i = 1; i < grid.Numbers.size(); ++i) {
        const int number = grid.Numbers[i];
        // Zero leaves the car visible. The position i is the same row-major index SpawnCell stores
        // in the car, so in a grid 4 wide entry 6 belongs to the car at (2, 1).
        if (number == 0) continue;
        for (const auto& handle : listCars)
            if (Car* car = handle.Get(); car && car->index == static_cast<int>(i)) {
                car->isHidden = true;
                if (car->carInfo) car->carInfo->SetCarHidden(number);
            }
    }
    // Links are made in both directions. Cell indexes without a car are passed over; a car named
    // for two rotators stays in both lists, but its connectRotator is the one linked last.
    for (const Connection& connection : grid.Connections)
        for (const auto& rotatorHandle : listRotators) {
            Rotator* rotator = rotatorHandle.Get();
            if (!rotator || rotator->index != connection.Index) continue;
            for (const int cell : connection.Connects)
                for (const auto& carHandle : listCars)
                    if (Car* car = carHandle.Get(); car && car->index == cell) {
                        rotator->listCarsConnect.emplace_back(car);
                        car->connectRotator = rotator;
                    }
        }
    for (const auto& handle : listRotators)
        if (Rotator* rotator = handle.Get()) rotator->Init();
    for (const auto& handle : listCars)
        if (Car* car = handle.Get(); car && car->carAnimation) car->carAnimation->Init();
    if (onComplete) onComplete();
}

UnpuzzleObject* UnpuzzleLevel::SpawnObject(const TemplateId& prefab, const char* prefix, ObjectType type,
                                           int x, int y, int i, const glm::vec3& local) {
    engine::GameObject* copy = engine::Templates::Instantiate(prefab, carsParent->transform());
    UnpuzzleObject* object = copy ? copy->GetComponent<UnpuzzleObject>() : nullptr;
    if (!object) {
        engine::Debug::LogError("UnpuzzleLevel: the template \"" + prefab + "\" makes no board object");
        return nullptr;
    }
    object->objectType = type;
    object->gridPos = {x, y};
    object->index = i;
    copy->transform()->SetLocalPosition(local);
    // The name must be set before CacheVariables, which builds the tween identifiers from it; the
    // coordinates keep those identifiers apart from cell to cell.
    copy->SetName(std::string(prefix) + "_" + std::to_string(x) + "_" + std::to_string(y));
    object->CacheVariables();
    dictObjects[{x, y}] = object;
    return object;
}

void UnpuzzleLevel::SpawnCell(int x, int y, const Grid& grid, int levelIndex) {
    const int i = x + y * grid.Width;
    const glm::vec3 local = CellCentre(x, y, grid.Width, grid.Height);
    // The tile is laid under cars and blocks as well, so FreeCell has something to put back when a
    // car leaves.
    if (engine::GameObject* road = engine::Templates::Instantiate(m_EmptyRoad, roadsParent->transform()))
        if (UnpuzzleObject* tile = road->GetComponent<UnpuzzleObject>()) {
            tile->objectType = ObjectType::Empty;
            tile->gridPos = {x, y};
            tile->index = i;
            road->SetName("Empty_Road_" + std::to_string(x) + "_" + std::to_string(y));
            road->transform()->SetLocalPosition(local);
            dictEmptyRoads[{x, y}] = tile;
        }
    // Cells must hold at least Width * Height codes, as the index is not checked.
    const int code = grid.Cells[static_cast<size_t>(i)];
    const auto type = static_cast<ObjectType>(code);
    switch (type) {
    case ObjectType::Empty:
        // An empty cell holds two road objects: the tile above for dictEmptyRoads and this one,
        // which becomes the dictObjects entry.
        SpawnObject(m_EmptyRoad, "E", type, x, y, i, local);
        break;
    case ObjectType::Up:
    case ObjectType::Down:
    case ObjectType::Right:
    case ObjectType::Left:
        if (auto* car = dynamic_cast<Car*>(SpawnObject(m_PrefabCar, "C", type, x, y, i, local))) {
            // The list size is read before this car is added, so the first car of level 5 gets
            // seed 5 and the next one 6.
            if (car->carSkin) car->carSkin->RandomCarColor(levelIndex + static_cast<int>(listCars.size()));
            if (car->carInfo) car->carInfo->SetCarDirection(type);
            listCars.emplace_back(car);
        }
        break;
    case ObjectType::ParkingBlock:
        SpawnObject(m_PrefabParkingBlock, "P", type, x, y, i, local);
        break;
    case ObjectType::Rotator:
        if (auto* rotator = dynamic_cast<Rotator*>(SpawnObject(m_PrefabRotator, "R", type, x, y, i, local)))
            listRotators.emplace_back(rotator);
        break;
    // Other codes leave the cell without an entry in dictObjects, which counts as free; its road
    // tile is laid all the same.
    default:
        break;
    }
}

void UnpuzzleLevel::OnClearLevel() {
    for (const auto& handle : listCars)
        if (const Car* car = handle.Get())
            for (const std::string* id : {&car->TweenMoveID, &car->TweenMoveBackID, &car->TweenGetHitID,
                                          &car->TweenRotateID, &car->TweenRemoveID, &car->TweenBlinkID})
                engine::Tweens::Kill(*id);
    for (const auto& handle : listRotators)
        if (const Rotator* rotator = handle.Get()) {
            engine::Tweens::Kill(rotator->TweenRotateID);
            engine::Tweens::Kill(rotator->TweenGetHitID);
        }
    // This identifier belongs to no car or rotator, so the loops above do not reach it.
    engine::Tweens::Kill("BarrierRotate");
    dictEmptyRoads.clear();
    dictObjects.clear();
    listCars.clear();
    listRotators.clear();
    helicopterList.clear();
}

engine::GameObject* UnpuzzleLevel::SpawnHelicopter() {
    engine::GameObject* helicopter =
        engine::Templates::Instantiate(m_PrefabHelicopter, levelObject ? levelObject->transform() : nullptr);
    if (!helicopter) return nullptr;
    helicopter->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    helicopterList.emplace_back(helicopter);
    return helicopter;
}

void UnpuzzleLevel::FreeCell(const GridPos& cell) {
    if (const auto it = dictEmptyRoads.find(cell); it != dictEmptyRoads.end())
        dictObjects[cell] = it->second;
    else
        dictObjects.erase(cell);
}

// Overwrites the entry without a check and touches neither the object's gridPos nor its old cell;
// the caller sees to both.
void UnpuzzleLevel::PlaceInCell(const GridPos& cell, UnpuzzleObject* object) {
    dictObjects[cell] = object;
}

UnpuzzleObject* UnpuzzleLevel::RoadAt(const GridPos& cell) const {
    const auto it = dictEmptyRoads.find(cell);
    return it == dictEmptyRoads.end() ? nullptr : it->second.Get();
}

UnpuzzleObject* UnpuzzleLevel::ObjectAt(const GridPos& cell) const {
    const auto it = dictObjects.find(cell);
    return it == dictObjects.end() ? nullptr : it->second.Get();
}

} // namespace Zarvo::Unpuzzle
