#pragma once
// The daily puzzles' saved record: the day's puzzles, Easy, Medium and Hard in this order. So far only
// what the game flow and its tracking read.
#include <optional>
#include <vector>

#include "core/data/PuzzleData.h"
#include "core/framework/IData.h"

namespace Zarvo {

class DailyPuzzleSaveData : public IData {
public:
    std::optional<std::vector<PuzzleData>> ListPuzzleData; // none before the first day roll-over
    bool isClaimAllPuzzle = false;
};

} // namespace Zarvo
