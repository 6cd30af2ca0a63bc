// The trail behind a vehicle through a jump back and a lift: streaks forgotten, the kept time, particles
// stopped and played again.
#include <gtest/gtest.h>

#include "core/ui/CarTrail.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "tests/support/SceneFixture.h"

namespace {

class CarTrailTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::GameObject* car = scene->CreateGameObject("Car");
        trail = car->AddComponent<Zarvo::CarTrail>();
        engine::GameObject* holder = scene->CreateGameObject("TrailHolder", car->transform());
        trail->TrailHolder = holder->transform();
        Frames(1);
    }
    // A trail copy of two ribbons with the given times, the second one off, and a particle system.
    void Dress(float firstTime, float secondTime) {
        engine::GameObject* copy = scene->CreateGameObject("Trail", trail->TrailHolder.Get());
        first = copy->AddComponent<engine::TrailRenderer>();
        first->time = firstTime;
        engine::GameObject* off = scene->CreateGameObject("Second", copy->transform());
        second = off->AddComponent<engine::TrailRenderer>();
        second->time = secondTime;
        off->SetActive(false);
        sparks = copy->AddComponent<engine::ParticleSystem>();
        trail->Trail = copy->transform();
        sparks->Play();
    }
    // A streak of a few points on the active ribbon.
    void Drive() {
        for (int i = 0; i < 4; ++i) {
            trail->transform()->SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            Frames(1);
        }
    }

    Zarvo::CarTrail* trail = nullptr;
    engine::TrailRenderer* first = nullptr;
    engine::TrailRenderer* second = nullptr;
    engine::ParticleSystem* sparks = nullptr;
};

TEST_F(CarTrailTest, AJumpBackLeavesNoStreakAndEveryRibbonTakesTheLastTimeRead) {
    Dress(0.2f, 0.5f);
    Drive();
    ASSERT_GT(first->positionCount(), 1u);

    trail->ResetTrail();
    EXPECT_EQ(first->positionCount(), 0u);
    EXPECT_FALSE(sparks->isPlaying());
    trail->transform()->SetPosition({-3.0f, 0.0f, 0.0f}); // the jump
    Frames(1);
    EXPECT_LE(first->positionCount(), 1u) << "no point kept from the frame of the jump";
    EXPECT_FLOAT_EQ(first->time, 0.5f);
    EXPECT_FLOAT_EQ(second->time, 0.5f) << "the inactive ribbon is reset too";
    EXPECT_TRUE(sparks->isPlaying());
    Drive();
    EXPECT_GT(first->positionCount(), 1u);
}

TEST_F(CarTrailTest, ALiftTurnsTheTrailOffAndNoTrailIsNothingToReset) {
    trail->ResetTrail();
    trail->TurnOffTrail();
    Frames(1); // nothing to do, nothing waiting

    Dress(0.3f, 0.3f);
    Drive();
    trail->TurnOffTrail();
    EXPECT_EQ(first->positionCount(), 0u);
    EXPECT_FALSE(sparks->isPlaying());
    Drive();
    EXPECT_EQ(first->positionCount(), 0u) << "carried off, it draws no streak";
}

} // namespace
