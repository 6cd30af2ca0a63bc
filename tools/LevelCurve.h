#pragma once
// The difficulty curve of the shipped set: a difficulty for every generated file and the recipe it gives.
//
//   LevelCurve::Difficulty(folder, file)   0.15 at the first generated progression file (21), 1 at file 784;
//                                          the challenge folders run on past 1
//   LevelCurve::RecipeOf(folder, file)     board size, roads, vehicles, trucks, turns, obstacles and the
//                                          depth of blocking for that file
//
// Progression difficulty grows as 0.15 + 0.85 ((file - 21) / 763)^0.8, with a wave over every ten files: the
// tenth file a peak, the two after it a rest. Everything a board holds grows with it: 9 to 22 vehicles (no
// more than a quarter of the road cells), 2 to 4 road columns and 2 to 5 road rows on boards from 7 x 7 to
// 11 x 13, stubs that end in a crossroads, trucks from 8 to 30 percent of the vehicles, turns from 15 to 45
// percent, U-turns from 4 to 14 percent, blocking from 3 to 8 waves deep, and on obstacle-list files 1 to 3
// bulldozers with 1 to 6 obstacles. The daily challenge climbs from 0.1 to 0.58 over its twelve files (each
// day's third stage with obstacles); hard challenges run from 0.5 to 1.1, insane ones from 0.8 to 1.3, every
// third file with obstacles. Pedestrian-list files get 1 to 3 walkers and traffic-light-list files 1 to 3
// lights; the challenge folders take walkers, lights and open barriers by turns (each day's first, second and
// third stage; challenge files by their number modulo 3).
#include "tools/LevelGenerator.h"
#include "tools/LevelPlaySet.h"

namespace Zarvo::Tools {

class LevelCurve {
public:
    static double Difficulty(LevelFolder folder, int fileNumber);
    static LevelRecipe RecipeOf(LevelFolder folder, int fileNumber);
    // The recipe of a difficulty: roads and board size follow the layout difficulty (the curve without its
    // wave), vehicles, turns and blocking the difficulty; variation is drawn from the seed.
    static LevelRecipe RecipeOf(double layoutDifficulty, double difficulty, bool hasObstacles, bool isOddCars,
                                int seed);
};

} // namespace Zarvo::Tools
