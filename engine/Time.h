#pragma once
// Frame time, scaled game time, real time and the wall clocks. The player loop advances it once per
// frame; every clock can be replaced, so tests can run days in milliseconds.
//
//   deltaTime / unscaledDeltaTime / time / unscaledTime / realtimeSinceStartup / frameCount
//   timeScale, fixedDeltaTime, targetFrameRate
//   SetWallClock(fn)       replaces the UTC wall clock (microseconds since the Unix epoch)
//   SetLocalOffset(fn)     replaces the local time zone offset (seconds east of UTC at a UTC instant)
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // Seconds of the current frame, scaled by timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since start, and unscaled ones.
    static double time();
    static double unscaledTime();
    // Real seconds since the player loop started (follows the frame clock, so it is also fixed in tests).
    static double realtimeSinceStartup();
    static int64_t frameCount();
    // Seconds of the process's steady clock: advances within a frame (budgets of real work time).
    static double ProcessSeconds();
    // The longest frame the clocks advance by; a longer real frame counts as this.
    static constexpr double MAX_DELTA_TIME = 1.0 / 3.0;
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // True while the fixed steps of a frame run (deltaTime then reads fixedDeltaTime).
    static bool inFixedTimeStep();

    // Wall clocks.
    using WallClock = std::function<int64_t()>;          // UTC microseconds since 1970-01-01
    using LocalOffset = std::function<int32_t(int64_t)>; // seconds east of UTC at that UTC instant
    static int64_t UtcNowMicros();
    static int32_t LocalOffsetSeconds(int64_t utcMicros);
    static void SetWallClock(WallClock clock);      // empty function restores the system clock
    static void SetLocalOffset(LocalOffset offset); // empty function restores the system time zone

    // Player loop side: start a frame of realSeconds, and reset everything (a new run, or a test).
    static void BeginFrame(double realSeconds);
    static void SetInFixedStep(bool inFixed);
    static void Reset();
};

} // namespace engine
