/*
 * Checks that reseeding repeats the sequence and that Range keeps its bounds for floats and ints.
 */
#include "engine/Random.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(EngineRandom, InitStateRepeatsTheSequence) {
    engine::Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(engine::Random::Range(0.0f, 10.0f));
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(engine::Random::Range(0.0f, 10.0f), first[static_cast<size_t>(i)]);
}

TEST(EngineRandom, RangesKeepTheirBounds) {
    engine::Random::InitState(7);
    std::set<int> ints;
    for (int i = 0; i < 1000; ++i) {
        ints.insert(engine::Random::Range(-2, 2));
        // The float bounds may come in either order.
        const float f = engine::Random::Range(3.0f, -3.0f);
        EXPECT_TRUE(f >= -3.0f && f <= 3.0f);
        const float v = engine::Random::value();
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
    }
    // The upper int bound is excluded, so 2 must not appear.
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // An empty or reversed int range gives its first argument.
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
    // The distance between these bounds does not fit in a 32-bit int.
    const int wide = engine::Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

} // namespace
