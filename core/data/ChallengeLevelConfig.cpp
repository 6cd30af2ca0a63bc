/*
 * Finds challenge reward rows by mode and level, and checks at load time that those look-ups can
 * succeed. The configuration look-up chains the mode search into the row choice and logs once if
 * either step gives null.
 */
#include "core/data/ChallengeLevelConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "engine/Log.h"

namespace Zarvo {

const ChallengeLevelRewardData* ChallengeLevelData::GetRewardData(int level) const {
    // In C++ -2 % 2 is 0, so without this guard an even negative level would be given row 0.
    if (level < 0) return nullptr;
    const size_t index = static_cast<size_t>(level % 2);
    return index < RewardDatas.size() ? &RewardDatas[index] : nullptr;
}

const ChallengeLevelData* ChallengeLevelConfig::GetChallengeLevelData(GamePlayMode mode) const {
    for (const ChallengeLevelData& data : ChallengeLevelDatas) {
        if (data.mode == mode) return &data;
    }
    return nullptr;
}

const ChallengeLevelRewardData* ChallengeLevelConfig::GetChallengeLevelRewardData(GamePlayMode mode,
                                                                                  int level) const {
    const ChallengeLevelData* data = GetChallengeLevelData(mode);
    const ChallengeLevelRewardData* reward = data ? data->GetRewardData(level) : nullptr;
    if (!reward) {
        engine::Debug::LogError("ChallengeLevelConfig: no reward for mode " +
                                std::to_string(static_cast<int>(mode)) + " level " + std::to_string(level));
    }
    return reward;
}

void ChallengeLevelConfig::Validate(const ConfigCheck& check) const {
    // Only the first row of a mode is checked for rewards, since that is the one the look-up
    // returns.
    for (const GamePlayMode mode : {GamePlayMode::Hard, GamePlayMode::Insane}) {
        const std::string name = mode == GamePlayMode::Hard ? "Hard (1)" : "Insane (2)";
        const ChallengeLevelData* data = GetChallengeLevelData(mode);
        if (!data) check.Fail("ChallengeLevelDatas", "expected a row for mode " + name);
        // Fail throws and never returns, so data is not null here.
        check.Require(data->RewardDatas.size() >= 2, "ChallengeLevelDatas",
                      "the row for mode " + name + " needs 2 RewardDatas rows");
    }
    // This pass covers the rows of every mode, duplicates included, and names the culprit by
    // index, such as ChallengeLevelDatas[1].goldUnlock.
    for (size_t i = 0; i < ChallengeLevelDatas.size(); ++i) {
        check.Require(ChallengeLevelDatas[i].goldUnlock >= 0,
                      "ChallengeLevelDatas[" + std::to_string(i) + "].goldUnlock", "must not be negative");
    }
}

} // namespace Zarvo
