#pragma once
// Reward kinds paid through the player profile. Same member names as SkillType, different numbers.

#include <array>

#include "core/util/EnumNames.h"

namespace Zarvo {

enum class RewardType { None = 0, Gold = 1, Hint = 2, Helicopter = 3 };

// Member names: table keys in saved texts, and values a text gives by name.
constexpr auto EnumEntries(RewardType) {
    return std::array<EnumEntry<RewardType>, 4>{{{RewardType::None, "None"},
                                                 {RewardType::Gold, "Gold"},
                                                 {RewardType::Hint, "Hint"},
                                                 {RewardType::Helicopter, "Helicopter"}}};
}

} // namespace Zarvo
