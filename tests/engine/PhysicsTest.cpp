/*
 * Checks trigger contacts, ray casts, overlap queries and pointer dispatch of the physics module
 * against small scenes of boxes and spheres. For contacts, a test places colliders, puts listeners
 * on their objects and runs one fixed step at a time. The listeners write each call as a string
 * into one shared trace, and the test compares that trace with the expected calls in their exact
 * order. Volume tests, ray casts, overlap queries and pointer dispatch are called directly,
 * without a step before them. The pointer tests add a tagged camera to the same fixture, because a
 * screen position needs one to become a ray.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/PointerEvents.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using enginetest::EngineFixture;
using enginetest::Trace;

// Expected values are written with about four decimals, so their own rounding error of up to
// 0.00005 has to fit inside this tolerance.
constexpr float EPS = 1e-4f;

// Records trigger calls as "self.Enter(other)".
class TriggerProbe : public engine::Behaviour, public engine::ITriggerListener {
public:
    // An empty label means the object's name is used instead. A label is needed only where several
    // probes share one object, as their entries would otherwise look the same.
    explicit TriggerProbe(Trace* trace, std::string label = {}) : m_Trace(trace), m_Label(std::move(label)) {}
    void OnTriggerEnter(Collider* other) override { Note("Enter", other); }
    void OnTriggerStay(Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(Collider* other) override { Note("Exit", other); }

private:
    // Both names are read at the time of the call, so the two objects have to be alive while a
    // listener runs.
    void Note(const char* what, Collider* other) {
        m_Trace->push_back((m_Label.empty() ? name() : m_Label) + "." + what + "(" + other->name() + ")");
    }
    Trace* m_Trace;
    std::string m_Label;
};

// Moves its object by a fixed offset in every fixed step, before the trigger step runs.
class Mover : public engine::Behaviour {
public:
    explicit Mover(glm::vec3 step) : m_Step(step) {}
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + m_Step); }

private:
    glm::vec3 m_Step;
};

// Each helper makes a new object with one collider on it, so a test can destroy or switch off one
// collider's object without touching another.
class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override { EngineFixture::SetUp(); }
    void TearDown() override { EngineFixture::TearDown(); }

    // The collider is a trigger unless the caller says otherwise; a contact needs at least one
    // trigger in the pair. Size is the full edge length, so the default unit box reaches 0.5 from
    // its centre.
    BoxCollider* Box(const std::string& name, glm::vec3 pos, bool trigger = true,
                     glm::vec3 euler = glm::vec3(0.0f), glm::vec3 size = glm::vec3(1.0f)) {
        GameObject* go = scene->CreateGameObject(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, glm::vec3 pos, float radius, bool trigger = true) {
        GameObject* go = scene->CreateGameObject(name);
        go->transform()->SetPosition(pos);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // The probe keeps a pointer to the fixture's trace. Probes on several objects therefore write
    // into one list, which is what makes the order between objects testable.
    TriggerProbe* Probe(Collider* c) { return c->gameObject()->AddComponent<TriggerProbe>(&trace); }

    // One frame holding exactly one fixed step; what the listeners heard in it.
    Trace Step() {
        // Clears the list in place, since the probes point at this very object, and returns a
        // copy, so that a result holds the calls of one frame only.
        trace.clear();
        Frame(engine::Time::fixedDeltaTime());
        return trace;
    }

    Trace trace;
};

// ---- trigger contacts ----

TEST_F(PhysicsTest, PassingBoxesEnterStayAndExitInTheFixedStep) {
    BoxCollider* a = Box("A", {-3, 0, 0}, true);
    // The half widths add up to 0.6 + 0.5 = 1.1. With A stopping at whole numbers, x = -1 and x =
    // 1 overlap by 0.1 and x = -2 and x = 2 are clearly apart, so rounding cannot decide a step.
    BoxCollider* b = Box("B", {0, 0, 0}, false, {}, {1.2f, 1, 1});
    a->gameObject()->AddComponent<Mover>(glm::vec3(1, 0, 0));
    Probe(a);
    Probe(b);

    // A is at x = -2, -1, 0, 1, 2, 3 after each step; the boxes overlap while |x| <= 1.1.
    const std::vector<Trace> expected = {
        {},
        {"A.Enter(B)", "B.Enter(A)"},
        {"A.Stay(B)", "B.Stay(A)"},
        {"A.Stay(B)", "B.Stay(A)"},
        {"A.Exit(B)", "B.Exit(A)"},
        {},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Step(), expected[i]) << "step " << i + 1;
    // The count must fall back to zero with the exit; a pair that stayed recorded would show here
    // even though no listener hears it any more.
    EXPECT_EQ(Physics::ContactCount(), 0);
}

// A board at rest keeps its contacts from step to step; every change of a volume, a parent, the trigger
// flag or the listeners shows in the next step as it would if every volume were measured again.
TEST_F(PhysicsTest, ContactsAtRestFollowEveryChangeOfVolumesParentsAndListeners) {
    GameObject* holder = scene->CreateGameObject("Holder");
    // A hangs under a holder so that a later case can move A in the world without touching A's own
    // transform or collider.
    GameObject* aObject = scene->CreateGameObject("A", holder->transform());
    auto* a = aObject->AddComponent<BoxCollider>();
    a->SetIsTrigger(true);
    BoxCollider* b = Box("B", {2, 0, 0}, false);
    Probe(a);
    Probe(b);
    // Lives outside the table because one case creates this listener and a later case destroys it.
    TriggerProbe* second = nullptr;
    const Trace none;
    const Trace enter{"A.Enter(B)", "B.Enter(A)"};
    const Trace stay{"A.Stay(B)", "B.Stay(A)"};
    const Trace exit{"A.Exit(B)", "B.Exit(A)"};
    struct Case {
        const char* what;
        std::function<void()> change;
        Trace heard;
    };
    // The cases run on one scene and build on each other, so their order matters: each expected
    // trace depends on the volumes, flags and listeners left by the case before. Inserting or
    // moving a case changes what the later ones should hear.
    const Case cases[] = {
        {"apart", [] {}, none},
        {"still apart", [] {}, none},
        {"B grown to reach A",
         [&] {
             // B's left face moves from 1.5 to 2 - 1.75 = 0.25, past A's right face at 0.5.
             b->SetSize({3.5f, 1, 1});
         },
         enter},
        {"at rest", [] {}, stay},
        {"B's centre moved off A",
         [&] {
             // B's left face is now at 2 + 1.5 - 1.75 = 1.75, clear of A, though neither the size
             // nor the transform changed.
             b->SetCenter({1.5f, 0, 0});
         },
         exit},
        {"B's centre back",
         [&] {
             b->SetCenter({0, 0, 0});
         },
         enter},
        {"A's parent moved away",
         [&] {
             // A goes along to x = 10 while B ends at 3.75. The next case detaches A and keeps its
             // local position of zero, which puts it back at the origin and into B again.
             holder->transform()->SetPosition({10, 0, 0});
         },
         exit},
        {"A taken out of its parent", [&] { a->transform()->SetParent(nullptr, false); }, enter},
        {"A no longer a trigger", [&] { a->SetIsTrigger(false); }, exit},
        {"A a trigger again", [&] { a->SetIsTrigger(true); }, enter},
        {"B gains a listener",
         [&] { second = b->gameObject()->AddComponent<TriggerProbe>(&trace, "B2"); },
         {"A.Stay(B)", "B.Stay(A)", "B2.Stay(A)"}},
        {"at rest with it", [] {}, {"A.Stay(B)", "B.Stay(A)", "B2.Stay(A)"}},
        {"B loses it", [&] { scene->DestroyImmediate(second); }, stay},
    };
    // A listener added during a contact hears Stay and not Enter, because Enter belongs to the
    // pair and not to the listener. Likewise, turning the trigger flag off ends the contact
    // although the volumes still overlap.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Step(), c.heard) << c.what;
    }
    EXPECT_EQ(Physics::ContactCount(), 1);
}

// Only A has a probe, so each trace shows one half of the contact.
TEST_F(PhysicsTest, SpheresGrownOrShrunkInPlaceMeetAndPart) {
    SphereCollider* a = Sphere("A", {0, 0, 0}, 0.5f);
    SphereCollider* b = Sphere("B", {3, 0, 0}, 0.5f);
    Probe(a);
    EXPECT_EQ(Step(), Trace{});
    // The radii now add up to 0.5 + 2.6 = 3.1, more than the distance of 3.
    b->SetRadius(2.6f);
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)"}));
    EXPECT_EQ(Step(), (Trace{"A.Stay(B)"}));
    // The sum drops to 0.3 + 2.6 = 2.9, so the spheres part although neither centre has moved.
    a->SetRadius(0.3f);
    EXPECT_EQ(Step(), (Trace{"A.Exit(B)"}));
}

// Listeners belong to the object, not to one collider: A's probe is told about B although the
// contact is made by the sphere and not by the box.
TEST_F(PhysicsTest, NoContactsBetweenTwoSolidsOrTwoCollidersOfOneObject) {
    BoxCollider* a = Box("A", {0, 0, 0}, false);
    Box("B", {0.5f, 0, 0}, false);
    auto* second = a->gameObject()->AddComponent<SphereCollider>();
    second->SetIsTrigger(true);
    Probe(a);
    // The trigger on A meets B; A's solid box meets nothing, its own sphere is not a contact.
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)"}));
    // Three colliders overlap one another here, yet only the pair of the sphere and B counts.
    EXPECT_EQ(Physics::ContactCount(), 1);
}

// Builds three mutually overlapping triggers with two labelled probes each, runs one frame on the
// given scene and returns what was heard. It keeps its own trace and runs the frame itself, so the
// caller can repeat it on a new scene.
Trace OrderScenario(engine::Scene& scene) {
    Trace trace;
    // Created C1, C2, C3 but laid out right to left, so neither the sweep nor the hierarchy give the order.
    for (int i = 1; i <= 3; ++i) {
        GameObject* go = scene.CreateGameObject("C" + std::to_string(i));
        // C1, C2 and C3 land at x = 0.6, 0.3 and 0. The farthest two are 0.6 apart, less than the
        // box width of 1, so all three pairs meet in the same step.
        go->transform()->SetPosition({0.3f * static_cast<float>(3 - i), 0, 0});
        go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        go->AddComponent<TriggerProbe>(&trace, "C" + std::to_string(i) + "a");
        go->AddComponent<TriggerProbe>(&trace, "C" + std::to_string(i) + "b");
    }
    engine::PlayerLoop::Frame(scene, engine::Time::fixedDeltaTime());
    return trace;
}

TEST_F(PhysicsTest, ContactsComeInCreationOrderBothWaysAndTheSameEveryRun) {
    const Trace first = OrderScenario(*scene);
    // Pairs come as C1-C2, C1-C3, C2-C3. Within a pair the object created first is told first, and
    // all its listeners are called, in the order they were added, before the other object's.
    const Trace expected = {
        "C1a.Enter(C2)", "C1b.Enter(C2)", "C2a.Enter(C1)", "C2b.Enter(C1)", "C1a.Enter(C3)", "C1b.Enter(C3)",
        "C3a.Enter(C1)", "C3b.Enter(C1)", "C2a.Enter(C3)", "C2b.Enter(C3)", "C3a.Enter(C2)", "C3b.Enter(C2)",
    };
    EXPECT_EQ(first, expected);

    // The second run gets a new current scene and reset physics, so an order that depended on
    // leftovers of the first run would differ here.
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    Physics::Reset();
    EXPECT_EQ(OrderScenario(*scene), expected);
}

// One pair of unit boxes: A stands at the origin, B at bPos, and both rotations are in degrees.
struct ShapeCase {
    const char* name;
    glm::vec3 aEuler;
    glm::vec3 bPos;
    glm::vec3 bEuler;
    bool overlap;
};

TEST_F(PhysicsTest, OrientedBoxesTouchOnlyWhereTheirVolumesMeet) {
    const glm::vec3 none{0.0f};
    // Touching counts as overlap. A box turned by 45 degrees reaches 0.7071 along the axis, so a
    // corner meets a face up to 0.5 + 0.7071 = 1.2071, between 1.2 and 1.25. Side by side, the
    // centres are 1.414 apart along the face normal at (1, 1) and 0.849 at (0.6, 0.6), against a
    // limit of 1. Crossed edges meet up to 2 * 0.7071 = 1.4142, between 1.35 and 1.5.
    const ShapeCase cases[] = {
        {"faces apart", none, {1.1f, 0, 0}, none, false},
        {"faces touching", none, {1.0f, 0, 0}, none, true},
        {"corner into a face", none, {1.2f, 0, 0}, {0, 0, 45}, true},
        {"corner short of a face", none, {1.25f, 0, 0}, {0, 0, 45}, false},
        // Their bounds overlap; the turned faces keep them apart.
        {"turned side by side, apart", {0, 0, 45}, {1.0f, 1.0f, 0}, {0, 0, 45}, false},
        {"turned side by side, overlapping", {0, 0, 45}, {0.6f, 0.6f, 0}, {0, 0, 45}, true},
        // Only the axis across both edges separates these.
        {"crossed edges apart", {0, 45, 0}, {1.5f, 0, 0}, {0, 0, 45}, false},
        {"crossed edges meeting", {0, 45, 0}, {1.35f, 0, 0}, {0, 0, 45}, true},
        {"tilted in 3D, apart", {30, 45, 10}, {0, 1.8f, 0}, {-20, 10, 45}, false},
        {"tilted in 3D, overlapping", {30, 45, 10}, {0, 0.95f, 0}, {-20, 10, 45}, true},
    };
    for (const ShapeCase& c : cases) {
        BoxCollider* a = Box("A", {0, 0, 0}, true, c.aEuler);
        BoxCollider* b = Box("B", c.bPos, true, c.bEuler);
        // Asked both ways round, since the answer must not depend on which shape comes first.
        EXPECT_EQ(Collider::Overlaps(a->worldShape(), b->worldShape()), c.overlap) << c.name;
        EXPECT_EQ(Collider::Overlaps(b->worldShape(), a->worldShape()), c.overlap) << c.name << " (reversed)";
        scene->DestroyImmediate(a->gameObject());
        scene->DestroyImmediate(b->gameObject());
    }
}

TEST_F(PhysicsTest, TurnedBoxesGetContactsFromTheirVolumesNotTheirBounds) {
    BoxCollider* a = Box("A", {0, 0, 0}, true, {0, 0, 45});
    BoxCollider* b = Box("B", {1, 1, 0}, false, {0, 0, 45});
    Probe(a);
    // Without overlapping bounds the silent step below would prove nothing, as the pair could be
    // dismissed by its bounds alone; so the test stops here if they do not meet.
    ASSERT_TRUE(a->bounds().Intersects(b->bounds()));
    EXPECT_EQ(Step(), Trace{});
    b->transform()->SetPosition({0.6f, 0.6f, 0});
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)"}));
}

TEST_F(PhysicsTest, SpheresMeetBoxesAndSpheres) {
    struct Case {
        const char* name;
        glm::vec3 spherePos;
        glm::vec3 boxEuler;
        bool overlap;
    };
    // The ball's radius is 0.5. At (0.8, 0.8) the box edge at (0.5, 0.5) is 0.424 away, at (0.9,
    // 0.9) it is 0.566, though the ball's bounds still start at 0.4. The turned corner lies at
    // 0.7071, so the gaps are 0.493 at x = 1.2 and 0.543 at x = 1.25.
    const Case cases[] = {
        {"touching a face", {1.0f, 0, 0}, {}, true},
        {"short of a face", {1.01f, 0, 0}, {}, false},
        {"into an edge", {0.8f, 0.8f, 0}, {}, true},
        {"beside an edge, bounds overlapping", {0.9f, 0.9f, 0}, {}, false},
        {"inside", {0.1f, 0, 0}, {}, true},
        {"into a turned corner", {1.2f, 0, 0}, {0, 0, 45}, true},
        {"short of a turned corner", {1.25f, 0, 0}, {0, 0, 45}, false},
    };
    for (const Case& c : cases) {
        BoxCollider* box = Box("Box", {0, 0, 0}, false, c.boxEuler);
        SphereCollider* sphere = Sphere("Ball", c.spherePos, 0.5f);
        EXPECT_EQ(Collider::Overlaps(sphere->worldShape(), box->worldShape()), c.overlap) << c.name;
        EXPECT_EQ(Collider::Overlaps(box->worldShape(), sphere->worldShape()), c.overlap) << c.name;
        scene->DestroyImmediate(box->gameObject());
        scene->DestroyImmediate(sphere->gameObject());
    }

    SphereCollider* a = Sphere("A", {0, 0, 0}, 0.5f);
    // The radii add up to 1.0 at a distance of 1.9. Scaling only y by 3 makes B's radius 1.5 and
    // the sum 2.0, so the spheres meet along x, an axis whose own scale stayed 1.
    SphereCollider* b = Sphere("B", {1.9f, 0, 0}, 0.5f, false);
    Probe(a);
    EXPECT_EQ(Step(), Trace{});
    // The radius grows with the largest axis of the scale.
    b->transform()->SetLocalScale({1, 3, 1});
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)"}));
}

TEST_F(PhysicsTest, BoundsAndClosestPointsFollowTheTransform) {
    GameObject* parent = scene->CreateGameObject("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetPosition({10, 0, 0});
    BoxCollider* box = Box("Box", {0, 0, 0}, false, {0, 0, 45});
    // Passing false keeps the local position and rotation, so the box takes on the parent's place
    // and scale instead of staying where it was.
    box->transform()->SetParent(parent->transform(), false);
    box->SetCenter({0.5f, 0, 0});

    // Unit box at local (0.5, 0, 0), turned 45 degrees, twice the size: centre (10 + 0.707, 0.707, 0).
    const engine::Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 10.7071f, EPS);
    EXPECT_NEAR(b.center.y, 0.7071f, EPS);
    // The box has edges of 2 in the world. Turned by 45 degrees, its half extent in x and y is 1 *
    // (0.7071 + 0.7071) = 1.4142, while z is not affected by the turn.
    EXPECT_NEAR(b.extents.x, 1.4142f, EPS);
    EXPECT_NEAR(b.extents.y, 1.4142f, EPS);
    EXPECT_NEAR(b.extents.z, 1.0f, EPS);

    // Straight below the turned box's lowest corner, which is also the bounds' floor.
    const glm::vec3 below{10.7071f, -5, 0};
    const glm::vec3 onBounds = box->ClosestPointOnBounds(below);
    EXPECT_NEAR(onBounds.x, 10.7071f, EPS);
    EXPECT_NEAR(onBounds.y, 0.7071f - 1.4142f, EPS);
    const glm::vec3 onBox = box->ClosestPoint(below);
    EXPECT_NEAR(onBox.x, 10.7071f, EPS);
    EXPECT_NEAR(onBox.y, 0.7071f - 1.4142f, EPS);
    const glm::vec3 beside{10.7071f + 2, -1, 0};
    EXPECT_NEAR(box->ClosestPointOnBounds(beside).x, 10.7071f + 1.4142f, EPS);
    // The bounds answer with their right side, x = 12.12. The box answers with a point on its
    // slanted lower right face, at about x = 11.56, so the two methods must differ by clearly more
    // than 0.1.
    EXPECT_LT(box->ClosestPoint(beside).x, 10.7071f + 1.4142f - 0.1f);
    // Inside stays put.
    const glm::vec3 inside = box->ClosestPoint(b.center);
    EXPECT_NEAR(glm::length(inside - b.center), 0.0f, EPS);
}

// ---- switching off and destroying ----

TEST_F(PhysicsTest, ASwitchedOffColliderEndsItsContactsOnceAndThenIsSilent) {
    struct Case {
        const char* name;
        void (*off)(Collider*);
        void (*on)(Collider*);
        Trace exit; // the step after switching off
    };
    // A disabled collider leaves its object active, so both sides hear the exit. With the object
    // inactive only the other side does.
    const Case cases[] = {
        {"disabled",
         [](Collider* c) { c->SetEnabled(false); },
         [](Collider* c) { c->SetEnabled(true); },
         {"Light.Exit(Car)", "Car.Exit(Light)"}},
        // The inactive object's own listeners are not called.
        {"deactivated",
         [](Collider* c) { c->gameObject()->SetActive(false); },
         [](Collider* c) { c->gameObject()->SetActive(true); },
         {"Car.Exit(Light)"}},
    };
    for (const Case& c : cases) {
        BoxCollider* light = Box("Light", {0, 0, 0}, true);
        BoxCollider* car = Box("Car", {0.5f, 0, 0}, false);
        Probe(light);
        Probe(car);
        EXPECT_EQ(Step(), (Trace{"Light.Enter(Car)", "Car.Enter(Light)"})) << c.name;
        c.off(light);
        EXPECT_EQ(Step(), c.exit) << c.name;
        // The exit must come once only; a second step with the collider still off is silent.
        EXPECT_EQ(Step(), Trace{}) << c.name;
        EXPECT_EQ(Physics::ContactCount(), 0) << c.name;
        // Switching on again begins a new contact, so the next step brings Enter and not Stay.
        c.on(light);
        EXPECT_EQ(Step(), (Trace{"Light.Enter(Car)", "Car.Enter(Light)"})) << c.name << " on again";
        scene->DestroyImmediate(light->gameObject());
        scene->DestroyImmediate(car->gameObject());
        // Runs a step with both objects gone, so that the next case starts without any contact of
        // this one.
        Step();
    }
}

TEST_F(PhysicsTest, ADestroyedObjectEndsItsContactsWithoutExit) {
    BoxCollider* a = Box("A", {0, 0, 0}, true);
    BoxCollider* b = Box("B", {0.5f, 0, 0}, false);
    Probe(a);
    Probe(b);
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)", "B.Enter(A)"}));
    // The object still takes part in the fixed step of this frame, hence one more Stay. In the
    // frame after it the contact is gone, and A gets no Exit, because there is no longer a
    // collider to pass to it.
    scene->Destroy(b->gameObject()); // freed at the end of this frame
    EXPECT_EQ(Step(), (Trace{"A.Stay(B)", "B.Stay(A)"}));
    EXPECT_EQ(Step(), Trace{});
    EXPECT_EQ(Physics::ContactCount(), 0);
    EXPECT_EQ(Step(), Trace{});
}

// Destroys the object named B at once when its contact begins.
class Crusher : public engine::Behaviour, public engine::ITriggerListener {
public:
    void OnTriggerEnter(Collider* other) override {
        // Matching by name leaves the later contact with C alone, so the test can see that the
        // rest of the step still runs.
        if (other->name() == "B") gameObject()->scene().DestroyImmediate(other->gameObject());
    }
};

TEST_F(PhysicsTest, DestroyingAnObjectInsideAListenerSkipsWhatIsLeftOfItsContacts) {
    BoxCollider* a = Box("A", {0, 0, 0}, true);
    BoxCollider* b = Box("B", {0.5f, 0, 0}, true);
    BoxCollider* c = Box("C", {0.7f, 0, 0}, true);
    // Has to be added before A's probe, because listeners on one object are called in the order
    // they were added; the other way round, the probe would still log B.
    a->gameObject()->AddComponent<Crusher>();
    Probe(a);
    Probe(b);
    Probe(c);
    // A destroys B in its first call: B hears nothing, A's own probe and the B-C pair are skipped too.
    EXPECT_EQ(Step(), (Trace{"A.Enter(C)", "C.Enter(A)"}));
    EXPECT_EQ(scene->Find("B"), nullptr);
    EXPECT_EQ(Step(), (Trace{"A.Stay(C)", "C.Stay(A)"}));
    EXPECT_EQ(Physics::ContactCount(), 1);
}

TEST_F(PhysicsTest, AListenerThatThrowsIsLoggedAndTheStepGoesOn) {
    class Thrower : public engine::Behaviour, public engine::ITriggerListener {
    public:
        void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
    };
    BoxCollider* a = Box("A", {0, 0, 0}, true);
    BoxCollider* b = Box("B", {0.5f, 0, 0}, true);
    // Added before the probe, so the exception is thrown first and the trace shows that it stops
    // neither A's remaining listener nor B's.
    a->gameObject()->AddComponent<Thrower>();
    Probe(a);
    Probe(b);
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)", "B.Enter(A)"}));
    EXPECT_TRUE(Logged(engine::LogType::Exception, "boom"));
    EXPECT_EQ(Step(), (Trace{"A.Stay(B)", "B.Stay(A)"}));
}

TEST_F(PhysicsTest, TheStepHookComesBackAfterTheLoopDropsIt) {
    BoxCollider* a = Box("A", {0, 0, 0}, true);
    Box("B", {0.5f, 0, 0}, true);
    Probe(a);
    // With the hooks cleared the frame runs no trigger step, so overlapping boxes stay silent. The
    // reset registers the step again, and the contact then begins with Enter since none was
    // recorded before.
    engine::PlayerLoop::ClearHooks();
    EXPECT_EQ(Step(), Trace{});
    Physics::Reset();
    EXPECT_EQ(Step(), (Trace{"A.Enter(B)"}));
}

// ---- ray casts ----

TEST_F(PhysicsTest, RaycastFindsTheNearestEntryThatPassesTheFilters) {
    // Made far to near, so the nearest is also the newest.
    BoxCollider* far = Box("Far", {0, 0, 15}, false);
    SphereCollider* mid = Sphere("Mid", {0, 0, 10}, 1.0f, false);
    BoxCollider* nearBox = Box("Near", {0, 0, 5}, true);
    // A layer of its own lets one case mask out this box alone, by clearing bit 3.
    nearBox->gameObject()->SetLayer(3);
    (void)far;
    (void)mid;

    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        int mask;
        bool triggers;
        const char* hit; // null: a miss
        float distance;
        glm::vec3 normal;
    };
    const Ray ahead({0, 0, 0}, {0, 0, 1});
    const int all = Physics::ALL_LAYERS;
    // Entry distances follow from the nearest surface: Near at 5 - 0.5 = 4.5, Mid at 10 - 1 = 9. A
    // ray that starts inside a collider does not hit that one, so from z = 5 the first hit is Mid,
    // 9 - 5 = 4 away. A zero direction is a miss.
    const Case cases[] = {
        {"nearest", ahead, INFINITY, all, true, "Near", 4.5f, {0, 0, -1}},
        {"masked out", ahead, INFINITY, all & ~(1 << 3), true, "Mid", 9.0f, {0, 0, -1}},
        {"triggers skipped", ahead, INFINITY, all, false, "Mid", 9.0f, {0, 0, -1}},
        {"too short", ahead, 4.0f, all, true, nullptr, 0, {}},
        {"passing beside", Ray({3, 0, 0}, {0, 0, 1}), INFINITY, all, true, nullptr, 0, {}},
        {"pointing away", Ray({0, 0, -1}, {0, 0, -1}), INFINITY, all, true, nullptr, 0, {}},
        {"starting inside one", Ray({0, 0, 5}, {0, 0, 1}), INFINITY, all, true, "Mid", 4.0f, {0, 0, -1}},
        {"from the side", Ray({-5, 0, 15}, {1, 0, 0}), INFINITY, all, true, "Far", 4.5f, {-1, 0, 0}},
        {"zero direction", Ray({0, 0, 0}, {0, 0, 0}), INFINITY, all, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit, c.maxDistance, c.mask, c.triggers);
        // Asserted rather than expected, because a wrong result would let the lines below read a
        // collider that was never set.
        ASSERT_EQ(found, c.hit != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.hit) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, EPS) << c.name;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, EPS) << c.name;
        EXPECT_NEAR(glm::length(hit.point - c.ray.GetPoint(c.distance)), 0.0f, EPS) << c.name;
    }

    // The change counts for the very next cast, without a step in between.
    nearBox->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Mid");
}

TEST_F(PhysicsTest, RaycastOnATurnedBoxUsesItsFaces) {
    BoxCollider* box = Box("Box", {0, 0, 0}, false, {0, 0, 45});
    RaycastHit hit;
    ASSERT_TRUE(box->Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f - 0.7071f, EPS); // the corner
    // The direction is not of unit length, yet the distance comes in world units: 7.0711 from the
    // start to the centre, less 0.5 to the face.
    ASSERT_TRUE(box->Raycast(Ray({-5, -5, 0}, {1, 1, 0}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 7.0711f - 0.5f, EPS); // a face, square on
    EXPECT_NEAR(hit.normal.x, -0.7071f, EPS);
    EXPECT_NEAR(hit.normal.y, -0.7071f, EPS);
    // At y = 0.75 the ray passes just above the top corner, which is at 0.7071.
    EXPECT_FALSE(box->Raycast(Ray({-5, 0.75f, 0}, {1, 0, 0}), hit, 10.0f));
}

TEST_F(PhysicsTest, OverlapQueriesListTouchingCollidersInCreationOrder) {
    Box("B1", {2, 0, 0}, false);
    Box("B2", {-2, 0, 0}, true);
    Sphere("S", {0, 3, 0}, 0.5f, false);
    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list)
            out.push_back(c->name());
        return out;
    };
    // The boxes' inner faces are 1.5 from the origin, within 1.6, while the sphere's lowest point
    // is at 2.5.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f)), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.6f, Physics::ALL_LAYERS, false)),
              (std::vector<std::string>{"B1"}));
    // The second argument holds half extents: the query reaches up to 1.5 + 1.1 = 2.6 and so meets
    // the sphere at 2.5. Read as a full size it would stop at 2.05.
    EXPECT_EQ(names(Physics::OverlapBox({0, 1.5f, 0}, {0.5f, 1.1f, 0.5f})), (std::vector<std::string>{"S"}));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}).empty());
}

// ---- pointer on colliders ----

class Tapper : public engine::Behaviour,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler {
public:
    // Logs the name of the object it sits on, so the trace shows which object in a hierarchy took
    // the pointer.
    explicit Tapper(Trace* trace) : m_Trace(trace) {}
    void OnPointerDown() override { m_Trace->push_back(name() + ".Down"); }
    void OnPointerUp() override { m_Trace->push_back(name() + ".Up"); }

private:
    Trace* m_Trace;
};

class PhysicsPointerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Camera::SetDisplaySize(540, 960);
        GameObject* cam = scene->CreateGameObject("Camera");
        // Dispatch finds the main camera by this tag; without it a press reaches nothing.
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
    // Middle of the 540 by 960 display set above, so its ray runs straight ahead from the camera
    // through x = 0, y = 0.
    static constexpr glm::vec2 CENTRE{270, 480};
};

TEST_F(PhysicsPointerTest, DownReachesTheNearestHitObjectAndUpThePressedOne) {
    BoxCollider* front = Box("Front", {0, 0, 0}, true);
    BoxCollider* back = Box("Back", {0, 0, 5}, false, {}, {4, 4, 1});
    front->gameObject()->AddComponent<Tapper>(&trace);
    back->gameObject()->AddComponent<Tapper>(&trace);

    // The result tells whether a handler was called, not merely whether something was hit.
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, true));
    EXPECT_EQ(trace, (Trace{"Front.Down"}));
    // Released off the object: the up still goes where the press went.
    EXPECT_TRUE(Physics::DispatchPointer({0, 0}, false));
    EXPECT_EQ(trace, (Trace{"Front.Down", "Front.Up"}));
    // A second up has nothing pressed.
    EXPECT_FALSE(Physics::DispatchPointer(CENTRE, false));

    trace.clear();
    front->SetEnabled(false);
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, true));
    // Presses are kept per finger: this miss by finger 1 must not clear the press on Back, which
    // the next up still has to reach.
    EXPECT_FALSE(Physics::DispatchPointer({0, 0}, true, 1)); // another finger on empty space
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, false));
    EXPECT_EQ(trace, (Trace{"Back.Down", "Back.Up"}));
}

TEST_F(PhysicsPointerTest, ACameraDrawnOverTheMainOneSeesItsObjectsFirst) {
    // A row far off the main view, seen by a camera of greater depth that draws only its layer.
    constexpr int ROW_LAYER = 8;
    // This camera does not carry the main camera's tag; it gets the pointer first through its
    // greater depth.
    GameObject* rowCam = scene->CreateGameObject("RowCamera");
    rowCam->transform()->SetPosition({100, 0, -10});
    auto* camera = rowCam->AddComponent<engine::Camera>();
    camera->SetDepth(1.0f);
    // The mask limits what the pointer can hit through this camera as well, so only objects on the
    // row's layer answer to it.
    camera->SetCullingMask(1 << ROW_LAYER);
    BoxCollider* board = Box("Board", {0, 0, 0}, false, {}, {4, 4, 1});
    BoxCollider* row = Box("Row", {100, 0, 0}, false);
    row->gameObject()->SetLayer(ROW_LAYER);
    board->gameObject()->AddComponent<Tapper>(&trace);
    row->gameObject()->AddComponent<Tapper>(&trace);

    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, true));
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, false));
    // Off the row's object the main camera takes the pointer; with the row camera off, always.
    EXPECT_TRUE(Physics::DispatchPointer({150, 480}, true));
    // The position is 120 pixels left of the middle: beside Row, which reaches 0.5 from its
    // centre, but still on Board, which reaches 2.
    EXPECT_TRUE(Physics::DispatchPointer({150, 480}, false));
    rowCam->SetActive(false);
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, true));
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, false));
    // The last two entries come from the same screen position as the first two; only the
    // switched-off row camera makes the difference.
    EXPECT_EQ(trace, (Trace{"Row.Down", "Row.Up", "Board.Down", "Board.Up", "Board.Down", "Board.Up"}));
}

TEST_F(PhysicsPointerTest, AChildColliderWithoutHandlersPassesThePointerToItsParent) {
    GameObject* car = scene->CreateGameObject("Car");
    car->AddComponent<Tapper>(&trace);
    BoxCollider* body = Box("Body", {0, 0, 0}, true);
    // Car has no collider of its own, so the press can reach its handler only by going up from
    // Body.
    body->transform()->SetParent(car->transform());

    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, true));
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, false));
    EXPECT_EQ(trace, (Trace{"Car.Down", "Car.Up"}));
}

TEST_F(PhysicsPointerTest, NothingHappensWithoutACameraAHitOrAHandler) {
    Box("Plain", {0, 0, 0}, false);
    EXPECT_FALSE(Physics::DispatchPointer(CENTRE, true)); // hit, but no handler
    EXPECT_FALSE(Physics::DispatchPointer({5, 5}, true)); // no hit
    // The camera stays active and in place; only the tag is gone.
    scene->Find("Camera")->SetTag("Untagged");
    // Stands in front of Plain and has a handler, so with a main camera this press would succeed.
    // The false result below is therefore due to the missing camera alone.
    Box("Tap", {0, 0, -1}, false)->gameObject()->AddComponent<Tapper>(&trace);
    EXPECT_FALSE(Physics::DispatchPointer(CENTRE, true)); // no main camera
    EXPECT_TRUE(trace.empty());
}

TEST_F(PhysicsPointerTest, AnUpAfterThePressedObjectIsDestroyedIsSafe) {
    BoxCollider* box = Box("Tap", {0, 0, 0}, false);
    box->gameObject()->AddComponent<Tapper>(&trace);
    EXPECT_TRUE(Physics::DispatchPointer(CENTRE, true));
    scene->DestroyImmediate(box->gameObject());
    // The pressed object no longer exists, so the up calls nothing and reports false, and the
    // trace keeps only the press.
    EXPECT_FALSE(Physics::DispatchPointer(CENTRE, false));
    EXPECT_EQ(trace, (Trace{"Tap.Down"}));
}

} // namespace
