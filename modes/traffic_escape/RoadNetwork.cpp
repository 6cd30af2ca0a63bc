#include "modes/traffic_escape/RoadNetwork.h"

#include <algorithm>
#include <limits>

#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelRules.h"

namespace Zarvo::TrafficEscape {

namespace {
const std::array<GridPos, 4> DIRECTIONS{GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}};

bool IsHorizontal(GridPos d) {
    return d.y == 0;
}
} // namespace

std::string RoadCell::Name() const {
    const char* prefix = kind == RoadTileKind::Board    ? "RoadTile_"
                         : kind == RoadTileKind::Extend ? "ExtendTile_"
                                                        : "EmptyTile_";
    return prefix + std::to_string(gridPos.x) + "_" + std::to_string(gridPos.y);
}

RoadNetwork RoadNetwork::Build(const LevelGrid& grid, bool isPedestrianLevel) {
    const int width = grid.empty() ? 0 : static_cast<int>(grid.front().size());
    const int height = static_cast<int>(grid.size());
    RoadNetwork network({width, height});
    for (int r = 0; r < height; ++r) {
        const auto& row = grid[r];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            if (LevelRules::IsRoadToken(LevelRules::LastToken(row[c])))
                network.CreateRoadTile(row[c], {c, height - 1 - r});
    }
    network.ExtendRoadTile();
    network.SetUpRoadTileTypeAndLine(isPedestrianLevel);
    return network;
}

void RoadNetwork::Reset(GridPos boardSize) {
    *this = RoadNetwork(boardSize);
}

RoadNetwork::RoadNetwork(GridPos boardSize) : m_BoardSize(boardSize) {
    // The box of both corners at once: the index is made once.
    CoverCell(boardSize.x > 0 && boardSize.y > 0 ? boardSize - 1 : GridPos{0, 0}, GridPos{0, 0});
}

RoadNetwork::RoadNetwork(const RoadNetwork& other) {
    *this = other;
}

RoadNetwork& RoadNetwork::operator=(const RoadNetwork& other) {
    if (this == &other) return *this;
    m_BoardSize = other.m_BoardSize;
    m_RoadCells = other.m_RoadCells;
    m_RoadCount = other.m_RoadCount;
    m_IndexBounds = other.m_IndexBounds;
    m_IndexWidth = other.m_IndexWidth;
    m_DictRoadTile.assign(other.m_DictRoadTile.size(), nullptr);
    ForEachTile([this](RoadCell& cell) { m_DictRoadTile[SlotOf(cell.gridPos)] = &cell; });
    m_ListRoadTile = other.m_ListRoadTile;
    m_ListExtendTile = other.m_ListExtendTile;
    m_ListEmptyTile = other.m_ListEmptyTile;
    m_ExtendBounds = other.m_ExtendBounds;
    return *this;
}

void RoadNetwork::CoverCell(GridPos a, GridPos b) {
    if (m_IndexBounds.Contains(a) && m_IndexBounds.Contains(b)) return;
    // Room for the extension tiles and their border ring, so a normal board is indexed once.
    constexpr int MARGIN = EXTEND_TILE_COUNT + 1;
    GridBounds bounds{glm::min(a, b) - MARGIN, glm::max(a, b) + MARGIN};
    if (!m_IndexBounds.IsEmpty())
        bounds = {glm::min(bounds.min, m_IndexBounds.min), glm::max(bounds.max, m_IndexBounds.max)};
    m_IndexBounds = bounds;
    const GridPos size = bounds.max - bounds.min + 1;
    m_IndexWidth = size.x;
    m_DictRoadTile.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), nullptr);
    ForEachTile([this](RoadCell& cell) { m_DictRoadTile[SlotOf(cell.gridPos)] = &cell; });
}

RoadCell& RoadNetwork::AddTile(RoadTileKind kind, GridPos gridPos) {
    if (!m_IndexBounds.Contains(gridPos)) CoverCell(gridPos, gridPos);
    RoadCell*& slot = m_DictRoadTile[SlotOf(gridPos)];
    if (slot) LevelError::Throw("CreateRoadTile", "gridPos", GridPosText(gridPos));
    // Filled in place in a block with room left, which never moves what it holds.
    if (m_RoadCells.empty() || m_RoadCells.back().size() == m_RoadCells.back().capacity()) {
        constexpr size_t FIRST_BLOCK = 64;
        m_RoadCells.emplace_back().reserve(m_RoadCells.size() == 1 ? FIRST_BLOCK : 2 * m_RoadCount);
    }
    RoadCell& cell = m_RoadCells.back().emplace_back();
    ++m_RoadCount;
    cell.kind = kind;
    cell.gridPos = gridPos;
    slot = &cell;
    return cell;
}

const RoadCell& RoadNetwork::CreateRoadTile(const std::string& cellData, GridPos gridPos) {
    RoadCell& cell = AddTile(RoadTileKind::Board, gridPos);
    cell.cellData = cellData;
    cell.roadType = LevelRules::LastToken(cellData);
    cell.roadTypeText = cell.roadType;
    m_ListRoadTile.push_back(gridPos);
    return cell;
}

void RoadNetwork::CreateExtendedTile(GridPos gridPos, const std::string& roadType) {
    static const std::string s_Extend = "EXTEND";
    RoadCell& cell = AddTile(RoadTileKind::Extend, gridPos);
    cell.cellData = s_Extend;
    cell.roadType = roadType;
    cell.roadTypeText = roadType;
    m_ListExtendTile.push_back(gridPos);
}

void RoadNetwork::ExtendRoadTile() {
    constexpr int BIG = std::numeric_limits<int>::max();
    GridPos lowest{BIG, BIG};
    GridPos highest{-BIG, -BIG};
    // Index loop: extension tiles are added to the map while the board tiles are walked.
    const size_t boardTiles = m_ListRoadTile.size();
    for (size_t i = 0; i < boardTiles; ++i) {
        const GridPos source = m_ListRoadTile[i];
        // The deque keeps the source where it is while tiles are added.
        const std::string& roadType = TileAt(source).roadType;
        for (const GridPos& d : LevelRules::GetListDirection(roadType)) {
            const GridPos next = source + d;
            if (IsInsideBoard(next, m_BoardSize)) continue;
            for (int k = 0; k < EXTEND_TILE_COUNT; ++k) {
                const GridPos cell = next + k * d;
                CreateExtendedTile(cell, roadType);
                lowest = glm::min(lowest, cell);
                highest = glm::max(highest, cell);
            }
        }
    }
    m_ExtendBounds = m_ListExtendTile.empty() ? GridBounds{} : GridBounds{lowest - 1, highest + 1};

    m_ListEmptyTile.clear();
    if (m_ExtendBounds.IsEmpty()) return;
    // The cells next to a road, marked from the roads' side (a cell is next to a road when a road is next to
    // it) with the sides the roads lie on, then taken in the area's order; the cells first, so the tiles are
    // made in place once. The marks are the tiles' walls; a road cell is marked as one, so the walk over
    // the area needs no look-ups.
    constexpr unsigned char ROAD_CELL = 1 << 4;
    const GridPos area = m_ExtendBounds.max - m_ExtendBounds.min + 1;
    const auto columns = static_cast<size_t>(area.y);
    std::vector<unsigned char> roadSides(static_cast<size_t>(area.x) * columns, 0);
    const auto at = [&](GridPos cell) {
        const GridPos local = cell - m_ExtendBounds.min;
        return static_cast<size_t>(local.x) * columns + static_cast<size_t>(local.y);
    };
    ForEachTile([&](const RoadCell& road) {
        // An extension tile lies inside the area with its neighbours (the area reaches a cell past them); a
        // board tile may lie anywhere.
        const bool isInside = road.kind == RoadTileKind::Extend;
        if (isInside || m_ExtendBounds.Contains(road.gridPos)) roadSides[at(road.gridPos)] |= ROAD_CELL;
        for (int i = 0; i < 4; ++i) {
            const GridPos next = road.gridPos + DIRECTIONS[i];
            // Seen from the next cell the road lies the other way: right and left, up and down swap.
            if (isInside || m_ExtendBounds.Contains(next))
                roadSides[at(next)] |= static_cast<unsigned char>(1 << (i ^ 1));
        }
    });
    struct BorderCell {
        GridPos gridPos;
        unsigned char sides;
    };
    std::vector<BorderCell> borderCells;
    borderCells.reserve(4 * m_RoadCount);
    const unsigned char* mark = roadSides.data();
    for (int x = m_ExtendBounds.min.x; x <= m_ExtendBounds.max.x; ++x)
        for (int y = m_ExtendBounds.min.y; y <= m_ExtendBounds.max.y; ++y, ++mark)
            if (const unsigned char sides = *mark; sides != 0 && sides < ROAD_CELL)
                borderCells.push_back({{x, y}, sides});
    m_ListEmptyTile.resize(borderCells.size());
    for (size_t i = 0; i < borderCells.size(); ++i) {
        RoadCell& tile = m_ListEmptyTile[i];
        tile.kind = RoadTileKind::Border;
        // One letter each, written in the strings' own room.
        tile.cellData.push_back('E');
        tile.roadType.push_back('E');
        tile.roadTypeText.push_back('E');
        tile.gridPos = borderCells[i].gridPos;
        ConfigureEmptyTileBorders(tile, borderCells[i].sides);
    }
}

void RoadNetwork::SetUpRoadTileTypeAndLine(bool isPedestrianLevel) {
    UpdateRoadTileTypeIfNeeded();
    ConfigureRoadTileBordersAndLines(isPedestrianLevel);
    // The border tiles' walls came with them from ExtendRoadTile.
    ConfigureEmptyTileBorderCorners();
}

void RoadNetwork::UpdateRoadTileTypeIfNeeded() {
    // In list order, so a later tile sees the conversions already made.
    for (const GridPos& p : m_ListRoadTile) {
        RoadCell& tile = TileAt(p);
        if (ShouldConvertToCrossroad(tile)) tile.roadType = "X";
    }
}

bool RoadNetwork::ShouldConvertToCrossroad(const RoadCell& tile) const {
    if (tile.roadType == "V") return HasEnoughNeighboringRoads(tile, GridPos{-1, 0}, GridPos{1, 0}, "H");
    if (tile.roadType == "H") return HasEnoughNeighboringRoads(tile, GridPos{0, 1}, GridPos{0, -1}, "V");
    return false;
}

bool RoadNetwork::HasEnoughNeighboringRoads(const RoadCell& tile, GridPos dir1, GridPos dir2,
                                            std::string_view roadType) const {
    const auto allRoads = [&](GridPos d) {
        for (int k = 1; k <= CROSSROAD_REACH; ++k)
            if (!IsRoad(tile.gridPos + k * d, roadType)) return false;
        return true;
    };
    return allRoads(dir1) || allRoads(dir2);
}

void RoadNetwork::SetTileLines(RoadCell& tile, bool isPedestrianLevel) {
    const bool isH = tile.roadType == "H";
    const bool isV = tile.roadType == "V";
    const bool isX = tile.roadType == "X";
    for (int i = 0; i < 4; ++i) {
        const GridPos d = DIRECTIONS[i];
        bool on = false;
        const bool along = (isH && IsHorizontal(d)) || (isV && !IsHorizontal(d));
        if (!isX && !along) {
            const RoadCell* neighbour = GetRoadTile(tile.gridPos + d);
            on = neighbour != nullptr;
            if (on && isPedestrianLevel && IsDoubleCrosswalk(tile, *neighbour)) on = false;
        }
        tile.lines[i] = on;
    }
}

void RoadNetwork::ConfigureRoadTileBordersAndLines(bool isPedestrianLevel) {
    for (const GridPos& p : m_ListRoadTile)
        SetTileLines(TileAt(p), isPedestrianLevel);
    for (const GridPos& p : m_ListExtendTile)
        SetTileLines(TileAt(p), isPedestrianLevel);
}

void RoadNetwork::ConfigureEmptyTileBorders(RoadCell& border, unsigned char roadSides) {
    border.borders = {(roadSides & 1) != 0, (roadSides & 2) != 0, (roadSides & 4) != 0, (roadSides & 8) != 0};
}

void RoadNetwork::ConfigureEmptyTileBorderCorners() {
    for (RoadCell& border : m_ListEmptyTile) {
        const BorderCorners resolved = ResolveBorderCorners(border.borders);
        border.corners = resolved.corners;
        border.hiddenBorders = resolved.hiddenBorders;
    }
}

BorderCorners RoadNetwork::ResolveBorderCorners(const std::array<bool, 4>& borders) {
    // Pairs in checking order, with the quarter index of their diagonal.
    struct Pair {
        int dir1, dir2, quarter;
    };
    static constexpr std::array<Pair, 4> PAIRS{
        {{RIGHT, UP, 0}, {RIGHT, DOWN, 1}, {LEFT, DOWN, 2}, {LEFT, UP, 3}}};
    BorderCorners result;
    // Walls are only hidden after every pair was checked, so one wall may join two corners.
    for (const Pair& pair : PAIRS) {
        if (!borders[pair.dir1] || !borders[pair.dir2]) continue;
        result.hiddenBorders[pair.dir1] = true;
        result.hiddenBorders[pair.dir2] = true;
        result.corners[pair.quarter] = true;
    }
    return result;
}

bool RoadNetwork::IsDoubleCrosswalk(const RoadCell& tile, const RoadCell& neighbour) {
    return LevelRules::FirstToken(tile.cellData) == LevelRules::CROSSWALK_TOKEN &&
           LevelRules::FirstToken(neighbour.cellData) == LevelRules::CROSSWALK_TOKEN;
}

bool RoadNetwork::IsRoad(GridPos gridPos, std::string_view roadType) const {
    const RoadCell* tile = GetRoadTile(gridPos);
    return tile && (tile->roadType == roadType || tile->roadType == "X");
}

bool RoadNetwork::IsRoadNeighborTile(GridPos gridPos) const {
    return std::any_of(DIRECTIONS.begin(), DIRECTIONS.end(), [&](GridPos d) { return IsRoad(gridPos + d); });
}

bool RoadNetwork::IsInsideBoard(GridPos gridPos, GridPos boardSize) {
    return gridPos.x >= 0 && gridPos.x < boardSize.x && gridPos.y >= 0 && gridPos.y < boardSize.y;
}

GridPos RoadNetwork::GetStraightEndGrid(GridPos gridPos, GridPos direction) const {
    if (direction == GridPos{0, 0}) return gridPos;
    while (IsRoad(gridPos + direction))
        gridPos += direction;
    return gridPos;
}

glm::vec3 RoadNetwork::CalculatePosition(int x, int y, GridPos boardSize, GridPos tileSize) {
    const float tx = static_cast<float>(tileSize.x);
    const float ty = static_cast<float>(tileSize.y);
    return {static_cast<float>(x) * tx + 0.5f * tx - static_cast<float>(boardSize.x) * tx / 2.0f,
            static_cast<float>(y) * ty + 0.5f * ty - static_cast<float>(boardSize.y) * ty / 2.0f, 0.0f};
}

} // namespace Zarvo::TrafficEscape
