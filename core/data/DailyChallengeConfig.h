#pragma once
// The daily challenge's map locations.
#include <vector>

#include <glm/vec2.hpp>

#include "core/data/AssetIds.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

struct DailyChallengeData {
    SpriteId txtLocation; // the location's title
    SpriteId mapSprite;
    std::vector<glm::vec2> stuckPoints; // one point on the map per stage

    template <class V> void Visit(V& v) {
        v("txtLocation", txtLocation);
        v("mapSprite", mapSprite);
        v("stuckPoints", stuckPoints);
    }
};

struct DailyChallengeConfig : BaseConfig {
    SpriteId trailCardBack;
    std::vector<MaterialId> txtLevelMaterials;
    std::vector<DailyChallengeData> dailyChallengeData;

    // Kept for callers; the location does not change by day.
    void SetDailyChallengeData() {}
    // The first location, or null when there is none.
    const DailyChallengeData* GetCurrentDailyChallengeData() const;

    template <class V> void Visit(V& v) {
        v("trailCardBack", trailCardBack);
        v("txtLevelMaterials", txtLevelMaterials);
        v("dailyChallengeData", dailyChallengeData);
    }
};

} // namespace Zarvo
