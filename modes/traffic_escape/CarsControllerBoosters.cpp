// The cars controller's booster operations: the hint search and the helicopter lift.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/data/Game.h"
#include "core/data/GamePlayMode.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "core/ui/CarTrail.h"
#include "core/util/RandomUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

namespace {

// Without a running game play state the answer is false, so the callers fall back to the rules of
// the other modes.
bool IsBarrierMode() {
    const IGamePlay* gamePlay = _BaseBehaviour::GamePlayState();
    return gamePlay && gamePlay->GetGamePlayMode() == GamePlayMode::Barrier;
}

// The empty list is static because the function returns a reference: a car without carInfo still
// hands out a list that outlives the call.
const std::vector<GridPos>& RouteOf(const Car& car) {
    static const std::vector<GridPos> s_None;
    return car.carInfo ? car.carInfo->path : s_None;
}

} // namespace

// Hint ---------------------------------------------------------------------------------------------------

bool CarsController::ShowHint() {
    // Barrier mode has its own search because the normal one treats a closed barrier as a block.
    // Null means nothing can be hinted; the caller then gets false and no hint object is switched
    // on.
    Car* car = IsBarrierMode() ? GetHintCarWithBarrier() : GetMovableCar();
    if (!car) return false;
    SetActive(car->hint.Get(), true);
    return true;
}

// Compares addresses, so it rules out this very car and not another one on the same cell.
bool CarsController::IsRuledOut(const Car& car) const {
    return std::any_of(listTempHint.begin(), listTempHint.end(),
                       [&car](const engine::Handle<Car>& c) { return c.Get() == &car; });
}

// Looks for the best car to hint in rounds: fire truck, then cars with a free route, then
// obstacles or fire trucks whatever their route, then a bulldozer in place of an obstacle.
// listTempHint is scratch memory for one call. A further round starts only after an obstacle not
// yet listed was added to it, so the loop ends at the latest when the obstacles run out.
Car* CarsController::GetMovableCar() {
    const auto& cars = ListCar();
    // Each return of the search goes through here, so listTempHint is empty again for the next
    // call.
    const auto done = [this](Car* answer) {
        listTempHint.clear();
        return answer;
    };
    for (;;) {
        // The fire truck comes first; a truck already on its way is no hint.
        const auto& trucks = ListFireTrucks();
        // Only the front truck is looked at; if it is blocked, hidden or busy, the search goes on
        // with the car list.
        if (!trucks.empty()) {
            FireTruck* truck = trucks.front().Get();
            if (truck && IsIdle(*truck) && IsVisible(truck->transform()) && IsFireTruckFreePath(*truck))
                return done(truck);
        }

        // Obstacles never drive: they are no candidates of the free-route pass.
        Car* found = nullptr;
        for (const engine::Handle<Car>& c : cars) {
            // Bulldozers that an earlier round listed as stuck are skipped here as well. The first
            // match in list order wins.
            if (!c || c->IsObstacle() || IsRuledOut(*c)) continue;
            if (IsVisible(c->transform()) && IsIdle(*c) && IsFreeMovePath(*c, false)) {
                found = c.Get();
                break;
            }
        }
        if (!found) {
            for (const engine::Handle<Car>& c : cars) {
                // This pass leaves out the route test, so a fire truck found here may be blocked.
                if (!c || IsRuledOut(*c) || !(c->IsObstacle() || c->IsFireTruck())) continue;
                // An obstacle a bulldozer carries off is out already.
                if (IsVisible(c->transform()) && IsIdle(*c)) {
                    found = c.Get();
                    break;
                }
            }
        }
        // With one obstacle, one stuck bulldozer and nothing else free, round one lists both,
        // round two finds no candidate, and the answer is null.
        if (!found) return done(nullptr);
        // A car with a free route, or a fire truck from the second pass, is final; only obstacles
        // go on to the bulldozer check.
        if (!found->IsObstacle()) return done(found);

        // An obstacle blocks the way: a bulldozer that can reach it is the better hint.
        listTempHint.emplace_back(found);
        bool isAnyBulldozerRuledOut = false;
        for (const engine::Handle<Car>& b : cars) {
            if (!b || !b->IsBulldozer() || !IsVisible(b->transform()) || !IsIdle(*b)) continue;
            // The true flag lets the route run through obstacles, so a bulldozer fails here only
            // because of other vehicles or a closed barrier.
            if (IsFreeMovePath(*b, true)) return done(b.Get());
            listTempHint.emplace_back(b.Get());
            isAnyBulldozerRuledOut = true;
        }
        // With no visible, idle bulldozer on the board, the obstacle itself is the hint.
        if (!isAnyBulldozerRuledOut) return done(found);
        // Every bulldozer is stuck: try the next obstacle, keeping this one and the bulldozers ruled out.
    }
}

// Takes the first car in list order and has no fallback to obstacles. The barrier test stands here
// because IsFreeMovePath leaves barriers out in this mode.
Car* CarsController::GetHintCarWithBarrier() {
    for (const engine::Handle<Car>& c : ListCar()) {
        if (!c || c->IsObstacle() || !IsIdle(*c) || !IsVisible(c->transform())) continue;
        if (IsFreeMovePath(*c, false) && !IsPathMeetBarrier(*c, true)) return c.Get();
    }
    return nullptr;
}

// A route is free when no other parked, active car overlaps it. Cars that are moving or already
// out do not count, because their cells are being vacated or are empty.
bool CarsController::IsFreeMovePath(const Car& car, bool isBulldozer) const {
    const std::vector<GridPos>& route = RouteOf(car);
    for (const engine::Handle<Car>& other : ListCar()) {
        if (!other || other.Get() == &car || other->isMoving || other->isGetOut) continue;
        if (!other->gameObject()->activeSelf() || !other->IsOverlapPath(route)) continue;
        // Obstacles are in a bulldozer's way only for ordinary cars, so a bulldozer passes over
        // them.
        if (isBulldozer && other->IsObstacle()) continue;
        return false;
    }
    // In barrier mode a closed barrier does not make the route blocked; GetHintCarWithBarrier
    // checks barriers separately.
    return IsBarrierMode() || !IsRouteThroughClosedBarrier(car);
}

bool CarsController::IsFireTruckFreePath(const Car& truck) const {
    // The truck drives its own route: its start cells are where it stands, never in its way.
    return IsFreeMovePath(truck, false);
}

// One active, closed barrier on the route is enough; open or inactive ones are passed.
bool CarsController::IsRouteThroughClosedBarrier(const Car& car) const {
    const std::vector<GridPos>& route = RouteOf(car);
    for (const engine::Handle<Barrier>& barrier : ListBarrier()) {
        if (!barrier || !barrier->gameObject()->activeSelf() || barrier->IsOpen()) continue;
        if (barrier->IsOverlapPath(route)) return true;
    }
    return false;
}

// Helicopter ---------------------------------------------------------------------------------------------

void CarsController::ShowHelper(bool isActive) {
    // The switch skips bulldozers and obstacles in both directions, so their helper objects keep
    // the state they had.
    for (const engine::Handle<Car>& car : ListCar())
        if (car && !car->IsBulldozer() && !car->IsObstacle() && car->helper)
            SetActive(car->helper.Get(), isActive);
}

// A random point on a circle around the world origin in the x-y plane, at the camera's depth, or
// at depth 0 without a camera. An angle of half pi and radius 10 give (0, 10, z).
glm::vec3 CarsController::GetHelicopterPos(float radius) const {
    const float a = engine::Random::Range(0.0f, glm::two_pi<float>());
    const engine::Camera* camera = MainCamera();
    const float z = camera ? camera->transform()->position().z : 0.0f;
    return {radius * std::cos(a), radius * std::sin(a), z};
}

void CarsController::RemoveCar(Car& car) {
    // The flag goes up before the flight starts: the count below must see this car as gone, and
    // route checks must stop treating it as a block while it is still in the air.
    car.isGetOut = true;
    SetActive(car.hint.Get(), false);
    SetActive(car.helper.Get(), false);
    const auto& cars = ListCar();
    const bool isLast = std::none_of(cars.begin(), cars.end(),
                                     [](const engine::Handle<Car>& c) { return c && !c->isGetOut; });
    // The button goes dead as soon as the last car is picked, not when its lift ends.
    if (isLast && ui.setBtnHelperInteractable) ui.setBtnHelperInteractable(false);
    const IGamePlay* gamePlay = GamePlayState();
    if (gamePlay && gamePlay->GetGamePlayMode() == GamePlayMode::Normal)
        PlayerData()->AddCarOut(car.gameObject()->name());

    TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    engine::GameObject* helicopter = level ? level->SpawnHelicopter() : nullptr;
    // The callbacks run later, when the controller, car or helicopter may be gone, so they hold
    // handles and test them instead of keeping raw pointers.
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> lifted(&car);
    const engine::Handle<engine::GameObject> heli(helicopter);
    auto sequence = engine::Tweens::CreateSequence();
    sequence->SetId(car.TweenRemoveID());
    if (helicopter) {
        const glm::vec3 pickUp = car.transform()->position();
        const engine::Camera* camera = MainCamera();
        // The forward vector is added to a point at the camera's depth. Without a camera the
        // target is (x, y, 1), since the circle then lies at depth 0.
        const glm::vec3 away = (camera ? camera->transform()->forward() : glm::vec3(0.0f, 0.0f, 1.0f)) +
                               GetHelicopterPos(HELICOPTER_EXIT_RADIUS);
        helicopter->transform()->SetPosition(GetHelicopterPos(HELICOPTER_START_RADIUS));
        helicopter->SetActive(true);
        sequence->Append(engine::Tweens::DoMove(helicopter->transform(), pickUp, HELICOPTER_FLIGHT_TIME));
        // Parenting must come between the two moves: from here on the car follows the helicopter's
        // second move and needs no tween of its own.
        sequence->AppendCallback([lifted, heli] {
            if (!lifted || !heli) return;
            lifted->transform()->SetParent(heli->transform(), true);
            if (CarTrail* trail = lifted->GetComponent<CarTrail>()) trail->TurnOffTrail();
        });
        sequence->Append(engine::Tweens::DoMove(helicopter->transform(), away, HELICOPTER_FLIGHT_TIME));
    } else {
        // No helicopter template: the vehicle still leaves after the same time.
        sequence->AppendInterval(HELICOPTER_FLIGHT_TIME * 2.0f);
    }
    // Both branches end here after two flight times; without a helicopter the handle is empty.
    sequence->AppendCallback([self, lifted, heli] {
        if (self) self->FinishLift(lifted, heli);
    });

    if (car.IsFireTruck() && level) {
        for (const engine::Handle<House>& house : level->listHouse()) {
            if (!house) continue;
            // Only the first house counts; it wins at once when lifted out by the helicopter.
            if (auto* truck = dynamic_cast<FireTruck*>(&car); truck && house->isOnFire)
                house->PutFireAway(*truck, true);
            break;
        }
    }
}

// Ends one lift and raises the win only when each car is out, no helicopter is still active and
// the game is not over.
void CarsController::FinishLift(engine::Handle<Car> car, engine::Handle<engine::GameObject> helicopter) {
    // This helicopter is hidden first, or the scan of active helicopters below would find it and
    // hold back the win.
    if (helicopter) helicopter->SetActive(false);
    if (car) SetActive(car->gameObject(), false);
    const auto& cars = ListCar();
    if (std::any_of(cars.begin(), cars.end(), [](const engine::Handle<Car>& c) { return c && !c->isGetOut; }))
        return;
    // Cars count as out from take-off, so the flights are checked too. With the last two cars in
    // the air, the first lift to end finds the other helicopter active and returns; the second one
    // raises the win.
    if (const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel())
        for (const engine::Handle<engine::GameObject>& h : level->helicopterList)
            if (h && h->activeSelf()) return;
    const IGamePlay* gamePlay = GamePlayState();
    if (!gamePlay || gamePlay->IsGameOver()) return;
    EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
}

// Removes an idle car at random, but the first idle obstacle in list order takes precedence over
// the random pick.
void CarsController::RemoveRandomCar() {
    std::vector<Car*> waiting;
    for (const engine::Handle<Car>& c : ListCar())
        if (c && IsIdle(*c)) waiting.push_back(c.Get());
    // Sampling needs at least one entry, so an empty list ends the call without a lift.
    if (waiting.empty()) return;
    Car* chosen = RandomUtils::Sample(waiting);
    const auto obstacle =
        std::find_if(waiting.begin(), waiting.end(), [](Car* c) { return c->IsObstacle(); });
    if (obstacle != waiting.end()) chosen = *obstacle;
    RemoveCar(*chosen);
}

} // namespace Zarvo::TrafficEscape
