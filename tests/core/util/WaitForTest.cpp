/*
 * Checks that wait objects are shared per duration, and that a timed wait given a callback runs it
 * once while simulated frames advance the clock.
 */
#include "core/util/WaitFor.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Zarvo::WaitFor;

class WaitForTest : public enginetest::EngineFixture {};

TEST_F(WaitForTest, WaitsAreSharedPerDuration) {
    EXPECT_EQ(&WaitFor::Seconds(0.5f), &WaitFor::Seconds(0.5f));
    EXPECT_NE(&WaitFor::Seconds(0.5f), &WaitFor::Seconds(0.25f));
    EXPECT_FLOAT_EQ(WaitFor::Seconds(0.25f).seconds, 0.25f);
    EXPECT_EQ(&WaitFor::EndOfFrame(), &WaitFor::EndOfFrame());
}

TEST_F(WaitForTest, TimedCallbackRunsOnceAfterItsTime) {
    auto* host = scene->CreateGameObject("Host")->AddComponent<engine::Behaviour>();
    int calls = 0;
    host->StartCoroutine(WaitFor::Seconds(0.5f, [&calls] { ++calls; }));
    Frames(20, 0.02); // 0.4 s
    EXPECT_EQ(calls, 0);
    // Ten more frames bring the total to 0.6 s, past the 0.5 s wait. The 50 after that add a full
    // second, to show the callback does not repeat.
    Frames(10, 0.02);
    EXPECT_EQ(calls, 1);
    Frames(50, 0.02);
    EXPECT_EQ(calls, 1);
    host->StartCoroutine(WaitFor::Seconds(0.1f, nullptr)); // no callback: just waits
    Frames(10, 0.02);
}

} // namespace
