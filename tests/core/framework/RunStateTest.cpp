// What the framework keeps for a run (registries, the bus, look-up caches, singletons) goes with the run:
// after a reset, the next run, or the next test, sees nothing of the one before.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/framework/BaseBehaviour.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/util/Singleton.h"
#include "engine/Log.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"

namespace runstatetest {

struct Record {
    int value = 5;
};
class Widget : public engine::Behaviour {};
class Music : public Zarvo::Singleton<Music> {};

int s_Observed = 0;

} // namespace runstatetest

namespace {

using namespace runstatetest;

class RunStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RunContext::Reset();
        engine::Debug::SetStderrEcho(false);
        NewRun();
    }
    void TearDown() override {
        m_Old.reset();
        m_Scene.reset();
        engine::RunContext::Reset();
        engine::Debug::SetStderrEcho(true);
    }
    // The next run: the scene of this one is kept alive (as a leaking test would), the context reset.
    void NextRun() {
        m_Old = std::move(m_Scene);
        engine::RunContext::Reset();
        NewRun();
    }
    void NewRun() {
        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
    }
    std::unique_ptr<engine::Scene> m_Scene;
    std::unique_ptr<engine::Scene> m_Old;
};

TEST_F(RunStateTest, RegistriesOfTheRunBeforeAreEmpty) {
    Zarvo::Pool::Get<Record>()->value = 8;
    Widget* widget = m_Scene->CreateGameObject("W")->AddComponent<Widget>();
    Zarvo::Pool::Set<Widget>(widget);
    Zarvo::Controllers::Add<Widget>(widget);

    NextRun();
    EXPECT_EQ(Zarvo::Pool::Find<Record>(), nullptr);
    EXPECT_EQ(Zarvo::Pool::Get<Record>()->value, 5);
    EXPECT_EQ(Zarvo::Pool::Find<Widget>(), nullptr) << "an object of the old scene, still alive";
    EXPECT_EQ(Zarvo::Controllers::Get<Widget>(), nullptr);
}

TEST_F(RunStateTest, TheBusForgetsItsControllerAndObserver) {
    m_Scene->CreateGameObject("EventController")->AddComponent<Zarvo::EventController>();
    ASSERT_NE(Zarvo::EventController::Instance(), nullptr);
    s_Observed = 0;
    Zarvo::EventController::SetRaiseObserver(
        [](const std::string&, const Zarvo::EventParam&) { ++s_Observed; });
    Zarvo::EventController::RaiseEvent("Test.PING");
    ASSERT_EQ(s_Observed, 1);

    NextRun();
    EXPECT_EQ(Zarvo::EventController::Instance(), nullptr);
    Zarvo::EventController::RaiseEvent("Test.PING");
    EXPECT_EQ(s_Observed, 1);
    // The new run's controller is taken as the one, not refused as a second.
    auto* second = m_Scene->CreateGameObject("EventController")->AddComponent<Zarvo::EventController>();
    EXPECT_EQ(Zarvo::EventController::Instance(), second);
}

TEST_F(RunStateTest, SceneLookUpsAreMadeAgainInTheNextRun) {
    // A look-up that found nothing is cached as nothing for the rest of the run.
    EXPECT_EQ(Zarvo::BaseBehaviour::SingleFind<Widget>(), nullptr);
    NextRun();
    Widget* widget = m_Scene->CreateGameObject("W")->AddComponent<Widget>();
    EXPECT_EQ(Zarvo::BaseBehaviour::SingleFind<Widget>(), widget);
}

TEST_F(RunStateTest, ASingletonEndedInOneRunIsMadeAgainInTheNext) {
    Music* first = Music::Instance();
    ASSERT_NE(first, nullptr);
    m_Scene->DestroyImmediate(first->gameObject());
    ASSERT_EQ(Music::Instance(), nullptr) << "shutting down";

    NextRun();
    EXPECT_FALSE(Music::applicationIsQuitting());
    Music* again = Music::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->gameObject()->scene(), m_Scene.get());
}

} // namespace
