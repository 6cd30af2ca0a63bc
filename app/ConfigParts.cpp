/*
 * Registers the unpuzzle, drive-out and daily-spin configuration records, each through its own
 * type's Register function.
 */
#include "app/ConfigParts.h"

#include "meta/daily_spin/DailySpinConfig.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/unpuzzle/UnpuzzleConfig.h"

namespace Zarvo {

void RegisterConfigParts() {
    Unpuzzle::UnpuzzleConfig::Register();
    DriveOut::DriveOutConfig::Register();
    DailySpinConfig::Register();
}

} // namespace Zarvo
