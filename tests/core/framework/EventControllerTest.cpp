/*
 * Checks how EventController starts its members, drives them each frame and passes events to them.
 * Members are collected from the hierarchy at start-up, those under the StaticObjectsContainer
 * first, and that order holds for every later call. All members are located before any is
 * awakened, and start waits for the first frame. Probe components write each call to one shared
 * list, which the tests compare with the expected sequence.
 */
#include "core/framework/EventController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/Controllers.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/StaticObjectsContainer.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/GameObject.h"
#include "services/ConsentController.h"
#include "tests/support/SceneFixture.h"

namespace {
using namespace Zarvo;

// Shared by all probes, so it shows the order of calls across objects. SetUp clears it because it
// outlives each test.
std::vector<std::string> g_Calls;

// A controller with every lifecycle interface; records "<name>:<call>".
class Probe : public _BaseBehaviour,
              public IController,
              public IEventListener,
              public IEventAwake,
              public IEventStart,
              public IEventUpdate,
              public IEventFixedUpdate,
              public IEventLateUpdate,
              public IEventPauseApp,
              public IEventQuitApp {
public:
    // Optional hook that lets a test react to an event. It gets the probe's own copy of the
    // parameter by reference and may change it.
    std::function<void(Probe&, const std::string&, EventParam&)> onEvent;

    void LocateController() override { g_Calls.push_back(name() + ":locate"); }
    bool IsActive() override { return gameObject()->activeSelf(); }
    void OnEventRaise(const std::string& e, EventParam p) override {
        // Recorded before the hook runs, so an event raised inside the hook appears after the one
        // that caused it.
        g_Calls.push_back(name() + ":" + e);
        if (onEvent) onEvent(*this, e, p);
    }
    void BehaviourAwake() override { g_Calls.push_back(name() + ":awake"); }
    void BehaviourStart() override { g_Calls.push_back(name() + ":start"); }
    void BehaviourUpdate(float) override { g_Calls.push_back(name() + ":update"); }
    void BehaviourFixedUpdate(float) override { g_Calls.push_back(name() + ":fixed"); }
    void BehaviourLateUpdate(float) override { g_Calls.push_back(name() + ":late"); }
    void BehaviourPauseApp(bool p) override { g_Calls.push_back(name() + (p ? ":pause" : ":resume")); }
    void BehaviourQuitApp() override { g_Calls.push_back(name() + ":quit"); }
};

class EventControllerTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_Calls.clear();
    }
    Probe* AddProbe(const std::string& name, engine::Transform* parent) {
        return scene->CreateGameObject(name, parent)->AddComponent<Probe>();
    }
    // Returns, in call order, the names of the probes that recorded the given call. For
    // "A1:locate" and "locate" it drops the last 6 characters and the colon, leaving "A1". The
    // length check keeps the subtraction from wrapping around.
    std::vector<std::string> CallsOf(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& c : g_Calls)
            if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c.substr(0, c.size() - suffix.size() - 1));
        return out;
    }
};

TEST_F(EventControllerTest, StartUpWalksContainerFirstTwoLevelsDeepAndSkipsInactive) {
    {
        // Start-up waits until this scope closes, so the controller finds the finished hierarchy.
        // Everything it should collect has to be created, and switched on or off, inside the
        // block.
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* events = scene->CreateGameObject("Events");
        events->AddComponent<EventController>();
        engine::GameObject* statics = scene->CreateGameObject("Statics");
        auto* container = statics->AddComponent<StaticObjectsContainer>();
        engine::GameObject* parent = scene->CreateGameObject("Parent", statics->transform());
        // Probes under this parent are walked before the controller's own children, which puts "S"
        // first although it is created last.
        container->staticControllersParent = parent->transform();

        Probe* a = AddProbe("A", events->transform());
        AddProbe("A1", a->transform());
        Probe* a2 = AddProbe("A2", a->transform());
        AddProbe("A2x", a2->transform()); // great-grandchild: never reached
        // Inactive while the members are collected, so it is left out for good.
        AddProbe("Off", events->transform())->gameObject()->SetActive(false);
        AddProbe("S", parent->transform());
        // Second probe on one object: only the first implementer takes part.
        a->gameObject()->AddComponent<Probe>();
    }
    EXPECT_EQ(CallsOf("locate"), (std::vector<std::string>{"S", "A", "A1", "A2"}));
    EXPECT_EQ(CallsOf("awake"), (std::vector<std::string>{"S", "A", "A1", "A2"}));
    // Locate and awake were already done when the scope closed; start, update and late update need
    // a frame.
    Frames(1);
    EXPECT_EQ(CallsOf("start"), (std::vector<std::string>{"S", "A", "A1", "A2"}));
    EXPECT_EQ(CallsOf("update"), (std::vector<std::string>{"S", "A", "A1", "A2"}));
    EXPECT_EQ(CallsOf("late"), (std::vector<std::string>{"S", "A", "A1", "A2"}));

    // Switched on after the arrays were built: still never called.
    g_Calls.clear();
    scene->Find("Events")->transform()->Find("Off")->gameObject()->SetActive(true);
    EventController::RaiseEvent("Ping");
    EXPECT_EQ(CallsOf("Ping"), (std::vector<std::string>{"S", "A", "A1", "A2"}));
}

TEST_F(EventControllerTest, MemberSwitchedOffIsSkippedAndResumes) {
    Probe* a = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* events = scene->CreateGameObject("Events");
        events->AddComponent<EventController>();
        a = AddProbe("A", events->transform());
        AddProbe("B", events->transform());
    }
    Frames(1);
    g_Calls.clear();
    // Unlike "Off" in the test above, A was active at start-up and therefore is a member;
    // switching it off only suspends its calls.
    a->gameObject()->SetActive(false);
    Frames(1);
    EventController::RaiseEvent("E");
    engine::PlayerLoop::Pause(*scene, true);
    // The frame runs fixed update, update and late update in that order, and A is missing from the
    // frame calls, the event and the pause alike.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B:fixed", "B:update", "B:late", "B:E", "B:pause"}));
    g_Calls.clear();
    a->gameObject()->SetActive(true);
    EventController::RaiseEvent("E");
    engine::PlayerLoop::Quit(*scene);
    // A is back in its old place ahead of B, with no second awake or start.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A:E", "B:E", "A:quit", "B:quit"}));
}

TEST_F(EventControllerTest, NestedRaiseFinishesBeforeOuterGoesOnAndEachListenerGetsItsOwnCopy) {
    std::vector<int> seen;
    {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* events = scene->CreateGameObject("Events");
        events->AddComponent<EventController>();
        // The hook answers only "Outer", so the "Inner" event it raises reaches A again without
        // raising another.
        AddProbe("A", events->transform())->onEvent = [&](Probe&, const std::string& e, EventParam& p) {
            if (e == "Outer") {
                seen.push_back(p.p0.Value<int>(-1));
                p.p0 = 99; // a listener's change stays in its copy
                EventController::RaiseEvent("Inner");
            }
        };
        AddProbe("B", events->transform())->onEvent = [&](Probe&, const std::string& e, EventParam& p) {
            if (e == "Outer") seen.push_back(p.p0.Value<int>(-1));
        };
    }
    // The second argument becomes p0, the value both listeners read.
    EventParam param(nullptr, 7);
    EventController::RaiseEvent("Outer", param);
    // B receives "Inner" before "Outer" because the nested raise runs to its end inside A's
    // handler. No start is listed, as no frame has run.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A:locate", "B:locate", "A:awake", "B:awake", "A:Outer",
                                                 "A:Inner", "B:Inner", "B:Outer"}));
    // B still reads 7 although A wrote 99 before B's turn, and the caller's parameter is unchanged
    // as well.
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));
    EXPECT_EQ(param.p0.Value<int>(-1), 7);
}

TEST_F(EventControllerTest, MoreThanOneNewControllerStopsStartUp) {
    testsupport::LogRecorder log;
    {
        engine::Scene::BuildScope scope(*scene);
        // Both controllers appear in the same scope, so neither is older and there is no one to
        // prefer: both are refused and none of their members is located.
        for (const char* n : {"E1", "E2"}) {
            engine::GameObject* events = scene->CreateGameObject(n);
            events->AddComponent<EventController>();
            AddProbe(std::string(n) + "A", events->transform());
        }
    }
    EXPECT_TRUE(log.Contains("More than 1 EventController on Scene"));
    EXPECT_TRUE(CallsOf("locate").empty());
    EXPECT_TRUE(CallsOf("awake").empty());
    EXPECT_EQ(EventController::Instance(), nullptr);
}

TEST_F(EventControllerTest, NewestControllerIsKeptAcrossSceneLoad) {
    {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* events = scene->CreateGameObject("Old");
        // Lets the old controller survive the scene load, so that it meets the new one.
        events->AddComponent<EventController>()->m_IsDontDestroy = true;
        AddProbe("A", events->transform());
    }
    Frames(1);
    // A handle reads as empty once its object is destroyed, so it can be tested after the load,
    // when a raw pointer would dangle.
    engine::Handle<EventController> old = EventController::Instance();
    ASSERT_TRUE(old);
    scene->LoadScene([this](engine::Scene& s) {
        engine::GameObject* events = s.CreateGameObject("New");
        events->AddComponent<EventController>();
        AddProbe("B", events->transform());
    });
    Frames(1);
    // The older controller gives way although it was marked to be kept, and its probe A no longer
    // receives events.
    EXPECT_FALSE(old);
    ASSERT_NE(EventController::Instance(), nullptr);
    EXPECT_EQ(EventController::Instance()->name(), "New");
    g_Calls.clear();
    EventController::RaiseEvent("E");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B:E"}));
}

TEST_F(EventControllerTest, RaisesWhileConsentIsPendingReachNobody) {
    ConsentController* consent = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        consent = scene->CreateGameObject("Consent")->AddComponent<ConsentController>();
        // Keeps consent open until the test calls Accept, which holds start-up at the point
        // between locate and awake.
        consent->autoAccept = false;
        engine::GameObject* events = scene->CreateGameObject("Events");
        events->AddComponent<EventController>();
        AddProbe("A", events->transform());
    }
    Frames(2);
    EventController::RaiseEvent("Early");
    // Two frames and one event have passed, yet locate is the only call so far.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A:locate"}));
    consent->Accept();
    Frames(1);
    EventController::RaiseEvent("Late");
    // The frame after Accept catches up on awake and start before the regular calls. "Early" is
    // missing because an event raised while waiting is dropped, not queued.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A:locate", "A:awake", "A:start", "A:fixed", "A:update",
                                                 "A:late", "A:Late"}));
}

TEST_F(EventControllerTest, RaiseEventDelayWaitsScaledTime) {
    {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* events = scene->CreateGameObject("Events");
        events->AddComponent<EventController>();
        AddProbe("A", events->transform());
    }
    Frames(1);
    g_Calls.clear();
    EventController::RaiseEventDelay(0.5f, "Later", EventParam(nullptr, 1));
    // 20 frames of 0.02 make 0.4 seconds, short of the 0.5 delay; the 6 frames below bring it to
    // 0.52.
    Frames(20, 0.02);
    EXPECT_TRUE(CallsOf("Later").empty());
    Frames(6, 0.02);
    EXPECT_EQ(CallsOf("Later"), (std::vector<std::string>{"A"}));
}

// With no EventController in the scene, both an immediate and a delayed raise must return without
// throwing, so callers need not check for one first.
TEST_F(EventControllerTest, RaiseWithoutControllerIsDropped) {
    EXPECT_NO_THROW(EventController::RaiseEvent("Nobody"));
    EXPECT_NO_THROW(EventController::RaiseEventDelay(1.0f, "Nobody"));
}

} // namespace
