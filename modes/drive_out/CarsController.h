#pragma once
// The rules of a roundabout: which taps count, how a tapped ring car steps or bumps into the car ahead,
// when a car leaves through the exit of its colour, how queue cars drive onto the ring, how the ring
// turns by itself when no car can leave, how same-colour cars follow a leaving car and stack up (feature
// version 2), and the win when no car is left. A drive-out level is never lost here.
//
//   InitializeCars(seed, minCount)   ring paths, callbacks, seeded colours, the blocked-ring turn
//   OpeningLevel(seed)               the first level: ring cars 0, 6 and 7 only
//   HandleCarClick(index)            a tap on cars[index] (the car's tap handler forwards it)
//   MoveCarWhenBlocked()             the whole ring turns until the nearest car reaches its exit
//   StackAllCars()                   version 2: every car drives forward as far as it can
// "Forward" is rising waypoint index; the waypoint after 11 is 0.
#include <map>
#include <vector>

#include "core/data/ColorType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace Zarvo::DriveOut {

class Car;
class DriveOutLevel;
class EntranceAndExit;
class Waypoint;

class CarsController : public _BaseBehaviour {
public:
    static constexpr int TOTAL_WAYPOINT = 12;
    static constexpr const char* EVENT_DRIVE_OUT_CAR_MOVE = "GamePlay.DRIVE_OUT_CAR_MOVE";
    static constexpr const char* VIBRATE_MEDIUM = "VIBRATE_MEDIUM";

    std::vector<engine::Handle<Car>> cars; // the ring cars, by list index
    int movingCarsCount = 0;
    int moveCount = 0;
    int vehicleEscapeCount = 0;
    bool isCarClickable = true;
    engine::Handle<engine::GameObject> carHolder;
    engine::Handle<engine::GameObject> disabledCarHolder;
    std::map<ColorType, int> m_ColorTypeCountDict;
    engine::Handle<DriveOut::DriveOutLevel> level; // the level this controller plays

    int MovingCarsCount() const { return movingCarsCount; }
    int GetVehicleEscape() const { return vehicleEscapeCount; }

    void InitializeCars(int seed, int minCount);
    void OpeningLevel(int seed);
    Car* GetCarAtSuitableWaypoint() const;
    void AssignCarEvent();
    void HandleCarClick(int carIndex);
    void HandleCarMovementStateChange(Car& car, bool isMoving);
    void MoveCarWhenBlocked();
    void StackAllCars();
    void MoveAllCar();
    bool CheckWaypoint(const Car* car, const Waypoint* waypoint) const;

    // Ring queries, each walking `cars` in list order.
    Waypoint* GetNextWaypoint(const Car& car, int k) const;
    Car* GetCarAtWaypoint(const Waypoint* w) const;
    Car* GetCarAhead(const Car& car) const;
    Car* GetCarBehind(const Car& car) const;
    Waypoint* GetNextAvailableWaypoint(const Car& car) const;

    // Fills every empty entrance waypoint that has a car waiting.
    void CheckEmptyLinkWaypoint();

private:
    void InitCarsMovement();
    void InitCarsColor(int seed, int minCount);
    void MoveCarAlongCircle(Car& car);
    void HandleSplitPointCarClick(Car& car, int carIndex);
    void ProcessCarExit(Car& car, int carIndex);
    void CarsMoveOutSameColor(Car& car, int carIndex);
    void ProcessNextCarInLine(EntranceAndExit* entrance, Car* leaving);
    void MoveCarIn(Car& car, EntranceAndExit& entrance, Car* replacing);
    void RemoveCarFromList(Car* car);
    bool StackCars();
    // The car's place in `cars`, or -1.
    int IndexOf(const Car* car) const;
    static bool IsActiveCar(const Car* car);
    const std::vector<engine::Handle<Waypoint>>& Waypoints() const;
    void SpawnParticle(Car* car);
};

} // namespace Zarvo::DriveOut
