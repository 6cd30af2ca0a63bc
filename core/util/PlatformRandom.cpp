#include "core/util/PlatformRandom.h"

#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>

namespace Zarvo {

namespace {

// The generator's arithmetic wraps at 32 bits; signed overflow would be undefined in C++.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Seed for a new unseeded generator: Next() of a per-thread generator, itself seeded once from a
// process-wide generator that the operating system seeds.
int32_t UnseededSeed() {
    static std::mutex s_GlobalLock;
    static std::optional<PlatformRandom> s_Global;
    thread_local std::optional<PlatformRandom> t_Local;
    if (!t_Local) {
        int32_t localSeed = 0;
        {
            std::lock_guard<std::mutex> lock(s_GlobalLock);
            if (!s_Global) {
                std::random_device device;
                s_Global.emplace(static_cast<int32_t>(device()));
            }
            localSeed = s_Global->Next();
        }
        t_Local.emplace(localSeed);
    }
    return t_Local->Next();
}

} // namespace

PlatformRandom::PlatformRandom(int32_t seed) {
    const int32_t subtraction =
        seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = MSEED - subtraction;
    m_SeedArray[55] = mj;
    int32_t mk = 1;
    int ii = 0; // (21 * i) % 55, stepped
    for (int i = 1; i < 55; ++i) {
        ii += 21;
        if (ii >= 55) ii -= 55;
        m_SeedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = m_SeedArray[ii];
    }
    // Each pass takes A[i] -= A[1 + (i + 30) % 55] in order of i: the partner is i + 31 up to i = 24, then
    // i - 24 (already updated in this pass).
    const auto mix = [this](int i, int partner) {
        // A[55] may still be far below zero here, so this can wrap.
        int32_t value = WrapSub(m_SeedArray[i], m_SeedArray[partner]);
        if (value < 0) value += MBIG;
        m_SeedArray[i] = value;
    };
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 25; ++i)
            mix(i, i + 31);
        for (int i = 25; i < 56; ++i)
            mix(i, i - 24);
    }
    m_Inext = 0;
    m_Inextp = 21;
}

PlatformRandom::PlatformRandom() : PlatformRandom(UnseededSeed()) {}

int32_t PlatformRandom::InternalSample() {
    if (++m_Inext >= 56) m_Inext = 1;
    if (++m_Inextp >= 56) m_Inextp = 1;
    int32_t value = WrapSub(m_SeedArray[m_Inext], m_SeedArray[m_Inextp]);
    if (value == MBIG) --value;
    if (value < 0) value += MBIG;
    m_SeedArray[m_Inext] = value;
    return value;
}

double PlatformRandom::Sample() {
    return InternalSample() * (1.0 / MBIG);
}

double PlatformRandom::GetSampleForLargeRange() {
    int32_t result = InternalSample();
    // Samples lie in [0, MBIG), so the negation cannot overflow.
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += (std::numeric_limits<int32_t>::max() - 1);
    d /= 2.0 * static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) - 1.0;
    return d;
}

int32_t PlatformRandom::Next() {
    return InternalSample();
}

int32_t PlatformRandom::Next(int32_t maxValue) {
    if (maxValue < 0) throw std::invalid_argument("PlatformRandom.Next: maxValue must not be negative");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t PlatformRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) throw std::invalid_argument("PlatformRandom.Next: minValue is above maxValue");
    return NextInRange(minValue, maxValue);
}

int32_t PlatformRandom::NextInRange(int32_t minValue, int64_t maxValue) {
    if (minValue > maxValue) throw std::invalid_argument("PlatformRandom.Next: minValue is above maxValue");
    if (maxValue > int64_t{std::numeric_limits<int32_t>::max()} + 1)
        throw std::invalid_argument("PlatformRandom.Next: maxValue beyond the 32-bit range");
    const int64_t range = maxValue - minValue;
    if (range <= MBIG) {
        return static_cast<int32_t>(static_cast<int64_t>(Sample() * static_cast<double>(range)) + minValue);
    }
    // Modular conversion (C++20): the result lies in [minValue, maxValue) anyway.
    return static_cast<int32_t>(static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) +
                                minValue);
}

double PlatformRandom::NextDouble() {
    return Sample();
}

} // namespace Zarvo
