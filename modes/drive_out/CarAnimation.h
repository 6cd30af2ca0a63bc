#pragma once
// The tilts of a drive-out car: the bump of a tapped car into the one ahead, and the shake of the car it
// bumps. The body is moved under a pivot while it tilts and back when the tilt ends.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Zarvo::DriveOut {

class CarAnimation : public _BaseBehaviour {
public:
    static constexpr const char* TWEEN_MOVE_HIT_NEXT_CAR = "MoveHitNextCar";
    static constexpr const char* TWEEN_BE_HIT = "BeHit";
    static constexpr float MOVE_HIT_TIME = 0.15f;
    static constexpr float BE_HIT_TIME = 0.1f;
    static constexpr const char* VIBRATE_HEAVY = "VIBRATE_HEAVY";
    // The angry face over the hit effect, turned up to the camera.
    static constexpr glm::vec3 ANGRY_EMOTE_OFFSET{0.0f, 0.5f, 0.0f};
    static constexpr float ANGRY_EMOTE_TURN = 60.0f;

    engine::Handle<engine::ParticleSystem> m_CarHitParticle;
    engine::Handle<engine::GameObject> m_Model;
    engine::Handle<engine::GameObject> m_AnimationHelper;
    glm::vec3 m_MoveHitAngle{0.0f, -10.0f, 0.0f};
    glm::vec3 m_BeHitAngle{0.0f, -5.0f, 0.0f};

    void MoveHitNextCar(std::function<void()> onHit, std::function<void()> onComplete);
    void OnBeHit(std::function<void()> onComplete);

private:
    void CarHitSequence(const glm::vec3& angle, float duration, std::function<void()> callback,
                        std::function<void()> onComplete, const std::string& id);
};

} // namespace Zarvo::DriveOut
