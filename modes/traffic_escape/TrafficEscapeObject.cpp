/*
 * Gives a board object its facing, the cells it covers and the names and flags derived from its
 * identity. A direction code becomes a grid step through LevelRules, and that one step drives both
 * the rotation and the covered cells. The covered cells are stored in listGridOverlap, which the
 * member path test reads, so SetGridOverlap has to run before that test can find a hit.
 */
#include "modes/traffic_escape/TrafficEscapeObject.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "modes/traffic_escape/LevelRules.h"

namespace Zarvo::TrafficEscape {

namespace {
int Sign(int v) {
    return (v > 0) - (v < 0);
}
} // namespace

GridPos TrafficEscapeObject::GetVectorObjectDirection(const std::string& direction) {
    return LevelRules::GetVectorObjectDirection(direction);
}

void TrafficEscapeObject::SetObjectDirection(const std::string& direction) {
    const GridPos step = GetVectorObjectDirection(direction);
    SetObjectDirection(glm::vec3(static_cast<float>(step.x), static_cast<float>(step.y), 0.0f));
}

void TrafficEscapeObject::SetObjectDirection(const glm::vec3& direction) {
    transform()->SetLocalRotation(GetObjectRotation(direction));
}

// +Z stays the look axis and the direction is passed as the second vector.
glm::quat TrafficEscapeObject::GetObjectRotation(const glm::vec3& direction) {
    return engine::Transform::LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), direction);
}

// The list is a snapshot: after gridPos or objDirection changes it stays old until this runs
// again.
void TrafficEscapeObject::SetGridOverlap(int objectSize) {
    listGridOverlap = GetGridOverlap(gridPos, objDirection, objectSize);
}

std::vector<GridPos> TrafficEscapeObject::GetGridOverlap(GridPos gridPos, const std::string& direction,
                                                         int objectSize) {
    std::vector<GridPos> cells;
    if (objectSize <= 0) return cells;
    const GridPos step = GetVectorObjectDirection(direction);
    cells.reserve(static_cast<size_t>(objectSize));
    // Cells run backwards from gridPos, the front: step (1, 0), gridPos (4, 2) and size 3 give (4,
    // 2), (3, 2), (2, 2).
    for (int k = 0; k < objectSize; ++k)
        cells.push_back(gridPos - k * step);
    return cells;
}

// Reads the name and objectType once, so a later change to either needs another call.
void TrafficEscapeObject::CacheVariables() {
    const std::string& objectName = gameObject()->name();
    m_TweenMoveID = objectName + "Move";
    m_TweenRotateID = objectName + "Rotate";
    m_TweenGetHitID = objectName + "GetHit";
    m_TweenRemoveID = objectName + "Remove";
    m_IsObstacle = objectType == "O";
    m_IsBulldozer = objectType == "B";
    m_IsBarrier = objectType == "BR";
    m_IsPedestrian = objectType == "P";
    m_IsFireTruck = objectType == "FT";
}

bool TrafficEscapeObject::IsOverlapPath(const std::vector<GridPos>& otherPath) const {
    return IsOverlapPath(listGridOverlap, otherPath);
}

bool TrafficEscapeObject::IsOverlapPath(const std::vector<GridPos>& occupied,
                                        const std::vector<GridPos>& otherPath) {
    if (otherPath.size() < 2 || occupied.empty()) return false;
    const auto isOccupied = [&](GridPos c) {
        return std::find(occupied.begin(), occupied.end(), c) != occupied.end();
    };
    // Each leg leaves out its end cell, which the next leg tests as its start. The path's last
    // cell is therefore not tested: (0, 0), (2, 0), (2, 1) checks (0, 0), (1, 0), (2, 0).
    for (size_t i = 0; i + 1 < otherPath.size(); ++i) {
        const GridPos a = otherPath[i];
        const GridPos b = otherPath[i + 1];
        // A repeated point has a zero step and no cells to walk.
        if (a == b) continue;
        const GridPos step{Sign(b.x - a.x), Sign(b.y - a.y)};
        // A diagonal leg (never made by a route) steps diagonally; it still ends at b's row or column.
        for (GridPos c = a; c != b; c += step) {
            if (isOccupied(c)) return true;
            if ((step.x != 0 && c.x == b.x) || (step.y != 0 && c.y == b.y)) break;
        }
    }
    return false;
}

} // namespace Zarvo::TrafficEscape
