/*
 * Samples the easing curves and the key generators for punch, shake and jump as plain functions,
 * with no scene or frames. The EASES table drives both the curve checks and the name round trip,
 * so a curve added there is covered by both. The punch and shake keys are tested mostly by their
 * properties, such as shrinking swings and a final key at rest, rather than by exact numbers.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ease.h"
#include "engine/Random.h"
#include "engine/TweenShapes.h"

using engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// Values at 0.5 worked out from each curve's formula.
const std::vector<EaseCase> EASES = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InSine, 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InOutExpo, 0.5f},
    // Back curves with overshoot s = 1.70158: in(0.5) = 0.125 (s + 1) - 0.25 s.
    {Ease::InBack, 0.125f * 2.70158f - 0.25f * 1.70158f},
    {Ease::OutBack, 1.0f - (0.125f * 2.70158f - 0.25f * 1.70158f)},
    {Ease::InOutBack, 0.5f},
};

TEST(TweenEase, EachCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : EASES) {
        const std::string name(engine::EaseName(c.ease));
        EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f) << name;
        EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f) << name;
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << name;
    }
}

TEST(TweenEase, BackCurvesOvershootByTheStandardAmount) {
    // InBack dips below 0 early; its lowest point for s = 1.70158 is about -0.1.
    float lowest = 1.0f;
    // The lowest point is found by scanning the curve in steps of 0.001; with the cubic given in
    // the table it lies near t = 0.42.
    for (int i = 0; i <= 1000; ++i)
        lowest = std::min(lowest, engine::EaseValue(Ease::InBack, i / 1000.0f));
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    // OutBack mirrors InBack, so at 0.7 it is 1 - in(0.3), about 1.08; an overshoot of 3 raises
    // that to about 1.16.
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.0f);
    // A bigger overshoot goes further.
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f, 3.0f), engine::EaseValue(Ease::OutBack, 0.7f));
}

TEST(TweenEase, OutOfRangeAndNaNProgressClamp) {
    EXPECT_EQ(engine::EaseValue(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(Ease::InBack, 2.0f), 1.0f);
    // NaN fails both comparisons of an ordinary clamp and would pass straight through, so it needs
    // its own answer, the start of the curve.
    EXPECT_EQ(engine::EaseValue(Ease::OutQuad, std::nanf("")), 0.0f);
}

TEST(TweenEase, DefaultIsOutQuad) {
    EXPECT_EQ(engine::DEFAULT_EASE, Ease::OutQuad);
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesGiveNone) {
    for (const EaseCase& c : EASES)
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(c.ease)), c.ease);
    EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
    // Lookup is case-sensitive, and a miss is an empty optional, not a default curve.
    EXPECT_FALSE(engine::EaseFromName("outback").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

TEST(TweenShapes, PunchSwingsOutThenBackSmallerAndEndsAtRest) {
    const auto keys = engine::TweenShapes::PunchKeys(glm::vec3(0, 0, 30), 0.5f, 10, 1.0f);
    ASSERT_EQ(keys.size(), 6u); // 5 swings
    EXPECT_EQ(keys.front(), glm::vec3(0.0f));
    EXPECT_EQ(keys.back(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(keys[1].z, 30.0f);
    EXPECT_LT(keys[2].z, 0.0f);
    for (size_t i = 2; i + 1 < keys.size(); ++i)
        EXPECT_LT(std::abs(keys[i].z), std::abs(keys[i - 1].z));
    // Without elasticity it never swings past the start.
    for (const glm::vec3& k : engine::TweenShapes::PunchKeys(glm::vec3(1, 0, 0), 0.5f, 10, 0.0f))
        EXPECT_GE(k.x, 0.0f);
}

TEST(TweenShapes, ShakeStaysWithinStrengthFadesAndEndsAtRest) {
    // A fixed seed makes the random keys repeat from run to run.
    engine::Random::InitState(7);
    const auto keys =
        engine::TweenShapes::ShakeKeys(glm::vec3(0.5f, 0.5f, 0.0f), 1.0f, 10, 90.0f, true, true);
    ASSERT_EQ(keys.size(), 11u);
    EXPECT_EQ(keys.back(), glm::vec3(0.0f));
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        EXPECT_EQ(keys[i].z, 0.0f);
        // The strength vector is about 0.71 long, yet the offset is held to 0.5, the strength
        // along one axis.
        EXPECT_LE(glm::length(keys[i]), 0.5f + 1e-5f);
    }
    EXPECT_GT(glm::length(keys[1]), glm::length(keys[9]));
}

TEST(TweenShapes, JumpArcsPeakAtPowerAndLandBetween) {
    // Two jumps split the progress in halves: the first peaks at 0.25 and lands at 0.5.
    EXPECT_FLOAT_EQ(engine::TweenShapes::JumpHeight(0.25f, 2.0f, 2), 2.0f);
    EXPECT_FLOAT_EQ(engine::TweenShapes::JumpHeight(0.5f, 2.0f, 2), 0.0f);
    EXPECT_FLOAT_EQ(engine::TweenShapes::JumpHeight(1.0f, 2.0f, 2), 0.0f);
    EXPECT_FLOAT_EQ(engine::TweenShapes::JumpHeight(0.5f, 1.5f, 1), 1.5f);
}

} // namespace
