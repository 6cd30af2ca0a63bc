/*
 * Drives a puzzle car through its tweens: the straight run, the return after a collision, the way
 * out along the outline, parking and turning with a rotator. OnStartMoveCar gives up the cell and
 * CreateMoveTween starts the run. The run then ends in MoveBackWhenCollide, which claims a cell
 * again, or in OnStartMoveOut, InitPath and CreateMoveOutlineTween, in that order. State flags and
 * tween IDs are what these steps share, and callbacks hold the car by handle because it may be
 * gone before a tween ends.
 */
#include "modes/unpuzzle/Car.h"

#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/PathTween.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/CarAnimation.h"
#include "modes/unpuzzle/CarInfo.h"
#include "modes/unpuzzle/OutlineWaypoint.h"
#include "modes/unpuzzle/Rotator.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "modes/unpuzzle/UnpuzzleRules.h"

namespace Zarvo::Unpuzzle {
namespace {

// Path legs shorter than this have no usable direction, and normalizing one of zero length would
// give NaN.
constexpr float SAME_POINT = 1e-5f;

// A missing map, an unlisted cell and a dead handle all read as null, which the callers treat as a
// free cell.
UnpuzzleObject* EntryAt(const GridPos& p) {
    ObjectMap* map = UnpuzzleObject::DictObjects();
    if (!map) return nullptr;
    const auto it = map->find(p);
    return it == map->end() ? nullptr : it->second.Get();
}

} // namespace

bool Car::isHint() const {
    return hint && hint->activeSelf() && !isGetOut;
}

engine::Camera* Car::MainCamera() const {
    const Unpuzzle::UnpuzzleGroup* group = Unpuzzle();
    return group ? group->mainCamera.Get() : nullptr;
}

GridPos Car::Direction() const {
    return carInfo ? carInfo->vectorCarDirection : GridPos{};
}

UnpuzzleObject* Car::GetObjectAhead() const {
    return EntryAt(UnpuzzleRules::CellAhead(gridPos, Direction()));
}

// The same two cases let IsAbleToGetOut answer true without asking the rotator.
bool Car::CanDisconnectRotator() const {
    const UnpuzzleObject* ahead = GetObjectAhead();
    return !ahead || ahead->objectType == ObjectType::Empty || ahead->objectType == ObjectType::ParkingBlock;
}

bool Car::IsAbleToGetOut() const {
    const UnpuzzleObject* ahead = GetObjectAhead();
    if (!ahead || ahead->objectType == ObjectType::Empty) return true;
    // A parking cell takes the car whether or not it is linked: it drives in and leaves its link.
    if (ahead->objectType == ObjectType::ParkingBlock) return true;
    // With the way blocked, a linked car can still be used if its rotator has a turn to make,
    // shown by a non-zero angle.
    if (const Rotator* rotator = connectRotator.Get()) return rotator->CalculateRotationAngle(false) != 0;
    return false;
}

// Clears both ends of the link. When condition is false the link stays, as for a car that starts
// while something stands ahead of it.
void Car::RemoveCarLink(bool condition) {
    Rotator* rotator = connectRotator.Get();
    if (!rotator || !condition) return;
    rotator->RemoveCarLink(this);
    connectRotator = nullptr;
}

void Car::OnStartMoveCar() {
    RemoveCarLink(CanDisconnectRotator());
    // The cell is freed but gridPos keeps its old value, which MoveBackWhenCollide later compares
    // with the cell the car ends in.
    if (Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel()) level->FreeCell(gridPos);
    engine::Tweens::Kill(TweenGetHitID);
    if (hint) hint->SetActive(false);
    isMoving = true;
}

std::pair<glm::vec3, float> Car::CalculateMovePath(float speed) const {
    const GridPos d = Direction();
    const glm::vec3 step(static_cast<float>(d.x), static_cast<float>(d.y), 0.0f);
    const glm::vec3 target = transform()->position() + DRIVE_DISTANCE * step;
    const float distance = glm::length(target - transform()->position());
    // A speed of zero or less gives duration 0 instead of a division by zero.
    return {target, speed > 0.0f ? distance / speed : 0.0f};
}

// Aims at a fixed distance and knows nothing of obstacles; the run is cut short when
// OnStopCarMovement or OnStartMoveOut kills TweenMoveID.
void Car::CreateMoveTween() {
    const auto [target, duration] = CalculateMovePath(DRIVE_SPEED);
    engine::Tweens::DoMove(transform(), target, duration)->SetEase(engine::Ease::Linear).SetId(TweenMoveID);
}

void Car::OnStopCarMovement() {
    isMoving = false;
    engine::Tweens::Kill(TweenMoveID);
}

void Car::MoveBackWhenCollide(UnpuzzleObject* objectGetHit, const std::function<void()>& onMoveOutGrid,
                              const std::function<void()>& onCompleteMoveBack) {
    isMovingBack = true;
    const GridPos hit = objectGetHit ? objectGetHit->gridPos : gridPos;
    const GridPos target = UnpuzzleRules::CellBefore(hit, Direction());
    // Runs before gridPos changes, so the callback still sees the old cell. A car from (2, 1) that
    // ends in (4, 1) triggers it; one that returns to its own cell does not.
    if (target != gridPos && onMoveOutGrid) onMoveOutGrid();
    gridPos = target;
    // Without a level or a road object the car tweens to where it already stands, so the
    // completion callback still runs.
    glm::vec3 to = transform()->position();
    if (Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel()) {
        level->PlaceInCell(target, this);
        if (UnpuzzleObject* road = level->RoadAt(target)) to = road->transform()->position();
    }
    const engine::Handle<Car> self(this);
    engine::Tweens::DoMove(transform(), to, MOVE_BACK_TIME)
        ->SetEase(engine::Ease::InQuad)
        .SetId(TweenMoveBackID)
        .OnComplete([self, onCompleteMoveBack] {
            Car* car = self.Get();
            if (!car) return;
            car->isMovingBack = false;
            if (onCompleteMoveBack) onCompleteMoveBack();
        });
}

// Has to come before CreateMoveOutlineTween: that tween takes the same TweenMoveID and would be
// killed here as well.
void Car::OnStartMoveOut() {
    isMovingOut = true;
    engine::Tweens::Kill(TweenMoveID);
}

// Starts the path at the car's present position, so it joins the outline without a jump. A
// negative startIndex counts as 0, one past the end leaves just the starting point, and dead
// waypoints are skipped.
void Car::InitPath(int startIndex, const std::vector<engine::Handle<OutlineWaypoint>>& points) {
    if (!carInfo) return;
    carInfo->path.clear();
    carInfo->path.push_back(transform()->position());
    for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < points.size(); ++i)
        if (const OutlineWaypoint* w = points[i].Get()) carInfo->path.push_back(w->transform()->position());
}

void Car::CreateMoveOutlineTween(const std::function<void()>& onExit) {
    if (!carInfo) return;
    const std::vector<glm::vec3> path = carInfo->GetMovePath();
    // Length over speed with linear easing keeps the car at OUTLINE_SPEED however long its way is.
    const float duration = carInfo->GetPathLength() / OUTLINE_SPEED;
    const engine::Handle<Car> self(this);
    auto tween =
        engine::Tweens::DoPath(transform(), path, duration, engine::PathType::Linear, PATH_RESOLUTION);
    tween->SetPathMode(engine::PathMode::Full3D);
    tween->OnWaypointChange([self, path](int i) {
        if (Car* car = self.Get()) car->HandleWaypointChange(i, path, OUTLINE_SPEED);
    });
    tween->SetEase(engine::Ease::Linear).SetId(TweenMoveID);
    tween->OnUpdate([self, onExit] {
        if (Car* car = self.Get()) car->UpdateDuringCarMovement(onExit);
    });
    tween->OnComplete([self] {
        if (Car* car = self.Get()) car->FinalizeCarMovement();
    });
}

void Car::HandleWaypointChange(int i, const std::vector<glm::vec3>& path, float speed) {
    // The last leg gets no turn of its own. With 5 points, indices 0 to 2 rotate the car and index
    // 3 returns here.
    if (i < 0 || static_cast<size_t>(i) + 2 >= path.size()) return;
    const glm::vec3 leg = path[static_cast<size_t>(i) + 1] - path[static_cast<size_t>(i)];
    const glm::vec3 dir = glm::length(leg) < SAME_POINT ? glm::vec3(0.0f) : glm::normalize(leg);
    // The turn lasts as long as driving one unit at this speed.
    engine::Tweens::DoLocalRotateQuaternion(transform(), CarInfo::GetCarRotation(dir), 1.0f / speed)
        ->SetEase(engine::Ease::Linear)
        .SetId(TweenRotateID);
}

void Car::UpdateDuringCarMovement(const std::function<void()>& onExit) {
    // Called on every tween update; isGetOut acts as a latch, so onExit runs once although the car
    // drives on until the path ends.
    if (isGetOut || !IsGetOut()) return;
    isMovingOut = false;
    isGetOut = true;
    if (onExit) onExit();
}

// Tests the car's nose, FRONT units along its up axis, against the lower and upper screen edges. A
// viewport y of 1.02 is out, while leaving sideways does not count. Without a camera the car
// counts as still inside.
bool Car::IsGetOut() const {
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const glm::vec3 front = transform()->position() + FRONT * transform()->up();
    const float y = camera->WorldToViewportPoint(front).y;
    return y < 0.0f || y > 1.0f;
}

void Car::FinalizeCarMovement() {
    isMoving = false;
    gameObject()->SetActive(false);
}

void Car::MoveToParkingBlock(const glm::vec3& movePos, const std::function<void()>& onDisappear) {
    const engine::Handle<Car> self(this);
    engine::Tweens::DoMove(transform(), movePos, PARK_TIME)
        ->SetEase(engine::Ease::Linear)
        .SetId(TweenMoveID)
        .OnComplete([self, onDisappear] {
            Car* car = self.Get();
            if (!car) return;
            // Set directly, as parking does not go through the viewport test. The car is already
            // hidden when onDisappear runs.
            car->isGetOut = true;
            car->gameObject()->SetActive(false);
            if (onDisappear) onDisappear();
        });
}

// Runs two tweens side by side under TweenRotateID: a lift to LIFT and back in two halves, and the
// turn itself. Both take the full duration, so the car is down again as the turn ends.
void Car::Rotate(int angle, float duration) {
    isRotating = true;
    engine::Tweens::Kill(TweenGetHitID);
    auto lift = engine::Tweens::CreateSequence();
    lift->SetId(TweenRotateID);
    lift->SetTarget(gameObject());
    auto up = engine::Tweens::DoLocalMoveZ(transform(), LIFT, duration / 2.0f);
    up->SetEase(engine::Ease::OutQuad);
    auto down = engine::Tweens::DoLocalMoveZ(transform(), 0.0f, duration / 2.0f);
    down->SetEase(engine::Ease::InQuad);
    lift->Append(up);
    lift->Append(down);
    const glm::vec3 euler = transform()->localEulerAngles();
    const engine::Handle<Car> self(this);
    // The end angle is not wrapped: 270 degrees plus a turn of 180 asks for 450.
    engine::Tweens::DoLocalRotate(transform(), {0.0f, 0.0f, euler.z + static_cast<float>(angle)}, duration,
                                  engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        .SetId(TweenRotateID)
        .OnComplete([self] {
            Car* car = self.Get();
            if (!car) return;
            car->isRotating = false;
            // After the turn the car goes under carsParent, whatever its parent was while it
            // turned.
            if (Unpuzzle::UnpuzzleLevel* level = car->UnpuzzleLevel(); level && level->carsParent)
                car->transform()->SetParent(level->carsParent->transform(), true);
        });
}

void Car::Init() {
    if (carAnimation) carAnimation->Init();
}

} // namespace Zarvo::Unpuzzle
