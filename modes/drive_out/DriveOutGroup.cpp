#include "modes/drive_out/DriveOutGroup.h"

#include <string>

#include "core/framework/Pool.h"
#include "engine/Log.h"

namespace Zarvo::DriveOut {

void DriveOutGroup::LocateGroup() {
    Pool::Set<DriveOutGroup>(this);
}

void DriveOutGroup::SetNewLevel(int level) {
    engine::Debug::Log("DriveOutGroup.SetNewLevel(" + std::to_string(level) + ")");
}

} // namespace Zarvo::DriveOut
