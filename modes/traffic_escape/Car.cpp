/*
 * Drives one board vehicle along a stored route, plays the reaction of a vehicle it strikes, and
 * restores the start state. Init must come before CreateMovementTween, which reads the route and
 * duration it stored; the tween's callbacks then turn the vehicle, watch for its nose leaving the
 * view and finish the drive. Those callbacks share m_OnExit and isGetOut, so one drive reports its
 * exit at most once. Running tweens are reached by identifier, which lets a stop or reset end them
 * without holding a pointer.
 */
#include "modes/traffic_escape/Car.h"

#include <cmath>

#include "core/data/ShopItemData.h"
#include "core/ui/CarTrail.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

namespace {

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    // Coinciding points give a zero vector here, where a division would give NaN.
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

} // namespace

engine::Transform* Car::Model() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

void Car::Init(const std::vector<glm::vec3>& tweenMovePath) {
    const int pathLength = carInfo ? carInfo->GetPathLength() : 0;
    // A path length of 12 at moveSpeed 10 gives 1.2 seconds; without a record the length counts as
    // 0.
    totalMoveTime = static_cast<float>(pathLength) / moveSpeed;
    if (carInfo) carInfo->movePath = tweenMovePath;
    if (CarAnimation* animation = carAnimation.Get()) animation->Init();
    listObstacle.clear();
    SetActive(hint.Get(), false);
    SetActive(helper.Get(), false);
    // Taken once only: a later Init may find the model still swung by a hit, and that pose must
    // not become the one ResetCar restores.
    if (!m_HasModelPose) {
        if (const engine::Transform* model = Model()) {
            m_ModelLocalPosition = model->localPosition();
            m_ModelLocalRotation = model->localRotation();
            m_HasModelPose = true;
        }
    }
}

void Car::OnStartMoveCar() {
    isMoving = true;
    SetActive(hint.Get(), false);
}

// Drive ----------------------------------------------------------------------------------------------

void Car::CreateMovementTween(ExitCallback onExit) {
    m_OnExit = std::move(onExit);
    const std::vector<glm::vec3> waypoints = carInfo ? carInfo->movePath : std::vector<glm::vec3>{};
    std::shared_ptr<engine::PathTween> tween =
        engine::Tweens::DoPath(transform(), waypoints, totalMoveTime, engine::PathType::Linear);
    // The callbacks hold a handle instead of this, and do nothing once it no longer resolves.
    const engine::Handle<Car> self(this);
    tween->OnWaypointChange([self](int index) {
        if (Car* car = self.Get(); car && car->carInfo)
            car->HandleWaypointChange(index, car->carInfo->movePath, car->moveSpeed);
    });
    tween->SetId(TweenMoveID())
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self] {
            if (Car* car = self.Get()) car->UpdateDuringCarMovement(car->m_OnExit);
        })
        .OnComplete([self] {
            if (Car* car = self.Get()) car->FinalizeCarMovement();
        });
}

void Car::HandleWaypointChange(int waypointIndex, const std::vector<glm::vec3>& movePath, float speed) {
    if (!carInfo) return;
    if (waypointIndex == 1) carInfo->HideMoveDirection();
    // Odd waypoints are the points just before each corner: turn to the next straight there.
    const auto count = static_cast<int>(movePath.size());
    // With 6 waypoints, index 1 turns towards the straight from 2 to 3 and index 3 towards 4 to 5;
    // index 5 returns, which keeps i + 2 inside the path.
    if (waypointIndex % 2 != 1 || waypointIndex + 2 >= count) return;
    const auto i = static_cast<size_t>(waypointIndex);
    const glm::vec3 direction = NormalizedOrZero(movePath[i + 2] - movePath[i + 1]);
    // At speed 10 the turn lasts 0.1 s, the time needed to drive one unit.
    const float duration = speed > 0.0f ? 1.0f / speed : 0.0f;
    engine::Tweens::DoLocalRotateQuaternion(transform(), carInfo->GetCarRotation(direction), duration)
        ->SetId(TweenRotateID())
        .SetEase(engine::Ease::Linear);
}

void Car::UpdateDuringCarMovement(const ExitCallback& onExit) {
    // The flag is tested first, so the camera projection is skipped once the vehicle has been
    // counted out.
    if (isGetOut || !IsGetOut()) return;
    isGetOut = true;
    // The callback may be the stored one: keep it alive through the call.
    const ExitCallback call = onExit;
    // Cleared before the call, so a new callback stored during it is not wiped. When onExit refers
    // to m_OnExit it is empty from here on.
    m_OnExit = nullptr;
    if (call) call();
}

void Car::FinalizeCarMovement() {
    // A route that ends inside the view still takes the vehicle off the board: count it out here. A fire
    // truck's route ends at its house, which decides the level.
    if (!isGetOut && m_OnExit && !IsFireTruck()) {
        isGetOut = true;
        // A moved-from std::function has an unspecified value, hence the explicit null that
        // follows.
        const ExitCallback call = std::move(m_OnExit);
        m_OnExit = nullptr;
        call();
    }
    // For a fire truck that never left the view, this drops the callback uncalled.
    m_OnExit = nullptr;
    isMoving = false;
    SetActive(gameObject(), false);
    // Carried obstacles are children of this vehicle by now, but each is also switched off itself,
    // so it stays off after leaving this parent.
    for (const engine::Handle<Car>& obstacle : listObstacle)
        if (obstacle) SetActive(obstacle->gameObject(), false);
}

bool Car::IsGetOut() const {
    const TrafficEscapeGroup* group = TrafficEscape();
    const engine::Camera* camera = group ? group->MainCamera() : nullptr;
    // Without a camera no exit is seen during the drive; FinalizeCarMovement then reports it at
    // the route's end, except for a fire truck.
    if (!camera) return false;
    const glm::vec3 nose = transform()->position() + NOSE_OFFSET * transform()->up();
    const glm::vec3 v = camera->WorldToViewportPoint(nose);
    return v.x < 0.0f || v.x > 1.0f || v.y < EXIT_VIEW_MIN_Y || v.y > 1.0f;
}

// m_OnExit stays stored after a stop, until ResetCar clears it or the next drive replaces it.
void Car::OnStopCarMovement() {
    isMoving = false;
    engine::Tweens::Kill(TweenMoveID(), false);
    engine::Tweens::Kill(TweenRotateID(), false);
}

// isMoving stays true while paused, so trigger contacts still treat the vehicle as driving.
void Car::Pause() {
    engine::Tweens::Pause(TweenMoveID());
}

void Car::UnPause() {
    engine::Tweens::Play(TweenMoveID());
}

// Hits -----------------------------------------------------------------------------------------------

HitInfo Car::ClassifyHit(float a, float c, bool isObstacle) {
    if (isObstacle) return HitInfo(false, false, a, c);
    const float absA = std::fabs(a);
    const float absC = std::fabs(c);
    // At most one of the two flags is set. For a = 1, c = 0 the hit is along; for a = 0.05, c =
    // -0.99 it is a side hit; a tie such as 0.7 and 0.7 goes to the side. With both at or below
    // 0.1 neither is set.
    const bool isAlong = absA > HIT_THRESHOLD && (absC <= HIT_THRESHOLD || absA > absC);
    const bool isSide = absC > HIT_THRESHOLD && (absA <= HIT_THRESHOLD || absA <= absC);
    return HitInfo(isAlong, isSide, a, c);
}

HitInfo Car::CalculateHitInfo(const Car& carGetHit) const {
    const glm::vec3 up = transform()->up();
    // Near 1 when both face the same way, near -1 when head-on, and near 0 when they cross, where
    // c takes over.
    const float a = glm::dot(up, carGetHit.transform()->up());
    const float c = glm::dot(up, carGetHit.transform()->right());
    return ClassifyHit(a, c, carGetHit.IsObstacle());
}

void Car::PerformHitReaction(Car& carGetHit, std::function<void()> onFinishCollision) {
    const HitInfo hit = CalculateHitInfo(carGetHit);
    std::shared_ptr<engine::Sequence> outer = engine::Tweens::CreateSequence();
    // Filed under the struck vehicle's identifier, so resetting that vehicle also kills this
    // sequence.
    outer->SetId(carGetHit.TweenGetHitID());
    // The tweens joined here run together and enter the outer sequence as one step, so the
    // callback waits for them all.
    std::shared_ptr<engine::Sequence> inner = std::make_shared<engine::Sequence>();
    if (hit.IsHitSide()) HandleSideHit(carGetHit, hit.ForceHitSide(), HIT_TIME, inner);
    if (hit.IsHitAlong()) HandleAlongHit(carGetHit, hit.ForceHitAlong(), HIT_TIME, inner);
    if (hit.IsHitSide() || hit.IsHitAlong())
        outer->Append(inner);
    else
        outer->AppendInterval(HIT_TIME);
    outer->AppendCallback(std::move(onFinishCollision));
}

// Only the model child swings; the struck vehicle's own transform keeps its place, and ResetCar
// undoes the swing from the saved model pose.
void Car::HandleSideHit(Car& carGetHit, float forceHitSide, float maxHitTime,
                        const std::shared_ptr<engine::Sequence>& sequenceCarHit) {
    engine::Transform* model = carGetHit.Model();
    if (!model) return;
    const float s = forceHitSide >= 0.0f ? 1.0f : -1.0f;
    const glm::quat startRotation = model->localRotation();
    const glm::vec3 startPosition = model->localPosition();

    // Swing the model in the board plane about a pivot at its side, read the pose, and put it back.
    const glm::vec3 axis = glm::normalize(s * model->forward());
    const glm::vec3 pivot = model->position() + s * HIT_SWING_PIVOT * carGetHit.transform()->right();
    // The angle is fixed and the axis carries the sign, so s = -1 swings the opposite way. At 30
    // degrees about a pivot 0.4 away, the model's origin shifts by 2 x 0.4 x sin 15°, about 0.21.
    const glm::quat turn = glm::angleAxis(glm::radians(-HIT_SWING_DEGREES), axis);
    const glm::vec3 worldPosition = pivot + turn * (model->position() - pivot);
    model->SetRotation(turn * model->rotation());
    model->SetPosition(worldPosition);
    const glm::quat endRotation = model->localRotation();
    const glm::vec3 endPosition = model->localPosition();
    // Put back before the tweens are made, so that they start from the unswung pose and u below is
    // the original heading.
    model->SetLocalRotation(startRotation);
    model->SetLocalPosition(startPosition);

    // Drops the part of the shift along the model's heading (a world axis added in local terms).
    const glm::vec3 u = model->up();
    // With u = (0, 1, 0), a shift of (0.1, 0.2, 0) becomes (0.1, 0, 0).
    const glm::vec3 moveTo = endPosition + u * glm::dot(startPosition - endPosition, u);
    std::shared_ptr<engine::Tween> rotate =
        engine::Tweens::DoLocalRotateQuaternion(model, endRotation, maxHitTime);
    rotate->SetEase(engine::Ease::OutQuad);
    std::shared_ptr<engine::Tween> move = engine::Tweens::DoLocalMove(model, moveTo, maxHitTime);
    move->SetEase(engine::Ease::OutQuad);
    sequenceCarHit->Join(rotate);
    sequenceCarHit->Join(move);
}

// Shoves the whole vehicle, not just its model. The sign makes the push follow the striker's
// heading: a head-on target, with a negative force, moves 0.3 backwards.
void Car::HandleAlongHit(Car& carGetHit, float forceHitAlong, float maxHitTime,
                         const std::shared_ptr<engine::Sequence>& sequenceCarHit) {
    const float s = forceHitAlong >= 0.0f ? 1.0f : -1.0f;
    engine::Transform* target = carGetHit.transform();
    const glm::vec3 end = target->position() + s * HIT_SHOVE * target->up();
    std::shared_ptr<engine::Tween> move = engine::Tweens::DoMove(target, end, maxHitTime);
    move->SetEase(engine::Ease::OutQuad);
    sequenceCarHit->Join(move);
}

// Reset ----------------------------------------------------------------------------------------------

void Car::ResetCar() {
    // A drive, turn or hit reaction still running would move the vehicle again after the reset.
    for (const std::string* id : {&TweenMoveID(), &TweenRotateID(), &TweenGetHitID()})
        if (!id->empty()) engine::Tweens::Kill(*id, false);
    m_OnExit = nullptr;

    // The start position is read from the road tile at gridPos; if there is none, the vehicle
    // stays where it is and an error is logged.
    if (const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel()) {
        const auto it = level->dictRoadTile.find(gridPos);
        if (it != level->dictRoadTile.end() && it->second)
            transform()->SetPosition(it->second->transform()->position());
        else
            engine::Debug::LogError("ResetCar: no road tile at the start cell of " + gameObject()->name());
    }
    if (carInfo) {
        if (!objDirection.empty()) carInfo->SetCarDirection(objDirection);
        carInfo->SetMoveDirection(carInfo->moveDirection);
    }
    if (engine::Transform* model = Model(); model && m_HasModelPose) {
        model->SetLocalRotation(m_ModelLocalRotation);
        model->SetLocalPosition(m_ModelLocalPosition);
    }
    // The vehicle's own isGetOut is left as it is; only carried obstacles have theirs cleared
    // below.
    isMoving = false;
    isLockClick = false;
    if (CarTrail* trail = gameObject()->GetComponent<CarTrail>()) trail->ResetTrail();

    if (listObstacle.empty()) return;
    engine::Transform* cars = transform()->parent();
    for (const engine::Handle<Car>& handle : listObstacle) {
        Car* obstacle = handle.Get();
        if (!obstacle) continue;
        // BulldozerHitObstacle made the obstacle a child of this vehicle; it must return to the
        // common parent or it would ride along on the next drive.
        obstacle->transform()->SetParent(cars, true);
        obstacle->ResetCar();
        // Pickup marked it as out; clearing that lets noses strike it again.
        obstacle->isGetOut = false;
    }
    listObstacle.clear();
}

void Car::SetCarRender(const glm::vec3& pos, const CarModelData& data) {
    if (carInfo) carInfo->SetArrowRender(pos, data);
}

} // namespace Zarvo::TrafficEscape
