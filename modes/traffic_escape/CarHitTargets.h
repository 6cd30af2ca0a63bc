#pragma once
// What a vehicle's trigger contact reaches on the board objects that are not vehicles. Each is implemented
// by the component the contact finds (see CarCollider):
//
//   IPedestrianHit   on the parent object of a "Pedestrian" trigger: the walker
//   ITrafficLightHit on a "Traffic Light" trigger's object: the light that owns the lane trigger
//   IHouseHit        on a "House" trigger's object: the house that owns it
#include <glm/glm.hpp>

namespace Zarvo::TrafficEscape {

class Car;

class IPedestrianHit {
public:
    virtual ~IPedestrianHit() = default;
    // Knocked away along carDir; the walker reports the loss itself.
    virtual void GetHit(const glm::vec3& carDir) = 0;
};

class ITrafficLightHit {
public:
    virtual ~ITrafficLightHit() = default;
    // The car ran the red light; the light takes moves or stops the car and loses the level.
    virtual void GetHit(Car& car) = 0;
};

class IHouseHit {
public:
    virtual ~IHouseHit() = default;
    virtual bool isOnFire() const = 0;
    virtual void PutFireAway(Car& fireTruck, bool isByHelper) = 0;
};

} // namespace Zarvo::TrafficEscape
