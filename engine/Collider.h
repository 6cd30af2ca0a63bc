#pragma once
// Colliders: box and sphere volumes on a GameObject, for ray casts and trigger contacts (see Physics.h).
//
//   Collider                      the base: trigger flag, world bounds, closest point, ray cast
//     isTrigger / SetIsTrigger    contacts with a trigger send enter, stay and exit to both objects
//     enabled / SetEnabled        (Behaviour) a disabled collider, or one on an inactive object, takes
//                                 part in nothing; its contacts end with an exit at the next fixed step
//     bounds()                    world axis-aligned box around the oriented volume
//     ClosestPoint(p)             nearest point of the volume itself (p when inside)
//     ClosestPointOnBounds(p)     nearest point of bounds()
//     Raycast(ray, hit, max)      the ray enters the volume within max; a ray starting inside misses
//   BoxCollider                   center and size in the object's local space, oriented by its transform,
//                                 scaled per axis by the transform's lossyScale
//   SphereCollider                center and radius; the radius is scaled by the largest lossyScale axis
//   ITriggerListener              implemented by components that want trigger contacts of their object
//   RaycastHit                    what a ray cast found
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Bounds.h"
#include "engine/Geometry.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr; // valid until the collider is destroyed; keep a Handle to hold on
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
};

// Trigger contacts of the colliders on the implementing component's object, delivered in the fixed step.
// A disabled behaviour still hears them (it may enable itself in response); an inactive object does not.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Collider : public Behaviour {
public:
    enum class Shape { Box, Sphere };

    // The volume in world space: an oriented box (axes are the columns, unit length) or a sphere.
    struct WorldShape {
        Shape shape = Shape::Box;
        glm::vec3 center{0.0f};
        glm::mat3 axes{1.0f};
        glm::vec3 halfExtents{0.0f};
        float radius = 0.0f;
    };

    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

    virtual Shape shape() const = 0;
    virtual WorldShape worldShape() const = 0;

    // worldShape() and its bounds, made again only after the transform, a parent or the volume's own
    // settings changed. Each making has a new serial, so an equal serial is the same volume.
    struct KeptShape {
        WorldShape shape;
        Bounds box;
        uint64_t serial = 0;
    };
    const KeptShape& keptShape() const;

    Bounds bounds() const { return BoundsOf(worldShape()); }
    glm::vec3 ClosestPoint(const glm::vec3& point) const { return ClosestPoint(worldShape(), point); }
    glm::vec3 ClosestPointOnBounds(const glm::vec3& point) const { return bounds().ClosestPoint(point); }
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY) const;

    // Creation order among all colliders; contacts are reported in this order.
    long sequence() const { return m_Sequence; }

    void OnEnable() override;

    // Shape math shared with Physics.
    static Bounds BoundsOf(const WorldShape& s);
    static glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& point);
    // Overlapping or touching.
    static bool Overlaps(const WorldShape& a, const WorldShape& b);
    // Distance along the ray to where it enters s, within maxDistance; normal of the surface there.
    static bool Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance,
                        glm::vec3& normal);

protected:
    Collider() = default;
    // The volume's own settings changed: the kept shape is made again when next asked for.
    void VolumeChanged() { m_Kept.serial = 0; }
    // Unit axes and absolute scale of the transform, and the world point of a local centre.
    void WorldFrame(const glm::vec3& localCenter, glm::vec3& center, glm::mat3& axes, glm::vec3& scale) const;

private:
    void OnAttached() override;

    bool m_IsTrigger = false;
    long m_Sequence = 0;
    mutable KeptShape m_Kept;
    mutable uint64_t m_KeptChain = 0; // the transform chain's change tick the kept shape was made at
};

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return m_Center; }
    void SetCenter(const glm::vec3& center) {
        m_Center = center;
        VolumeChanged();
    }
    const glm::vec3& size() const { return m_Size; }
    // Negative sizes count as their magnitude.
    void SetSize(const glm::vec3& size) {
        m_Size = size;
        VolumeChanged();
    }

    Shape shape() const override { return Shape::Box; }
    WorldShape worldShape() const override;

private:
    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
};

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return m_Center; }
    void SetCenter(const glm::vec3& center) {
        m_Center = center;
        VolumeChanged();
    }
    float radius() const { return m_Radius; }
    // Negative radii count as their magnitude.
    void SetRadius(float radius) {
        m_Radius = radius;
        VolumeChanged();
    }

    Shape shape() const override { return Shape::Sphere; }
    WorldShape worldShape() const override;

private:
    glm::vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

} // namespace engine
