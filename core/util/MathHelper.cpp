/*
 * Offers stateless float and vector arithmetic next to random picks that draw from the engine's
 * global generator. Both weighted picks run through WeightedIndex and both exclusion picks through
 * PickOutside, so the overloads of a pair cannot drift apart. SetRandomSeed reseeds that global
 * generator, so it affects every other user of it, and the picks after it depend on the order of
 * the calls.
 */
#include "core/util/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Zarvo {

namespace {

// Scratch list of candidates, reused between picks (main thread only).
std::vector<int>& ListTemp() {
    // Keeps its capacity between calls, so each user must clear it first and must not hold the
    // reference across another pick.
    static std::vector<int> s_ListTemp;
    return s_ListTemp;
}

template <class W> int WeightedIndex(std::span<const W> ratio, int itemLength) {
    if (ratio.empty()) return engine::Random::Range(0, itemLength);
    float total = 0.0f;
    for (const W w : ratio)
        total += static_cast<float>(w);
    // Weights 1, 0, 3 give a total of 4: a draw up to 1 picks index 0, a draw above 1 picks index
    // 2.
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (size_t i = 0; i < ratio.size(); ++i) {
        // Without this skip a leading zero weight would win on a draw of exactly 0, because the
        // test below includes equality.
        if (!(ratio[i] > 0)) continue;
        sum += static_cast<float>(ratio[i]);
        if (r <= sum) return static_cast<int>(i);
    }
    return engine::Random::Range(0, itemLength);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int PickOutside(const std::vector<int>& listUsed, int itemCount, const std::vector<int>* listExclude) {
    std::vector<int>& candidates = ListTemp();
    candidates.clear();
    // With itemCount 5, used {1, 3} and excluded {0}, the candidates are 2 and 4. Every index is
    // searched in both lists, so the cost grows with their lengths.
    for (int i = 0; i < itemCount; ++i)
        if (!Contains(listUsed, i) && !(listExclude && Contains(*listExclude, i))) candidates.push_back(i);
    if (candidates.empty()) {
        engine::Debug::LogError("GetRandomIndexByList: no index left to pick");
        return -1;
    }
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

} // namespace

float MathHelper::Lerp(float from, float to, float rel) {
    return to * rel + (1.0f - rel) * from;
}

// from and to must differ, as their difference is the divisor.
float MathHelper::InvLerp(float from, float to, float value) {
    return (value - from) / (to - from);
}

float MathHelper::Remap(float origFrom, float origTo, float targetFrom, float targetTo, float value) {
    // Mapping 0..10 to 100..200 turns 5 into t = 0.5 and then 150; 15 runs past the end to 250.
    const float t = (value - origFrom) / (origTo - origFrom);
    return targetTo * t + (1.0f - t) * targetFrom;
}

int MathHelper::ClampInt(int value, int min, int max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

glm::vec3 MathHelper::DivideVector(const glm::vec3& a, const glm::vec3& b) {
    return a / b;
}

glm::vec3 MathHelper::MultiplyVector(const glm::vec3& a, const glm::vec3& b) {
    return a * b;
}

void MathHelper::SetRandomSeed(int seed) {
    engine::Random::InitState(seed);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength) {
    return WeightedIndex(ratio, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength) {
    return WeightedIndex(ratio, itemLength);
}

int MathHelper::GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount) {
    return PickOutside(listUsed, itemCount, nullptr);
}

int MathHelper::GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount,
                                     const std::vector<int>& listExclude) {
    return PickOutside(listUsed, itemCount, &listExclude);
}

int MathHelper::RoundCeilToInt(float f) {
    if (std::isnan(f)) return 0;
    const double value = f;
    const double truncated = std::trunc(value);
    double rounded;
    // Every float is exact as a double, so this equality finds true halves. Truncation goes toward
    // zero, which makes the difference negative below zero, so -2.5 takes the other branch: floor
    // -3 is odd and the result is -2.
    if (value - truncated == 0.5) {
        rounded = truncated + 1.0;
    } else {
        // Nearest, halves to the even neighbour.
        const double floor = std::floor(value);
        const double diff = value - floor;
        if (diff < 0.5)
            rounded = floor;
        else if (diff > 0.5)
            rounded = floor + 1.0;
        else
            rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    }
    constexpr double LOW = std::numeric_limits<int>::min();
    constexpr double HIGH = std::numeric_limits<int>::max();
    // The clamp must come before the cast, since converting a double outside the int range is
    // undefined behaviour.
    return static_cast<int>(std::clamp(rounded, LOW, HIGH));
}

int MathHelper::RoundCeilToIntGreaterZero(float f) {
    // Only a result of 0 is replaced: 0.2 gives 1, while -3.2 stays -3.
    const int rounded = RoundCeilToInt(f);
    return rounded == 0 ? 1 : rounded;
}

} // namespace Zarvo
