#pragma once
// An axis-aligned box in world space: a centre and half the size on each axis.
//
//   Bounds(center, size)        size is the full edge lengths (negative values count as their size)
//   min() / max() / size()      corners and edge lengths
//   Contains(p)                 p inside or on the surface
//   ClosestPoint(p)             p itself when inside, else the nearest point of the surface
//   SqrDistance(p)              squared distance from p to the box, 0 inside
//   Intersects(other)           the two boxes overlap or touch
//   Encapsulate(p / bounds)     grows to take in a point or another box
//   IntersectRay(ray, dist)     the ray meets the box at or ahead of its origin; dist is 0 when the
//                               origin is inside
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/Geometry.h"

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }
    float SqrDistance(const glm::vec3& p) const {
        const glm::vec3 d = p - ClosestPoint(p);
        return glm::dot(d, d);
    }
    bool Intersects(const Bounds& o) const {
        const glm::vec3 d = glm::abs(o.center - center);
        const glm::vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& o) {
        *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }

    bool IntersectRay(const Ray& ray, float& distance) const {
        float enter = 0.0f;
        float leave = INFINITY;
        const glm::vec3 lo = min(), hi = max();
        for (int axis = 0; axis < 3; ++axis) {
            const float o = ray.origin[axis], d = ray.direction[axis];
            if (std::abs(d) < 1e-12f) {
                if (o < lo[axis] || o > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        distance = enter;
        return true;
    }
};

} // namespace engine
