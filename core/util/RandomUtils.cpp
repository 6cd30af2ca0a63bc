#include "core/util/RandomUtils.h"

namespace Zarvo {

PlatformRandom& RandomUtils::Rng() {
    static PlatformRandom s_Rng;
    return s_Rng;
}

void RandomUtils::Reseed(int32_t seed) {
    Rng() = PlatformRandom(seed);
}

int RandomUtils::WeightRandom(std::span<const float> listWeight) {
    return RandomPro::PickByWeight(listWeight, [](float sum) { return engine::Random::Range(0.0f, sum); });
}

} // namespace Zarvo
