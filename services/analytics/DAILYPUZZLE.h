#pragma once
// Tracking events of the daily puzzles: "puzzle_info", the day's puzzles as mode name, "_", level, "_"
// each ("UnPuzzle_3_Barrier_5_"; "" with none).
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class DAILYPUZZLE : public Level {
public:
    std::string Name() const override { return "DAILY_PUZZLE"; }
    AnalyticParams GetParams() const override;
};

class ClickBtnPuzzle : public DAILYPUZZLE {
public:
    std::string Name() const override { return "click_btn_puzzle"; }
};

// Adds "result" (the caller's `result`, 1 or 0), "slot" (the daily-challenge stage in that mode, else
// the 1-based place of the current mode's puzzle, 0 for none) and "time" (seconds from the puzzle
// controller's start to its end play time, as text).
class DailyPuzzleOver : public DAILYPUZZLE {
public:
    std::string Name() const override { return "daily_puzzle_over"; }
    AnalyticParams GetParams() const override;
    bool result = false;
};

// Adds "slot", the caller's puzzle slot.
class PlayDailyPuzzle : public DAILYPUZZLE {
public:
    std::string Name() const override { return "play_daily_puzzle"; }
    AnalyticParams GetParams() const override {
        AnalyticParams params = DAILYPUZZLE::GetParams();
        params.Set("slot", slot);
        return params;
    }
    int slot = 0;
};

class ClaimCompletionReward : public DAILYPUZZLE {
public:
    std::string Name() const override { return "claim_completion_reward"; }
};

} // namespace Zarvo::TrackingEvent
