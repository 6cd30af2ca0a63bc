#pragma once
// A vehicle's move record: facing, move code, grid route and world route, and the five move arrows.
//
//   SetCarDirection(letter | dir)  local rotation of the vehicle with its nose (up axis) along the facing
//   SetMoveDirection(code)         stores the code; shows the arrow named like it (L, R, S, UL, UR)
//   GetCarMoveRequest()            turn letters of the move code: S "", L "L", R "R", UL "LL", UR "RR"
//   GetPathLength()                Manhattan length of the grid route, in cells
//   SetArrowRender(pos, data)      the arrows' colour, world position and scale from the car's shop data
//   IsOverlapPath(route)           whether a route runs over one of the record's own overlap cells
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/GridPos.h"

namespace Zarvo {
struct CarModelData;
}

namespace Zarvo::TrafficEscape {

class CarInfo : public _BaseBehaviour {
public:
    std::string moveDirection = "S";
    std::vector<GridPos> path;       // front cell, one cell per turn, end of the road
    std::vector<glm::vec3> movePath; // world route of the drive, set by Car::Init
    engine::Handle<engine::GameObject> directionL, directionR, directionS, directionUL, directionUR;
    glm::vec3 directionVector{0.0f}; // the last heading given to GetCarRotation

    // 0 for fewer than two cells, else the sum of |dx| + |dy| over consecutive cells.
    int GetPathLength() const;

    // Throws LevelError "GetCarDirection: invalid carDirection: " for anything but a direction letter.
    void SetCarDirection(const std::string& carDir);
    void SetCarDirection(const glm::vec3& direction);
    // Forward along world forward (0, 0, 1), up along direction; stores direction in directionVector.
    glm::quat GetCarRotation(const glm::vec3& direction);
    static GridPos GetVectorCarDirection(const std::string& carDirection);

    void SetMoveDirection(const std::string& moveDir);
    void HideMoveDirection();
    std::string GetCarMoveRequest() const;
    // Throws LevelError "GetCarDriveTurnRotate: invalid carDirection: " for a facing or turn outside the
    // table.
    static std::string GetCarDriveTurnRotate(const std::string& carDirection, char turnDirection);

    // Custom arrow sprites are not drawn: the arrows are shapes.
    void SetArrowRender(const glm::vec3& pos, const CarModelData& data);
    bool IsOverlapPath(const std::vector<GridPos>& otherPath) const;
    void SetListGridOverlap(std::vector<GridPos> cells) { m_ListGridOverlap = std::move(cells); }

private:
    std::vector<GridPos> m_ListGridOverlap; // cells for IsOverlapPath
};

} // namespace Zarvo::TrafficEscape
