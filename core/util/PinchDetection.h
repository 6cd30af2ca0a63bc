#pragma once
// Two-finger zoom of the board cameras: fingers moving apart lower the field of view (zoom in), closer
// raise it, within [minZoom, maxZoom]. Idle until SetupZoom registers a camera, and while locked.
//
//   SetupZoom(cam, min, max)   registers cam (once), sets the range, starts at min and unlocks
//   Update (every frame)       two moving touches change foV; every registered camera gets foV
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class Camera;
}

namespace Zarvo {

class PinchDetection : public _BaseBehaviour {
public:
    float touchDist = 0.0f; // last change of the finger distance
    float lastDist = 0.0f;  // finger distance of the previous step
    float zoomSpeed = 0.1f;
    float minZoom = 0.0f; // degrees
    float maxZoom = 0.0f;
    bool isLockZoom = false;
    float foV = 0.0f; // the field of view applied

    void SetupZoom(engine::Camera* cam, float min, float max);
    // Registered cameras still alive, in registration order.
    std::vector<engine::Camera*> cameras() const;

    void Update() override;

private:
    std::vector<engine::Handle<engine::Camera>> m_lstCameras;
};

} // namespace Zarvo
