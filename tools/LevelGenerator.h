#pragma once
// Builds a traffic-escape board from a recipe and a seed: the same recipe and seed give the same text.
//
//   LevelGenerator::Generate(recipe, seed)   the board's level text and what went into it
//
// Roads are full rows and columns across the board (every road leaves it on both sides, crossroads where
// they meet) and stubs that run from an edge to a crossroads. Vehicles are added one at a time to one order
// in which they can all leave: a new vehicle goes after every vehicle whose body stands on its route and
// before every vehicle whose route its body stands on; a candidate with no such place is left out. So the
// board is always won by that order, while the bodies on routes hold vehicles back. Candidates that lengthen
// the chains of vehicles holding one another back are preferred, up to the depth the recipe asks for. A
// bulldozer's obstacles go on its route, never where a vehicle that leaves before it would meet them, and
// preferably where vehicles that leave after it would.
//
// Walkers, traffic lights and barriers go onto the board once its vehicles stand, so they never change the
// order. A player waits for a walker or a red light: a walker's crosswalk is crossed only by vehicles that
// reach it and clear it before the walker, paused at an end, can be back on the road (its front at most
// WALK_REACH cells minus its length away), and none of them crosses a second walk or passes a light, so each
// waits for one thing at a time. A light guards a straight road cell that vehicles drive over; a barrier
// stands open across one. None of them stands where a turning vehicle's tail swings.
#include <cstdint>
#include <string>
#include <vector>

#include "modes/traffic_escape/LevelText.h"

namespace Zarvo::Tools {

struct LevelRecipe {
    int width = 7;  // board cells across, at most MAX_SIDE
    int height = 7; // board cells down, at most MAX_SIDE
    int roadColumns = 2;
    int roadRows = 2;
    int stubRoads = 0; // roads from an edge to a crossroads
    int vehicles = 6;  // tappable vehicles: cars, trucks and bulldozers
    int trucks = 0;
    int bulldozers = 0;
    int obstacles = 0;      // each on a bulldozer's route
    int turnPercent = 20;   // vehicles that turn once
    int uTurnPercent = 0;   // vehicles that turn twice
    int chainDepth = 2;     // waves of vehicles that become free one after another
    bool isOddCars = false; // an odd count of match cars (a stack-list board); even otherwise
    int walkers = 0;        // pedestrians, each crossing a road that vehicles drive over
    int lights = 0;         // traffic lights beside roads that vehicles drive over
    int barriers = 0;       // open barriers across roads that vehicles drive over

    static constexpr int MAX_SIDE = 15;
    // Cells from a vehicle's front to a crosswalk it crosses, plus its length, at most.
    static constexpr int WALK_REACH = 5;
};

struct GeneratedLevel {
    bool isMade = false;
    std::string error; // why no board was made
    TrafficEscape::LevelGrid grid;
    std::string text; // the grid as level text, ending with the "---" row
    int cars = 0, trucks = 0, bulldozers = 0, obstacles = 0;
    int walkers = 0, lights = 0, barriers = 0;
    int chainDepth = 0; // waves of the placement order
};

class LevelGenerator {
public:
    static GeneratedLevel Generate(const LevelRecipe& recipe, std::int32_t seed);
    // The grid as level text: cells joined by ",", rows by "\n", then the "---" row and the note.
    static std::string ToText(const TrafficEscape::LevelGrid& grid, const std::string& note);
};

} // namespace Zarvo::Tools
