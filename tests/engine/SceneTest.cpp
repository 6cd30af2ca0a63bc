/*
 * Checks how a scene wakes, starts, updates, switches and destroys its behaviours, then the
 * lookups, templates and scene loads that rest on those rules. Most tests share one pattern:
 * recorders are given the address of a trace, the test changes the scene or runs frames by hand,
 * and the trace is compared with the calls expected in their exact order. The trace is often
 * cleared after the set-up, so calls made while building do not count. Raw pointers to destroyed
 * objects hold only until a frame ends; handles are used where a test must ask later whether
 * something still lives.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Handle.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Handle;
using engine::LogType;
using enginetest::EngineFixture;
using enginetest::Recorder;
using enginetest::Trace;

class EngineLifecycle : public EngineFixture {
protected:
    // Recorders write here through the address they are given, so it has to be there for as long
    // as they can be called.
    Trace trace;
};

// A recorder with a chosen execution order.
class Ordered : public Recorder {
public:
    Ordered(Trace* trace, std::string label, int order) : Recorder(trace, std::move(label)), m_Order(order) {}
    // Lower values run first, and equal ones keep the order in which they were made. The value is
    // fixed at construction, so a behaviour's place does not shift during a test.
    int ExecutionOrder() const override { return m_Order; }

private:
    int m_Order;
};

TEST_F(EngineLifecycle, AwakeRunsOnceInsideSetActiveAndEnableHooksPair) {
    GameObject* o = scene->CreateGameObject("A");
    o->SetActive(false);
    o->AddComponent<Recorder>(&trace);
    EXPECT_TRUE(trace.empty()) << "no creation step while inactive";

    o->SetActive(true);
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable"})) << "synchronously inside SetActive";
    o->SetActive(true); // no change, no calls
    o->SetActive(false);
    o->SetActive(false);
    o->SetActive(true);
    // Of the five switches after the component was added, three change the flag: on, off, on.
    // Awake belongs to the first of them alone, and the two repeats leave no mark.
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(EngineLifecycle, AddComponentOnActiveObjectAwakesAtOnce) {
    GameObject* o = scene->CreateGameObject("A");
    auto* r = o->AddComponent<Recorder>(&trace);
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable"}));
    EXPECT_TRUE(r->awoken());
    // Start is not part of adding a component. It waits for the next frame, which leaves the
    // caller time to set fields on the new behaviour before it.
    EXPECT_FALSE(r->started());
}

// The answer is kept between changes: every flag flip and every move in the tree must reach the whole
// subtree below it, and only that.
TEST_F(EngineLifecycle, ActiveInHierarchyFollowsEveryFlagAndEveryMove) {
    GameObject* root = scene->CreateGameObject("Root");
    GameObject* middle = scene->CreateGameObject("Middle", root->transform());
    GameObject* leaf = scene->CreateGameObject("Leaf", middle->transform());
    GameObject* other = scene->CreateGameObject("Other");
    // Reads all four in the order root, middle, leaf, other, so each check shows what must stay
    // the same along with what must change.
    const auto states = [&] {
        return std::vector<bool>{root->activeInHierarchy(), middle->activeInHierarchy(),
                                 leaf->activeInHierarchy(), other->activeInHierarchy()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));
    root->SetActive(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
    middle->SetActive(false); // under an inactive parent: nothing shows yet
    root->SetActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, true}));
    leaf->transform()->SetParent(other->transform(), false); // out from under the inactive middle
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, true}));
    other->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform()->SetParent(nullptr, false); // a root again
    EXPECT_TRUE(leaf->activeInHierarchy());
    middle->transform()->SetParent(other->transform(), false);
    // Middle's own flag turns on while its new parent is off, so the answer stays false. When
    // Other comes on, Middle must follow without being touched itself.
    middle->SetActive(true);
    EXPECT_FALSE(middle->activeInHierarchy()) << "its new parent is off";
    other->SetActive(true);
    EXPECT_TRUE(middle->activeInHierarchy());
}

TEST_F(EngineLifecycle, ObjectsInactiveInHierarchyAreNotAwoken) {
    GameObject* parent = scene->CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = scene->CreateGameObject("C", parent->transform());
    GameObject* sleeper = scene->CreateGameObject("S", parent->transform());
    sleeper->SetActive(false);
    child->AddComponent<Recorder>(&trace);
    sleeper->AddComponent<Recorder>(&trace);

    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The object's own flag changes twice, yet its state in the hierarchy stays off because of the
    // parent. Were the calls tied to the own flag, Awake would already run here.
    child->SetActive(false);
    child->SetActive(true); // own flag flips, still inactive in hierarchy
    Frames(2);
    EXPECT_TRUE(trace.empty());

    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"C.Awake", "C.OnEnable"})) << "S keeps its own flag off";
    parent->SetActive(false);
    EXPECT_EQ(trace.back(), "C.OnDisable");
    trace.clear();
    sleeper->SetActive(true); // parent still off
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    // C was woken in the first round and gets just OnEnable. S is awake for the first time,
    // because its own flag and its parent's are now both on, and it follows C as the later child.
    EXPECT_EQ(trace, (Trace{"C.OnEnable", "S.Awake", "S.OnEnable"}));
}

TEST_F(EngineLifecycle, SetEnabledPairsEnableHooksOnlyWhileActive) {
    GameObject* o = scene->CreateGameObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&trace);
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(trace, (Trace{"A.Awake"})) << "Awake runs for a disabled behaviour, OnEnable does not";

    r->SetEnabled(true);
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(false);
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.OnDisable"}));

    o->SetActive(false);
    r->SetEnabled(true); // inactive: only the flag
    // The three are Awake, OnEnable and OnDisable from before. Switching the object off adds
    // nothing, as the behaviour was already disabled, and enabling it on an inactive object waits
    // for the object.
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(r->isActiveAndEnabled());
    o->SetActive(true);
    EXPECT_EQ(trace.back(), "A.OnEnable");
    EXPECT_TRUE(r->isActiveAndEnabled());
    o->SetActive(false);
    // The object is already off and OnDisable has been called for that, so clearing the flag now
    // must not call it again. The object then comes back without an OnEnable.
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.OnDisable"}));
}

TEST_F(EngineLifecycle, ReparentingUnderAnInactiveParentDisablesAndBack) {
    GameObject* off = scene->CreateGameObject("Off");
    off->SetActive(false);
    GameObject* o = scene->CreateGameObject("A");
    o->AddComponent<Recorder>(&trace);
    // A's own flag stays on throughout. The disable and the later enable come from the move alone,
    // by the same rules as a switch of the parent.
    o->transform()->SetParent(off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    o->transform()->SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}));

    // First activation by reparenting awakes.
    GameObject* b = scene->CreateGameObject("B", off->transform());
    b->AddComponent<Recorder>(&trace);
    trace.clear();
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(trace, (Trace{"B.Awake", "B.OnEnable"}));
}

TEST_F(EngineLifecycle, StartRunsOnceBeforeFirstUpdateOnlyWhileActiveAndEnabled) {
    GameObject* a = scene->CreateGameObject("A");
    auto* ra = a->AddComponent<Recorder>(&trace);
    GameObject* b = scene->CreateGameObject("B");
    auto* rb = b->AddComponent<Recorder>(&trace);
    rb->SetEnabled(false);
    GameObject* c = scene->CreateGameObject("C");
    c->AddComponent<Recorder>(&trace);
    // C has been woken and enabled by now, but goes off before a frame could start it. Its Start
    // has to be kept waiting, neither run on an inactive object nor lost.
    c->SetActive(false);

    Frame();
    EXPECT_EQ(Only(trace, ".Start"), (Trace{"A.Start"}));
    EXPECT_TRUE(ra->started());
    EXPECT_FALSE(rb->started());
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"A.Update"}));

    trace.clear();
    rb->SetEnabled(true);
    c->SetActive(true);
    Frame();
    EXPECT_EQ(Only(trace, ".Start"), (Trace{"B.Start", "C.Start"}));
    const auto firstUpdate = std::find(trace.begin(), trace.end(), "B.Update");
    // Both positions are in one trace, so the smaller iterator is the earlier call.
    EXPECT_LT(std::find(trace.begin(), trace.end(), "B.Start"), firstUpdate);

    trace.clear();
    // Off and on again gives new enable calls for A and for B, but neither may count as a new
    // first start.
    a->SetActive(false);
    a->SetActive(true);
    rb->SetEnabled(false);
    rb->SetEnabled(true);
    Frames(3);
    EXPECT_TRUE(Only(trace, ".Start").empty()) << "Start runs once per behaviour";
    // Nine is three frames times three behaviours, which also shows that the switching above left
    // none of them out of the updates or in them twice.
    EXPECT_EQ(Only(trace, ".Update").size(), 9u);
}

// An ordered recorder whose Start switches other objects on.
class Waker : public Ordered {
public:
    Waker(Trace* trace, std::string label, int order, std::vector<GameObject*> wakes)
        : Ordered(trace, std::move(label), order), m_Wakes(std::move(wakes)) {}
    // Notes its own Start before it wakes the others. Their Awake and OnEnable run inside the
    // SetActive calls here, while their Starts wait for their place in the round.
    void Start() override {
        Ordered::Start();
        for (GameObject* o : m_Wakes)
            o->SetActive(true);
    }

private:
    // Plain pointers, read in the first frame, so the objects must live at least until then.
    std::vector<GameObject*> m_Wakes;
};

// Starts switched on by a Start in the same frame run in that frame, in update order where their place is
// still ahead, otherwise in the next round; one made by a Start waits for the next round, and one queued
// while off waits until it is on.
TEST_F(EngineLifecycle, StartsSwitchedOnByAStartKeepUpdateOrder) {
    GameObject* early = scene->CreateGameObject("Early");
    early->SetActive(false);
    early->AddComponent<Ordered>(&trace, "early", -20);
    GameObject* ahead = scene->CreateGameObject("Ahead");
    ahead->SetActive(false);
    ahead->AddComponent<Ordered>(&trace, "ahead", 0);
    GameObject* parked = scene->CreateGameObject("Parked");
    parked->AddComponent<Ordered>(&trace, "parked", -30);
    GameObject* o = scene->CreateGameObject("O");
    o->AddComponent<Ordered>(&trace, "late", 5);
    o->AddComponent<Waker>(&trace, "waker", -10, std::vector<GameObject*>{early, ahead});
    parked->SetActive(false); // queued, then switched off before its Start
    Frame();
    // Parked has the lowest order, -30, but is off and is passed over. The waker at -10 then
    // switches on both others: ahead, at 0, still fits before late at 5, while the place of early,
    // at -20, has gone by, so it runs in a second round of the same frame.
    EXPECT_EQ(Only(trace, ".Start"), (Trace{"waker.Start", "ahead.Start", "late.Start", "early.Start"}));
    trace.clear();
    Frames(2);
    EXPECT_TRUE(Only(trace, ".Start").empty());
    parked->SetActive(true);
    Frame();
    EXPECT_EQ(Only(trace, ".Start"), (Trace{"parked.Start"}));
}

TEST_F(EngineLifecycle, DisabledOrInactiveBehavioursGetNoUpdates) {
    GameObject* a = scene->CreateGameObject("A");
    auto* r = a->AddComponent<Recorder>(&trace);
    Frame();
    trace.clear();
    r->SetEnabled(false);
    Frame(0.05);
    r->SetEnabled(true);
    a->SetActive(false);
    Frame(0.05);
    // Without the dot the filter takes in FixedUpdate and LateUpdate as well. The frames are 0.05
    // long so that fixed steps are due in them, and a call that slipped through would show.
    EXPECT_EQ(Only(trace, "Update"), Trace{});
}

TEST_F(EngineLifecycle, OneFrameRunsItsStepsInOrder) {
    GameObject* o = scene->CreateGameObject("A");
    o->AddComponent<Recorder>(&trace);
    engine::PlayerLoop::AddHook(engine::PlayerLoop::Stage::FixedStep,
                                [&] { trace.push_back("hook.FixedStep"); });
    engine::PlayerLoop::AddHook(engine::PlayerLoop::Stage::AfterUpdate,
                                [&] { trace.push_back("hook.AfterUpdate"); });
    engine::PlayerLoop::AddHook(engine::PlayerLoop::Stage::Render, [&] { trace.push_back("hook.Render"); });
    auto* driver = o->GetComponent<Recorder>();
    // The trace is passed as a parameter and not captured. Captures live in the lambda object,
    // which is gone when this statement ends, while parameters are copied into the coroutine's own
    // frame and are still there when it resumes.
    driver->StartCoroutine([](Trace* t) -> engine::Routine {
        co_await engine::NextFrame{};
        t->push_back("routine.AfterUpdate");
        co_await engine::WaitForEndOfFrame{};
        t->push_back("routine.EndOfFrame");
    }(&trace));
    trace.clear();

    GameObject* doomed2 = scene->CreateGameObject("Z");
    doomed2->AddComponent<Recorder>(&trace);
    trace.clear();
    // Marked before the frame begins, yet Z takes part in every step of it. Its disable and
    // destroy come at the very end, after the render hook and the end-of-frame routine.
    scene->Destroy(doomed2);

    Frame(0.025); // one fixed step of 0.02
    EXPECT_EQ(trace,
              (Trace{"A.Start", "Z.Start", "A.FixedUpdate", "Z.FixedUpdate", "hook.FixedStep", "A.Update",
                     "Z.Update", "routine.AfterUpdate", "hook.AfterUpdate", "A.LateUpdate", "Z.LateUpdate",
                     "hook.Render", "routine.EndOfFrame", "Z.OnDisable", "Z.OnDestroy"}));
}

TEST_F(EngineLifecycle, FixedStepsFollowScaledTime) {
    GameObject* o = scene->CreateGameObject("A");
    o->AddComponent<Recorder>(&trace);
    struct Case {
        double dt;
        int frames;
        float scale;
        // The count to expect is frames times frame length times scale, divided by the 0.02 step.
        // For the last case that is 5 x 0.04 x 0.5 = 0.1, so five.
        int fixed;
    };
    const Case cases[] = {
        {0.01, 10, 1.0f, 5}, // two frames per step
        {0.05, 2, 1.0f, 5},  // 0.1 s: five steps (the 0.02 remainder carries)
        {0.05, 4, 0.0f, 0},  // paused: none
        {0.04, 5, 0.5f, 5},  // 0.1 scaled seconds
    };
    for (const Case& c : cases) {
        // Clears the time carried over from the case before, which could otherwise add a step to
        // this one.
        engine::PlayerLoop::Reset();
        engine::Time::SetTimeScale(c.scale);
        trace.clear();
        Frames(c.frames, c.dt);
        // One step either way is allowed because the lengths are not exact in binary: ten times
        // 0.01 can add up to just under 0.1, and the fifth step then falls into a later frame.
        EXPECT_NEAR(static_cast<double>(Only(trace, "FixedUpdate").size()), c.fixed, 1.0)
            << "dt " << c.dt << " scale " << c.scale;
        EXPECT_EQ(Only(trace, ".Update").size(), static_cast<size_t>(c.frames)) << "Update runs every frame";
    }
}

TEST_F(EngineLifecycle, ExecutionOrderSortsStartsAndUpdatesTiesKeepCreationOrder) {
    // All of them sit on one object, so neither the hierarchy nor the order of components can
    // explain the result. By component order "late" would run first.
    GameObject* o = scene->CreateGameObject("O");
    o->AddComponent<Ordered>(&trace, "late", 100);
    o->AddComponent<Ordered>(&trace, "zeroA", 0);
    o->AddComponent<Ordered>(&trace, "early", -50);
    o->AddComponent<Ordered>(&trace, "zeroB", 0);
    trace.clear();
    Frame();
    EXPECT_EQ(Only(trace, ".Start"), (Trace{"early.Start", "zeroA.Start", "zeroB.Start", "late.Start"}));
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"early.Update", "zeroA.Update", "zeroB.Update", "late.Update"}));
    EXPECT_EQ(Only(trace, "LateUpdate"),
              (Trace{"early.LateUpdate", "zeroA.LateUpdate", "zeroB.LateUpdate", "late.LateUpdate"}));
    // A later, earlier-ordered behaviour slots in front.
    o->AddComponent<Ordered>(&trace, "first", -100);
    trace.clear();
    Frame();
    EXPECT_EQ(Only(trace, ".Update"),
              (Trace{"first.Update", "early.Update", "zeroA.Update", "zeroB.Update", "late.Update"}));
}

// Looks up a component of another object in Awake: only works when the whole hierarchy exists.
class Lookup : public Recorder {
public:
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        found = gameObject()->transform()->root()->gameObject()->GetComponentInChildren<Lookup>(true) !=
                    nullptr &&
                gameObject()->scene().Find("Leaf") != nullptr;
    }
    // Stays false both when Awake is never called and when it runs before Leaf exists, so one
    // check covers the two.
    bool found = false;
};

TEST_F(EngineLifecycle, BuildScopeDefersAwakeUntilTheHierarchyExistsThenPreOrder) {
    Lookup* rootLookup = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        GameObject* root = scene->CreateGameObject("Root");
        rootLookup = root->AddComponent<Lookup>(&trace);
        root->AddComponent<Recorder>(&trace, "Root2");
        GameObject* mid = scene->CreateGameObject("Mid", root->transform());
        mid->AddComponent<Recorder>(&trace);
        GameObject* other = scene->CreateGameObject("Other");
        other->AddComponent<Recorder>(&trace);
        GameObject* off = scene->CreateGameObject("Off", mid->transform());
        off->AddComponent<Recorder>(&trace);
        // Switched off before the scope closes, so what counts is its state at the end: it is not
        // woken, although it was active when the recorder was added.
        off->SetActive(false);
        {
            // Scopes nest, and the waiting calls run when the outermost one closes. A helper can
            // therefore open its own scope inside a larger build without waking half a hierarchy.
            engine::Scene::BuildScope inner(*scene);
            GameObject* leaf = scene->CreateGameObject("Leaf", mid->transform());
            leaf->AddComponent<Recorder>(&trace);
        }
        EXPECT_TRUE(scene->building());
        EXPECT_TRUE(trace.empty()) << "an inner scope closing does not run creation steps";
    }
    EXPECT_FALSE(scene->building());
    EXPECT_TRUE(rootLookup->found);
    // Leaf was made after Other but wakes before it, as it lies under Mid in the tree. Creation
    // order would swap the last two.
    EXPECT_EQ(Only(trace, "Awake"),
              (Trace{"Root.Awake", "Root2.Awake", "Mid.Awake", "Leaf.Awake", "Other.Awake"}));
    // Five woken behaviours with two calls each. Off adds none, and the check below shows that the
    // enable comes right after its own Awake, not after everyone's.
    EXPECT_EQ(trace.size(), 10u) << "each awake is followed by its OnEnable";
    EXPECT_EQ(trace[1], "Root.OnEnable");
}

// Destroys its own object in Awake.
struct SelfDestruct : Recorder {
    using Recorder::Recorder;
    // The object is destroyed while its own Awake is still running, so the memory has to last
    // beyond the call, and the walk that called it must find its way to the next object.
    void Awake() override {
        Recorder::Awake();
        gameObject()->scene().DestroyImmediate(gameObject());
    }
};

TEST_F(EngineLifecycle, AwakeDestroyingItsObjectDoesNotSkipTheNextOne) {
    {
        engine::Scene::BuildScope scope(*scene);
        scene->CreateGameObject("A")->AddComponent<SelfDestruct>(&trace);
        scene->CreateGameObject("B")->AddComponent<Recorder>(&trace);
        GameObject* p = scene->CreateGameObject("P");
        scene->CreateGameObject("C1", p->transform())->AddComponent<SelfDestruct>(&trace);
        scene->CreateGameObject("C2", p->transform())->AddComponent<Recorder>(&trace);
    }
    EXPECT_EQ(Only(trace, "Awake"), (Trace{"A.Awake", "B.Awake", "C1.Awake", "C2.Awake"}));
    // B, P and C2 are left. A and C1 destroyed themselves, and P stays although its first child
    // has gone.
    EXPECT_EQ(scene->ObjectCount(), 3u);

    // The same through SetActive.
    trace.clear();
    // Off while the children are added, so both are woken by the one SetActive below and the walk
    // over Q's children loses its first entry on the way.
    GameObject* q = scene->CreateGameObject("Q");
    q->SetActive(false);
    scene->CreateGameObject("D1", q->transform())->AddComponent<SelfDestruct>(&trace);
    scene->CreateGameObject("D2", q->transform())->AddComponent<Recorder>(&trace);
    q->SetActive(true);
    EXPECT_EQ(Only(trace, "Awake"), (Trace{"D1.Awake", "D2.Awake"}));
}

// Destroys its object's first child when disabled.
struct SiblingKiller : Recorder {
    using Recorder::Recorder;
    void OnDisable() override {
        Recorder::OnDisable();
        engine::Transform* parent = transform()->parent();
        // Does nothing without a parent or when this object is itself the first child. That
        // matters later in the test: once C0 has gone C1 is the first, and it must not destroy
        // itself when it is disabled again.
        if (parent && parent->GetChild(0) != transform())
            gameObject()->scene().DestroyImmediate(parent->GetChild(0)->gameObject());
    }
};

TEST_F(EngineLifecycle, OnDisableDestroyingASiblingDoesNotSkipTheNextOne) {
    GameObject* p = scene->CreateGameObject("P");
    scene->CreateGameObject("C0", p->transform())->AddComponent<Recorder>(&trace);
    scene->CreateGameObject("C1", p->transform())->AddComponent<SiblingKiller>(&trace);
    scene->CreateGameObject("C2", p->transform())->AddComponent<Recorder>(&trace);
    trace.clear();
    p->SetActive(false);
    // C0 was already disabled, so its destruction adds just OnDestroy. Its removal moves C2 from
    // place 2 to place 1 while C1 at place 1 is being handled; a walk that simply went on to place
    // 2 would miss C2.
    EXPECT_EQ(trace, (Trace{"C0.OnDisable", "C1.OnDisable", "C0.OnDestroy", "C2.OnDisable"}));
    trace.clear();
    p->SetActive(true);
    EXPECT_EQ(trace, (Trace{"C1.OnEnable", "C2.OnEnable"})) << "the pairs stay matched";
}

// When disabled, switches its object's last child off or moves it out to the root.
struct ChildMover : Recorder {
    ChildMover(Trace* trace, bool toRoot) : Recorder(trace), m_ToRoot(toRoot) {}
    void OnDisable() override {
        Recorder::OnDisable();
        // Needs at least one child, as the index would be -1 without. The test adds A and B under
        // it before the first switch-off.
        engine::Transform* last = transform()->GetChild(transform()->childCount() - 1);
        if (m_ToRoot)
            last->SetParent(nullptr);
        else
            last->gameObject()->SetActive(false);
    }
    bool m_ToRoot;
};

TEST_F(EngineLifecycle, OnDisableSwitchingOffOrMovingOutAChildKeepsItsPairsMatched) {
    struct Case {
        bool toRoot;
        Trace off, on;
    };
    const Case cases[] = {
        // Off by its own flag too: disabled with the rest, enabled only when it is switched on again.
        {false, {"P.OnDisable", "A.OnDisable", "B.OnDisable"}, {"P.OnEnable", "A.OnEnable", "B.OnEnable"}},
        // Back in an active place before its turn: never disabled, so not enabled again.
        {true, {"P.OnDisable", "A.OnDisable"}, {"P.OnEnable", "A.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toRoot ? "moved out" : "switched off");
        trace.clear();
        GameObject* p = scene->CreateGameObject("P");
        p->AddComponent<ChildMover>(&trace, c.toRoot);
        scene->CreateGameObject("A", p->transform())->AddComponent<Recorder>(&trace);
        GameObject* b = scene->CreateGameObject("B", p->transform());
        b->AddComponent<Recorder>(&trace);
        trace.clear();
        p->SetActive(false);
        EXPECT_EQ(trace, c.off);
        // Moved to the root B is active, switched off it is not, so the flag of the case is also
        // the answer expected here.
        EXPECT_EQ(b->activeInHierarchy(), c.toRoot);
        trace.clear();
        p->SetActive(true);
        // In the first case B is off by its own flag, so this is what brings its OnEnable. In the
        // second it has been active at the root all along; neither this call nor the move back
        // under the active P changes its state, so neither adds a call.
        b->SetActive(true);
        if (c.toRoot) b->transform()->SetParent(p->transform());
        EXPECT_EQ(trace, c.on);
        scene->DestroyImmediate(p);
        scene->DestroyImmediate(b);
    }
}

TEST_F(EngineLifecycle, SetEnabledAndSetActiveInsideBuildScopeWaitForItsEnd) {
    GameObject* o = scene->CreateGameObject("A");
    auto* r = o->AddComponent<Recorder>(&trace);
    r->SetEnabled(false);
    trace.clear();
    {
        engine::Scene::BuildScope scope(*scene);
        // A was woken before the scope opened, so it is not just new objects that wait: a change
        // to an old one is held back until the end too.
        r->SetEnabled(true);
        GameObject* b = scene->CreateGameObject("B");
        b->SetActive(false);
        b->AddComponent<Recorder>(&trace);
        b->SetActive(true);
        EXPECT_TRUE(trace.empty());
    }
    // What counts is the state when the scope closes. B went off and on inside it and is still
    // woken just once, and the calls follow the order of the hierarchy, A before B.
    EXPECT_EQ(trace, (Trace{"A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(EngineLifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        // T was made before A, so the throw comes while A's turn is still ahead. A's update in the
        // same frame shows that the exception stopped one call and not the pass.
        void Update() override { throw std::runtime_error("boom"); }
    };
    scene->CreateGameObject("T")->AddComponent<Thrower>();
    scene->CreateGameObject("A")->AddComponent<Recorder>(&trace);
    Frame();
    EXPECT_TRUE(Logged(LogType::Exception, "boom"));
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"A.Update"}));
}

TEST_F(EngineLifecycle, PauseAndQuitReachStartedBehaviours) {
    struct App : Behaviour {
        std::vector<std::string>* t;
        explicit App(std::vector<std::string>* trace) : t(trace) {}
        void OnApplicationPause(bool p) override { t->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { t->push_back("quit"); }
    };
    scene->CreateGameObject("A")->AddComponent<App>(&trace);
    // Runs the behaviour's Start, which has to come before the pause and quit calls below can
    // reach it.
    Frame();
    engine::PlayerLoop::Pause(*scene, true);
    engine::PlayerLoop::Pause(*scene, false);
    engine::PlayerLoop::Quit(*scene);
    EXPECT_EQ(trace, (Trace{"pause", "resume", "quit"}));
}

// ---------------------------------------------------------------- destroy

class EngineDestroy : public EngineLifecycle {};

TEST_F(EngineDestroy, DeferredDestroyKeepsTheObjectUntilTheFrameEnds) {
    GameObject* parent = scene->CreateGameObject("P");
    auto* pr = parent->AddComponent<Recorder>(&trace);
    GameObject* child = scene->CreateGameObject("C", parent->transform());
    child->AddComponent<Recorder>(&trace);
    GameObject* sleeper = scene->CreateGameObject("S", parent->transform());
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(&trace); // never awoken
    // One handle for each kind of thing that dies: the object, a child, a child that never woke, a
    // component and a transform. After the frame that destroys them the raw pointers above must
    // not be used, so the handles do all the later asking.
    Handle<GameObject> hp(parent), hc(child), hs(sleeper);
    Handle<Recorder> hr(pr);
    Handle<engine::Transform> ht(child->transform());
    Frame();
    trace.clear();

    scene->Destroy(parent);
    scene->Destroy(parent); // twice is harmless
    EXPECT_TRUE(hp && hc && hr) << "still alive until the end of the frame";
    EXPECT_EQ(parent->GetComponent<Recorder>(), pr);
    EXPECT_TRUE(trace.empty());

    Frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hs);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(ht);
    EXPECT_TRUE(hp == nullptr);
    EXPECT_EQ(hr.Get(), nullptr);
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"P.Update", "C.Update"}))
        << "updates run in the destroying frame";
    // P and C. S was off from the start and never woke, so it gets neither OnDisable nor OnDestroy
    // although it is destroyed with its parent.
    EXPECT_EQ(Only(trace, "OnDestroy").size(), 2u) << "only awoken behaviours get OnDestroy";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "S.OnDisable"), 0);
    EXPECT_EQ(scene->ObjectCount(), 0u);
    EXPECT_TRUE(scene->RootTransforms().empty());
}

TEST_F(EngineDestroy, DestroyImmediateIsAtOnce) {
    GameObject* o = scene->CreateGameObject("A");
    auto* r = o->AddComponent<Recorder>(&trace);
    GameObject* keep = scene->CreateGameObject("K");
    Handle<GameObject> h(o);
    // Held through the base class and not as a Recorder, since a handle to any type of the object
    // has to read as gone.
    Handle<Behaviour> hb(r);
    trace.clear();
    scene->DestroyImmediate(o);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hb);
    EXPECT_EQ(trace, (Trace{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(scene->ObjectCount(), 1u);
    // The list of roots is right as soon as the call returns. No frame has run since the object
    // was destroyed.
    EXPECT_EQ(scene->RootTransforms(), (std::vector<engine::Transform*>{keep->transform()}));
    EXPECT_EQ(scene->Find("A"), nullptr);
    Frames(2); // graveyard freed; nothing else happens
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(EngineDestroy, DestroyingComponentsLeavesTheObject) {
    GameObject* o = scene->CreateGameObject("A");
    auto* r1 = o->AddComponent<Recorder>(&trace, "r1");
    auto* r2 = o->AddComponent<Recorder>(&trace, "r2");
    Handle<Recorder> h1(r1), h2(r2);
    Handle<GameObject> ho(o);
    trace.clear();
    scene->Destroy(r1);
    // Still alive, as destroying a component is put off to the end of the frame in the same way as
    // destroying an object.
    EXPECT_TRUE(h1);
    Frame();
    EXPECT_FALSE(h1);
    EXPECT_TRUE(h2);
    EXPECT_TRUE(ho);
    // Once r1 has gone the lookup moves on to r2. An answer kept from before would point at freed
    // memory.
    EXPECT_EQ(o->GetComponent<Recorder>(), r2);
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r1.OnDestroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r1.Update"), 1) << "deferred: updates that frame";

    scene->DestroyImmediate(r2);
    EXPECT_FALSE(h2);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // Destroying the transform destroys the object.
    scene->Destroy(o->transform());
    // A transform cannot leave its object on its own, so the whole object is marked, and it too
    // lives until the frame ends.
    EXPECT_TRUE(ho);
    Frame();
    EXPECT_FALSE(ho);
}

// Destroys and creates objects from inside its own Update.
class Wrecker : public Behaviour {
public:
    explicit Wrecker(Trace* trace) : m_Trace(trace) {}
    std::vector<Handle<GameObject>> victims;
    bool immediate = true;
    bool self = false;
    int spawn = 0;
    // Works in a fixed order: note the turn, destroy the victims, make the new objects, and
    // destroy itself last, because the steps before still need its object and scene.
    void Update() override {
        m_Trace->push_back(name());
        engine::Scene& s = gameObject()->scene();
        for (auto& v : victims) {
            if (immediate)
                s.DestroyImmediate(v.Get());
            else
                s.Destroy(v.Get());
        }
        // The lists are used up in one update. Left in place, the next frame would destroy and
        // spawn again and the counts in the test would not hold.
        victims.clear();
        for (int i = 0; i < spawn; ++i)
            s.CreateGameObject("new")->AddComponent<Wrecker>(m_Trace);
        spawn = 0;
        if (self) s.DestroyImmediate(gameObject());
    }

private:
    Trace* m_Trace;
};

TEST_F(EngineDestroy, DestroyAndCreateDuringUpdateIsSafe) {
    // Victims before and after the wrecker in update order, each with a child, and self-destruction.
    std::vector<GameObject*> objects;
    std::vector<Wrecker*> wreckers;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = scene->CreateGameObject("o" + std::to_string(i));
        wreckers.push_back(o->AddComponent<Wrecker>(&trace));
        scene->CreateGameObject("c" + std::to_string(i), o->transform())->AddComponent<Wrecker>(&trace);
        objects.push_back(o);
    }
    wreckers[5]->victims = {objects[0], objects[1], objects[9], objects[10]};
    wreckers[5]->self = true;
    wreckers[5]->spawn = 3;
    wreckers[6]->immediate = false;
    wreckers[6]->victims = {objects[7], objects[11], objects[7]};
    // 0 and 1 had their turn before 5 destroyed them, so they still show. 9 and 10 do not, and
    // neither does c5, whose parent went first. 6 destroys at the end of the frame, so 7 and 11
    // still run, and the second mark on 7 changes nothing.
    Frame();
    // Creation order: o0 c0 o1 c1 ...; c5 goes with o5, 9 and 10 die before their turn, 7 and 11 after it.
    EXPECT_EQ(trace, (Trace{"o0", "c0", "o1", "c1", "o2", "c2", "o3", "c3", "o4", "c4", "o5", "o6", "c6",
                            "o7", "c7", "o8", "c8", "o11", "c11"}));
    EXPECT_EQ(scene->RootTransforms().size(), 8u) << "o2 o3 o4 o6 o8 and three new";
    // Twelve pairs make 24 objects. Seven pairs are destroyed, which leaves five pairs or ten
    // objects, and the three new ones have no child: 13.
    EXPECT_EQ(scene->ObjectCount(), 13u);
    trace.clear();
    Frame();
    // The new objects come last, as they were made last. They did not run in the frame that made
    // them, which the first trace shows.
    EXPECT_EQ(trace,
              (Trace{"o2", "c2", "o3", "c3", "o4", "c4", "o6", "c6", "o8", "c8", "new", "new", "new"}));
}

TEST_F(EngineDestroy, OnDestroyMayDestroyAndQueryOthers) {
    struct Chain : Behaviour {
        Handle<GameObject> next;
        int* destroyed = nullptr;
        // Marks the next link while the scene is in the middle of destroying this one, and then
        // searches the scene, so both the list of pending destroys and the hierarchy are used
        // while they are being changed.
        void OnDestroy() override {
            ++*destroyed;
            gameObject()->scene().Destroy(next.Get());
            (void)gameObject()->scene().FindObjectsOfType<Chain>();
        }
    };
    int destroyed = 0;
    std::vector<GameObject*> chain;
    for (int i = 0; i < 5; ++i) {
        chain.push_back(scene->CreateGameObject("link"));
        chain.back()->AddComponent<Chain>()->destroyed = &destroyed;
    }
    for (int i = 0; i + 1 < 5; ++i)
        chain[static_cast<size_t>(i)]->GetComponent<Chain>()->next = chain[static_cast<size_t>(i) + 1];
    scene->Destroy(chain[0]);
    Frame();
    // Just the first link was marked before the frame. The other four are marked one by one as the
    // end of the frame goes on, so that step has to repeat until nothing is pending.
    EXPECT_EQ(destroyed, 5) << "destroys raised while destroying finish in the same frame";
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(EngineDestroy, ChildCreatedInOnDestroyDiesWithItsParent) {
    struct Spawner : Behaviour {
        Handle<GameObject>* out = nullptr;
        // By now the destruction of the parent has begun. Children gathered before this call would
        // not include the new one, and it would be left behind with a dead parent.
        void OnDestroy() override { *out = gameObject()->scene().CreateGameObject("late", transform()); }
    };
    Handle<GameObject> late;
    GameObject* o = scene->CreateGameObject("A");
    o->AddComponent<Spawner>()->out = &late;
    scene->Destroy(o);
    Frame();
    EXPECT_FALSE(late) << "no object may outlive its parent";
    EXPECT_EQ(scene->ObjectCount(), 0u);
    Frames(2);
}

TEST_F(EngineDestroy, StalePointersAfterDestroyImmediateCannotRevive) {
    GameObject* dead = scene->CreateGameObject("dead");
    scene->DestroyImmediate(dead);
    // Until the frame ends the memory is still there; using it must not bring anything back to life.
    auto* late = dead->AddComponent<Recorder>(&trace);
    // The component was added to an object already destroyed. The call gives a pointer that can be
    // used for now, but a handle made from it must read as gone from the start.
    Handle<Recorder> h(late);
    EXPECT_FALSE(h);
    EXPECT_TRUE(trace.empty()) << "no Awake on a destroyed object";
    GameObject* orphan = scene->CreateGameObject("orphan", dead->transform());
    EXPECT_EQ(orphan->transform()->parent(), nullptr) << "a destroyed parent is refused";
    EXPECT_TRUE(Logged(LogType::Error, "destroyed"));
    // Off and on would wake a recorder on a living object. Here the trace must stay empty, in this
    // frame and after it.
    dead->SetActive(false);
    dead->SetActive(true);
    Frames(3); // under ASan: nothing dangles once the graveyard is freed
    EXPECT_TRUE(trace.empty());
    // Refusing the dead parent does not refuse the object: it was made as a root, and it is still
    // alive and found after the memory of the dead one has been freed.
    EXPECT_EQ(scene->Find("orphan"), orphan);
}

// In OnDestroy, destroys its own object again, or the next component on it.
struct ReDestroyer : Recorder {
    ReDestroyer(Trace* t, std::string label, bool component)
        : Recorder(t, std::move(label)), m_Component(component) {}
    void OnDestroy() override {
        Recorder::OnDestroy();
        engine::Scene& s = gameObject()->scene();
        if (m_Component) {
            const auto& all = gameObject()->GetComponents<Recorder>();
            // Acts just when this is the first recorder and has another behind it. On B that means
            // b1 takes b2 with it and leaves b3 to the destruction already under way.
            if (all.size() > 1 && all.front() == this) s.DestroyImmediate(all[1]);
        } else {
            s.DestroyImmediate(gameObject());
            s.Destroy(gameObject());
        }
    }
    bool m_Component;
};

TEST_F(EngineDestroy, DestroyingAgainFromOnDestroyIsHarmless) {
    // Bystanders, made first. If an object were taken out of the scene twice, the second removal
    // could hit one of them, and the handles would show it.
    std::vector<Handle<GameObject>> others;
    for (int i = 0; i < 4; ++i)
        others.emplace_back(scene->CreateGameObject("other" + std::to_string(i)));
    GameObject* a = scene->CreateGameObject("A");
    a->AddComponent<ReDestroyer>(&trace, "a1", false);
    a->AddComponent<Recorder>(&trace, "a2");
    GameObject* b = scene->CreateGameObject("B");
    b->AddComponent<ReDestroyer>(&trace, "b1", true);
    b->AddComponent<Recorder>(&trace, "b2");
    b->AddComponent<Recorder>(&trace, "b3");
    GameObject* child = scene->CreateGameObject("child", a->transform());
    struct KillParent : Behaviour {
        // Runs while A is being destroyed and takes this child along, so the request comes back to
        // the very object whose destruction called it.
        void OnDestroy() override {
            gameObject()->scene().DestroyImmediate(transform()->parent()->gameObject());
        }
    };
    child->AddComponent<KillParent>();
    trace.clear();

    scene->DestroyImmediate(a);
    scene->Destroy(b);
    Frame();
    // Exactly once each: two would mean a repeated request was carried out again, none that the
    // repeat made the scene skip someone.
    for (const char* label : {"a1", "a2", "b1", "b2", "b3"})
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(label) + ".OnDestroy"), 1) << label;
    // The four bystanders. A, its child and B have gone, whichever way they were asked to go.
    EXPECT_EQ(scene->ObjectCount(), 4u);
    for (auto& h : others)
        EXPECT_TRUE(h) << "other objects are untouched";
    Frames(2);
}

TEST_F(EngineDestroy, SceneTeardownRunsOnDestroyOfLiveBehaviours) {
    scene->CreateGameObject("A")->AddComponent<Recorder>(&trace);
    scene->CreateGameObject("B", scene->Find("A")->transform())->AddComponent<Recorder>(&trace);
    trace.clear();
    // Ends the scene itself with both objects still in it, with no destroy call and no further
    // frame. The trace belongs to the fixture and is still there to be written to.
    scene.reset();
    EXPECT_EQ(Only(trace, "OnDestroy").size(), 2u);
}

// ---------------------------------------------------------------- queries

// A pure interface found through the components that implement it.
struct IScored {
    virtual ~IScored() = default;
    virtual int Score() const = 0;
};

// The interface is the second base and unrelated to Behaviour, so a lookup by it must convert the
// pointer to another address inside the same object. Struct inheritance is public, which lets that
// conversion work from outside.
struct Scored : Behaviour, IScored {
    explicit Scored(int score) : m_Score(score) {}
    int Score() const override { return m_Score; }
    int m_Score;
};

struct Plain : Behaviour {};

// Turns what a lookup found into plain numbers and keeps the order, so one comparison checks both
// which components were found and in what order.
std::vector<int> Scores(const std::vector<IScored*>& found) {
    std::vector<int> out;
    for (const IScored* s : found)
        out.push_back(s->Score());
    return out;
}

// Scores rise along the hierarchy, parent before children, so a result in the right order is a
// rising list and a missing number names the object left out.
class EngineQuery : public EngineFixture {
protected:
    // R1(1, 2) { A(3) { A1(4) }  Off(5, inactive) { Deep(6) }  B(7, disabled behaviour) }  R2(8) R3(inactive:
    // 9)
    void SetUp() override {
        // The base comes first, because making the objects needs the scene. Off is switched off
        // after Deep has been made under it, so Deep's own flag stays on and it is inactive
        // through its parent.
        EngineFixture::SetUp();
        r1 = Make("R1", nullptr, {1, 2});
        a = Make("A", r1, {3});
        Make("A1", a, {4});
        off = Make("Off", r1, {5});
        Make("Deep", off, {6});
        off->SetActive(false);
        b = Make("B", r1, {7});
        b->GetComponent<Scored>()->SetEnabled(false);
        Make("R2", nullptr, {8});
        r3 = Make("R3", nullptr, {9});
        r3->SetActive(false);
    }
    GameObject* Make(const std::string& name, GameObject* parent, std::vector<int> scores) {
        GameObject* o = scene->CreateGameObject(name, parent ? parent->transform() : nullptr);
        for (int s : scores)
            o->AddComponent<Scored>(s);
        return o;
    }
    GameObject* r1 = nullptr;
    GameObject* a = nullptr;
    GameObject* off = nullptr;
    GameObject* b = nullptr;
    GameObject* r3 = nullptr;
};

TEST_F(EngineQuery, ComponentsOnOneObjectInOrder) {
    EXPECT_EQ(r1->GetComponent<IScored>()->Score(), 1);
    EXPECT_EQ(Scores(r1->GetComponents<IScored>()), (std::vector<int>{1, 2}));
    EXPECT_EQ(r1->GetComponent<Plain>(), nullptr);
    EXPECT_TRUE(r1->GetComponents<Plain>().empty());
    EXPECT_EQ(r1->GetComponent<engine::Transform>(), r1->transform());
    // The transform and the two scored components: it counts as a component like any other and is
    // there before the first one is added.
    EXPECT_EQ(r1->GetComponents<engine::Component>().size(), 3u) << "the transform comes first";
    EXPECT_EQ(r1->GetComponents<engine::Component>().front(), r1->transform());
    // Through a component, and on an inactive object.
    EXPECT_EQ(a->transform()->GetComponent<IScored>()->Score(), 3);
    EXPECT_EQ(off->GetComponent<IScored>()->Score(), 5);
}

// Many component types, some behind a second base, looked up in turns: the remembered casts have far
// fewer places than types, and a type must never answer with another type's place or verdict.
struct Mark {
    virtual ~Mark() = default;
    virtual int Id() const = 0;
};
// Each number gives a type of its own with nothing in it, so the lookups can be told apart by type
// alone.
template <int N> struct Many : engine::Component {};
template <int N> struct MarkedMany : engine::Component, Mark {
    int Id() const override { return N; }
};

// Adds all the plain types first and then all the marked ones, each from 0 up, as a comma fold
// runs left to right. After the transform at place 0, Many<i> is therefore at place 1 + i.
template <int... N> void AddMany(GameObject* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Many<N>>(), ...);
    (o->AddComponent<MarkedMany<N>>(), ...);
}

// One lookup per type, each by its own GetComponent<T>.
template <int... N>
std::vector<std::function<engine::Component*(GameObject*)>> LookupsOf(std::integer_sequence<int, N...>) {
    // Expands to one lambda per number, each with its own GetComponent instance behind a common
    // signature, so a loop can go through types that are otherwise fixed at compile time.
    return {[](GameObject* o) -> engine::Component* { return o->GetComponent<Many<N>>(); }...};
}
template <int... N>
std::vector<std::function<int(GameObject*)>> MarkLookupsOf(std::integer_sequence<int, N...>) {
    return {[](GameObject* o) {
        const auto* m = o->GetComponent<MarkedMany<N>>();
        // -1 stands for not found, since 0 is the number of a real type. The cast to the marked
        // type is tested through its second base as well, because the number is read by a virtual
        // call.
        return m ? m->Id() : -1;
    }...};
}

TEST_F(EngineQuery, LookupsByTypeStayRightWhenTypesCrowdTheRememberedCasts) {
    constexpr int COUNT = 90;
    constexpr auto TYPES = std::make_integer_sequence<int, COUNT>{};
    GameObject* o = scene->CreateGameObject("many");
    AddMany(o, TYPES);
    GameObject* other = scene->CreateGameObject("other");
    other->AddComponent<Plain>();
    const std::vector<engine::Component*> all = o->GetComponents<engine::Component>();
    // One transform and two sets of 90: 181. The places used below are wrong if this does not
    // hold, so the test stops here when it fails.
    ASSERT_EQ(all.size(), 1u + 2 * COUNT);
    const auto lookups = LookupsOf(TYPES);
    const auto marks = MarkLookupsOf(TYPES);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < COUNT; ++i) {
            const auto at = static_cast<size_t>(i);
            // Each type is asked for on an object that has it and at once on one that does not. A
            // remembered answer that belonged to another type would give a wrong place in the
            // first check or a false hit in the second.
            EXPECT_EQ(lookups[at](o), all[1 + at]) << "type " << i;
            EXPECT_EQ(lookups[at](other), nullptr) << "type " << i;
            EXPECT_EQ(marks[at](o), i) << "through a second base, type " << i;
            EXPECT_EQ(marks[at](other), -1) << "type " << i;
        }
    std::vector<int> ids;
    for (const Mark* m : o->GetComponents<Mark>())
        ids.push_back(m->Id());
    ASSERT_EQ(ids.size(), static_cast<size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i)
        EXPECT_EQ(ids[static_cast<size_t>(i)], i);
    EXPECT_EQ(other->GetComponent<Mark>(), nullptr);
}

TEST_F(EngineQuery, InChildrenWithAndWithoutInactive) {
    // 7 is in the list although its behaviour is disabled: the search looks at whether objects are
    // active, not at the enabled flag. 5 and 6 are missing because Off is inactive.
    EXPECT_EQ(Scores(r1->GetComponentsInChildren<IScored>()), (std::vector<int>{1, 2, 3, 4, 7}));
    EXPECT_EQ(Scores(r1->GetComponentsInChildren<IScored>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // The object the search starts from is held to the same rule as its children, so an inactive
    // one does not even find its own component.
    EXPECT_EQ(off->GetComponentInChildren<IScored>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<IScored>(true)->Score(), 5);
    EXPECT_TRUE(off->GetComponentsInChildren<IScored>().empty());
    EXPECT_EQ(a->GetComponentInChildren<IScored>()->Score(), 3) << "the object itself first";
    GameObject* deep = off->transform()->Find("Deep")->gameObject();
    EXPECT_EQ(deep->GetComponentInParent<IScored>()->Score(), 6);
    GameObject* bare = scene->CreateGameObject("bare", off->transform());
    // The search upward starts at the object and goes on to its parent. It finds 5 on Off although
    // Off is inactive, with no flag to ask for that.
    EXPECT_EQ(bare->GetComponentInParent<IScored>()->Score(), 5);
    EXPECT_EQ(r1->GetComponentInChildren<Plain>(true), nullptr);
}

TEST_F(EngineQuery, SceneFindsObjectsOfTypeInHierarchyPreOrder) {
    EXPECT_EQ(Scores(scene->FindObjectsOfType<IScored>()), (std::vector<int>{1, 2, 3, 4, 7, 8}));
    EXPECT_EQ(Scores(scene->FindObjectsOfType<IScored>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(scene->FindObjectOfType<IScored>()->Score(), 1);
    EXPECT_EQ(scene->FindObjectsOfType<Scored>().size(), 6u);
    EXPECT_EQ(scene->FindObjectOfType<Plain>(), nullptr);

    // Order follows the hierarchy, not creation: move R2 first and A last.
    scene->Find("R2")->transform()->SetAsFirstSibling();
    a->transform()->SetAsLastSibling();
    // R2 is now the first root, hence 8 in front. Within R1 its own 1 and 2 come first, then B's
    // 7, and A with A1 last; Off is still skipped.
    EXPECT_EQ(Scores(scene->FindObjectsOfType<IScored>()), (std::vector<int>{8, 1, 2, 7, 3, 4}));
    // Pending destroy still counts until the frame ends.
    scene->Destroy(a);
    EXPECT_EQ(scene->FindObjectsOfType<IScored>().size(), 6u);
    Frame();
    // 3 and 4 have gone together, since A1 is a child of A.
    EXPECT_EQ(Scores(scene->FindObjectsOfType<IScored>()), (std::vector<int>{8, 1, 2, 7}));
}

TEST_F(EngineQuery, InterfaceHandlesReadNullAfterDestroy) {
    Handle<IScored> h(a->GetComponent<IScored>());
    // Place 3 in the order 1, 2, 3, 4 is A1, the child of A. It is not destroyed by name below but
    // goes with its parent, and its handle has to notice that too.
    Handle<IScored> child(scene->FindObjectsOfType<IScored>()[3]);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Score(), 3);
    EXPECT_EQ(child->Score(), 4);
    scene->DestroyImmediate(a);
    // The interface itself knows nothing of scenes or destruction, so the handle must follow the
    // component behind it and not ask the pointer it holds.
    EXPECT_FALSE(h);
    EXPECT_FALSE(child);
    Handle<Scored> converted = Handle<Scored>(r1->GetComponent<Scored>());
    Handle<Behaviour> base(converted);
    EXPECT_TRUE(base == converted);
}

// Deep and R3 show two ways to be missed: Deep is on by its own flag but under an inactive parent,
// and R3 is off itself.
TEST_F(EngineQuery, FindByNameOnlyActiveInHierarchy) {
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"R1", true},    {"A1", true},  {"B", true},       {"R2", true}, {"Off", false},
                 {"Deep", false}, {"R3", false}, {"nobody", false}, {"", false}};
    for (const auto& c : cases) {
        GameObject* o = scene->Find(c.name);
        EXPECT_EQ(o != nullptr, c.found) << c.name;
        if (o) {
            EXPECT_EQ(o->name(), c.name);
        }
    }
    // The first in pre-order wins among equal names.
    GameObject* dup = scene->CreateGameObject("A1");
    EXPECT_NE(scene->Find("A1"), dup);
    // Until now the duplicate was the last root, so the A1 under R1 came before it. As the first
    // root it is met before anything under R1.
    dup->transform()->SetAsFirstSibling();
    EXPECT_EQ(scene->Find("A1"), dup);
}

// ---------------------------------------------------------------- templates

class EngineTemplates : public EngineFixture {
protected:
    // The templates registered below capture the fixture to reach this trace, so they may be used
    // only while their own test is running.
    Trace trace;
};

// Records in Awake whether its template's whole copy exists (the child with a Plain).
struct AwakeProbe : Recorder {
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        // The probe is added before its child is made, so this is true just when Awake waited for
        // the whole copy to be built.
        sawChild = GetComponentInChildren<Plain>(true) != nullptr;
        sawName = name();
        sawParent = transform()->parent() != nullptr;
    }
    bool sawChild = false;
    bool sawParent = false;
    std::string sawName;
};

TEST_F(EngineTemplates, InstantiateBuildsAFreshCopyAndAwakesItWhenComplete) {
    engine::Templates::Register("Cars/Car", [this](engine::Scene& s) {
        GameObject* root = s.CreateGameObject("Car");
        root->AddComponent<AwakeProbe>(&trace);
        root->transform()->SetLocalPosition({1, 2, 3});
        GameObject* wheel = s.CreateGameObject("Wheel", root->transform());
        wheel->AddComponent<Plain>();
        return root;
    });
    EXPECT_TRUE(engine::Templates::Has("Cars/Car"));
    EXPECT_FALSE(engine::Templates::Has("Cars/Truck"));

    GameObject* parent = scene->CreateGameObject("Road");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* car = engine::Templates::Instantiate("Cars/Car", parent->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Car(Clone)");
    EXPECT_EQ(car->transform()->parent(), parent->transform());
    // The parent stands at x = 10, so the copy appears at (11, 2, 3) in the world while its local
    // position stays as the template set it.
    EXPECT_EQ(car->transform()->localPosition(), glm::vec3(1, 2, 3)) << "local pose kept";
    auto* probe = car->GetComponent<AwakeProbe>();
    EXPECT_TRUE(probe->sawChild);
    EXPECT_TRUE(probe->sawParent);
    // The name with its suffix and the parent are both in place before Awake runs. A behaviour may
    // therefore rely on either of them from its first call.
    EXPECT_EQ(probe->sawName, "Car(Clone)");
    EXPECT_EQ(trace, (Trace{"Car(Clone).Awake", "Car(Clone).OnEnable"}));

    GameObject* second = engine::Templates::Instantiate("Cars/Car", parent->transform(), true);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, car);
    EXPECT_NE(second->GetInstanceID(), car->GetInstanceID());
    // The last argument keeps the world position instead. Under the same parent at x = 10 that
    // means a local position of (-9, 2, 3).
    EXPECT_EQ(second->transform()->position(), glm::vec3(1, 2, 3)) << "world pose kept";
    EXPECT_EQ(parent->transform()->childCount(), 2);

    GameObject* rootCopy = engine::Templates::Instantiate("Cars/Car");
    ASSERT_NE(rootCopy, nullptr);
    EXPECT_EQ(rootCopy->transform()->parent(), nullptr);
}

TEST_F(EngineTemplates, InstantiateUnderAnInactiveParentWaitsForActivation) {
    engine::Templates::Register("T", [this](engine::Scene& s) {
        GameObject* o = s.CreateGameObject("T");
        o->AddComponent<Recorder>(&trace, "T");
        return o;
    });
    GameObject* parent = scene->CreateGameObject("P");
    parent->SetActive(false);
    // The copy is made and returned even though none of its behaviours has been woken. The caller
    // has to be ready for a component whose Awake is still to come.
    ASSERT_NE(engine::Templates::Instantiate("T", parent->transform()), nullptr);
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"T.Awake", "T.OnEnable"}));
}

TEST_F(EngineTemplates, UnknownOrEmptyTemplateGivesNullAndAnError) {
    EXPECT_EQ(engine::Templates::Instantiate("Missing/Thing"), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "Missing/Thing"));

    // A template may exist and still produce nothing. That counts as a failure like an unknown
    // path and names the template in the error.
    engine::Templates::Register("Empty", [](engine::Scene&) -> GameObject* { return nullptr; });
    EXPECT_EQ(engine::Templates::Instantiate("Empty"), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "Empty"));
    EXPECT_FALSE(scene->building()) << "the build scope closes on the error path";

    engine::Templates::Register("Ok", [](engine::Scene& s) { return s.CreateGameObject("Ok"); });
    engine::Scene::SetCurrent(nullptr);
    // Emptied so that the error found below must come from this attempt and not from one of the
    // two before it.
    log.clear();
    EXPECT_EQ(engine::Templates::Instantiate("Ok"), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "Ok"));
    // Put back, as the fixture's scene was the current one before the test took it away.
    engine::Scene::SetCurrent(scene.get());
}

TEST_F(EngineTemplates, InstantiateInsideAwakeOfAnotherTemplate) {
    struct Spawner : Behaviour {
        GameObject* spawned = nullptr;
        // Asks for a second template while the first is being woken, so one build begins inside
        // the closing steps of another.
        void Awake() override { spawned = engine::Templates::Instantiate("Leaf", transform()); }
    };
    engine::Templates::Register("Leaf", [this](engine::Scene& s) {
        GameObject* o = s.CreateGameObject("Leaf");
        o->AddComponent<Recorder>(&trace, "leaf");
        return o;
    });
    engine::Templates::Register("Tree", [](engine::Scene& s) {
        GameObject* o = s.CreateGameObject("Tree");
        o->AddComponent<Spawner>();
        return o;
    });
    GameObject* tree = engine::Templates::Instantiate("Tree");
    ASSERT_NE(tree, nullptr);
    GameObject* leaf = tree->GetComponent<Spawner>()->spawned;
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->transform()->parent(), tree->transform());
    // The leaf is woken once, by whichever build is responsible for it. The tree leaves no mark
    // because its one behaviour is not a recorder.
    EXPECT_EQ(trace, (Trace{"leaf.Awake", "leaf.OnEnable"}));
}

// ---------------------------------------------------------------- scene loads

TEST_F(EngineTemplates, LoadSceneKeepsDontDestroyOnLoadRootsAndDestroysTheRest) {
    GameObject* kept = scene->CreateGameObject("Services");
    kept->AddComponent<Recorder>(&trace);
    GameObject* keptChild = scene->CreateGameObject("Child", kept->transform());
    GameObject* marked = scene->CreateGameObject("Marked", keptChild->transform());
    GameObject* other = scene->CreateGameObject("Level");
    other->AddComponent<Recorder>(&trace);
    GameObject* keptByChild = scene->CreateGameObject("Audio");
    GameObject* audioChild = scene->CreateGameObject("Source", keptByChild->transform());
    scene->DontDestroyOnLoad(kept);
    // The mark is set on a child, but what survives a load is a whole root with everything below
    // it, so Audio is kept as well.
    scene->DontDestroyOnLoad(audioChild); // marks its root
    (void)marked;
    Handle<GameObject> hk(kept), hm(marked), ho(other), ha(keptByChild);
    // Lets the services run their Start now. After the load, a second Start from them would then
    // show that a kept object had been treated as new.
    Frame();
    trace.clear();

    Handle<Recorder> built;
    scene->LoadScene([&](engine::Scene& s) {
        GameObject* level = s.CreateGameObject("Level2");
        built = level->AddComponent<Recorder>(&trace);
        GameObject* sub = s.CreateGameObject("Sub", level->transform());
        sub->AddComponent<Recorder>(&trace);
        // Both new recorders exist at this point and neither has been woken. The old level is
        // fully gone before the builder runs, and the new one wakes after the builder returns.
        EXPECT_TRUE(trace.size() == 2u) << "only the old level's OnDisable/OnDestroy before the build";
    });
    EXPECT_TRUE(hk && hm && ha);
    EXPECT_FALSE(ho);
    EXPECT_EQ(trace, (Trace{"Level.OnDisable", "Level.OnDestroy", "Level2.Awake", "Level2.OnEnable",
                            "Sub.Awake", "Sub.OnEnable"}))
        << "kept objects are not awoken again";
    ASSERT_TRUE(built);
    // Services and Audio, which were kept, and the new Level2. Marked and Sub are children and are
    // not counted.
    EXPECT_EQ(scene->RootTransforms().size(), 3u);
    trace.clear();
    Frame();
    EXPECT_EQ(Only(trace, "Start"), (Trace{"Level2.Start", "Sub.Start"}));

    // Loading again keeps them again.
    scene->LoadScene({});
    EXPECT_TRUE(hk && ha);
    EXPECT_FALSE(built);
    // The empty builder adds nothing, and Level2 was never marked, so this load leaves just the
    // two kept roots.
    EXPECT_EQ(scene->RootTransforms().size(), 2u);
}

} // namespace
