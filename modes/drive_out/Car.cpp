/*
 * Turns the orders of the cars controller into path tweens and reports back when the car starts or
 * stops. The ring path is one lasting tween: MoveAlongCircle resumes it and the waypoint callback
 * pauses it, while the drives onto and off the board use tweens of their own.
 * AssignCircleMoveTween must therefore come before a waypoint order, which is ignored without a
 * ring path. The tween callbacks hold handles and skip a car that no longer exists.
 */
#include "modes/drive_out/Car.h"

#include "core/ui/CarTrail.h"

#include <utility>

#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PathTween.h"
#include "engine/Tweens.h"
#include "modes/drive_out/CarAnimation.h"
#include "modes/drive_out/CarMsg.h"
#include "modes/drive_out/CarSkin.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/Waypoint.h"

namespace Zarvo::DriveOut {
namespace {

constexpr const char* VIBRATE_MEDIUM = "VIBRATE_MEDIUM";
constexpr const char* TAP_CAR = "Sound.TAP_CAR";
// The screen-edge margins of a leaving car, as shares of the view.
constexpr float EDGE_X = 0.05f;
constexpr float EDGE_Y = 0.15f;

} // namespace

bool Car::IsOnRing() const {
    return m_MoveTween && m_MoveTween->IsActive();
}

void Car::SetIsMoving(bool value) {
    if (m_IsMoving == value) return;
    m_IsMoving = value;
    if (onMovementStateChanged) {
        // A copy is called, so the receiver may replace or clear the field during the call without
        // destroying the function that is running.
        const auto report = onMovementStateChanged;
        report(*this, value);
    }
}

void Car::OnClick() {
    // A car waiting in a queue has no waypoint, so its taps end here.
    if (!curWaypoint) return;
    const DriveOutGroup* group = DriveOut();
    const DriveOut::DriveOutLevel* level = group ? group->driveOutLevel.Get() : nullptr;
    const CarsController* cars = level ? level->carsController.Get() : nullptr;
    if (!cars || !cars->isCarClickable) return;
    if (PlayerData()->isHaveVibrate) EventController::RaiseEvent(VIBRATE_MEDIUM, EventParam());
    if (onClickCar) {
        const auto click = onClickCar;
        click();
    }
    EventController::RaiseEvent(TAP_CAR, EventParam());
}

void Car::SetCarColor(ColorType colour) {
    carColorType = colour;
    if (CarSkin* skin = m_CarSkin.Get()) {
        skin->SetCarColor(colour);
        skin->SetCarSkin(colour);
    }
    if (CarMsg* msg = m_CarMsg.Get()) msg->SetMsgColor(colour);
    if (Zarvo::CarTrail* trail = carTrail.Get()) trail->ChangeTrail();
}

void Car::ChangeCarSkin() {
    if (CarSkin* skin = m_CarSkin.Get()) skin->SetCarSkin(carColorType);
}

std::shared_ptr<engine::PathTween> Car::MakePath(const std::vector<glm::vec3>& points, bool closed) {
    // The time depends on the number of points, not on the distance: at velocity 2, 12 points take
    // 6 seconds, so closely set points make a slower car. m_Velocity must not be zero.
    auto tween =
        engine::Tweens::DoLocalPath(transform(), points, static_cast<float>(points.size()) / m_Velocity,
                                    engine::PathType::CatmullRom, PATH_RESOLUTION);
    tween->SetClosed(closed);
    tween->SetLookAt(LOOK_AHEAD);
    tween->SetPathMode(engine::PathMode::Full3D);
    tween->SetEase(engine::Ease::Linear);
    return tween;
}

void Car::AssignCircleMoveTween(const std::vector<glm::vec3>& points, bool closedPath, int loops) {
    // The old path has to go first, or two tweens would move the same transform.
    if (m_MoveTween) m_MoveTween->Kill();
    m_MoveTween = MakePath(points, closedPath);
    m_MoveTween->SetLoops(loops);
    m_MoveTween->SetId(TWEEN_MOVE_CIRCLE);
    // Waypoint indexes count from the start of the new path, so both counters restart with it.
    m_CurWaypointValue = 0;
    m_CurWaypointValueEnd = 0;
}

void Car::OnWaypointChange(int travel, std::function<void()> callback, int totalWaypoint) {
    if (!m_MoveTween || totalWaypoint <= 0) return;
    // The ring wraps: from index 10, a travel of 3 on 12 waypoints gives 13 % 12 = 1.
    const int target = (m_CurWaypointValue + travel) % totalWaypoint;
    m_CurWaypointValueEnd = target;
    const engine::Handle<Car> self(this);
    m_MoveTween->OnWaypointChange([self, target, callback = std::move(callback)](int index) {
        Car* car = self.Get();
        // Waypoints passed on the way are ignored; the car drives on until the target index comes
        // up.
        if (!car || index != target) return;
        car->m_CurWaypointValue = index;
        // By now curWaypoint must be the destination, as MoveAlongCircle sets it before the path
        // plays.
        if (Waypoint* w = car->curWaypoint.Get()) w->isEmpty = false;
        if (car->m_IsMoving) car->SetIsMoving(false);
        if (car->m_MoveTween) car->m_MoveTween->Pause();
        // Runs last, so an order given inside it to drive on is not undone by the pause above.
        if (callback) callback();
    });
}

// Counts from where the last order ends, even if the car is not there yet. Driving from 2 to 5, a
// travel of 2 on 12 waypoints gives 7; OnWaypointChange would count from 2 and give 4.
void Car::OnWaypointChangeConsistently(int travel, std::function<void()> callback, int totalWaypoint) {
    m_CurWaypointValue = m_CurWaypointValueEnd;
    OnWaypointChange(travel, std::move(callback), totalWaypoint);
}

void Car::MoveAlongCircle(Waypoint* next) {
    if (!next) return;
    SetIsMoving(true);
    // The old waypoint is freed at departure and must be handled before curWaypoint is
    // overwritten. The next one is marked taken only on arrival.
    if (Waypoint* w = curWaypoint.Get()) w->isEmpty = true;
    curWaypoint = next;
    curPosId = next->index;
    if (m_MoveTween) m_MoveTween->Play();
}

// Unlike a move along the ring, this claims the waypoint before the drive starts, so it does not
// look empty while the car is on its way.
void Car::MoveIn(const std::vector<glm::vec3>& points, Waypoint* w, std::function<void()> onComplete) {
    curWaypoint = w;
    if (w) {
        curPosId = w->index;
        w->isEmpty = false;
    }
    SetIsMoving(true);
    auto tween = MakePath(points, false);
    tween->SetId(TWEEN_MOVE_IN);
    const engine::Handle<Car> self(this);
    tween->OnComplete([self, onComplete = std::move(onComplete)] {
        Car* car = self.Get();
        if (!car) return;
        if (car->m_IsMoving) car->SetIsMoving(false);
        if (onComplete) onComplete();
    });
}

void Car::MoveOut(const std::vector<glm::vec3>& points, engine::Transform* newParent,
                  std::function<void()> callback, std::function<void()> onExit) {
    SetIsMoving(true);
    m_IsLeaving = true;
    // The ring path stays behind: the car leaves it for good.
    if (m_MoveTween) {
        m_MoveTween->Kill();
        m_MoveTween.reset();
    }
    const engine::Handle<Car> self(this);
    const engine::Handle<engine::Transform> parent(newParent);
    auto path = MakePath(points, false);
    const float duration = static_cast<float>(points.size()) / m_Velocity;
    // The waypoint is freed halfway along a longer path, but after a sixth of a short one. At
    // velocity 2, 6 points take 3 s and free it at 1.5 s; 3 points take 1.5 s and free it at 0.25
    // s.
    const float freeAt = points.size() > 3 ? duration * 0.5f : duration / 6.0f;
    auto sequence = engine::Tweens::CreateSequence();
    sequence->Append(path);
    sequence->InsertCallback(freeAt, [self, callback = std::move(callback)] {
        Car* car = self.Get();
        if (!car) return;
        // Reported stopped while it still drives away: the ring, the taps and the queue are free.
        if (car->onMovementStateChanged) {
            // Calls the callback directly instead of SetIsMoving, so m_IsMoving stays true for the
            // rest of the drive.
            const auto report = car->onMovementStateChanged;
            report(*car, false);
        }
        if (Waypoint* w = car->curWaypoint.Get()) w->isEmpty = true;
        if (callback) callback();
    });
    sequence->SetId(TWEEN_MOVE_OUT);
    sequence->SetTarget(gameObject());
    sequence->OnUpdate([self, onExit = std::move(onExit)] {
        Car* car = self.Get();
        // The test runs on every update; m_IsGetOut makes sure onExit is called at most once.
        if (!car || car->m_IsGetOut || !car->IsGetOut()) return;
        car->m_IsGetOut = true;
        if (onExit) onExit();
    });
    sequence->OnComplete([self, parent] {
        Car* car = self.Get();
        if (!car) return;
        if (engine::Transform* p = parent.Get()) car->transform()->SetParent(p, true);
        car->SetActive(false);
    });
}

// The car ahead starts its own shake from onHit, in the middle of this car's tilt, so for a while
// both cars count as moving.
void Car::MoveHitNextCar(Car* ahead) {
    SetIsMoving(true);
    const engine::Handle<Car> self(this);
    const engine::Handle<Car> other(ahead);
    auto onHit = [other] {
        if (Car* car = other.Get()) car->OnBeHit();
    };
    auto onComplete = [self] {
        if (Car* car = self.Get()) car->SetIsMoving(false);
    };
    if (CarAnimation* animation = m_CarAnimation.Get())
        animation->MoveHitNextCar(onHit, onComplete);
    else {
        // With no animation both steps run at once, so neither the hit nor the stop is lost.
        onHit();
        onComplete();
    }
}

void Car::OnBeHit() {
    SetIsMoving(true);
    const engine::Handle<Car> self(this);
    auto onComplete = [self] {
        if (Car* car = self.Get()) car->SetIsMoving(false);
    };
    if (CarAnimation* animation = m_CarAnimation.Get())
        animation->OnBeHit(onComplete);
    else
        onComplete();
}

void Car::DisplayCarMsg() {
    CarMsg* msg = m_CarMsg.Get();
    // A bubble already on screen is not extended: a second call after 0.8 s still lets it close at
    // 1 s.
    if (!msg || msg->gameObject()->activeSelf()) return;
    SetActive(msg->gameObject(), true);
    const engine::Handle<CarMsg> handle(msg);
    engine::Tweens::DelayedCall(MSG_TIME, [handle] {
        if (CarMsg* m = handle.Get()) m->gameObject()->SetActive(false);
    })->SetId(TWEEN_CAR_MSG);
}

bool Car::IsGetOut() const {
    const DriveOutGroup* group = DriveOut();
    const engine::Camera* camera = group ? group->mainCamera.Get() : nullptr;
    // Without a camera the car never counts as out of view.
    if (!camera) return false;
    const glm::vec3 point = transform()->position() + transform()->up() * GET_OUT_UP;
    const glm::vec3 v = camera->WorldToViewportPoint(point);
    // Inside means x from 0.05 to 0.95 and y from 0.15 to 0.85: an x of 0.96 gives 1.01 and counts
    // as out.
    return v.y < EDGE_Y || v.x < EDGE_X || v.x + EDGE_X > 1.0f || v.y + EDGE_Y > 1.0f;
}

bool Car::CheckMoveOut() const {
    const Waypoint* w = curWaypoint.Get();
    return w && carColorType == w->colorType;
}

// Passing null clears the waypoint but leaves curPosId at its last value.
void Car::SetCurrentWaypointAndPosID(Waypoint* w) {
    curWaypoint = w;
    if (w) curPosId = w->index;
}

} // namespace Zarvo::DriveOut
