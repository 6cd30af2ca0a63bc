#pragma once
// Mirrors the picture of the camera on its object: the projection is scaled by -1 on the flipped axes.
// A picture mirrored once shows its faces' back sides, so culling is inverted while any camera renders
// (exactly one flip on); both flips on is a half turn and keeps normal culling.
//
//   FlipHorizontal / FlipVertical   setting either rebuilds the projection at once
//   begin of any camera's render    culling inversion; the projection is rebuilt when the camera's
//                                   aspect moved by more than 0.01 since the last rebuild, or when its
//                                   own settings (lens, sensor, clip planes) give another projection
//   end of any camera's render      culling inversion off
#include <glm/mat4x4.hpp>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Camera;
}

namespace Zarvo {

class MirrorFlipCamera : public engine::Behaviour {
public:
    static constexpr float ASPECT_TOLERANCE = 0.01f;

    MirrorFlipCamera();
    ~MirrorFlipCamera() override;
    MirrorFlipCamera(const MirrorFlipCamera&) = delete;
    MirrorFlipCamera& operator=(const MirrorFlipCamera&) = delete;

    bool FlipHorizontal() const { return flipHorizontal; }
    void SetFlipHorizontal(bool flip);
    bool FlipVertical() const { return flipVertical; }
    void SetFlipVertical(bool flip);
    // The camera on the same object, looked up on first use.
    engine::Camera* Camera();

    // Resets the camera's matrices, then mirrors the default projection.
    void RebuildProjection();
    // The editor changed a value.
    void OnValidate() { RebuildProjection(); }

    bool flipHorizontal = false;
    bool flipVertical = false;
    float aspectRatio = 0.0f; // the camera aspect last applied

private:
    void OnBeginCameraRendering(engine::Camera& camera);
    void OnEndCameraRendering(engine::Camera& camera);
    bool IsLive() const;

    engine::Handle<engine::Camera> _camera;
    engine::Handle<MirrorFlipCamera> m_Self;
    int m_BeginHook = 0;
    int m_EndHook = 0;
    glm::mat4 m_MirroredDefault{0.0f}; // the camera's own projection when last mirrored
};

} // namespace Zarvo
