/*
 * Enabling the arm sets its local scale from its direction: 1 along its length for a side
 * neighbour, 1.5 for a corner, and no change for an offset in neither list.
 */
#include "modes/unpuzzle/LinkArm.h"

#include <algorithm>

#include "engine/Transform.h"

namespace Zarvo::Unpuzzle {

void LinkArm::OnEnable() {
    const auto has = [this](const std::vector<GridPos>& list) {
        return std::find(list.begin(), list.end(), direction) != list.end();
    };
    if (has(m_ListAdjacentDirection))
        transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    else if (has(m_ListCrossDirection))
        transform()->SetLocalScale({DIAGONAL_STRETCH, 1.0f, 1.0f});
}

} // namespace Zarvo::Unpuzzle
