#pragma once
// A vehicle's idle animation: the idle state played slower than recorded from a random phase, so the
// vehicles of a board idle out of step. The engine has no animator yet; the state is recorded for the
// renderer and tests.
#include <string>

#include "core/framework/_BaseBehaviour.h"

namespace Zarvo::TrafficEscape {

class CarAnimation : public _BaseBehaviour {
public:
    static constexpr const char* IDLE_STATE = "VehicleIdle";
    static constexpr float IDLE_SPEED = 0.8f;

    // Speed IDLE_SPEED, state IDLE_STATE on layer 0 from a normalized time drawn from engine::Random.
    void Init();

    const std::string& state() const { return m_State; }
    float speed() const { return m_Speed; }
    float normalizedTime() const { return m_NormalizedTime; }

private:
    std::string m_State;
    float m_Speed = 1.0f;
    float m_NormalizedTime = 0.0f;
};

} // namespace Zarvo::TrafficEscape
