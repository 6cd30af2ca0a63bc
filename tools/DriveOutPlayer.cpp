/*
 * Makes a single pass over the cars and keeps nothing between calls, so each choice depends only
 * on the ring as it stands.
 */
#include "tools/DriveOutPlayer.h"

#include "engine/GameObject.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/Waypoint.h"

namespace Zarvo::Tools {

DriveOut::Car* DriveOutPlayer::NextTap(const DriveOut::CarsController& cars) {
    if (!cars.isCarClickable) return nullptr;
    DriveOut::Car* step = nullptr;
    for (const auto& handle : cars.cars) {
        DriveOut::Car* car = handle.Get();
        if (!car || !car->gameObject()->activeInHierarchy() || !car->IsOnRing()) continue;
        const DriveOut::Waypoint* w = car->curWaypoint.Get();
        if (!w) continue;
        if (w->isSplitPoint) {
            if (w->colorType == car->carColorType) return car;
            continue; // a car on another colour's exit cannot be tapped on
        }
        // Only the first car able to step is remembered, and the loop runs on because a later car
        // on its own exit takes precedence.
        if (!step)
            if (const DriveOut::Waypoint* next = cars.GetNextWaypoint(*car, 1); next && next->isEmpty)
                step = car;
    }
    return step;
}

} // namespace Zarvo::Tools
