/*
 * Steps the engine's frame clock by hand and compares its readings with sums worked out in
 * advance. Game time, which follows the time scale, is checked against real time, which does not,
 * under long, negative and non-finite frames. Time is static state read without an instance, so a
 * setting such as the scale lasts from frame to frame within a test, and the expected totals
 * depend on the order of the calls.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using engine::Time;
using enginetest::EngineFixture;

class EngineTime : public EngineFixture {};

TEST_F(EngineTime, FrameClockScaledAndUnscaled) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    Frame(0.1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Game time is 0.1 at scale 1 plus 0.05 at scale 0.5, while unscaled and real time are both
    // 0.1 + 0.1.
    EXPECT_NEAR(Time::time(), 0.15, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2, 1e-9);
    Time::SetTimeScale(0.0f);
    Frame(0.1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::time(), 0.15, 1e-9);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "negative scales clamp to zero";
}

TEST_F(EngineTime, LongFramesAreCappedForGameTimeNotRealTime) {
    // Game time takes at most a third of a second from a frame, so 0.5 and 10.0 both count as 1/3,
    // and a negative frame counts as 0. After the 10.0 frame game time is 1.2 while real time is
    // about 11.03.
    const struct {
        double dt;
        double counted;
    } cases[] = {{0.2, 0.2}, {1.0 / 3.0, 1.0 / 3.0}, {0.5, 1.0 / 3.0}, {10.0, 1.0 / 3.0}, {-1.0, 0.0}};
    double real = 0.0, game = 0.0;
    for (const auto& c : cases) {
        Frame(c.dt);
        real += std::max(c.dt, 0.0);
        game += c.counted;
        EXPECT_NEAR(Time::deltaTime(), c.counted, 1e-6) << c.dt;
        EXPECT_NEAR(Time::time(), game, 1e-6) << c.dt;
        EXPECT_NEAR(Time::realtimeSinceStartup(), real, 1e-9) << c.dt;
    }
}

TEST_F(EngineTime, BrokenFrameTimesAndScalesLeaveTheClocksUsable) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    for (double dt : {nan, inf, -inf, -0.5}) {
        Frame(dt);
        EXPECT_EQ(Time::deltaTime(), 0.0f) << dt;
    }
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0);
    // A rejected frame length still counts as a frame, though it moves neither clock.
    EXPECT_EQ(Time::frameCount(), 4);
    for (float scale : {static_cast<float>(nan), static_cast<float>(inf)}) {
        Time::SetTimeScale(scale);
        Frame(0.1);
        EXPECT_TRUE(std::isfinite(Time::time())) << scale;
    }
    Time::SetFixedDeltaTime(static_cast<float>(nan));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetTimeScale(1.0f);
    Frame(0.1);
    // The total is this frame's 0.1 alone, so the two frames run under a NaN and an infinite scale
    // added no game time.
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
}

TEST_F(EngineTime, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
    struct Probe : engine::Behaviour {
        // The starting values differ from the expected ones, so a callback that is not run fails
        // the checks below.
        float fixedDelta = -1, updateDelta = -1;
        bool inFixed = false, inUpdate = true;
        void FixedUpdate() override {
            fixedDelta = Time::deltaTime();
            inFixed = Time::inFixedTimeStep();
        }
        void Update() override {
            updateDelta = Time::deltaTime();
            inUpdate = Time::inFixedTimeStep();
        }
    };
    auto* p = scene->CreateGameObject("P")->AddComponent<Probe>();
    Time::SetFixedDeltaTime(0.01f);
    Frame(0.05);
    EXPECT_FLOAT_EQ(p->fixedDelta, 0.01f);
    EXPECT_TRUE(p->inFixed);
    EXPECT_FLOAT_EQ(p->updateDelta, 0.05f);
    EXPECT_FALSE(p->inUpdate);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f) << "a zero step would never end a frame";
}

TEST_F(EngineTime, InjectableWallClocksSurviveReset) {
    Time::SetWallClock([] { return int64_t{1'700'000'000'000'000}; });
    Time::SetLocalOffset([](int64_t utc) { return utc > 0 ? 3600 : 0; });
    Time::SetTimeScale(0.25f);
    Time::SetFixedDeltaTime(0.1f);
    Time::SetTargetFrameRate(60);
    Frame(0.1);
    Time::Reset();
    EXPECT_EQ(Time::UtcNowMicros(), 1'700'000'000'000'000) << "Reset keeps injected clocks";
    EXPECT_EQ(Time::LocalOffsetSeconds(5), 3600);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0);

    // Empty functions restore the system clocks.
    Time::SetWallClock({});
    Time::SetLocalOffset({});
    const int64_t now = Time::UtcNowMicros();
    EXPECT_GT(now, int64_t{1'600'000'000'000'000});
    const int32_t offset = Time::LocalOffsetSeconds(now);
    // Offsets from UTC in use lie between -12 and +14 hours, so the bounds hold whatever zone the
    // machine is in.
    EXPECT_GE(offset, -14 * 3600);
    EXPECT_LE(offset, 14 * 3600);
}

} // namespace
