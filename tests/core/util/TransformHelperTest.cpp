/*
 * Checks the transform helpers on live scene objects: setters for a single axis, a turn limited by
 * frame time, and the size and scale that fit a sprite over a grid. Rotations are compared by
 * angle where Euler values could be ambiguous.
 */
#include "core/util/TransformHelper.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Zarvo::TransformHelper;

class TransformHelperTest : public enginetest::EngineFixture {};

// The dot product of two unit quaternions is the cosine of half the angle between them. fabs is
// needed because q and -q are the same rotation, and min keeps rounding above 1 from making acos
// return NaN.
float Degrees(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformHelperTest, SettersReplaceOneAxisOnly) {
    engine::GameObject* parent = scene->CreateGameObject("Parent");
    parent->transform()->SetPosition({10, 20, 30});
    engine::GameObject* child = scene->CreateGameObject("Child", parent->transform());
    engine::Transform& t = *child->transform();
    t.SetLocalPosition({1, 2, 3});

    // The child starts at (11, 22, 33) in the world, its parent's position plus (1, 2, 3), so only
    // x may change.
    TransformHelper::SetX(t, 0.0f);
    ExpectNear(t.position(), {0, 22, 33});
    TransformHelper::SetY(t, 5.0f);
    TransformHelper::SetZ(t, -1.0f);
    ExpectNear(t.position(), {0, 5, -1});
    TransformHelper::SetLocalX(t, 7.0f);
    // y and z are the world values set above less the parent's: 5 - 20 = -15 and -1 - 30 = -31.
    ExpectNear(t.localPosition(), {7, -15, -31});
    TransformHelper::SetLocalY(t, 0.0f);
    TransformHelper::SetLocalZ(t, 0.5f);
    ExpectNear(t.localPosition(), {7, 0, 0.5f});

    TransformHelper::SetRotateY(t, 90.0f);
    ExpectNear(t.eulerAngles(), {0, 90, 0});
    TransformHelper::SetRotateX(t, 30.0f);
    ExpectNear(t.eulerAngles(), {30, 90, 0});
}

TEST_F(TransformHelperTest, SetRotateZTurnsAtMost1500DegreesPerSecond) {
    engine::Transform& t = *scene->CreateGameObject("Car")->transform();
    Frame(0.05); // 75 degrees per call
    TransformHelper::SetRotateZ(t, 90.0f);
    EXPECT_NEAR(t.eulerAngles().z, 75.0f, 1e-3f);
    // Only 15 degrees are left, less than the step of 75, so the turn must stop at the target and
    // not overshoot.
    TransformHelper::SetRotateZ(t, 90.0f);
    EXPECT_NEAR(t.eulerAngles().z, 90.0f, 1e-3f);
    TransformHelper::SetRotateZ(t, 90.0f); // arrived: stays exactly there
    EXPECT_NEAR(t.eulerAngles().z, 90.0f, 1e-3f);
    TransformHelper::SetRotateZ(t, -90.0f); // half a turn away: still 75 degrees a step
    // At exactly half a turn either direction is as short, so the test measures the angle covered
    // and not the resulting z.
    EXPECT_NEAR(Degrees(t.rotation(), engine::Transform::Euler({0, 0, 90})), 75.0f, 1e-2f);
}

TEST_F(TransformHelperTest, GridExtentAndSpriteFit) {
    // Gaps lie only between cells: 3 x 1 + 2 x 0.1 = 3.2 and 2 x 1 + 1 x 0.1 = 2.1. A single cell
    // has no gap.
    EXPECT_EQ(TransformHelper::GetSizeGridsFit({1, 1}, 3, 2, 0.1f), glm::vec3(3.2f, 2.1f, 0.0f));
    EXPECT_EQ(TransformHelper::GetSizeGridsFit({2, 0.5f}, 1, 1, 0.3f), glm::vec3(2.0f, 0.5f, 0.0f));
    // Extent (3.2, 2.1) over a 1.6 x 0.7 sprite; a quarter turn swaps the extents.
    ExpectNear(TransformHelper::GetScaleSpriteFit({1.6f, 0.7f}, {1, 1}, 3, 2, 0.1f, 0.0f),
               {2.0f, 3.0f, 1.0f});
    for (const float angle : {90.0f, 270.0f, -90.0f})
        ExpectNear(TransformHelper::GetScaleSpriteFit({2.1f, 3.2f}, {1, 1}, 3, 2, 0.1f, angle),
                   {1.0f, 1.0f, 1.0f});
    ExpectNear(TransformHelper::GetScaleSpriteFit({2.1f, 3.2f}, {1, 1}, 3, 2, 0.1f, 180.0f),
               {3.2f / 2.1f, 2.1f / 3.2f, 1.0f});
}

} // namespace
