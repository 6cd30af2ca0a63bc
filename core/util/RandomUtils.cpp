#include "core/util/RandomUtils.h"

#include "engine/RunContext.h"

namespace Zarvo {

namespace {
struct RunRng {
    PlatformRandom rng;
};
} // namespace

PlatformRandom& RandomUtils::Rng() {
    return engine::RunContext::Get<RunRng>().rng;
}

void RandomUtils::Reseed(int32_t seed) {
    Rng() = PlatformRandom(seed);
}

int RandomUtils::WeightRandom(std::span<const float> listWeight) {
    return RandomPro::PickByWeight(listWeight, [](float sum) { return engine::Random::Range(0.0f, sum); });
}

} // namespace Zarvo
