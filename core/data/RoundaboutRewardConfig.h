#pragma once
// The reward offered on a roundabout (drive-out) level: a listed row, else a fixed rule by level.
#include <vector>

#include "core/data/RewardType.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct RoundaboutRewardData {
    int level = 0;
    RewardType type = RewardType::None;
    int amount = 0;

    template <class V> void Visit(V& v) {
        v("level", level);
        v("type", type);
        v("amount", amount);
    }
};

struct RoundaboutRewardConfig : BaseConfig {
    static constexpr int GOLD_AMOUNTS[3] = {30, 40, 50};

    std::vector<RoundaboutRewardData> Data;

    // The first listed row of that level; otherwise a helicopter for a multiple of 100, a hint for a
    // multiple of 50, else 30, 40 or 50 gold drawn by a generator seeded with the level (the same level
    // always offers the same amount).
    RoundaboutRewardData GetRoundaboutRewardData(int level) const;

    template <class V> void Visit(V& v) { v("Data", Data); }
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
