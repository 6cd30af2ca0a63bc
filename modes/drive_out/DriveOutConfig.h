#pragma once
// Settings of the drive-out mode, held by GameConfig. No fields yet.

namespace Zarvo::DriveOut {

struct DriveOutConfig {
    // Lets GameConfig read this record (its field stays a ConfigPart in core).
    static void Register();
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo::DriveOut
