#pragma once
// The grid arithmetic of the unpuzzle rules, shared by the board's objects and by the board model the
// solver plays (UnpuzzleBoard.h), so that both turn and drive by the same steps.
//
//   Direction(code)             a car code's grid direction: Up (0, 1), Down (0, -1), Right (1, 0), Left (-1,
//   0) CellAhead(pos, dir)         the cell a car facing dir meets next: (x + dx, y) or (x, y - dy)
//   CellBefore(hit, dir)        the cell just before a struck object on a car's line
//   NextGridPosition(r, o, a)   where a rotator at r carries an object at o by a = 90, 180 or 270 degrees
//                               (90 is a quarter turn clockwise on the screen); any other angle: o
//   ROTATION_ANGLES             the turns a rotator tries, first fit wins
#include <array>

#include "modes/unpuzzle/GridPos.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"

namespace Zarvo::Unpuzzle {

class UnpuzzleRules {
public:
    static constexpr std::array<int, 3> ROTATION_ANGLES{90, 180, 270};

    static GridPos Direction(ObjectType code);
    static GridPos CellAhead(const GridPos& pos, const GridPos& dir) {
        return dir.x != 0 ? GridPos{pos.x + dir.x, pos.y} : GridPos{pos.x, pos.y - dir.y};
    }
    static GridPos CellBefore(const GridPos& hit, const GridPos& dir) {
        return dir.x != 0 ? GridPos{hit.x - dir.x, hit.y} : GridPos{hit.x, hit.y + dir.y};
    }
    static GridPos NextGridPosition(const GridPos& rotator, const GridPos& object, int angle);
    static bool IsInside(const GridPos& p, int width, int height) {
        return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
    }
};

} // namespace Zarvo::Unpuzzle
