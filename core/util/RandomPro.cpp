#include "core/util/RandomPro.h"

#include <cstdint>
#include <limits>

namespace Zarvo {

RandomPro::RandomPro() = default;

RandomPro::RandomPro(int32_t seed) : m_RNG(seed) {}

int32_t RandomPro::RangeFromTo(int32_t min, int32_t max) {
    // In 64 bits so max = INT_MAX gives a range up to it instead of overflowing.
    return m_RNG.NextInRange(min, int64_t{max} + 1);
}

int32_t RandomPro::Range(int32_t min, int32_t max) {
    return m_RNG.Next(min, max);
}

float RandomPro::NextFloat() {
    return static_cast<float>(m_RNG.NextDouble());
}

float RandomPro::Range(float min, float max) {
    // Three separate single-precision steps; the results are level content.
    const float span = max - min;
    const float scaled = span * NextFloat();
    return scaled + min;
}

bool RandomPro::BinaryChoice() {
    return m_RNG.Next(0, 2) == 1;
}

glm::vec3 RandomPro::InsideUnitSphere() {
    const float x = 2.0f * NextFloat() - 1.0f;
    const float y = 2.0f * NextFloat() - 1.0f;
    const float z = 2.0f * NextFloat() - 1.0f;
    return {x, y, z};
}

int RandomPro::WeightRandom(std::span<const float> listWeight) {
    return PickByWeight(listWeight, [this](float sum) { return Range(0.0f, sum); });
}

} // namespace Zarvo
