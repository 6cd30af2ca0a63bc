/*
 * Finds the reward a level pays and checks the two tables behind it. Levels below LOOP_START_LEVEL
 * are answered from datas alone, later ones from loops by their distance from that level. Being a
 * milestone is a separate question: level 170 pays the fill gold, yet IsHaveMilestone denies it
 * unless datas lists it.
 */
#include "core/data/MilestoneConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "engine/Log.h"

namespace Zarvo {

std::optional<MilestoneRewardData> MilestoneConfig::GetMilestoneRewardData(int level) const {
    if (level < LOOP_START_LEVEL) {
        for (const MilestoneRewardData& data : datas) {
            if (data.level == level) return data;
        }
        return std::nullopt;
    }
    MilestoneRewardData reward;
    reward.level = level;
    const int d = level - LOOP_START_LEVEL;
    if (d % LOOP_STEP != 0) {
        reward.type = RewardType::Gold;
        reward.amount = LOOP_FILL_GOLD;
        return reward;
    }
    if (loops.empty()) {
        engine::Debug::LogError("MilestoneConfig: no loop rows for level " + std::to_string(level));
        return std::nullopt;
    }
    // With 3 loop rows, level 187 has d = 20 and takes row 2, while level 197 has d = 30 and wraps
    // to row 0.
    const MilestoneRewardData& loop = loops[static_cast<size_t>(d / LOOP_STEP) % loops.size()];
    reward.type = loop.type;
    reward.amount = loop.amount;
    return reward;
}

bool MilestoneConfig::IsHaveMilestone(int level) const {
    for (const MilestoneRewardData& data : datas) {
        if (data.level == level) return true;
    }
    // LOOP_START_LEVEL also ends in 7, so this rule agrees with the steps on which loops pays.
    return (level - 7) % 10 == 0;
}

void MilestoneConfig::Validate(const ConfigCheck& check) const {
    check.Require(!loops.empty(), "loops", "expected at least 1 row");
    // Covers 7 to 157, where a missing row would make the lookup return nothing for a level that
    // IsHaveMilestone reports.
    for (int level = 7; level < LOOP_START_LEVEL; level += 10) {
        bool listed = false;
        for (const MilestoneRewardData& data : datas)
            listed = listed || data.level == level;
        check.Require(listed, "datas", "no row for milestone level " + std::to_string(level));
    }
    const auto checkRows = [&check](const char* field, const std::vector<MilestoneRewardData>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string row = std::string(field) + "[" + std::to_string(i) + "]";
            check.Require(rows[i].type != RewardType::None, row + ".type", "expected a reward kind (1 to 3)");
            check.Require(rows[i].amount > 0, row + ".amount", "expected a positive amount");
        }
    };
    checkRows("datas", datas);
    checkRows("loops", loops);
}

} // namespace Zarvo
