#pragma once
// Plays a checked board in thought: the player taps one vehicle at a time and lets it drive its whole route
// before the next tap. A tapped vehicle leaves when nothing still on the board stands on its route; a
// bulldozer carries the obstacles on its route away with it; an obstacle in the way of any other vehicle,
// or a closed barrier in the way of any vehicle, loses the level; another vehicle in the way is a crash,
// which costs the move and puts both back (or loses, where crashes are fatal).
//
//   LevelSolver::Solve(level, rules)    won or not, the fewest moves, one order of taps, or the reason
//   LevelSolver::MatchCarCount(level)   the cars that take part in the match row (type "C")
//
// Without a match row and without turning barriers a vehicle that leaves only frees routes, so taking every
// free vehicle at once is never wrong and a crash never helps: the fewest moves are one per vehicle. With a
// match row the search branches over the free match cars, depth first, remembering the sets of vehicles out
// that cannot be finished. In the barrier mode every start turns all barriers over, so a crash can be worth
// its move: the search is breadth first over (vehicles out, barriers turned).
//
// Walkers and traffic lights never stand still on a route; the player waits for them. Taps whose route
// crosses a walk or passes a light are counted as timing taps, not as blocked.
//
// On an Emergency board the fire truck takes the way its own search finds as the board stands (the first
// way with the fewest vehicles' front cells, FireTruck::SearchWays) when it is tapped; the level is won by
// the fewest taps that leave that way free of every vehicle's cells, obstacles and closed barriers up to
// the house, the truck's tap last.
#include <cstddef>
#include <string>
#include <vector>

#include "modes/traffic_escape/LevelData.h"

namespace Zarvo::Tools {

// The rules a board is played under; the level's context (which objects exist) is in its LevelData.
struct SolveRules {
    int moveBudget = -1;        // moves the level starts with; -1 when starts spend no move
    bool isCrashFatal = false;  // a crash between vehicles loses (FatalCrash mode, CollisionVer 2)
    bool isBarrierMode = false; // every start turns all barriers over (Barrier mode)
    // Emergency mode: the level is won when the fire truck reaches the road cell in front of the first
    // house; the other vehicles need not leave.
    bool isEmergency = false;
    // Match row: every leaving car of type "C" puts a copy of its colour into the first free slot; two
    // copies of one colour clear; a car leaving while every open slot is taken loses.
    bool isMatch = false;
    int colorCount = 0;                 // colours of the match cars, ids wrap past it (0: no wrap)
    bool isStackLevel = false;          // an odd last match car keeps its colour instead of leaving the board
    int freeSlots = 5;                  // open slots of the row
    std::size_t stateLimit = 4'000'000; // sets of vehicles out a search may visit before it gives up
};

struct SolveResult {
    bool isWon = false;
    int fewestMoves = 0;            // taps of the order
    std::vector<std::string> order; // names of the tapped vehicles, in tap order (crashes included)
    std::string reason;             // why the board is not won
    int rounds = 0;                 // waves of vehicles that are free together: the depth of blocking
    int blockedAtStart = 0;         // tappable vehicles whose route is not free at the start
    int timingTaps = 0;             // taps whose route crosses a walk or passes a traffic light
    float seconds = 0.0f;           // driving time of the order, each vehicle out before the next tap
    std::size_t statesVisited = 0;
};

class LevelSolver {
public:
    // Objects a board may hold for the solver: vehicles, obstacles and barriers together.
    static constexpr int MAX_OBJECTS = 63;

    static SolveResult Solve(const TrafficEscape::LevelData& level, const SolveRules& rules);
    static int MatchCarCount(const TrafficEscape::LevelData& level);
};

} // namespace Zarvo::Tools
