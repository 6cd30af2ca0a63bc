#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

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
    Time::WallClock wallClock;
    Time::LocalOffset localOffset;
};

TimeState& State() {
    static TimeState s;
    return s;
}

int64_t SystemUtcMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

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
    if (std::isfinite(seconds)) State().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::timeScale() {
    return State().timeScale;
}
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
    const TimeState& s = State();
    return s.wallClock ? s.wallClock() : SystemUtcMicros();
}

int32_t Time::LocalOffsetSeconds(int64_t utcMicros) {
    const TimeState& s = State();
    return s.localOffset ? s.localOffset(utcMicros) : SystemLocalOffset(utcMicros);
}

void Time::SetWallClock(WallClock clock) {
    State().wallClock = std::move(clock);
}
void Time::SetLocalOffset(LocalOffset offset) {
    State().localOffset = std::move(offset);
}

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

void Time::Reset() {
    TimeState& s = State();
    Time::WallClock clock = std::move(s.wallClock);
    Time::LocalOffset offset = std::move(s.localOffset);
    s = TimeState{};
    // Injected clocks belong to whoever set them; a reset of frame time keeps them.
    s.wallClock = std::move(clock);
    s.localOffset = std::move(offset);
}

} // namespace engine
