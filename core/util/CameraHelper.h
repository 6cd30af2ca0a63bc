#pragma once
// The main camera and its orthographic view measures in world units, kept when the camera is set.
//
//   SetMainCam(cam)     half height = orthographic size, height = twice that; half width = size x aspect,
//                       width = twice that (all 0 for no camera)
//   GetCamHeight(cam) / GetCamWidth(cam)   the same measures of any camera, at the moment of the call
#include "engine/Camera.h"

namespace Zarvo {

class CameraHelper {
public:
    CameraHelper() = delete;

    static void SetMainCam(engine::Camera* camera);
    // Null once the camera is destroyed; the measures stay as they were set.
    static engine::Camera* MainCam();
    static float MainCamHeight();
    static float MainCamHalfHeight();
    static float MainCamWidth();
    static float MainCamHalfWidth();

    static float GetCamHeight(const engine::Camera& camera);
    static float GetCamWidth(const engine::Camera& camera);
};

} // namespace Zarvo
