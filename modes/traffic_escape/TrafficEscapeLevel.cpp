/*
 * Turns level data into a board of scene objects under one level object and keeps the handle lists
 * that the mode works with. The SpawnLevel overloads narrow step by step: options from the game
 * state, the grid checked into LevelData, then the build. The road network is stored before any
 * object is made, because routes, barriers and traffic lights look roads up in it. FinishLevel
 * comes last and sets walkers and vehicles going. Builds append to the lists, and OnClearLevel
 * empties them without destroying scene objects.
 */
#include "modes/traffic_escape/TrafficEscapeLevel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"
#include "core/ui/CarTrail.h"
#include "core/util/RandomUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/CarSkin.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/Pedestrian.h"
#include "modes/traffic_escape/PedestrianInfo.h"
#include "modes/traffic_escape/PedestrianMovement.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficLight.h"
#include "modes/traffic_escape/TrafficLightInfo.h"
#include "modes/traffic_escape/VehicleRoute.h"

namespace Zarvo::TrafficEscape {

namespace {

// The zero offset and unit scale let a child use its CellPosition as local position, whichever
// parent it hangs under; the board's own offset and scale sit on the level object alone.
engine::Transform* MakeParent(engine::Scene& scene, const char* name, engine::Transform* levelObject) {
    engine::GameObject* o = scene.CreateGameObject(name, levelObject);
    o->transform()->SetLocalPosition(glm::vec3(0.0f));
    o->transform()->SetLocalScale(glm::vec3(1.0f));
    return o->transform();
}

} // namespace

TrafficEscapeLevel::TrafficEscapeLevel()
    : m_ListDirection(LevelRules::ListDirection()), m_ListDirectionH(LevelRules::ListDirectionH()),
      m_ListDirectionV(LevelRules::ListDirectionV()) {}

// Spawning --------------------------------------------------------------------------------------------

TrafficEscapeLevel::SpawnOptions TrafficEscapeLevel::CurrentSpawnOptions() const {
    // Everything is read at the moment of the call, so the group's kind flags must be set before a
    // spawn. A missing group counts as no special level and a missing play-mode group as Normal,
    // but the game itself has to exist.
    SpawnOptions options;
    const Zarvo::Game* game = Game();
    TrafficEscapeGroup* group = TrafficEscape();
    const IGamePlay* gamePlay = GamePlayState();
    options.gamePlayMode = gamePlay ? gamePlay->GetGamePlayMode() : GamePlayMode::Normal;
    const bool isPedestrianLevel = group && group->isPedestrianLevel;
    const bool isTrafficLightLevel = group && group->isTrafficLightLevel;
    const bool isBossMatchLevel = group && group->isBossMatchLevel;
    options.context =
        LevelBuildContext::From(*game, options.gamePlayMode, isPedestrianLevel, isTrafficLightLevel);
    options.isMatchColors = game->IsMatchLevel(options.gamePlayMode) || isBossMatchLevel;
    const PlayerSecret* profile = PlayerData();
    if (options.gamePlayMode == GamePlayMode::Normal && profile && profile->IsHaveSaveLevel()) {
        // The predicate holds its own copy of the names, so it stays usable after this function
        // returns and keeps the list as it was when the options were made.
        const std::vector<std::string> carsOut = profile->lstCarsOut;
        options.context.isCarAlreadyOut = [carsOut](const std::string& name) {
            return std::find(carsOut.begin(), carsOut.end(), name) != carsOut.end();
        };
    }
    return options;
}

bool TrafficEscapeLevel::SpawnLevel(const LevelGrid& grid, std::string_view levelName, int levelIndex,
                                    const std::function<void()>& completion) {
    SpawnOptions options = CurrentSpawnOptions();
    TrafficEscapeGroup* group = TrafficEscape();
    // Stacking only changes how match colours are paired, so the list is searched for match boards
    // alone. It holds level file numbers, which makes levelIndex a file number here too.
    if (options.isMatchColors && group) {
        const std::vector<int>& stack = group->ListLevelHaveStack();
        options.isStackLevel = std::find(stack.begin(), stack.end(), levelIndex) != stack.end();
    }
    return SpawnLevel(grid, levelName, levelIndex, options, completion);
}

bool TrafficEscapeLevel::SpawnLevel(const LevelGrid& grid, std::string_view levelName, int levelIndex,
                                    const SpawnOptions& options, const std::function<void()>& completion) {
    // The whole grid is checked before anything is created: a refused one is logged and returns
    // false with the scene, the lists and the level number untouched.
    LevelBuildResult built = LevelData::TryBuildPlayable(grid, levelName, options.context);
    if (!built) {
        engine::Debug::LogError("SpawnLevel: " + built.error + " (level \"" + std::string(levelName) + "\")");
        return false;
    }
    return SpawnLevel(std::move(*built.levelData), levelIndex, options, completion);
}

// Takes the level data by value because the build moves the road network out of it. Returns true
// only for a finished board; a failure on the way is caught here, so callers see false and no
// exception.
bool TrafficEscapeLevel::SpawnLevel(LevelData levelData, int levelIndex, const SpawnOptions& options,
                                    const std::function<void()>& completion) {
    if (!TrafficEscapeTemplates::IsRegistered()) {
        engine::Debug::LogError("SpawnLevel: the board templates are not registered");
        return false;
    }
    engine::Scene& scene = gameObject()->scene();
    try {
        {
            // One scope for the whole board: every creation step runs once the board exists.
            engine::Scene::BuildScope scope(scene);
            engine::GameObject* levelObject = scene.CreateGameObject(LEVEL_PREFIX + levelData.levelName);
            levelObject->transform()->SetParent(transform(), true);
            levelObject->transform()->SetLocalPosition(levelObject->transform()->localPosition() +
                                                       glm::vec3(0.0f, 0.0f, LEVEL_OFFSET_Z));
            levelObject->transform()->SetLocalScale(glm::vec3(m_LevelScale));
            m_LevelObject = levelObject;
            level = levelIndex;
            // Moved before the structure is made, since object creation asks m_RoadNetwork and not
            // the level data. The cells and object lists stay in levelData and are still read
            // below.
            m_RoadNetwork = std::move(levelData.roadNetwork);
            CreateLevelStructure(levelData, options);
        }
        // The hooks run after the build scope has closed, so they meet a board whose creation
        // steps are done. The exclude tiles are collected before the theme hook, which can then
        // find them filled; vehicles and walkers start only after both.
        if (fitCameras) fitCameras(*this);
        CollectExcludeTiles(levelData);
        if (createLevelTheme) createLevelTheme(*this);
        FinishLevel();
    } catch (const std::exception& error) {
        // Checked text never gets here; whatever does leaves no board behind.
        engine::Debug::LogError(std::string("SpawnLevel: ") + error.what());
        // The level object goes together with whatever was already hung under it, then
        // OnClearLevel drops the handles, so a half-made board leaves no entries in the lists.
        if (engine::GameObject* levelObject = m_LevelObject.Get()) scene.DestroyImmediate(levelObject);
        m_Parents = {};
        OnClearLevel();
        return false;
    }
    // The parents are found again by the next build.
    m_Parents = {};
    // Called last and only on success, when routes are set and the walkers have been started.
    if (completion) completion();
    return true;
}

// Works in passes: board tiles with the objects of their cells, extended tiles, empty tiles,
// border corners, and match colours at the end, when the number of cars is known.
void TrafficEscapeLevel::CreateLevelStructure(const LevelData& data, const SpawnOptions& options) {
    m_BoardSize = data.boardSize;
    m_TileSize = {1, 1};
    engine::Scene& scene = gameObject()->scene();
    engine::Transform* levelObject = m_LevelObject->transform();
    m_Parents.emptyTiles = MakeParent(scene, EMPTY_TILES, levelObject);
    m_Parents.roads = MakeParent(scene, ROADS, levelObject);
    m_Parents.cars = MakeParent(scene, CARS, levelObject);
    m_Parents.pedestrians = MakeParent(scene, PEDESTRIANS, levelObject);
    m_Parents.trafficLights = MakeParent(scene, TRAFFIC_LIGHTS, levelObject);
    m_Parents.barriers = MakeParent(scene, BARRIERS, levelObject);

    // Room for every tile at once: the lists and the road map never grow while the board is built.
    dictRoadTile.reserve(dictRoadTile.size() + m_RoadNetwork.RoadCount());
    m_ListRoadTile.reserve(m_ListRoadTile.size() + m_RoadNetwork.ListRoadTile().size());
    m_ListExtendTile.reserve(m_ListExtendTile.size() + m_RoadNetwork.ListExtendTile().size());
    m_ListEmptyTile.reserve(m_ListEmptyTile.size() + m_RoadNetwork.ListEmptyTile().size());

    // Index of the first vehicle this build adds: 0 after a clear, or 4 if four handles are still
    // listed. FinishLevel uses it to tell which vehicles need a new route on this network.
    m_FirstCarOfBuild = listCar.size();
    const bool isShowCrosswalk = options.context.isShowCrosswalk;
    // One pass in cell order, so the order of data.cells also sets the order of listCar, and with
    // it the skin seeds and the match pairs. A cell can give both a road tile and an object.
    for (const LevelCell& cell : data.cells) {
        if (cell.isRoad) {
            if (const RoadCell* road = m_RoadNetwork.GetRoadTile(cell.gridPos))
                if (road->kind == RoadTileKind::Board) CreateRoadTile(*road, isShowCrosswalk);
        }
        CreateObjectType(data, cell);
    }

    // The positions come from the network itself, so the lookup is used without a null test.
    // Extended tiles are not among the Board kind made above.
    for (GridPos p : m_RoadNetwork.ListExtendTile())
        CreateExtendedTile(*m_RoadNetwork.GetRoadTile(p));
    m_ExtendBounds = m_RoadNetwork.ExtendBounds();
    for (const RoadCell& cell : m_RoadNetwork.ListEmptyTile())
        CreateEmptyTile(cell);
    // A pass of its own, so that no corner is worked out before the last empty tile is made.
    for (const auto& tile : m_ListEmptyTile)
        tile->UpdateBorderCorners();

    m_IsMatchColors = options.isMatchColors;
    if (m_IsMatchColors) SetMatchColors(options.isStackLevel);
}

void TrafficEscapeLevel::CreateObjectType(const LevelData& data, const LevelCell& cell) {
    // The index counts within the list of the cell's own kind. Cars, trucks, bulldozers, obstacles
    // and fire trucks share data.listCar; the other kinds have a list each. For None it is not
    // used.
    const auto index = static_cast<size_t>(cell.objectIndex);
    switch (cell.objectKind) {
    case LevelObjectKind::None:
        return;
    case LevelObjectKind::Empty: {
        const LevelEmptyObject& empty = data.listEmpty[index];
        CreateTrafficEscapeObject(empty.cellData, m_Parents.cars, empty.gridPos, "EMPTY",
                                  LevelRules::ObjectName("EMPTY", empty.gridPos));
        return;
    }
    case LevelObjectKind::Car:
    case LevelObjectKind::Truck:
    case LevelObjectKind::Bulldozer:
        CreateVehicle(data.listCar[index]);
        return;
    case LevelObjectKind::Obstacle:
        CreateObstacle(data.listCar[index]);
        return;
    case LevelObjectKind::FireTruck:
        CreateFireTruck(data.listCar[index]);
        return;
    case LevelObjectKind::House:
        CreateHouse(data.listHouse[index]);
        return;
    case LevelObjectKind::Barrier:
        CreateBarrier(data.listBarrier[index]);
        return;
    case LevelObjectKind::Pedestrian:
        CreatePedestrian(data.listPedestrian[index]);
        return;
    case LevelObjectKind::TrafficLight:
        CreateTrafficLight(data.listTrafficLight[index]);
        return;
    }
}

engine::GameObject* TrafficEscapeLevel::Instantiate(const std::string& path,
                                                    engine::Transform* parent) const {
    // Throws instead of returning null, so the creation methods can use the result at once.
    // SpawnLevel catches the error and removes the board, which makes this fit only for code that
    // runs inside its try block.
    engine::GameObject* o = engine::Templates::Instantiate(path, parent);
    if (!o) throw LevelError("SpawnLevel: no template \"" + path + "\"");
    return o;
}

engine::GameObject* TrafficEscapeLevel::Instantiate(const std::string& path, engine::Transform* parent,
                                                    std::string name) const {
    engine::GameObject* o = engine::Templates::InstantiateNamed(path, std::move(name), parent);
    if (!o) throw LevelError("SpawnLevel: no template \"" + path + "\"");
    return o;
}

// Road tiles ------------------------------------------------------------------------------------------

void TrafficEscapeLevel::MapRoadTile(GridPos gridPos, RoadTile* tile) {
    // Made in its node at once; a tile of an earlier board in the cell is replaced.
    const auto [it, isNew] = dictRoadTile.try_emplace(gridPos, tile);
    if (!isNew) it->second = tile;
}

void TrafficEscapeLevel::CreateRoadTile(const RoadCell& cell, bool isShowCrosswalk) {
    // Board tiles go into both the tile list and dictRoadTile; GetMovePath finds the world
    // position of a route cell through the map.
    engine::GameObject* o =
        Instantiate(m_PrefabRoadTile, m_Parents.roads, LevelRules::ObjectName("RoadTile", cell.gridPos));
    RoadTile* tile = o->GetComponent<RoadTile>();
    // The crosswalk pieces need both the level's setting and a cell whose first token is the
    // crosswalk token. The road type is a separate text of the cell, so a crosswalk keeps its road
    // axis.
    TrafficEscapeTemplates::AddRoadPieces(
        *tile, cell, isShowCrosswalk && LevelRules::FirstToken(cell.cellData) == LevelRules::CROSSWALK_TOKEN);
    tile->Init(cell.cellData, cell.roadTypeText, cell.gridPos, isShowCrosswalk);
    tile->ApplyRoadCell(cell);
    o->transform()->SetLocalPosition(CellPosition(cell.gridPos));
    m_ListRoadTile.emplace_back(tile);
    MapRoadTile(cell.gridPos, tile);
}

void TrafficEscapeLevel::CreateExtendedTile(const RoadCell& cell) {
    // Extended tiles take their fields by hand instead of through Init and never get crosswalk
    // pieces. They are mapped like board tiles, so a route that runs over one finds its position;
    // without the entry GetMovePath would throw.
    engine::GameObject* o =
        Instantiate(m_PrefabRoadTile, m_Parents.roads, LevelRules::ObjectName("ExtendTile", cell.gridPos));
    RoadTile* tile = o->GetComponent<RoadTile>();
    tile->cellData = cell.cellData;
    tile->gridPos = cell.gridPos;
    TrafficEscapeTemplates::AddRoadPieces(*tile, cell, false);
    tile->ApplyRoadCell(cell);
    o->transform()->SetLocalPosition(CellPosition(cell.gridPos));
    m_ListExtendTile.emplace_back(tile);
    MapRoadTile(cell.gridPos, tile);
}

void TrafficEscapeLevel::CreateEmptyTile(const RoadCell& cell) {
    // Uses the same RoadTile component but stays out of dictRoadTile: an empty tile is no place
    // for a route to pass, and a route cell found here would be an error.
    engine::GameObject* o = Instantiate(m_PrefabEmptyTile, m_Parents.emptyTiles,
                                        LevelRules::ObjectName("EmptyTile", cell.gridPos));
    RoadTile* tile = o->GetComponent<RoadTile>();
    tile->gridPos = cell.gridPos;
    tile->cellData = cell.cellData;
    TrafficEscapeTemplates::AddBorderPieces(*tile, cell);
    tile->ApplyRoadCell(cell);
    // The cell's world position: "EmptyTiles" sits at the level object's origin with unit scale.
    o->transform()->SetLocalPosition(CellPosition(cell.gridPos));
    m_ListEmptyTile.emplace_back(tile);
}

// Board objects ---------------------------------------------------------------------------------------

engine::GameObject* TrafficEscapeLevel::CreateTrafficEscapeObject(const std::string& cellData,
                                                                  engine::Transform* parent, GridPos gridPos,
                                                                  const std::string& type, std::string name) {
    // Common first half for vehicles, obstacles, barriers, houses and empty objects. The type
    // picks the template, and a type without one throws.
    engine::GameObject* o = Instantiate(GetObjectPrefab(type), parent, std::move(name));
    TrafficEscapeObject* object = o->GetComponent<TrafficEscapeObject>();
    if (!object)
        throw LevelError("SpawnLevel: template \"" + GetObjectPrefab(type) + "\" is no board object");
    object->cellData = cellData;
    object->objectType = type;
    object->gridPos = gridPos;
    o->transform()->SetLocalPosition(CellPosition(gridPos));
    // Called after the cell data, type, grid position and local position are set, so whatever the
    // object caches here is taken from its final place on the board.
    object->CacheVariables();
    // Only objects made here are listed; walkers and traffic lights are instantiated directly and
    // have their own lists.
    listObject.emplace_back(object);
    return o;
}

void TrafficEscapeLevel::CreateVehicle(const LevelVehicle& vehicle) {
    // The direction and move code are set before TakeRoute, because its fallback works the route
    // out from the car's own fields.
    engine::GameObject* o = CreateTrafficEscapeObject(vehicle.cellData, m_Parents.cars, vehicle.gridPos,
                                                      vehicle.objectType, vehicle.name);
    Car* car = o->GetComponent<Car>();
    car->objDirection = vehicle.objDirection;
    car->SetObjectDirection(vehicle.objDirection);
    car->SetGridOverlap(GetObjectSize(vehicle.objectType));
    if (car->carInfo) {
        car->carInfo->SetCarDirection(vehicle.objDirection);
        car->carInfo->SetMoveDirection(vehicle.moveDirection);
    }
    TakeRoute(*car, vehicle.path);
    // The size before the append is the index this car is about to get. On level 12 the third
    // vehicle has index 2 and seed 14, and ChangeCarSkin reaches the same 14 from level + i.
    // Appending first would shift the seed by one.
    SetCarSkin(*car, level + static_cast<int>(listCar.size()));
    ChangeTrailOf(*car);
    listCar.emplace_back(car);
}

void TrafficEscapeLevel::CreateObstacle(const LevelVehicle& obstacle) {
    engine::GameObject* o =
        CreateTrafficEscapeObject(obstacle.cellData, m_Parents.cars, obstacle.gridPos, "O", obstacle.name);
    Car* car = o->GetComponent<Car>();
    // An obstacle faces "L" whatever its cell says, so the template is turned the same way on each
    // board and both the route and the overlap start from that direction.
    car->objDirection = "L";
    car->SetObjectDirection(car->objDirection);
    car->SetGridOverlap(GetObjectSize("O"));
    // Its move code stays the template's: one without turns drives the route the checked level found.
    if (car->carInfo && LevelRules::GetCarMoveRequest(car->carInfo->moveDirection) == obstacle.moveRequest)
        TakeRoute(*car, obstacle.path);
    else
        SetCarPath(*car);
    // Listed twice on purpose: listCar makes FinishLevel initialise it with its route like any
    // vehicle, and it also takes up one index there, so the seeds of later vehicles count it.
    listObstacle.emplace_back(car);
    listCar.emplace_back(car);
}

void TrafficEscapeLevel::CreateFireTruck(const LevelVehicle& truck) {
    engine::GameObject* o =
        CreateTrafficEscapeObject(truck.cellData, m_Parents.cars, truck.gridPos, "FT", truck.name);
    FireTruck* car = o->GetComponent<FireTruck>();
    if (!car) throw LevelError("SpawnLevel: template \"" + m_PrefabFireTruck + "\" is no fire truck");
    // Init comes before the level's directions and route are written, so those are the values that
    // stand when the board is finished.
    car->Init();
    car->objDirection = truck.objDirection;
    if (car->carInfo) car->carInfo->SetMoveDirection(truck.moveDirection);
    car->SetObjectDirection(truck.objDirection);
    car->SetGridOverlap(GetSizeCar("FT"));
    if (car->carInfo) car->carInfo->SetCarDirection(truck.objDirection);
    TakeRoute(*car, truck.path);
    // It keeps its own look but drives with the worn trail, as it does after a trail change.
    ChangeTrailOf(*car);
    // FinishLevel needs both lists: it initialises the truck through listCar and afterwards calls
    // FindPath through this one.
    m_ListFireTruck.emplace_back(car);
    listCar.emplace_back(car);
}

void TrafficEscapeLevel::CreateBarrier(const LevelBarrier& barrier) {
    engine::GameObject* o =
        CreateTrafficEscapeObject(barrier.cellData, m_Parents.barriers, barrier.gridPos, "BR", barrier.name);
    Barrier* object = o->GetComponent<Barrier>();
    // A template of the wrong kind ends the whole build, not just this object: the error reaches
    // SpawnLevel, which takes the board down.
    if (!object) throw LevelError("SpawnLevel: template \"" + m_PrefabBarrier + "\" is no barrier");
    object->objDirection = "L";
    object->SetObjectDirection(barrier.innerDirection);
    // The pillars stand by the road network: it is known before the first object is made.
    object->SetBarrierDataInfo();
    listBarrier.emplace_back(object);
}

void TrafficEscapeLevel::CreateHouse(const LevelHouse& house) {
    engine::GameObject* o =
        CreateTrafficEscapeObject(house.cellData, m_Parents.cars, house.gridPos, "HO", house.name);
    House* object = o->GetComponent<House>();
    if (!object) throw LevelError("SpawnLevel: template \"" + m_PrefabHouse + "\" is no house");
    // Houses stand under the same parent as the cars but stay out of listCar, so they get no route
    // and use up no skin seed. isHavingHouseOnFire reads this list.
    m_ListHouse.emplace_back(object);
    object->objDirection = house.objDirection;
    object->SetObjectDirection(house.objDirection);
    object->Init();
}

void TrafficEscapeLevel::CreatePedestrian(const LevelPedestrian& pedestrian) {
    // One walker per id, made at the first of its two cells; the checked level holds both ends.
    if (std::find(m_PedestrianIds.begin(), m_PedestrianIds.end(), pedestrian.id) != m_PedestrianIds.end())
        return;
    engine::GameObject* o = Instantiate(m_PrefabPedestrian, m_Parents.pedestrians,
                                        "Pedestrian - " + std::to_string(pedestrian.id));
    Pedestrian* walker = o->GetComponent<Pedestrian>();
    if (!walker || !walker->info)
        throw LevelError("SpawnLevel: template \"" + m_PrefabPedestrian + "\" is no pedestrian");
    PedestrianInfo& info = *walker->info;
    info.id = pedestrian.id;
    info.cellData = pedestrian.startCellData;
    info.startGrid = pedestrian.startGrid;
    // Start and finish are local positions on the board, in the same space as the walker's own
    // local position set below.
    info.startPos = CellPosition(pedestrian.startGrid);
    info.finishGrid = pedestrian.finishGrid;
    info.finishPos = CellPosition(pedestrian.finishGrid);
    o->transform()->SetLocalPosition(info.startPos);
    m_ListPedestrians.emplace_back(walker);
    m_PedestrianIds.push_back(pedestrian.id);
}

// Only walkers that stand still are started, so a call while some are already on their way leaves
// those alone.
void TrafficEscapeLevel::SetupPedestriansMovement() {
    // Walkers exist only where their context makes them: pedestrian levels, challenges, the daily challenge.
    for (const auto& walker : m_ListPedestrians)
        if (walker && walker->isStopMoving) walker->StartMovement();
}

void TrafficEscapeLevel::CreateTrafficLight(const LevelTrafficLight& light) {
    engine::GameObject* o = Instantiate(m_PrefabTrafficLight, m_Parents.trafficLights);
    TrafficLight* trafficLight = o->GetComponent<TrafficLight>();
    TrafficLightInfo* info = o->GetComponent<TrafficLightInfo>();
    if (!trafficLight || !info)
        throw LevelError("SpawnLevel: template \"" + m_PrefabTrafficLight + "\" is no traffic light");
    m_ListTrafficLights.emplace_back(trafficLight);
    o->transform()->SetLocalPosition(CellPosition(light.gridPos));
    info->SetData(light.cellData);
    // A light without a direction letter still stands on the board with its data, but its lane
    // trigger is left as the template has it.
    if (!LevelRules::IsDirectionLetter(light.Dir)) return;
    // The guarded road runs beside the light along its direction: to its side for "U" and "D", above or
    // below it for "L" and "R". A road of that axis is preferred, then any road.
    const GridPos heading = LevelRules::GetVectorObjectDirection(light.Dir);
    // The two cells at right angles to the heading: (1, 0) gives (0, 1) and (0, -1), while (0, 1)
    // gives (-1, 0) and (1, 0).
    const GridPos sides[2] = {{-heading.y, heading.x}, {heading.y, -heading.x}};
    const std::string_view axis = heading.x != 0 ? "H" : "V";
    GridPos guarded = light.gridPos + sides[0];
    bool found = false;
    // The first pass accepts only roads of the wanted axis, the second any road. For a light at
    // (3, 4) heading (0, 1), with an "H" road at (2, 4) and a "V" road at (4, 4), the first pass
    // skips (2, 4) and takes (4, 4). If both match, the first side wins; if neither cell is a
    // road, guarded keeps the first side.
    for (const bool needAxis : {true, false}) {
        for (const GridPos side : sides) {
            const GridPos p = light.gridPos + side;
            if (!m_RoadNetwork.IsRoad(p) || (needAxis && !m_RoadNetwork.IsRoad(p, axis))) continue;
            guarded = p;
            found = true;
            break;
        }
        if (found) break;
    }
    // The trigger is placed relative to the light, always one cell away, so the light's position
    // on the board does not enter into it.
    const GridPos offset = guarded - light.gridPos;
    info->PlaceLaneTrigger({static_cast<float>(offset.x), static_cast<float>(offset.y)},
                           {static_cast<float>(heading.x), static_cast<float>(heading.y)});
}

// Match colours ---------------------------------------------------------------------------------------

std::vector<int> TrafficEscapeLevel::GetMatchColorIds(int n, int c, bool isStackLevel) {
    // Gives neighbouring cars in the list the same colour and starts again at 0 when the colours
    // run out. With n = 7 and c = 2, i / 2 gives 0 0 1 1 2 2 3, which wraps to 0 0 1 1 0 0 1.
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        int id = i / 2;
        // Without a positive colour count nothing is wrapped, which also keeps the remainder from
        // dividing by zero.
        if (c > 0 && id > c - 1) id %= c;
        ids.push_back(id);
    }
    // An odd car has no partner, so outside stack levels the last id becomes -1: the seven cars
    // above end as 0 0 1 1 0 0 -1. The remainder is 1 only for a positive n, so back() is never
    // asked of an empty list.
    if (!isStackLevel && n % 2 == 1) ids.back() = -1;
    return ids;
}

void TrafficEscapeLevel::SetMatchColors(bool isStackLevel) {
    // Only plain cars take part. Trucks, bulldozers, obstacles and fire trucks keep their look and
    // do not count towards the pairs.
    std::vector<Car*> cars;
    for (const auto& car : listCar)
        if (car && car->objectType == "C") cars.push_back(car.Get());
    const int n = static_cast<int>(cars.size());
    const int c = Config()->matchGameConfig.dataColorMatchGameConfig.GetColorByPlane(n);
    const std::vector<int> ids = GetMatchColorIds(n, c, isStackLevel);
    for (size_t i = 0; i < cars.size(); ++i) {
        // The id stays on the car even when it is -1: ChangeCarSkin reads it later to decide
        // whether to put the pair's colour back.
        cars[i]->clrID = ids[i];
        if (ids[i] >= 0) {
            TrafficEscapeTemplates::SetVehicleColor(*cars[i]->gameObject(), MatchColorOf(ids[i]));
            continue;
        }
        // Every remaining colour comes in pairs.
        cars[i]->gameObject()->SetActive(false);
        // The hidden car is flagged as out but stays in listCar, so the index of every later
        // vehicle, and with it the skin seed, is unchanged.
        cars[i]->isGetOut = true;
    }
}

// Finish ----------------------------------------------------------------------------------------------

void TrafficEscapeLevel::CollectExcludeTiles(const LevelData& data) {
    for (const LevelPedestrian& pedestrian : data.listPedestrian) {
        const GridPos delta = pedestrian.finishGrid - pedestrian.startGrid;
        // Reduces the walk to one cell per step by taking the sign of each axis. From (1, 3) to
        // (4, 3) the step is (1, 0) and the loop adds (1, 3), (2, 3) and (3, 3), but not the
        // finish cell. The walk must follow a row, a column or an exact diagonal, or the loop
        // would not meet its end.
        const GridPos step{(delta.x > 0) - (delta.x < 0), (delta.y > 0) - (delta.y < 0)};
        if (step == GridPos{0, 0}) continue;
        for (GridPos p = pedestrian.startGrid; p != pedestrian.finishGrid; p += step)
            m_ExcludeEnvironmentTiles.push_back(p);
    }
}

void TrafficEscapeLevel::FinishLevel() {
    // This waits for the complete board: the paths below need each road tile mapped and the level
    // object at its final place and scale.
    SetupPedestriansMovement();
    for (size_t i = 0; i < listCar.size(); ++i) {
        Car* car = listCar[i].Get();
        if (!car) continue;
        // The vehicles of this board took their routes when they were made, on this network.
        if (i < m_FirstCarOfBuild) SetCarPath(*car);
        // The route is kept as grid cells and turned into world positions only here. A cell
        // without a tile throws, and SpawnLevel then removes the board.
        car->Init(GetMovePath(*car));
    }
    // A separate loop after the one above, so no truck looks for its path before the last vehicle
    // has been initialised.
    for (const auto& truck : m_ListFireTruck)
        if (truck) truck->FindPath();
}

void TrafficEscapeLevel::SetCarPath(Car& car) const {
    // The route depends only on the network, the car's cell, its direction and its move code, so
    // all of these must be set before. A car without carInfo has nowhere to keep a route and is
    // passed over.
    if (!car.carInfo) return;
    car.carInfo->path =
        VehicleRoute::GetCarPath(m_RoadNetwork, car.gridPos, car.objDirection, car.carInfo->moveDirection);
}

void TrafficEscapeLevel::TakeRoute(Car& car, const std::vector<GridPos>& route) const {
    if (!car.carInfo) return;
    // A route always holds its first and last cell: a level put together without one finds it here.
    if (route.empty())
        SetCarPath(car);
    else
        car.carInfo->path = route;
}

std::vector<glm::vec3> TrafficEscapeLevel::GetMovePath(const Car& car) const {
    if (!car.carInfo) return {};
    // The points are read from the tiles' transforms at the time of the call. Moving or scaling
    // the board afterwards does not change a path already handed out, so it would have to be built
    // again.
    return VehicleRoute::GetMovePath(m_RoadNetwork, car.carInfo->path, [this](GridPos p) {
        const auto it = dictRoadTile.find(p);
        if (it == dictRoadTile.end() || !it->second)
            LevelError::Throw("GetMovePath", "gridPos", GridPosText(p));
        return it->second->transform()->position();
    });
}

void TrafficEscapeLevel::OnClearLevel() {
    // Done while the list is still full, because the tween ids are held by the cars; after the
    // clear there would be no way to name the running tweens. An empty id is not passed on.
    for (const auto& car : listCar) {
        if (!car) continue;
        for (const std::string* id :
             {&car->TweenMoveID(), &car->TweenRotateID(), &car->TweenGetHitID(), &car->TweenRemoveID()})
            if (!id->empty()) engine::Tweens::Kill(*id, false);
    }
    // The network, the level object handle and the level number are not reset here; they keep
    // their values until the next build overwrites them.
    dictRoadTile.clear();
    m_ExcludeEnvironmentTiles.clear();
    m_ListRoadTile.clear();
    m_ListExtendTile.clear();
    m_ListEmptyTile.clear();
    // Walkers and lights are halted before their handles are dropped, since their scene objects
    // may outlast this call.
    for (const auto& walker : m_ListPedestrians)
        if (walker && walker->movement) walker->movement->StopMovement();
    for (const auto& light : m_ListTrafficLights)
        if (light) light->isMove = false;
    m_ListPedestrians.clear();
    m_PedestrianIds.clear();
    listObject.clear();
    m_ListTrafficLights.clear();
    m_ListHouse.clear();
    listObstacle.clear();
    m_ListFireTruck.clear();
    listBarrier.clear();
    listCar.clear();
    helicopterList.clear();
}

// Skins -----------------------------------------------------------------------------------------------

engine::Color TrafficEscapeLevel::MatchColorOf(int colorId) {
    const std::vector<MaterialId>& materials = Config()->carMaterials;
    // Needs an id of 0 or more, which both callers test first: -1 would become a huge index and
    // end up at some default colour. An id past the configured materials wraps within the default
    // ones instead of failing.
    const auto id = static_cast<size_t>(colorId);
    if (id < materials.size()) return BoardPalette::CarColor(materials[id]);
    return BoardPalette::CarColor(
        BoardPalette::DEFAULT_CAR_MATERIALS[id % BoardPalette::DEFAULT_CAR_MATERIALS.size()]);
}

void TrafficEscapeLevel::SetCarSkin(Car& car, int seed) const {
    CarSkin* skin = car.GetComponent<CarSkin>();
    if (!skin) return;
    const CarModelData& data = CarSkin::CurrentCarData();
    // A model with colours of its own paints the car from the same seed at once: the board's colour would
    // never be seen, and each sample seeds the shared generator afresh.
    if (!skin->PaintsOwnColours(data)) skin->RandomCarColor(seed);
    skin->SetCarSkin(data, seed);
}

void TrafficEscapeLevel::ChangeCarSkin() {
    // An inactive board is left as it is; new boards pick up the current skin while they are
    // built, through CreateVehicle.
    if (!gameObject()->activeInHierarchy()) return;
    const CarModelData& data = CarSkin::CurrentCarData();
    // The index also counts empty handles and vehicles without a skin, so skipping one does not
    // move the seeds of those after it.
    for (size_t i = 0; i < listCar.size(); ++i) {
        Car* car = listCar[i].Get();
        CarSkin* skin = car ? car->GetComponent<CarSkin>() : nullptr;
        if (!skin) continue;
        skin->SetCarSkin(data, level + static_cast<int>(i));
        // On a match board a car's colour tells its pair, as its copy in the row does: the new model keeps
        // it.
        if (m_IsMatchColors && car->objectType == "C" && car->clrID >= 0)
            TrafficEscapeTemplates::SetVehicleColor(*car->gameObject(), MatchColorOf(car->clrID));
    }
}

void TrafficEscapeLevel::ChangeCarTrail() {
    // Covers everything in listCar, fire trucks and obstacles included, and leaves out vehicles
    // without a trail component.
    for (const engine::Handle<Car>& car : listCar)
        if (CarTrail* trail = car ? car->GetComponent<CarTrail>() : nullptr) trail->ChangeTrail();
}

void TrafficEscapeLevel::ChangeTrailOf(Car& car) {
    if (CarTrail* trail = car.GetComponent<CarTrail>()) trail->ChangeTrail();
}

// Queries and helpers ---------------------------------------------------------------------------------

const std::vector<GridPos>& TrafficEscapeLevel::GetListDirection(std::string_view roadType) {
    return LevelRules::GetListDirection(roadType);
}

glm::vec3 TrafficEscapeLevel::GetWorldPosFromGridPos(GridPos gridPos) const {
    const glm::vec3 local = CellPosition(gridPos);
    // The level object adds the board's offset and scale. Before the first board there is none,
    // and the result is then the plain local position.
    const engine::GameObject* levelObject = m_LevelObject.Get();
    return levelObject ? levelObject->transform()->TransformPoint(local) : local;
}

bool TrafficEscapeLevel::IsVisible(const glm::vec3& worldPosition) {
    const TrafficEscapeGroup* group = TrafficEscape();
    // The camera is asked for on each call because the group's choice depends on the kind of
    // level.
    const engine::Camera* camera = group ? group->MainCamera() : nullptr;
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(worldPosition);
    // The viewport runs from 0 to 1 on both axes and its edges count as visible; depth is not
    // considered.
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

glm::vec3 TrafficEscapeLevel::CalculatePosition(int x, int y, GridPos boardSize, GridPos tileSize) {
    return RoadNetwork::CalculatePosition(x, y, boardSize, tileSize);
}

const std::string& TrafficEscapeLevel::GetObjectPrefab(std::string_view type) const {
    // The reference points at a member, so it lives as long as the builder. LevelError::Throw does
    // not return, which is why no value follows it.
    if (type == "C") return m_PrefabCar;
    if (type == "T") return m_PrefabTruck;
    if (type == "B") return m_PrefabBulldozer;
    if (type == "O") return m_PrefabObstacle;
    if (type == "FT") return m_PrefabFireTruck;
    if (type == "BR") return m_PrefabBarrier;
    if (type == "HO") return m_PrefabHouse;
    if (type == "P") return m_PrefabPedestrian;
    if (type == "EMPTY") return m_PrefabEmptyObject;
    LevelError::Throw("GetObjectPrefab", "objectType", type);
}

const std::string& TrafficEscapeLevel::GetPrefabCar(std::string_view type) const {
    // A narrower choice than GetObjectPrefab: fire trucks, barriers and houses are refused with an
    // error here, although they have templates.
    if (type == "C") return m_PrefabCar;
    if (type == "T") return m_PrefabTruck;
    if (type == "B") return m_PrefabBulldozer;
    if (type == "O") return m_PrefabObstacle;
    LevelError::Throw("GetPrefabCar", "carType", type);
}

int TrafficEscapeLevel::GetObjectSize(std::string_view type) {
    return LevelRules::GetObjectSize(type);
}

int TrafficEscapeLevel::GetSizeCar(std::string_view type) {
    return LevelRules::GetSizeCar(type);
}

const std::string& TrafficEscapeLevel::PrefabCar() const {
    // Follows the mode at the time of the call, so a result kept across a mode change may name the
    // wrong template.
    const IGamePlay* gamePlay = GamePlayState();
    return gamePlay && gamePlay->GetGamePlayMode() == GamePlayMode::Emergency ? m_PrefabFireTruck
                                                                              : m_PrefabCar;
}

engine::GameObject* TrafficEscapeLevel::SpawnHelicopter() {
    engine::GameObject* levelObject = m_LevelObject.Get();
    // Calls the templates directly because no build is running to catch an error: a missing
    // template gives the caller null and leaves the list unchanged.
    engine::GameObject* o = engine::Templates::Instantiate(m_PrefabHelicopter);
    if (!o) return nullptr;
    // Hung under the level object so that it goes away with the board; without a board it stays
    // unparented but is still listed.
    if (levelObject) o->transform()->SetParent(levelObject->transform(), true);
    helicopterList.emplace_back(o);
    return o;
}

bool TrafficEscapeLevel::isHavingHouseOnFire() const {
    return std::any_of(m_ListHouse.begin(), m_ListHouse.end(),
                       [](const engine::Handle<House>& house) { return house && house->isOnFire; });
}

engine::GameObject* TrafficEscapeLevel::CreateParentObject(const std::string& objectName,
                                                           const std::string& levelName,
                                                           engine::Transform* parent) const {
    engine::GameObject* o = gameObject()->scene().CreateGameObject(objectName + "_" + levelName);
    if (parent) o->transform()->SetParent(parent, true);
    // Set after the parent, so the zero is relative to it. Set before, it would place the object
    // at the world's origin and leave it off the parent's.
    o->transform()->SetLocalPosition(glm::vec3(0.0f));
    return o;
}

void TrafficEscapeLevel::SpawnRoadTiles(const LevelGrid& grid, engine::Transform* parent, GridPos boardSize,
                                        GridPos tileSize) const {
    // Draws a grid's road tiles under any parent without touching the builder's lists or map, so
    // OnClearLevel does not know them and the caller has to remove them with the parent.
    const int height = static_cast<int>(grid.size());
    for (int r = 0; r < height; ++r) {
        const auto& row = grid[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const std::string& cellData = row[static_cast<size_t>(c)];
            // The last token of a cell is its road type, so a cell that starts with an object
            // still gives a tile. Other cells are skipped.
            const std::string_view roadType = LevelRules::LastToken(cellData);
            if (!LevelRules::IsRoadToken(roadType)) continue;
            engine::GameObject* o = engine::Templates::Instantiate(m_PrefabRoadTile, parent);
            if (!o) return;
            // Grid rows are stored from the top while y grows upwards: with a height of 8, row 0
            // becomes y = 7 and row 7 becomes y = 0.
            const GridPos gridPos{c, height - 1 - r};
            RoadTile* tile = o->GetComponent<RoadTile>();
            tile->Init(cellData, std::string(roadType), gridPos, false);
            TrafficEscapeTemplates::AddLaneMarks(*tile, tile->roadType);
            o->SetName(LevelRules::ObjectName("RoadTile", gridPos));
            o->transform()->SetLocalPosition(CalculatePosition(c, gridPos.y, boardSize, tileSize));
        }
    }
}

void TrafficEscapeLevel::SpawnVehicles(const LevelGrid& grid, engine::Transform* parent, GridPos boardSize,
                                       GridPos tileSize, int levelIndex) const {
    // Places cars and trucks for show only: they get a skin and a trail, but no route and no Init,
    // and they are not added to listCar, so FinishLevel and the skin change do not reach them.
    const int height = static_cast<int>(grid.size());
    int made = 0;
    for (int r = 0; r < height; ++r) {
        const auto& row = grid[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const std::vector<std::string> tokens = LevelRules::SplitCellData(row[static_cast<size_t>(c)]);
            const std::string& type = tokens.front();
            // The tokens are read as type, direction and move code, so three are needed; a longer
            // cell is fine, its further tokens are not used here.
            if ((type != "C" && type != "T") || tokens.size() < 3) continue;
            // A wrong direction costs only this one vehicle: it is logged and the loop goes on,
            // while a missing template below ends the whole run.
            if (!LevelRules::IsDirectionLetter(tokens[1])) {
                engine::Debug::LogError(LevelError::Message("SpawnVehicles", "objDirection", tokens[1]));
                continue;
            }
            engine::GameObject* o = engine::Templates::Instantiate(GetPrefabCar(type), parent);
            if (!o) return;
            const GridPos gridPos{c, height - 1 - r};
            Car* car = o->GetComponent<Car>();
            car->cellData = row[static_cast<size_t>(c)];
            car->objectType = type;
            car->gridPos = gridPos;
            car->objDirection = tokens[1];
            o->SetName(LevelRules::ObjectName(type, gridPos));
            o->transform()->SetLocalPosition(CalculatePosition(c, gridPos.y, boardSize, tileSize));
            car->CacheVariables();
            car->SetObjectDirection(tokens[1]);
            car->SetGridOverlap(GetObjectSize(type));
            if (car->carInfo) car->carInfo->SetMoveDirection(tokens[2]);
            // The count goes up only for vehicles really made, so skipped cells leave no gap: with
            // levelIndex 5 the first two get seeds 5 and 6.
            SetCarSkin(*car, levelIndex + made++);
            ChangeTrailOf(*car);
        }
    }
}

} // namespace Zarvo::TrafficEscape
