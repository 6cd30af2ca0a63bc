#pragma once
// What the game flow and the tracking events read of the daily puzzles (the daily puzzle controller
// implements it and adds itself to Controllers under this type too): the day's puzzles and the play
// times of the current puzzle level.
#include <optional>
#include <vector>

#include "core/data/PuzzleData.h"
#include "core/util/DateTime.h"

namespace Zarvo {

class IDailyPuzzleState {
public:
    virtual ~IDailyPuzzleState() = default;
    // The day's puzzles, Easy, Medium and Hard; null before the first day roll-over.
    virtual const std::vector<PuzzleData>* Puzzles() const = 0;
    virtual bool IsClaimAllPuzzle() const = 0;
    virtual bool IsEnterDailyPuzzlePopup() const = 0;
    virtual DateTime StartTimePlay() const = 0;
    virtual DateTime EndTimePlay() const = 0;
    // Stamped by the game flow when a puzzle level ends.
    virtual void SetEndTimePlay(DateTime time) = 0;
    // The gold a won puzzle of that difficulty pays, from the puzzle configuration's reward rows; none
    // without a row (the win screen's random gold stays).
    virtual std::optional<int> GetPuzzleDataReward(Difficulty /*diff*/) const { return std::nullopt; }
};

} // namespace Zarvo
