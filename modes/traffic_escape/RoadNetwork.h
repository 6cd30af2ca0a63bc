#pragma once
// The roads of one board as plain grid data: board road tiles from the cells' road tokens, ten extension
// tiles wherever a road leaves the board, border tiles around the roads inside the extension area, the
// conversion of straight tiles into crossroads, and the on/off state of every tile's lines, border walls
// and corner pieces. The board builder makes one RoadTile component per entry and copies these states.
//
//   Build(grid, isPedestrianLevel)       the whole network of a level grid; throws LevelError
//   CreateRoadTile(cellData, gridPos)    one board road tile (the builder's walk over the grid)
//   ExtendRoadTile()                     extension tiles and area, border tiles with their walls
//   SetUpRoadTileTypeAndLine(isPed)      crossroads, then lines and corners
//   IsRoad / IsRoadNeighborTile / GetStraightEndGrid / GetRoadTile    map look-ups by cell
//
// Piece arrays are indexed like ListDirection (right, left, up, down); corners like the quarters
// (1, 1), (1, -1), (-1, -1), (-1, 1).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/LevelText.h"

namespace Zarvo::TrafficEscape {

enum class RoadTileKind {
    Board,  // a grid cell with a road token; named "RoadTile_{x}_{y}"
    Extend, // beyond a board edge; cellData "EXTEND"; named "ExtendTile_{x}_{y}"
    Border, // a free cell next to a road; cellData and roadType "E"; named "EmptyTile_{x}_{y}"
};

struct RoadCell {
    RoadTileKind kind = RoadTileKind::Board;
    std::string cellData;
    std::string roadType; // "H", "V", "X" (or the invalid token the text gave), "E" for border tiles
    // The type the tile was made with, before crossroads conversion; RoadTile::Init takes this one.
    std::string roadTypeText;
    GridPos gridPos{0, 0};
    std::array<bool, 4> lines{};         // road and extension tiles: side lines shown
    std::array<bool, 4> borders{};       // border tiles: walls towards a road, before corners replace them
    std::array<bool, 4> corners{};       // border tiles: corner pieces shown
    std::array<bool, 4> hiddenBorders{}; // border tiles: walls replaced by a corner piece

    bool IsBorderShown(int direction) const { return borders[direction] && !hiddenBorders[direction]; }
    // "RoadTile_3_5", "ExtendTile_-1_2", "EmptyTile_0_1".
    std::string Name() const;
};

// Integer box with both corners included; empty when min lies above max.
struct GridBounds {
    GridPos min{0, 0};
    GridPos max{-1, -1};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y; }
    bool Contains(GridPos p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Result of replacing pairs of border walls by corner pieces.
struct BorderCorners {
    std::array<bool, 4> corners{};
    std::array<bool, 4> hiddenBorders{};
};

class RoadNetwork {
public:
    static constexpr int EXTEND_TILE_COUNT = 10;
    // Cells on each side of a straight tile that must be crossing roads to make it a crossroads.
    static constexpr int CROSSROAD_REACH = 3;
    static constexpr int RIGHT = 0, LEFT = 1, UP = 2, DOWN = 3;

    RoadNetwork() = default;
    explicit RoadNetwork(GridPos boardSize);
    // A copy indexes its own tiles; a move keeps them where they are.
    RoadNetwork(const RoadNetwork& other);
    RoadNetwork& operator=(const RoadNetwork& other);
    RoadNetwork(RoadNetwork&&) = default;
    RoadNetwork& operator=(RoadNetwork&&) = default;

    // Board size from the grid (W = cells of row 0, H = rows), every road cell, extension, crossroads,
    // lines, borders and corners. Throws LevelError for an invalid road type or a second tile in a cell.
    static RoadNetwork Build(const LevelGrid& grid, bool isPedestrianLevel);

    // Empties the network for a board of that size.
    void Reset(GridPos boardSize);

    // Build steps, in this order.
    const RoadCell& CreateRoadTile(const std::string& cellData, GridPos gridPos);
    void ExtendRoadTile();
    void SetUpRoadTileTypeAndLine(bool isPedestrianLevel);

    // The parts of SetUpRoadTileTypeAndLine.
    void UpdateRoadTileTypeIfNeeded();
    bool ShouldConvertToCrossroad(const RoadCell& tile) const;
    bool HasEnoughNeighboringRoads(const RoadCell& tile, GridPos dir1, GridPos dir2,
                                   std::string_view roadType) const;
    void ConfigureRoadTileBordersAndLines(bool isPedestrianLevel);
    // A border tile's walls: on towards each side a road lies on, from ExtendRoadTile's marks (bit i for
    // the side DIRECTIONS[i]).
    static void ConfigureEmptyTileBorders(RoadCell& border, unsigned char roadSides);
    void ConfigureEmptyTileBorderCorners();

    // Checks the corner pairs (right, up), (right, down), (left, down), (left, up): where both walls of a
    // pair are on, both are hidden and the corner piece between them is shown.
    static BorderCorners ResolveBorderCorners(const std::array<bool, 4>& borders);
    // Two crosswalk cells side by side show no line between them.
    static bool IsDoubleCrosswalk(const RoadCell& tile, const RoadCell& neighbour);

    // Queries.
    bool IsRoad(GridPos gridPos) const { return GetRoadTile(gridPos) != nullptr; }
    // A road whose type is roadType or "X".
    bool IsRoad(GridPos gridPos, std::string_view roadType) const;
    bool IsRoadNeighborTile(GridPos gridPos) const;
    static bool IsInsideBoard(GridPos gridPos, GridPos boardSize);
    // The board or extension tile at the cell, or null.
    const RoadCell* GetRoadTile(GridPos gridPos) const {
        return m_IndexBounds.Contains(gridPos) ? m_DictRoadTile[SlotOf(gridPos)] : nullptr;
    }
    GridPos GetStraightEndGrid(GridPos gridPos, GridPos direction) const;

    // Cell centre in the level object's local space: (x + 0.5 - W / 2, y + 0.5 - H / 2, 0) for tile size 1.
    static glm::vec3 CalculatePosition(int x, int y, GridPos boardSize, GridPos tileSize = {1, 1});
    glm::vec3 CalculatePosition(GridPos gridPos) const {
        return CalculatePosition(gridPos.x, gridPos.y, m_BoardSize);
    }

    GridPos BoardSize() const { return m_BoardSize; }
    const GridBounds& ExtendBounds() const { return m_ExtendBounds; }
    // Cells of the board road tiles and the extension tiles, in creation order.
    const std::vector<GridPos>& ListRoadTile() const { return m_ListRoadTile; }
    const std::vector<GridPos>& ListExtendTile() const { return m_ListExtendTile; }
    const std::vector<RoadCell>& ListEmptyTile() const { return m_ListEmptyTile; }
    size_t RoadCount() const { return m_RoadCount; }

private:
    // A new tile of that kind in the cell, indexed; throws LevelError when the cell has one.
    RoadCell& AddTile(RoadTileKind kind, GridPos gridPos);
    RoadCell& TileAt(GridPos gridPos) { return *m_DictRoadTile[SlotOf(gridPos)]; }
    // The cell's place in the flat index; the cell must lie inside the indexed box.
    size_t SlotOf(GridPos gridPos) const {
        const GridPos local = gridPos - m_IndexBounds.min;
        return static_cast<size_t>(local.y) * static_cast<size_t>(m_IndexWidth) +
               static_cast<size_t>(local.x);
    }
    // Grows the indexed box to hold both cells with a margin, and indexes every tile again.
    void CoverCell(GridPos a, GridPos b);
    void CreateExtendedTile(GridPos gridPos, const std::string& roadType);
    void SetTileLines(RoadCell& tile, bool isPedestrianLevel);
    template <class F> void ForEachTile(F&& f) {
        for (std::vector<RoadCell>& block : m_RoadCells)
            for (RoadCell& cell : block)
                f(cell);
    }

    GridPos m_BoardSize{0, 0};
    // Board and extension tiles in creation order, in blocks that never grow past the room they were made
    // with (so handed-out references stay valid; each block has twice the room of the one before), and a
    // flat index over a box around the board: the tile in each cell, null if none.
    std::vector<std::vector<RoadCell>> m_RoadCells;
    size_t m_RoadCount = 0;
    std::vector<RoadCell*> m_DictRoadTile;
    GridBounds m_IndexBounds;
    int m_IndexWidth = 0;
    std::vector<GridPos> m_ListRoadTile;
    std::vector<GridPos> m_ListExtendTile;
    std::vector<RoadCell> m_ListEmptyTile;
    GridBounds m_ExtendBounds;
};

} // namespace Zarvo::TrafficEscape
