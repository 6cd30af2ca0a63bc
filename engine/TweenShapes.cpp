/*
 * Computes offsets as plain functions of their arguments, with ShakeKeys also drawing from Random.
 * SwingCount fixes how many steps a punch or shake has, the two key builders fill that many plus
 * one, with zero at both ends, and Sample interpolates between them. JumpHeight needs no keys.
 */
#include "engine/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Random.h"
#include "engine/Transform.h"

namespace engine {
namespace {
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
// More swings than this in one punch or shake can never be seen.
constexpr int MAX_SWINGS = 1000;
} // namespace

int TweenShapes::SwingCount(float duration, int vibrato) {
    const float swings =
        std::isfinite(duration) ? std::round(std::max(0, vibrato) * std::max(0.0f, duration)) : 0.0f;
    // The cap is applied while still a float, so a huge product never reaches the int cast. The
    // minimum of 2 keeps n - 1 above zero in the decay divisions. Vibrato 10 over 0.5 seconds
    // gives 5.
    return std::clamp(static_cast<int>(std::min(swings, static_cast<float>(MAX_SWINGS))), 2, MAX_SWINGS);
}

std::vector<glm::vec3> TweenShapes::PunchKeys(const glm::vec3& punch, float duration, int vibrato,
                                              float elasticity) {
    const int n = SwingCount(duration, vibrato);
    const float back = std::clamp(std::isfinite(elasticity) ? elasticity : 1.0f, 0.0f, 1.0f);
    std::vector<glm::vec3> keys(static_cast<size_t>(n) + 1, glm::vec3(0.0f));
    for (int i = 1; i < n; ++i) {
        // For n = 5, punch 1 and elasticity 1 the keys are 0, 1, -0.75, 0.5, -0.25, 0.
        const float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
        keys[static_cast<size_t>(i)] = punch * decay * (i % 2 == 1 ? 1.0f : -back);
    }
    return keys;
}

std::vector<glm::vec3> TweenShapes::ShakeKeys(const glm::vec3& strength, float duration, int vibrato,
                                              float randomness, bool fadeOut, bool planar) {
    const int n = SwingCount(duration, vibrato);
    const float spread = std::clamp(std::isfinite(randomness) ? randomness : 90.0f, 0.0f, 180.0f);
    std::vector<glm::vec3> keys(static_cast<size_t>(n) + 1, glm::vec3(0.0f));
    float angle = Random::Range(0.0f, 360.0f);
    glm::vec3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    // A random vector too short to normalize falls back to the x axis.
    dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            // Roughly back the other way, turned by up to the randomness.
            if (planar) {
                angle += 180.0f + Random::Range(-spread, spread);
            } else {
                const glm::vec3 turn(Random::Range(-spread, spread), Random::Range(-spread, spread),
                                     Random::Range(-spread, spread));
                dir = glm::normalize(Transform::Euler(turn) * -dir);
            }
        }
        const glm::vec3 d =
            planar ? glm::vec3(std::cos(angle * DEG_TO_RAD), std::sin(angle * DEG_TO_RAD), 0.0f) : dir;
        // The first swing has full strength, since n - 1 over n - 1 is 1; without fadeOut every
        // swing has it.
        const float decay = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n - 1) : 1.0f;
        keys[static_cast<size_t>(i)] = d * strength * decay;
    }
    return keys;
}

glm::vec3 TweenShapes::Sample(const std::vector<glm::vec3>& keys, float t) {
    if (keys.empty()) return glm::vec3(0.0f);
    // The negated test also sends NaN to the first key.
    if (keys.size() == 1 || !(t > 0.0f)) return keys.front();
    if (t >= 1.0f) return keys.back();
    const float x = t * static_cast<float>(keys.size() - 1);
    // With 6 keys, t = 0.5 gives x = 2.5: halfway from key 2 to key 3. The limit keeps i + 1
    // inside the list.
    const size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
    const float k = x - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * k;
}

float TweenShapes::JumpHeight(float t, float power, int numJumps) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const float x = t * static_cast<float>(std::max(1, numJumps));
    const float f = x - std::floor(x);
    // The parabola 4f(1 - f) is 0 at each landing and 1 at f = 0.5, so two jumps peak at t = 0.25
    // and 0.75.
    return power * 4.0f * f * (1.0f - f);
}

} // namespace engine
