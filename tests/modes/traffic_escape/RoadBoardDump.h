#pragma once
// Small boards written as text and road networks dumped back as text, one character per cell.
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "modes/traffic_escape/RoadNetwork.h"

namespace traffic_escape_test {

using Zarvo::TrafficEscape::GridPos;
using Zarvo::TrafficEscape::RoadCell;
using Zarvo::TrafficEscape::RoadNetwork;
using Zarvo::TrafficEscape::RoadTileKind;

// Rows from the top of the board, cells separated by spaces ("." is a cell without road).
inline Zarvo::TrafficEscape::LevelGrid Grid(const std::vector<std::string>& rows) {
    Zarvo::TrafficEscape::LevelGrid grid;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> cells;
        for (std::string cell; in >> cell;)
            cells.push_back(cell);
        grid.push_back(cells);
    }
    return grid;
}

// Rows from y = max.y down to min.y. Board tiles show their road type, extension tiles the type in lower
// case, border tiles '#', other cells '.'.
inline std::string DumpRoads(const RoadNetwork& network, GridPos min, GridPos max) {
    std::unordered_set<GridPos, Zarvo::TrafficEscape::GridPosHash> borders;
    for (const RoadCell& b : network.ListEmptyTile())
        borders.insert(b.gridPos);
    std::string out;
    for (int y = max.y; y >= min.y; --y) {
        for (int x = min.x; x <= max.x; ++x) {
            const RoadCell* tile = network.GetRoadTile({x, y});
            char c = '.';
            if (tile) {
                c = tile->roadType.size() == 1 ? tile->roadType[0] : '?';
                if (tile->kind == RoadTileKind::Extend) c = static_cast<char>(c - 'A' + 'a');
            } else if (borders.count({x, y})) {
                c = '#';
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

// One hex digit per cell: right 1, left 2, up 4, down 8 of the pieces picked by `pieces`; '.' for cells
// without such a tile.
template <class Pieces>
std::string DumpMask(const RoadNetwork& network, GridPos min, GridPos max, bool borderTiles, Pieces pieces) {
    std::string out;
    for (int y = max.y; y >= min.y; --y) {
        for (int x = min.x; x <= max.x; ++x) {
            const RoadCell* tile = nullptr;
            if (borderTiles) {
                for (const RoadCell& b : network.ListEmptyTile())
                    if (b.gridPos == GridPos{x, y}) tile = &b;
            } else {
                tile = network.GetRoadTile({x, y});
            }
            if (!tile) {
                out += '.';
                continue;
            }
            int mask = 0;
            for (int i = 0; i < 4; ++i)
                if (pieces(*tile, i)) mask |= 1 << i;
            out += "0123456789ABCDEF"[mask];
        }
        out += '\n';
    }
    return out;
}

inline std::string DumpLines(const RoadNetwork& network, GridPos min, GridPos max) {
    return DumpMask(network, min, max, false, [](const RoadCell& t, int i) { return t.lines[i]; });
}
// Walls as shown after corner pieces replaced pairs of them.
inline std::string DumpBorders(const RoadNetwork& network, GridPos min, GridPos max) {
    return DumpMask(network, min, max, true, [](const RoadCell& t, int i) { return t.IsBorderShown(i); });
}
// Corner pieces: (1, 1) 1, (1, -1) 2, (-1, -1) 4, (-1, 1) 8.
inline std::string DumpCorners(const RoadNetwork& network, GridPos min, GridPos max) {
    return DumpMask(network, min, max, true, [](const RoadCell& t, int i) { return t.corners[i]; });
}

} // namespace traffic_escape_test
