/*
 * On contact it looks up the car behind a vehicle's collider and passes it, with this cell's world
 * position as the place to park, to the cars controller, which ignores a car that is not moving.
 */
#include "modes/unpuzzle/ParkingBlock.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarCollider.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"

namespace Zarvo::Unpuzzle {

void ParkingBlock::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(CarCollider::TAG_VEHICLE)) return;
    const CarCollider* collider = other->gameObject()->GetComponent<CarCollider>();
    const Unpuzzle::UnpuzzleGroup* group = Unpuzzle();
    if (!collider || !collider->car || !group || !group->carsController) return;
    group->carsController->StopMoveCar(collider->car.Get(), transform()->position());
}

} // namespace Zarvo::Unpuzzle
