#include "core/util/RandomPro.h"

#include <cstdint>
#include <limits>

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
    double sum = 0.0;
    for (const float weight : listWeight)
        sum += weight;
    const float threshold = Range(0.0f, static_cast<float>(sum));
    float running = 0.0f;
    for (size_t i = 0; i < listWeight.size(); ++i) {
        running += listWeight[i];
        if (threshold < running) return static_cast<int>(i);
    }
    return FallbackIndex(listWeight);
}

} // namespace Zarvo
