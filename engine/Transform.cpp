/*
 * Keeps each object's pose relative to its parent and derives world poses by walking up the parent
 * chain. World matrices, rotations and scales are remembered with a clock tick and recomputed only
 * after something in the chain has changed, so code that writes a local value or the parent must
 * call Moved() afterwards. World setters convert into the parent's space and store only local
 * values. Hierarchy edits work on whichever sibling list holds the transform, the parent's
 * children or the scene's roots, and tell the scene through Touch().
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {
constexpr float DEG = 3.14159265358979323846f / 180.0f;

// fmod keeps the sign of its input, so negative results are shifted up a turn: -30 becomes 330 and
// 390 becomes 30.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}
} // namespace

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * DEG, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * DEG, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * DEG, glm::vec3(0, 0, 1));
    // The rightmost factor acts first on a vector. ToEuler depends on exactly this order.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis and cannot be
    // told apart. The other branch gives the whole turn to y: x = 90, y = 50, z = 20 reads back as
    // y = 30, z = 0.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {NormalizeAngle(x / DEG), NormalizeAngle(y / DEG), NormalizeAngle(z / DEG)};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // An up vector parallel to forward leaves no sideways direction, as when looking straight up
    // with the default up. World z stands in for it, and if forward lies along z too, the x axis
    // is used.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(m_LocalRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    m_LocalRotation = Euler(degrees);
    Moved();
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (Unchanged(m_World.matrixAt)) return m_World.matrix;
    // Scale acts first, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(glm::mat4(1.0f), m_LocalScale);
    m_World.matrix = m_Parent ? m_Parent->localToWorldMatrix() * local : local;
    // Stamped with the current clock value: any later Moved() takes a higher tick, which is what
    // Unchanged() looks for.
    m_World.matrixAt = s_Clock;
    return m_World.matrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (Unchanged(m_World.inverseAt)) return m_World.inverse;
    m_World.inverse = glm::inverse(localToWorldMatrix());
    m_World.inverseAt = s_Clock;
    return m_World.inverse;
}

glm::vec3 Transform::position() const {
    // Goes through the parent's matrix, so siblings share one remembered matrix and this
    // transform's own need not be built.
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    Moved();
}

glm::quat Transform::rotation() const {
    if (!m_Parent) return m_LocalRotation;
    if (Unchanged(m_World.rotationAt)) return m_World.rotation;
    m_World.rotation = m_Parent->rotation() * m_LocalRotation;
    m_World.rotationAt = s_Clock;
    return m_World.rotation;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's part is undone from the left.
    m_LocalRotation = glm::normalize(m_Parent ? glm::inverse(m_Parent->rotation()) * q : q);
    Moved();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

// Multiplies scales axis by axis and ignores rotations between levels: under a parent scaled (2,
// 1, 1), an unscaled child turned 90 degrees about z still reports (2, 1, 1).
glm::vec3 Transform::lossyScale() const {
    if (!m_Parent) return m_LocalScale;
    if (Unchanged(m_World.scaleAt)) return m_World.scale;
    m_World.scale = m_Parent->lossyScale() * m_LocalScale;
    m_World.scaleAt = s_Clock;
    return m_World.scale;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    SetRotation(LookRotation(worldPoint - position(), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

// Each part of the path steps down to the first child of that name, with no return to try a later
// child of the same name. An empty path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_Children)
            if (child->name() == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// The list is chosen by m_Parent at the moment of the call, so callers must finish with the old
// list before changing m_Parent.
template <class F> decltype(auto) Transform::WithSiblings(F&& f) const {
    if (m_Parent) return f(m_Parent->m_Children);
    return f(gameObject()->scene().RootTransforms());
}

int Transform::GetSiblingIndex() const {
    return WithSiblings([this](const auto& siblings) {
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
    });
}

void Transform::SetSiblingIndex(int index) {
    gameObject()->scene().Touch();
    WithSiblings([this, index](auto& siblings) {
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it == siblings.end()) return;
        siblings.erase(it);
        // The transform is already out of the list, so the index counts the remaining siblings:
        // moving A to 1 in A, B, C gives B, A, C. Too large an index means last, which
        // SetAsLastSibling relies on.
        const int at = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + at, this);
    });
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, so SetParent also refuses to put one under itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return t;
}

// Leaves the transform in no sibling list at all; SetParent adds it to the new one straight
// afterwards.
void Transform::Detach() {
    gameObject()->scene().Touch();
    // From the back: a whole hierarchy is torn down last child first, so this is one step each.
    WithSiblings([this](auto& siblings) {
        const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
        // A reverse iterator's base() points one element past it, hence the step forward before
        // converting.
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
    });
    m_Parent = nullptr;
    Moved();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_Parent) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    if (newParent && !newParent->gameObject()->IsAlive()) {
        // A destroyed parent is freed at the end of the frame; a child under it would dangle.
        Debug::LogError("SetParent: the new parent of '" + name() + "' has been destroyed");
        return;
    }
    // The world pose is read only when it is to be kept.
    const glm::vec3 worldPos = worldPositionStays ? position() : glm::vec3(0.0f);
    const glm::quat worldRot = worldPositionStays ? rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 worldScale = worldPositionStays ? lossyScale() : glm::vec3(1.0f);
    // Read before the parent changes, since activity in the hierarchy can depend on the old
    // parent.
    const bool wasActive = gameObject()->activeInHierarchy();
    Detach();
    m_Parent = newParent;
    Moved();
    gameObject()->scene().Touch();
    // m_Parent is already the new one, so this appends to its children, or to the scene's roots
    // when it is null.
    WithSiblings([this](auto& siblings) { siblings.push_back(this); });
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives a local 0.5. An axis the parent flattens
        // to 0 cannot be restored and becomes 0 instead of dividing by zero.
        m_LocalScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
        Moved();
    }
    gameObject()->OnParentChanged(wasActive);
}

} // namespace engine
