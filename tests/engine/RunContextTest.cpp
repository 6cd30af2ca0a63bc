// The run context: slots made on first use and gone, newest first, on reset; and every engine subsystem
// starting fresh after a reset, whatever the run before left in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PlayerLoop.h"
#include "engine/Random.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace {

std::vector<std::string>* s_Gone = nullptr;

struct Older {
    int value = 7;
    ~Older() {
        if (s_Gone) s_Gone->push_back("older");
    }
};
// Holds on to an older slot until it goes itself.
struct Newer {
    Older* older = &engine::RunContext::Get<Older>();
    ~Newer() {
        if (s_Gone) s_Gone->push_back("newer saw " + std::to_string(older->value));
    }
};
// Asks for a slot that is already gone: the new one goes in the same reset.
struct Late {
    ~Late() {
        if (s_Gone) s_Gone->push_back("late");
    }
};
struct AsksLate {
    ~AsksLate() { engine::RunContext::Get<Late>(); }
};

class RunContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RunContext::Reset();
        s_Gone = &gone;
    }
    void TearDown() override {
        engine::RunContext::Reset();
        s_Gone = nullptr;
    }
    std::vector<std::string> gone;
};

TEST_F(RunContextTest, SlotsAreMadeOnceAndGoNewestFirst) {
    EXPECT_EQ(engine::RunContext::SlotCount(), 0);
    Newer& newer = engine::RunContext::Get<Newer>();
    EXPECT_EQ(&engine::RunContext::Get<Newer>(), &newer);
    EXPECT_EQ(newer.older, &engine::RunContext::Get<Older>());
    EXPECT_EQ(engine::RunContext::SlotCount(), 2);
    newer.older->value = 9;

    engine::RunContext::Reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"newer saw 9", "older"}));
    EXPECT_EQ(engine::RunContext::SlotCount(), 0);
    EXPECT_EQ(engine::RunContext::Get<Older>().value, 7) << "a fresh slot after the reset";
}

TEST_F(RunContextTest, ASlotAskedForWhileResettingGoesInTheSameReset) {
    engine::RunContext::Get<AsksLate>();
    engine::RunContext::Get<Late>();
    engine::RunContext::Reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"late", "late"}));
    EXPECT_EQ(engine::RunContext::SlotCount(), 0);
}

class Counter : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// A run that leaves something in every subsystem, then a reset: the next run sees none of it.
TEST_F(RunContextTest, EverySubsystemStartsFreshAfterAReset) {
    const auto randomRun = [] {
        engine::Random::InitState(5);
        std::vector<int> values;
        for (int i = 0; i < 4; ++i)
            values.push_back(engine::Random::Range(0, 1000));
        return values;
    };
    const std::vector<int> firstRandom = randomRun();

    auto scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    engine::Transform* box = scene->CreateGameObject("box")->transform();
    auto tween = engine::Tweens::DoMoveX(box, 5.0f, 10.0f);
    int hookCalls = 0;
    engine::PlayerLoop::AddHook(engine::PlayerLoop::Stage::Render, [&hookCalls] { ++hookCalls; });
    engine::Camera::AddBeginRenderingHook([](engine::Camera&) {});
    engine::Camera::SetInvertCulling(true);
    engine::Time::SetTimeScale(0.5f);
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    engine::Input::SetMultiTouchEnabled(false);
    for (int i = 0; i < 3; ++i)
        engine::PlayerLoop::Frame(*scene, 0.1);
    engine::Random::Range(0, 10);
    ASSERT_TRUE(tween->IsActive());
    ASSERT_EQ(hookCalls, 3);
    const float x = box->position().x;

    engine::RunContext::Reset();

    EXPECT_EQ(engine::Scene::Current(), nullptr);
    EXPECT_FALSE(tween->IsActive()) << "a tween of the old run reads as ended";
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::realtimeSinceStartup(), 0.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_FALSE(engine::Camera::invertCulling());
    EXPECT_EQ(randomRun(), firstRandom);

    // The old scene still runs on its own, without the old run's hooks or tweens.
    Counter* counter = scene->CreateGameObject("counter")->AddComponent<Counter>();
    engine::PlayerLoop::Frame(*scene, 0.1);
    engine::PlayerLoop::Frame(*scene, 0.1);
    EXPECT_EQ(hookCalls, 3);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(box->position().x, x);
    scene.reset();
}

} // namespace
