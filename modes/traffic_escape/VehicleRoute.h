#pragma once
// The fixed route of a vehicle on a road network, and the world path it drives with cut corners.
//
//   GetCarPath(network, front, facing, moveCode)    [front cell, one turn cell per turn letter, end of road]
//   GetStraightXGrid(network, start, d, turn, n)     the crossroads where one turn happens
//   GetMovePath(network, route, worldPosOf)          world points; corners cut CORNER_CUT before and after
//                                                    each turn cell's centre; throws LevelError for a route
//                                                    cell without road
//   CutCorners(points)                               the corner step alone
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/RoadNetwork.h"

namespace Zarvo::TrafficEscape {

class VehicleRoute {
public:
    static constexpr float CORNER_CUT = 0.1f;
    static constexpr float MIN_SEGMENT_LENGTH = 0.00001f;

    // Facing and move code as the cell code writes them; throws LevelError for a facing that is no
    // direction letter when the vehicle has to turn or move.
    static std::vector<GridPos> GetCarPath(const RoadNetwork& network, GridPos front, std::string_view facing,
                                           std::string_view moveCode);

    // curPathLength is the number of cells in the route so far (1 for the first turn). Returns the first
    // usable crossroads ahead, or the first cell without road when the road ends before one.
    static GridPos GetStraightXGrid(const RoadNetwork& network, GridPos gridPos, GridPos direction,
                                    GridPos vectorDriveTurn, int curPathLength);

    // worldPosOf gives the world position of a road cell's tile.
    static std::vector<glm::vec3> GetMovePath(const RoadNetwork& network, const std::vector<GridPos>& route,
                                              const std::function<glm::vec3(GridPos)>& worldPosOf);
    // The same with the level object's local-to-world matrix applied to the cell centres.
    static std::vector<glm::vec3> GetMovePath(const RoadNetwork& network, const std::vector<GridPos>& route,
                                              const glm::mat4& levelToWorld);

    static std::vector<glm::vec3> CutCorners(const std::vector<glm::vec3>& points);
};

} // namespace Zarvo::TrafficEscape
