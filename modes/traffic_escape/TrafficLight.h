#pragma once
// A traffic light beside a road: green for maxTime seconds, red for maxTimeRedLight, over and over, with
// its count-down on the lamps. While red its lane trigger is on; a car that drives into it has run the red
// light: with Game.CollisionVer 2 the car stops and the level is lost (RedLight), otherwise the run costs
// RED_LIGHT_MOVES moves and the car drives on.
//
//   Update()        the cycle, on scaled frame time, while isMove
//   Cycle(dt)       one step of it
//   GetHit(car)     a car ran the red light (the cars controller's hit operation calls it)
//
// TrafficLightCollder sits on each lane trigger and hands the contact to its light.
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/CarHitTargets.h"

namespace Zarvo::TrafficEscape {

class Car;
class TrafficLightInfo;

class TrafficLight : public _BaseBehaviour {
public:
    static constexpr int RED_LIGHT_MOVES = 2;

    bool isStartDelayRed = false; // the red phase runs
    bool isMove = true;           // the cycle runs; the board's clearing stops it

    TrafficLightInfo* Info() const;

    void Update() override;
    void Cycle(float deltaTime);
    void GetHit(Car& car);
};

class TrafficLightCollder : public _BaseBehaviour, public ITrafficLightHit {
public:
    engine::Handle<TrafficEscape::TrafficLight> TrafficLight;

    void GetHit(Car& car) override;
};

} // namespace Zarvo::TrafficEscape
