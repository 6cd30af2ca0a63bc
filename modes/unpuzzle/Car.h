#pragma once
// An unpuzzle car: its flags and motions (the straight drive, the slide back after a hit, the ring-road
// path, the park, the orbit on a rotator), its link to a rotator and its hint marker. The rules are the
// cars controller's (UnpuzzleCarsController.h); the car only moves as told.
//
//   GetObjectAhead()          the occupancy entry of the cell ahead, or none
//   CanDisconnectRotator()    the cell ahead is free (no entry, Empty) or a parking cell
//   IsAbleToGetOut()          the Stuck test's measure: the cell ahead is free or a parking cell, or the
//                             car's rotator can still turn
//   OnStartMoveCar()          leaves its link (when the cell ahead is free or parking) and its cell
//   CreateMoveTween()         DRIVE_DISTANCE straight ahead at DRIVE_SPEED
//   MoveBackWhenCollide(hit)  takes the cell just before the struck object and slides onto it
//   InitPath / CreateMoveOutlineTween   the rest of a ring-road side, at OUTLINE_SPEED
//   MoveToParkingBlock(pos)   onto the parking cell, then out
//   Rotate(angle, time)       orbits inside its turning rotator, keeping its heading on screen
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Handle.h"
#include "modes/unpuzzle/UnpuzzleObject.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace Zarvo::Unpuzzle {

class CarAnimation;
class CarInfo;
class CarSkin;
class OutlineWaypoint;
class Rotator;

class Car : public UnpuzzleObject {
public:
    static constexpr float DRIVE_DISTANCE = 10.0f;
    static constexpr float DRIVE_SPEED = 8.0f;
    static constexpr float MOVE_BACK_TIME = 0.2f;
    static constexpr float OUTLINE_SPEED = 7.5f;
    static constexpr int PATH_RESOLUTION = 10;
    static constexpr float PARK_TIME = 0.1f;
    static constexpr float LIFT = -0.5f; // local z of an orbiting car at the top of its lift
    static constexpr float FRONT = 0.5f; // the front point along the car's up axis

    bool isGetOut = false;
    bool isHidden = false;
    engine::Handle<Rotator> connectRotator;
    engine::Handle<CarSkin> carSkin;
    engine::Handle<CarInfo> carInfo;
    engine::Handle<CarAnimation> carAnimation;
    engine::Handle<engine::GameObject> hint;

    bool isHint() const;
    bool IsIdle() const { return !isMoving && !isMovingBack && !isMovingOut && !isRotating && !isGetOut; }
    engine::Camera* MainCamera() const;
    GridPos Direction() const;

    UnpuzzleObject* GetObjectAhead() const;
    bool CanDisconnectRotator() const;
    bool IsAbleToGetOut() const;
    void RemoveCarLink(bool condition);
    void OnStartMoveCar();
    // Target point and duration of the straight drive.
    std::pair<glm::vec3, float> CalculateMovePath(float speed) const;
    void CreateMoveTween();
    void OnStopCarMovement();
    void MoveBackWhenCollide(UnpuzzleObject* objectGetHit, const std::function<void()>& onMoveOutGrid,
                             const std::function<void()>& onCompleteMoveBack);
    void OnStartMoveOut();
    void InitPath(int startIndex, const std::vector<engine::Handle<OutlineWaypoint>>& points);
    void CreateMoveOutlineTween(const std::function<void()>& onExit);
    void HandleWaypointChange(int i, const std::vector<glm::vec3>& path, float speed);
    void UpdateDuringCarMovement(const std::function<void()>& onExit);
    bool IsGetOut() const;
    void FinalizeCarMovement();
    void MoveToParkingBlock(const glm::vec3& movePos, const std::function<void()>& onDisappear);
    void Rotate(int angle, float duration);
    void Init();
};

} // namespace Zarvo::Unpuzzle
