/*
 * Plans a vehicle's drive in two stages: first as grid cells, then as points with cut corners.
 * GetCarPath follows the turn letters and asks GetStraightXGrid for the cell of each turn, then
 * runs on to the end of the road. GetMovePath checks those cells, maps them to world positions and
 * hands them to CutCorners. No state is kept between calls.
 */
#include "modes/traffic_escape/VehicleRoute.h"

#include <string>

#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelRules.h"

namespace Zarvo::TrafficEscape {

namespace {
// Neighbouring route cells can be equal, and dividing by their zero distance would give NaN; a
// zero vector leaves the corner point on the cell centre.
glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > VehicleRoute::MIN_SEGMENT_LENGTH ? v / length : glm::vec3(0.0f);
}
} // namespace

std::vector<GridPos> VehicleRoute::GetCarPath(const RoadNetwork& network, GridPos front,
                                              std::string_view facing, std::string_view moveCode) {
    std::string f(facing);
    GridPos p = front;
    GridPos d = LevelRules::GetVectorObjectDirection(f);
    std::vector<GridPos> route{p};
    for (const char turn : LevelRules::GetCarMoveRequest(moveCode)) {
        f = LevelRules::GetCarDriveTurnRotate(f, turn);
        const GridPos next = LevelRules::GetVectorObjectDirection(f);
        p = GetStraightXGrid(network, p, d, next, static_cast<int>(route.size()));
        route.push_back(p);
        d = next;
    }
    while (network.IsRoad(p + d))
        p += d;
    // Added even when the car could not advance, so a route without turns still has two entries,
    // possibly the same cell twice.
    route.push_back(p);
    return route;
}

GridPos VehicleRoute::GetStraightXGrid(const RoadNetwork& network, GridPos gridPos, GridPos direction,
                                       GridPos vectorDriveTurn, int curPathLength) {
    const bool isFirstSearch = curPathLength == 1;
    const GridPos begin = isFirstSearch ? gridPos : gridPos + direction;
    GridPos c = begin;
    // A zero step would never leave its cell.
    if (direction == GridPos{0, 0}) return c;
    while (const RoadCell* tile = network.GetRoadTile(c)) {
        // The road must go on for two cells in the turn direction. The first search may turn on
        // the front cell itself; a later one begins a cell past the previous turn and skips that
        // cell. After a turn at (3, 3) heading (1, 0), the earliest next turn is (5, 3).
        const bool isTurnCell = tile->roadType == "X" && (isFirstSearch || c != begin) &&
                                network.IsRoad(c + vectorDriveTurn) &&
                                network.IsRoad(c + 2 * vectorDriveTurn);
        if (isTurnCell) return c;
        c += direction;
    }
    return c;
}

std::vector<glm::vec3> VehicleRoute::GetMovePath(const RoadNetwork& network,
                                                 const std::vector<GridPos>& route,
                                                 const std::function<glm::vec3(GridPos)>& worldPosOf) {
    std::vector<glm::vec3> points;
    points.reserve(route.size());
    for (const GridPos& cell : route) {
        // This also catches a turn that found no crossroads, since GetStraightXGrid then returned
        // a cell off the road.
        if (!network.IsRoad(cell)) LevelError::Throw("GetMovePath", "gridPos", GridPosText(cell));
        points.push_back(worldPosOf(cell));
    }
    return CutCorners(points);
}

std::vector<glm::vec3> VehicleRoute::GetMovePath(const RoadNetwork& network,
                                                 const std::vector<GridPos>& route,
                                                 const glm::mat4& levelToWorld) {
    return GetMovePath(network, route, [&](GridPos cell) {
        return glm::vec3(levelToWorld * glm::vec4(network.CalculatePosition(cell), 1.0f));
    });
}

std::vector<glm::vec3> VehicleRoute::CutCorners(const std::vector<glm::vec3>& points) {
    if (points.size() < 3) return points;
    std::vector<glm::vec3> path;
    // Both ends stay and each inner point becomes two, which makes 2 * (n - 2) + 2 points. (0, 0),
    // (1, 0), (1, 1) becomes (0, 0), (0.9, 0), (1, 0.1), (1, 1).
    path.reserve(2 * points.size() - 2);
    path.push_back(points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        path.push_back(points[i] + CORNER_CUT * UnitOrZero(points[i - 1] - points[i]));
        path.push_back(points[i] + CORNER_CUT * UnitOrZero(points[i + 1] - points[i]));
    }
    path.push_back(points.back());
    return path;
}

} // namespace Zarvo::TrafficEscape
