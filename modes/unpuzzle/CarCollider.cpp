/*
 * Filters a car's pointer and trigger events and passes the rest to the cars controller, which
 * decides what they mean. The controller is looked up through the unpuzzle group at each event,
 * and an event is dropped when the group, the controller or the car is not there.
 */
#include "modes/unpuzzle/CarCollider.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"

namespace Zarvo::Unpuzzle {
namespace {

UnpuzzleCarsController* Controller() {
    const UnpuzzleGroup* group = _BaseBehaviour::Unpuzzle();
    return group ? group->carsController.Get() : nullptr;
}

} // namespace

void CarCollider::OnPointerDown() {
    if (UnpuzzleCarsController* controller = Controller(); controller && car) controller->OnTapCar(car.Get());
}

void CarCollider::OnTriggerEnter(engine::Collider* other) {
    Car* self = car.Get();
    if (!self || !other || !self->isMoving || self->isMovingOut) return;
    UnpuzzleCarsController* controller = Controller();
    if (!controller) return;
    engine::GameObject* object = other->gameObject();
    UnpuzzleObject* hit = nullptr;
    if (object->CompareTag(TAG_VEHICLE)) {
        // The tag alone is not enough: the Car comes from the collider's handle, and contact with
        // the car's own collider is no hit.
        const CarCollider* collider = object->GetComponent<CarCollider>();
        Car* otherCar = collider ? collider->car.Get() : nullptr;
        if (!otherCar || otherCar == self || otherCar->isMoving || otherCar->isGetOut) return;
        hit = otherCar;
    } else if (object->CompareTag(TAG_OBSTACLE)) {
        hit = object->GetComponent<UnpuzzleObject>();
        if (!hit) return;
    } else {
        return;
    }
    // Only x and y come from the nearest point; the depth is then fixed.
    glm::vec3 point = other->ClosestPointOnBounds(self->transform()->position());
    point.z = HIT_Z;
    controller->StopMoveCar(self, hit, point);
}

} // namespace Zarvo::Unpuzzle
