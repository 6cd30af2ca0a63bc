/*
 * Finds a level's time limit by scanning the Emergency rows in list order, and checks those same
 * rows.
 */
#include "core/data/DailyPuzzleConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"

namespace Zarvo {

std::optional<float> DailyPuzzleConfig::GetTimer(int level) const {
    for (const PuzzleEmergencyData& row : ListPuzzleEmergencyData)
        if (row.level == level) return row.timeLimit;
    // An empty optional keeps a missing row apart from any stored limit, 0 included.
    return std::nullopt;
}

void DailyPuzzleConfig::Validate(const ConfigCheck& check) const {
    for (size_t i = 0; i < ListPuzzleEmergencyData.size(); ++i) {
        const PuzzleEmergencyData& row = ListPuzzleEmergencyData[i];
        const std::string at = "ListPuzzleEmergencyData[" + std::to_string(i) + "]";
        // The mode is checked here because GetTimer matches on level alone and would return the
        // limit of a row of another mode.
        check.Require(row.mode == GamePlayMode::Emergency, at + ".mode", "expected 5 (Emergency)");
        check.Require(row.timeLimit > 0.0f, at + ".timeLimit", "expected a positive number of seconds");
    }
}

} // namespace Zarvo
