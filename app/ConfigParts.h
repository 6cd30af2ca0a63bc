#pragma once
// The configuration records that the modes and features keep in their own rooms, registered with the
// configuration reader before GameConfig loads.

namespace Zarvo {

void RegisterConfigParts();

} // namespace Zarvo
