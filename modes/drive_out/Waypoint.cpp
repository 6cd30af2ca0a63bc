/*
 * Marks a waypoint linked to an entrance as a split point of its exit colour; others stay
 * unchanged.
 */
#include "modes/drive_out/Waypoint.h"

#include "modes/drive_out/EntranceAndExit.h"

namespace Zarvo::DriveOut {

void Waypoint::Init() {
    const EntranceAndExit* entrance = entranceAndExit.Get();
    if (!entrance) return;
    isSplitPoint = true;
    colorType = entrance->exitColorType;
}

} // namespace Zarvo::DriveOut
