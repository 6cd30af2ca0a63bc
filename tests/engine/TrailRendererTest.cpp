// Trail renderers over frames: the points an object leaves, their ageing out, the ribbon they draw.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

namespace {

using engine::TrailRenderer;
using enginetest::EngineFixture;

constexpr double DT = 0.125;

class EngineTrail : public EngineFixture {
protected:
    TrailRenderer* Make(float time) {
        engine::GameObject* go = scene->CreateGameObject("Trail");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->time = time;
        trail->minVertexDistance = 0.1f;
        return trail;
    }
    // Moves the object x units along +x each frame.
    void Drive(TrailRenderer* trail, int frames, float x) {
        for (int i = 0; i < frames; ++i) {
            trail->transform()->SetPosition(trail->transform()->position() + glm::vec3(x, 0.0f, 0.0f));
            Frames(1, DT);
        }
    }
};

TEST_F(EngineTrail, PointsFollowTheObjectAndAgeOutAfterTheirTime) {
    TrailRenderer* trail = Make(0.5f);
    Frames(1, DT);
    Drive(trail, 3, 1.0f);
    ASSERT_EQ(trail->positionCount(), 4u);
    // Oldest first, the newest where the object is now.
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 0.0f);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, 3.0f);

    // Standing still adds nothing; the old points go once they are 0.5 s old, and a lone point at the
    // object draws nothing.
    Frames(2, DT);
    EXPECT_EQ(trail->positionCount(), 2u);
    Frames(3, DT);
    EXPECT_LE(trail->positionCount(), 1u);
    std::vector<engine::ShapeDraw> ribbon;
    trail->CollectShapes(*scene->CreateGameObject("Eye")->AddComponent<engine::Camera>(), ribbon);
    EXPECT_TRUE(ribbon.empty());
}

TEST_F(EngineTrail, SmallStepsWaitForTheMinimumDistanceAndNotEmittingKeepsNone) {
    TrailRenderer* trail = Make(10.0f);
    Frames(1, DT);
    Drive(trail, 4, 0.04f); // 0.16 in all: one new point after 0.12
    EXPECT_EQ(trail->positionCount(), 2u);
    trail->emitting = false;
    Drive(trail, 3, 1.0f);
    EXPECT_EQ(trail->positionCount(), 2u);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0u);
}

TEST_F(EngineTrail, TheRibbonLiesAlongThePathNarrowingAndFadingTowardsItsEnd) {
    TrailRenderer* trail = Make(1.0f);
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    trail->startColor = engine::Color::White();
    trail->endColor = engine::Color::White().WithAlpha(0.0f);
    Frames(1, DT);
    Drive(trail, 3, 1.0f);
    std::vector<engine::ShapeDraw> ribbon;
    trail->CollectShapes(*scene->CreateGameObject("Eye")->AddComponent<engine::Camera>(), ribbon);
    ASSERT_EQ(ribbon.size(), 3u);
    for (size_t i = 0; i < ribbon.size(); ++i) {
        const glm::mat4& m = ribbon[i].model;
        // Each piece spans one step along x, centred between its points, lying in the x-y plane.
        EXPECT_NEAR(glm::length(glm::vec3(m[0])), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(m[3].x, 0.5f + static_cast<float>(i), 1e-5f) << i;
        EXPECT_NEAR(m[3].z, 0.0f, 1e-5f) << i;
        if (i > 0) {
            EXPECT_GT(glm::length(glm::vec3(m[1])), glm::length(glm::vec3(ribbon[i - 1].model[1]))) << i;
            EXPECT_GT(ribbon[i].color.a, ribbon[i - 1].color.a) << i;
        }
    }
    // Switched off, the trail forgets its points.
    trail->gameObject()->SetActive(false);
    EXPECT_EQ(trail->positionCount(), 0u);
}

} // namespace
