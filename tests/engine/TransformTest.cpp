/*
 * Builds small hierarchies in the fixture's scene and checks how world poses follow from local
 * ones, how parents and sibling order change, and how Euler angles and look directions become
 * quaternions. Expected values are worked out by hand or, for the test that changes a chain after
 * a read, recomputed from the local poses with glm. Positions and scales are compared per axis and
 * rotations by the size of their dot product, within EPS, since float trigonometry is not exact.
 */
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using enginetest::EngineFixture;

constexpr float EPS = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, EPS) << what;
    EXPECT_NEAR(a.y, b.y, EPS) << what;
    EXPECT_NEAR(a.z, b.z, EPS) << what;
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const std::string& what) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // tolerance of 1e-4 admits about 1.6 degrees of difference.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, EPS) << what;
}

// Shortest distance between two angles in degrees, so that values either side of the wrap count as
// close: 359 and 1 differ by 358, which gives min(358, 2) = 2.
float AngleDelta(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class EngineTransform : public EngineFixture {
protected:
    Transform* Make(const std::string& name, Transform* parent = nullptr) {
        return scene->CreateGameObject(name, parent)->transform();
    }
};

TEST_F(EngineTransform, WorldPoseComposesParentTranslationRotationScale) {
    Transform* p = Make("P");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    Transform* c = Make("C", p);
    c->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z to +x; scale 2 doubles the offset.
    ExpectNear(c->position(), {12, 0, 0}, "position");
    ExpectNear(c->forward(), {1, 0, 0}, "forward");
    ExpectNear(c->lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1}, "inverse");
    // The offset from the parent is (0, 4, 0) in the world; the yaw leaves y alone and the scale
    // of 2 halves it to (0, 2, 0).
    c->SetPosition({10, 4, 0});
    ExpectNear(c->localPosition(), {0, 2, 0}, "set world position");
    c->SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(c->eulerAngles(), {0, 0, 0}, "world rotation");
    // Undoing a yaw of 90 takes -90, which reads as 270 because angles come back from 0 up to 360.
    ExpectNear(c->localEulerAngles(), {0, 270, 0}, "local rotation undoes the parent's");
}

// A world pose read before a change anywhere up the chain never answers after it.
TEST_F(EngineTransform, WorldPoseFollowsEveryChangeAfterARead) {
    struct Case {
        const char* what;
        void (*change)(Transform* root, Transform* mid, Transform* other);
    };
    const Case cases[] = {
        {"root moved",
         [](Transform* r, Transform*, Transform*) {
             r->SetLocalPosition({5, 0, 0});
         }},
        {"root turned",
         [](Transform* r, Transform*, Transform*) {
             r->SetLocalEulerAngles({0, 90, 0});
         }},
        {"root turned by quaternion",
         [](Transform* r, Transform*, Transform*) {
             r->SetLocalRotation(Transform::Euler({0, 0, 90}));
         }},
        {"root scaled",
         [](Transform* r, Transform*, Transform*) {
             r->SetLocalScale({3, 3, 3});
         }},
        {"middle placed in the world",
         [](Transform*, Transform* m, Transform*) {
             m->SetPosition({0, 7, 0});
         }},
        {"middle turned in the world",
         [](Transform*, Transform* m, Transform*) {
             m->SetRotation(Transform::Euler({90, 0, 0}));
         }},
        {"middle moved under another parent",
         [](Transform*, Transform* m, Transform* o) { m->SetParent(o, false); }},
        {"middle made a root", [](Transform*, Transform* m, Transform*) { m->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        Transform* root = Make("Root");
        root->SetLocalScale({2, 2, 2});
        Transform* mid = Make("Mid", root);
        mid->SetLocalPosition({1, 0, 0});
        Transform* leaf = Make("Leaf", mid);
        leaf->SetLocalPosition({0, 0, 1});
        Transform* other = Make("Other");
        other->SetLocalPosition({0, -9, 0});
        other->SetLocalEulerAngles({0, 0, 45});
        // These reads must come before the change: a pose remembered from them would show up as a
        // stale answer afterwards. With the root at scale 2 the leaf starts at (2, 0, 2).
        const glm::vec3 before = leaf->position();
        const glm::quat turnedBefore = leaf->rotation();
        const glm::vec3 scaleBefore = leaf->lossyScale();
        (void)leaf->worldToLocalMatrix();
        c.change(root, mid, other);
        // The same arithmetic from scratch: the pose composed along the chain as it stands now.
        glm::mat4 expected(1.0f);
        // Collected from leaf to root but inserted at the front, so the product below runs root
        // first, as parent * child needs.
        std::vector<const Transform*> chain;
        for (const Transform* t = leaf; t; t = t->parent())
            chain.insert(chain.begin(), t);
        // Rotation and scale are gathered apart from the matrix, where the two are mixed.
        // Multiplying scales by component is enough here because the scales in the chain are
        // uniform.
        glm::quat turned(1, 0, 0, 0);
        glm::vec3 scale(1.0f);
        for (const Transform* t : chain) {
            expected = expected * glm::translate(glm::mat4(1.0f), t->localPosition()) *
                       glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1.0f), t->localScale());
            turned = turned * t->localRotation();
            scale = scale * t->localScale();
        }
        ExpectNear(leaf->position(), glm::vec3(expected[3]), c.what);
        ExpectSameRotation(leaf->rotation(), turned, c.what);
        ExpectNear(leaf->lossyScale(), scale, c.what);
        ExpectNear(leaf->InverseTransformPoint(leaf->position()), {0, 0, 0}, c.what);
        // Guards the test itself: a change that left the leaf as it was would pass the checks
        // above even with a stale pose. Moving the root by 5, for example, takes the leaf from (2,
        // 0, 2) to (7, 0, 2).
        const bool moved = glm::length(leaf->position() - before) > EPS ||
                           std::abs(std::abs(glm::dot(leaf->rotation(), turnedBefore)) - 1.0f) > EPS ||
                           glm::length(leaf->lossyScale() - scaleBefore) > EPS;
        EXPECT_TRUE(moved) << c.what << ": the case changes nothing";
        for (Transform* t : {root, other})
            scene->DestroyImmediate(t->gameObject());
    }
}

TEST_F(EngineTransform, SetParentKeepsWorldOrLocalPose) {
    for (bool stays : {true, false}) {
        Transform* p = Make("P");
        // The turned and unevenly scaled parent makes the child's local pose differ from its world
        // pose, so keeping one cannot pass for keeping the other.
        p->SetPosition({5, -2, 3});
        p->SetEulerAngles({30, 45, 10});
        p->SetLocalScale({2, 4, 0.5f});
        Transform* c = Make("C");
        c->SetPosition({1, 2, 3});
        c->SetEulerAngles({0, 90, 0});
        c->SetLocalScale({2, 2, 2});
        const glm::vec3 worldPos = c->position();
        const glm::quat worldRot = c->rotation();
        const glm::vec3 localPos = c->localPosition();

        c->SetParent(p, stays);
        EXPECT_EQ(c->parent(), p);
        EXPECT_EQ(p->GetChild(0), c);
        const std::string what = stays ? "stays" : "local";
        if (stays) {
            ExpectNear(c->position(), worldPos, what);
            ExpectSameRotation(c->rotation(), worldRot, what);
            ExpectNear(c->lossyScale(), {2, 2, 2}, what);
        } else {
            ExpectNear(c->localPosition(), localPos, what);
            ExpectNear(c->localScale(), {2, 2, 2}, what);
            ExpectNear(c->position(), p->TransformPoint(localPos), what);
        }
        // And back to a root.
        const glm::vec3 before = c->position();
        // The world pose is kept in both rounds, so the position is compared with the one just
        // before and not with worldPos, which the local round has already left.
        c->SetParent(nullptr, true);
        ExpectNear(c->position(), before, what + " unparented");
        EXPECT_EQ(p->childCount(), 0);
    }
}

TEST_F(EngineTransform, SetParentRefusesCycles) {
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    Transform* c = Make("C", b);
    // Hanging a under its own grandchild would close the loop a, c, b, a, and a walk up the
    // parents would not end. The call is refused and a stays a root, as it does when made its own
    // parent.
    a->SetParent(c);
    EXPECT_EQ(a->parent(), nullptr);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
    EXPECT_EQ(c->root(), a);
}

TEST_F(EngineTransform, EulerRoundTrip) {
    const struct {
        glm::vec3 degrees;
        bool sameAngles; // false at the poles, where other angles give the same rotation
    } cases[] = {{{0, 0, 0}, true},       {{10, 20, 30}, true},  {{-45, 0, 0}, true},
                 {{0, 270, 0}, true},     {{350, 359, 1}, true}, {{0, 0, -90}, true},
                 {{60, -120, 170}, true}, {{720, 45, 0}, true},  {{89.999f, 10, 5}, false},
                 {{90, 30, 0}, false},    {{-90, 0, 20}, false}, {{120, 10, 0}, false}};
    for (const auto& c : cases) {
        const glm::vec3& e = c.degrees;
        const glm::quat q = Transform::Euler(e);
        // A rotation has more than one set of angles: {120, 10, 0} is the same turn as {60, 190,
        // 180}. The rotation is therefore compared in all cases, the angles only where sameAngles
        // is set.
        const glm::vec3 back = Transform::ToEuler(q);
        ExpectSameRotation(Transform::Euler(back), q, "round trip");
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            if (c.sameAngles) {
                EXPECT_LT(AngleDelta(back[i], e[i]), 1e-2f) << e.x << " " << e.y << " " << e.z;
            }
        }
    }
}

TEST_F(EngineTransform, EulerAppliesZThenXThenY) {
    // z then x then y: rotating +x by z 90 gives +y, then x 90 gives +z, then y 90 gives +x.
    ExpectNear(Transform::Euler({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0}, "zxy");
    ExpectNear(Transform::Euler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}, "yaw");
    ExpectNear(Transform::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}, "pitch down");
    ExpectNear(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}, "roll");
}

TEST_F(EngineTransform, LookRotationAndLookAt) {
    // The last two point straight along y, where a y up vector gives no sideways axis, and {1, 1,
    // 1} is not of unit length, so the result is compared with the normalised direction.
    const glm::vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& d : dirs) {
        const glm::quat q = Transform::LookRotation(d);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(d), "forward");
        EXPECT_NEAR(glm::length(q), 1.0f, EPS);
    }
    ExpectNear(Transform::LookRotation({1, 0, 0}, {0, 1, 0}) * glm::vec3(0, 1, 0), {0, 1, 0}, "up kept");
    ExpectSameRotation(Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0), "zero forward");

    Transform* t = Make("T");
    t->SetPosition({1, 0, 1});
    t->LookAt({1, 0, 5});
    ExpectNear(t->forward(), {0, 0, 1}, "look at");
    // LookAt takes a point, not a direction: from (1, 0, 1) the way to (-3, 0, 1) is (-4, 0, 0),
    // so forward is -x.
    t->LookAt({-3, 0, 1});
    ExpectNear(t->forward(), {-1, 0, 0}, "look at");
}

TEST_F(EngineTransform, SiblingIndexForChildrenAndRoots) {
    Transform* p = Make("P");
    Transform* a = Make("a", p);
    Transform* b = Make("b", p);
    Transform* c = Make("c", p);
    auto order = [p] {
        std::string s;
        for (Transform* t : p->children())
            s += t->name();
        return s;
    };
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    a->SetAsLastSibling();
    EXPECT_EQ(order(), "bca");
    a->SetAsFirstSibling();
    EXPECT_EQ(order(), "abc");
    // The index is the place after the move: taking c out of abc leaves ab, and putting it in at 1
    // gives acb.
    c->SetSiblingIndex(1);
    EXPECT_EQ(order(), "acb");
    // Indexes out of range clamp to the ends here, while GetChild below answers null for them.
    c->SetSiblingIndex(-5);
    EXPECT_EQ(order(), "cab");
    c->SetSiblingIndex(99);
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);

    Transform* q = Make("Q");
    EXPECT_EQ(p->GetSiblingIndex(), 0);
    EXPECT_EQ(q->GetSiblingIndex(), 1);
    q->SetAsFirstSibling();
    EXPECT_EQ(scene->RootTransforms().front(), q);
    EXPECT_EQ(p->GetSiblingIndex(), 1);
    // Reparenting appends at the end.
    a->SetParent(q);
    b->SetParent(q);
    EXPECT_EQ(q->GetChild(1), b);
    EXPECT_EQ(order(), "c");
}

// Find takes one path segment per level and looks among direct children, so an empty segment, as
// in "UI//Panel", matches nothing.
TEST_F(EngineTransform, FindByNameAndPath) {
    Transform* root = Make("Root");
    Transform* ui = Make("UI", root);
    Transform* panel = Make("Panel", ui);
    Transform* button = Make("Button", panel);
    Make("Button", ui); // a different Button, one level up
    panel->gameObject()->SetActive(false);
    const struct {
        const char* path;
        Transform* expected;
    } cases[] = {
        {"UI", ui},
        {"UI/Panel/Button", button}, // inactive objects are found by path
        {"UI/Panel", panel},
        {"Panel", nullptr}, // only direct children
        {"UI/Missing", nullptr},
        {"UI/Panel/Button/Deeper", nullptr},
        {"", nullptr},
        {"UI//Panel", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    EXPECT_EQ(ui->Find("Button")->parent(), ui);
}

} // namespace
