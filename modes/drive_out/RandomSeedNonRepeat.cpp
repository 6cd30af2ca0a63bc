/*
 * Draws seeded numbers from a pool that loses each drawn value and refills once empty.
 */
#include "modes/drive_out/RandomSeedNonRepeat.h"

#include <cstddef>

namespace Zarvo::DriveOut {

RandomSeedNonRepeat::RandomSeedNonRepeat(int seed, int min, int max)
    : minRange(min), maxRange(max), m_Random(seed) {
    Initialize();
}

void RandomSeedNonRepeat::Initialize() {
    generatedNumbers.clear();
    for (int i = minRange; i <= maxRange; ++i)
        generatedNumbers.push_back(i);
}

int RandomSeedNonRepeat::GetRandomSeedNonRepeat() {
    if (generatedNumbers.empty()) Initialize();
    // An empty range stays empty: there is nothing to draw.
    if (generatedNumbers.empty()) return minRange;
    const int index = m_Random.Next(0, static_cast<int>(generatedNumbers.size()));
    const int value = generatedNumbers[static_cast<size_t>(index)];
    // Erasing in place keeps the rest ascending, so the same seed repeats the same order. With
    // 0..2, three draws give three different values and the fourth refills the pool.
    generatedNumbers.erase(generatedNumbers.begin() + index);
    return value;
}

} // namespace Zarvo::DriveOut
