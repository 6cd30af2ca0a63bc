#pragma once
// An arm of a rotator towards one of its eight neighbour cells (direction: the offset from the rotator's
// cell, rows counting downwards). Shown while it links a car; a diagonal arm is stretched DIAGONAL_STRETCH
// along its length so that it reaches the corner cell.
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/GridPos.h"

namespace Zarvo::Unpuzzle {

class Car;

class LinkArm : public _BaseBehaviour {
public:
    static constexpr float DIAGONAL_STRETCH = 1.5f;

    GridPos direction;
    engine::Handle<Car> car;
    std::vector<GridPos> m_ListAdjacentDirection{{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    std::vector<GridPos> m_ListCrossDirection{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

    void OnEnable() override;
};

} // namespace Zarvo::Unpuzzle
