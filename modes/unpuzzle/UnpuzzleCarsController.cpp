/*
 * Takes the cars from tap to exit. StartMoveCar spends a move and lets the car drive; a contact
 * then ends the drive in one of the two StopMoveCar overloads or sends the car onto the ring road
 * through StartMoveCarOutline. The ends of these drives count the hidden cars down and, while the
 * game is still being played, raise the win or test for a loss. The level holds the shared state:
 * the car list, the move count and the cell map. Work finished later by tweens goes through
 * handles, because the objects can be gone by then.
 */
#include "modes/unpuzzle/UnpuzzleCarsController.h"

#include <algorithm>
#include <cmath>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "core/util/RandomUtils.h"
#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarInfo.h"
#include "modes/unpuzzle/CarSkin.h"
#include "modes/unpuzzle/Rotator.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "modes/unpuzzle/UnpuzzleRules.h"

namespace Zarvo::Unpuzzle {
namespace {

constexpr float TWO_PI = 6.2831855f;

// A parking cell is not free by this test; callers that accept one ask for it separately.
bool IsFree(const UnpuzzleObject* o) {
    return !o || o->objectType == ObjectType::Empty;
}

} // namespace

engine::Camera* UnpuzzleCarsController::MainCamera() const {
    const Unpuzzle::UnpuzzleGroup* group = Unpuzzle();
    return group ? group->mainCamera.Get() : nullptr;
}

// Points to the level's own list, so a null result means that there is no level.
const std::vector<engine::Handle<Car>>* UnpuzzleCarsController::ListCars() const {
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    return level ? &level->listCars : nullptr;
}

bool UnpuzzleCarsController::IsPlaying() const {
    const IGamePlay* gamePlay = GamePlayState();
    return gamePlay && gamePlay->IsPlaying();
}

// To be called after each change of numberOfMoves, as the display is not updated by itself.
void UnpuzzleCarsController::ShowMovesLeft() const {
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    if (level && ui.setMovesLeft) ui.setMovesLeft(level->numberOfMoves);
}

void UnpuzzleCarsController::OnSpawnLevel() {
    ShowMovesLeft();
}

// Tests the position alone, not the outline: a car half off the screen is visible while its own
// point lies within 0 to 1 on both axes. A viewport x of 1.02 is outside. Without a camera nothing
// is visible.
bool UnpuzzleCarsController::IsVisible(const engine::Transform* t) const {
    if (!t || !t->gameObject()->activeSelf()) return false;
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(t->position());
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

// Also vouches that the car and the level exist, on which StartMoveCar relies when it uses them
// without a test.
bool UnpuzzleCarsController::CanStartMoveCar(const Car* car) const {
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    return car && !car->isMoving && !car->isHidden && !car->isRotating && !car->isGetOut &&
           !car->isMovingBack && level && level->numberOfMoves > 0 && IsPlaying();
}

bool UnpuzzleCarsController::IsObjectAheadRotating(const Car* car) const {
    const UnpuzzleObject* ahead = car ? car->GetObjectAhead() : nullptr;
    return ahead && ahead->isRotating;
}

void UnpuzzleCarsController::OnTapCar(Car* car) {
    Zarvo::Game* game = Game();
    // A booster the player armed and paid for lifts the car tapped next instead of driving it.
    if (car && game && game->isUsingHelicopter) {
        // A refused tap leaves the helicopter armed for the next one. Unlike an ordinary tap, this
        // one takes a hidden car and needs no move left.
        if (!IsPlaying() || car->isMoving || car->isGetOut || car->isRotating || car->isMovingBack) return;
        game->isUsingHelicopter = false;
        if (ui.usingHelicopter) ui.usingHelicopter(false);
        RemoveCar(car);
        return;
    }
    StartMoveCar(car);
}

void UnpuzzleCarsController::StartMoveCar(Car* car) {
    if (!CanStartMoveCar(car)) return;
    // With a turning object in front the tap is refused before the move is spent. If that object
    // is a car it blinks to show the reason; a rotator has no skin to blink.
    if (IsObjectAheadRotating(car)) {
        if (auto* ahead = dynamic_cast<Car*>(car->GetObjectAhead()); ahead && ahead->carSkin)
            ahead->carSkin->Blink(0.0f);
        return;
    }
    if (IGamePlay* gamePlay = GamePlayState())
        gamePlay->TutorialCarClick(m_ListTutorialLevel.empty() ? 1 : m_ListTutorialLevel[0],
                                   EVENT_UNPUZZLE_CAR_MOVE);
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    // Charged at the start of the drive, so a car that strikes something at once has still cost
    // its move.
    --level->numberOfMoves;
    ShowMovesLeft();
    car->OnStartMoveCar();
    car->CreateMoveTween();
}

// The end of a drive against an object. The car is halted where it struck and then sent back by
// MoveBackWhenCollide, which gets two callbacks: one counts the hidden cars down, the other tests
// for a loss.
void UnpuzzleCarsController::StopMoveCar(Car* car, UnpuzzleObject* objectGetHit, const glm::vec3& hitPos) {
    if (!car || !car->isMoving) return;
    car->OnStopCarMovement();
    HandleParticleEffect(m_PrefabCarHitParticle, hitPos);
    const engine::Handle<UnpuzzleCarsController> self(this);
    car->MoveBackWhenCollide(
        objectGetHit,
        [self] {
            if (UnpuzzleCarsController* c = self.Get()) c->UpdateHiddenCars();
        },
        [self] {
            UnpuzzleCarsController* c = self.Get();
            // The level may have been decided while the car was moving back, and then no further
            // loss is raised.
            if (c && c->IsPlaying()) c->CheckLoseCondition();
        });
    // Only an object at rest is shaken; on one that is driving or moving back the shake would
    // compete with its own movement for the position.
    if (objectGetHit && !objectGetHit->isMoving && !objectGetHit->isMovingBack)
        engine::Tweens::DoShakePosition(objectGetHit->transform(), SHAKE_TIME, SHAKE_STRENGTH, 10, 90.0f,
                                        false, true)
            ->SetId(objectGetHit->TweenGetHitID);
}

// The end of a drive in a parking cell. The outcome is decided in the callback of
// MoveToParkingBlock, not at the contact.
void UnpuzzleCarsController::StopMoveCar(Car* car, const glm::vec3& movePos) {
    if (!car || !car->isMoving) return;
    car->OnStopCarMovement();
    const engine::Handle<UnpuzzleCarsController> self(this);
    // The position is captured by value, because the reference passed in need not outlive this
    // call.
    car->MoveToParkingBlock(movePos, [self, movePos] {
        UnpuzzleCarsController* c = self.Get();
        if (!c) return;
        // Hidden cars are counted down before the loss test, so that the test sees the new counts.
        // This and the effect also happen when play has already ended; only the outcome is held
        // back.
        c->UpdateHiddenCars();
        c->HandleParticleEffect(c->m_PrefabParkingBlockParticle, movePos);
        if (!c->IsPlaying()) return;
        const auto* cars = c->ListCars();
        const bool anyLeft =
            cars && std::any_of(cars->begin(), cars->end(), [](const auto& h) { return h && !h->isGetOut; });
        if (anyLeft)
            c->CheckLoseCondition();
        else
            EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
    });
}

// Puts a car that has left the grid onto the ring road. The index is the place in points of the
// waypoint that caught it.
void UnpuzzleCarsController::StartMoveCarOutline(Car* car, int startIndex,
                                                 const std::vector<engine::Handle<OutlineWaypoint>>& points) {
    if (!car) return;
    car->InitPath(startIndex, points);
    car->OnStartMoveOut();
    const engine::Handle<UnpuzzleCarsController> self(this);
    const engine::Handle<Car> leaving(car);
    // If the car is gone by the end of the drive, HandleCarExit gets null and still sees to the
    // barrier and the outcome.
    car->CreateMoveOutlineTween([self, leaving] {
        if (UnpuzzleCarsController* c = self.Get()) c->HandleCarExit(leaving.Get());
    });
    // Counted on reaching the ring road; HandleCarExit does not count the same car again.
    UpdateHiddenCars();
    const auto* cars = ListCars();
    // The helper button is switched off once no standing car is in view.
    const bool anyIdleInView = cars && std::any_of(cars->begin(), cars->end(), [this](const auto& h) {
                                   return h && !h->isMoving && IsVisible(h->transform());
                               });
    if (!anyIdleInView && ui.setBtnHelperInteractable) ui.setBtnHelperInteractable(false);
    UpdateBarrierDisplay(BARRIER_OPEN);
}

void UnpuzzleCarsController::HandleCarExit(Car* car) {
    if (car) {
        const glm::vec3 up = car->transform()->up();
        // A car facing up (y 1) gets the effect 0.5 behind its position, one facing down (y -1)
        // right at it, and one facing sideways (y 0) 0.1 behind. Facing up at y 5, that puts the
        // effect at 4.5.
        const float back = up.y < -0.1f ? 0.0f : (up.y > 0.1f ? 0.5f : 0.1f);
        // Behind the car's front by how it faces; the effect keeps its own depth.
        HandleParticleEffect(m_PrefabCarOutParticle, car->transform()->position() - up * back, true);
    }
    const auto* cars = ListCars();
    const bool anyOnRing =
        cars && std::any_of(cars->begin(), cars->end(), [](const auto& h) { return h && h->isMovingOut; });
    // With two cars on the ring road the first to leave must not close the barrier on the second.
    if (!anyOnRing) UpdateBarrierDisplay(0.0f);
    if (!IsPlaying()) return;
    // An exit wins the level when every car still in the list is marked as out; otherwise the cars
    // left may have become stuck.
    const bool anyLeft =
        cars && std::any_of(cars->begin(), cars->end(), [](const auto& h) { return h && !h->isGetOut; });
    if (anyLeft)
        CheckLoseCondition();
    else
        EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
}

// Each call is one step of the countdown for the hidden cars, so a departure has to call it
// exactly once.
void UnpuzzleCarsController::UpdateHiddenCars() {
    const auto* cars = ListCars();
    if (!cars) return;
    for (const auto& handle : *cars) {
        Car* car = handle.Get();
        if (!car || !car->isHidden || !car->carInfo) continue;
        const engine::Handle<Car> revealed(car);
        const engine::Handle<UnpuzzleCarsController> self(this);
        car->carInfo->OnStartMoveCarWhileHidden([revealed, self] {
            Car* c = revealed.Get();
            UnpuzzleCarsController* controller = self.Get();
            // The car is tested before the controller: revealing it needs only the car, while the
            // effect needs both.
            if (!c) return;
            c->isHidden = false;
            if (controller)
                controller->HandleParticleEffect(controller->m_PrefabCarRevealParticle,
                                                 c->transform()->position());
        });
    }
}

void UnpuzzleCarsController::RaiseLose(int loseType) {
    EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE,
                                EventParam(Boxed(this), Boxed(static_cast<LoseType>(loseType))));
}

// Runs after a drive has ended with cars still left. Running out of moves counts only while a
// standing car is in view.
void UnpuzzleCarsController::CheckLoseCondition() {
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    const auto* cars = ListCars();
    if (!level || !cars) return;
    const bool anyIdleInView = std::any_of(cars->begin(), cars->end(), [this](const auto& h) {
        return h && !h->isMoving && IsVisible(h->transform());
    });
    if (anyIdleInView && level->numberOfMoves == 0) RaiseLose(static_cast<int>(LoseType::OutOfMoves));
    if (CheckIfAllCarIsBlocked()) {
        BlinkAllCarWhenStuck();
        RaiseLose(static_cast<int>(LoseType::Stuck));
    }
}

// Blinks the standing cars one after another. The step k grows only for cars that take part, so
// skipped cars leave no gap: the third one waits 2 * BLINK_STEP.
void UnpuzzleCarsController::BlinkAllCarWhenStuck() {
    const auto* cars = ListCars();
    if (!cars) return;
    int k = 0;
    for (const auto& handle : *cars) {
        Car* car = handle.Get();
        if (!car || car->isMoving || car->isGetOut || car->isHidden) continue;
        if (car->carSkin) car->carSkin->Blink(static_cast<float>(k) * BLINK_STEP);
        ++k;
    }
}

// Works out where a driving car will end by stepping along its line without moving anything. The
// result is either out, which includes a parking cell, or the last cell before an obstacle.
UnpuzzleCarsController::DriveEnd UnpuzzleCarsController::PredictDrive(const Car& car) const {
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    DriveEnd end;
    end.cell = car.gridPos;
    if (!level) return end;
    const GridPos dir = car.Direction();
    GridPos p = car.gridPos;
    // From the cell it has reached: what it has passed no longer stands in its way.
    if (const UnpuzzleObject* start = level->RoadAt(car.gridPos); start && level->m_LevelScale > 0.0f) {
        const glm::vec3 along(static_cast<float>(dir.x), static_cast<float>(dir.y), 0.0f);
        // The distance covered along the driving direction, in cells. With a cell size of 0.5, a
        // car heading towards larger x that has gone 1.3 units gives 2.6.
        const float travelled =
            glm::dot(car.transform()->position() - start->transform()->position(), along) /
            level->m_LevelScale;
        // Adding 0.5 before floor rounds to the nearest cell, so 2.6 becomes 3; max keeps a small
        // backward offset from giving a negative count.
        const int cells = std::max(0, static_cast<int>(std::floor(travelled + 0.5f)));
        for (int k = 0; k < cells; ++k) {
            p = UnpuzzleRules::CellAhead(p, dir);
            if (!UnpuzzleRules::IsInside(p, level->width(), level->height())) {
                end.isOut = true;
                return end;
            }
        }
    }
    // A straight line leaves the grid in at most as many steps as its longer side, so this bound
    // is ample: a 5 by 6 grid allows 12 passes. It also ends the loop if the direction were zero.
    for (int guard = 0; guard <= level->width() + level->height(); ++guard) {
        const GridPos next = UnpuzzleRules::CellAhead(p, dir);
        if (!UnpuzzleRules::IsInside(next, level->width(), level->height())) {
            end.isOut = true;
            return end;
        }
        const UnpuzzleObject* entry = level->ObjectAt(next);
        if (entry && entry->objectType == ObjectType::ParkingBlock) {
            end.isOut = true;
            return end;
        }
        const auto* other = dynamic_cast<const Car*>(entry);
        // Another car that is driving itself is passed through.
        if (!IsFree(entry) && !(other && other->isMoving)) break;
        p = next;
    }
    end.cell = p;
    return end;
}

// Judges a standing car while others still drive. If one of them will stop right in front of it,
// the way ahead is as good as closed and only a turn of its rotator can help.
bool UnpuzzleCarsController::CanGetOut(const Car& car, const std::vector<GridPos>& arriving) const {
    const GridPos ahead = UnpuzzleRules::CellAhead(car.gridPos, car.Direction());
    const bool taken = std::find(arriving.begin(), arriving.end(), ahead) != arriving.end();
    if (!taken) return car.IsAbleToGetOut();
    const Rotator* rotator = car.connectRotator.Get();
    return rotator && rotator->CalculateRotationAngle(false) != 0;
}

// Gathers evidence against being stuck and returns false at the first piece found. Hidden cars are
// passed over, so a board on which only hidden cars are left counts as blocked.
bool UnpuzzleCarsController::CheckIfAllCarIsBlocked() const {
    const auto* cars = ListCars();
    if (!cars) return false;
    // An empty handle counts as out, and so does an empty list, so neither is reported as stuck.
    const bool allOut =
        std::all_of(cars->begin(), cars->end(), [](const auto& h) { return !h || h->isGetOut; });
    if (allOut) return false;
    // A car still driving is judged where it is going, not by the cell it left.
    std::vector<GridPos> arriving;
    for (const auto& handle : *cars) {
        const Car* car = handle.Get();
        if (!car || car->isGetOut || car->isHidden || !car->isMoving) continue;
        // A car that is on its way out still has its own end to come, which tests again.
        if (car->isMovingOut) return false;
        const DriveEnd end = PredictDrive(*car);
        if (end.isOut) return false;
        arriving.push_back(end.cell);
    }
    // A second loop is needed because the list of arriving cars must be complete before any
    // standing car is judged against it.
    for (const auto& handle : *cars) {
        const Car* car = handle.Get();
        if (!car || car->isGetOut || car->isHidden || car->isMoving) continue;
        if (CanGetOut(*car, arriving)) return false;
    }
    // A car that will stop stands facing what it struck: it is blocked unless its rotator can turn.
    for (const auto& handle : *cars) {
        const Car* car = handle.Get();
        if (!car || car->isGetOut || car->isHidden || !car->isMoving) continue;
        if (const Rotator* rotator = car->connectRotator.Get();
            rotator && rotator->CalculateRotationAngle(false) != 0)
            return false;
    }
    return true;
}

void UnpuzzleCarsController::UpdateBarrierDisplay(float angle) {
    // Stops an opening or closing still under way, which would otherwise pull the gates against
    // the new turn.
    engine::Tweens::Kill(BARRIER_ROTATE);
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    if (!level) return;
    // The gates swing in opposite directions: an angle of 90 gives -90 for the first and 90 for
    // the second. There is one sign per gate, so the level may hold two at most.
    const float signs[2] = {-1.0f, 1.0f};
    for (size_t i = 0; i < level->barriers.size(); ++i)
        if (engine::GameObject* gate = level->barriers[i].Get())
            engine::Tweens::DoLocalRotate(gate->transform(), {0.0f, 0.0f, signs[i] * angle}, BARRIER_TIME)
                ->SetId(BARRIER_ROTATE);
}

void UnpuzzleCarsController::HandleParticleEffect(const TemplateId& prefab, const glm::vec3& pos,
                                                  bool keepOwnZ) {
    // An effect that is not set or has no template is skipped, so effects are optional.
    if (prefab.empty() || !engine::Templates::Has(prefab)) return;
    engine::GameObject* effect = engine::Templates::Instantiate(prefab, nullptr);
    if (!effect) return;
    // The depth has to be read before the position is overwritten; keepOwnZ puts it back.
    const float z = effect->transform()->position().z;
    effect->transform()->SetPosition({pos.x, pos.y, keepOwnZ ? z : pos.z});
    const engine::Handle<engine::GameObject> handle(effect);
    engine::Tweens::DelayedCall(EFFECT_TIME, [handle] {
        // The effect may already have gone with its scene before the delay is over.
        if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
    });
}

// Boosters -----------------------------------------------------------------------------------------------

void UnpuzzleCarsController::AddMoves(int moves) {
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    if (!level) return;
    level->numberOfMoves += moves;
    ShowMovesLeft();
}

// Hidden cars count here too, matching RemoveRandomCar, which may pick one.
bool UnpuzzleCarsController::IsHaveCarIdle() const {
    const auto* cars = ListCars();
    return cars && std::any_of(cars->begin(), cars->end(),
                               [](const auto& h) { return h && !h->isMoving && !h->isGetOut; });
}

// Returns true only when a marker was really switched on. Cars that can drive come first, and
// rotators are considered only when there is no such car.
bool UnpuzzleCarsController::ShowHint() {
    const auto* cars = ListCars();
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    if (!cars || !level) return false;
    // A car can stand in this list twice, which doubles its chance: with one plain car and one
    // linked car entered twice, the linked one is drawn in two of three cases.
    std::vector<Car*> candidates;
    for (const auto& handle : *cars) {
        Car* car = handle.Get();
        if (!car || car->isMoving || car->isGetOut || car->isHidden) continue;
        const UnpuzzleObject* ahead = car->GetObjectAhead();
        if (IsFree(ahead) || ahead->objectType == ObjectType::ParkingBlock) candidates.push_back(car);
        // A linked car that can leave its rotator is twice as likely.
        if (car->connectRotator && car->CanDisconnectRotator()) candidates.push_back(car);
    }
    if (!candidates.empty()) {
        Car* chosen = RandomUtils::Sample(candidates);
        // Without a marker on the chosen car the hint fails; no other candidate is tried.
        if (chosen->hint) {
            chosen->hint->SetActive(true);
            return true;
        }
        return false;
    }
    for (const auto& handle : level->listRotators) {
        Rotator* rotator = handle.Get();
        // Passing false keeps the search from blinking blockers or vibrating.
        if (!rotator || rotator->CalculateRotationAngle(false) == 0) continue;
        if (!rotator->hint) return false;
        rotator->hint->SetActive(true);
        return true;
    }
    // Nothing can move: no marker, and the caller keeps its booster.
    return false;
}

// A random point on a circle around the world origin, at the camera's depth: angle 0 gives
// (radius, 0).
glm::vec3 UnpuzzleCarsController::GetHelicopterPos(float radius) const {
    const float a = engine::Random::Range(0.0f, TWO_PI);
    const engine::Camera* camera = MainCamera();
    const float z = camera ? camera->transform()->position().z : 0.0f;
    return {std::cos(a) * radius, std::sin(a) * radius, z};
}

void UnpuzzleCarsController::RemoveRandomCar() {
    const auto* cars = ListCars();
    if (!cars) return;
    std::vector<Car*> idle;
    for (const auto& handle : *cars)
        if (Car* car = handle.Get(); car && !car->isMoving && !car->isGetOut) idle.push_back(car);
    // With no car standing on the board there is nothing to draw from.
    if (idle.empty()) return;
    RemoveCar(RandomUtils::Sample(idle));
}

// Takes the car off the board at once and lets the helicopter flight follow as pure display, so
// other cars can use the freed cell while this one is still in the air. No move is spent.
void UnpuzzleCarsController::RemoveCar(Car* car) {
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    if (!car || !level) return;
    // Set before the cars are counted below, so that this car is not among those left.
    car->isGetOut = true;
    car->RemoveCarLink(true);
    level->FreeCell(car->gridPos);
    UpdateHiddenCars();
    // Cannot be null here, as the level was found above.
    const auto* cars = ListCars();
    const int left = static_cast<int>(
        std::count_if(cars->begin(), cars->end(), [](const auto& h) { return h && !h->isGetOut; }));
    if (left == 0 && ui.setBtnHelperInteractable) ui.setBtnHelperInteractable(false);
    engine::GameObject* helicopter = level->SpawnHelicopter();
    if (!helicopter) return;
    // The helicopter is placed before it is switched on, so it does not show at its old position.
    helicopter->transform()->SetPosition(GetHelicopterPos(HELICOPTER_START_RADIUS));
    helicopter->SetActive(true);
    const engine::Handle<Car> lifted(car);
    const engine::Handle<engine::GameObject> copter(helicopter);
    const engine::Handle<UnpuzzleCarsController> self(this);
    const engine::Camera* camera = MainCamera();
    const glm::vec3 away = (camera ? camera->transform()->forward() : glm::vec3(0.0f, 0.0f, 1.0f)) +
                           GetHelicopterPos(HELICOPTER_END_RADIUS);
    auto sequence = engine::Tweens::CreateSequence();
    sequence->SetId(car->TweenRemoveID);
    // The first leg ends where the car stands now; the target is not updated during the flight.
    sequence->Append(
        engine::Tweens::DoMove(helicopter->transform(), car->transform()->position(), HELICOPTER_FLIGHT));
    sequence->AppendCallback([lifted, copter] {
        // From here on the car is a child of the helicopter, and the second leg carries it away.
        if (lifted && copter) lifted->transform()->SetParent(copter->transform(), true);
    });
    sequence->Append(engine::Tweens::DoMove(helicopter->transform(), away, HELICOPTER_FLIGHT));
    sequence->AppendCallback([lifted, copter] {
        // Switched off before OnComplete runs, which looks for helicopters that are still active.
        if (copter) copter->SetActive(false);
        if (lifted) lifted->gameObject()->SetActive(false);
    });
    sequence->OnComplete([self, left] {
        UnpuzzleCarsController* c = self.Get();
        const Unpuzzle::UnpuzzleLevel* lvl = c ? c->UnpuzzleLevel() : nullptr;
        if (!c || !lvl) return;
        const bool flying = std::any_of(lvl->helicopterList.begin(), lvl->helicopterList.end(),
                                        [](const auto& h) { return h && h->activeSelf(); });
        if (!flying && left == 0 && c->IsPlaying())
            EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
    });
}

} // namespace Zarvo::Unpuzzle
