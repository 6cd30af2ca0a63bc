/*
 * Pins down the exact output of a seeded generator and how many draws each operation consumes.
 * Some tests compare with stored reference values; others run a second generator with the same
 * seed beside the first and check that both still agree afterwards. Draw counts matter because one
 * draw more or less shifts every later result for that seed. The remaining tests cover bounds,
 * empty input and the weighted pick when rounding leaves no running total above the threshold.
 */
#include "core/util/RandomPro.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/util/PlatformRandom.h"

namespace {

using Zarvo::PlatformRandom;
using Zarvo::RandomPro;

// Comparing bit patterns makes a difference in the last bit fail, and also tells 0.0f from -0.0f,
// which an ordinary float comparison treats as equal.
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

// Reference values below come from an independent implementation of the algorithm.

TEST(RandomPro, FloatRangeMatchesReferenceBits) {
    RandomPro rng(11);
    const uint32_t expected[] = {0x40402bce, 0xc0387622, 0x40321050, 0x410f53ce, 0xbf909e24};
    for (const uint32_t bits : expected)
        EXPECT_EQ(Bits(rng.Range(-3.5f, 10.25f)), bits);
}

TEST(RandomPro, InsideUnitSphereMatchesReferenceBits) {
    RandomPro rng(11);
    const glm::vec3 a = rng.InsideUnitSphere();
    const glm::vec3 b = rng.InsideUnitSphere();
    EXPECT_EQ(Bits(a.x), 0xbd5dd340u);
    EXPECT_EQ(Bits(a.y), 0xbf68feeau);
    EXPECT_EQ(Bits(a.z), 0xbdb09380u);
    EXPECT_EQ(Bits(b.x), 0x3f4fe39eu);
    EXPECT_EQ(Bits(b.y), 0xbf27be4cu);
    EXPECT_EQ(Bits(b.z), 0xbf280efcu);
}

TEST(RandomPro, IntegerDrawsMatchReference) {
    RandomPro dice(99);
    const std::vector<int32_t> rolls{3, 6, 6, 5, 6, 1, 2, 1, 2, 5};
    for (const int32_t roll : rolls)
        EXPECT_EQ(dice.RangeFromTo(1, 6), roll);

    // Each operation gets a generator of its own, so a change in how many draws one of them takes
    // cannot upset the reference values of the next.
    RandomPro coin(5);
    const std::vector<bool> flips{false, false, false, true,  false, true,
                                  false, true,  true,  false, true,  false};
    for (const bool flip : flips)
        EXPECT_EQ(coin.BinaryChoice(), flip);

    RandomPro weighted(21);
    const std::vector<float> weights{0.5f, 1.25f, 3.0f, 0.1f};
    const std::vector<int> picks{2, 2, 2, 0, 2, 2, 1, 2, 2, 0};
    for (const int pick : picks)
        EXPECT_EQ(weighted.WeightRandom(weights), pick);

    RandomPro shuffler(2024);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    shuffler.Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{7, 5, 2, 8, 9, 0, 3, 4, 6, 1}));
}

// Draws every operation once, so two generators can be compared over a mixed sequence.
std::vector<double> MixedDraws(RandomPro& rng) {
    std::vector<double> out;
    std::vector<int> list{1, 2, 3, 4, 5};
    for (int round = 0; round < 20; ++round) {
        // Integers, booleans and floats all convert to double without loss, so comparing the
        // collected vectors is an exact comparison of every draw.
        out.push_back(rng.RangeFromTo(-3, 3));
        out.push_back(rng.Range(0, 1000));
        out.push_back(rng.Range(-1.0f, 1.0f));
        out.push_back(rng.BinaryChoice());
        const glm::vec3 p = rng.InsideUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
        out.push_back(rng.WeightRandom(std::vector<float>{1.0f, 2.0f}));
        out.push_back(rng.Sample(list));
        out.push_back(rng.SampleWhere(list, [](int v) { return v > 3; }));
        // The shuffled order carries over into the next round, so one differing draw also changes
        // later samples.
        rng.Shuffle(list);
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

TEST(RandomPro, SameSeedSameSequenceAndSignIgnored) {
    for (const int32_t seed : {0, 17, 123456, INT_MAX}) {
        RandomPro a(seed);
        RandomPro b(seed);
        // Every seed in the list can be negated without overflow, since -INT_MAX still fits in 32
        // bits.
        RandomPro negated(-seed);
        const std::vector<double> first = MixedDraws(a);
        EXPECT_EQ(first, MixedDraws(b)) << seed;
        EXPECT_EQ(first, MixedDraws(negated)) << seed;
    }
    // INT_MIN has no positive counterpart in 32 bits, so its sign cannot simply be dropped; it is
    // expected to act as INT_MAX.
    RandomPro smallest(INT_MIN);
    RandomPro largest(INT_MAX);
    EXPECT_EQ(MixedDraws(smallest), MixedDraws(largest));
}

TEST(RandomPro, EmptyRangesReturnTheBoundAndConsumeADraw) {
    RandomPro a(4);
    RandomPro b(4);
    EXPECT_EQ(a.RangeFromTo(3, 3), 3);
    EXPECT_EQ(a.Range(3, 3), 3);
    // Two ordinary draws stand in for the two empty ranges above. The generators agree on the next
    // value only if each empty range also used up one draw; the wide range of 1 << 30 makes a
    // chance match unlikely.
    b.Range(0, 10);
    b.Range(0, 10);
    EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
}

TEST(RandomPro, RangeBounds) {
    RandomPro rng(8);
    for (int i = 0; i < 2000; ++i) {
        const int32_t inclusive = rng.RangeFromTo(-2, 2);
        EXPECT_TRUE(inclusive >= -2 && inclusive <= 2);
        // RangeFromTo includes its upper bound while the integer Range excludes it, so 2 is
        // allowed above and not here.
        const int32_t exclusive = rng.Range(-2, 2);
        EXPECT_TRUE(exclusive >= -2 && exclusive < 2);
        const float f = rng.Range(1.5f, 2.5f);
        EXPECT_TRUE(f >= 1.5f && f <= 2.5f);
        const glm::vec3 p = rng.InsideUnitSphere();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_TRUE(p[axis] >= -1.0f && p[axis] < 1.0f);
    }
    // The inclusive range may end at INT_MAX without overflowing.
    for (int i = 0; i < 100; ++i)
        EXPECT_GE(rng.RangeFromTo(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    // Only a reversed range is an error; equal bounds are accepted.
    EXPECT_THROW(rng.Range(2, 1), std::invalid_argument);
}

TEST(RandomPro, BinaryChoiceIsSampleAtLeastHalf) {
    RandomPro coin(31);
    PlatformRandom reference(31);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(coin.BinaryChoice(), reference.NextDouble() >= 0.5);
}

TEST(RandomPro, WeightRandomEdgeLists) {
    RandomPro rng(12);
    for (int i = 0; i < 500; ++i) {
        // With no weight to win, the pick falls back to index 0. The next two lines show that a
        // zero weight is not picked when another is positive, whichever side it stands on.
        EXPECT_EQ(rng.WeightRandom(std::vector<float>{0.0f, 0.0f, 0.0f}), 0);
        EXPECT_EQ(rng.WeightRandom(std::vector<float>{0.0f, 1.0f}), 1);
        EXPECT_EQ(rng.WeightRandom(std::vector<float>{2.0f, 0.0f}), 0);
    }
    // An empty list still draws once.
    RandomPro a(12);
    RandomPro b(12);
    EXPECT_EQ(a.WeightRandom(std::vector<float>{}), 0);
    // One float draw on the second generator matches the draw taken for the empty list, so the
    // integers below must agree.
    b.Range(0.0f, 1.0f);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(RandomPro, WeightRandomWhenTheThresholdRoundsUpToTheTotal) {
    // The first draw of this seed is so close to 1 that it rounds to 1.0f, so the threshold equals the total
    // and no running total lies above it: index 0 takes it, unless index 0 cannot be picked.
    constexpr int32_t SEED = 24917099;
    RandomPro probe(SEED);
    // Confirms the premise first: if this seed stopped giving 1.0f, the cases below would no
    // longer reach the fallback they are meant to test.
    ASSERT_EQ(probe.Range(0.0f, 1.0f), 1.0f);
    // The fallback takes the first positive weight. For {0, 0, 4, 1} the threshold is 5 and the
    // running totals are 0, 0, 4, 5; none exceeds 5, so index 2 is expected. For {-1, 0, 3} the
    // total is 2 and the totals run -1, -1, 2, again giving index 2. With no positive weight the
    // answer is 0.
    const struct {
        std::vector<float> weights;
        int expected;
    } cases[] = {
        {{1.0f, 2.0f, 3.0f}, 0},       {{1.0f, 0.0f}, 0},        {{0.0f, 1.0f, 0.0f}, 1},
        {{0.0f, 2.0f, 5.0f}, 1}, // the first positive weight, not the last
        {{0.0f, 0.0f, 4.0f, 1.0f}, 2}, {{-1.0f, 0.0f, 3.0f}, 2}, {{0.0f, 0.0f}, 0},
    };
    for (const auto& c : cases) {
        // A new generator for each case, because it is the seed's first draw that rounds to 1.0f.
        RandomPro rng(SEED);
        EXPECT_EQ(rng.WeightRandom(c.weights), c.expected)
            << c.weights.size() << " weights, first " << c.weights[0];
    }
}

TEST(RandomPro, WeightRandomOverDictionary) {
    const std::map<std::string, float> dict{{"gold", 1.0f}, {"hint", 0.0f}, {"plane", 3.0f}};
    // Same order as the map, which iterates by key: gold, hint, plane. An index picked from this
    // list therefore names the matching map entry.
    const std::vector<float> weights{1.0f, 0.0f, 3.0f};
    RandomPro a(77);
    RandomPro b(77);
    for (int i = 0; i < 200; ++i) {
        const auto [key, weight] = a.WeightRandom(dict);
        const int index = b.WeightRandom(weights);
        auto it = dict.begin();
        std::advance(it, index);
        EXPECT_EQ(key, it->first);
        EXPECT_EQ(weight, it->second);
    }
    const std::vector<std::pair<int, float>> pairs{{5, 0.0f}, {9, 1.0f}};
    EXPECT_EQ(a.WeightRandom(pairs).first, 9);
    // An empty dictionary has no entry to return, so it throws, whereas an empty list of weights
    // gives index 0.
    EXPECT_THROW(a.WeightRandom(std::map<int, float>{}), std::out_of_range);
}

TEST(RandomPro, SampleAndSampleWhere) {
    RandomPro rng(8);
    const std::vector<int> values{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Five values qualify and the first in list order is 11; the expected 15 shows that the result
    // depends on the seed and not on list order alone.
    EXPECT_EQ(rng.SampleWhere(values, [](int v) { return v % 2 == 1; }), 15);

    std::vector<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.push_back(rng.Sample(values));
    for (const int v : seen)
        EXPECT_TRUE(v >= 10 && v <= 19);
    // All ten values must have appeared, so neither end of the list is left out.
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), values.size());

    EXPECT_THROW(rng.Sample(std::vector<int>{}), std::out_of_range);
}

TEST(RandomPro, SampleWhereWithoutMatchReturnsDefaultAfterCountMinusOneDraws) {
    const std::vector<std::shared_ptr<int>> values{std::make_shared<int>(1), std::make_shared<int>(2),
                                                   std::make_shared<int>(3), std::make_shared<int>(4)};
    RandomPro a(40);
    PlatformRandom b(40);
    // Shared pointers make the default result recognisable as null. Four elements without a match
    // cost three draws, which the loop below repeats on the reference generator.
    EXPECT_EQ(a.SampleWhere(values, [](const std::shared_ptr<int>& v) { return *v > 10; }), nullptr);
    for (int i = 0; i < 3; ++i)
        b.Next();
    EXPECT_EQ(a.Range(0, 1 << 30), b.Next(0, 1 << 30));

    RandomPro c(40);
    PlatformRandom d(40);
    // An empty list gives the default value and takes no draw, so both generators are still at
    // their start on the next line.
    EXPECT_EQ(c.SampleWhere(std::vector<int>{}, [](int) { return true; }), 0);
    EXPECT_EQ(c.Range(0, 1 << 30), d.Next(0, 1 << 30));
}

TEST(RandomPro, ShuffleKeepsElementsAndDrawsCountMinusOne) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{50}}) {
        std::vector<std::string> list;
        for (size_t i = 0; i < count; ++i)
            list.push_back(std::to_string(i));
        RandomPro a(3);
        PlatformRandom b(3);
        std::vector<std::string> shuffled = list;
        a.Shuffle(shuffled);
        std::vector<std::string> sorted = shuffled;
        // Strings sort as text, with "10" before "2"; that is harmless because both lists are
        // sorted the same way.
        std::sort(sorted.begin(), sorted.end());
        std::sort(list.begin(), list.end());
        EXPECT_EQ(sorted, list) << count;
        // Starting at 1 gives count - 1 draws: six for 7 elements, and none for 0 or 1.
        for (size_t i = 1; i < count; ++i)
            b.Next();
        EXPECT_EQ(a.Range(0, 1 << 30), b.Next(0, 1 << 30)) << count;
    }
}

} // namespace
