#pragma once
// A reward row (the weekly league's, and the milestones' in core): what kind and how much.
#include "core/data/RewardType.h"

namespace Zarvo::Tolmin::Leaderboard {

struct RewardData {
    Zarvo::RewardType type = Zarvo::RewardType::None;
    int amount = 0;

    template <class V> void Visit(V& v) {
        v("type", type);
        v("amount", amount);
    }
};

} // namespace Zarvo::Tolmin::Leaderboard
