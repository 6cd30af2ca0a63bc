/*
 * Checks how a component type finds, makes and loses its single instance in a scene. Each test
 * uses a type of its own, because the instance and the ended state belong to the type, and
 * destroying an instance leaves Instance() returning null for that type.
 */
#include "core/util/Singleton.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace singletontest {

class Placed : public Zarvo::Singleton<Placed> {};
class Made : public Zarvo::Singleton<Made> {};
class SelfAsking : public Zarvo::Singleton<SelfAsking> {
public:
    // In the test this runs while Instance() is still making the object, so the call re-enters it
    // before it has returned.
    void Awake() override { seenInAwake = Instance(); }
    SelfAsking* seenInAwake = nullptr;
};
class Ended : public Zarvo::Singleton<Ended> {};

} // namespace singletontest

namespace {

using namespace singletontest;

class SingletonTest : public enginetest::EngineFixture {};

TEST_F(SingletonTest, TakesTheInstanceAlreadyInTheScene) {
    Placed* placed = scene->CreateGameObject("Audio")->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(Placed::instance(), placed);
    // Still one object: the lookup did not make a second.
    EXPECT_EQ(scene->ObjectCount(), 1u);
}

TEST_F(SingletonTest, MakesAKeptObjectWhenNoneExists) {
    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) singletontest.Made");
    EXPECT_EQ(Made::Instance(), made);
    // Both the object and the pointer to it must outlast a scene load.
    scene->LoadScene(nullptr);
    EXPECT_TRUE(made->IsAlive());
    EXPECT_EQ(Made::Instance(), made);
}

TEST_F(SingletonTest, AwakeMayAskForItselfWithoutDeadlockOrASecondCopy) {
    SelfAsking* made = SelfAsking::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(scene->FindObjectsOfType<SelfAsking>().size(), 1u);
}

TEST_F(SingletonTest, ADestroyedInstanceEndsTheSingleton) {
    Ended* first = Ended::Instance();
    ASSERT_NE(first, nullptr);
    scene->DestroyImmediate(first->gameObject());
    EXPECT_TRUE(Ended::applicationIsQuitting());
    EXPECT_EQ(Ended::Instance(), nullptr);
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

} // namespace
