/*
 * Serves two kinds of time. Frame time is held in a state fetched from RunContext and moves on
 * only when BeginFrame adds a frame, so repeated reads within a frame agree. Wall time and the
 * zone offset are asked for on each call, from an injected function if there is one and otherwise
 * from the system.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/RunContext.h"

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

TimeState& State() {
    return RunContext::Get<TimeState>();
}

// The device's clocks: injected ones belong to whoever set them (a test playing several runs on one
// device), not to a run.
struct DeviceClocks {
    Time::WallClock wallClock;
    Time::LocalOffset localOffset;
};

DeviceClocks& Clocks() {
    static DeviceClocks s_Clocks;
    return s_Clocks;
}

int64_t SystemUtcMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset is that of the given instant, not of now, so daylight saving follows that date; one
// hour east of UTC gives 3600.
int32_t SystemLocalOffset(int64_t utcMicros) {
    std::time_t t = static_cast<std::time_t>(utcMicros / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

} // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return State().realtime;
}

double Time::ProcessSeconds() {
    using namespace std::chrono;
    // Set on the first call, which therefore returns about 0; use differences between two calls,
    // not the value as the age of the process.
    static const steady_clock::time_point s_Start = steady_clock::now();
    return duration<double>(steady_clock::now() - s_Start).count();
}
int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // NaN or infinity leaves the old step in place, and the floor keeps the step above zero.
    if (std::isfinite(seconds)) State().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::timeScale() {
    return State().timeScale;
}
// A negative or non-finite scale becomes 0: scaled time stands still while unscaled time goes on.
void Time::SetTimeScale(float scale) {
    // NaN or infinity would poison every clock for the rest of the run.
    State().timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

int64_t Time::UtcNowMicros() {
    const DeviceClocks& s = Clocks();
    return s.wallClock ? s.wallClock() : SystemUtcMicros();
}

int32_t Time::LocalOffsetSeconds(int64_t utcMicros) {
    const DeviceClocks& s = Clocks();
    return s.localOffset ? s.localOffset(utcMicros) : SystemLocalOffset(utcMicros);
}

void Time::SetWallClock(WallClock clock) {
    Clocks().wallClock = std::move(clock);
}
void Time::SetLocalOffset(LocalOffset offset) {
    Clocks().localOffset = std::move(offset);
}

// Real time takes the whole frame, the other clocks the capped one: 2 s at time scale 0.5 adds 2
// to realtime, 1/3 to unscaledTime and 1/6 to time. A negative or non-finite frame adds no time
// but is still counted.
void Time::BeginFrame(double realSeconds) {
    TimeState& s = State();
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
    s.realtime += realSeconds;
    const double capped = std::min(realSeconds, MAX_DELTA_TIME);
    s.unscaledDeltaTime = static_cast<float>(capped);
    s.deltaTime = static_cast<float>(capped * s.timeScale);
    s.unscaledTime += capped;
    s.time += capped * s.timeScale;
    ++s.frameCount;
}

void Time::SetInFixedStep(bool inFixed) {
    State().inFixedStep = inFixed;
}

// Settings go back to their defaults too, such as a time scale of 1 and a fixed step of 0.02.
void Time::Reset() {
    // Injected clocks are the device's; a reset of frame time keeps them.
    State() = TimeState{};
}

} // namespace engine
