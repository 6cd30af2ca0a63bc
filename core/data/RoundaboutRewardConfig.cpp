/*
 * Picks the reward for a level and checks the listed rows. A listed row wins over the rule, which
 * depends on the level number alone and keeps no state between calls.
 */
#include "core/data/RoundaboutRewardConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "core/util/RandomPro.h"

namespace Zarvo {

RoundaboutRewardData RoundaboutRewardConfig::GetRoundaboutRewardData(int level) const {
    for (const RoundaboutRewardData& data : Data) {
        if (data.level == level) return data;
    }
    RoundaboutRewardData reward;
    reward.level = level;
    // 100 must be tested before 50, because 200 is a multiple of both; 150 falls through to the
    // hint.
    if (level % 100 == 0) {
        reward.type = RewardType::Helicopter;
        reward.amount = 1;
    } else if (level % 50 == 0) {
        reward.type = RewardType::Hint;
        reward.amount = 1;
    } else {
        RandomPro random(level);
        reward.type = RewardType::Gold;
        // The drawn index must stay within 0 to 2, the bounds of GOLD_AMOUNTS.
        reward.amount = GOLD_AMOUNTS[random.RangeFromTo(0, 2)];
    }
    return reward;
}

void RoundaboutRewardConfig::Validate(const ConfigCheck& check) const {
    for (size_t i = 0; i < Data.size(); ++i) {
        const std::string row = "Data[" + std::to_string(i) + "]";
        check.Require(Data[i].type != RewardType::None, row + ".type", "expected a reward kind (1 to 3)");
        check.Require(Data[i].amount > 0, row + ".amount", "expected a positive amount");
    }
}

} // namespace Zarvo
