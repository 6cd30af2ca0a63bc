#pragma once
// The helicopter that lifts a vehicle off the board (the cars controller's RemoveCar flies it). Its only
// behaviour of its own is the rotor's spin.
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace Zarvo::TrafficEscape {

class Helicopter : public _BaseBehaviour {
public:
    static constexpr float FAN_DEGREES_PER_SECOND = 1080.0f;

    engine::Handle<engine::GameObject> m_HelicopterFan; // the rotor

    // The rotor turns about the axis through the board (the model's up), on scaled time.
    void Update() override;
};

} // namespace Zarvo::TrafficEscape
