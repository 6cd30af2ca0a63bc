/*
 * Registers the unpuzzle settings as a config part, checks the list sizes of a loaded record and
 * looks up banner costs.
 */
#include "modes/unpuzzle/UnpuzzleConfig.h"

#include <algorithm>

#include "core/data/ConfigReader.h"

namespace Zarvo::Unpuzzle {

void UnpuzzleConfig::Register() {
    RegisterConfigPart<UnpuzzleConfig>();
}

void UnpuzzleConfig::Validate(const ConfigCheck& check) const {
    check.Require(static_cast<int>(barrierPositions.size()) == BACKGROUNDS, "barrierPositions",
                  "expected 3 entries, one per background");
    check.Require(static_cast<int>(decorPositions.size()) == BACKGROUNDS, "decorPositions",
                  "expected 3 entries, one per background");
    check.Require(!Materials.empty(), "Materials", "expected at least one car colour");
}

int UnpuzzleConfig::GetUnlockBannerCost(int bannerIndex) const {
    if (bannerIndex <= 0 || unlockBannerCosts.empty()) return 0;
    const size_t count = unlockBannerCosts.size();
    // Costs {100, 200} give 100 for index 1 and 200 for index 5, as min(5, 2) - 1 = 1. The guard
    // above keeps the cast from wrapping a negative index.
    return unlockBannerCosts[std::min(static_cast<size_t>(bannerIndex), count) - 1];
}

} // namespace Zarvo::Unpuzzle
