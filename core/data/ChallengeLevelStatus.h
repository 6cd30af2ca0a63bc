#pragma once
// One hard or insane challenge level in the player profile: its number, whether it is unlocked and won,
// and its mode. Its reward is not its own: `reward` is the challenge configuration's row for the level,
// written into the save text and, when the profile is read, read back into that very row.
#include <optional>

#include "core/data/ChallengeLevelConfig.h"
#include "core/data/GamePlayMode.h"
#include "core/data/RewardType.h"

namespace Zarvo {

// The text form of a reward row inside a saved challenge status.
struct ChallengeRewardText {
    RewardType rewardType = RewardType::None;
    int rewardAmount = 0;

    template <class V>

    void Visit(V& v) {
        v("rewardType", rewardType);
        v("rewardAmount", rewardAmount);
    }
};

struct ChallengeLevelStatus {
    int level = 0;
    bool isUnlock = false;
    bool isComplete = false;
    GamePlayMode mode = GamePlayMode::Normal; // Hard in the hard list, Insane in the insane list

    // The configuration's reward row for `mode` and level index `level` - 1, looked up on each call; null
    // (an error logged) when the configuration has none.
    const ChallengeLevelRewardData* reward() const;

    template <class V>

    void Visit(V& v) {
        v("level", level);
        v("isUnlock", isUnlock);
        v("isComplete", isComplete);
        v("mode", mode);
        // Read after level and mode, so the row it fills is the one they name.
        v.Property(
            "reward", [this] { return RewardText(); },
            [this](const std::optional<ChallengeRewardText>& text) { SetRewardText(text); });
    }

    bool operator==(const ChallengeLevelStatus& other) const {
        return level == other.level && isUnlock == other.isUnlock && isComplete == other.isComplete &&
               mode == other.mode;
    }

private:
    // Written as null when the configuration has no row.
    std::optional<ChallengeRewardText> RewardText() const;
    void SetRewardText(const std::optional<ChallengeRewardText>& text) const;
    ChallengeLevelRewardData* MutableReward() const;
};

} // namespace Zarvo
