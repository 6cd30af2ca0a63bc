#pragma once
// The simulated field of the win-streak event: how many rivals survive each win, and the last round.
#include <vector>

#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct WinstreakRemainPlayerLastRound {
    int index = 0;
    int userCount = 0;   // rivals left after the seventh win
    float reward = 0.0f; // gold paid, truncated when paid

    template <class V> void Visit(V& v) {
        v("index", index);
        v("userCount", userCount);
        v("reward", reward);
    }
};

struct WinstreakConfig : BaseConfig {
    static constexpr int ROUND_CYCLE = 7; // one data row per event, repeating

    std::vector<WinstreakRemainPlayerLastRound> data;
    float minRatioUserRemain = 75.0f; // lowest percentage of players kept per round
    float maxRatioUserRemain = 85.0f; // highest percentage

    // (int)(r x userCount) / 100, r drawn from the engine's global random source between the two ratios.
    int GetUserRemainPerRound(int userCount) const;
    // data[(eventCompleteCount - 1) mod 7]; null (and an error logged) for a count below 1 or a missing row.
    const WinstreakRemainPlayerLastRound* GetLastRoundRemainData(int eventCompleteCount) const;

    template <class V> void Visit(V& v) {
        v("data", data);
        v("minRatioUserRemain", minRatioUserRemain);
        v("maxRatioUserRemain", maxRatioUserRemain);
    }
    // Seven rows; ratios within 0..100, lowest first.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
