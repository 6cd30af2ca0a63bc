/*
 * Turns the change in distance between two touches into a field of view and writes it to the
 * registered cameras. SetupZoom sets the range and start value; Update then adjusts foV step by
 * step, with lastDist carrying the finger distance between steps.
 */
#include "core/util/PinchDetection.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Input.h"

namespace Zarvo {

void PinchDetection::SetupZoom(engine::Camera* cam, float min, float max) {
    const bool known = std::any_of(m_lstCameras.begin(), m_lstCameras.end(),
                                   [cam](const engine::Handle<engine::Camera>& c) { return c == cam; });
    if (cam && !known) m_lstCameras.emplace_back(cam);
    minZoom = min;
    maxZoom = max;
    foV = min;
    isLockZoom = false;
}

std::vector<engine::Camera*> PinchDetection::cameras() const {
    std::vector<engine::Camera*> out;
    for (const auto& c : m_lstCameras)
        if (c) out.push_back(c.Get());
    return out;
}

void PinchDetection::Update() {
    // Returning here also skips the loop at the end, so a locked zoom writes nothing to the
    // cameras.
    if (isLockZoom || cameras().empty()) return;
    if (engine::Input::touchCount() == 2) {
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        if (a.phase == engine::TouchPhase::Began && b.phase == engine::TouchPhase::Began) {
            lastDist = glm::distance(a.position, b.position);
        } else if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
            const float d = glm::distance(a.position, b.position);
            touchDist = lastDist - d;
            // With foV 60, zoomSpeed 0.1 and a distance going from 200 to 250, this gives 60 - 50
            // * 0.1 = 55.
            const float zoomed = foV + (lastDist - d) * zoomSpeed;
            // By hand: an inverted range must not trip std::clamp's precondition.
            foV = zoomed < minZoom ? minZoom : (zoomed > maxZoom ? maxZoom : zoomed);
            lastDist = d;
        }
    }
    // Runs without touches too, so the start value from SetupZoom reaches the cameras.
    for (engine::Camera* cam : cameras())
        cam->SetFieldOfView(foV);
}

} // namespace Zarvo
