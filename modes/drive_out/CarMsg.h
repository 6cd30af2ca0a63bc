#pragma once
// The message bubble of a drive-out car: tinted with the car's colour, it turns to the drive-out camera
// whenever it is switched on.
#include "core/data/ColorType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class ShapeRenderer;
}

namespace Zarvo::DriveOut {

class CarMsg : public _BaseBehaviour {
public:
    engine::Handle<engine::ShapeRenderer> spriteRenderer;

    void SetMsgColor(ColorType colour);
    void OnEnable() override;
};

} // namespace Zarvo::DriveOut
