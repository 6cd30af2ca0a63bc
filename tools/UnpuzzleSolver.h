#pragma once
// Solves an unpuzzle grid on the mode's own board model (UnpuzzleBoard): the fewest taps that win it
// within its move budget without ever losing on the way, found breadth first over the board states.
//
//   UnpuzzleSolver::Solve(grid)   isWon, the order of taps, how many states it looked at
//   UnpuzzleTap                   a tap on listCars[index] or listRotators[index] (spawn order)
#include <string>
#include <vector>

#include "modes/unpuzzle/LevelUnpuzzle.h"

namespace Zarvo::Tools {

struct UnpuzzleTap {
    bool isRotator = false;
    int index = 0;

    std::string Text() const { return (isRotator ? "rotator " : "car ") + std::to_string(index); }
    friend bool operator==(const UnpuzzleTap&, const UnpuzzleTap&) = default;
};

struct UnpuzzleSolveResult {
    bool isWon = false;
    std::vector<UnpuzzleTap> order;
    int states = 0;
    std::string reason; // why not
};

class UnpuzzleSolver {
public:
    // States looked at before giving up.
    static constexpr int MAX_STATES = 400000;

    static UnpuzzleSolveResult Solve(const Unpuzzle::Grid& grid, int maxStates = MAX_STATES);
};

} // namespace Zarvo::Tools
