/*
 * Copies the main camera's view measures when it is set, so the getters read stored numbers, while
 * GetCamHeight and GetCamWidth ask the given camera afresh. A later change of size or aspect shows
 * only after another SetMainCam.
 */
#include "core/util/CameraHelper.h"

#include "engine/Handle.h"
#include "engine/RunContext.h"

namespace Zarvo {

namespace {

struct MainCamera {
    engine::Handle<engine::Camera> camera;
    float height = 0.0f;
    float halfHeight = 0.0f;
    float width = 0.0f;
    float halfWidth = 0.0f;
};

MainCamera& Main() {
    return engine::RunContext::Get<MainCamera>();
}

} // namespace

void CameraHelper::SetMainCam(engine::Camera* camera) {
    MainCamera& main = Main();
    // Clearing first drops the previous camera's measures, so a null camera leaves zeros.
    main = MainCamera{};
    if (!camera) return;
    main.camera.Reset(camera);
    // Size 5 with aspect 2 gives half height 5, height 10, half width 10 and width 20.
    const float size = camera->orthographicSize();
    const float aspect = camera->aspect();
    main.halfHeight = size;
    main.height = size * 2.0f;
    main.halfWidth = size * aspect;
    main.width = size * aspect * 2.0f;
}

engine::Camera* CameraHelper::MainCam() {
    return Main().camera.Get();
}
float CameraHelper::MainCamHeight() {
    return Main().height;
}
float CameraHelper::MainCamHalfHeight() {
    return Main().halfHeight;
}
float CameraHelper::MainCamWidth() {
    return Main().width;
}
float CameraHelper::MainCamHalfWidth() {
    return Main().halfWidth;
}

float CameraHelper::GetCamHeight(const engine::Camera& camera) {
    return camera.orthographicSize() * 2.0f;
}

float CameraHelper::GetCamWidth(const engine::Camera& camera) {
    return camera.orthographicSize() * camera.aspect() * 2.0f;
}

} // namespace Zarvo
