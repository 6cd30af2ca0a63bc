// The cars controller's hit operations, and the collision handling's own pieces (CarCollision.h).
#include "modes/traffic_escape/CarCollision.h"

#include <utility>
#include <vector>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"
#include "core/ui/ScreenEffect.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/CarsController.h"

namespace Zarvo::TrafficEscape {

namespace {

constexpr const char* EVENT_VIBRATE_HEAVY = "VIBRATE_HEAVY";

bool IsVibrateOn() {
    const PlayerSecret* profile = _BaseBehaviour::PlayerData();
    return profile && profile->isHaveVibrate;
}

GamePlayMode CurrentMode() {
    const IGamePlay* gamePlay = _BaseBehaviour::GamePlayState();
    return gamePlay ? gamePlay->GetGamePlayMode() : GamePlayMode::Normal;
}

int CollisionVer() {
    const Zarvo::Game* game = _BaseBehaviour::Game();
    return game ? game->CollisionVer : 1;
}

void RaiseLevelLose(CarsController& controller, LoseType loseType) {
    EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE, EventParam(Boxed(&controller), Boxed(loseType)));
}

void DestroyLater(engine::GameObject* object, float delay) {
    const engine::Handle<engine::GameObject> handle(object);
    // Real time, and not tied to the level: a copy outlives no level by more than its delay.
    engine::Tweens::DelayedCall(
        delay,
        [handle] {
            if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
        },
        true);
}

engine::GameObject* Instantiate(const std::string& path) {
    if (path.empty() || !engine::Templates::Has(path)) return nullptr;
    return engine::Templates::Instantiate(path);
}

// A copy of a template at the point its local position gives in car's space, turned by the template's
// local rotation (as its own, under parent when given).
engine::GameObject* SpawnAtCar(const std::string& path, const engine::Component& car,
                               engine::Transform* parent) {
    engine::GameObject* o = Instantiate(path);
    if (!o) return nullptr;
    engine::Transform* t = o->transform();
    const glm::vec3 localPosition = t->localPosition();
    const glm::quat localRotation = t->localRotation();
    if (parent) t->SetParent(parent, false);
    t->SetPosition(car.transform()->TransformPoint(localPosition));
    t->SetLocalRotation(localRotation);
    return o;
}

// Effect templates ------------------------------------------------------------------------------------

// A burst that plays once; its copies are destroyed by a timer.
engine::GameObject* BuildBurst(engine::Scene& s, const char* name, const engine::Color& color, int count,
                               float speed, float size, float lifetime, const glm::vec3& localPosition) {
    engine::GameObject* root = s.CreateGameObject(name);
    root->transform()->SetLocalPosition(localPosition);
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.loop = false;
    ps->main.startLifetime = engine::ParticleRange(lifetime * 0.5f, lifetime);
    ps->main.startSpeed = engine::ParticleRange(speed * 0.5f, speed);
    ps->main.startSize = engine::ParticleRange(size * 0.6f, size);
    ps->main.startColor = color;
    ps->main.useUnscaledTime = true;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, count}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.15f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = 3;
    return root;
}

engine::GameObject* BuildSmoke(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject("CarSmokeDeadParticle");
    // Over the middle of a car: the nose is the object's origin and the body lies behind it.
    root->transform()->SetLocalPosition({0.0f, -0.5f, -0.6f});
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    ps->main.startLifetime = engine::ParticleRange(0.8f, 1.4f);
    ps->main.startSpeed = engine::ParticleRange(0.2f, 0.5f);
    ps->main.startSize = engine::ParticleRange(0.25f, 0.45f);
    ps->main.startColor = engine::Color(0.35f, 0.35f, 0.38f, 0.8f);
    ps->main.useUnscaledTime = true;
    ps->emission.rateOverTime = 8.0f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 20.0f;
    ps->shape.radius = 0.15f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = 3;
    return root;
}

} // namespace

void CarCollision::RegisterEffectTemplates() {
    engine::Templates::Register(PARTICLE_CAR_HIT, [](engine::Scene& s) {
        return BuildBurst(s, "CarHitParticle", engine::Color(1.0f, 0.85f, 0.3f, 1.0f), 12, 3.0f, 0.18f, 0.4f,
                          {0.0f, 0.0f, 0.0f});
    });
    engine::Templates::Register(PARTICLE_CAR_EXPLODE, [](engine::Scene& s) {
        return BuildBurst(s, "CarExplodeParticle", engine::Color(1.0f, 0.45f, 0.1f, 1.0f), 24, 4.0f, 0.3f,
                          0.6f, {0.0f, -0.5f, -0.5f});
    });
    engine::Templates::Register(PARTICLE_CAR_SMOKE_DEAD, BuildSmoke);
}

// Contacts with walkers and red lights -----------------------------------------------------------------

void CarCollision::CarHitPedestrian(CarsController& controller, Car& car, IPedestrianHit& pedestrian) {
    controller.SetLockMove(true);
    controller.CarHitObstacle().emplace_back(&car);
    car.OnStopCarMovement();
    pedestrian.GetHit(car.carInfo ? car.carInfo->directionVector : car.transform()->up());
}

void CarCollision::CarHitTrafficLight(CarsController& controller, Car& car, ITrafficLightHit& light) {
    // On the hit list even when the light lets it drive on: a revive skips it once it has left the board.
    controller.CarHitObstacle().emplace_back(&car);
    if (UIGroup* ui = Pool::Find<UIGroup>())
        if (ScreenEffect* flash = ui->ScreenEffect.Get()) flash->PlayEffect();
    if (controller.ui.minusMoveEffect) controller.ui.minusMoveEffect();
    light.GetHit(car);
}

// The controller's hit operations ----------------------------------------------------------------------

void CarsController::StopMoveCar(Car& car, Car& carGetHit, const glm::vec3& hitPos) {
    if (!car.isMoving) return;
    car.isLockClick = true;
    carGetHit.isLockClick = true;
    if (car.IsBulldozer() && carGetHit.IsObstacle()) {
        BulldozerHitObstacle(car, carGetHit);
        return;
    }
    EventController::RaiseEvent(EVENT_VIBRATE_HEAVY, EventParam());
    if (emotes.spawnEmoteAngry) emotes.spawnEmoteAngry(car, carGetHit.transform()->position());
    car.OnStopCarMovement();
    HandleCollisionEffect(hitPos);
    if (carGetHit.IsObstacle()) {
        m_CarHitObstacle.emplace_back(&car);
        m_ObstacleHitCar = &carGetHit;
        HandleCarHitObstacle(car);
        return;
    }
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> moving(&car), struck(&carGetHit);
    car.PerformHitReaction(carGetHit, [self, moving, struck] {
        if (self && moving && struck) self->FinishCollision(*moving, *struck);
    });
}

void CarsController::BulldozerHitObstacle(Car& car, Car& carGetHit) {
    m_IsLockMove = false;
    carGetHit.transform()->SetParent(car.transform(), true);
    carGetHit.isGetOut = true;
    if (CurrentMode() == GamePlayMode::Normal)
        if (PlayerSecret* profile = PlayerData()) profile->AddCarOut(carGetHit.gameObject()->name());
    bool isCarried = false;
    for (const auto& obstacle : car.listObstacle)
        isCarried = isCarried || obstacle.Get() == &carGetHit;
    if (!isCarried) car.listObstacle.emplace_back(&carGetHit);
    // Every carried obstacle rides at one point on the bulldozer.
    for (const auto& obstacle : car.listObstacle)
        if (obstacle) obstacle->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
}

void CarsController::HandleCarHitObstacle(Car& car) {
    SpawnParticleExplode(car);
    SpawnCarDeadSmoke(car);
    m_IsLockMove = true;
    const engine::Handle<CarsController> self(this);
    const engine::Handle<Car> wreck(&car);
    // The wreck dies with its board: a loss still pending then belongs to a level that is gone.
    engine::Tweens::DelayedCall(
        CarCollision::TIME_LOSE_OBSTACLE,
        [self, wreck] {
            if (self && wreck) RaiseLevelLose(*self, LoseType::DontHitObstacle);
        },
        true);
}

void CarsController::FinishCollision(Car& car, Car& carGetHit) {
    const int collisionVer = CollisionVer();
    if ((CurrentMode() == GamePlayMode::FatalCrash || collisionVer == 2) && m_NumberMove >= 1) {
        SpawnCarDeadSmoke(car);
        m_ListCarCrashA.emplace_back(&car);
        m_ListCarCrashB.emplace_back(&carGetHit);
        RaiseLevelLose(*this, collisionVer == 2 ? LoseType::InstantDead : LoseType::Fatal);
        return;
    }
    car.ResetCar();
    carGetHit.ResetCar();
    m_IsLockMove = false;
    if (m_NumberMove == 0) RaiseLevelLose(*this, LoseType::OutOfMoves);
}

void CarsController::HandleCarHitBarrier(Car& car, TrafficEscapeObject& /*barrier*/) {
    car.OnStopCarMovement();
    if (IsVibrateOn()) EventController::RaiseEvent(CarsController::VIBRATE_MEDIUM, EventParam());
    SpawnParticleExplode(car);
    m_CarHitObstacle.emplace_back(&car);
    RaiseLevelLose(*this, LoseType::Barrier);
}

// Effects ----------------------------------------------------------------------------------------------

void CarsController::HandleCollisionEffect(const glm::vec3& hitPos) {
    engine::GameObject* o = Instantiate(prefabCarHitParticle);
    if (!o) return;
    o->transform()->SetPosition(hitPos);
    DestroyLater(o, CarCollision::TIME_EFFECT);
}

void CarsController::SpawnParticleExplode(engine::Component& car) {
    if (engine::GameObject* o = SpawnAtCar(prefabCarExplodeParticle, car, nullptr))
        DestroyLater(o, CarCollision::TIME_EFFECT);
}

void CarsController::SpawnCarDeadSmoke(Car& car) {
    if (engine::GameObject* o = SpawnAtCar(prefabCarSmokeDeadParticle, car, car.transform()))
        m_CarDeadSmoke.emplace_back(o->transform());
}

void CarsController::KillCarDeadSmoke() {
    for (const auto& smoke : m_CarDeadSmoke)
        if (engine::Transform* t = smoke.Get()) t->gameObject()->scene().Destroy(t->gameObject());
    m_CarDeadSmoke.clear();
}

// Revive and continue ----------------------------------------------------------------------------------

void CarsController::SetRevive() {
    m_IsLockMove = false;
    std::vector<engine::Handle<Car>> hit;
    hit.swap(m_CarHitObstacle);
    // A vehicle that has left the board since it was listed (one that ran a red light and drove on, an
    // obstacle a bulldozer carried off) stays out: a reset would bring the obstacles it carried back as
    // not out but switched off, and they would hold the win back for good.
    for (const auto& car : hit)
        if (car && !car->isGetOut) car->ResetCar();
    if (m_ObstacleHitCar && !m_ObstacleHitCar->isGetOut) m_ObstacleHitCar->ResetCar();
    KillCarDeadSmoke();
}

void CarsController::SetContinue() {
    m_IsLockMove = false;
    std::vector<engine::Handle<Car>> a, b;
    a.swap(m_ListCarCrashA);
    b.swap(m_ListCarCrashB);
    for (const auto& car : a)
        if (car) car->ResetCar();
    for (const auto& car : b)
        if (car) car->ResetCar();
    KillCarDeadSmoke();
}

} // namespace Zarvo::TrafficEscape
