#pragma once
// Drive-out car colours; a colour's number indexes GameConfig::carMaterials.

namespace Zarvo::DriveOut {

enum class ColorType {
    None = -1,
    Green = 0,
    Violet = 1,
    Orange = 2,
    Purple = 3,
    Red = 4,
    Blue = 5,
    Yellow = 6
};

} // namespace Zarvo::DriveOut
