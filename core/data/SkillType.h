#pragma once
// Booster kinds held in the player profile. Same member names as RewardType, different numbers.

#include <array>

#include "core/util/EnumNames.h"

namespace Zarvo {

enum class SkillType { None = 0, Hint = 1, Helicopter = 2 };

// Member names: table keys in saved texts, and values a text gives by name.
constexpr auto EnumEntries(SkillType) {
    return std::array<EnumEntry<SkillType>, 3>{
        {{SkillType::None, "None"}, {SkillType::Hint, "Hint"}, {SkillType::Helicopter, "Helicopter"}}};
}

} // namespace Zarvo
