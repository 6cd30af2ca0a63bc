#pragma once
// A level text read and checked into a typed board, before any scene object exists: when Build succeeds
// the board builder cannot meet invalid text half-way; when it fails nothing was made.
//
//   LevelData::Build(grid, levelName, context)      the checked board; throws LevelError
//   LevelData::TryBuild(grid, levelName, context)   the same, the error as text instead of a throw
//
// Contents, all in the build's walk order (rows from the top, cells from the left):
//   boardSize                 W (cells of the first row) and H (rows)
//   cells                     every cell with its road and the object it creates in this context
//   roadNetwork               road, extension and border tiles with final road types, lines and borders
//   listCar                   cars, trucks, bulldozers, obstacles and fire trucks with their cells and route
//   listBarrier, listHouse, listPedestrian, listTrafficLight, listEmpty (placeholders of cars already out)
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/LevelBuildContext.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/RoadNetwork.h"

namespace Zarvo::TrafficEscape {

// The object a cell creates; None also for an object its context leaves out.
enum class LevelObjectKind {
    None,
    Car,          // "C"
    Truck,        // "T"
    Bulldozer,    // "B"
    Obstacle,     // "O"
    FireTruck,    // "FT"
    House,        // "HO"
    Barrier,      // "BR"
    Pedestrian,   // "P", one end of a walk
    TrafficLight, // "TL"
    Empty,        // placeholder of an object already out of a resumed board
};

struct LevelCell {
    GridPos gridPos{0, 0};
    std::string cellData;            // the upper-case cell code
    std::vector<std::string> tokens; // cellData split on '-'
    bool isRoad = false;             // the last token is a road token: the cell holds a road tile
    bool isCrosswalk = false;        // a road cell whose first token is "CW"
    LevelObjectKind objectKind = LevelObjectKind::None;
    int objectIndex = -1; // index in the list of its kind (listCar, listBarrier, ...), -1 for None
};

// Vehicles and obstacles: every entry of the board's vehicle list.
struct LevelVehicle {
    std::string objectType; // "C", "T", "B", "O" or "FT"
    std::string name;       // "{type}_{x}_{y}"
    std::string cellData;
    GridPos gridPos{0, 0};                // the front cell
    std::string objDirection;             // facing letter; "L" for obstacles
    std::string moveDirection;            // move code (token 2); empty for obstacles
    std::string moveRequest;              // turn letters of the move code
    bool isShowArrow = false;             // the move code is one of the arrow codes
    std::vector<GridPos> listGridOverlap; // occupied cells, front first
    std::vector<GridPos> path;            // route: front cell, one cell per turn, end of the road
};

struct LevelBarrier {
    std::string name; // "BR_{x}_{y}"
    std::string cellData;
    GridPos gridPos{0, 0};
    bool isOpen = false;
    std::string innerDirection; // direction letter
    int size = 0;
    std::vector<GridPos> listGridOverlap; // gridPos + k × inner step, k = 0 … size − 1
};

struct LevelHouse {
    std::string name; // "HO_{x}_{y}"
    std::string cellData;
    GridPos gridPos{0, 0};
    std::string objDirection; // the side where its road cell lies
    GridPos roadTilePos{0, 0};
};

struct LevelPedestrian {
    int id = 0;
    std::string startCellData, finishCellData;
    GridPos startGrid{0, 0}, finishGrid{0, 0};
};

struct LevelTrafficLight {
    std::string cellData;
    GridPos gridPos{0, 0};
    std::string Dir;       // direction letter (token 1)
    std::string LaneCover; // "1" one lane, anything else two lanes
};

struct LevelEmptyObject {
    std::string name; // the name of the object that is already out
    std::string cellData;
    GridPos gridPos{0, 0};
};

struct LevelBuildResult;

struct LevelData {
    std::string levelName;
    GridPos boardSize{0, 0};
    std::vector<LevelCell> cells;
    RoadNetwork roadNetwork;
    std::vector<LevelVehicle> listCar;
    std::vector<LevelBarrier> listBarrier;
    std::vector<LevelHouse> listHouse;
    std::vector<LevelPedestrian> listPedestrian; // in the order their ids first appear
    std::vector<LevelTrafficLight> listTrafficLight;
    std::vector<LevelEmptyObject> listEmpty;

    static LevelData Build(const LevelGrid& grid, std::string_view levelName,
                           const LevelBuildContext& context);
    static LevelBuildResult TryBuild(const LevelGrid& grid, std::string_view levelName,
                                     const LevelBuildContext& context);
    // TryBuild for a board the player gets: one with nothing to drive out could never be won, so it is
    // refused like invalid text (a text of stray bytes walks to a grid of unknown cells).
    static LevelBuildResult TryBuildPlayable(const LevelGrid& grid, std::string_view levelName,
                                             const LevelBuildContext& context);

    bool IsInsideBoard(GridPos gridPos) const {
        return gridPos.x >= 0 && gridPos.x < boardSize.x && gridPos.y >= 0 && gridPos.y < boardSize.y;
    }
    // A board road tile or an extension tile.
    bool IsRoad(GridPos gridPos) const { return roadNetwork.IsRoad(gridPos); }
    // Every road cell in the order the board's road map takes them: the board's tiles as the build makes
    // them, then the extension tiles.
    std::vector<GridPos> RoadTileOrder() const;
    // The cell of the text at a position (rows longer than the first may place cells off the board).
    const LevelCell* CellAt(GridPos gridPos) const;

private:
    friend class LevelDataBuilder;
    // The index in cells of the cell at (x, y), at y * m_IndexWidth + x; -1 where a short row has none.
    std::vector<int> m_CellIndex;
    int m_IndexWidth = 0;
};

struct LevelBuildResult {
    std::optional<LevelData> levelData;
    std::string error; // the LevelError message when levelData is empty

    explicit operator bool() const { return levelData.has_value(); }
};

} // namespace Zarvo::TrafficEscape
