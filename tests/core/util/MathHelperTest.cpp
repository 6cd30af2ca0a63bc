/*
 * Checks number helpers: linear maps, clamping, vector products and quotients, rounding, and
 * random picks of an index by weight or by exclusion lists. The plain functions are tested on
 * fixed values. The random ones draw from a generator that SetRandomSeed restarts, so tests that
 * depend on the draws seed it first, then look at the set of indexes seen, their frequency or the
 * repeated sequence. When the exclusion lists leave no index, the result is -1 and an error goes
 * to the engine log.
 */
#include "core/util/MathHelper.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using Zarvo::MathHelper;

TEST(MathHelper, LinearMapsAreNotClamped) {
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(2.0f, 4.0f, -1.0f), 0.0f);
    // The fraction is measured from the first bound: (5 - 2) / (4 - 2) = 1.5. Reversed bounds work
    // the same way: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(MathHelper::InvLerp(2.0f, 4.0f, 5.0f), 1.5f);
    EXPECT_FLOAT_EQ(MathHelper::InvLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // 10..20 onto 100..0: a reversed target works like any other.
    EXPECT_FLOAT_EQ(MathHelper::Remap(10.0f, 20.0f, 100.0f, 0.0f, 12.5f), 75.0f);
    // 30 lies two source spans beyond 10, so the result lies two target spans of -100 beyond 100:
    // 100 - 200 = -100.
    EXPECT_FLOAT_EQ(MathHelper::Remap(10.0f, 20.0f, 100.0f, 0.0f, 30.0f), -100.0f);
}

// The order matters only for crossed bounds: with 8 and 2, 5 is raised to 8 and then lowered to 2,
// while lowering first would end at 8.
TEST(MathHelper, ClampIntRaisesFirstThenLowers) {
    EXPECT_EQ(MathHelper::ClampInt(5, 0, 10), 5);
    EXPECT_EQ(MathHelper::ClampInt(-3, 0, 10), 0);
    EXPECT_EQ(MathHelper::ClampInt(30, 0, 10), 10);
    EXPECT_EQ(MathHelper::ClampInt(5, 8, 2), 2); // crossed bounds: the maximum wins
}

TEST(MathHelper, VectorsPerComponent) {
    EXPECT_EQ(MathHelper::MultiplyVector({1, 2, 3}, {4, 5, -6}), glm::vec3(4, 10, -18));
    EXPECT_EQ(MathHelper::DivideVector({4, 10, 9}, {2, 5, -3}), glm::vec3(2, 2, -3));
}

TEST(MathHelper, RoundCeilToInt) {
    struct Case {
        float f;
        int rounded;
    };
    // Positive halves go up, 2.5 to 3 and 0.5 to 1, but negative halves go to the even neighbour:
    // -2.5 to -2, -1.5 to -2 and -3.5 to -4. NaN gives 0, and values beyond the int range are held
    // at its ends, because a direct cast of them is undefined in C++.
    const Case cases[] = {
        {2.5f, 3},
        {0.5f, 1},
        {1.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-2.5f, -2},
        {-3.5f, -4},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.0f, 0},
        {7.0f, 7},
        {-1.5f, -2},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathHelper::RoundCeilToInt(c.f), c.rounded) << c.f;
    EXPECT_EQ(MathHelper::RoundCeilToIntGreaterZero(0.2f), 1);
    // Only a rounded 0 is lifted to 1: 0.2 and -0.5 both round to 0 and give 1, whereas -1.2
    // rounds to -1 and stays negative.
    EXPECT_EQ(MathHelper::RoundCeilToIntGreaterZero(-0.5f), 1);
    EXPECT_EQ(MathHelper::RoundCeilToIntGreaterZero(2.5f), 3);
    EXPECT_EQ(MathHelper::RoundCeilToIntGreaterZero(-1.2f), -1);
}

TEST(MathHelper, WeightedIndexPicksOnlyPositiveWeights) {
    MathHelper::SetRandomSeed(11);
    const std::vector<int> lastOnly{0, 0, 5};
    // A negative weight never wins but shrinks the total: index 3 wins only for r in (3, 4], a quarter.
    const std::vector<float> withNegative{-1.0f, 3.0f, 0.0f, 2.0f};
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(lastOnly, 3), 2);
        ++counts[MathHelper::GetRandomIndexByRatioList(withNegative, 4)];
    }
    // count looks a key up without adding it; counts[0] would insert an entry.
    EXPECT_EQ(counts.count(0), 0u);
    EXPECT_EQ(counts.count(2), 0u);
    // Over 2000 draws a share of 0.25 has a standard deviation of about 0.01, so the tolerance is
    // about four of them.
    EXPECT_NEAR(counts[3] / 2000.0, 0.25, 0.04);
    EXPECT_EQ(counts[1] + counts[3], 2000);
}

TEST(MathHelper, WeightedIndexFollowsTheWeights) {
    MathHelper::SetRandomSeed(3);
    const std::vector<float> weights{1.0f, 3.0f};
    int second = 0;
    constexpr int DRAWS = 4000;
    for (int i = 0; i < DRAWS; ++i)
        second += MathHelper::GetRandomIndexByRatioList(weights, 2);
    // The index is 0 or 1, so the sum counts the picks of index 1, expected at 3 / (1 + 3) = 0.75.
    EXPECT_NEAR(static_cast<double>(second) / DRAWS, 0.75, 0.04);
}

TEST(MathHelper, WeightedIndexFallsBackToAUniformPick) {
    MathHelper::SetRandomSeed(5);
    const std::vector<int> zeros{0, 0, 0};
    std::set<int> fromZeros, fromNone;
    for (int i = 0; i < 500; ++i) {
        // The second argument, not the length of the list, sets the range of the uniform pick:
        // three zero weights with a count of 4 give 0 to 3.
        fromZeros.insert(MathHelper::GetRandomIndexByRatioList(zeros, 4));
        fromNone.insert(MathHelper::GetRandomIndexByRatioList(std::span<const int>{}, 3));
    }
    EXPECT_EQ(fromZeros, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(fromNone, (std::set<int>{0, 1, 2}));
}

TEST(MathHelper, SetRandomSeedRepeatsTheSequence) {
    const std::vector<float> weights{1.0f, 1.0f, 1.0f, 1.0f};
    auto draw = [&] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(MathHelper::GetRandomIndexByRatioList(weights, 4));
        return out;
    };
    MathHelper::SetRandomSeed(42);
    const auto a = draw();
    MathHelper::SetRandomSeed(42);
    EXPECT_EQ(draw(), a);
}

TEST(MathHelper, IndexOutsideTheUsedAndExcludedLists) {
    MathHelper::SetRandomSeed(9);
    const std::vector<int> used{0, 2};
    // 2 stands in both lists and is still excluded just once: 0, 2 and 4 go, which leaves 1, 3 and
    // 5 out of six.
    const std::vector<int> exclude{4, 2};
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(MathHelper::GetRandomIndexByList(used, 6, exclude));
    EXPECT_EQ(seen, (std::set<int>{1, 3, 5}));
    seen.clear();
    for (int i = 0; i < 300; ++i)
        seen.insert(MathHelper::GetRandomIndexByList(used, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
    // Out-of-range entries in the lists exclude nothing.
    EXPECT_EQ(MathHelper::GetRandomIndexByList({-1, 7}, 1), 0);
}

TEST(MathHelper, NoIndexLeftGivesMinusOneAndAnError) {
    engine::Debug::SetStderrEcho(false);
    std::vector<std::string> errors;
    const int id = engine::Debug::Subscribe([&](const std::string& m, const std::string&, engine::LogType t) {
        // Other kinds of message are ignored, so the total is one error for each of the three
        // failing calls.
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    EXPECT_EQ(MathHelper::GetRandomIndexByList({0, 1}, 2), -1);
    EXPECT_EQ(MathHelper::GetRandomIndexByList({}, 2, {0, 1}), -1);
    EXPECT_EQ(MathHelper::GetRandomIndexByList({}, 0), -1);
    engine::Debug::Unsubscribe(id);
    engine::Debug::SetStderrEcho(true);
    EXPECT_EQ(errors.size(), 3u);
}

} // namespace
