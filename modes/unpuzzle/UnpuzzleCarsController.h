#pragma once
// The rules of an unpuzzle board: which taps count and what they cost, what a driving car does when it
// hits something, reaches the ring road or a parking cell, how hidden cars count down, and when the level
// is won or lost ("GamePlay.LEVEL_WIN"; "GamePlay.LEVEL_LOSE" with OutOfMoves or Stuck). It also holds the
// boosters: the hint, extra moves, the idle-car test and the helicopter removal.
//
//   OnTapCar(car)                       a tap on a car: the armed helicopter lifts it, else StartMoveCar
//   StartMoveCar(car)                   a car sent off by a tap
//   StopMoveCar(car, hit, point)        a driving car struck a standing car or an obstacle: it slides back
//   StopMoveCar(car, pos)               a driving car reached a parking cell
//   StartMoveCarOutline(car, i, side)   a driving car reached waypoint i of a ring-road side
//   CheckLoseCondition()                OutOfMoves (no move left and an idle car in view), then Stuck
//   CheckIfAllCarIsBlocked()            no car can get out; a car still driving counts where it is going:
//                                       one bound for the ring road or a parking cell can get out, one that
//                                       will stop takes the cell where it stops
//   ShowHint()                          shows one hint marker; false when there was nothing to point at
//   AddMoves(n) / IsHaveCarIdle()       continues; the booster buttons' test (hidden cars count)
//   RemoveRandomCar() / RemoveCar(car)  a helicopter lifts a car off the board
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/data/AssetIds.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/GridPos.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Zarvo::Unpuzzle {

class Car;
class OutlineWaypoint;
class UnpuzzleObject;

// What the controller tells the in-game screen; empty entries do nothing.
struct UnpuzzleCarsControllerUi {
    std::function<void(int movesLeft)> setMovesLeft;
    std::function<void(bool isInteractable)> setBtnHelperInteractable;
    // The armed helicopter was used (false): the screen drops its guide.
    std::function<void(bool isUsing)> usingHelicopter;
};

class UnpuzzleCarsController : public _BaseBehaviour {
public:
    static constexpr const char* EVENT_UNPUZZLE_CAR_MOVE = "GamePlay.UNPUZZLE_CAR_MOVE";
    static constexpr const char* BARRIER_ROTATE = "BarrierRotate";
    static constexpr float EFFECT_TIME = 1.0f;
    static constexpr float BARRIER_TIME = 0.5f;
    static constexpr float BARRIER_OPEN = 90.0f;
    static constexpr float BLINK_STEP = 0.1f;
    static constexpr float SHAKE_TIME = 0.4f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    static constexpr float HELICOPTER_FLIGHT = 1.5f;
    static constexpr float HELICOPTER_START_RADIUS = 30.0f;
    static constexpr float HELICOPTER_END_RADIUS = 20.0f;

    TemplateId m_PrefabCarHitParticle;
    TemplateId m_PrefabCarOutParticle;
    TemplateId m_PrefabParkingBlockParticle;
    TemplateId m_PrefabCarRevealParticle;
    std::vector<int> m_ListTutorialLevel{1, 2, 3};
    UnpuzzleCarsControllerUi ui;

    engine::Camera* MainCamera() const;
    const std::vector<engine::Handle<Car>>* ListCars() const;

    void OnTapCar(Car* car);
    void StartMoveCar(Car* car);
    void StopMoveCar(Car* car, UnpuzzleObject* objectGetHit, const glm::vec3& hitPos);
    void StopMoveCar(Car* car, const glm::vec3& movePos);
    void StartMoveCarOutline(Car* car, int startIndex,
                             const std::vector<engine::Handle<OutlineWaypoint>>& points);
    void OnSpawnLevel();

    bool CanStartMoveCar(const Car* car) const;
    bool IsObjectAheadRotating(const Car* car) const;
    void CheckLoseCondition();
    bool CheckIfAllCarIsBlocked() const;
    void UpdateHiddenCars();
    void HandleCarExit(Car* car);
    void UpdateBarrierDisplay(float angle);
    bool IsVisible(const engine::Transform* t) const;
    void ShowMovesLeft() const;

    // Boosters.
    void AddMoves(int moves);
    bool IsHaveCarIdle() const;
    bool ShowHint();
    void RemoveRandomCar();
    void RemoveCar(Car* car);
    glm::vec3 GetHelicopterPos(float radius) const;

    // A copy of the effect at pos (at its own depth with keepOwnZ), gone after EFFECT_TIME of real time.
    void HandleParticleEffect(const TemplateId& prefab, const glm::vec3& pos, bool keepOwnZ = false);

private:
    bool IsPlaying() const;
    void BlinkAllCarWhenStuck();
    void RaiseLose(int loseType);
    // Where a car driving straight comes to rest: out (the ring road or a parking cell), or a cell.
    struct DriveEnd {
        bool isOut = false;
        GridPos cell;
    };
    DriveEnd PredictDrive(const Car& car) const;
    bool CanGetOut(const Car& car, const std::vector<GridPos>& arriving) const;
};

} // namespace Zarvo::Unpuzzle
