/*
 * Looks up materials and sprites, either by position in a list or by the type of a row. A lookup
 * that finds nothing logs an error and returns a default id, so callers must be ready for one.
 * Validate checks list sizes and required rows beforehand, using the same row search as the
 * lookups.
 */
#include "core/data/GameConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "engine/Log.h"

namespace Zarvo {

namespace {

constexpr int GOLD_SPRITE_COUNT = 3;
// Colour values serve as indices into carMaterials, so the count is the last value plus one. A
// colour added after Yellow would not be counted until this line names it.
constexpr int CAR_COLOR_COUNT = static_cast<int>(DriveOut::ColorType::Yellow) + 1;

// The result points into rows and is valid only while that vector is unchanged. When a type
// appears twice, the later row is never reached.
template <class Row, class Kind> const Row* FirstOfType(const std::vector<Row>& rows, Kind type) {
    for (const Row& row : rows) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

} // namespace

MaterialId GameConfig::GetMaterialColorType(DriveOut::ColorType colorType) const {
    const int index = static_cast<int>(colorType);
    // The negative test must come before the cast to size_t below, where -1 would become a huge
    // index.
    if (index < 0 || index >= static_cast<int>(carMaterials.size())) {
        engine::Debug::LogError("GameConfig: no car material for colour " + std::to_string(index));
        return {};
    }
    return carMaterials[static_cast<size_t>(index)];
}

SpriteId GameConfig::GetSpriteByReward(RewardType type) const {
    if (const RewardSprite* row = FirstOfType(rewardSprites, type)) return row->icon;
    engine::Debug::LogError("GameConfig: no reward sprite for reward type " +
                            std::to_string(static_cast<int>(type)));
    return {};
}

SpriteId GameConfig::GetGoldSprite(int gold) const {
    // An amount equal to a threshold takes the larger pile: exactly GOLD_LARGE gives 0 and exactly
    // GOLD_MEDIUM gives 1. Zero and negative amounts give 2.
    const size_t index = gold >= GOLD_LARGE ? 0 : gold >= GOLD_MEDIUM ? 1 : 2;
    if (index >= goldSprites.size()) {
        engine::Debug::LogError("GameConfig: no gold sprite " + std::to_string(index));
        return {};
    }
    return goldSprites[index];
}

SpriteId GameConfig::GetIconModeSprite(GameMode mode) const {
    if (const ModeSprite* row = FirstOfType(lstModeSprites, mode)) return row->icon;
    engine::Debug::LogError("GameConfig: no mode sprite for game mode " +
                            std::to_string(static_cast<int>(mode)));
    return {};
}

void GameConfig::Validate(const ConfigCheck& check) const {
    // Surplus materials are accepted, since indexing by colour still works; the gold piles below
    // need an exact count.
    check.Require(static_cast<int>(carMaterials.size()) >= CAR_COLOR_COUNT, "carMaterials",
                  "expected a material for each of the " + std::to_string(CAR_COLOR_COUNT) +
                      " colours Green to Yellow, has " + std::to_string(carMaterials.size()));
    check.Require(static_cast<int>(goldSprites.size()) == GOLD_SPRITE_COUNT, "goldSprites",
                  "expected 3 gold piles (largest first), has " + std::to_string(goldSprites.size()));
    // Only these types must have a row; for another type without one, GetSpriteByReward logs the
    // error when it is asked.
    for (const RewardType type : {RewardType::Gold, RewardType::Hint, RewardType::Helicopter}) {
        check.Require(FirstOfType(rewardSprites, type) != nullptr, "rewardSprites",
                      "expected a row for reward type " + std::to_string(static_cast<int>(type)));
    }
    for (const GameMode mode :
         {GameMode::DriveOut, GameMode::Obstacle, GameMode::TrafficLight, GameMode::Pedestrian}) {
        check.Require(FirstOfType(lstModeSprites, mode) != nullptr, "lstModeSprites",
                      "expected a row for game mode " + std::to_string(static_cast<int>(mode)));
    }
}

} // namespace Zarvo
