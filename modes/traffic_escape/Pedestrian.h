#pragma once
// A walker crossing a road of a pedestrian board from its start cell to its finish cell and back, without
// end. A car that touches it stops; the walker is thrown along the car's heading and, a second after it
// lands, the level is lost (DontHitPedestrian). The board starts every stopped walker at the end of its
// set-up and again on a continue.
//
//   StartMovement()            at the start cell; the middle point, a road cell of the line, by a shuffle
//                              of the shared generator; then the endless walk
//   GetHit(carDir)             the walk stops, the jump, the effect and the loss
//   GetStraightLinePoints()    the cells from the start (included) to the finish (excluded)
#include <vector>

#include <glm/glm.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/GridPos.h"

namespace engine {
class ParticleSystem;
}

namespace Zarvo::TrafficEscape {

class PedestrianAnimation;
class PedestrianInfo;
class PedestrianMovement;

class Pedestrian : public _BaseBehaviour, public IPedestrianHit {
public:
    static constexpr float HIT_JUMP_HEIGHT = 1.0f;
    static constexpr float HIT_JUMP_TIME = 0.5f;
    static constexpr float LOSE_DELAY = 1.0f; // seconds of real time from the landing to the loss
    static constexpr float POINT_TOLERANCE = 9.99999944e-11f;

    engine::Handle<PedestrianInfo> info;
    engine::Handle<PedestrianAnimation> anim;
    engine::Handle<PedestrianMovement> movement;
    engine::Handle<engine::ParticleSystem> hitEffect;
    bool isForward = true;
    bool isStopMoving = true;

    void StartMovement();
    void GetHit(const glm::vec3& carDir) override;
    std::vector<GridPos> GetStraightLinePoints() const;
    // The points of the walk's line from startPos, one unit apart, before finishPos.
    static std::vector<glm::vec3> LinePoints(const glm::vec3& startPos, const glm::vec3& finishPos);
};

} // namespace Zarvo::TrafficEscape
