/*
 * Turns elapsed time into fixed-size callback calls through one signed timer: an update subtracts
 * the elapsed time, and each callback adds one step back until the timer is no longer negative. A
 * negative timer is time owed and a positive one is the wait before the next step, so remainders
 * carry over between updates.
 */
#include "core/framework/CustomFixedUpdate.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Time.h"

namespace Zarvo {

CustomFixedUpdate::CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback,
                                     float aMaxAllowedTimestep)
    : m_FixedTimeStep(aTimeStep), m_Callback(std::move(aCallback)),
      m_MaxAllowedTimeStep(aMaxAllowedTimestep) {
    if (!m_Callback) throw std::invalid_argument("CustomFixedUpdate needs a valid callback");
    if (aTimeStep <= 0.0f) throw std::invalid_argument("TimeStep needs to be greater than 0");
}

CustomFixedUpdate::CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback)
    : CustomFixedUpdate(aTimeStep, std::move(aCallback), 0.0f) {}

CustomFixedUpdate::CustomFixedUpdate(OnFixedUpdateCallback aCallback)
    : CustomFixedUpdate(0.01f, std::move(aCallback), 0.0f) {}

CustomFixedUpdate::CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS, float aMaxAllowedTimestep)
    : CustomFixedUpdate(1.0f / aFPS, std::move(aCallback), aMaxAllowedTimestep) {}

CustomFixedUpdate::CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS)
    : CustomFixedUpdate(1.0f / aFPS, std::move(aCallback), 0.0f) {}

void CustomFixedUpdate::SetDeltaTime(float value) {
    // A step of zero would never bring the timer back up, and the loop in Update would not end.
    m_FixedTimeStep = std::max(value, MIN_TIME_STEP);
}

void CustomFixedUpdate::SetUpdateRate(float value) {
    m_FixedTimeStep = std::max(1.0f / value, MIN_TIME_STEP);
}

void CustomFixedUpdate::Update(float aDeltaTime) {
    // With a step of 0.25 and the timer at 0, an update of 0.625 makes three calls, through -0.375
    // and -0.125 to 0.125.
    m_Timer -= aDeltaTime;
    if (m_MaxAllowedTimeStep <= 0.0f) {
        while (m_Timer < 0.0f) {
            m_Callback(m_FixedTimeStep);
            m_Timer += m_FixedTimeStep;
        }
        return;
    }
    // The budget is real time as the callbacks spend it, so it reads the process clock.
    const double t0 = engine::Time::ProcessSeconds();
    if (m_Timer < 0.0f) {
        // One step always runs, so an update that is late to start (a busy machine) still makes progress.
        do {
            m_Callback(m_FixedTimeStep);
            m_Timer += m_FixedTimeStep;
            // Leaving here means nothing is owed; leaving by the clock keeps the timer negative
            // for the next update.
            if (m_Timer >= 0.0f) break;
        } while (t0 + m_MaxAllowedTimeStep > engine::Time::ProcessSeconds());
    }
}

void CustomFixedUpdate::Update() {
    Update(engine::Time::deltaTime());
}

} // namespace Zarvo
