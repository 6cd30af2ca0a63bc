#pragma once
// Booster kinds held in the player profile. Same member names as RewardType, different numbers.

namespace Zarvo {

enum class SkillType { None = 0, Hint = 1, Helicopter = 2 };

} // namespace Zarvo
