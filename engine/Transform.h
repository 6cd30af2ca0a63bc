#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the ordered children.
// Axes follow the original engine: x right, y up, z forward; Euler angles in degrees, applied
// z, then x, then y.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

namespace engine {

class Transform : public Component {
public:
    // Local pose.
    const glm::vec3& localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        m_LocalPosition = p;
        Moved();
    }
    const glm::quat& localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& q) {
        m_LocalRotation = glm::normalize(q);
        Moved();
    }
    const glm::vec3& localScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& s) {
        m_LocalScale = s;
        Moved();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }

    // Hierarchy.
    Transform* parent() const { return m_Parent; }
    // Moves under newParent (null: a root), keeping the world pose when worldPositionStays.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    // From the recycled blocks: boards make and drop hundreds of these lists.
    using ChildList = std::vector<Transform*, RecycledAllocator<Transform*>>;
    const ChildList& children() const { return m_Children; }
    // First direct child with that name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // The clock tick of the latest change of this pose or any parent's: equal ticks, the same world pose.
    uint64_t ChainChangedAt() const {
        uint64_t at = 0;
        for (const Transform* t = this; t; t = t->m_Parent)
            at = t->m_Changed > at ? t->m_Changed : at;
        return at;
    }
    Transform* root();

    // Euler (degrees, z-x-y order) to a quaternion and back.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class GameObject;
    friend class Scene;
    void Detach();
    // f(list) on the list this transform stands in: its parent's children, or the scene's roots.
    template <class F> decltype(auto) WithSiblings(F&& f) const;
    // A change of the local pose or the parent stamps the transform with the next tick of one clock; a
    // remembered world pose holds while no transform up its chain is stamped after it was computed. So a
    // pose is composed once between changes of its chain, with the same arithmetic.
    void Moved() { m_Changed = ++s_Clock; }
    bool Unchanged(uint64_t since) const {
        if (since == 0) return false;
        for (const Transform* t = this; t; t = t->m_Parent)
            if (t->m_Changed > since) return false;
        return true;
    }
    static inline uint64_t s_Clock = 1;
    uint64_t m_Changed = 0;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    ChildList m_Children;
    // A value is read only once its tick is set, so a new transform writes only the ticks; kept last, the
    // values' lines are not touched until a world pose is asked for.
    struct WorldPose {
        uint64_t matrixAt = 0, inverseAt = 0, rotationAt = 0, scaleAt = 0; // 0: not remembered
        glm::mat4 matrix;
        glm::mat4 inverse;
        glm::quat rotation;
        glm::vec3 scale;
    };
    mutable WorldPose m_World;
};

} // namespace engine
