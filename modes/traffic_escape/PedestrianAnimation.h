#pragma once
// A walker's animation states ("idle", "Jump"). Without an animator nothing plays and the walk goes on.
#include <string>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class Transform;
}

namespace Zarvo::TrafficEscape {

class PedestrianAnimation : public _BaseBehaviour {
public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* JUMP = "Jump";
    static constexpr float JUMP_HEIGHT = 0.35f;
    static constexpr float JUMP_TIME = 1.0f; // the pause the walk makes for it

    // Our animator: the model it hops; none leaves every state a no-op.
    engine::Handle<engine::Transform> m_Animator;
    std::string lastState; // the state played last

    void PlayAnim(const std::string& name);
};

} // namespace Zarvo::TrafficEscape
