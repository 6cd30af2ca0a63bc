#pragma once
// Milestone rewards of the level map: listed rows up to level 166, then a repeating loop every 10 levels.
#include <optional>
#include <vector>

#include "core/data/RewardData.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct MilestoneRewardData : Tolmin::Leaderboard::RewardData {
    int level = 0;

    template <class V> void Visit(V& v) {
        RewardData::Visit(v);
        v("level", level);
    }
};

struct MilestoneConfig : BaseConfig {
    static constexpr int LOOP_START_LEVEL = 167; // first level of the repeating rewards
    static constexpr int LOOP_STEP = 10;
    static constexpr int LOOP_FILL_GOLD = 100; // asked for a level between two loop milestones

    std::vector<MilestoneRewardData> datas; // the milestones below LOOP_START_LEVEL
    std::vector<MilestoneRewardData> loops; // the rewards that repeat from LOOP_START_LEVEL on

    // Below 167: the listed row of that level, or nothing. From 167 on: a new row for the level, 100 gold
    // unless (level - 167) is a multiple of 10, which cycles through loops (nothing, and an error logged,
    // when loops is empty).
    std::optional<MilestoneRewardData> GetMilestoneRewardData(int level) const;
    // A listed level, or one of 7, 17, 27 and so on.
    bool IsHaveMilestone(int level) const;

    template <class V> void Visit(V& v) {
        v("datas", datas);
        v("loops", loops);
    }
    // At least one loop row; every milestone level below 167 has a listed row.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
