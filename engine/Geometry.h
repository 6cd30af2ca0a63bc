#pragma once
// Rays and planes in world space.
//
//   Ray(origin, direction)        direction is kept normalised; GetPoint(d) = origin + direction * d
//   Plane(normal, point)          the points p with dot(normal, p) + distance == 0
//   Plane::Raycast(ray, enter)    true when the ray meets the plane ahead of its origin; enter is the
//                                 distance along the ray even when that is behind (false, enter < 0),
//                                 and 0 when the ray runs parallel to the plane (false)
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalised(d)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    // A zero direction stays zero rather than turning into NaN.
    static glm::vec3 Normalised(const glm::vec3& d) {
        const float len = glm::length(d);
        return len > 1e-12f ? d / len : glm::vec3(0.0f);
    }
};

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(Normalised(inNormal)), distance(-glm::dot(normal, inPoint)) {}
    Plane(const glm::vec3& inNormal, float d) : normal(Normalised(inNormal)), distance(d) {}
    // Through three points, facing the side from which a, b, c run clockwise.
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) : Plane(glm::cross(b - a, c - a), a) {}

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& p) const { return p - normal * GetDistanceToPoint(p); }

    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        if (std::abs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0.0f;
    }

private:
    static glm::vec3 Normalised(const glm::vec3& n) {
        const float len = glm::length(n);
        return len > 1e-12f ? n / len : glm::vec3(0.0f);
    }
};

} // namespace engine
