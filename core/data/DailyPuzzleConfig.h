#pragma once
// Settings of the daily puzzles, held by GameConfig: the Emergency levels' rows with their time limits.
//
//   GetTimer(level)   the time limit of the first Emergency row of that level; none without a row
#include <optional>
#include <vector>

#include "core/data/PuzzleData.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct PuzzleEmergencyData : PuzzleData {
    float timeLimit = 0.0f; // seconds

    template <class V> void Visit(V& v) {
        v("level", level);
        v("difficulty", difficulty);
        v("mode", mode);
        v("isComplete", isComplete);
        v("isClaim", isClaim);
        v("timeLimit", timeLimit);
    }
};

struct DailyPuzzleConfig : BaseConfig {
    std::vector<PuzzleEmergencyData> ListPuzzleEmergencyData;

    std::optional<float> GetTimer(int level) const;

    template <class V> void Visit(V& v) { v("ListPuzzleEmergencyData", ListPuzzleEmergencyData); }
    // Emergency rows of the Emergency mode with a positive time limit.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
