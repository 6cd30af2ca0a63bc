#pragma once
// Ranges and random points over the engine's global random source (not reproducible by seed), plus the
// first draw of a fresh seeded generator.
//
//   Range(int min, int max)                 [min, max); min when the range is empty
//   Range(float min, float max)             both bounds included
//   RangeWithSeed(seed, min, max)           PlatformRandom(seed).Next(min, max)
//   RandomPointInBounds(center, size)       each axis x, y, z in that order between the box's min and max
//   GetRandomPointInsideCollider(center, size, transform)
//                                           each axis in [-size/2, size/2], plus center, to world space
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Zarvo {

class RandomHelper {
public:
    RandomHelper() = delete;

    static int Range(int min, int max);
    static float Range(float min, float max);
    static int32_t RangeWithSeed(int32_t seed, int32_t min, int32_t max);
    // An axis-aligned box given by its centre and size.
    static glm::vec3 RandomPointInBounds(const glm::vec3& center, const glm::vec3& size);
    // A box collider: its local centre and size, and the transform that carries local space to world space.
    static glm::vec3 GetRandomPointInsideCollider(const glm::vec3& center, const glm::vec3& size,
                                                  const engine::Transform& transform);
};

} // namespace Zarvo
