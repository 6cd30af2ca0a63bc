#pragma once
// A car's tap and trigger: a pointer-down on the car is a tap for the cars controller; while the car
// drives straight (not yet on the ring road), a contact with a standing car ("Vehicle") or a board
// obstacle ("Obstacle") is a hit, at the point of the other collider's bounds nearest the car, z = HIT_Z.
// A car that is itself driving or already out is passed through.
#include "core/framework/_BaseBehaviour.h"
#include "engine/Collider.h"
#include "engine/Handle.h"
#include "engine/PointerEvents.h"

namespace Zarvo::Unpuzzle {

class Car;

class CarCollider : public _BaseBehaviour,
                    public engine::ITriggerListener,
                    public engine::IPointerDownHandler {
public:
    static constexpr const char* TAG_VEHICLE = "Vehicle";
    static constexpr const char* TAG_OBSTACLE = "Obstacle";
    static constexpr float HIT_Z = -0.5f;

    engine::Handle<Car> car;

    void OnPointerDown() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace Zarvo::Unpuzzle
