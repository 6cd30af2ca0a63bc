#pragma once
// Common base of everything that stands on the board's cells and may block a route: vehicles, barriers,
// houses and placeholders. Holds the cell code, facing, kind, cell, occupied cells, tween identifiers and
// the state flags the cars controller reads and writes.
//
//   GetVectorObjectDirection(letter)   "L" (-1, 0), "R" (1, 0), "U" (0, 1), "D" (0, -1); throws LevelError
//   SetObjectDirection(letter | dir)   local rotation with the object's up axis along the facing
//   SetGridOverlap(size)               the cell and size - 1 cells behind it, front first
//   CacheVariables()                   tween identifiers from the name, kind flags from objectType
//   IsOverlapPath(route)               whether a route runs over an occupied cell
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/GridPos.h"

namespace Zarvo::TrafficEscape {

class TrafficEscapeObject : public _BaseBehaviour {
public:
    engine::Handle<engine::Transform> prefab; // the template the object was made from
    std::string cellData;
    std::string objDirection; // facing letter; "L" for obstacles and barriers
    std::string objectType;   // "C", "T", "B", "O", "FT", "BR", "HO" or "EMPTY"
    GridPos gridPos{0, 0};    // a vehicle's front cell
    bool isMoving = false;
    bool isGetOut = false;
    bool isWaitPassBarrier = false;
    bool isLockClick = false;
    std::vector<GridPos> listGridOverlap;

    const std::vector<GridPos>& ListGridOverLap() const { return listGridOverlap; }
    const std::string& TweenMoveID() const { return m_TweenMoveID; }
    const std::string& TweenRotateID() const { return m_TweenRotateID; }
    const std::string& TweenGetHitID() const { return m_TweenGetHitID; }
    const std::string& TweenRemoveID() const { return m_TweenRemoveID; }
    bool IsObstacle() const { return m_IsObstacle; }
    bool IsBulldozer() const { return m_IsBulldozer; }
    bool IsBarrier() const { return m_IsBarrier; }
    bool IsPedestrian() const { return m_IsPedestrian; }
    bool IsFireTruck() const { return m_IsFireTruck; }

    static GridPos GetVectorObjectDirection(const std::string& direction);
    void SetObjectDirection(const std::string& direction);
    void SetObjectDirection(const glm::vec3& direction);
    // Forward axis along world forward (0, 0, 1), up axis along the direction: objects are modelled with
    // their front along their up axis.
    static glm::quat GetObjectRotation(const glm::vec3& direction);

    void SetGridOverlap(int objectSize);
    // The cells gridPos - k * step(direction), k = 0 ... objectSize - 1; empty for a size of 0 or less.
    static std::vector<GridPos> GetGridOverlap(GridPos gridPos, const std::string& direction, int objectSize);

    // Call once, after the object is named.
    void CacheVariables();

    bool IsOverlapPath(const std::vector<GridPos>& otherPath) const;
    // Walks each leg of the route from its first cell up to, not including, its last; the route's final
    // cell is never tested.
    static bool IsOverlapPath(const std::vector<GridPos>& occupied, const std::vector<GridPos>& otherPath);

    virtual void ResetTransform() {}

private:
    std::string m_TweenMoveID, m_TweenRotateID, m_TweenGetHitID, m_TweenRemoveID;
    bool m_IsObstacle = false;
    bool m_IsBulldozer = false;
    bool m_IsBarrier = false;
    bool m_IsPedestrian = false;
    bool m_IsFireTruck = false;
};

} // namespace Zarvo::TrafficEscape
