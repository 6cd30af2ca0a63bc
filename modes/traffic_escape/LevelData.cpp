/*
 * Turns a grid of cell texts into typed object lists, a road network and a path for each entry of
 * the vehicle list. Build runs the builder and throws LevelError on a fault, TryBuild turns that
 * error into text, and TryBuildPlayable also refuses a board without vehicles. During the walk
 * each created object is appended to its list and its cell keeps the kind and index, so those
 * lists must not be reordered afterwards. Paths come last because they are read off the finished
 * network.
 */
#include "modes/traffic_escape/LevelData.h"

#include <algorithm>
#include <utility>

#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/VehicleRoute.h"

namespace Zarvo::TrafficEscape {

// Walks the grid as the board builder does and raises the first fault the build would meet, in the
// build's order: object cells during the walk, then road types (when roads are extended), then pedestrian
// walks, then vehicle routes (when they become world paths). Roads and routes are the board's own rules
// (RoadNetwork, VehicleRoute), so the check and the build cannot disagree.
class LevelDataBuilder {
public:
    // Holds references only, so both arguments must outlive the builder; Build uses it as a
    // temporary within one statement.
    LevelDataBuilder(LevelData& data, const LevelBuildContext& context) : m_Data(data), m_Context(context) {}

    void Run(const LevelGrid& grid) {
        const int height = static_cast<int>(grid.size());
        const int width = grid.empty() ? 0 : static_cast<int>(grid.front().size());
        // Width comes from the first row alone. It is stored before the size test so that the
        // error text can show it.
        m_Data.boardSize = {width, height};
        // A text that ends before its first cell has no board to build; one beyond the largest board
        // the game draws is not built either.
        size_t widest = 0;
        for (const std::vector<std::string>& row : grid)
            widest = std::max(widest, row.size());
        if (width == 0 || height == 0 || height > LevelText::MAX_BOARD_CELLS ||
            widest > static_cast<size_t>(LevelText::MAX_BOARD_CELLS))
            LevelError::Throw("CreateLevelStructure", "boardSize", GridPosText(m_Data.boardSize));
        m_Data.cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        // The lookup is as wide as the longest row, not the first, so cells of a longer row get
        // entries of their own. With rows of 3 and 5 cells, boardSize is (3, 2) but the lookup has
        // 5 * 2 = 10 entries; -1 marks a place without a cell.
        m_Data.m_IndexWidth = static_cast<int>(widest);
        m_Data.m_CellIndex.assign(widest * static_cast<size_t>(height), -1);
        for (int r = 0; r < height; ++r) {
            const std::vector<std::string>& row = grid[static_cast<size_t>(r)];
            // The text runs from the top down while y grows upwards, so the row is flipped: in a
            // board 3 high, row 0 gets y = 2 and row 2 gets y = 0.
            for (int c = 0; c < static_cast<int>(row.size()); ++c)
                WalkCell(row[static_cast<size_t>(c)], GridPos{c, height - 1 - r});
        }
        m_Data.roadNetwork = RoadNetwork::Build(grid, m_Context.isPedestrianLevel);
        CheckPedestrians();
        // This covers everything in listCar, obstacles included.
        for (LevelVehicle& vehicle : m_Data.listCar)
            SetCarPath(vehicle);
    }

private:
    // Guards the token reads that follow it. The error carries the whole cell text, so the faulty
    // cell can be found in the level.
    static void RequireTokens(const LevelCell& cell, size_t count, std::string_view operation) {
        if (cell.tokens.size() < count) LevelError::Throw(operation, "cellData", cell.cellData);
    }

    // Cells behind the front cell, against the facing.
    static std::vector<GridPos> GridOverlap(GridPos front, GridPos step, int size) {
        std::vector<GridPos> cells;
        // k = 0 gives the front cell itself. Front (4, 2) with step (1, 0) and size 3 gives (4,
        // 2), (3, 2), (2, 2).
        for (int k = 0; k < size; ++k)
            cells.push_back(front - k * step);
        return cells;
    }

    void WalkCell(const std::string& cellData, GridPos gridPos) {
        // Made in its place in the list; a fault thrown on the way drops the whole level.
        const auto index = static_cast<int>(m_Data.cells.size());
        // This reference would dangle if cells grew while it is in use, so the Create methods
        // called from here must append to the other lists only.
        LevelCell& cell = m_Data.cells.emplace_back();
        cell.gridPos = gridPos;
        cell.cellData = cellData;
        cell.tokens = LevelRules::SplitCellData(cellData);
        // The first token names the object and the last one tells whether the cell is road, so a
        // cell can be both. With a single token, both tests read the same one. The split has to
        // yield at least one token.
        const std::string& type = cell.tokens.front();
        cell.isRoad = LevelRules::IsRoadToken(cell.tokens.back());
        cell.isCrosswalk = cell.isRoad && type == LevelRules::CROSSWALK_TOKEN;
        CreateObjectType(cell, type);
        // Row-major position: with an index width of 5, cell (3, 2) is stored at 2 * 5 + 3 = 13.
        // CellAt must use the same formula.
        m_Data.m_CellIndex[static_cast<size_t>(gridPos.y) * static_cast<size_t>(m_Data.m_IndexWidth) +
                           static_cast<size_t>(gridPos.x)] = index;
    }

    void CreateObjectType(LevelCell& cell, const std::string& type) {
        // Tested before the type, so a listed object becomes a placeholder whatever its letter. It
        // does not enter listCar and so gets no path. An unset function skips the test.
        if (m_Context.isCarAlreadyOut &&
            m_Context.isCarAlreadyOut(LevelRules::ObjectName(type, cell.gridPos))) {
            m_Data.listEmpty.push_back(
                {LevelRules::ObjectName(type, cell.gridPos), cell.cellData, cell.gridPos});
            Mark(cell, LevelObjectKind::Empty, m_Data.listEmpty.size());
            return;
        }
        // A type whose feature is off, or a token not listed here, creates no object and raises no
        // fault; the cell still stays in cells with its road flags.
        if (type == "TL") {
            if (m_Context.isCreateTrafficLight) CreateTrafficLight(cell);
        } else if (type == "BR") {
            CreateBarrier(cell);
        } else if (type == "FT") {
            CreateFireTruck(cell);
        } else if (type == "HO") {
            CreateHouse(cell);
        } else if (type == "C" || type == "T") {
            CreateVehicle(cell, type);
        } else if (type == "B") {
            if (m_Context.isCreateObstacle) CreateVehicle(cell, type);
        } else if (type == "O") {
            if (m_Context.isCreateObstacle) CreateObstacle(cell);
        } else if (type == "P") {
            if (m_Context.isCreatePedestrian) CreatePedestrian(cell);
        }
    }

    // Call it after the push: the new object is the last in its list, so a size of 3 gives index
    // 2.
    static void Mark(LevelCell& cell, LevelObjectKind kind, size_t listSize) {
        cell.objectKind = kind;
        cell.objectIndex = static_cast<int>(listSize) - 1;
    }

    void CreateVehicle(LevelCell& cell, const std::string& type) {
        if (cell.tokens.size() < 2) return; // a lone vehicle letter makes nothing
        LevelVehicle vehicle;
        vehicle.objectType = type;
        vehicle.name = LevelRules::ObjectName(type, cell.gridPos);
        vehicle.cellData = cell.cellData;
        vehicle.gridPos = cell.gridPos;
        vehicle.objDirection = cell.tokens[1];
        const GridPos step = LevelRules::GetVectorObjectDirection(vehicle.objDirection);
        vehicle.listGridOverlap = GridOverlap(cell.gridPos, step, LevelRules::GetObjectSize(type));
        // Asked for only after the facing has been resolved. Moving it up could change which fault
        // is reported for a cell that is wrong in both.
        RequireTokens(cell, 3, "CreateVehicle");
        SetMove(vehicle, cell.tokens[2]);
        m_Data.listCar.push_back(std::move(vehicle));
        // The caller passes only C, T or B, so the last branch means B.
        Mark(cell,
             type == "C"   ? LevelObjectKind::Car
             : type == "T" ? LevelObjectKind::Truck
                           : LevelObjectKind::Bulldozer,
             m_Data.listCar.size());
    }

    // Keeps the raw code beside the values derived from it, because SetCarPath later hands the
    // code itself to the route search.
    static void SetMove(LevelVehicle& vehicle, const std::string& moveCode) {
        vehicle.moveDirection = moveCode;
        vehicle.moveRequest = LevelRules::GetCarMoveRequest(moveCode);
        vehicle.isShowArrow = LevelRules::IsArrowMoveCode(moveCode);
    }

    // Obstacles share listCar with the vehicles, so their indexes run in one sequence. One covers
    // just its own cell, has a fixed facing and gets no move code.
    void CreateObstacle(LevelCell& cell) {
        LevelVehicle obstacle;
        obstacle.objectType = "O";
        obstacle.name = LevelRules::ObjectName("O", cell.gridPos);
        obstacle.cellData = cell.cellData;
        obstacle.gridPos = cell.gridPos;
        obstacle.objDirection = "L";
        obstacle.listGridOverlap = {cell.gridPos};
        m_Data.listCar.push_back(std::move(obstacle));
        Mark(cell, LevelObjectKind::Obstacle, m_Data.listCar.size());
    }

    void CreateFireTruck(LevelCell& cell) {
        // Stricter than CreateVehicle: a lone FT raises a fault, where a lone C or T is skipped.
        RequireTokens(cell, 3, "CreateFireTruck");
        LevelVehicle truck;
        truck.objectType = "FT";
        truck.name = LevelRules::ObjectName("FT", cell.gridPos);
        truck.cellData = cell.cellData;
        truck.gridPos = cell.gridPos;
        truck.objDirection = cell.tokens[1];
        SetMove(truck, cell.tokens[2]);
        const GridPos step = LevelRules::GetVectorObjectDirection(truck.objDirection);
        truck.listGridOverlap = GridOverlap(cell.gridPos, step, LevelRules::GetSizeCar("FT"));
        m_Data.listCar.push_back(std::move(truck));
        Mark(cell, LevelObjectKind::FireTruck, m_Data.listCar.size());
    }

    void CreateHouse(LevelCell& cell) {
        RequireTokens(cell, 2, "CreateHouse");
        LevelHouse house;
        house.name = LevelRules::ObjectName("HO", cell.gridPos);
        house.cellData = cell.cellData;
        house.gridPos = cell.gridPos;
        house.objDirection = cell.tokens[1];
        // The neighbour on the facing side: a house at (2, 3) with step (1, 0) gets road cell (3,
        // 3).
        house.roadTilePos = cell.gridPos + LevelRules::GetVectorObjectDirection(house.objDirection);
        m_Data.listHouse.push_back(std::move(house));
        Mark(cell, LevelObjectKind::House, m_Data.listHouse.size());
    }

    void CreateBarrier(LevelCell& cell) {
        RequireTokens(cell, 3, "CreateBarrier");
        LevelBarrier barrier;
        barrier.name = LevelRules::ObjectName("BR", cell.gridPos);
        barrier.cellData = cell.cellData;
        barrier.gridPos = cell.gridPos;
        barrier.innerDirection = cell.tokens[2];
        const GridPos step = LevelRules::GetVectorObjectDirection(barrier.innerDirection);
        // The fourth token is checked separately, after the direction, and under its own operation
        // name, so the error tells which stage failed.
        RequireTokens(cell, 4, "SetBarrierDataInfo");
        // Any text other than O means closed.
        barrier.isOpen = cell.tokens[1] == "O";
        const std::optional<int> size = LevelRules::ParseDecimal(cell.tokens[3]);
        // A barrier needs at least one cell: its second pillar stands on the last one.
        if (!size || *size < 1) LevelError::Throw("SetBarrierDataInfo", "size", cell.tokens[3]);
        barrier.size = *size;
        // Runs forward along the direction, unlike a vehicle's cells, which run backwards. From
        // (1, 4) with step (0, 1) and size 3 it covers (1, 4), (1, 5), (1, 6).
        for (int k = 0; k < barrier.size; ++k)
            barrier.listGridOverlap.push_back(cell.gridPos + k * step);
        m_Data.listBarrier.push_back(std::move(barrier));
        Mark(cell, LevelObjectKind::Barrier, m_Data.listBarrier.size());
    }

    // Two cells with one id describe a single walk. The first one met creates the entry and the
    // other fills in the missing end, in whichever order the grid holds them.
    void CreatePedestrian(LevelCell& cell) {
        RequireTokens(cell, 2, "CreatePedestrian");
        const std::optional<int> id = LevelRules::ParseDecimal(cell.tokens[1]);
        if (!id) LevelError::Throw("CreatePedestrian", "id", cell.tokens[1]);
        RequireTokens(cell, 3, "CreatePedestrian");
        size_t index = 0;
        while (index < m_Data.listPedestrian.size() && m_Data.listPedestrian[index].id != *id)
            ++index;
        if (index == m_Data.listPedestrian.size()) {
            m_Data.listPedestrian.push_back(LevelPedestrian{});
            m_Data.listPedestrian.back().id = *id;
            // Grows in step with listPedestrian, so one index serves both lists.
            m_PedestrianEnds.emplace_back(false, false);
        }
        LevelPedestrian& pedestrian = m_Data.listPedestrian[index];
        // Anything other than S counts as the finish. A repeated end overwrites the earlier one.
        if (cell.tokens[2] == "S") {
            pedestrian.startCellData = cell.cellData;
            pedestrian.startGrid = cell.gridPos;
            m_PedestrianEnds[index].first = true;
        } else {
            pedestrian.finishCellData = cell.cellData;
            pedestrian.finishGrid = cell.gridPos;
            m_PedestrianEnds[index].second = true;
        }
        // Mark would not do here, since the entry need not be the last. With ids 7, 9, 7 the third
        // cell belongs to index 0, while Mark would give 1.
        cell.objectKind = LevelObjectKind::Pedestrian;
        cell.objectIndex = static_cast<int>(index);
    }

    void CreateTrafficLight(LevelCell& cell) {
        RequireTokens(cell, 3, "CreateTrafficLight");
        m_Data.listTrafficLight.push_back({cell.cellData, cell.gridPos, cell.tokens[1], cell.tokens[2]});
        Mark(cell, LevelObjectKind::TrafficLight, m_Data.listTrafficLight.size());
    }

    // A walk needs both ends on one row or column, apart: the walker steps from its start until it stands
    // on the finish, which it would never reach otherwise; and a road cell between them to cross.
    void CheckPedestrians() const {
        for (size_t i = 0; i < m_Data.listPedestrian.size(); ++i) {
            const LevelPedestrian& pedestrian = m_Data.listPedestrian[i];
            const GridPos delta = pedestrian.finishGrid - pedestrian.startGrid;
            // True when exactly one of the two differences is zero: (4, 0) passes, while (3, 2)
            // and (0, 0) fail. The loop below relies on this to reach the finish.
            const bool straight = (delta.x == 0) != (delta.y == 0);
            if (!m_PedestrianEnds[i].first || !m_PedestrianEnds[i].second || !straight)
                LevelError::Throw("CreatePedestrian", "pedestrianWalk", std::to_string(pedestrian.id));
            // The walker pauses on a road cell of its line; a line without one crosses no road.
            const GridPos step{(delta.x > 0) - (delta.x < 0), (delta.y > 0) - (delta.y < 0)};
            bool isCrossing = false;
            // The start cell is tested as well, the finish cell is not, and the loop stops at the
            // first road cell.
            for (GridPos p = pedestrian.startGrid; p != pedestrian.finishGrid && !isCrossing; p += step)
                isCrossing = m_Data.roadNetwork.IsRoad(p);
            if (!isCrossing)
                LevelError::Throw("CreatePedestrian", "pedestrianWalk", std::to_string(pedestrian.id));
        }
    }

    // Needs the finished road network, so Run calls it after RoadNetwork::Build. It changes
    // nothing but the vehicle passed in.
    void SetCarPath(LevelVehicle& vehicle) const {
        vehicle.path = VehicleRoute::GetCarPath(m_Data.roadNetwork, vehicle.gridPos, vehicle.objDirection,
                                                vehicle.moveDirection);
        // Every route cell must become the world position of its road tile, as GetMovePath requires.
        for (const GridPos& cell : vehicle.path)
            if (!m_Data.roadNetwork.IsRoad(cell))
                LevelError::Throw("GetMovePath", "gridPos", GridPosText(cell));
    }

    LevelData& m_Data;
    const LevelBuildContext& m_Context;
    std::vector<std::pair<bool, bool>> m_PedestrianEnds; // start and finish seen, per pedestrian
};

// A fault leaves through the exception, so a caller never receives a half-filled level.
LevelData LevelData::Build(const LevelGrid& grid, std::string_view levelName,
                           const LevelBuildContext& context) {
    LevelData data;
    data.levelName = std::string(levelName);
    LevelDataBuilder(data, context).Run(grid);
    return data;
}

// Only LevelError becomes an error text; other exceptions pass through to the caller.
LevelBuildResult LevelData::TryBuild(const LevelGrid& grid, std::string_view levelName,
                                     const LevelBuildContext& context) {
    LevelBuildResult result;
    try {
        result.levelData = Build(grid, levelName, context);
    } catch (const LevelError& error) {
        result.error = error.what();
    }
    return result;
}

LevelBuildResult LevelData::TryBuildPlayable(const LevelGrid& grid, std::string_view levelName,
                                             const LevelBuildContext& context) {
    LevelBuildResult result = TryBuild(grid, levelName, context);
    if (!result) return result;
    const LevelData& data = *result.levelData;
    // Cars already out of a saved board still make it a board that was played.
    const bool anyVehicle =
        !data.listEmpty.empty() || std::any_of(data.listCar.begin(), data.listCar.end(),
                                               [](const LevelVehicle& car) { return car.objectType != "O"; });
    // A board holding nothing but obstacles ends up here. The data is dropped as the error is set,
    // so the result does not carry both; the reference data must not be used after the reset.
    if (!anyVehicle) {
        result.levelData.reset();
        result.error = LevelError::Message("CreateLevelStructure", "vehicleCount", "0");
    }
    return result;
}

// Board tiles come first in walk order, top row first and left to right, followed by the extension
// tiles in the network's own order. Code that depends on tile order relies on this sequence.
std::vector<GridPos> LevelData::RoadTileOrder() const {
    std::vector<GridPos> order;
    for (const LevelCell& cell : cells)
        if (cell.isRoad)
            if (const RoadCell* road = roadNetwork.GetRoadTile(cell.gridPos);
                road && road->kind == RoadTileKind::Board)
                order.push_back(cell.gridPos);
    for (GridPos p : roadNetwork.ListExtendTile())
        order.push_back(p);
    return order;
}

// Bounds are tested before the casts, since a negative coordinate would turn into a huge index. A
// place past the end of a short row passes the bounds but holds -1 and gives null. The pointer
// leads into cells and lasts only while that list is unchanged.
const LevelCell* LevelData::CellAt(GridPos gridPos) const {
    if (gridPos.x < 0 || gridPos.x >= m_IndexWidth || gridPos.y < 0 || gridPos.y >= boardSize.y)
        return nullptr;
    const int index = m_CellIndex[static_cast<size_t>(gridPos.y) * static_cast<size_t>(m_IndexWidth) +
                                  static_cast<size_t>(gridPos.x)];
    return index < 0 ? nullptr : &cells[static_cast<size_t>(index)];
}

} // namespace Zarvo::TrafficEscape
