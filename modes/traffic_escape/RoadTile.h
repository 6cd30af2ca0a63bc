#pragma once
// One cell of road, road extension or border on the board. It knows its cell code, road type and cell and
// switches its own pieces (side lines, crosswalk, border walls, corner pieces) as the builder tells it.
//
//   Init(data, type, gridPos, isShowCrosswalk)   stores the values; sets up the crosswalk
//   GetBorder / GetLine(direction)               the piece towards a unit step, else null
//   GetCorner(diagonal)                          the corner piece's object for (±1, ±1), else null
//   ApplyRoadCell(cell)                          road type, lines and border walls from the road network
//   UpdateBorderCorners()                        pairs of walls on a border tile become a corner piece
#include <string>
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/RoadCorner.h"

namespace Zarvo::TrafficEscape {

struct RoadCell;

class RoadTile : public _BaseBehaviour {
public:
    static constexpr float CROSSWALK_H_ROTATION = 90.0f;
    // Defined out of line, so a new RoadTile is built by its initialisers alone instead of being zeroed
    // first: a board makes hundreds.
    RoadTile();

    std::string cellData; // the cell code, "EXTEND" for an extension tile, "E" for a border tile
    std::string roadType; // "H", "V", "X"; "E" for a border tile
    GridPos gridPos{0, 0};
    engine::Handle<engine::GameObject> borderRight, borderLeft, borderUp, borderDown;
    engine::Handle<engine::GameObject> lineRight, lineLeft, lineUp, lineDown;
    engine::Handle<engine::GameObject> crosswalk;
    // Corner pieces for (1, 1), (1, -1), (-1, -1), (-1, 1).
    engine::Handle<RoadCorner> firstQuarter, secondQuarter, thirdQuarter, fourthQuarter;
    // Border walls replaced by a corner piece.
    std::vector<engine::Handle<engine::GameObject>> disableBorderSet;

    // With isShowCrosswalk (pedestrian level, challenge mode, daily challenge) the crosswalk shows exactly on
    // "CW" cells, turned 90 degrees about z on "H" roads; otherwise it keeps the template's state.
    void Init(const std::string& data, const std::string& type, GridPos gridPos, bool isShowCrosswalk);

    engine::GameObject* GetBorder(GridPos direction) const;
    engine::GameObject* GetLine(GridPos direction) const;
    engine::GameObject* GetCorner(GridPos diagonal) const;

    // Only on a pedestrian level: hides the line when this cell and the neighbour both start with "CW".
    // Never shows a line.
    void CheckDoubleCrosswalk(engine::GameObject* line, const RoadTile* neighbour, bool isPedestrianLevel);

    void UpdateBorderCorners();
    void CheckCorners(GridPos dir1, GridPos dir2);
    void DeActiveBorderCorners();
    static bool IsBorderActive(const engine::GameObject* piece);

    // Road and extension tiles take the network's road type and lines; border tiles its walls before the
    // corners (UpdateBorderCorners follows, once every border tile has its walls).
    void ApplyRoadCell(const RoadCell& cell);

private:
    RoadCorner* CornerAt(GridPos diagonal) const;
};

} // namespace Zarvo::TrafficEscape
