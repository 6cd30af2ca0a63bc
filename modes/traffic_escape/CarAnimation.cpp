/*
 * Restarts the idle record, drawing a new random phase on each Init call.
 */
#include "modes/traffic_escape/CarAnimation.h"

#include "engine/Random.h"

namespace Zarvo::TrafficEscape {

void CarAnimation::Init() {
    m_Speed = IDLE_SPEED;
    m_State = IDLE_STATE;
    m_NormalizedTime = engine::Random::Range(0.0f, 1.0f);
}

} // namespace Zarvo::TrafficEscape
