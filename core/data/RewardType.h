#pragma once
// Reward kinds paid through the player profile. Same member names as SkillType, different numbers.

namespace Zarvo {

enum class RewardType { None = 0, Gold = 1, Hint = 2, Helicopter = 3 };

} // namespace Zarvo
