// Two-finger zoom of the board cameras.
#include <gtest/gtest.h>

#include "core/util/PinchDetection.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Input;
using engine::PointerAction;

class PinchDetectionTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        cam = scene->CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
        cam->SetFieldOfView(60.0f);
        zoom = scene->CreateGameObject("Zoom")->AddComponent<Zarvo::PinchDetection>();
    }
    void TearDown() override { SceneTest::TearDown(); }
    // One frame with both fingers at these x positions (y 100): down on the first call, moved after.
    void Pinch(float x1, float x2) {
        Input::BeginFrame();
        const PointerAction action = m_Down ? PointerAction::Move : PointerAction::Down;
        Input::InjectPointer(1, {x1, 100.0f}, action);
        Input::InjectPointer(2, {x2, 100.0f}, action);
        m_Down = true;
        Frames(1);
    }

    engine::Camera* cam = nullptr;
    Zarvo::PinchDetection* zoom = nullptr;
    bool m_Down = false;
};

TEST_F(PinchDetectionTest, NothingChangesBeforeSetupZoom) {
    Pinch(100, 200);
    Pinch(140, 160);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
}

TEST_F(PinchDetectionTest, PinchMovesTheFieldOfViewWithinTheRange) {
    zoom->isLockZoom = true;
    zoom->SetupZoom(cam, 30.0f, 60.0f);
    zoom->SetupZoom(cam, 30.0f, 60.0f); // registered once
    EXPECT_EQ(zoom->cameras().size(), 1u);
    EXPECT_FALSE(zoom->isLockZoom);
    zoom->zoomSpeed = 0.5f;

    Pinch(100, 200); // both fingers begin: distance 100
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.0f);
    Pinch(150, 190); // closer: 40, fov 30 + 60 * 0.5 = 60
    EXPECT_FLOAT_EQ(zoom->touchDist, 60.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
    Pinch(145, 195); // apart by 10: zoom in to 55
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 55.0f);
    Pinch(0, 400); // far apart: held at the minimum
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.0f);
    Pinch(199, 201); // together: held at the maximum
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
}

TEST_F(PinchDetectionTest, OneFingerOrALockedZoomLeavesTheView) {
    zoom->SetupZoom(cam, 30.0f, 60.0f);
    zoom->zoomSpeed = 0.5f;
    Pinch(100, 200);
    // Only one finger moves: no pinch step.
    Input::BeginFrame();
    Input::InjectPointer(1, {150.0f, 100.0f}, PointerAction::Move);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.0f);

    zoom->isLockZoom = true;
    cam->SetFieldOfView(45.0f);
    Pinch(199, 201);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
}

TEST_F(PinchDetectionTest, DestroyedCameraIsDropped) {
    zoom->SetupZoom(cam, 30.0f, 60.0f);
    scene->DestroyImmediate(cam->gameObject());
    EXPECT_TRUE(zoom->cameras().empty());
    Frames(2);
}

} // namespace
