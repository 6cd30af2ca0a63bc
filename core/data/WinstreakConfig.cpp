/*
 * Works out how many simulated rivals stay after a round and which row describes an event's last
 * round. The first uses a random percentage, so repeated calls can differ; the second depends only
 * on the event count. Validate checks the row count and ratio limits both rely on.
 */
#include "core/data/WinstreakConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace Zarvo {

int WinstreakConfig::GetUserRemainPerRound(int userCount) const {
    const float r = engine::Random::Range(minRatioUserRemain, maxRatioUserRemain);
    const float kept = r * static_cast<float>(userCount);
    // The product is cut to a whole number, then divided as integers, so the result rounds down:
    // 80 percent of 99 gives 7920, then 79. A single rival at 80 percent gives 0.
    return static_cast<int>(kept) / 100;
}

const WinstreakRemainPlayerLastRound* WinstreakConfig::GetLastRoundRemainData(int eventCompleteCount) const {
    // Events 1 and 8 both use row 0, and event 7 uses row 6. A count below 1 can make this
    // negative, so it is tested before data is read.
    const int index = (eventCompleteCount - 1) % ROUND_CYCLE;
    if (eventCompleteCount < 1 || index >= static_cast<int>(data.size())) {
        engine::Debug::LogError("WinstreakConfig: no last-round row for event " +
                                std::to_string(eventCompleteCount));
        return nullptr;
    }
    return &data[static_cast<size_t>(index)];
}

void WinstreakConfig::Validate(const ConfigCheck& check) const {
    // Rows beyond the seventh pass this check, but GetLastRoundRemainData does not reach them.
    check.Require(static_cast<int>(data.size()) >= ROUND_CYCLE, "data",
                  "expected at least " + std::to_string(ROUND_CYCLE) + " rows, has " +
                      std::to_string(data.size()));
    for (size_t i = 0; i < data.size(); ++i) {
        const std::string row = "data[" + std::to_string(i) + "]";
        check.Require(data[i].userCount >= 0, row + ".userCount", "must not be negative");
        check.Require(data[i].reward >= 0.0f, row + ".reward", "must not be negative");
    }
    check.Require(minRatioUserRemain >= 0.0f && minRatioUserRemain <= 100.0f, "minRatioUserRemain",
                  "expected 0 to 100");
    // Equal ratios are allowed and fix the percentage.
    check.Require(maxRatioUserRemain >= minRatioUserRemain && maxRatioUserRemain <= 100.0f,
                  "maxRatioUserRemain", "expected minRatioUserRemain to 100");
}

} // namespace Zarvo
