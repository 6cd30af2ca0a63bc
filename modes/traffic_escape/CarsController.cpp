/*
 * Runs a level as a chain: a tap is filtered and becomes a helicopter lift or a drive, the drive
 * spends a move and ends in an exit callback, and the exit decides between win, loss and playing
 * on. The steps share m_NumberMove and the vehicles' isMoving and isGetOut flags. Lists are
 * fetched from the level on each call, and their handles are tested before use because a vehicle
 * may be gone. OnSpawnLevel must run once the lists are filled, since the budget and the vehicle
 * count come from them.
 */
#include "modes/traffic_escape/CarsController.h"

#include <algorithm>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/CarCollider.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Every cell a route passes, leg by leg from a leg's first cell up to, not including, its last; the
// route's final cell is never visited. fn returns false to stop.
template <class Fn> void ForEachRouteCell(const std::vector<GridPos>& route, Fn&& fn) {
    if (route.size() < 2) return;
    // For the route (0,0), (0,2), (2,2) the cells are (0,0), (0,1), then (0,2), (1,2). The corner
    // is visited once, as the first cell of its second leg, and (2,2) is left out.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const GridPos a = route[i];
        const GridPos b = route[i + 1];
        if (a == b) continue;
        const GridPos step{Sign(b.x - a.x), Sign(b.y - a.y)};
        // From (0,0) to (3,1) the step is (1,1): (0,0) and (1,1) are visited, then the row matches
        // and the leg stops. Stepping on would pass b by and never end.
        for (GridPos c = a; c != b; c += step) {
            if (!fn(c)) return;
            // A diagonal leg (never made by a route) still stops at b's row or column.
            if ((step.x != 0 && c.x == b.x) || (step.y != 0 && c.y == b.y)) break;
        }
    }
}

// The list getters return references, so without a level they need an object that outlives the
// call. One empty vector is kept per element type.
template <class T> const std::vector<T>& Empty() {
    static const std::vector<T> s_Empty;
    return s_Empty;
}

} // namespace

// Board lists --------------------------------------------------------------------------------------------

const std::vector<engine::Handle<Car>>& CarsController::ListCar() const {
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    return level ? level->listCar : Empty<engine::Handle<Car>>();
}

const std::vector<engine::Handle<House>>& CarsController::ListHouse() const {
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    return level ? level->listHouse() : Empty<engine::Handle<House>>();
}

const std::vector<engine::Handle<FireTruck>>& CarsController::ListFireTrucks() const {
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    return level ? level->listFireTruck() : Empty<engine::Handle<FireTruck>>();
}

const std::vector<engine::Handle<Car>>& CarsController::ListObstacle() const {
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    return level ? level->listObstacle : Empty<engine::Handle<Car>>();
}

const std::vector<engine::Handle<Barrier>>& CarsController::ListBarrier() const {
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    return level ? level->listBarrier : Empty<engine::Handle<Barrier>>();
}

engine::Camera* CarsController::MainCamera() const {
    const TrafficEscapeGroup* group = TrafficEscape();
    return group ? group->MainCamera() : nullptr;
}

// Level set-up and counts --------------------------------------------------------------------------------

void CarsController::OnSpawnLevel() {
    // Taps and contacts reach the rules through the colliders.
    if (const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel())
        CarCollider::AttachBoard(*level);
    const int budget = SetNumberMaxMove();
    // Both start equal and the added moves at zero, so GetMovedCount begins at 0.
    m_NumberMove = m_NumberMoveMax = budget;
    m_NumberMoveAdd = 0;
    // Fixed for the whole level: GetVehicleEscape subtracts the vehicles still on the board from
    // it.
    m_NumberCarMax = static_cast<int>(ListCar().size());
    ShowMovesLeft();
    m_CarHitObstacle.clear();
    m_CarDeadSmoke.clear();
    m_IsLockMove = false;
    m_ObstacleHitCar = nullptr;
    m_ListCarCrashA.clear();
    m_ListCarCrashB.clear();
}

// With 12 vehicles, version 1 gives 17. Otherwise, without the obstacle rule, level 8 gives 12 + 5
// = 17 and level 17 gives 12 + 1 = 13. With obstacleVer 2 and 2 obstacles it is 12 - 2 + 1 = 11 on
// every level, since obstacles alone make the budget tight.
int CarsController::NumberMaxMove(int n, int o, int difficultyVer, int obstacleVer, int playerLevel) {
    if (difficultyVer == 1) return n + 5;
    const bool isObstacleBudget = o > 0 && obstacleVer == 2;
    // The truncating remainder: the tight budget falls on levels 7, 17, 27 ... of the progression.
    const bool isTight = (playerLevel - 7) % 10 == 0 || isObstacleBudget;
    return n - (obstacleVer == 2 ? o : 0) + (isTight ? 1 : 5);
}

int CarsController::SetNumberMaxMove() const {
    const auto& cars = ListCar();
    const int n = static_cast<int>(cars.size());
    int o = 0;
    for (const engine::Handle<Car>& obstacle : ListObstacle())
        if (obstacle && obstacle->objectType == "O") ++o;
    const Zarvo::Game* game = Game();
    return NumberMaxMove(n, o, game->difficultyVer, game->obstacleVer, PlayerData()->level);
}

// Counts what is left rather than what has gone, so a destroyed vehicle, whose handle is empty,
// counts as escaped. With 10 at the start and 6 not yet out, the result is 4.
int CarsController::GetVehicleEscape() const {
    int notOut = 0;
    for (const engine::Handle<Car>& car : ListCar())
        if (car && !car->isGetOut) ++notOut;
    return m_NumberCarMax - notOut;
}

// Idle means neither moving nor out. Whether the camera sees the vehicle plays no part, unlike in
// GetNotMovingCarCount.
bool CarsController::IsHaveCarIdle() const {
    const auto& cars = ListCar();
    return std::any_of(cars.begin(), cars.end(),
                       [this](const engine::Handle<Car>& car) { return car && IsIdle(*car); });
}

// Taps and starts ----------------------------------------------------------------------------------------

void CarsController::OnTapCar(TrafficEscapeObject& object) {
    if (object.isMoving || object.isLockClick || object.isGetOut) return;
    // With more than one finger down the tap is dropped before the sound, as it is for a vehicle
    // already moving, locked or out.
    if (engine::Input::touchCount() > 1) return;
    // Sounds before any start condition: a refused tap still answers.
    EventController::RaiseEvent(SOUND_TAP_CAR, EventParam());
    Car* car = dynamic_cast<Car*>(&object);
    if (!car) return; // a barrier's collider
    Zarvo::Game* game = Game();
    if (game->isUsingHelicopter) {
        // The helicopter stays armed after such a tap, so the player can still pick another
        // vehicle.
        if (car->IsBulldozer() || car->IsObstacle()) return;
        // Cleared before the lift, so the next tap starts an ordinary drive.
        game->isUsingHelicopter = false;
        // The screen's buttons unlock first, so the lift of the last vehicle can switch the boosters off.
        if (ui.usingHelicopter) ui.usingHelicopter(false);
        RemoveCar(*car);
        return;
    }
    StartMoveCar(*car);
}

// The no-move mode needs a move left too; it passes because its drives never spend one. isMoving
// is not tested here: for taps, OnTapCar has done that.
bool CarsController::CanStartMoveCar(const Car& car) const {
    const IGamePlay* gamePlay = GamePlayState();
    return gamePlay && gamePlay->IsPlaying() && !m_IsLockMove && !car.isGetOut && m_NumberMove > 0;
}

void CarsController::StartMoveCar(Car& car) {
    if (car.IsObstacle() || !CanStartMoveCar(car)) return;
    if (PlayerData()->isHaveVibrate) EventController::RaiseEvent(VIBRATE_MEDIUM, EventParam());
    if (IGamePlay* gamePlay = GamePlayState())
        gamePlay->TutorialCarClick(Game()->difficultyVer == 3 ? 1 : 2, TUTORIAL_CAR_MOVE);
    m_IsLockMove = false;
    car.OnStartMoveCar();
    // The move is spent before the tween is made, so HandleCarExit compares a budget that already
    // includes this drive.
    UpdateUIForCarMovement();
    // The way to the house as the board stands now.
    if (auto* truck = dynamic_cast<FireTruck*>(&car)) truck->FindPath();
    // The tween may outlast the controller or the vehicle. Handles let the callback notice that
    // and do nothing, where plain pointers would dangle.
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> moving(&car);
    car.CreateMovementTween([self, moving] {
        CarsController* controller = self.Get();
        Car* exiting = moving.Get();
        if (controller && exiting) controller->HandleCarExit(*exiting);
    });
    CheckCarWillMeetBarrier(car);
}

void CarsController::UpdateUIForCarMovement() {
    const IGamePlay* gamePlay = GamePlayState();
    // Without a play state the move is spent as well.
    if (!gamePlay || !gamePlay->isNoMoveMode()) m_NumberMove -= 1;
    ShowMovesLeft();
    const auto& cars = ListCar();
    const bool isAnyVisible = std::any_of(cars.begin(), cars.end(), [this](const engine::Handle<Car>& car) {
        return car && IsVisible(car->transform());
    });
    // The button is only ever switched off here, once no listed vehicle is in view.
    if (!isAnyVisible && ui.setBtnHelperInteractable) ui.setBtnHelperInteractable(false);
}

// Barrier mode -------------------------------------------------------------------------------------------

void CarsController::CheckCarWillMeetBarrier(Car& car) {
    const IGamePlay* gamePlay = GamePlayState();
    if (!gamePlay || gamePlay->GetGamePlayMode() != GamePlayMode::Barrier) return;
    if (IsPathMeetBarrier(car, false))
        car.isWaitPassBarrier = true;
    else
        ToggleAllBarrier();
}

// Each barrier flips its own state, so on a mixed board the open ones close while the closed ones
// open.
void CarsController::ToggleAllBarrier() {
    const IGamePlay* gamePlay = GamePlayState();
    if (!gamePlay || gamePlay->GetGamePlayMode() != GamePlayMode::Barrier) return;
    for (const engine::Handle<Barrier>& barrier : ListBarrier())
        if (barrier) barrier->SetOpenClose(!barrier->IsOpen(), false);
}

// True when a barrier is the first thing on the route. If an idle vehicle stands on the second
// cell and a barrier on the fifth, the vehicle is met first and the answer is false.
bool CarsController::IsPathMeetBarrier(Car& car, bool isCheckBarrierClose) {
    if (!car.carInfo) return false;
    const std::vector<GridPos>& route = car.carInfo->path;
    std::vector<TrafficEscapeObject*> candidates;
    for (const engine::Handle<Barrier>& barrier : ListBarrier())
        if (barrier) candidates.push_back(barrier.Get());
    // A vehicle that is driving or out is no candidate, so it cannot hide a barrier behind it.
    for (const engine::Handle<Car>& other : ListCar())
        if (other && IsIdle(*other)) candidates.push_back(other.Get());

    for (const engine::Handle<Barrier>& handle : ListBarrier()) {
        Barrier* barrier = handle.Get();
        if (!barrier || !barrier->IsBarrier()) continue;
        if (isCheckBarrierClose && barrier->IsOpen()) continue;
        if (barrier->isMoving || barrier->isGetOut || !barrier->gameObject()->activeSelf()) continue;
        if (!barrier->IsOverlapPath(route)) continue;
        // The list depends on the route and the candidates, not on this barrier, so the first
        // barrier that gets here settles the answer for all.
        std::vector<TrafficEscapeObject*> met = IsOverlapPath(route, candidates);
        // When car itself is idle it is among the candidates, and its own cells on the route would
        // put it ahead of the barrier.
        std::erase(met, static_cast<TrafficEscapeObject*>(&car));
        return !met.empty() && met.front()->IsBarrier();
    }
    return false;
}

// An object covering several cells is entered once, at the first cell met. Objects sharing a cell
// keep the order of listObj, which in IsPathMeetBarrier puts barriers before vehicles. The route's
// final cell is not tested, as ForEachRouteCell stops short of it.
std::vector<TrafficEscapeObject*>
CarsController::IsOverlapPath(const std::vector<GridPos>& otherPath,
                              const std::vector<TrafficEscapeObject*>& listObj) {
    std::vector<TrafficEscapeObject*> met;
    ForEachRouteCell(otherPath, [&](GridPos cell) {
        for (TrafficEscapeObject* object : listObj) {
            if (!object) continue;
            const auto& cells = object->ListGridOverLap();
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) continue;
            if (std::find(met.begin(), met.end(), object) == met.end()) met.push_back(object);
        }
        return true;
    });
    return met;
}

int CarsController::GetNotMovingCarCount() const {
    int count = 0;
    for (const engine::Handle<Car>& car : ListCar())
        if (car && !car->isMoving && IsVisible(car->transform())) ++count;
    return count;
}

// Exits and the move budget ------------------------------------------------------------------------------

GamePlayMatch* CarsController::MatchRow() const {
    const IGamePlay* gamePlay = GamePlayState();
    const TrafficEscapeGroup* group = TrafficEscape();
    if (!gamePlay) return nullptr;
    // Either the mode or the group's boss flag makes a match level. A row that is hidden, itself
    // or through a parent, counts as none.
    const bool isMatch =
        Game()->IsMatchLevel(gamePlay->GetGamePlayMode()) || (group && group->isBossMatchLevel);
    engine::GameObject* row = gamePlay->GamePlayMatch();
    if (!isMatch || !row || !row->activeInHierarchy()) return nullptr;
    return row->GetComponent<GamePlayMatch>();
}

void CarsController::HandleCarExit(Car& car) {
    // Set before the counting below, so this vehicle is not among the remaining ones.
    car.isGetOut = true;
    HandleCarExitParticle(car);
    // Both counts before anything below can change the board.
    int remaining = 0;
    int idle = 0;
    for (const engine::Handle<Car>& other : ListCar()) {
        if (!other) continue;
        if (!other->isGetOut) ++remaining;
        if (!other->isMoving && IsVisible(other->transform())) ++idle;
    }
    IGamePlay* gamePlay = GamePlayState();
    if (car.objectType == "C")
        if (GamePlayMatch* row = MatchRow())
            row->OnSpawnPlane(car.transform()->position().x > 0.0f, car.clrID);
    // A saved board restores without it.
    if (gamePlay && gamePlay->isNormalMode()) PlayerData()->AddCarOut(car.gameObject()->name());
    // The match row and the saved board have been told by now, even if the game is already over;
    // only the sound and the result are held back.
    if (!gamePlay || gamePlay->IsGameOver()) return;

    EventController::RaiseEvent(SOUND_CAR_OUT, EventParam());
    // The win is tested first, so the last vehicle leaving on the last move wins although
    // m_NumberMove is 0. With no moves left but the other vehicles all still driving, nothing is
    // raised yet: their own exits decide.
    if (remaining == 0)
        EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
    else if (idle > 0 && m_NumberMove == 0)
        RaiseLose(LoseType::OutOfMoves);
}

void CarsController::HandleCarExitParticle(Car& car) {
    engine::GameObject* puff = TakeCarOutPuff();
    if (!puff) {
        if (emotes.spawnEmoteHappy) emotes.spawnEmoteHappy(car);
        return;
    }
    // Behind the vehicle: further back when it leaves upwards, where its body trails below the nose.
    const glm::vec3 u = car.transform()->up();
    // A vehicle at (3,5) pointing up gets its puff 2 units lower, at (3,3). Pointing down it is at
    // the vehicle's own position, and sideways it trails by a quarter unit.
    const float k = u.y < -0.1f ? 0.0f : (u.y > 0.1f ? 2.0f : 0.25f);
    const glm::vec3 p = car.transform()->position();
    // Depth and rotation come from the template, since a vehicle's depth could put the puff under
    // the road.
    puff->transform()->SetPosition({p.x - k * u.x, p.y - k * u.y, m_CarOutPuffZ});
    puff->transform()->SetRotation(m_CarOutPuffRotation);
    puff->SetActive(true);
    if (emotes.spawnEmoteHappy) emotes.spawnEmoteHappy(car);
    const engine::Handle<engine::GameObject> handle(puff);
    // Real time: a paused time scale does not keep the puff on the board.
    engine::Tweens::DelayedCall(
        EFFECT_LIFETIME,
        [handle] {
            if (engine::GameObject* o = handle.Get()) o->SetActive(false);
        },
        true);
}

engine::GameObject* CarsController::TakeCarOutPuff() {
    // A puff shows for a second and is used again: a copy costs a walk of the whole scene.
    std::erase_if(m_CarOutPuffs, [](const engine::Handle<engine::GameObject>& puff) { return !puff; });
    for (const engine::Handle<engine::GameObject>& puff : m_CarOutPuffs)
        if (!puff->activeSelf()) return puff.Get();
    if (prefabCarOutParticle.empty() || !engine::Templates::Has(prefabCarOutParticle)) return nullptr;
    engine::GameObject* puff = engine::Templates::Instantiate(prefabCarOutParticle);
    if (!puff) return nullptr;
    // Read while the copy still has the template's pose, because HandleCarExitParticle overwrites
    // it on each use.
    m_CarOutPuffZ = puff->transform()->position().z;
    m_CarOutPuffRotation = puff->transform()->rotation();
    // Kept off until it has been placed. The list grows only when every puff in it is showing.
    puff->SetActive(false);
    m_CarOutPuffs.emplace_back(puff);
    return puff;
}

// Vehicles still driving do not count as waiting. If there are no others, no loss is raised here
// and their exits decide.
void CarsController::CheckRunOutOfMove() {
    if (m_NumberMove > 0) return;
    const auto& cars = ListCar();
    if (std::any_of(cars.begin(), cars.end(),
                    [this](const engine::Handle<Car>& car) { return car && IsIdle(*car); }))
        RaiseLose(LoseType::OutOfMoves);
}

// A gift raises the added total too, so GetMovedCount stays put: with a maximum of 15 and 3 left,
// adding 5 gives 15 + 5 - 8 = 12, as before. A decrease counts as moves made: taking 5 from 3
// stops at 0 and gives 15.
void CarsController::AddMove(int addMove, bool isDecrease) {
    m_NumberMove += addMove;
    if (!isDecrease) m_NumberMoveAdd += addMove;
    m_NumberMove = std::max(0, m_NumberMove);
    ShowMovesLeft();
}

// Tests the transform's position alone, not the body's extent, and the screen's edges count as
// inside. Without a camera nothing is visible.
bool CarsController::IsVisible(const engine::Transform* t) const {
    if (!t || !t->gameObject()->activeSelf()) return false;
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(t->position());
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

// Not the opposite of IsVisible: the nose is tested here, so a vehicle can be out while its
// position is still in view. Without a camera both are false.
bool CarsController::IsGetOut(const Car& car) const {
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const glm::vec3 nose = car.transform()->position() + Car::NOSE_OFFSET * car.transform()->up();
    const glm::vec3 v = camera->WorldToViewportPoint(nose);
    return v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f;
}

void CarsController::FinalizeCarMovement(Car& car) {
    car.isMoving = false;
    // Once inactive the vehicle fails IsVisible, so clearing isMoving does not make it count as
    // waiting in the exit tests.
    SetActive(car.gameObject(), false);
    m_IsLockMove = false;
}

// Stored side by side as given; neither null nor repeated entries are filtered.
void CarsController::AddToListResetObject(TrafficEscapeObject* obj1, TrafficEscapeObject* obj2) {
    m_ListResetObject.emplace_back(obj1);
    m_ListResetObject.emplace_back(obj2);
}

// Effects and events -------------------------------------------------------------------------------------

engine::GameObject* CarsController::SpawnEffect(const std::string& prefab, engine::Transform* parent,
                                                float lifetime) const {
    if (prefab.empty() || !engine::Templates::Has(prefab)) return nullptr;
    engine::GameObject* effect = engine::Templates::Instantiate(prefab, parent);
    // A negative lifetime leaves the effect to the caller, who then has to remove it.
    if (!effect || lifetime < 0.0f) return effect;
    const engine::Handle<engine::GameObject> handle(effect);
    // Real time: a paused time scale does not keep effects on the board.
    engine::Tweens::DelayedCall(
        lifetime,
        [handle] {
            // The effect may already be gone, for instance together with its parent.
            if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
        },
        true);
    return effect;
}

void CarsController::RegisterEffectTemplates() {
    engine::Templates::Register(PARTICLE_CAR_OUT, [](engine::Scene& s) {
        engine::GameObject* root = s.CreateGameObject("CarOutParticle");
        // Above the road, under the camera.
        root->transform()->SetLocalPosition({0.0f, 0.0f, -0.3f});
        auto* ps = root->AddComponent<engine::ParticleSystem>();
        ps->main.duration = 0.6f;
        ps->main.loop = false;
        // The longest particle lives 0.7 s, less than EFFECT_LIFETIME, so the puff has faded by
        // the time it is hidden for reuse.
        ps->main.startLifetime = engine::ParticleRange(0.35f, 0.7f);
        ps->main.startSpeed = engine::ParticleRange(0.6f, 1.4f);
        ps->main.startSize = engine::ParticleRange(0.2f, 0.4f);
        ps->main.startColor = engine::Color(0.92f, 0.92f, 0.95f, 0.85f);
        // Matches the real-time call that hides the puff. On scaled time, a pause would let it be
        // hidden before it had played.
        ps->main.useUnscaledTime = true;
        // Nothing is emitted over time: the puff is the single burst of 10 at the start.
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {{0.0f, 10}};
        ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
        ps->shape.radius = 0.2f;
        ps->renderer.fadeOut = true;
        ps->renderer.sortingOrder = 3;
        return root;
    });
}

void CarsController::ShowMovesLeft() const {
    if (ui.setMovesLeft) ui.setMovesLeft(m_NumberMove);
}

// Changes no state here; the event carries this controller and the reason to its listeners.
void CarsController::RaiseLose(LoseType loseType) {
    EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE, EventParam(Boxed(this), Boxed(loseType)));
}

} // namespace Zarvo::TrafficEscape
