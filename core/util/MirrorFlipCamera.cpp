/*
 * Keeps one camera's projection mirrored while the engine goes on changing its aspect and lens.
 * Render hooks live as long as the object: the begin hook sets culling and rebuilds a stale
 * matrix, the end hook restores culling. Because the hooks fire for every camera, the culling
 * switch is global, while the matrix work touches only the camera on this object.
 */
#include "core/util/MirrorFlipCamera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace Zarvo {

MirrorFlipCamera::MirrorFlipCamera() : m_Self(this) {
    // The callbacks capture this, so the ids are kept for the destructor to remove them.
    m_BeginHook =
        engine::Camera::AddBeginRenderingHook([this](engine::Camera& c) { OnBeginCameraRendering(c); });
    m_EndHook = engine::Camera::AddEndRenderingHook([this](engine::Camera& c) { OnEndCameraRendering(c); });
}

MirrorFlipCamera::~MirrorFlipCamera() {
    engine::Camera::RemoveRenderHook(m_BeginHook);
    engine::Camera::RemoveRenderHook(m_EndHook);
}

void MirrorFlipCamera::SetFlipHorizontal(bool flip) {
    flipHorizontal = flip;
    RebuildProjection();
}

void MirrorFlipCamera::SetFlipVertical(bool flip) {
    flipVertical = flip;
    RebuildProjection();
}

engine::Camera* MirrorFlipCamera::Camera() {
    if (!_camera && gameObject()) _camera.Reset(gameObject()->GetComponent<engine::Camera>());
    return _camera.Get();
}

void MirrorFlipCamera::RebuildProjection() {
    engine::Camera* cam = Camera();
    if (!cam) return;
    // Both resets must precede the read of projectionMatrix below; otherwise the scale would
    // multiply an already mirrored matrix and a second rebuild would undo the flip.
    cam->ResetWorldToCameraMatrix();
    cam->ResetProjectionMatrix();
    m_MirroredDefault = cam->DefaultProjectionMatrix();
    const glm::vec3 scale(flipHorizontal ? -1.0f : 1.0f, flipVertical ? -1.0f : 1.0f, 1.0f);
    cam->SetProjectionMatrix(cam->projectionMatrix() * glm::scale(glm::mat4(1.0f), scale));
}

bool MirrorFlipCamera::IsLive() const {
    // The hooks stay registered while the object is inactive, so each callback has to check this
    // itself.
    return m_Self && gameObject() && gameObject()->activeInHierarchy();
}

void MirrorFlipCamera::OnBeginCameraRendering(engine::Camera&) {
    if (!IsLive()) return;
    engine::Camera::SetInvertCulling(flipHorizontal != flipVertical);
    engine::Camera* cam = Camera();
    if (!cam) return;
    // aspectRatio starts at 0, so the first live render normally rebuilds.
    if (std::abs(cam->aspect() - aspectRatio) > ASPECT_TOLERANCE) {
        aspectRatio = cam->aspect();
        RebuildProjection();
    } else if (cam->DefaultProjectionMatrix() != m_MirroredDefault) {
        // A board fit changed the sensor: a kept mirrored matrix would hide the new framing.
        RebuildProjection();
    }
}

void MirrorFlipCamera::OnEndCameraRendering(engine::Camera&) {
    if (!IsLive()) return;
    engine::Camera::SetInvertCulling(false);
}

} // namespace Zarvo
