#pragma once
// Settings of the drive-out mode, held by GameConfig. No fields yet.

namespace Zarvo::DriveOut {

struct DriveOutConfig {
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo::DriveOut
