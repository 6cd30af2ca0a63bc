// What the scene keeps instead of searching each frame: every object's active-in-hierarchy state, and
// the lists of behaviours each step runs. Both must read as a fresh search would, after any change.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/Routine.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using enginetest::EngineFixture;
using enginetest::Trace;

// Checks the kept active state against one worked out from the own flags each time, so a stale
// answer fails at the very step that caused it and not later.
class SceneBookkeeping : public EngineFixture {
protected:
    // The own flag of the object and of every parent, walked as the scene once did.
    static bool Walked(const GameObject* o) {
        // The walk starts at the object itself, so its own flag counts as well. With A on, B off
        // and C on in a chain, the walk from C reads C as on, then stops at B with false and never
        // reaches A.
        for (const engine::Transform* t = o->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    }
    void ExpectKept(const std::vector<GameObject*>& objects, const std::string& after) {
        for (const GameObject* o : objects) {
            // A destroyed object is still in the list, and asking it whether it lives is possible
            // only because no frame runs during the test: its memory stays until a frame ends.
            if (!o->IsAlive()) continue;
            EXPECT_EQ(o->activeInHierarchy(), Walked(o)) << o->name() << " after " << after;
        }
    }
    Trace trace;
};

TEST_F(SceneBookkeeping, ActiveInHierarchyFollowsActivationReparentingAndDestruction) {
    // A - B - C - D, and E beside them; F under E.
    GameObject* a = scene->CreateGameObject("A");
    GameObject* b = scene->CreateGameObject("B", a->transform());
    GameObject* c = scene->CreateGameObject("C", b->transform());
    GameObject* d = scene->CreateGameObject("D", c->transform());
    GameObject* e = scene->CreateGameObject("E");
    GameObject* f = scene->CreateGameObject("F", e->transform());
    const std::vector<GameObject*> all = {a, b, c, d, e, f};
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // Each step starts from the tree the one before left, so the order cannot be changed freely. D
    // shows why: switched off under an inactive B it must stay off when B returns, and switched on
    // under E it must wait for E. C leaves B before B is destroyed, so C and D live on.
    const Step steps[] = {
        {"B off", [&] { b->SetActive(false); }},
        {"D off under an inactive B", [&] { d->SetActive(false); }},
        {"B on, D stays off", [&] { b->SetActive(true); }},
        {"E off", [&] { e->SetActive(false); }},
        {"C under the inactive E", [&] { c->transform()->SetParent(f->transform(), true); }},
        {"D on under the inactive E", [&] { d->SetActive(true); }},
        {"E on", [&] { e->SetActive(true); }},
        {"C back to the root", [&] { c->transform()->SetParent(nullptr, false); }},
        {"A off, C under A",
         [&] {
             a->SetActive(false);
             c->transform()->SetParent(a->transform(), false);
         }},
        {"B destroyed now", [&] { scene->DestroyImmediate(b); }},
        {"A on", [&] { a->SetActive(true); }},
    };
    for (const Step& step : steps) {
        step.run();
        ExpectKept(all, step.what);
    }
    // D was switched on under E, C above it now hangs under A, and A came on last. The whole path
    // D, C, A is on, so a kept value left over from any earlier place would show here.
    EXPECT_TRUE(d->activeInHierarchy());
}

// Counts its own steps; may switch another behaviour on or off when it updates.
class Stepper : public Behaviour {
public:
    Stepper(Trace* trace, std::string label) : m_Trace(trace), m_Label(std::move(label)) {}
    // The label goes into the trace before the callback runs, so the trace still shows this turn
    // even when the callback switches or destroys others. The test for an empty callback is needed
    // because calling an empty std::function throws.
    void Update() override {
        m_Trace->push_back(m_Label + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { m_Trace->push_back(m_Label + ".LateUpdate"); }
    std::function<void()> onUpdate;

private:
    Trace* m_Trace;
    std::string m_Label;
};
// Has only a fixed step of its own.
class FixedOnly : public Behaviour {
public:
    explicit FixedOnly(Trace* trace) : m_Trace(trace) {}
    // The one call this type overrides. If the scene also put it in the lists for the other steps,
    // its label would still appear once per fixed step, as the empty calls leave no mark.
    void FixedUpdate() override { m_Trace->push_back("Fixed.FixedUpdate"); }

private:
    Trace* m_Trace;
};

TEST_F(SceneBookkeeping, StepsRunInCreationOrderAndFollowSwitchesMadeDuringThePass) {
    auto* first = scene->CreateGameObject("1")->AddComponent<Stepper>(&trace, "1");
    auto* second = scene->CreateGameObject("2")->AddComponent<Stepper>(&trace, "2");
    auto* third = scene->CreateGameObject("3")->AddComponent<Stepper>(&trace, "3");
    scene->CreateGameObject("F")->AddComponent<FixedOnly>(&trace);
    Frame(0.02);
    // The dot in the filter matters: neither "1.LateUpdate" nor "Fixed.FixedUpdate" has a dot
    // right before "Update", so both stay out.
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"1.Update", "2.Update", "3.Update"}));
    EXPECT_EQ(Only(trace, ".FixedUpdate"), (Trace{"Fixed.FixedUpdate"}));

    // Off before the pass reaches it: skipped. Back on while its place is ahead: runs in the same pass.
    third->SetEnabled(false);
    // Runs in the middle of the pass, at the first place. Both 2 and 3 are still ahead then, so 2
    // loses its turn and 3, which was off when the frame began, gets one.
    first->onUpdate = [&] {
        second->SetEnabled(false);
        third->SetEnabled(true);
    };
    trace.clear();
    Frame(0.02);
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"1.Update", "3.Update"}));
    EXPECT_EQ(Only(trace, ".LateUpdate"), (Trace{"1.LateUpdate", "3.LateUpdate"}));

    // Switched on behind the pass: from the next step on.
    first->onUpdate = nullptr;
    third->onUpdate = [&] { second->SetEnabled(true); };
    trace.clear();
    Frame(0.02);
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"1.Update", "3.Update"}));
    // The next step is the LateUpdate pass of the same frame, not the next frame. Behaviour 2 came
    // on too late for Update, yet takes its usual place between 1 and 3 here.
    EXPECT_EQ(Only(trace, ".LateUpdate"), (Trace{"1.LateUpdate", "2.LateUpdate", "3.LateUpdate"}));

    // Destroyed by an earlier one in the pass: never called again.
    third->onUpdate = nullptr;
    first->onUpdate = [&] { scene->DestroyImmediate(second->gameObject()); };
    trace.clear();
    Frame(0.02);
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"1.Update", "3.Update"}));
    // The callback reads the second behaviour, whose memory does not outlast the frame that
    // destroyed it. It has to be dropped before another frame runs.
    first->onUpdate = nullptr;
    trace.clear();
    Frame(0.02);
    // The unfiltered trace of one frame. The fixed step comes first although its object was made
    // last, and nothing of 2 is left in either of the other passes.
    EXPECT_EQ(trace, (Trace{"Fixed.FixedUpdate", "1.Update", "3.Update", "1.LateUpdate", "3.LateUpdate"}));
}

// The expected answers follow one rule: among the cameras that are tagged, enabled and active in
// the hierarchy, the first in hierarchy order wins. First sits under a root made before Second, so
// it wins until it drops out or Second is moved ahead of it.
TEST_F(SceneBookkeeping, TheMainCameraFollowsEveryChangeThatPicksIt) {
    GameObject* holder = scene->CreateGameObject("Cameras");
    auto* first = scene->CreateGameObject("First", holder->transform())->AddComponent<engine::Camera>();
    auto* second = scene->CreateGameObject("Second")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), nullptr) << "no camera is tagged";
    struct Step {
        const char* what;
        std::function<void()> run;
        engine::Camera* main;
    };
    const Step steps[] = {
        {"second tagged", [&] { second->gameObject()->SetTag("MainCamera"); }, second},
        {"first tagged, earlier in the hierarchy", [&] { first->gameObject()->SetTag("MainCamera"); }, first},
        {"first switched off", [&] { first->SetEnabled(false); }, second},
        {"first on", [&] { first->SetEnabled(true); }, first},
        {"its parent off", [&] { holder->SetActive(false); }, second},
        {"its parent on", [&] { holder->SetActive(true); }, first},
        {"second moved first", [&] { second->transform()->SetAsFirstSibling(); }, second},
        {"second untagged", [&] { second->gameObject()->SetTag("Untagged"); }, first},
        {"first destroyed", [&] { scene->DestroyImmediate(first->gameObject()); }, nullptr},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(engine::Camera::main(), step.main) << step.what;
        // The first question may have to search again after the change, while this one can be
        // answered from what was kept. Both must give the same camera, or the same null.
        EXPECT_EQ(engine::Camera::main(), step.main) << step.what << ", asked again";
    }
}

TEST_F(SceneBookkeeping, TheCamerasOverTheMainOneFollowTheirDepths) {
    using Cameras = std::vector<engine::Camera*>;
    // Main alone carries the tag, so it stays the main camera whatever the depths become, and the
    // steps test the list above it and nothing else.
    GameObject* mainObject = scene->CreateGameObject("Main");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<engine::Camera>();
    auto* row = scene->CreateGameObject("Row")->AddComponent<engine::Camera>();
    auto* top = scene->CreateGameObject("Top")->AddComponent<engine::Camera>();
    row->SetDepth(1.0f);
    top->SetDepth(2.0f);
    ASSERT_EQ(engine::Camera::overlayCameras(), (Cameras{row, top}));
    struct Step {
        const char* what;
        std::function<void()> run;
        Cameras over;
    };
    // A camera is in the list when its depth is above the main one's, and the lowest comes first.
    // With the row at -1 and the top at 0.5, a main depth of 3 leaves none over it, and a main
    // depth of -2 brings back both, the row now first.
    const Step steps[] = {
        {"top lowered under the row", [&] { top->SetDepth(0.5f); }, {top, row}},
        {"row lowered under the main camera", [&] { row->SetDepth(-1.0f); }, {top}},
        {"the main camera raised over both", [&] { main->SetDepth(3.0f); }, {}},
        {"the main camera lowered under both", [&] { main->SetDepth(-2.0f); }, {row, top}},
        {"the same depth again", [&] { main->SetDepth(-2.0f); }, {row, top}},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(engine::Camera::overlayCameras(), step.over) << step.what;
    }
}

// An interface that sits at a different place in each type that has it.
class Tagged {
public:
    virtual ~Tagged() = default;
    virtual std::string Label() const = 0;
};
class Plain : public Behaviour, public Tagged {
public:
    std::string Label() const override { return "plain"; }
};
class Padded : public Behaviour {
public:
    // Takes up room ahead of the second base in PaddedTagged, so that base lies further in than it
    // does in Plain. An offset learnt from one type would give a wrong pointer for the other.
    double padding[5] = {};
};
class PaddedTagged : public Padded, public Tagged {
public:
    std::string Label() const override { return "padded"; }
};

TEST_F(SceneBookkeeping, ComponentsOfAnInterfaceAreFoundInEveryTypeAndOrder) {
    GameObject* o = scene->CreateGameObject("O");
    o->AddComponent<Padded>();
    o->AddComponent<PaddedTagged>();
    o->AddComponent<Plain>();
    GameObject* p = scene->CreateGameObject("P");
    p->AddComponent<Plain>();
    // Later rounds ask the same questions of the same types, so an answer remembered from the
    // first round is tested as well as a fresh one.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::string> labels;
        for (const Tagged* t : o->GetComponents<Tagged>())
            labels.push_back(t->Label());
        EXPECT_EQ(labels, (std::vector<std::string>{"padded", "plain"}));
        ASSERT_NE(p->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(p->GetComponent<Tagged>()->Label(), "plain");
        EXPECT_EQ(p->GetComponent<Padded>(), nullptr);
        // Two, because PaddedTagged is a Padded by inheritance. Plain is not, so P adds nothing.
        EXPECT_EQ(scene->FindObjectsOfType<Padded>().size(), 2u);
    }
}

// A type's lifecycle calls reach it however it declares them: the scene skips only the engine's own
// empty ones, so a call kept private, protected, in a base of the type or hidden by another of the
// same name must still be made.
class CallsTrace {
protected:
    explicit CallsTrace(Trace* trace) : m_Trace(trace) {}
    void Note(const char* call) { m_Trace->push_back(call); }

private:
    Trace* m_Trace;
};

// Every lifecycle call, each noting its name: the types below differ only in where they declare them.
// clang-format off
#define NOTE_EVERY_CALL                                                    \
    void Awake() override { Note("Awake"); }                               \
    void OnEnable() override { Note("OnEnable"); }                         \
    void Start() override { Note("Start"); }                               \
    void FixedUpdate() override { Note("FixedUpdate"); }                   \
    void Update() override { Note("Update"); }                             \
    void LateUpdate() override { Note("LateUpdate"); }                     \
    void OnApplicationPause(bool) override { Note("OnApplicationPause"); } \
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }       \
    void OnDisable() override { Note("OnDisable"); }                       \
    void OnDestroy() override { Note("OnDestroy"); }
// clang-format on

class PrivateCalls : public Behaviour, CallsTrace {
public:
    explicit PrivateCalls(Trace* trace) : CallsTrace(trace) {}

private:
    // Private overrides are still reached, since C++ checks access against the type the call is
    // made through, and the virtual call then lands here.
    NOTE_EVERY_CALL
};

class ProtectedCalls : public Behaviour, CallsTrace {
public:
    explicit ProtectedCalls(Trace* trace) : CallsTrace(trace) {}

protected:
    NOTE_EVERY_CALL
};

class CallsInABase : public Behaviour, CallsTrace {
public:
    explicit CallsInABase(Trace* trace) : CallsTrace(trace) {}
    NOTE_EVERY_CALL
};
// Declares no call itself and inherits both the overrides and the constructor. A check of the
// members this type itself declares would take it for one without calls.
class DerivedWithNoneOfItsOwn : public CallsInABase {
public:
    using CallsInABase::CallsInABase;
};

// Overloads beside the overrides: the name alone does not tell which one the type has.
class OverloadedCalls : public Behaviour, CallsTrace {
public:
    explicit OverloadedCalls(Trace* trace) : CallsTrace(trace) {}
    // Each override shares its name with an int overload below, so an expression such as
    // &OverloadedCalls::Update is ambiguous unless the wanted signature is given too.
    NOTE_EVERY_CALL
    void Awake(int) {}
    void OnEnable(int) {}
    void Start(int) {}
    void FixedUpdate(int) {}
    void Update(int) {}
    void LateUpdate(int) {}
    void OnApplicationPause(int) {}
    void OnApplicationQuit(int) {}
    void OnDisable(int) {}
    void OnDestroy(int) {}
};
#undef NOTE_EVERY_CALL

TEST_F(SceneBookkeeping, EveryLifecycleCallReachesATypeHoweverItDeclaresIt) {
    using Add = std::function<void(GameObject*, Trace*)>;
    const std::vector<std::pair<std::string, Add>> types = {
        {"private", [](GameObject* o, Trace* t) { o->AddComponent<PrivateCalls>(t); }},
        {"protected", [](GameObject* o, Trace* t) { o->AddComponent<ProtectedCalls>(t); }},
        {"in a base", [](GameObject* o, Trace* t) { o->AddComponent<DerivedWithNoneOfItsOwn>(t); }},
        {"overloaded", [](GameObject* o, Trace* t) { o->AddComponent<OverloadedCalls>(t); }},
    };
    for (const auto& [kind, add] : types) {
        Trace calls;
        GameObject* o = nullptr;
        {
            engine::Scene::BuildScope build(*scene);
            o = scene->CreateGameObject(kind);
            add(o, &calls);
        }
        // Drops the time left over from the kind before. A frame of 0.05 makes two fixed steps of
        // 0.02 and leaves 0.01; carried on, the next kind would have 0.06 to spend and run three
        // steps.
        engine::PlayerLoop::Reset();
        Frame(0.05); // two fixed steps long
        engine::PlayerLoop::Pause(*scene, true);
        engine::PlayerLoop::Quit(*scene);
        // Switching off first gives OnDisable its own moment, so the destroy that follows has just
        // OnDestroy left to call.
        o->SetActive(false);
        // The trace lives for one round of the loop and the behaviour holds its address, so the
        // object has to go before the round ends.
        scene->DestroyImmediate(o);
        EXPECT_EQ(calls,
                  (Trace{"Awake", "OnEnable", "Start", "FixedUpdate", "FixedUpdate", "Update", "LateUpdate",
                         "OnApplicationPause", "OnApplicationQuit", "OnDisable", "OnDestroy"}))
            << kind;
    }
}

// One with no call of its own still goes through every state the lifecycle gives, and its routines stop
// with its object as anyone's do.
class NoCallsOfItsOwn : public Behaviour {};

// Never returns by itself, so the count keeps growing for as long as something resumes it. The
// counter must outlive the routine.
engine::Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

TEST_F(SceneBookkeeping, ABehaviourWithNoCallsOfItsOwnKeepsItsStatesAndItsRoutinesStop) {
    GameObject* o = nullptr;
    NoCallsOfItsOwn* b = nullptr;
    {
        engine::Scene::BuildScope build(*scene);
        o = scene->CreateGameObject("O");
        b = o->AddComponent<NoCallsOfItsOwn>();
        EXPECT_FALSE(b->awoken()) << "woken when the build closes";
    }
    EXPECT_TRUE(b->awoken());
    EXPECT_FALSE(b->started());
    Frame();
    EXPECT_TRUE(b->started());
    EXPECT_TRUE(b->isActiveAndEnabled());

    // Made switched off: neither woken nor started until it is on.
    GameObject* late = scene->CreateGameObject("Late");
    // Off before the component is added, so adding it wakes nothing. Switching on wakes it at
    // once, but its start still waits for a frame.
    late->SetActive(false);
    auto* waiting = late->AddComponent<NoCallsOfItsOwn>();
    Frame();
    EXPECT_FALSE(waiting->awoken());
    late->SetActive(true);
    EXPECT_TRUE(waiting->awoken());
    EXPECT_FALSE(waiting->started());
    Frame();
    EXPECT_TRUE(waiting->started());

    int switchedOff = 0;
    b->StartCoroutine(CountFrames(&switchedOff));
    int destroyed = 0;
    waiting->StartCoroutine(CountFrames(&destroyed));
    Frame();
    o->SetActive(false);
    scene->DestroyImmediate(late);
    Frames(3);
    // The routine counts once when it is started and once in the single frame before the switch.
    // Had it gone on through the three frames after that, it would read 5.
    EXPECT_EQ(switchedOff, 2) << "stopped when its object was switched off";
    EXPECT_EQ(destroyed, 2) << "stopped when its object was destroyed";
}

} // namespace
