#pragma once
// An unpuzzle level file ("levels_unpuzzle/{0}_lvlData"): JSON with exact field names, read into
// LevelUnpuzzle, its Grid layers and their rotator Connections. Only Grids[0] is ever built.
//
//   Cells[x + y * Width]    ObjectType codes, column x from the left, row y from the top
//   Numbers[i]              hidden-car countdown of the car in cell i (0: visible); entry 0 is never read
//   Connections             a rotator's cell and the cells of the cars linked to it
//
// Read(text, name) checks everything the builder relies on before a board is built, so that a bad file
// is refused with one line naming the file and the fault and the board on screen stays: text that is not
// JSON, a missing field or one of the wrong type, no grid, a size outside 1..MAX_SIDE, Cells or Numbers
// not Width x Height long, a cell code outside 0..8, a negative move budget, a connection whose Index is
// no rotator, or a link to a cell that holds no car, is no neighbour of its rotator or is linked twice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo::Unpuzzle {

enum class ObjectType {
    None = 0,
    Empty = 1,
    Up = 2,
    Down = 3,
    Right = 4,
    Left = 5,
    ParkingBlock = 6,
    Unknown = 7,
    Rotator = 8,
};

inline bool IsCarCode(int code) {
    return code >= static_cast<int>(ObjectType::Up) && code <= static_cast<int>(ObjectType::Left);
}

struct Connection {
    int Index = 0;
    std::vector<int> Connects;
};

struct Grid {
    int Width = 0;
    int Height = 0;
    int MovesLimit = 0;
    std::vector<int> Cells;
    std::vector<int> Numbers;
    std::vector<Connection> Connections;

    bool isHaveParking() const;
    // Entry 0 of Numbers counts here, although the spawn never reads it.
    bool isHaveLock() const;
    bool isHaveConnect() const { return !Connections.empty(); }
    int CellCount() const { return Width * Height; }
};

struct LevelUnpuzzle {
    std::string Name;
    int LayerCount = 0;
    std::vector<Grid> Grids;
};

struct LevelUnpuzzleRead {
    std::optional<LevelUnpuzzle> level;
    std::string error; // "levels_unpuzzle/7_lvlData: Grids[0].Cells[4]: unknown cell code 9"
};

class LevelUnpuzzleReader {
public:
    // The largest side the board draws (the ring road of the largest background is built for it).
    static constexpr int MAX_SIDE = 8;
    static constexpr const char* PATH_FORMAT = "levels_unpuzzle/{0}_lvlData";

    // "levels_unpuzzle/7_lvlData".
    static std::string PathOf(int level);
    static LevelUnpuzzleRead Read(std::string_view text, const std::string& name);
    // Loads the resource of that level and reads it; a missing file is an error too.
    static LevelUnpuzzleRead Load(int level);
    // The file text of a level (what the generator writes).
    static std::string ToJson(const LevelUnpuzzle& level);
    // Whether a cell index is one of the eight around the rotator's cell, inside the grid.
    static bool IsConnectPointNearConnection(int connectPointIndex, int connectionIndex, int width,
                                             int height);
};

} // namespace Zarvo::Unpuzzle
