/*
 * Colours the car body from the config's material list; without a config or a renderer the body
 * keeps its present colour.
 */
#include "modes/drive_out/CarSkin.h"

#include "core/data/GameConfig.h"
#include "engine/ShapeRenderer.h"
#include "modes/drive_out/DriveOutConfig.h"

namespace Zarvo::DriveOut {

void CarSkin::SetCarColor(ColorType colour) {
    if (const DriveOut::DriveOutConfig* config = Config()->driveOutConfig.Get(); config && m_MeshRenderer)
        m_MeshRenderer->color = config->GetMaterialColorType(colour);
}

} // namespace Zarvo::DriveOut
