/*
 * Gives a saved challenge level access to its reward row in the pooled configuration, for reading
 * and for restoring from a save.
 */
#include "core/data/ChallengeLevelStatus.h"

#include "core/data/GameConfig.h"
#include "core/framework/Pool.h"

namespace Zarvo {

ChallengeLevelRewardData* ChallengeLevelStatus::MutableReward() const {
    const GameConfig* config = Pool::Get<GameConfig>();
    if (!config) return nullptr;
    // The pooled configuration is not const; the look-up only hands its rows out as const.
    return const_cast<ChallengeLevelRewardData*>(
        config->challengeLevelConfig.GetChallengeLevelRewardData(mode, level - 1));
}

const ChallengeLevelRewardData* ChallengeLevelStatus::reward() const {
    return MutableReward();
}

std::optional<ChallengeRewardText> ChallengeLevelStatus::RewardText() const {
    const ChallengeLevelRewardData* row = reward();
    if (!row) return std::nullopt;
    return ChallengeRewardText{row->rewardType, row->rewardAmount};
}

void ChallengeLevelStatus::SetRewardText(const std::optional<ChallengeRewardText>& text) const {
    // Null is what RewardText gives when there is no row, so reading it back leaves the
    // configuration untouched.
    if (!text) return;
    // The row is shared by levels of equal parity: 1 and 3 both reach row 0, so the last one read
    // decides its values.
    if (ChallengeLevelRewardData* row = MutableReward()) {
        row->rewardType = text->rewardType;
        row->rewardAmount = text->rewardAmount;
    }
}

} // namespace Zarvo
