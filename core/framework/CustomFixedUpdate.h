#pragma once
// A fixed-step ticker: Update(dt) calls the callback once per whole step owed, optionally bounded by
// a budget of real time per update (steps left over stay owed).
#include <functional>

namespace Zarvo {

class CustomFixedUpdate {
public:
    using OnFixedUpdateCallback = std::function<void(float)>;

    CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback, float aMaxAllowedTimestep);
    CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback);
    explicit CustomFixedUpdate(OnFixedUpdateCallback aCallback);
    CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS, float aMaxAllowedTimestep);
    CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS);

    float deltaTime() const { return m_FixedTimeStep; }
    void SetDeltaTime(float value);
    float updateRate() const { return 1.0f / m_FixedTimeStep; }
    void SetUpdateRate(float value);
    float MaxAllowedTimeStep() const { return m_MaxAllowedTimeStep; }
    void SetMaxAllowedTimeStep(float value) { m_MaxAllowedTimeStep = value; }
    float timer() const { return m_Timer; }

    void Update(float aDeltaTime);
    // Update with the frame's scaled time.
    void Update();

private:
    static constexpr float MIN_TIME_STEP = 0.000001f;

    float m_FixedTimeStep;
    float m_Timer = 0.0f;
    OnFixedUpdateCallback m_Callback;
    float m_MaxAllowedTimeStep;
};

} // namespace Zarvo
