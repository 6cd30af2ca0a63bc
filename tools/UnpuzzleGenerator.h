#pragma once
// Makes the unpuzzle level files from seeds, on the mode's own model: each board is built backwards from
// a winning order (every car placed has a clear way out past the cars placed before it, so taking them
// in the reverse order wins), then rotators, parking cells and hidden cars are added, and the solver
// (UnpuzzleSolver.h) proves the board and gives its fewest taps; the move budget is those plus a slack
// that shrinks with the level. What a level holds grows with its number (UnpuzzlePlan).
//
//   UnpuzzleGenerator::PlanOf(level)       size, cars, rotators, hidden cars, parking, slack, blocking
//   UnpuzzleGenerator::Generate(level)     the level record, or nothing with the reason
//   UnpuzzleGenerator::BlockingDepth(g)    the longest chain of cars each standing in the next one's way
#include <optional>
#include <string>

#include "modes/unpuzzle/LevelUnpuzzle.h"

namespace Zarvo::Tools {

struct UnpuzzlePlan {
    int width = 3;
    int height = 3;
    int cars = 3;
    int rotators = 0;
    int hidden = 0;
    int parking = 0;
    int slack = 3;    // moves beyond the fewest
    int minDepth = 1; // blocking depth wanted
};

struct UnpuzzleGenerated {
    std::optional<Unpuzzle::LevelUnpuzzle> level;
    int fewestMoves = 0;
    int depth = 0;
    int attempts = 0;
    std::string reason;
};

class UnpuzzleGenerator {
public:
    static constexpr int MAX_ATTEMPTS = 400;

    static UnpuzzlePlan PlanOf(int level);
    static UnpuzzleGenerated Generate(int level);
    static int BlockingDepth(const Unpuzzle::Grid& grid);
};

} // namespace Zarvo::Tools
