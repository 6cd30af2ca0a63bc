#pragma once
// Settings of the unpuzzle mode, held by GameConfig (resources/config/UnpuzzleConfig.json).
//
//   blinkMaterial          the body colour a car shows for 0.2 s when it blinks
//   trailCardBack          not read by the mode
//   barrierPositions[i]    background i (0..2): local places of the two full barrier pieces
//   decorPositions[i]      background i: local places of the two decorations
//   Materials              car body colours, drawn by seed
//   unlockBannerCosts      banner unlock costs
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/AssetIds.h"
#include "core/data/ConfigCheck.h"

namespace Zarvo::Unpuzzle {

struct UnpuzzleObjectPosition {
    glm::vec3 firstObjectPosition{0.0f};
    glm::vec3 secondObjectPosition{0.0f};

    template <class V> void Visit(V& v) {
        v("firstObjectPosition", firstObjectPosition);
        v("secondObjectPosition", secondObjectPosition);
    }
};

struct UnpuzzleConfig {
    static constexpr const char* ASSET_NAME = "UnpuzzleConfig";
    static constexpr int BACKGROUNDS = 3;

    MaterialId blinkMaterial;
    SpriteId trailCardBack;
    std::vector<UnpuzzleObjectPosition> barrierPositions;
    std::vector<UnpuzzleObjectPosition> decorPositions;
    std::vector<MaterialId> Materials;
    std::vector<int> unlockBannerCosts;

    // Lets GameConfig read this record (its field stays a ConfigPart in core).
    static void Register();
    template <class V> void Visit(V& v) {
        v("blinkMaterial", blinkMaterial);
        v("trailCardBack", trailCardBack);
        v("barrierPositions", barrierPositions);
        v("decorPositions", decorPositions);
        v("Materials", Materials);
        v("unlockBannerCosts", unlockBannerCosts);
    }
    // A row of positions per background and at least one car colour.
    void Validate(const ConfigCheck& check) const;

    // 0 for an index of 0 or less; else entry min(index, count) - 1, so indexes past the end give the
    // last cost; 0 when there are no costs.
    int GetUnlockBannerCost(int bannerIndex) const;
};

} // namespace Zarvo::Unpuzzle
