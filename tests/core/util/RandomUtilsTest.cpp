/*
 * Tests the list helpers for shuffling, sampling, rotating and weighted picks. The seeded calls
 * leave their generator behind, and a later plain Shuffle goes on from where it stands, so the
 * order of calls decides the result. Several tests follow that shared generator with a reference
 * one, repeating the same draws and swaps by hand. The rest check that elements survive, that
 * empty lists and bad offsets are handled, and that weights steer the pick.
 */
#include "core/util/RandomUtils.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "core/util/PlatformRandom.h"
#include "engine/Random.h"

namespace {

using Zarvo::PlatformRandom;
using Zarvo::RandomUtils;

// Each value equals its index, so a shuffled list shows directly where every element went.
std::vector<int> Iota(int count) {
    std::vector<int> list(static_cast<size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

// Reference orders from an independent implementation of the algorithm.
TEST(RandomUtils, ShuffleWithSeedMatchesReference) {
    std::vector<int> list = Iota(10);
    RandomUtils::ShuffleWithSeed(list, 2024);
    // The same order that RandomPro's Shuffle gives for seed 2024, so the two shuffles are
    // expected to stay in step.
    EXPECT_EQ(list, (std::vector<int>{7, 5, 2, 8, 9, 0, 3, 4, 6, 1}));
}

TEST(RandomUtils, SeededGeneratorStaysForLaterShuffles) {
    const std::vector<int> list = Iota(10);
    // Besides returning an element, this installs the generator for seed 7 and uses its first
    // draw; the shuffle below continues from the second.
    EXPECT_EQ(RandomUtils::SampleWithSeed(list, 7), 3);
    std::vector<int> shuffled = Iota(10);
    RandomUtils::Shuffle(shuffled);
    EXPECT_EQ(shuffled, (std::vector<int>{9, 1, 6, 3, 7, 4, 2, 0, 5, 8}));

    // A shuffle after ShuffleWithSeed continues that generator's sequence.
    std::vector<std::string> words{"a", "b", "c", "d"};
    // Four words cost three draws, which is why the reference skips three before repeating the
    // shuffle of the points.
    RandomUtils::ShuffleWithSeed(words, 5);
    std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    RandomUtils::Shuffle(points);
    PlatformRandom reference(5);
    for (int i = 0; i < 3; ++i)
        reference.Next();
    std::vector<glm::vec3> expected{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The shuffle written out: for three points, Next(3) picks the partner of index 2, then
    // Next(2) the partner of index 1.
    for (int n = 3; n > 1; --n)
        std::swap(expected[static_cast<size_t>(reference.Next(n))], expected[static_cast<size_t>(n - 1)]);
    EXPECT_EQ(points, expected);
}

// Seeding again with a seed just used starts its sequence from the beginning, not where draws left it.
TEST(RandomUtils, TheSameSeedAgainStartsItsSequenceAfresh) {
    const std::vector<int> list = Iota(1000);
    PlatformRandom reference(11);
    // Because the list holds its own indices, the sampled value equals this draw. It also moves
    // the reference one step on, to where the shuffle has to begin.
    const int first = reference.Next(1000);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(RandomUtils::SampleWithSeed(list, 11), first) << "round " << round;
        std::vector<int> shuffled = Iota(10);
        RandomUtils::Shuffle(shuffled);
        // Works on a copy so that the reference stays just after its first draw and serves both
        // rounds.
        PlatformRandom next = reference;
        std::vector<int> expected = Iota(10);
        for (int n = 10; n > 1; --n)
            std::swap(expected[static_cast<size_t>(next.Next(n))], expected[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(shuffled, expected) << "round " << round;
    }
    // Another seed in between must not bring back the old position of seed 11.
    RandomUtils::SampleWithSeed(list, 12);
    EXPECT_EQ(RandomUtils::SampleWithSeed(list, 11), first) << "after another seed";
}

TEST(RandomUtils, ShuffleKeepsEveryElement) {
    enum class Colour { Red, Green, Blue, Yellow, Pink };
    std::vector<Colour> colours{Colour::Red, Colour::Green, Colour::Blue, Colour::Yellow, Colour::Pink};
    RandomUtils::Shuffle(colours);
    EXPECT_EQ(std::set<Colour>(colours.begin(), colours.end()).size(), 5u);
    std::vector<int> empty;
    // Shuffling nothing is allowed, whereas sampling from an empty list throws because there is no
    // element to return.
    RandomUtils::ShuffleWithSeed(empty, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(RandomUtils, SampleStaysInList) {
    engine::Random::InitState(3);
    const std::vector<int> list{4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RandomUtils::Sample(list));
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
    EXPECT_THROW(RandomUtils::Sample(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(RandomUtils::SampleWithSeed(std::vector<int>{}, 1), std::out_of_range);
}

TEST(RandomUtils, Shift) {
    struct Case {
        int k;
        std::vector<int> expected;
    };
    const std::vector<int> array{0, 1, 2, 3, 4};
    // Shift moves the last k elements to the front: k = 2 turns 0 1 2 3 4 into 3 4 0 1 2. A k
    // equal to the length gives the original order, just as 0 does.
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4}},
        {5, {0, 1, 2, 3, 4}},
        {2, {3, 4, 0, 1, 2}},
        {1, {4, 0, 1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomUtils::Shift(array, c.k), c.expected) << c.k;
    EXPECT_EQ(RandomUtils::Shift(array, 2)[1], 4);
    EXPECT_TRUE(RandomUtils::Shift(std::vector<int>{}, 0).empty());
    // Offsets run from 0 to the length inclusive; 6 and -1 are refused instead of being wrapped
    // round.
    EXPECT_THROW(RandomUtils::Shift(array, 6), std::out_of_range);
    EXPECT_THROW(RandomUtils::Shift(array, -1), std::out_of_range);
}

TEST(RandomUtils, WeightRandom) {
    engine::Random::InitState(9);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{0.0f, 0.0f}), 0);
        EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{0.0f, 1.0f, 0.0f}), 1);
    }
    EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{}), 0);
    int counts[2] = {0, 0};
    for (int i = 0; i < 4000; ++i)
        ++counts[RandomUtils::WeightRandom(std::vector<float>{1.0f, 3.0f})];
    // Index 1 holds 3 of the total weight of 4, hence 0.75. The tolerance of 0.05 allows 200 picks
    // of 4000 either way.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

} // namespace
