/*
 * Finds the current map location as a pointer into the config's own list, valid only until that
 * list changes.
 */
#include "core/data/DailyChallengeConfig.h"

namespace Zarvo {

const DailyChallengeData* DailyChallengeConfig::GetCurrentDailyChallengeData() const {
    return dailyChallengeData.empty() ? nullptr : &dailyChallengeData.front();
}

} // namespace Zarvo
