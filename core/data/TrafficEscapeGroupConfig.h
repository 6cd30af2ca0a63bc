#pragma once
// Level lists of the traffic-escape group, each a JSON array of level file numbers as text.
#include <string>

#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct TrafficEscapeGroupConfig : BaseConfig {
    static constexpr int LEVEL_MAX_FROM_CSV = 784;
    static constexpr int LEVEL_START_LOOP = 101;

    std::string jsonLevelsHaveObstacle;
    std::string jsonLevelReplaceBarrierV2;
    std::string jsonLevelDifficultyV2;
    std::string jsonLevelPlaneDifficultyV3;
    std::string jsonLevelHaveStack;

    template <class V> void Visit(V& v) {
        v("jsonLevelsHaveObstacle", jsonLevelsHaveObstacle);
        v("jsonLevelReplaceBarrierV2", jsonLevelReplaceBarrierV2);
        v("jsonLevelDifficultyV2", jsonLevelDifficultyV2);
        v("jsonLevelPlaneDifficultyV3", jsonLevelPlaneDifficultyV3);
        v("jsonLevelHaveStack", jsonLevelHaveStack);
    }
    // Each text is a JSON array of file numbers from 1 to LEVEL_MAX_FROM_CSV.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
