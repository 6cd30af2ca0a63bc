#include "modes/drive_out/CarsController.h"

#include "engine/Log.h"

namespace Zarvo::DriveOut {

int CarsController::MovingCarsCount() const {
    engine::Debug::Log("DriveOut.CarsController.MovingCarsCount");
    return 0;
}

} // namespace Zarvo::DriveOut
