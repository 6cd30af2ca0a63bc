#include "core/util/RandomUtils.h"

#include <optional>

#include "engine/RunContext.h"

namespace Zarvo {

namespace {
struct RunRng {
    PlatformRandom rng;
    // The generator the last seed made, untouched: the board seeds each car's colour and its skin alike.
    int32_t lastSeed = 0;
    std::optional<PlatformRandom> lastSeeded;
};
} // namespace

PlatformRandom& RandomUtils::Rng() {
    return engine::RunContext::Get<RunRng>().rng;
}

void RandomUtils::Reseed(int32_t seed) {
    RunRng& run = engine::RunContext::Get<RunRng>();
    if (!run.lastSeeded || run.lastSeed != seed) {
        run.lastSeeded.emplace(seed);
        run.lastSeed = seed;
    }
    run.rng = *run.lastSeeded;
}

int RandomUtils::WeightRandom(std::span<const float> listWeight) {
    return RandomPro::PickByWeight(listWeight, [](float sum) { return engine::Random::Range(0.0f, sum); });
}

} // namespace Zarvo
