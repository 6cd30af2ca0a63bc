/*
 * Stateless grid arithmetic: a car code becomes a step and a rotator turn a target cell, and other
 * codes or angles mean no movement.
 */
#include "modes/unpuzzle/UnpuzzleRules.h"

namespace Zarvo::Unpuzzle {

GridPos UnpuzzleRules::Direction(ObjectType code) {
    switch (code) {
    case ObjectType::Up:
        return {0, 1};
    case ObjectType::Down:
        return {0, -1};
    case ObjectType::Right:
        return {1, 0};
    case ObjectType::Left:
        return {-1, 0};
    default:
        return {0, 0};
    }
}

GridPos UnpuzzleRules::NextGridPosition(const GridPos& r, const GridPos& o, int angle) {
    const int dx = o.x - r.x;
    const int dy = o.y - r.y;
    switch (angle) {
    case 90:
        // With r at (2, 2) and o above it at (2, 1), dx = 0 and dy = -1 give (3, 2), the cell to
        // the right.
        return {r.x - dy, r.y + dx};
    case 180:
        return {r.x - dx, r.y - dy};
    case 270:
        return {r.x + dy, r.y - dx};
    default:
        return o;
    }
}

} // namespace Zarvo::Unpuzzle
