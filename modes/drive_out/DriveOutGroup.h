#pragma once
// Stand-in for the drive-out mode's group: registers itself and logs each call; it builds no roundabout.
#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "modes/drive_out/CarsController.h"

namespace Zarvo::DriveOut {

class DriveOutGroup : public _BaseBehaviour, public IGroup {
public:
    engine::Handle<engine::Camera> mainCamera;     // shows the drive-out board
    engine::Handle<CarsController> carsController; // the current level's cars controller

    void LocateGroup() override;
    // Starts drive-out level number `level`.
    void SetNewLevel(int level);
};

} // namespace Zarvo::DriveOut
