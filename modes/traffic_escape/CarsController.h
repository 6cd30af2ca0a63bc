#pragma once
// The rules of a traffic-escape level: the move budget, what a tap on a vehicle does, the start of a
// drive, the barrier toggling of the barrier mode, a vehicle's exit, and the win and out-of-moves tests.
// One component under the traffic-escape group (its `carsController`); no controller, no listener: it
// reads the board builder's lists and reports only through the event bus.
//
//   OnSpawnLevel()            the completion of a board build: budget, counts and hit state of the board,
//                             and the tap-and-trigger colliders of its vehicles and barriers
//   SetNumberMaxMove()        the budget (NumberMaxMove: the same from plain numbers)
//   OnTapCar(object)          a tap on a vehicle's collider: "Sound.TAP_CAR", then the helicopter or a start
//   StartMoveCar(car)         spends a move (unless no-move mode) and starts the drive
//   HandleCarExit(car)        once per vehicle: "Sound.CAR_OUT", then "GamePlay.LEVEL_WIN" for the last one
//                             or "GamePlay.LEVEL_LOSE" (OutOfMoves) with no move left and a vehicle waiting
//   CheckRunOutOfMove() / AddMove(n, isDecrease)   the traffic light's and the continues' budget changes
//   GetMovedCount() / GetVehicleEscape() / IsHaveCarIdle()   read through the play-mode group
//   ShowHint() / GetMovableCar()  the hint booster: marks a waiting vehicle that can leave now
//   RemoveCar(car)            the helicopter booster: a helicopter lifts the vehicle away in 3 s; the
//                             last lift that leaves the board empty wins
//
// The booster operations (ShowHint ... RemoveRandomCar) are defined in CarsControllerBoosters.cpp.
// The hit operations (StopMoveCar ... SetContinue) belong to the collision handling, which defines them
// in its own source file; they share the hit state below with the rules here.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/data/LoseType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Transform;
} // namespace engine

namespace Zarvo::TrafficEscape {

class Barrier;
class GamePlayMatch;
class FireTruck;
class House;
class Pedestrian;
class TrafficLight;

// What the controller tells the in-game screen; empty entries do nothing.
struct CarsControllerUi {
    std::function<void(int movesLeft)> setMovesLeft;
    std::function<void(bool isInteractable)> setBtnHelperInteractable;
    std::function<void(bool isUsing)> usingHelicopter;
    // A red light took moves: the lost-move label drops from the moves counter.
    std::function<void()> minusMoveEffect;
};

// The floating faces over a vehicle, shown by the car cosmetics; unset entries show nothing.
struct CarsControllerEmotes {
    // A vehicle has left the board.
    std::function<void(Car& car)> spawnEmoteHappy;
    // The moving vehicle car struck something at pos; a vehicle without an emote shows nothing.
    std::function<void(Car& car, const glm::vec3& pos)> spawnEmoteAngry;
};

class CarsController : public _BaseBehaviour {
public:
    static constexpr const char* SOUND_TAP_CAR = "Sound.TAP_CAR";
    static constexpr const char* SOUND_CAR_OUT = "Sound.CAR_OUT";
    static constexpr const char* VIBRATE_MEDIUM = "VIBRATE_MEDIUM";
    static constexpr const char* TUTORIAL_CAR_MOVE = "GamePlay.TRAFFIC_ESCAPE_CAR_MOVE";
    static constexpr float EFFECT_LIFETIME = 1.0f; // seconds of real time
    static constexpr const char* PARTICLE_CAR_OUT = "TrafficEscape/CarOutParticle";

    // The puff behind a leaving vehicle, at PARTICLE_CAR_OUT.
    static void RegisterEffectTemplates();

    // Effect templates (editor-set paths; an unregistered path shows nothing).
    std::string prefabCarHitParticle;
    std::string prefabCarOutParticle;
    std::string prefabCarExplodeParticle;
    std::string prefabCarSmokeDeadParticle;
    std::vector<engine::Handle<Car>> listTempHint; // vehicles ruled out during one hint search

    CarsControllerUi ui;
    CarsControllerEmotes emotes;

    // The current board's lists (empty without a board builder) and the group's board camera.
    const std::vector<engine::Handle<Car>>& ListCar() const;
    const std::vector<engine::Handle<House>>& ListHouse() const;
    const std::vector<engine::Handle<FireTruck>>& ListFireTrucks() const;
    const std::vector<engine::Handle<Car>>& ListObstacle() const;
    const std::vector<engine::Handle<Barrier>>& ListBarrier() const;
    engine::Camera* MainCamera() const;

    // Level set-up and counts.
    void OnSpawnLevel();
    int SetNumberMaxMove() const;
    // n vehicles (obstacles included), o of them obstacles "O", at progression level playerLevel.
    static int NumberMaxMove(int n, int o, int difficultyVer, int obstacleVer, int playerLevel);
    int GetMovedCount() const { return m_NumberMoveMax + m_NumberMoveAdd - m_NumberMove; }
    int GetVehicleEscape() const;
    bool IsHaveCarIdle() const;
    int NumberMove() const { return m_NumberMove; }
    int NumberMoveMax() const { return m_NumberMoveMax; }
    int NumberMoveAdd() const { return m_NumberMoveAdd; }
    int NumberCarMax() const { return m_NumberCarMax; }

    // Taps and starts.
    void OnTapCar(TrafficEscapeObject& object);
    void StartMoveCar(Car& car);
    bool CanStartMoveCar(const Car& car) const;
    void UpdateUIForCarMovement();

    // Barrier mode.
    void CheckCarWillMeetBarrier(Car& car);
    void ToggleAllBarrier();
    bool IsPathMeetBarrier(Car& car, bool isCheckBarrierClose);
    // The objects of listObj whose cells the route runs over, in the order the route meets them.
    static std::vector<TrafficEscapeObject*> IsOverlapPath(const std::vector<GridPos>& otherPath,
                                                           const std::vector<TrafficEscapeObject*>& listObj);
    int GetNotMovingCarCount() const;

    // Exits and the move budget.
    void HandleCarExit(Car& car);
    void HandleCarExitParticle(Car& car);
    void CheckRunOutOfMove();
    void AddMove(int addMove, bool isDecrease);
    bool IsVisible(const engine::Transform* t) const;
    bool IsGetOut(const Car& car) const;
    void FinalizeCarMovement(Car& car);
    void AddToListResetObject(TrafficEscapeObject* obj1, TrafficEscapeObject* obj2);
    void AddToLastObjMatchListResetObject() {}
    // The slot row of a match or boss-match level; null on other boards.
    GamePlayMatch* MatchRow() const;

    // Boosters.
    static constexpr float HELICOPTER_FLIGHT_TIME = 1.5f; // each way
    static constexpr float HELICOPTER_START_RADIUS = 30.0f;
    static constexpr float HELICOPTER_EXIT_RADIUS = 20.0f;
    // Marks the vehicle of the hint search (the barrier search in the Barrier mode); false when there is
    // none, and nothing shows.
    bool ShowHint();
    // A waiting vehicle to point at: the first fire truck whose way is free, else the first vehicle whose
    // route is free, else an obstacle (or a bulldozer that can clear it); null when nothing qualifies.
    Car* GetMovableCar();
    // The first waiting vehicle whose route is free and does not meet a closed barrier first.
    Car* GetHintCarWithBarrier();
    // No waiting vehicle stands on car's route (with isBulldozer, obstacles do not count); outside the
    // Barrier mode, where barriers never turn, a closed barrier on the route blocks it too.
    bool IsFreeMovePath(const Car& car, bool isBulldozer) const;
    // A fire truck's way: its route free of every other vehicle; the truck's own cells never block it.
    bool IsFireTruckFreePath(const Car& truck) const;
    // The helicopter-target marks of every vehicle that can be lifted (not bulldozers, not obstacles).
    void ShowHelper(bool isActive);
    // Out at once; the helicopter flies in (1.5 s), picks the vehicle up and flies off (1.5 s), then both
    // switch off. Spends no move. A lifted fire truck puts the first house out at once.
    void RemoveCar(Car& car);
    // A point on a circle of radius about the board's centre, at the depth of the main camera.
    glm::vec3 GetHelicopterPos(float radius) const;
    // Lifts the first waiting obstacle, else a random waiting vehicle; nothing when none waits.
    void RemoveRandomCar();

    // A copy of an effect template with the template's pose, as a root or as a child of parent, destroyed
    // after lifetime seconds of real time (kept when lifetime is negative). Null when the template is not
    // registered.
    engine::GameObject* SpawnEffect(const std::string& prefab, engine::Transform* parent,
                                    float lifetime) const;

    // Hit operations of the collision handling.
    void StopMoveCar(Car& car, Car& carGetHit, const glm::vec3& hitPos);
    void BulldozerHitObstacle(Car& car, Car& carGetHit);
    void HandleCarHitObstacle(Car& car);
    void FinishCollision(Car& car, Car& carGetHit);
    void CarHitPedestrian(Car& car, Pedestrian& pedestrian);
    void CarHitTrafficLight(Car& car, TrafficLight& light);
    void HandleCarHitBarrier(Car& car, TrafficEscapeObject& barrier);
    void HandleCollisionEffect(const glm::vec3& hitPos);
    void SpawnParticleExplode(engine::Component& car);
    void SpawnCarDeadSmoke(Car& car);
    void KillCarDeadSmoke();
    void SetRevive();
    void SetContinue();

    // Hit state shared with the collision handling.
    bool IsLockMove() const { return m_IsLockMove; }
    void SetLockMove(bool isLockMove) { m_IsLockMove = isLockMove; }
    std::vector<engine::Handle<Car>>& CarHitObstacle() { return m_CarHitObstacle; }
    engine::Handle<Car>& ObstacleHitCar() { return m_ObstacleHitCar; }
    std::vector<engine::Handle<Car>>& ListCarCrashA() { return m_ListCarCrashA; }
    std::vector<engine::Handle<Car>>& ListCarCrashB() { return m_ListCarCrashB; }
    std::vector<engine::Handle<engine::Transform>>& CarDeadSmoke() { return m_CarDeadSmoke; }
    const std::vector<engine::Handle<TrafficEscapeObject>>& ListResetObject() const {
        return m_ListResetObject;
    }

private:
    // A car-out puff that is not showing, made from the template when none is free.
    engine::GameObject* TakeCarOutPuff();
    void ShowMovesLeft() const;
    void RaiseLose(LoseType loseType);
    bool IsIdle(const Car& car) const { return !car.isMoving && !car.isGetOut; }
    bool IsRuledOut(const Car& car) const;
    // A closed barrier lies on the route (wherever on it).
    bool IsRouteThroughClosedBarrier(const Car& car) const;
    void FinishLift(engine::Handle<Car> car, engine::Handle<engine::GameObject> helicopter);

    int m_NumberCarMax = 0;
    int m_NumberMove = 0;
    int m_NumberMoveMax = 0;
    int m_NumberMoveAdd = 0;
    bool m_IsLockMove = false;
    std::vector<engine::Handle<Car>> m_CarHitObstacle;
    engine::Handle<Car> m_ObstacleHitCar;
    std::vector<engine::Handle<Car>> m_ListCarCrashA;
    std::vector<engine::Handle<Car>> m_ListCarCrashB;
    std::vector<engine::Handle<TrafficEscapeObject>> m_ListResetObject;
    std::vector<engine::Handle<engine::Transform>> m_CarDeadSmoke;
    std::vector<engine::Handle<engine::GameObject>> m_CarOutPuffs;
    float m_CarOutPuffZ = 0.0f;
    glm::quat m_CarOutPuffRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Zarvo::TrafficEscape
