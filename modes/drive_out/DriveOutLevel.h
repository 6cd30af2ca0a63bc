#pragma once
// The root of a roundabout level (the level template's copy): its lane pattern, ring waypoints,
// entrances and cars controller, and the set-up of level n (the drive-out index).
//
//   Init(n)   waiting cars wanted, lane pattern, entrances with their exit colours and queues, split
//             points, ring cars (the opening level at n = 1), then "SET_TIME_DRIVE_OUT" (p0 n, p1 lanes)
#include <array>
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/drive_out/TotalLane.h"

namespace Zarvo::DriveOut {

class CarsController;
class EntranceAndExit;
class Waypoint;

class DriveOutLevel : public _BaseBehaviour {
public:
    static constexpr const char* SET_TIME_DRIVE_OUT = "SET_TIME_DRIVE_OUT";
    static constexpr int MAX_ADDITIONAL_CAR_PER_LANE = 4;
    static constexpr int MAX_TOTAL_CARS_TO_SPAWN = 24;

    TotalLane totalLane = TotalLane::Three;
    engine::Handle<CarsController> carsController;
    std::vector<engine::Handle<Waypoint>> circleWaypoints; // list position = waypoint index
    std::vector<engine::Handle<EntranceAndExit>> entranceAndExits;
    float radius = 4.0f;
    std::array<TotalLane, 3> lanePattern{TotalLane::Three, TotalLane::Four, TotalLane::Six};
    int m_AdditionalCarPerLevel = 2;
    int m_TotalCarsToSpawn = 0;

    // Lanes of this level: 3, 4 or 6.
    int TotalLaneCount() const;

    void Init(int n);
    // Waiting cars wanted at index n.
    void InitAdditionalCarPerLevel(int n);
    void ChangeCarSkin();
    // The trails come with the shop's trails.
    void ChangeCarTrail();

private:
    void InitTotalLane(int n);
    void InitializeEntranceAndExits(int seed);
    void InitializeWaypoints();
};

} // namespace Zarvo::DriveOut
