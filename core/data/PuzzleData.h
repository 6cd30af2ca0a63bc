#pragma once
// One of the day's puzzles: its level in its play mode, its difficulty and whether it was won.
#include "core/data/GamePlayMode.h"

namespace Zarvo {

enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };

struct PuzzleData {
    int level = 0;
    Difficulty difficulty = Difficulty::Easy;
    GamePlayMode mode = GamePlayMode::UnPuzzle; // one of the puzzle modes 3 to 6
    bool isComplete = false;
    bool isClaim = false;
};

} // namespace Zarvo
