#pragma once
// Seeded draws from minRange..maxRange (both included) without repeats: every value once, in a seeded
// order, before the pool fills again.
#include <vector>

#include "core/util/PlatformRandom.h"

namespace Zarvo::DriveOut {

class RandomSeedNonRepeat {
public:
    RandomSeedNonRepeat(int seed, int minRange, int maxRange);

    int GetRandomSeedNonRepeat();

    std::vector<int> generatedNumbers; // the values not drawn yet, ascending
    int minRange;
    int maxRange;

private:
    void Initialize();

    PlatformRandom m_Random;
};

} // namespace Zarvo::DriveOut
