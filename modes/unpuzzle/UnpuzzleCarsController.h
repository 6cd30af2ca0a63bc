#pragma once
// Stand-in for the unpuzzle cars controller: logs each call; there is no grid behind it.
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo::Unpuzzle {

class UnpuzzleCarsController : public _BaseBehaviour {
public:
    // Adds moves to the level's move budget.
    void AddMoves(int moves);
    // Some car is neither moving nor out; false while there is no grid.
    bool IsHaveCarIdle();
    // Marks a car or rotator that can move; false while there is no grid.
    bool ShowHint();
};

} // namespace Zarvo::Unpuzzle
