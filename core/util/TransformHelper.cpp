/*
 * Changes one axis of a transform's position or angles, and works out the scale that fits a sprite
 * to a block of grid cells. The single-axis setters read the whole vector, replace one component
 * and write it back, so the other two keep the values just read. SetRotateZ is different: a call
 * turns by a limited step, so it has to be repeated over frames to reach a distant angle.
 */
#include "core/util/TransformHelper.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Zarvo {

namespace {

// Angle in degrees between two rotations (0 when they agree, whichever sign their quaternions carry).
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product just above 1, where acos gives NaN, hence the cap.
    const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // Guards the division below against a zero angle.
    if (angle == 0.0f) return to;
    // With 90 degrees left and 30 allowed the fraction is a third; the cap at 1 prevents turning
    // past the target.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

} // namespace

void TransformHelper::SetX(engine::Transform& transform, float pos) {
    glm::vec3 p = transform.position();
    p.x = pos;
    transform.SetPosition(p);
}
void TransformHelper::SetY(engine::Transform& transform, float pos) {
    glm::vec3 p = transform.position();
    p.y = pos;
    transform.SetPosition(p);
}
void TransformHelper::SetZ(engine::Transform& transform, float pos) {
    glm::vec3 p = transform.position();
    p.z = pos;
    transform.SetPosition(p);
}
void TransformHelper::SetLocalX(engine::Transform& transform, float pos) {
    glm::vec3 p = transform.localPosition();
    p.x = pos;
    transform.SetLocalPosition(p);
}
void TransformHelper::SetLocalY(engine::Transform& transform, float pos) {
    glm::vec3 p = transform.localPosition();
    p.y = pos;
    transform.SetLocalPosition(p);
}
void TransformHelper::SetLocalZ(engine::Transform& transform, float pos) {
    glm::vec3 p = transform.localPosition();
    p.z = pos;
    transform.SetLocalPosition(p);
}
void TransformHelper::SetRotateX(engine::Transform& transform, float angle) {
    glm::vec3 e = transform.eulerAngles();
    e.x = angle;
    transform.SetEulerAngles(e);
}
void TransformHelper::SetRotateY(engine::Transform& transform, float angle) {
    glm::vec3 e = transform.eulerAngles();
    e.y = angle;
    transform.SetEulerAngles(e);
}

void TransformHelper::SetRotateZ(engine::Transform& transform, float angleZ) {
    // The target has zero x and y angles, so a tilt about those axes is turned away too, not only
    // z.
    const glm::quat target = engine::Transform::Euler(glm::vec3(0.0f, 0.0f, angleZ));
    transform.SetRotation(
        RotateTowards(transform.rotation(), target, ROTATE_SPEED * engine::Time::deltaTime()));
}

// The gap is a fraction of a cell, not a length: 3 cells of width 2 with space 0.1 give 6 + 2 * 2
// * 0.1 = 6.4.
glm::vec3 TransformHelper::GetSizeGridsFit(const glm::vec2& gridSize, int width, int height, float space) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return glm::vec3(gridSize.x * w + gridSize.x * (w - 1.0f) * space,
                     gridSize.y * h + gridSize.y * (h - 1.0f) * space, 0.0f);
}

glm::vec3 TransformHelper::GetScaleSpriteFit(const glm::vec2& spriteSize, const glm::vec2& gridSize,
                                             int width, int height, float space, float angleZ) {
    glm::vec3 extent = GetSizeGridsFit(gridSize, width, height, space);
    // On a quarter turn the sprite's own x axis lies along the block's height, so the extents
    // change places. The comparison is exact; other angles keep the order.
    if (angleZ == 90.0f || angleZ == 270.0f || angleZ == -90.0f) std::swap(extent.x, extent.y);
    // Both sides of spriteSize are divisors and must not be zero.
    return glm::vec3(extent.x / spriteSize.x, extent.y / spriteSize.y, 1.0f);
}

} // namespace Zarvo
