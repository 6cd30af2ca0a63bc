#pragma once
// A point of the ring road. Its trigger hands a driving car that has no ring-road path yet to its side of
// the road (onTriggerEnter); a car already on the ring road passes it by.
#include <functional>
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Collider.h"

namespace Zarvo::Unpuzzle {

class Car;

class OutlineWaypoint : public _BaseBehaviour, public engine::ITriggerListener {
public:
    static constexpr const char* TAG = "Waypoint";

    std::vector<std::function<void(Car*)>> onTriggerEnter;

    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace Zarvo::Unpuzzle
