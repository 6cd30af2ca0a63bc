#include "core/util/RandomUtils.h"

namespace Zarvo {

namespace {

// A threshold that rounding carried up to the running total matches no weight; it belongs to the last
// weight that can be picked, never to a zero weight. Empty or all-zero lists give 0.
int FallbackIndex(std::span<const float> listWeight) {
    for (size_t i = listWeight.size(); i > 0; --i)
        if (listWeight[i - 1] > 0.0f) return static_cast<int>(i - 1);
    return 0;
}

} // namespace

PlatformRandom& RandomUtils::Rng() {
    static PlatformRandom s_Rng;
    return s_Rng;
}

void RandomUtils::Reseed(int32_t seed) {
    Rng() = PlatformRandom(seed);
}

int RandomUtils::WeightRandom(std::span<const float> listWeight) {
    double sum = 0.0;
    for (const float weight : listWeight)
        sum += weight;
    const float threshold = engine::Random::Range(0.0f, static_cast<float>(sum));
    float running = 0.0f;
    for (size_t i = 0; i < listWeight.size(); ++i) {
        running += listWeight[i];
        if (threshold < running) return static_cast<int>(i);
    }
    return FallbackIndex(listWeight);
}

} // namespace Zarvo
