#pragma once
// The tap-and-trigger component of every board vehicle and every barrier: a pointer-down is the tap of the
// cars controller; a trigger contact of a moving vehicle is sorted by the other collider's tag and handed
// to the controller's hit operations (CarCollision.h).
//
// A vehicle that can drive has two boxes: its body over all its cells, and its nose over its front cell
// (a child object). The body is what taps and other vehicles' noses meet; the nose is what strikes. So a
// driving vehicle meets exactly the vehicles that stand on cells its route enters, even while its tail
// swings wide at a turn.
//
//   "Vehicle" / "Obstacle"   (the nose) StopMoveCar with the other body's object, unless that one is out
//                            (a carried obstacle, a vehicle past the view's edge)
// The body meets the rest:
//   "Pedestrian"             CarHitPedestrian with the IPedestrianHit of the collider's parent object
//   "Traffic Light"          CarHitTrafficLight with the ITrafficLightHit of the collider's object
//   "Barrier"                HandleCarHitBarrier when the barrier is closed
//   "House"                  a fire truck puts out a burning house (IHouseHit)
// A contact ending with a "Barrier" while the vehicle waits to pass one toggles every barrier.
//
//
//   Attach(object, tag, center, size)   a trigger box with the tag and this component on the object
//   AttachBoard(level)                  colliders for every vehicle, obstacle and barrier of a board
#include <string>

#include <glm/glm.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Collider.h"
#include "engine/Handle.h"
#include "engine/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace Zarvo::TrafficEscape {

class CarsController;
class TrafficEscapeLevel;
class TrafficEscapeObject;

class CarCollider : public _BaseBehaviour,
                    public engine::ITriggerListener,
                    public engine::IPointerDownHandler {
public:
    static constexpr const char* TAG_VEHICLE = "Vehicle";
    static constexpr const char* TAG_OBSTACLE = "Obstacle";
    static constexpr const char* TAG_PEDESTRIAN = "Pedestrian";
    static constexpr const char* TAG_TRAFFIC_LIGHT = "Traffic Light";
    static constexpr const char* TAG_BARRIER = "Barrier";
    static constexpr const char* TAG_HOUSE = "House";
    static constexpr const char* TAG_NOSE = "Vehicle Nose";
    static constexpr const char* BAR_COLLIDER = "BarCollider";
    static constexpr const char* NOSE_COLLIDER = "NoseCollider";

    engine::Handle<TrafficEscapeObject> car; // the board object the collider belongs to
    bool isNose = false;                     // the striking box over a vehicle's front cell

    // The cars controller: the one given, else the traffic-escape group's, else the first under the group.
    TrafficEscape::CarsController* CarsController() const;
    void SetCarsController(TrafficEscape::CarsController* controller) { m_CarsController = controller; }

    void OnPointerDown() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // A trigger box (center and size in the object's space) with the tag, and this component for owner.
    static CarCollider* Attach(engine::GameObject& object, TrafficEscapeObject& owner, const std::string& tag,
                               const glm::vec3& center, const glm::vec3& size);
    // Every vehicle and obstacle of the board (a box over its cells, and a nose on a child for a vehicle
    // that drives) and every barrier (a bar over its cells, on a child), unless it has one already.
    static void AttachBoard(const TrafficEscape::TrafficEscapeLevel& level);
    static CarCollider* AttachVehicle(TrafficEscapeObject& vehicle);
    static CarCollider* AttachBarrier(TrafficEscapeObject& barrier);

private:
    mutable engine::Handle<TrafficEscape::CarsController> m_CarsController;
};

} // namespace Zarvo::TrafficEscape
