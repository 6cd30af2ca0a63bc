#pragma once
// The collision handling of a traffic-escape board. CarCollision.cpp defines the cars controller's hit
// operations (StopMoveCar ... SetContinue); this class holds what is not the controller's own:
//
//   RegisterEffectTemplates()        the spark, explosion and wreck-smoke templates at the paths below
//   CarHitPedestrian(c, car, walker) a car that touches a walker stops; the walker reports the loss
//   CarHitTrafficLight(c, car, light)  a car that runs a red light; the light decides what it costs
//
// The controller's own CarHitPedestrian and CarHitTrafficLight take the walker and light classes; they
// forward here through the IPedestrianHit and ITrafficLightHit those classes implement.
//
// Outcomes (sender the controller, p0 the boxed LoseType of "GamePlay.LEVEL_LOSE"):
//   obstacle          DontHitObstacle 1 s after the hit (unscaled), taps locked meanwhile
//   closed barrier    Barrier at once
//   two vehicles      0.5 s after the hit: in FatalCrash mode Fatal, with Game.CollisionVer 2 InstantDead
//                     (while a move is left); otherwise both go home and 0 moves left is OutOfMoves
//   bulldozer         carries the obstacle away and drives on
namespace Zarvo::TrafficEscape {

class Car;
class CarsController;
class IPedestrianHit;
class ITrafficLightHit;

class CarCollision {
public:
    static constexpr const char* PARTICLE_CAR_HIT = "TrafficEscape/CarHitParticle";
    static constexpr const char* PARTICLE_CAR_EXPLODE = "TrafficEscape/CarExplodeParticle";
    static constexpr const char* PARTICLE_CAR_SMOKE_DEAD = "TrafficEscape/CarSmokeDeadParticle";
    static constexpr float TIME_EFFECT = 1.0f;        // seconds of real time an effect copy lives
    static constexpr float TIME_LOSE_OBSTACLE = 1.0f; // seconds of real time from an obstacle hit to the loss
    static constexpr float HIT_POINT_Z = -0.5f;       // the spark's depth, above the vehicles

    static void RegisterEffectTemplates();

    static void CarHitPedestrian(CarsController& controller, Car& car, IPedestrianHit& pedestrian);
    static void CarHitTrafficLight(CarsController& controller, Car& car, ITrafficLightHit& light);
};

} // namespace Zarvo::TrafficEscape
