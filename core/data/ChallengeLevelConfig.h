#pragma once
// Hard and insane challenge levels: unlock price, the two alternating rewards, and the level texts.
#include <type_traits>
#include <vector>

#include "core/data/AssetIds.h"
#include "core/data/GamePlayMode.h"
#include "core/data/RewardType.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;
class ConfigReader;

// Also the holder of any pending extra reward (milestone and roundabout rewards are copied into one).
struct ChallengeLevelRewardData {
    RewardType rewardType = RewardType::None;
    int rewardAmount = 0;
    SpriteId icon; // set in the configuration only; saved records leave it out

    template <class V> void Visit(V& v) {
        v("rewardType", rewardType);
        v("rewardAmount", rewardAmount);
        if constexpr (std::is_same_v<V, ConfigReader>) v("icon", icon);
    }
};

struct ChallengeLevelData {
    GamePlayMode mode = GamePlayMode::Normal;
    int goldUnlock = 0;                                // gold price of unlocking one level of this mode
    std::vector<ChallengeLevelRewardData> RewardDatas; // two rows that alternate from level to level

    // RewardDatas[level mod 2]: the profile asks with its level number minus 1, so level 1 gets row 0,
    // level 2 row 1. Null for a negative level or a missing row.
    const ChallengeLevelRewardData* GetRewardData(int level) const;

    template <class V> void Visit(V& v) {
        v("mode", mode);
        v("goldUnlock", goldUnlock);
        v("RewardDatas", RewardDatas);
    }
};

struct ChallengeLevelConfig : BaseConfig {
    std::vector<ChallengeLevelData> ChallengeLevelDatas; // one row per challenge mode
    std::vector<TextAssetId> ListLevelHard;              // level texts, in level order
    std::vector<TextAssetId> ListLevelInsane;

    // The first row of that mode, or null.
    const ChallengeLevelData* GetChallengeLevelData(GamePlayMode mode) const;
    // GetChallengeLevelData(mode)->GetRewardData(level); null (and an error logged) when either is missing.
    const ChallengeLevelRewardData* GetChallengeLevelRewardData(GamePlayMode mode, int level) const;

    template <class V> void Visit(V& v) {
        v("ChallengeLevelDatas", ChallengeLevelDatas);
        v("ListLevelHard", ListLevelHard);
        v("ListLevelInsane", ListLevelInsane);
    }
    // Hard and Insane each need a row with two rewards.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
