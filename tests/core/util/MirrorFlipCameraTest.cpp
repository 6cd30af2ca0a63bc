// A camera whose picture is mirrored, with culling inverted while it renders.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/util/MirrorFlipCamera.h"
#include "engine/Camera.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Camera;

// Keeps one camera with the mirror component on the same object. Inverted culling is static state
// shared by all cameras, so it is switched off before each test and again afterwards.
class MirrorFlipCameraTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Camera::SetInvertCulling(false);
        engine::GameObject* go = scene->CreateGameObject("Flip Camera");
        go->transform()->SetPosition({0, 0, -10});
        cam = go->AddComponent<Camera>();
        mirror = go->AddComponent<Zarvo::MirrorFlipCamera>();
    }
    void TearDown() override {
        SceneTest::TearDown();
        // Comes after the base tear-down, so nothing that runs there can leave the flag set.
        Camera::SetInvertCulling(false);
    }
    // Renders the camera; whether culling was inverted during the draw.
    bool CullingInvertedWhileDrawing() {
        bool inverted = false;
        // The flag is read inside the draw callback because it holds only while the render runs.
        cam->Render([&](Camera&) { inverted = Camera::invertCulling(); });
        EXPECT_FALSE(Camera::invertCulling()) << "left inverted after the render";
        return inverted;
    }

    Camera* cam = nullptr;
    Zarvo::MirrorFlipCamera* mirror = nullptr;
};

TEST_F(MirrorFlipCameraTest, FlipsMirrorThePictureAndInvertCullingForOneFlip) {
    const glm::vec3 point(2, 1, 0);
    // Taken before a flip is set, as the reference for all cases.
    const glm::vec3 plain = cam->WorldToViewportPoint(point);
    struct FlipCase {
        bool h, v;
        bool inverted;
    };
    // One flip reverses the winding of triangles on screen, and two cancel out, so {true, true}
    // needs no inverted culling. The last case also shows that the plain picture comes back.
    for (const FlipCase c : {FlipCase{true, false, true}, FlipCase{false, true, true},
                             FlipCase{true, true, false}, FlipCase{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.h) + std::to_string(c.v));
        mirror->SetFlipHorizontal(c.h);
        mirror->SetFlipVertical(c.v);
        const glm::vec3 seen = cam->WorldToViewportPoint(point);
        // Viewport coordinates run from 0 to 1, so a mirror about the middle turns x into 1 - x:
        // 0.7 becomes 0.3.
        EXPECT_NEAR(seen.x, c.h ? 1.0f - plain.x : plain.x, 1e-5f);
        EXPECT_NEAR(seen.y, c.v ? 1.0f - plain.y : plain.y, 1e-5f);
        EXPECT_EQ(CullingInvertedWhileDrawing(), c.inverted);
    }
}

TEST_F(MirrorFlipCameraTest, ProjectionFollowsAspectAndLensChanges) {
    mirror->SetFlipHorizontal(true);
    const glm::mat4 mirrorX = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    cam->SetAspect(2.0f);
    // Called for the render alone, since the aspect is checked after one; the result is not needed
    // here.
    CullingInvertedWhileDrawing();
    EXPECT_FLOAT_EQ(mirror->aspectRatio, 2.0f);
    // With the mirror on the right, x is negated in camera space before the default projection
    // applies.
    EXPECT_EQ(cam->projectionMatrix(), cam->DefaultProjectionMatrix() * mirrorX);
    // A board fit changes the sensor: the mirrored picture takes the new view at the next render.
    cam->SetUsePhysicalProperties(true);
    cam->SetSensorSize({36, 90});
    CullingInvertedWhileDrawing();
    EXPECT_EQ(cam->projectionMatrix(), cam->DefaultProjectionMatrix() * mirrorX);
}

TEST_F(MirrorFlipCameraTest, InactiveOrDestroyedMirrorLeavesOtherCamerasAlone) {
    mirror->SetFlipVertical(true);
    Camera* other = scene->CreateGameObject("Other")->AddComponent<Camera>();
    bool inverted = false;
    other->Render([&](Camera&) { inverted = Camera::invertCulling(); });
    EXPECT_TRUE(inverted); // any camera's render, while the mirror's object is active

    cam->gameObject()->SetActive(false);
    other->Render([&](Camera&) { inverted = Camera::invertCulling(); });
    // inverted was still true from the render before, so false proves that the callback ran and
    // saw the flag off.
    EXPECT_FALSE(inverted);

    // Switched on again first, so that the destruction hits a mirror that is at work.
    cam->gameObject()->SetActive(true);
    scene->DestroyImmediate(cam->gameObject());
    other->Render([&](Camera&) { inverted = Camera::invertCulling(); });
    EXPECT_FALSE(inverted);
}

} // namespace
