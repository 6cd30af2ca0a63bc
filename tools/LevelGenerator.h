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

    static constexpr int MAX_SIDE = 15;
};

struct GeneratedLevel {
    bool isMade = false;
    std::string error; // why no board was made
    TrafficEscape::LevelGrid grid;
    std::string text; // the grid as level text, ending with the "---" row
    int cars = 0, trucks = 0, bulldozers = 0, obstacles = 0;
    int chainDepth = 0; // waves of the placement order
};

class LevelGenerator {
public:
    static GeneratedLevel Generate(const LevelRecipe& recipe, std::int32_t seed);
    // The grid as level text: cells joined by ",", rows by "\n", then the "---" row and the note.
    static std::string ToText(const TrafficEscape::LevelGrid& grid, const std::string& note);
};

} // namespace Zarvo::Tools
