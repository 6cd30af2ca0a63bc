#pragma once
// Plays a roundabout by the drive-out mode's own rules, from the level as it stands: a car standing on
// the exit of its colour leaves; else a car that can step forward onto a free waypoint does; else
// nothing (the ring turns by itself when no car can leave). Taps wait while any car moves.
//
//   DriveOutPlayer::NextTap(cars)   the car to tap now, or none
namespace Zarvo::DriveOut {
class Car;
class CarsController;
} // namespace Zarvo::DriveOut

namespace Zarvo::Tools {

class DriveOutPlayer {
public:
    static DriveOut::Car* NextTap(const DriveOut::CarsController& cars);
};

} // namespace Zarvo::Tools
