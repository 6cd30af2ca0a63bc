/*
 * Checks the random helpers for ranges and points. Seeded draws are compared with a fixed value,
 * while the others set the engine's random state and then test many draws against their bounds.
 */
#include "core/util/RandomHelper.h"

#include <cstdint>
#include <set>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

using Zarvo::RandomHelper;

TEST(RandomHelper, RangeWithSeedIsFirstDrawOfTheSeed) {
    // Reference: the first Next(-5, 5) of seed 7 from an independent implementation.
    EXPECT_EQ(RandomHelper::RangeWithSeed(7, -5, 5), -2);
    EXPECT_EQ(RandomHelper::RangeWithSeed(7, -5, 5), -2);
    // An empty range returns its bound whatever the seed.
    EXPECT_EQ(RandomHelper::RangeWithSeed(7, 3, 3), 3);
}

TEST(RandomHelper, RangesKeepTheirBounds) {
    engine::Random::InitState(21);
    std::set<int> ints;
    for (int i = 0; i < 500; ++i) {
        ints.insert(RandomHelper::Range(2, 5));
        const float f = RandomHelper::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    // The integer upper bound is exclusive: 2, 3 and 4 turn up and 5 never does.
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(RandomHelper::Range(4, 4), 4);
    // A reversed range returns its first argument and does not throw, unlike RandomPro's Range.
    EXPECT_EQ(RandomHelper::Range(6, 4), 6);
}

TEST(RandomHelper, RandomPointInBounds) {
    engine::Random::InitState(5);
    const glm::vec3 center(1.0f, -2.0f, 10.0f);
    const glm::vec3 size(2.0f, 4.0f, 0.0f);
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 p = RandomHelper::RandomPointInBounds(center, size);
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 2.0f);
        // Size is the full extent, so half lies on each side: -2 plus or minus 2 gives -4 to 0.
        EXPECT_TRUE(p.y >= -4.0f && p.y <= 0.0f);
        // A size of zero on an axis pins the point to the centre exactly.
        EXPECT_EQ(p.z, 10.0f);
    }
}

TEST(RandomHelper, PointInsideColliderIsCarriedToWorldSpace) {
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject("box");
    object->transform()->SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
    object->transform()->SetLocalScale(glm::vec3(2.0f));
    engine::Random::InitState(8);
    const glm::vec3 center(0.0f, 1.0f, 0.0f);
    const glm::vec3 size(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 p = RandomHelper::GetRandomPointInsideCollider(center, size, *object->transform());
        // Local box [-0.5, 0.5] around (0, 1, 0), scaled by 2, moved by 100 on x.
        EXPECT_TRUE(p.x >= 99.0f && p.x <= 101.0f) << p.x;
        // Scale applies to the centre as well: local y runs from 0.5 to 1.5, and doubled that is 1
        // to 3.
        EXPECT_TRUE(p.y >= 1.0f && p.y <= 3.0f) << p.y;
        EXPECT_TRUE(p.z >= -1.0f && p.z <= 1.0f) << p.z;
    }
}

} // namespace
