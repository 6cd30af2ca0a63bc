/*
 * Exercises the pooling of template clones: Clone takes an idle copy when one exists and builds
 * one otherwise, and Destroy puts a pooled copy back as idle. The fixture registers one coin
 * template whose factory counts its runs, so a test can tell a reused copy from a new one. The
 * pools are reached through static calls and outlast a test, so they are cleared on both sides of
 * each one. Later tests cover pose and parent resets, copies lost with their parent, missing
 * templates and a change of current scene.
 */
#include "core/util/PrefabHelper.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Zarvo::PrefabHelper;

class Coin : public engine::Behaviour {
public:
    int value = 5;
};

class PrefabHelperTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PrefabHelper::ClearPools();
        // The factory runs only when a new object is needed, so built counts real constructions.
        // Its pose of (1, 2, 3) and scale of 2 differ from the usual defaults, which makes a
        // missing pose reset visible.
        engine::Templates::Register("Fx/Coin", [this](engine::Scene& s) {
            ++built;
            engine::GameObject* o = s.CreateGameObject("Coin");
            o->transform()->SetLocalPosition({1, 2, 3});
            o->transform()->SetLocalScale({2, 2, 2});
            o->AddComponent<Coin>();
            return o;
        });
    }
    void TearDown() override {
        PrefabHelper::ClearPools();
        EngineFixture::TearDown();
    }
    int built = 0;
};

TEST_F(PrefabHelperTest, ADestroyedCopyIsReusedByTheNextClone) {
    engine::GameObject* first = PrefabHelper::Clone("Fx/Coin");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    PrefabHelper::Destroy(first);
    // Being idle means inactive but still alive, so the old pointer stays usable and can be
    // compared with the next clone.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(PrefabHelper::IdleCount("Fx/Coin"), 1);

    engine::GameObject* again = PrefabHelper::Clone("Fx/Coin");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(built, 1);
    EXPECT_NE(PrefabHelper::Clone("Fx/Coin"), first); // none idle: a new copy
    EXPECT_EQ(built, 2);
}

TEST_F(PrefabHelperTest, SetUpBuildsIdleCopiesInAdvanceOnlyOnce) {
    PrefabHelper::SetUpPrefab("Fx/Coin", 3);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(PrefabHelper::IdleCount("Fx/Coin"), 3);
    // Three copies are already idle, so asking for three again adds none; if the request were
    // additive, built would reach 6.
    PrefabHelper::SetUpPrefab("Fx/Coin", 3); // a second start of the same owner builds nothing more
    EXPECT_EQ(built, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(PrefabHelper::Clone("Fx/Coin"), nullptr);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(PrefabHelper::IdleCount("Fx/Coin"), 0);
}

TEST_F(PrefabHelperTest, DestroyingTwiceDoesNotHandTheSameCopyOutTwice) {
    engine::GameObject* copy = PrefabHelper::Clone("Fx/Coin");
    PrefabHelper::Destroy(copy);
    // The second call must not add another idle entry. With two entries for one object, the two
    // clones below would be the same pointer.
    PrefabHelper::Destroy(copy);
    EXPECT_EQ(PrefabHelper::IdleCount("Fx/Coin"), 1);
    engine::GameObject* a = PrefabHelper::Clone("Fx/Coin");
    engine::GameObject* b = PrefabHelper::Clone("Fx/Coin");
    EXPECT_NE(a, b);
}

TEST_F(PrefabHelperTest, ARecycledCopyComesBackAtTheTemplatePoseUnderItsNewParent) {
    engine::GameObject* slot = scene->CreateGameObject("Slot");
    slot->transform()->SetPosition({10, 0, 0});
    engine::GameObject* copy = PrefabHelper::Clone("Fx/Coin", slot->transform());
    EXPECT_EQ(copy->transform()->parent(), slot->transform());
    EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 2, 3));
    // The template position is kept as local to the parent: slot at (10, 0, 0) plus (1, 2, 3)
    // gives (11, 2, 3).
    EXPECT_EQ(copy->transform()->position(), glm::vec3(11, 2, 3));

    // Spoils the pose before release, so that the checks on the next clone pass only if position,
    // scale and parent are all restored.
    copy->transform()->SetLocalPosition({-5, -5, -5});
    copy->transform()->SetLocalScale({1, 1, 1});
    PrefabHelper::Destroy(copy);
    engine::GameObject* again = PrefabHelper::Clone("Fx/Coin");
    ASSERT_EQ(again, copy);
    EXPECT_EQ(again->transform()->parent(), nullptr);
    EXPECT_EQ(again->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(again->transform()->localScale(), glm::vec3(2, 2, 2));

    again->transform()->SetPosition({0, 0, 0});
    PrefabHelper::Destroy(again);
    EXPECT_EQ(PrefabHelper::CloneTransform("Fx/Coin")->transform()->position(), glm::vec3(1, 2, 3));
}

TEST_F(PrefabHelperTest, CloneOfAComponentType) {
    Coin* coin = PrefabHelper::Clone<Coin>("Fx/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->value, 5);
    EXPECT_EQ(PrefabHelper::Clone<engine::Transform>("Fx/Coin")->gameObject()->name(), "Coin(Clone)");
}

TEST_F(PrefabHelperTest, ACopyDestroyedWithItsParentIsForgotten) {
    engine::GameObject* slot = scene->CreateGameObject("Slot");
    engine::GameObject* copy = PrefabHelper::Clone("Fx/Coin", slot->transform());
    PrefabHelper::Destroy(copy);
    // The idle copy goes down with the slot it was cloned under. The pool must drop that entry, or
    // the next clone would return a dead object; built reaching 2 shows a fresh one was made.
    scene->DestroyImmediate(slot);
    EXPECT_EQ(PrefabHelper::IdleCount("Fx/Coin"), 0);
    engine::GameObject* fresh = PrefabHelper::Clone("Fx/Coin");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(built, 2);
}

TEST_F(PrefabHelperTest, AnObjectFromNoPoolIsReallyDestroyed) {
    engine::GameObject* plain = scene->CreateGameObject("Plain");
    PrefabHelper::Destroy(plain);
    // The destruction is carried out when the scene processes its pending destroys, so the lookup
    // has to come after this call.
    scene->ProcessDestroys();
    EXPECT_EQ(scene->Find("Plain"), nullptr);
    PrefabHelper::Destroy(nullptr);
}

TEST_F(PrefabHelperTest, MissingTemplatesLogAndGiveNothing) {
    EXPECT_EQ(PrefabHelper::Clone(""), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "prefab is null"));
    PrefabHelper::SetUpPrefab("", 2);
    EXPECT_EQ(PrefabHelper::Clone("Fx/Nothing"), nullptr);
    EXPECT_EQ(PrefabHelper::Clone<Coin>("Fx/Nothing"), nullptr);
    PrefabHelper::SetUpPrefab("Fx/Nothing", 2);
    EXPECT_EQ(PrefabHelper::IdleCount("Fx/Nothing"), 0);
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(PrefabHelperTest, IdleCopiesOfAnotherSceneAreNotHandedOut) {
    engine::GameObject* copy = PrefabHelper::Clone("Fx/Coin");
    PrefabHelper::Destroy(copy);
    engine::Scene other;
    engine::Scene::SetCurrent(&other);
    engine::GameObject* here = PrefabHelper::Clone("Fx/Coin");
    ASSERT_NE(here, nullptr);
    // The idle copy belongs to the fixture's scene, so with another scene current the pool must
    // build a new object there.
    EXPECT_NE(here, copy);
    EXPECT_EQ(&here->scene(), &other);
    // Must run before other goes out of scope, otherwise the current scene would point at a dead
    // local during teardown.
    engine::Scene::SetCurrent(scene.get());
}

} // namespace
