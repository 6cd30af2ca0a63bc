/*
 * A contact is filtered by vehicle tag, collider component, driving state and empty path, and a
 * car that passes is handed to the listeners in the order they were added.
 */
#include "modes/unpuzzle/OutlineWaypoint.h"

#include "engine/GameObject.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarCollider.h"
#include "modes/unpuzzle/CarInfo.h"

namespace Zarvo::Unpuzzle {

void OutlineWaypoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(CarCollider::TAG_VEHICLE)) return;
    const CarCollider* collider = other->gameObject()->GetComponent<CarCollider>();
    Car* car = collider ? collider->car.Get() : nullptr;
    // A car without carInfo is dropped as well, since its path cannot be read.
    if (!car || !car->isMoving || !car->carInfo || !car->carInfo->path.empty()) return;
    // A copy: a listener may change the list.
    const auto listeners = onTriggerEnter;
    for (const auto& fn : listeners)
        if (fn) fn(car);
}

} // namespace Zarvo::Unpuzzle
