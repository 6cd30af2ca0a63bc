/*
 * Builds world-space boxes and spheres from colliders' local sizes and transforms, and answers
 * overlap, closest-point and ray questions about them. WorldFrame supplies the pose, worldShape
 * turns it into a plain WorldShape, and the static tests work on that alone, without touching the
 * component. keptShape holds the last shape and its bounds until the transform chain changes.
 * Attaching a collider numbers it and registers it with Physics.
 */
#include "engine/Collider.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {
namespace {
long s_NextSequence = 1;
// Starts at 1 because keptShape reads serial 0 as a shape not built yet.
uint64_t s_NextShapeSerial = 1;

// Keeps the separating-axis test sound when two edges are almost parallel (their cross product ~ 0).
constexpr float SAT_EPSILON = 1e-6f;

// Separating-axis test over 15 axes: three from each box and nine from edge pairs. The boxes are
// apart as soon as the centre distance along one exceeds the sum of their half widths there;
// touching counts as overlap.
bool BoxBox(const Collider::WorldShape& a, const Collider::WorldShape& b) {
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + SAT_EPSILON;
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    // The axis is the cross product of a's edge i and b's edge j. Those two edges add nothing
    // along it, which leaves two terms per box. It is not normalised, but both sides of the test
    // scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool SphereBox(const Collider::WorldShape& sphere, const Collider::WorldShape& box) {
    const glm::vec3 d = sphere.center - Collider::ClosestPoint(box, sphere.center);
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

bool RayBox(const Collider::WorldShape& s, const Ray& ray, float maxDistance, float& distance,
            glm::vec3& normal) {
    // The axes are orthonormal, so the transpose is the inverse; in this frame the box is three
    // slabs around the origin.
    const glm::mat3 toLocal = glm::transpose(s.axes);
    const glm::vec3 o = toLocal * (ray.origin - s.center);
    const glm::vec3 d = toLocal * ray.direction;
    // Starting at minus infinity instead of 0 leaves the entry negative for an origin inside the
    // box, which the check after the loop rejects.
    float enter = -INFINITY, leave = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float e = s.halfExtents[axis];
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(o[axis]) > e) return false;
            continue;
        }
        const float t0 = (-e - o[axis]) / d[axis];
        const float t1 = (e - o[axis]) / d[axis];
        const float nearT = std::min(t0, t1), farT = std::max(t0, t1);
        // The latest entry over the slabs is the hit, and its axis gives the face. With half size
        // 1 and a ray from x = -5 along +x, t0 is 4 and t1 is 6: a hit at 4 with normal -x, facing
        // the ray.
        if (nearT > enter) {
            enter = nearT;
            enterAxis = axis;
            enterSign = d[axis] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, farT);
        if (enter > leave) return false;
    }
    // Starting inside (or the box lies behind): no entry ahead of the origin.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    normal = s.axes[enterAxis] * enterSign;
    return true;
}

// Takes the squared direction length as 1, so the ray's direction must be unit length. A sphere of
// radius 1 centred 5 ahead gives b = -5, c = 24, disc = 1 and t = 4.
bool RaySphere(const Collider::WorldShape& s, const Ray& ray, float maxDistance, float& distance,
               glm::vec3& normal) {
    const glm::vec3 m = ray.origin - s.center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c < 0.0f || b > 0.0f) return false; // inside, or pointing away from it
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    const glm::vec3 out = ray.GetPoint(t) - s.center;
    const float len = glm::length(out);
    // With a radius of zero the hit point is the centre itself and has no outward direction, so
    // the normal faces the ray.
    normal = len > 1e-12f ? out / len : -ray.direction;
    return true;
}
} // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Collider::~Collider() = default;

void Collider::OnAttached() {
    m_Sequence = s_NextSequence++;
    Physics::Register(this);
}

void Collider::OnEnable() {
    Physics::EnsureHook();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!gameObject() || !IsAlive()) return false;
    // Results go into locals first, so a miss leaves the caller's hit untouched.
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    if (!Raycast(worldShape(), ray, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

const Collider::KeptShape& Collider::keptShape() const {
    const Transform* t = transform();
    const uint64_t chain = t ? t->ChainChangedAt() : 0;
    // Just the serial and the chain stamp are compared, so a new centre, size or radius shows up
    // only once the serial is 0 or the chain moves.
    if (m_Kept.serial == 0 || chain != m_KeptChain) {
        m_Kept.shape = worldShape();
        m_Kept.box = BoundsOf(m_Kept.shape);
        m_Kept.serial = s_NextShapeSerial++;
        m_KeptChain = chain;
    }
    return m_Kept;
}

void Collider::WorldFrame(const glm::vec3& localCenter, glm::vec3& center, glm::mat3& axes,
                          glm::vec3& scale) const {
    const Transform* t = transform();
    if (!t) {
        center = localCenter;
        axes = glm::mat3(1.0f);
        scale = glm::vec3(1.0f);
        return;
    }
    // Pose parts rather than the full matrix: cheaper, and the same volume while scales are not skewed.
    const glm::quat rotation = t->rotation();
    const glm::vec3 lossy = t->lossyScale();
    // Scale, then rotate, then move: with no rotation, centre (1,0,0), scale 2 and position
    // (5,0,0) give (7,0,0). The signed scale lets a mirrored object mirror the offset, while the
    // sizes use its absolute value.
    center = t->position() + rotation * (lossy * localCenter);
    axes = glm::mat3_cast(rotation);
    scale = glm::abs(lossy);
}

Bounds Collider::BoundsOf(const WorldShape& s) {
    if (s.shape == Shape::Sphere) return Bounds(s.center, glm::vec3(s.radius * 2.0f));
    glm::mat3 absAxes;
    for (int i = 0; i < 3; ++i)
        absAxes[i] = glm::abs(s.axes[i]);
    // Absolute axes add up each edge's reach: half extents of 1 turned 45 degrees about z reach
    // 1.41 along x. Doubled because Bounds takes full edge lengths.
    return Bounds(s.center, absAxes * s.halfExtents * 2.0f);
}

glm::vec3 Collider::ClosestPoint(const WorldShape& s, const glm::vec3& point) {
    if (s.shape == Shape::Sphere) {
        const glm::vec3 v = point - s.center;
        const float len = glm::length(v);
        // A point at the centre has length 0 and returns here unchanged, before the division.
        return len <= s.radius ? point : s.center + v * (s.radius / len);
    }
    const glm::vec3 local = glm::transpose(s.axes) * (point - s.center);
    return s.center + s.axes * glm::clamp(local, -s.halfExtents, s.halfExtents);
}

bool Collider::Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.shape == Shape::Sphere && b.shape == Shape::Sphere) {
        const glm::vec3 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.shape == Shape::Sphere) return SphereBox(a, b);
    if (b.shape == Shape::Sphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

bool Collider::Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance,
                       glm::vec3& normal) {
    if (glm::dot(ray.direction, ray.direction) < 1e-12f) return false;
    return s.shape == Shape::Sphere ? RaySphere(s, ray, maxDistance, distance, normal)
                                    : RayBox(s, ray, maxDistance, distance, normal);
}

Collider::WorldShape BoxCollider::worldShape() const {
    WorldShape s;
    s.shape = Shape::Box;
    glm::vec3 scale;
    WorldFrame(m_Center, s.center, s.axes, scale);
    s.halfExtents = glm::abs(m_Size) * scale * 0.5f;
    return s;
}

Collider::WorldShape SphereCollider::worldShape() const {
    WorldShape s;
    s.shape = Shape::Sphere;
    glm::vec3 scale;
    WorldFrame(m_Center, s.center, s.axes, scale);
    // The largest axis scale keeps the shape a sphere: radius 0.5 under scale (1,2,3) becomes 1.5.
    s.radius = std::abs(m_Radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

} // namespace engine
