#include "modes/traffic_escape/CarCollider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarCollision.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace Zarvo::TrafficEscape {

namespace {

// Narrower and shorter than the cells, so that vehicles side by side or nose to tail do not touch.
constexpr float VEHICLE_WIDTH = 0.7f;
constexpr float VEHICLE_GAP = 0.2f;
constexpr float BAR_THICKNESS = 0.3f;
constexpr float BAR_GAP = 0.1f;
constexpr float TRIGGER_DEPTH = 0.5f;

template <class T> T* FindOn(const engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

TrafficEscapeObject* OwnerOf(const engine::Collider* other) {
    const CarCollider* collider = other ? FindOn<CarCollider>(other->gameObject()) : nullptr;
    return collider ? collider->car.Get() : nullptr;
}

} // namespace

CarsController* CarCollider::CarsController() const {
    if (m_CarsController) return m_CarsController.Get();
    if (const TrafficEscapeGroup* group = TrafficEscape())
        m_CarsController =
            group->carsController
                ? group->carsController.Get()
                : group->gameObject()->GetComponentInChildren<TrafficEscape::CarsController>(true);
    return m_CarsController.Get();
}

void CarCollider::OnPointerDown() {
    TrafficEscape::CarsController* controller = CarsController();
    if (controller && car) controller->OnTapCar(*car);
}

void CarCollider::OnTriggerEnter(engine::Collider* other) {
    Car* vehicle = dynamic_cast<Car*>(car.Get());
    if (!vehicle || !vehicle->isMoving || !other) return;
    TrafficEscape::CarsController* controller = CarsController();
    if (!controller) return;
    engine::GameObject* otherObject = other->gameObject();

    const bool isVehicleContact =
        otherObject->CompareTag(TAG_VEHICLE) || otherObject->CompareTag(TAG_OBSTACLE);
    // Vehicles strike with the nose only; the nose feels nothing else.
    if (isVehicleContact != isNose) return;
    if (isVehicleContact) {
        Car* hit = dynamic_cast<Car*>(OwnerOf(other));
        // A vehicle already out (an obstacle a bulldozer carries away, a car past the view's edge) has
        // been counted off the board; a crash must not put it back on its start tile.
        if (!hit || hit == vehicle || hit->isGetOut) return;
        const glm::vec3 p = other->ClosestPointOnBounds(vehicle->transform()->position());
        controller->StopMoveCar(*vehicle, *hit, {p.x, p.y, CarCollision::HIT_POINT_Z});
        return;
    }
    if (otherObject->CompareTag(TAG_PEDESTRIAN)) {
        engine::Transform* parent = otherObject->transform()->parent();
        if (auto* pedestrian = parent ? FindOn<IPedestrianHit>(parent->gameObject()) : nullptr)
            CarCollision::CarHitPedestrian(*controller, *vehicle, *pedestrian);
        return;
    }
    if (otherObject->CompareTag(TAG_TRAFFIC_LIGHT)) {
        if (auto* light = FindOn<ITrafficLightHit>(otherObject))
            CarCollision::CarHitTrafficLight(*controller, *vehicle, *light);
        return;
    }
    if (otherObject->CompareTag(TAG_BARRIER)) {
        auto* barrier = dynamic_cast<Barrier*>(OwnerOf(other));
        if (barrier && barrier->IsClose()) controller->HandleCarHitBarrier(*vehicle, *barrier);
        return;
    }
    if (otherObject->CompareTag(TAG_HOUSE) && vehicle->IsFireTruck()) {
        if (auto* house = FindOn<IHouseHit>(otherObject))
            if (house->isOnFire()) house->PutFireAway(*vehicle, false);
    }
}

void CarCollider::OnTriggerExit(engine::Collider* other) {
    TrafficEscapeObject* own = car.Get();
    if (isNose || !own || !own->isWaitPassBarrier || !own->isMoving || !other) return;
    if (!other->gameObject()->CompareTag(TAG_BARRIER)) return;
    const TrafficEscapeObject* barrier = OwnerOf(other);
    if (!barrier || barrier->isGetOut) return;
    if (TrafficEscape::CarsController* controller = CarsController()) controller->ToggleAllBarrier();
    own->isWaitPassBarrier = false;
}

// Set-up -----------------------------------------------------------------------------------------------

CarCollider* CarCollider::Attach(engine::GameObject& object, TrafficEscapeObject& owner,
                                 const std::string& tag, const glm::vec3& center, const glm::vec3& size) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(center);
    box->SetSize(size);
    object.SetTag(tag);
    auto* collider = object.AddComponent<CarCollider>();
    collider->car = &owner;
    return collider;
}

CarCollider* CarCollider::AttachVehicle(TrafficEscapeObject& vehicle) {
    engine::GameObject* object = vehicle.gameObject();
    if (CarCollider* existing = object->GetComponent<CarCollider>()) return existing;
    // The cells run backwards from the nose along the object's -y.
    const float cells = static_cast<float>(std::max<size_t>(1, vehicle.listGridOverlap.size()));
    const glm::vec3 center(0.0f, -(cells - 1.0f) * 0.5f, -TRIGGER_DEPTH * 0.5f);
    const glm::vec3 size(VEHICLE_WIDTH, cells - VEHICLE_GAP, TRIGGER_DEPTH);
    CarCollider* body =
        Attach(*object, vehicle, vehicle.IsObstacle() ? TAG_OBSTACLE : TAG_VEHICLE, center, size);
    if (vehicle.IsObstacle()) return body;
    // The body pivots on its front cell at a turn and its tail swings over cells the route never enters;
    // a box over the front cell alone meets exactly the vehicles standing on the route.
    engine::GameObject* nose = object->scene().CreateGameObject(NOSE_COLLIDER, vehicle.transform());
    Attach(*nose, vehicle, TAG_NOSE, glm::vec3(0.0f, 0.0f, -TRIGGER_DEPTH * 0.5f),
           glm::vec3(VEHICLE_WIDTH, 1.0f - VEHICLE_GAP, TRIGGER_DEPTH))
        ->isNose = true;
    return body;
}

CarCollider* CarCollider::AttachBarrier(TrafficEscapeObject& barrier) {
    engine::Transform* root = barrier.transform();
    if (engine::Transform* existing = root->Find(BAR_COLLIDER)) {
        engine::GameObject* bar = existing->gameObject();
        if (CarCollider* collider = bar->GetComponent<CarCollider>()) return collider;
        // The template's trigger, laid over the covered cells by the barrier itself.
        if (bar->GetComponent<engine::BoxCollider>()) {
            auto* collider = bar->AddComponent<CarCollider>();
            collider->car = &barrier;
            return collider;
        }
    }
    engine::GameObject* bar = barrier.gameObject()->scene().CreateGameObject(BAR_COLLIDER, root);
    // The cells run from the barrier's own cell along its up axis (its inner direction).
    const float cells = static_cast<float>(std::max<size_t>(1, barrier.listGridOverlap.size()));
    const glm::vec3 center(0.0f, (cells - 1.0f) * 0.5f, -TRIGGER_DEPTH * 0.5f);
    const glm::vec3 size(BAR_THICKNESS, cells - BAR_GAP, TRIGGER_DEPTH);
    return Attach(*bar, barrier, TAG_BARRIER, center, size);
}

void CarCollider::AttachBoard(const TrafficEscape::TrafficEscapeLevel& level) {
    for (const auto& vehicle : level.listCar)
        if (vehicle) AttachVehicle(*vehicle);
    for (const auto& barrier : level.listBarrier)
        if (barrier) AttachBarrier(*barrier);
}

} // namespace Zarvo::TrafficEscape
