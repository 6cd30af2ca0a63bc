#pragma once
// The templates of the traffic-escape board pieces, drawn as simple shaded shapes in the board's palette.
// Seen along +z, the board lies in the x-y plane; pieces stand up towards the camera (negative z). Objects
// face along their local up axis, so every vehicle model points its nose at +y.
//
//   RegisterTrafficEscapeTemplates()       registers every path below (call once, before the first board)
//   TrafficEscapeTemplates::AddRoadPieces   the side lines, lane dashes and crosswalk a road tile shows
//   TrafficEscapeTemplates::AddBorderPieces the walls and corner pieces a border tile shows
//   TrafficEscapeTemplates::SetVehicleColor body colour of a vehicle model (roof and boxes follow it)
//   TrafficEscapeTemplates::SetArrowLook    colour and scale of a vehicle's five move arrows
//
// Road tile: RoadTile with the asphalt; empty tile: RoadTile with the pavement. A board has hundreds of
// tiles and most of their pieces stay off, so a tile gets only the pieces its cell shows (lineRight/Left/
// Up/Down, "Crosswalk", borderRight/Left/Up/Down, firstQuarter ... fourthQuarter with RoadCorner); an absent
// piece reads as off. Vehicles: Car and CarInfo on the root, child 0 "Model", the five arrows (off),
// "Hint" and "Helper" (off).
#include <string>

#include "engine/Color.h"

namespace engine {
class GameObject;
}

namespace Zarvo::TrafficEscape {

class CarInfo;
class RoadTile;
struct RoadCell;

class TrafficEscapeTemplates {
public:
    static constexpr const char* ROAD_TILE = "TrafficEscape/RoadTile";
    static constexpr const char* EMPTY_TILE = "TrafficEscape/EmptyTile";
    static constexpr const char* CAR = "TrafficEscape/Car";
    static constexpr const char* TRUCK = "TrafficEscape/Truck";
    static constexpr const char* BULLDOZER = "TrafficEscape/Bulldozer";
    static constexpr const char* OBSTACLE = "TrafficEscape/Obstacle";
    static constexpr const char* FIRE_TRUCK = "TrafficEscape/FireTruck";
    static constexpr const char* BARRIER = "TrafficEscape/Barrier";
    static constexpr const char* HOUSE = "TrafficEscape/House";
    static constexpr const char* PEDESTRIAN = "TrafficEscape/Pedestrian";
    static constexpr const char* TRAFFIC_LIGHT = "TrafficEscape/TrafficLight";
    static constexpr const char* RED_LIGHT_MARK = "TrafficEscape/RedLightMark";
    static constexpr const char* HELICOPTER = "TrafficEscape/Helicopter";
    static constexpr const char* EMPTY_OBJECT = "TrafficEscape/EmptyObject";

    // Painter's layers: ground first, then flat marks, then solid pieces, then marks on top of them.
    static constexpr int ORDER_GROUND = 0;
    static constexpr int ORDER_MARK = 1;
    static constexpr int ORDER_SOLID = 2;
    static constexpr int ORDER_TOP = 3;

    static void Register();
    // True when every board template is registered.
    static bool IsRegistered();

    // Pieces by side (right, left, up, down) and quarter ((1, 1), (1, -1), (-1, -1), (-1, 1)), made on and
    // stored in the tile's fields; a piece the tile has is kept.
    static void AddLine(RoadTile& tile, int side);
    static void AddCrosswalk(RoadTile& tile); // off; RoadTile::Init shows it on crosswalk cells
    static void AddBorder(RoadTile& tile, int side);
    static void AddCorner(RoadTile& tile, int quarter);
    // Dashes along the centre of an "H" or "V" road, drawn by the tile itself; none on a crossroads.
    static void AddLaneMarks(RoadTile& tile, const std::string& roadType);
    // The lines shown by the road network, and the crosswalk when asked, else the lane dash of the final
    // road type.
    static void AddRoadPieces(RoadTile& tile, const RoadCell& cell, bool withCrosswalk);
    // The walls the road network shows (those a corner replaced excluded) and its corner pieces.
    static void AddBorderPieces(RoadTile& tile, const RoadCell& cell);
    // How much lighter than the body a car's roof is.
    static constexpr float ROOF_TINT = 0.35f;

    // The model's body takes color, its roof or box the colour lightened by tint.
    static void SetVehicleColor(engine::GameObject& vehicle, const engine::Color& color,
                                float tint = ROOF_TINT);
    // The body colour of a vehicle model (the first renderer of child 0), or white without a model.
    static engine::Color GetVehicleColor(const engine::GameObject& vehicle);
    static void SetArrowLook(CarInfo& carInfo, const engine::Color& color, float scale);
};

void RegisterTrafficEscapeTemplates();

} // namespace Zarvo::TrafficEscape
