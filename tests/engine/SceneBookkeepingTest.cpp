// What the scene keeps instead of searching each frame: every object's active-in-hierarchy state, and
// the lists of behaviours each step runs. Both must read as a fresh search would, after any change.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using enginetest::EngineFixture;
using enginetest::Trace;

class SceneBookkeeping : public EngineFixture {
protected:
    // The own flag of the object and of every parent, walked as the scene once did.
    static bool Walked(const GameObject* o) {
        for (const engine::Transform* t = o->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    }
    void ExpectKept(const std::vector<GameObject*>& objects, const std::string& after) {
        for (const GameObject* o : objects) {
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
    EXPECT_TRUE(d->activeInHierarchy());
}

// Counts its own steps; may switch another behaviour on or off when it updates.
class Stepper : public Behaviour {
public:
    Stepper(Trace* trace, std::string label) : m_Trace(trace), m_Label(std::move(label)) {}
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
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"1.Update", "2.Update", "3.Update"}));
    EXPECT_EQ(Only(trace, ".FixedUpdate"), (Trace{"Fixed.FixedUpdate"}));

    // Off before the pass reaches it: skipped. Back on while its place is ahead: runs in the same pass.
    third->SetEnabled(false);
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
    EXPECT_EQ(Only(trace, ".LateUpdate"), (Trace{"1.LateUpdate", "2.LateUpdate", "3.LateUpdate"}));

    // Destroyed by an earlier one in the pass: never called again.
    third->onUpdate = nullptr;
    first->onUpdate = [&] { scene->DestroyImmediate(second->gameObject()); };
    trace.clear();
    Frame(0.02);
    EXPECT_EQ(Only(trace, ".Update"), (Trace{"1.Update", "3.Update"}));
    first->onUpdate = nullptr;
    trace.clear();
    Frame(0.02);
    EXPECT_EQ(trace, (Trace{"Fixed.FixedUpdate", "1.Update", "3.Update", "1.LateUpdate", "3.LateUpdate"}));
}

} // namespace
