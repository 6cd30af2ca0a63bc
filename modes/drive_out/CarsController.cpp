/*
 * Runs the ring as a chain of callbacks around the shared list `cars`. Setup gives each active car
 * a waypoint, a path, handlers and a colour; after that a tap either steps the car, bumps it,
 * shows its message or sends it out. When a car has left, its callback brings in the next queued
 * car or drops the list entry, and then the ring is checked for a blocked state, stacking or the
 * win. Start and stop reports from the cars keep `movingCarsCount`, and the last stop triggers the
 * filling of empty entrances. Callbacks hold handles and look list positions up afresh, because
 * `cars` changes while cars are driving.
 */
#include "modes/drive_out/CarsController.h"

#include <algorithm>
#include <utility>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "core/util/RandomPro.h"
#include "engine/GameObject.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/EntranceAndExit.h"
#include "modes/drive_out/Waypoint.h"

namespace Zarvo::DriveOut {
namespace {

constexpr int SAME_COLOR_VERSION = 2;

// Maps any index onto 0 to 11, including negative ones, for which % alone gives a negative result:
// -1 becomes -1, then 11, then 11, while 14 becomes 2, then 14, then 2.
int Wrap(int index) {
    return ((index % CarsController::TOTAL_WAYPOINT) + CarsController::TOTAL_WAYPOINT) %
           CarsController::TOTAL_WAYPOINT;
}

// Gives a pointer into the config's own list, not a copy, so it holds only while that list stays
// unchanged. It is null without a config or for a position outside the list.
const std::vector<glm::vec3>* RingPathOf(int posId) {
    const DriveOut::DriveOutConfig* config = _BaseBehaviour::Config()->driveOutConfig.Get();
    if (!config || posId < 0 || posId >= static_cast<int>(config->waypointPosList.size())) return nullptr;
    return &config->waypointPosList[static_cast<size_t>(posId)].pos;
}

} // namespace

bool CarsController::IsActiveCar(const Car* car) {
    return car && car->gameObject()->activeInHierarchy();
}

// Returns a reference, so the case without a level needs a static empty list that outlives the
// call.
const std::vector<engine::Handle<Waypoint>>& CarsController::Waypoints() const {
    static const std::vector<engine::Handle<Waypoint>> s_None;
    const DriveOut::DriveOutLevel* lvl = level.Get();
    return lvl ? lvl->circleWaypoints : s_None;
}

int CarsController::IndexOf(const Car* car) const {
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].Get() == car) return static_cast<int>(i);
    return -1;
}

// The order matters: the blocked-ring turn at the end reads the waypoints set by the first step
// and the colours set by the third, and the handlers must be in place before it so that its
// movements are reported here. The counters are cleared last, so a new level starts at zero.
void CarsController::InitializeCars(int seed, int minCount) {
    InitCarsMovement();
    AssignCarEvent();
    InitCarsColor(seed, minCount);
    MoveCarWhenBlocked();
    moveCount = 0;
    vehicleEscapeCount = 0;
}

// Hiding comes before setup because every setup step skips inactive cars, so only the three shown
// cars get a path, handlers and a colour. With a minimum of 1 and fresh counts, they get three
// different colours when the level has at least three lanes.
void CarsController::OpeningLevel(int seed) {
    for (const auto& handle : cars)
        if (Car* car = handle.Get()) SetActive(car->gameObject(), false);
    for (const size_t index : {size_t{0}, size_t{6}, size_t{7}})
        if (index < cars.size())
            if (Car* car = cars[index].Get()) SetActive(car->gameObject(), true);
    InitializeCars(seed, 1);
}

void CarsController::InitCarsMovement() {
    const auto& waypoints = Waypoints();
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car)) continue;
        const std::vector<glm::vec3>* path = RingPathOf(car->curPosId);
        if (!path || car->curPosId >= static_cast<int>(waypoints.size())) continue;
        Waypoint* w = waypoints[static_cast<size_t>(car->curPosId)].Get();
        car->curWaypoint = w;
        // Taken now, not at the ring path's first step: a tap in the first frame must see it.
        if (w) w->isEmpty = false;
        car->transform()->SetLocalPosition(path->front());
        car->AssignCircleMoveTween(*path, true, -1);
        car->OnWaypointChange(0, nullptr, TOTAL_WAYPOINT);
    }
}

// Deals colours so that each one reaches `minCount` before the choice becomes free. With 3 lanes,
// a minimum of 2 and fresh counts, the first six cars share out two of each colour, and a seventh
// gets any of the three.
void CarsController::InitCarsColor(int seed, int minCount) {
    const DriveOut::DriveOutLevel* lvl = level.Get();
    const int lanes = lvl ? lvl->TotalLaneCount() : 0;
    RandomPro random(seed);
    // Colours not yet used must be in the map with 0, or they would never become candidates;
    // try_emplace leaves counts already there untouched.
    for (int c = 0; c < lanes; ++c)
        m_ColorTypeCountDict.try_emplace(static_cast<ColorType>(c), 0);
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car)) continue;
        std::vector<ColorType> candidates;
        for (const auto& [colour, count] : m_ColorTypeCountDict)
            if (count < minCount) candidates.push_back(colour);
        const ColorType colour =
            candidates.empty()
                ? static_cast<ColorType>(random.Range(0, lanes))
                : candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
        car->SetCarColor(colour);
        ++m_ColorTypeCountDict[colour];
    }
}

// Finds the first car in list order that stands on an exit waypoint of its own colour, or null
// when no car does.
Car* CarsController::GetCarAtSuitableWaypoint() const {
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car)) continue;
        const Waypoint* w = car->curWaypoint.Get();
        if (w && w->isSplitPoint && w->colorType == car->carColorType) return car;
    }
    return nullptr;
}

// Sets the handlers of every active car again after the list changes. Assigning replaces the
// earlier handler, so repeated calls do not make one tap count twice.
void CarsController::AssignCarEvent() {
    const engine::Handle<CarsController> self(this);
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car)) continue;
        const engine::Handle<Car> carHandle(car);
        car->onClickCar = [self, carHandle] {
            CarsController* controller = self.Get();
            if (!controller || !carHandle) return;
            // The position is looked up at the time of the tap, since cars leaving earlier in the
            // list shift the later ones down.
            const int index = controller->IndexOf(carHandle.Get());
            if (index >= 0) controller->HandleCarClick(index);
        };
        car->onMovementStateChanged = [self](Car& c, bool isMoving) {
            if (CarsController* controller = self.Get())
                controller->HandleCarMovementStateChange(c, isMoving);
        };
    }
}

void CarsController::HandleCarClick(int carIndex) {
    if (carIndex < 0 || carIndex >= static_cast<int>(cars.size())) return;
    Car* car = cars[static_cast<size_t>(carIndex)].Get();
    if (!car || !car->curWaypoint) return;
    if (IGamePlay* gamePlay = GamePlayState()) gamePlay->TutorialCarClick(1, EVENT_DRIVE_OUT_CAR_MOVE);
    // Counted before the outcome is known, so a bump or a tap that only shows the message is a
    // move too.
    ++moveCount;
    if (PlayerData()->isHaveVibrate) EventController::RaiseEvent(VIBRATE_MEDIUM, EventParam());
    // On a split point the car never steps along the ring by a tap: it leaves, or with the wrong
    // colour just shows its message.
    if (car->curWaypoint->isSplitPoint)
        HandleSplitPointCarClick(*car, carIndex);
    else
        MoveCarAlongCircle(*car);
}

void CarsController::MoveCarAlongCircle(Car& car) {
    Waypoint* next = GetNextWaypoint(car, 1);
    if (!next) return;
    // Relies on the waypoint's own `isEmpty` flag, not on a search of `cars`; a taken waypoint
    // turns the step into a bump and leaves the car's position alone.
    if (!next->isEmpty) {
        car.MoveHitNextCar(GetCarAhead(car));
        return;
    }
    car.MoveAlongCircle(next);
    car.OnWaypointChange(1, nullptr, TOTAL_WAYPOINT);
}

void CarsController::HandleSplitPointCarClick(Car& car, int carIndex) {
    if (car.carColorType != car.curWaypoint->colorType) {
        car.DisplayCarMsg();
        return;
    }
    if (Game()->roundaboutVer == SAME_COLOR_VERSION)
        CarsMoveOutSameColor(car, carIndex);
    else
        ProcessCarExit(car, carIndex);
}

void CarsController::SpawnParticle(Car* car) {
    if (DriveOutGroup* group = DriveOut()) group->SpawnParticle(car);
}

// Sends one car out through the entrance linked to its waypoint. Its list entry stays until the
// first callback runs, so that a queued car can take over the same slot.
void CarsController::ProcessCarExit(Car& car, int /*carIndex*/) {
    EntranceAndExit* entrance = car.curWaypoint ? car.curWaypoint->entranceAndExit.Get() : nullptr;
    if (!entrance) return;
    ++vehicleEscapeCount;
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> leaving(&car);
    const engine::Handle<EntranceAndExit> gate(entrance);
    car.MoveOut(
        entrance->moveOutPath, disabledCarHolder ? disabledCarHolder->transform() : nullptr,
        [self, leaving, gate] {
            if (CarsController* controller = self.Get())
                controller->ProcessNextCarInLine(gate.Get(), leaving.Get());
        },
        [self, leaving] {
            if (CarsController* controller = self.Get()) controller->SpawnParticle(leaving.Get());
        });
}

void CarsController::ProcessNextCarInLine(EntranceAndExit* entrance, Car* leaving) {
    Car* next = entrance ? entrance->GetFirstCarInLineMoveIn() : nullptr;
    if (next)
        MoveCarIn(*next, *entrance, leaving);
    else
        RemoveCarFromList(leaving);
}

// Puts a queued car on the ring list at once, though it joins the ring path only on arrival. It
// takes the slot of `replacing`, which keeps the other indices steady; if that car is not found,
// it is appended.
void CarsController::MoveCarIn(Car& car, EntranceAndExit& entrance, Car* replacing) {
    const int index = IndexOf(replacing);
    if (index >= 0)
        cars[static_cast<size_t>(index)] = &car;
    else
        cars.emplace_back(&car);
    // Must come before MoveIn, or this controller would have no handler on the new car when it
    // starts to move.
    AssignCarEvent();
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> entering(&car);
    car.MoveIn(entrance.moveInPath, entrance.linkWaypoint.Get(), [self, entering] {
        CarsController* controller = self.Get();
        Car* c = entering.Get();
        if (!controller || !c) return;
        if (controller->carHolder) c->transform()->SetParent(controller->carHolder->transform(), true);
        const std::vector<glm::vec3>* path = RingPathOf(c->curPosId);
        // The world position of the waypoint is set first and serves as the resting place if no
        // path exists; with a path, its first local point overrides it.
        if (const Waypoint* w = c->curWaypoint.Get()) c->transform()->SetPosition(w->transform()->position());
        if (path && !path->empty()) {
            // Exactly on the path's first point, so the path starts where the car stands.
            c->transform()->SetLocalPosition(path->front());
            c->AssignCircleMoveTween(*path, true, -1);
            c->OnWaypointChange(0, nullptr, TOTAL_WAYPOINT);
        }
        // Arrival is the moment a ring held back by this car may turn. Stacking follows the turn,
        // so it works from the new positions.
        controller->MoveCarWhenBlocked();
        controller->StackAllCars();
    });
    entrance.MoveCarInLine();
}

// Drops a car that nobody replaces, then checks what is left. Inactive entries do not count, so
// the win is raised as soon as no active car remains in the list, even if the list itself is not
// empty.
void CarsController::RemoveCarFromList(Car* car) {
    const int index = IndexOf(car);
    if (index >= 0) cars.erase(cars.begin() + index);
    const bool anyLeft =
        std::any_of(cars.begin(), cars.end(), [](const auto& h) { return IsActiveCar(h.Get()); });
    if (anyLeft) {
        AssignCarEvent();
        MoveCarWhenBlocked();
        StackAllCars();
        return;
    }
    EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
}

// Counts moving cars instead of keeping a flag, because several can drive at once: with two
// moving, the first stop brings the count to 1 and changes nothing, the second brings it to 0 and
// makes the cars clickable again.
void CarsController::HandleCarMovementStateChange(Car& /*car*/, bool isMoving) {
    if (isMoving) {
        isCarClickable = false;
        ++movingCarsCount;
        return;
    }
    --movingCarsCount;
    if (movingCarsCount > 0) return;
    isCarClickable = true;
    CheckEmptyLinkWaypoint();
}

void CarsController::CheckEmptyLinkWaypoint() {
    const DriveOut::DriveOutLevel* lvl = level.Get();
    if (!lvl) return;
    for (const auto& handle : lvl->entranceAndExits) {
        EntranceAndExit* entrance = handle.Get();
        if (!entrance || !entrance->linkWaypoint || !entrance->linkWaypoint->isEmpty) continue;
        // Null means no car is being replaced, so the queued car normally gets a new entry at the
        // end of the list.
        if (Car* car = entrance->GetFirstCarInLineMoveIn()) MoveCarIn(*car, *entrance, nullptr);
    }
}

// Turns the ring only when no car stands on a waypoint of its own colour. All cars move by the
// same distance, which keeps the gaps between them. With cars on 1 and 5 whose exits are 3 and 6
// steps ahead, the distance is 3 and they end on 4 and 8.
void CarsController::MoveCarWhenBlocked() {
    std::vector<Car*> ring;
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car) || car->IsLeaving()) continue;
        // A car still driving in from its queue has no ring path yet: the ring turns once it has
        // arrived (its arrival runs this again), so the turn never leaves it standing in the way.
        if (!car->IsOnRing()) return;
        ring.push_back(car);
    }
    for (const Car* car : ring)
        if (car->curWaypoint && car->curWaypoint->colorType == car->carColorType) return;
    // Twelve is one more than the longest possible way of 11, so it also marks that no car has an
    // exit of its colour on this ring.
    int d = TOTAL_WAYPOINT;
    for (const Car* car : ring)
        for (const auto& handle : Waypoints()) {
            const Waypoint* w = handle.Get();
            if (w && w->isSplitPoint && w->colorType == car->carColorType)
                d = std::min(d, Wrap(w->index - car->curPosId));
        }
    if (ring.empty() || d == TOTAL_WAYPOINT) return;
    for (Car* car : ring) {
        car->MoveAlongCircle(GetNextWaypoint(*car, d));
        car->OnWaypointChange(d, nullptr, TOTAL_WAYPOINT);
    }
}

void CarsController::StackAllCars() {
    if (Game()->roundaboutVer != SAME_COLOR_VERSION) return;
    // Every pass moves a car strictly forward towards its own exit; the bound only guards bad data.
    for (int pass = 0; pass < TOTAL_WAYPOINT * TOTAL_WAYPOINT && StackCars(); ++pass) {
    }
}

// Makes one pass and tells whether any car moved. A car that drives on can free the way for one
// handled before it, hence the repeated passes.
bool CarsController::StackCars() {
    bool moved = false;
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car) || !car->IsOnRing() || !car->curWaypoint) continue;
        // A car already at its own exit stays, otherwise stacking would carry it past the place
        // where it can leave.
        if (car->curWaypoint->colorType == car->carColorType) continue;
        Waypoint* w = GetNextAvailableWaypoint(*car);
        if (!w) continue;
        const int dist = Wrap(w->index - car->curPosId);
        car->MoveAlongCircle(w);
        car->OnWaypointChangeConsistently(dist, nullptr, TOTAL_WAYPOINT);
        moved = true;
    }
    return moved;
}

// Sends out the tapped car and the unbroken run of same-colour cars directly behind it. No
// followers are taken while the exit has a queue, since the queued car needs the freed place. Only
// the last car to go hands over to the queue or the win check; those before it just leave the
// list.
void CarsController::CarsMoveOutSameColor(Car& car, int /*carIndex*/) {
    EntranceAndExit* entrance = car.curWaypoint ? car.curWaypoint->entranceAndExit.Get() : nullptr;
    if (!entrance) return;
    std::vector<engine::Handle<Car>> followers;
    const auto isFollower = [&followers](const Car* c) {
        return std::any_of(followers.begin(), followers.end(), [c](const auto& h) { return h.Get() == c; });
    };
    for (Car* b = GetCarBehind(car); b && b->IsOnRing() && b->carColorType == car.carColorType &&
                                     !isFollower(b) && !entrance->IsHaveCarWaitInLine();
         b = GetCarBehind(*b)) {
        followers.emplace_back(b);
        const EntranceAndExit* own = b->curWaypoint ? b->curWaypoint->entranceAndExit.Get() : nullptr;
        // This follower still goes, but as the last one: the gap it leaves is to be filled from
        // its own entrance.
        if (own && own->IsHaveCarWaitInLine()) break;
    }

    ++vehicleEscapeCount;
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> leading(&car);
    const engine::Handle<EntranceAndExit> gate(entrance);
    engine::Transform* holder = disabledCarHolder ? disabledCarHolder->transform() : nullptr;
    const bool hasFollowers = !followers.empty();
    car.MoveOut(
        entrance->moveOutPath, holder,
        [self, leading, gate, hasFollowers] {
            CarsController* controller = self.Get();
            if (!controller) return;
            if (!hasFollowers) {
                controller->ProcessNextCarInLine(gate.Get(), leading.Get());
                return;
            }
            const int index = controller->IndexOf(leading.Get());
            if (index >= 0) controller->cars.erase(controller->cars.begin() + index);
        },
        [self, leading] {
            if (CarsController* controller = self.Get()) controller->SpawnParticle(leading.Get());
        });

    for (size_t i = 0; i < followers.size(); ++i) {
        Car* f = followers[i].Get();
        // The follower first drives the ring to the leader's waypoint, then takes the shared way
        // out. From 3 to a leader on 5 that is 2 steps, so the path starts with waypoints 4 and 5.
        const int k = Wrap(car.curPosId - f->curPosId);
        std::vector<glm::vec3> path;
        for (int t = 1; t <= k; ++t)
            if (const Waypoint* w = GetNextWaypoint(*f, t)) path.push_back(w->transform()->position());
        path.insert(path.end(), entrance->moveOutPath.begin(), entrance->moveOutPath.end());
        ++vehicleEscapeCount;
        const bool isLast = i + 1 == followers.size();
        const engine::Handle<Car> follower(f);
        f->MoveOut(
            path, holder,
            [self, follower, gate, isLast] {
                CarsController* controller = self.Get();
                Car* c = follower.Get();
                if (!controller) return;
                if (!isLast) {
                    const int index = controller->IndexOf(c);
                    if (index >= 0) controller->cars.erase(controller->cars.begin() + index);
                    return;
                }
                // The last follower's own entrance comes first, and the leader's gate is used only
                // if its waypoint has none.
                EntranceAndExit* own = c && c->curWaypoint ? c->curWaypoint->entranceAndExit.Get() : nullptr;
                controller->ProcessNextCarInLine(own ? own : gate.Get(), c);
            },
            [self, follower] {
                if (CarsController* controller = self.Get()) controller->SpawnParticle(follower.Get());
            });
    }
}

void CarsController::MoveAllCar() {
    for (const auto& handle : cars) {
        Car* car = handle.Get();
        if (!IsActiveCar(car) || !car->IsOnRing()) continue;
        car->MoveAlongCircle(GetNextWaypoint(*car, 2));
        car->OnWaypointChange(2, nullptr, TOTAL_WAYPOINT);
    }
}

bool CarsController::CheckWaypoint(const Car* /*car*/, const Waypoint* waypoint) const {
    return GetCarAtWaypoint(waypoint) == nullptr;
}

// Steps from the car's waypoint, not from its `curPosId`. The exact size check makes each wrapped
// index valid; any other ring size gives null.
Waypoint* CarsController::GetNextWaypoint(const Car& car, int k) const {
    const auto& waypoints = Waypoints();
    if (waypoints.size() != TOTAL_WAYPOINT || !car.curWaypoint) return nullptr;
    return waypoints[static_cast<size_t>(Wrap(car.curWaypoint->index + k))].Get();
}

Car* CarsController::GetCarAtWaypoint(const Waypoint* w) const {
    for (const auto& handle : cars)
        if (Car* car = handle.Get(); car && w && car->curWaypoint.Get() == w) return car;
    return nullptr;
}

Car* CarsController::GetCarAhead(const Car& car) const {
    for (const auto& handle : cars) {
        Car* other = handle.Get();
        if (IsActiveCar(other) && other != &car && other->curPosId == Wrap(car.curPosId + 1)) return other;
    }
    return nullptr;
}

Car* CarsController::GetCarBehind(const Car& car) const {
    for (const auto& handle : cars) {
        Car* other = handle.Get();
        // Adding 11 is one step back on a ring of 12: from 5 it gives 16, so 4, and from 0 it
        // gives 11.
        if (IsActiveCar(other) && other != &car && other->curPosId == Wrap(car.curPosId + 11)) return other;
    }
    return nullptr;
}

// Looks ahead until the car's own exit or the first active car. From 2, with a car on 6, an exit
// on 4 gives 4, while an exit on 8 gives 5, the last free place. It is null when the very next
// waypoint is taken.
Waypoint* CarsController::GetNextAvailableWaypoint(const Car& car) const {
    Waypoint* lastFree = nullptr;
    for (int k = 1; k < TOTAL_WAYPOINT; ++k) {
        Waypoint* w = GetNextWaypoint(car, k);
        if (!w) return nullptr;
        if (const Car* holder = GetCarAtWaypoint(w); holder && IsActiveCar(holder)) return lastFree;
        if (w->isSplitPoint && w->colorType == car.carColorType) return w;
        lastFree = w;
    }
    return lastFree;
}

} // namespace Zarvo::DriveOut
