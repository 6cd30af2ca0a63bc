#include "modes/traffic_escape/PedestrianAnimation.h"

#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace Zarvo::TrafficEscape {

void PedestrianAnimation::PlayAnim(const std::string& name) {
    engine::Transform* model = m_Animator.Get();
    if (!model) return;
    lastState = name;
    engine::Tweens::Kill(model, true);
    // Our states: standing still, or one hop towards the camera (-z) for the jump's second.
    if (name == JUMP) engine::Tweens::DoPunchPosition(model, {0.0f, 0.0f, -JUMP_HEIGHT}, JUMP_TIME, 2, 0.5f);
}

} // namespace Zarvo::TrafficEscape
