/*
 * Walks a pedestrian between two points and turns a car's hit into a lost level. StartMovement
 * puts the walker at its start, picks a middle point on a road tile and hands the three points to
 * PedestrianMovement as a loop. GetHit stops that walk, throws the walker along the car's
 * direction and raises the loss after the landing and a delay. isStopMoving links the two: GetHit
 * sets it, and StartMovement clears it.
 */
#include "modes/traffic_escape/Pedestrian.h"

#include <cmath>

#include "core/data/LoseType.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/util/RandomUtils.h"
#include "core/util/TweenControl.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/PedestrianAnimation.h"
#include "modes/traffic_escape/PedestrianInfo.h"
#include "modes/traffic_escape/PedestrianMovement.h"
#include "modes/traffic_escape/RoadTile.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

namespace {

bool IsSamePoint(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // The distance is left squared, so POINT_TOLERANCE is a squared length as well.
    return glm::dot(d, d) < Pedestrian::POINT_TOLERANCE;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

// The start is included and the finish is not: from x = 0 to x = 3 the points are 0, 1 and 2.
// Coinciding ends give an empty list, which also avoids a division by zero.
std::vector<glm::vec3> Pedestrian::LinePoints(const glm::vec3& startPos, const glm::vec3& finishPos) {
    std::vector<glm::vec3> points;
    const glm::vec3 d = finishPos - startPos;
    const float length = glm::length(d);
    if (length <= 0.00001f) return points;
    const glm::vec3 step = d / length;
    // The ends lie on one row or column a whole number of cells apart: the steps meet the finish. The
    // bound only keeps a line that does not from running on.
    const int most = static_cast<int>(std::ceil(length)) + 1;
    glm::vec3 p = startPos;
    for (int i = 0; i < most && !IsSamePoint(p, finishPos); ++i) {
        points.push_back(p);
        p += step;
    }
    return points;
}

std::vector<GridPos> Pedestrian::GetStraightLinePoints() const {
    std::vector<GridPos> cells;
    const PedestrianInfo* data = info.Get();
    if (!data) return cells;
    const GridPos delta = data->finishGrid - data->startGrid;
    const GridPos step{Sign(delta.x), Sign(delta.y)};
    // A diagonal is refused because unit steps on both axes could pass the finish without ever
    // equalling it, and the loop below would not end. On a single axis, (2, 1) to (5, 1) gives x =
    // 2, 3 and 4.
    if (step == GridPos{0, 0} || (step.x != 0 && step.y != 0)) return cells;
    for (GridPos p = data->startGrid; p != data->finishGrid; p += step)
        cells.push_back(p);
    return cells;
}

void Pedestrian::StartMovement() {
    PedestrianInfo* data = info.Get();
    PedestrianMovement* walk = movement.Get();
    if (!data || !walk) return;
    isForward = true;
    isStopMoving = false;
    if (anim) anim->PlayAnim(PedestrianAnimation::IDLE);
    transform()->SetLocalPosition(data->startPos);

    std::vector<glm::vec3> points = LinePoints(data->startPos, data->finishPos);
    // The shared generator, which the board's colouring seeded: one level picks the same middle.
    RandomUtils::Shuffle(points);
    // The geometric middle is the fallback for when there is no level or no tile lies on the line.
    // Otherwise the first shuffled point that matches a tile wins, and the tile's own position
    // replaces the computed one.
    glm::vec3 middle = (data->startPos + data->finishPos) * 0.5f;
    bool isOnRoad = false;
    if (const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel()) {
        for (const glm::vec3& point : points) {
            for (const auto& [cell, tile] : level->dictRoadTile) {
                if (!tile || !IsSamePoint(tile->transform()->localPosition(), point)) continue;
                middle = tile->transform()->localPosition();
                isOnRoad = true;
                break;
            }
            if (isOnRoad) break;
        }
    }
    const engine::Handle<PedestrianAnimation> animation(anim);
    walk->CreateMovementLoopPaths({data->startPos, middle, data->finishPos}, [animation] {
        if (PedestrianAnimation* a = animation.Get()) a->PlayAnim(PedestrianAnimation::JUMP);
    });
}

void Pedestrian::GetHit(const glm::vec3& carDir) {
    // One loss per walker: a second car touching it changes nothing.
    if (isStopMoving) return;
    // The walk has to stop before the jump starts, or both would move the same transform.
    if (movement) movement->StopMovement();
    isStopMoving = true;
    engine::Transform* t = transform();
    auto jump = TweenExtension::DOVectorJump(t, t->position() + carDir, glm::vec3(0.0f, 0.0f, -1.0f),
                                             HIT_JUMP_HEIGHT, HIT_JUMP_TIME);
    // The jump and the delay both outlast this call, so each callback looks the walker up again
    // through the handle.
    const engine::Handle<Pedestrian> self(this);
    jump->OnComplete([self] {
        Pedestrian* walker = self.Get();
        if (!walker) return;
        if (engine::ParticleSystem* effect = walker->hitEffect.Get()) effect->Play();
        // The loss belongs to this board: a walker cleared meanwhile reports nothing.
        engine::Tweens::DelayedCall(
            LOSE_DELAY,
            [self] {
                if (Pedestrian* w = self.Get())
                    EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE,
                                                EventParam(Boxed(w), Boxed(LoseType::DontHitPedestrian)));
            },
            true);
    });
}

} // namespace Zarvo::TrafficEscape
