#pragma once
// A drive-out car: a ring car or a car waiting in an entrance queue. It owns its motions (the endless
// ring path it pauses at waypoints, the drive onto the ring, the drive off the board), its bump and
// shake, its colour and its message bubble, and reports taps and "moving"/"stopped" to the cars
// controller through two callbacks; the rules are the controller's. Speeds are in path points per second:
// a path of N points takes N / m_Velocity seconds.
//
//   AssignCircleMoveTween(points, closed, loops)   the ring path ("MoveCircle"), stopped by the waypoint rule
//   OnWaypointChange(travel, fn, total)            stop after travel waypoints of the ring path
//   OnWaypointChangeConsistently(...)              the same, counted from the previous order's end
//   MoveAlongCircle(next)                          resume the ring path towards next
//   MoveIn(points, w, fn) / MoveOut(points, parent, fn, onExit)   onto the ring / off the board
//   MoveHitNextCar(ahead) / OnBeHit()              bump and shake
//   DisplayCarMsg()                                the message bubble for 1 s of real time
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/ColorType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/PointerEvents.h"

namespace Zarvo {
class CarTrail;
}

namespace engine {
class GameObject;
class PathTween;
class Transform;
} // namespace engine

namespace Zarvo::DriveOut {

class CarAnimation;
class CarMsg;
class CarSkin;
class Waypoint;

class Car : public _BaseBehaviour, public engine::IPointerDownHandler {
public:
    static constexpr const char* TWEEN_MOVE_CIRCLE = "MoveCircle";
    static constexpr const char* TWEEN_MOVE_IN = "MoveIn";
    static constexpr const char* TWEEN_MOVE_OUT = "MoveOut";
    static constexpr const char* TWEEN_CAR_MSG = "CarMsg";
    static constexpr int PATH_RESOLUTION = 10;
    static constexpr float LOOK_AHEAD = 0.001f;
    static constexpr float MSG_TIME = 1.0f;
    static constexpr float GET_OUT_UP = 0.5f; // the screen-edge test point along the car's up axis

    int curPosId = 0;
    ColorType carColorType = ColorType::None;
    engine::Handle<Waypoint> curWaypoint; // none while waiting in a queue
    std::function<void()> onClickCar;     // bound by the controller to the car's list index
    std::function<void(Car&, bool)> onMovementStateChanged;
    engine::Handle<CarMsg> m_CarMsg;
    engine::Handle<CarSkin> m_CarSkin;
    engine::Handle<CarAnimation> m_CarAnimation;
    engine::Handle<Zarvo::CarTrail> carTrail; // the trail of the shop
    float m_Velocity = 2.0f;
    bool m_IsGetOut = false;
    std::shared_ptr<engine::PathTween> m_MoveTween; // the ring path
    int m_CurWaypointValue = 0;                     // path index of the waypoint it stands on
    int m_CurWaypointValueEnd = 0;                  // path index it drives to

    bool IsMoving() const { return m_IsMoving; }
    // Has its ring path: on the ring, neither waiting, entering nor leaving.
    bool IsOnRing() const;
    // Has started its drive off the board.
    bool IsLeaving() const { return m_IsLeaving; }
    // Stores the state and tells the controller when it changes.
    void SetIsMoving(bool value);

    void OnPointerDown() override { OnClick(); }
    void OnClick();
    void SetCarColor(ColorType colour);
    // The shop's car reaches drive-out cars as a hook only: they keep their body and colour.
    void ChangeCarSkin();

    void AssignCircleMoveTween(const std::vector<glm::vec3>& points, bool closedPath, int loops);
    void OnWaypointChange(int travel, std::function<void()> callback, int totalWaypoint);
    void OnWaypointChangeConsistently(int travel, std::function<void()> callback, int totalWaypoint);
    void MoveAlongCircle(Waypoint* next);
    void MoveIn(const std::vector<glm::vec3>& points, Waypoint* w, std::function<void()> onComplete);
    void MoveOut(const std::vector<glm::vec3>& points, engine::Transform* newParent,
                 std::function<void()> callback, std::function<void()> onExit);
    void MoveHitNextCar(Car* ahead);
    void OnBeHit();
    void DisplayCarMsg();
    // The point GET_OUT_UP along the car's up axis is near an edge of the drive-out camera's view.
    bool IsGetOut() const;
    bool CheckMoveOut() const;
    void SetCurrentWaypointAndPosID(Waypoint* w);

private:
    std::shared_ptr<engine::PathTween> MakePath(const std::vector<glm::vec3>& points, bool closed);

    bool m_IsMoving = false;
    bool m_IsLeaving = false;
};

} // namespace Zarvo::DriveOut
