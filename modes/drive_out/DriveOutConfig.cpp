#include "modes/drive_out/DriveOutConfig.h"

#include "core/data/ConfigReader.h"

namespace Zarvo::DriveOut {

void DriveOutConfig::Register() {
    RegisterConfigPart<DriveOutConfig>();
}

} // namespace Zarvo::DriveOut
