#pragma once
// The platform's subtractive generator (Knuth's, with the classic constants). Every seeded draw of the
// game goes through it, so its sequences are part of the level content and must never change.
//
//   PlatformRandom(seed)      reproducible; seeds s and -s give the same sequence, INT_MIN acts as INT_MAX
//   PlatformRandom()          seeded from a value that differs on every run
//   Next()                    [0, MBIG)
//   Next(maxValue)            [0, maxValue); negative maxValue throws std::invalid_argument
//   Next(minValue, maxValue)  [minValue, maxValue); equal bounds give minValue (still one draw);
//                             minValue > maxValue throws std::invalid_argument
//   NextDouble()              [0, 1)
#include <array>
#include <cstdint>

namespace Zarvo {

class PlatformRandom {
public:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    explicit PlatformRandom(int32_t seed);
    PlatformRandom();

    int32_t Next();
    int32_t Next(int32_t maxValue);
    int32_t Next(int32_t minValue, int32_t maxValue);
    double NextDouble();

    // Next(minValue, maxValue) with the upper bound in 64 bits (up to INT_MAX + 1), so an inclusive range
    // can end at INT_MAX.
    // Draws exactly as Next(minValue, maxValue) does for every bound that fits 32 bits.
    int32_t NextInRange(int32_t minValue, int64_t maxValue);

private:
    int32_t InternalSample();
    double Sample();
    double GetSampleForLargeRange();

    std::array<int32_t, 56> m_SeedArray{};
    int m_Inext = 0;
    int m_Inextp = 21;
};

} // namespace Zarvo
