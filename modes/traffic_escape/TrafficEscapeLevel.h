#pragma once
// The board builder: turns one checked level (LevelData) into the board in the scene within the calling
// frame, keeps lists of everything it made and empties them before the next board. The level text is read
// and checked first, so invalid text builds nothing; the builder only instantiates.
//
//   SpawnLevel(grid, name, level, completion)           the group's call; options from the flags and mode
//   SpawnLevel(grid, name, level, options, completion)  with explicit options; false (logged) for invalid
//   text SpawnLevel(levelData, level, options, completion)   a level already checked OnClearLevel() stops the
//   board's motion, empties every list SetCarPath / GetMovePath(car)                       a vehicle's grid
//   route and world route IsRoad / GetWorldPosFromGridPos / IsVisible / ...   queries of the road network of
//   the board
//
// Hierarchy of a board: the builder's object > "Level_{name}" > "EmptyTiles" (EmptyTile_x_y),
// "RoadsTrafficEscape" (RoadTile_x_y, ExtendTile_x_y), "CarsTrafficEscape" (vehicles, obstacles, fire
// trucks, houses, placeholders, named {type}_x_y), "Pedestrians" ("Pedestrian - {id}"), "TrafficLights",
// "Barrier" (BR_x_y). Cell (x, y) sits at (x + 0.5 - W / 2, y + 0.5 - H / 2, 0) in the level object.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/data/GamePlayMode.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/LevelBuildContext.h"
#include "modes/traffic_escape/LevelData.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/RoadNetwork.h"
#include "modes/traffic_escape/RoadTile.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace engine {
class Camera;
class GameObject;
class ShapeRenderer;
} // namespace engine

namespace Zarvo {
struct CarModelData;
}

namespace Zarvo::TrafficEscape {

class Barrier;
class FireTruck;
class House;
class Pedestrian;
class TrafficLight;

class TrafficEscapeLevel : public _BaseBehaviour {
public:
    // What decides the board besides its text.
    struct SpawnOptions {
        LevelBuildContext context;
        GamePlayMode gamePlayMode = GamePlayMode::Normal;
        // Game.IsMatchLevel or a boss-match level: cars ("C") get match colours in pairs.
        bool isMatchColors = false;
        // The level is on the group's stack list: an odd last match car keeps a colour.
        bool isStackLevel = false;
    };

    static constexpr const char* LEVEL_PREFIX = "Level_";
    static constexpr const char* EMPTY_TILES = "EmptyTiles";
    static constexpr const char* ROADS = "RoadsTrafficEscape";
    static constexpr const char* CARS = "CarsTrafficEscape";
    static constexpr const char* PEDESTRIANS = "Pedestrians";
    static constexpr const char* TRAFFIC_LIGHTS = "TrafficLights";
    static constexpr const char* BARRIERS = "Barrier";
    static constexpr float LEVEL_OFFSET_Z = -0.01f;

    // Templates per kind (editor-set).
    std::string m_PrefabRoadTile = TrafficEscapeTemplates::ROAD_TILE;
    std::string m_PrefabCar = TrafficEscapeTemplates::CAR;
    std::string m_PrefabTruck = TrafficEscapeTemplates::TRUCK;
    std::string m_PrefabHelicopter = TrafficEscapeTemplates::HELICOPTER;
    std::string m_PrefabBulldozer = TrafficEscapeTemplates::BULLDOZER;
    std::string m_PrefabObstacle = TrafficEscapeTemplates::OBSTACLE;
    std::string m_PrefabPedestrian = TrafficEscapeTemplates::PEDESTRIAN;
    std::string m_PrefabTrafficLight = TrafficEscapeTemplates::TRAFFIC_LIGHT;
    std::string m_PrefabBarrier = TrafficEscapeTemplates::BARRIER;
    std::string m_PrefabFireTruck = TrafficEscapeTemplates::FIRE_TRUCK;
    std::string m_PrefabHouse = TrafficEscapeTemplates::HOUSE;
    std::string m_PrefabEmptyTile = TrafficEscapeTemplates::EMPTY_TILE;
    std::string m_PrefabEmptyObject = TrafficEscapeTemplates::EMPTY_OBJECT;
    float m_LevelScale = 1.0f;
    engine::Handle<engine::GameObject> helicopter;
    engine::Handle<engine::GameObject> bgEnvironmentDecorations; // the current "Decorations" parent

    // Lists of the current board, in creation order.
    std::vector<engine::Handle<Car>> listCar; // cars, trucks, bulldozers, obstacles, fire trucks
    std::vector<engine::Handle<Car>> listObstacle;
    std::vector<engine::Handle<Barrier>> listBarrier;
    // Board and extension tiles by cell; the nodes come from the memory the board's objects recycle.
    std::unordered_map<GridPos, engine::Handle<RoadTile>, GridPosHash, std::equal_to<GridPos>,
                       engine::RecycledAllocator<std::pair<const GridPos, engine::Handle<RoadTile>>>>
        dictRoadTile;
    std::vector<engine::Handle<TrafficEscapeObject>> listObject; // every object of the common creation step
    std::vector<engine::Handle<engine::GameObject>> helicopterList;
    int level = 0;

    // The board's cameras and theme (set by the scene): the fit of two cameras and the decorations run
    // as steps of the build when given.
    std::function<void(TrafficEscapeLevel&)> fitCameras;
    std::function<void(TrafficEscapeLevel&)> createLevelTheme;

    TrafficEscapeLevel();

    // The group's call: options from the feature flags, the play mode, the group's level flags and the
    // profile's saved board. Invalid text is logged and builds nothing.
    bool SpawnLevel(const LevelGrid& grid, std::string_view levelName, int levelIndex,
                    const std::function<void()>& completion);
    bool SpawnLevel(const LevelGrid& grid, std::string_view levelName, int levelIndex,
                    const SpawnOptions& options, const std::function<void()>& completion = {});
    bool SpawnLevel(LevelData levelData, int levelIndex, const SpawnOptions& options,
                    const std::function<void()>& completion = {});
    // The options of the feature flags, play mode, group flags and saved board now; isStackLevel stays
    // false (it depends on the level number: the group's stack list).
    SpawnOptions CurrentSpawnOptions() const;

    void OnClearLevel();

    // Routes (the vehicle's own cells, facing and move code on the current road network).
    void SetCarPath(Car& car) const;
    // The route the checked level found for the car, or one found on the board when it brought none.
    void TakeRoute(Car& car, const std::vector<GridPos>& route) const;
    std::vector<glm::vec3> GetMovePath(const Car& car) const;

    // Road network queries.
    bool IsRoad(GridPos gridPos) const { return m_RoadNetwork.IsRoad(gridPos); }
    bool IsRoad(GridPos gridPos, std::string_view roadType) const {
        return m_RoadNetwork.IsRoad(gridPos, roadType);
    }
    bool IsRoadNeighborTile(GridPos gridPos) const { return m_RoadNetwork.IsRoadNeighborTile(gridPos); }
    static bool IsInsideBoard(GridPos gridPos, GridPos boardSize) {
        return RoadNetwork::IsInsideBoard(gridPos, boardSize);
    }
    static const std::vector<GridPos>& GetListDirection(std::string_view roadType);
    GridPos GetStraightEndGrid(GridPos gridPos, GridPos direction) const {
        return m_RoadNetwork.GetStraightEndGrid(gridPos, direction);
    }
    glm::vec3 GetWorldPosFromGridPos(GridPos gridPos) const;
    // Seen through the group's main camera (viewport x and y in [0, 1]); false without one.
    static bool IsVisible(const glm::vec3& worldPosition);
    bool IsGridPosVisible(GridPos gridPos) const { return IsVisible(GetWorldPosFromGridPos(gridPos)); }
    static glm::vec3 CalculatePosition(int x, int y, GridPos boardSize, GridPos tileSize = {1, 1});

    // Kind tables; each throws LevelError for a kind outside it.
    const std::string& GetObjectPrefab(std::string_view type) const;
    const std::string& GetPrefabCar(std::string_view type) const;
    static int GetObjectSize(std::string_view type);
    static int GetSizeCar(std::string_view type);
    // The fire-truck template in Emergency mode, else the car template.
    const std::string& PrefabCar() const;

    engine::GameObject* SpawnHelicopter();
    // Some house of the board still burns.
    bool isHavingHouseOnFire() const;
    // Every walker that stands still starts walking from its start (the build's end, a continue).
    void SetupPedestriansMovement();
    // The board's skin of that seed: the body colour of the seed, then the equipped car's model in its
    // material of the seed (cars; other vehicles keep their own model).
    void SetCarSkin(Car& car, int seed) const;
    // The equipped car's model on every vehicle, seed level + its index in listCar (the shop's car change);
    // only while the builder's object is on.
    void ChangeCarSkin();
    // The equipped trail on every vehicle that has a trail (the shop's trail change).
    void ChangeCarTrail();
    static void ChangeTrailOf(Car& car);
    void CreateObjectEnvironment() {}
    static void RaiseAdvertyEvent(bool /*status*/, const glm::vec3& /*position*/) {}

    engine::GameObject* CreateParentObject(const std::string& objectName, const std::string& levelName,
                                           engine::Transform* parent) const;
    // Only the road tiles, or only the "C" and "T" vehicles, of a grid under parent; not board objects of the
    // lists. Cells that cannot be made are logged and skipped.
    void SpawnRoadTiles(const LevelGrid& grid, engine::Transform* parent, GridPos boardSize,
                        GridPos tileSize) const;
    void SpawnVehicles(const LevelGrid& grid, engine::Transform* parent, GridPos boardSize, GridPos tileSize,
                       int levelIndex) const;

    // Match colour numbers of n cars with c colours: pairs share a number, numbers wrap after c pairs (not
    // wrapped for c = 0); without the stack rule an odd last car gets -1 (no colour).
    static std::vector<int> GetMatchColorIds(int n, int c, bool isStackLevel);
    // The body colour of match colour colorId (the slot row's copies wear it too).
    static engine::Color MatchColorOf(int colorId);

    // What the board is made of, for the camera fit, decorations and the cars controller.
    engine::GameObject* LevelObject() const { return m_LevelObject.Get(); }
    GridPos BoardSize() const { return m_BoardSize; }
    GridPos TileSize() const { return m_TileSize; }
    const GridBounds& ExtendBounds() const { return m_ExtendBounds; }
    const RoadNetwork& Roads() const { return m_RoadNetwork; }
    const std::vector<engine::Handle<RoadTile>>& ListRoadTile() const { return m_ListRoadTile; }
    const std::vector<engine::Handle<RoadTile>>& ListExtendTile() const { return m_ListExtendTile; }
    const std::vector<engine::Handle<RoadTile>>& ListEmptyTile() const { return m_ListEmptyTile; }
    const std::vector<engine::Handle<Pedestrian>>& ListPedestrians() const { return m_ListPedestrians; }
    const std::vector<engine::Handle<TrafficLight>>& ListTrafficLights() const { return m_ListTrafficLights; }
    const std::vector<engine::Handle<House>>& listHouse() const { return m_ListHouse; }
    const std::vector<engine::Handle<FireTruck>>& listFireTruck() const { return m_ListFireTruck; }
    const std::vector<GridPos>& ExcludeEnvironmentTiles() const { return m_ExcludeEnvironmentTiles; }
    engine::ShapeRenderer* BoardBackground() const { return m_BoardBackground.Get(); }
    engine::GameObject* SeaSprite() const { return m_SeaSprite.Get(); }

private:
    // The board's parent objects, known only while a board is being built.
    struct Parents {
        engine::Transform* emptyTiles = nullptr;
        engine::Transform* roads = nullptr;
        engine::Transform* cars = nullptr;
        engine::Transform* pedestrians = nullptr;
        engine::Transform* trafficLights = nullptr;
        engine::Transform* barriers = nullptr;
    };

    void CreateLevelStructure(const LevelData& data, const SpawnOptions& options);
    void CreateObjectType(const LevelData& data, const LevelCell& cell);
    engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent) const;
    // Named from the start, as the board names what it places.
    engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent,
                                    std::string name) const;
    // Named name: "{type}_{x}_{y}", as the checked level names it.
    engine::GameObject* CreateTrafficEscapeObject(const std::string& cellData, engine::Transform* parent,
                                                  GridPos gridPos, const std::string& type, std::string name);
    void MapRoadTile(GridPos gridPos, RoadTile* tile);
    void CreateRoadTile(const RoadCell& cell, bool isShowCrosswalk);
    void CreateExtendedTile(const RoadCell& cell);
    void CreateEmptyTile(const RoadCell& cell);
    void CreateVehicle(const LevelVehicle& vehicle);
    void CreateObstacle(const LevelVehicle& obstacle);
    void CreateFireTruck(const LevelVehicle& truck);
    void CreateBarrier(const LevelBarrier& barrier);
    void CreateHouse(const LevelHouse& house);
    void CreatePedestrian(const LevelPedestrian& pedestrian);
    void CreateTrafficLight(const LevelTrafficLight& light);
    void SetMatchColors(bool isStackLevel);
    void CollectExcludeTiles(const LevelData& data);
    void FinishLevel();
    glm::vec3 CellPosition(GridPos gridPos) const {
        return CalculatePosition(gridPos.x, gridPos.y, m_BoardSize);
    }

    std::vector<GridPos> m_ExcludeEnvironmentTiles;
    std::vector<engine::Handle<RoadTile>> m_ListExtendTile, m_ListRoadTile, m_ListEmptyTile;
    std::vector<engine::Handle<Pedestrian>> m_ListPedestrians;
    std::vector<int> m_PedestrianIds; // id of each entry of m_ListPedestrians
    std::vector<engine::Handle<TrafficLight>> m_ListTrafficLights;
    std::vector<engine::Handle<House>> m_ListHouse;
    std::vector<engine::Handle<FireTruck>> m_ListFireTruck;
    std::vector<GridPos> m_ListDirection, m_ListDirectionH, m_ListDirectionV;
    GridBounds m_ExtendBounds;
    engine::Handle<engine::GameObject> m_LevelObject;
    GridPos m_BoardSize{0, 0};
    GridPos m_TileSize{1, 1};
    engine::Handle<engine::ShapeRenderer> m_BoardBackground;
    engine::Handle<engine::GameObject> m_SeaSprite;
    RoadNetwork m_RoadNetwork;
    Parents m_Parents;
    bool m_IsMatchColors = false; // the board's cars carry the match colours
    size_t m_FirstCarOfBuild = 0; // listCar's first vehicle made by the build under way
};

} // namespace Zarvo::TrafficEscape
