#pragma once
// A car's idle motion: the model rocks gently, each car from its own random phase so that cars do not
// idle in step.
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace Zarvo::Unpuzzle {

class CarAnimation : public _BaseBehaviour {
public:
    static constexpr float SPEED = 0.8f;
    static constexpr float IDLE_LENGTH = 1.0f; // seconds of one idle cycle at speed 1
    static constexpr float IDLE_RISE = 0.03f;

    engine::Handle<engine::GameObject> m_Animator; // the rocking model
    float speed = 0.0f;
    float normalizedTime = 0.0f;

    void Init();
};

} // namespace Zarvo::Unpuzzle
