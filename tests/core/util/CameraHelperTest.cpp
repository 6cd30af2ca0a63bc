/*
 * Checks that the helper stores a main camera together with its measures, while the Get functions
 * work from the camera passed to them. The stored camera is static state, so the fixture clears it
 * after each test.
 */
#include "core/util/CameraHelper.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Zarvo::CameraHelper;

class CameraHelperTest : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // Cleared before the base tears down, so the static does not keep a camera of this test's
        // scene.
        CameraHelper::SetMainCam(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(CameraHelperTest, MeasuresOfTheOrthographicView) {
    auto* cam = scene->CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(8.0f);
    // The orthographic size is half the height: 8 gives a height of 16, and 16 times the aspect of
    // 0.5 gives a width of 8.
    cam->SetAspect(0.5f);
    CameraHelper::SetMainCam(cam);
    EXPECT_EQ(CameraHelper::MainCam(), cam);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfHeight(), 8.0f);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHeight(), 16.0f);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfWidth(), 4.0f);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamWidth(), 8.0f);

    // The stored measures are those of the moment it was set; Get* reads the camera now.
    cam->SetOrthographicSize(2.0f);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHeight(), 16.0f);
    // The new size of 2 gives a height of 4 and a width of 2, while the stored height above is
    // still 16.
    EXPECT_FLOAT_EQ(CameraHelper::GetCamHeight(*cam), 4.0f);
    EXPECT_FLOAT_EQ(CameraHelper::GetCamWidth(*cam), 2.0f);
}

TEST_F(CameraHelperTest, ADestroyedOrMissingCameraReadsAsNone) {
    auto* cam = scene->CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    CameraHelper::SetMainCam(cam);
    // The helper is not told of this, yet MainCam must then give null, not the old address.
    scene->DestroyImmediate(cam->gameObject());
    EXPECT_EQ(CameraHelper::MainCam(), nullptr);
    CameraHelper::SetMainCam(nullptr);
    EXPECT_EQ(CameraHelper::MainCamWidth(), 0.0f);
}

} // namespace
