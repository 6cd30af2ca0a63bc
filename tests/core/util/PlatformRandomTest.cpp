/*
 * Checks a seeded random generator against fixed reference numbers, so that a seed gives the same
 * integers, bounded values and doubles draw for draw. Each draw advances the state, so one too
 * many or too few shifts everything after it. Some tests therefore run two generators from one
 * seed in step and compare them. The rest cover refused bounds, ranges that reach INT_MAX and
 * generators made without a seed.
 */
#include "core/util/PlatformRandom.h"

#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Zarvo::PlatformRandom;

// Reference sequences from an independent implementation of the algorithm.
struct SequenceCase {
    int32_t seed;
    std::array<int32_t, 8> next;
};

// The sign of a seed does not matter: 42 and -42 share a sequence. INT_MIN, whose magnitude does
// not fit in 32 bits, gives the sequence of INT_MAX.
const SequenceCase SEQUENCES[] = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957, 1945678308, 949569752}},
    {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559, 760389092, 2026928803}},
    {42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476, 1555655117, 1101493307}},
    {-42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476, 1555655117, 1101493307}},
    // MSEED itself: the first seed word is zero.
    {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774, 397011214, 155682087, 1162288123}},
    // Large seeds make the first seed word negative, so the mixing rounds wrap at 32 bits.
    {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955, 1945678308, 949569752}},
    {-INT_MAX,
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955, 1945678308, 949569752}},
    {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955, 1945678308, 949569752}},
    {123456789,
     {1091672793, 381850644, 1335622286, 865414785, 1968738143, 1473299219, 172313993, 1943666776}},
    {-1000000000,
     {1965755388, 874852998, 527432995, 308392674, 2086242696, 518533828, 1061860702, 552112011}},
};

TEST(PlatformRandom, NextMatchesReferenceSequences) {
    for (const SequenceCase& c : SEQUENCES) {
        PlatformRandom rng(c.seed);
        for (size_t i = 0; i < c.next.size(); ++i)
            EXPECT_EQ(rng.Next(), c.next[i]) << "seed " << c.seed << " draw " << i;
    }
}

TEST(PlatformRandom, BoundedDrawsMatchReference) {
    {
        PlatformRandom rng(7);
        const std::vector<int32_t> expected{38, 87, 66, 5, 36, 67, 4, 95};
        for (const int32_t value : expected)
            EXPECT_EQ(rng.Next(100), value);
    }
    {
        // The same seed as in the block above gives the same fractions: 38 of 100 is 0.38, which
        // over ten values gives 3, and -5 + 3 = -2. Likewise 87 gives 8 and then 3.
        PlatformRandom rng(7);
        const std::vector<int32_t> expected{-2, 3, 1, -5, -2, 1};
        for (const int32_t value : expected)
            EXPECT_EQ(rng.Next(-5, 5), value);
    }
    {
        PlatformRandom rng(3);
        const std::vector<double> expected{0.2935192125353586, 0.6975812123611482, 0.8649866608274107,
                                           0.19848998319287317};
        // Compared exactly, without a tolerance, so that a slightly different scaling formula is
        // caught.
        for (const double value : expected)
            EXPECT_EQ(rng.NextDouble(), value);
    }
}

// Ranges wider than MBIG take two samples per draw.
TEST(PlatformRandom, LargeRangeMatchesReference) {
    struct Case {
        int32_t seed;
        int32_t min;
        int32_t max;
        std::vector<int32_t> expected;
    };
    // The row for seed 0 shows the pairs of samples. Its sizes follow draws 1, 3 and 5 of the
    // plain sequence for that seed, 1559595546, 1649316166 and 442452829. The draws between them
    // set the sign: 1755192844 is even and gives a negative value, 1198642031 is odd and gives a
    // positive one.
    const Case cases[] = {
        {0, INT_MIN, INT_MAX, {-1559595548, 1649316165, 442452828, -1945678310, 2099272108, 626863972}},
        {99, INT_MIN, INT_MAX, {-958527985, 2078407143, 1939438417, 566162861, 484264206, -490117083}},
        {5, -2, INT_MAX, {1437063672, 1356095809, 576103446, 1230841583}},
    };
    for (const Case& c : cases) {
        PlatformRandom rng(c.seed);
        for (const int32_t value : c.expected)
            EXPECT_EQ(rng.Next(c.min, c.max), value) << "seed " << c.seed;
    }
}

TEST(PlatformRandom, EqualBoundsConsumeOneDraw) {
    PlatformRandom a(11);
    PlatformRandom b(11);
    EXPECT_EQ(a.Next(3, 3), 3);
    // Only one answer is possible for equal bounds, yet a draw is spent on it, so b has to draw
    // once to stay in step.
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(PlatformRandom, InvalidBoundsThrow) {
    PlatformRandom rng(1);
    EXPECT_THROW(rng.Next(-1), std::invalid_argument);
    EXPECT_THROW(rng.Next(5, 4), std::invalid_argument);
    // The upper bound is exclusive, so one past INT_MAX is the highest that makes sense and two
    // past it is refused.
    EXPECT_THROW(rng.NextInRange(0, int64_t{INT_MAX} + 2), std::invalid_argument);
    // Zero is a valid bound and gives 0, not an error.
    EXPECT_EQ(rng.Next(0), 0);
}

TEST(PlatformRandom, InclusiveUpperBoundAtIntMax) {
    // NextInRange with the bound one past INT_MAX draws like Next(min, max) and can reach INT_MAX.
    PlatformRandom a(5);
    PlatformRandom b(5);
    // Both ranges hold eleven values, and the first starts one higher. The same draw lands at the
    // same place in each, so taking 1 off makes them equal.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.NextInRange(INT_MAX - 10, int64_t{INT_MAX} + 1) - 1, b.Next(INT_MAX - 11, INT_MAX));
    PlatformRandom c(9);
    // Only INT_MAX - 1 and INT_MAX are possible; a sum that wrapped round would be negative and
    // fail.
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE(c.NextInRange(INT_MAX - 1, int64_t{INT_MAX} + 1), INT_MAX - 1);
}

TEST(PlatformRandom, UnseededGeneratorsDiffer) {
    PlatformRandom a;
    PlatformRandom b;
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    for (int i = 0; i < 4; ++i) {
        first.push_back(a.Next());
        second.push_back(b.Next());
    }
    // Whole lists are compared because a single draw from two different generators could agree by
    // chance.
    EXPECT_NE(first, second);
}

} // namespace
