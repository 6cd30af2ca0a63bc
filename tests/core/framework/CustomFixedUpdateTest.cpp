/*
 * Checks a ticker that turns uneven frame times into calls of fixed length. Update subtracts the
 * elapsed time from a timer, then calls back and adds one step for as long as the timer is below
 * zero, so a positive timer is credit and a negative one is time owed. A real-time budget can end
 * an update early and leave steps for the next.
 */
#include "core/framework/CustomFixedUpdate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {
using Zarvo::CustomFixedUpdate;

TEST(CustomFixedUpdate, CallsOncePerOwedStepAndKeepsTheRemainder) {
    // Binary-exact steps: 3.5 steps owed gives four calls and half a step of credit, which the
    // next half step uses up without a call.
    int calls = 0;
    CustomFixedUpdate ticker(0.25f, [&calls](float step) {
        EXPECT_EQ(step, 0.25f);
        ++calls;
    });
    // The timer goes from 0 to -0.875, and four steps of 0.25 bring it to 0.125.
    ticker.Update(0.875f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(ticker.timer(), 0.125f);
    // The timer lands exactly on 0, which owes nothing; only a value below zero causes a call.
    ticker.Update(0.125f);
    EXPECT_EQ(calls, 4);
    ticker.Update(0.001f);
    EXPECT_EQ(calls, 5);
    CustomFixedUpdate byDefault([](float) {});
    EXPECT_FLOAT_EQ(byDefault.deltaTime(), 0.01f);
}

TEST(CustomFixedUpdate, StepSettersHaveAFloor) {
    CustomFixedUpdate ticker([](float) {});
    // The rate would give a step of 0.0000005, so the floor of 0.000001 applies.
    ticker.SetUpdateRate(2'000'000.0f);
    EXPECT_FLOAT_EQ(ticker.deltaTime(), 0.000001f);
    ticker.SetDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(ticker.deltaTime(), 0.000001f);
    // With the callback first, the number is a rate: 50 calls per second make a step of 0.02.
    CustomFixedUpdate fps([](float) {}, 50.0f);
    EXPECT_FLOAT_EQ(fps.deltaTime(), 0.02f);
}

TEST(CustomFixedUpdate, RealTimeBudgetLeavesStepsOwed) {
    int calls = 0;
    // A budget far below one callback's cost: one step per update, the rest stays owed.
    CustomFixedUpdate ticker(
        0.01f,
        [&calls](float) {
            ++calls;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < until) {
            }
        },
        0.0001f);
    ticker.Update(0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(ticker.timer(), 0.0f);
    // No time is added, so this call comes from the steps still owed.
    ticker.Update(0.0f);
    EXPECT_EQ(calls, 2);
}

TEST(CustomFixedUpdate, ConstructionErrors) {
    try {
        CustomFixedUpdate bad(0.01f, nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "CustomFixedUpdate needs a valid callback");
    }
    try {
        CustomFixedUpdate bad(0.0f, [](float) {});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "TimeStep needs to be greater than 0");
    }
}

} // namespace
