/*
 * Draws single values and box points from the engine's shared random source, so each of those
 * calls advances a sequence other code also uses. RangeWithSeed is the exception: it uses a
 * generator of its own and leaves that sequence alone.
 */
#include "core/util/RandomHelper.h"

#include "core/util/PlatformRandom.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace Zarvo {

int RandomHelper::Range(int min, int max) {
    return engine::Random::Range(min, max);
}

float RandomHelper::Range(float min, float max) {
    return engine::Random::Range(min, max);
}

int32_t RandomHelper::RangeWithSeed(int32_t seed, int32_t min, int32_t max) {
    // A new generator per call means equal arguments give equal results, even in a loop.
    PlatformRandom rng(seed);
    return rng.Next(min, max);
}

glm::vec3 RandomHelper::RandomPointInBounds(const glm::vec3& center, const glm::vec3& size) {
    // On one axis, centre 5 and size 4 give 3 to 7.
    const glm::vec3 extents = size * 0.5f;
    const glm::vec3 low = center - extents;
    const glm::vec3 high = center + extents;
    // Separate statements fix the draw order x, y, z.
    const float x = engine::Random::Range(low.x, high.x);
    const float y = engine::Random::Range(low.y, high.y);
    const float z = engine::Random::Range(low.z, high.z);
    return {x, y, z};
}

glm::vec3 RandomHelper::GetRandomPointInsideCollider(const glm::vec3& center, const glm::vec3& size,
                                                     const engine::Transform& transform) {
    const glm::vec3 extents = size * 0.5f;
    const float x = engine::Random::Range(-extents.x, extents.x);
    const float y = engine::Random::Range(-extents.y, extents.y);
    const float z = engine::Random::Range(-extents.z, extents.z);
    // The centre is added before the transform, so the transform acts on the offset too.
    return transform.TransformPoint(glm::vec3(x, y, z) + center);
}

} // namespace Zarvo
