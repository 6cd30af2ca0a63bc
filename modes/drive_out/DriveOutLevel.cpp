/*
 * Sets up level n from its index alone: how many cars wait, which lane pattern applies, which
 * entrances open, and what colours and queues they get. The results flow from the entrances to the
 * ring waypoints and then to the cars controller, so the steps of Init depend on their order. The
 * index also serves as the random seed, which makes the draws for a given level repeatable.
 */
#include "modes/drive_out/DriveOutLevel.h"

#include <algorithm>

#include "core/data/GameConfig.h"
#include "core/framework/EventController.h"
#include "core/ui/CarTrail.h"
#include "engine/GameObject.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/drive_out/EntranceAndExit.h"
#include "modes/drive_out/RandomSeedNonRepeat.h"
#include "modes/drive_out/Waypoint.h"

namespace Zarvo::DriveOut {
namespace {
// Lanes a pattern has when no configuration is loaded.
int DefaultLanes(TotalLane lane) {
    switch (lane) {
    case TotalLane::Three:
        return 3;
    case TotalLane::Four:
        return 4;
    case TotalLane::Six:
        return 6;
    }
    // Reached only by a value outside the enum.
    return 0;
}
} // namespace

int DriveOutLevel::TotalLaneCount() const {
    const DriveOut::DriveOutConfig* config = Config()->driveOutConfig.Get();
    return config ? config->TotalLaneCount(totalLane) : DefaultLanes(totalLane);
}

// With the default step of 2, levels 1 to 4 want 0, 4, 8 and 10 cars; level 11 reaches the cap of
// 24 (2 * 12).
void DriveOutLevel::InitAdditionalCarPerLevel(int n) {
    m_TotalCarsToSpawn =
        n > 3 ? std::clamp(m_AdditionalCarPerLevel * (n + 1), 0, MAX_TOTAL_CARS_TO_SPAWN) : 4 * n - 4;
}

void DriveOutLevel::InitTotalLane(int n) {
    const int count = static_cast<int>(lanePattern.size());
    // The second modulo keeps the position non-negative: n = 4 gives 0 and so Three again, while n
    // = 0 gives -1, then 2, and so Six.
    totalLane = lanePattern[static_cast<size_t>((((n - 1) % count) + count) % count)];
}

// The car total and lane pattern must be set before the entrances use them. The entrances must
// precede the waypoints, because each opened entrance links itself to its waypoint and
// Waypoint::Init then copies the exit colour from it. The event goes out last, when the level is
// complete.
void DriveOutLevel::Init(int n) {
    InitAdditionalCarPerLevel(n);
    InitTotalLane(n);
    InitializeEntranceAndExits(n);
    InitializeWaypoints();
    if (CarsController* cars = carsController.Get()) {
        cars->level = this;
        if (n == 1)
            cars->OpeningLevel(1);
        else
            cars->InitializeCars(n, 2);
    }
    EventController::RaiseEvent(SET_TIME_DRIVE_OUT,
                                EventParam(static_cast<engine::Object*>(this), n, totalLane));
}

void DriveOutLevel::InitializeEntranceAndExits(int seed) {
    const DriveOut::DriveOutConfig* config = Config()->driveOutConfig.Get();
    const int lanes = TotalLaneCount();
    if (!config || lanes <= 0) return;
    int perLane = m_TotalCarsToSpawn / lanes;
    int remainder = m_TotalCarsToSpawn % lanes;
    // Each queue holds at most 4 cars. From 4 per lane upwards the remainder is dropped, as it
    // would ask for a fifth car. Below that the first entrances take one extra each: 10 cars on 3
    // lanes give 4, 3 and 3.
    if (perLane > MAX_ADDITIONAL_CAR_PER_LANE - 1) {
        perLane = MAX_ADDITIONAL_CAR_PER_LANE;
        remainder = 0;
    }
    RandomSeedNonRepeat colours(seed, 0, lanes - 1);
    const std::vector<int>& used = config->ConnectIndices(totalLane);
    int c = 0;
    for (const auto& handle : entranceAndExits) {
        EntranceAndExit* entrance = handle.Get();
        // Counted before the skips below, so an entrance's queue seed depends on its list position
        // and not on which other entrances are open.
        const int counted = c++;
        if (!entrance || !entrance->linkWaypoint) continue;
        // Entrances whose waypoint is not in the lane pattern are passed over and stay as the
        // template left them, switched off.
        if (std::find(used.begin(), used.end(), entrance->linkWaypoint->index) == used.end()) continue;
        SetActive(entrance->gameObject(), true);
        int carActive = perLane;
        if (remainder > 0) {
            ++carActive;
            --remainder;
        }
        entrance->Init(static_cast<ColorType>(colours.GetRandomSeedNonRepeat()), carActive, counted + seed);
    }
}

void DriveOutLevel::InitializeWaypoints() {
    for (const auto& handle : circleWaypoints)
        if (Waypoint* w = handle.Get()) w->Init();
}

void DriveOutLevel::ChangeCarSkin() {
    if (!gameObject()) return;
    if (const CarsController* cars = carsController.Get())
        for (const auto& handle : cars->cars)
            if (Car* car = handle.Get()) car->ChangeCarSkin();
}

void DriveOutLevel::ChangeCarTrail() {
    const auto change = [](const Car* car) {
        if (Zarvo::CarTrail* trail = car ? car->carTrail.Get() : nullptr) trail->ChangeTrail();
    };
    if (const CarsController* cars = carsController.Get())
        for (const auto& handle : cars->cars)
            change(handle.Get());
    // Waiting cars are held by their entrance, so they are visited apart from the controller's
    // cars; those switched off are skipped.
    for (const auto& entrance : entranceAndExits) {
        if (!entrance || !entrance->gameObject()->activeSelf()) continue;
        for (const auto& handle : entrance->carsWaitLine)
            if (handle && handle->gameObject()->activeSelf()) change(handle.Get());
    }
}

} // namespace Zarvo::DriveOut
