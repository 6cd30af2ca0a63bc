/*
 * Tints the bubble by colour number and copies the camera's facing once per enable, so a later
 * camera turn is not followed.
 */
#include "modes/drive_out/CarMsg.h"

#include "core/data/GameConfig.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ShapeRenderer.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/drive_out/DriveOutGroup.h"

namespace Zarvo::DriveOut {

void CarMsg::SetMsgColor(ColorType colour) {
    if (const DriveOut::DriveOutConfig* config = Config()->driveOutConfig.Get(); config && spriteRenderer)
        spriteRenderer->color = config->GetSpriteColorType(colour);
}

void CarMsg::OnEnable() {
    const DriveOutGroup* group = DriveOut();
    const engine::Camera* camera = group ? group->mainCamera.Get() : nullptr;
    if (!camera) return;
    const engine::Transform* view = camera->transform();
    // Taking the camera's own forward and up keeps the bubble parallel to the screen, wherever the
    // car stands.
    transform()->SetRotation(engine::Transform::LookRotation(view->forward(), view->up()));
}

} // namespace Zarvo::DriveOut
