#pragma once
// Kinds of ad revenue and of ad-count milestones.
namespace Zarvo {

enum class RevAdType { BANNER = 0, INTER = 1, REWARD = 2, INTER_N_REWARD = 3 };

} // namespace Zarvo
