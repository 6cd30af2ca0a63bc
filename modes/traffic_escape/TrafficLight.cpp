/*
 * Runs the green and red phases of a traffic light and settles what a car pays for running the
 * red. Update feeds frame time to Cycle, which spends the two timers kept in TrafficLightInfo and
 * then passes the lamp state and count-down texts back to it. isStartDelayRed carries the current
 * phase from frame to frame. A contact enters through TrafficLightCollder and ends in
 * TrafficLight::GetHit.
 */
#include "modes/traffic_escape/TrafficLight.h"

#include <string>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficLightInfo.h"

namespace Zarvo::TrafficEscape {

namespace {

// "GO!" / "STOP!" for the first second of a phase, then the whole seconds left counted down to 1.
std::string CountText(float left, float phase, const char* start) {
    // With a 4 second phase, 4.0 down to 3.0 left gives the word, 2.5 gives 3 and 0.5 gives 1. The
    // cast truncates towards zero, so a timer slightly below zero still reads 1.
    if (left >= phase - 1.0f) return start;
    return std::to_string(static_cast<int>(left) + 1);
}

} // namespace

TrafficLightInfo* TrafficLight::Info() const {
    return GetComponent<TrafficLightInfo>();
}

void TrafficLight::Update() {
    if (isMove) Cycle(engine::Time::deltaTime());
}

void TrafficLight::Cycle(float deltaTime) {
    TrafficLightInfo* info = Info();
    if (!info) return;
    if (info->time > 0.0f) {
        info->time -= deltaTime;
        isStartDelayRed = false;
    } else {
        // The flag is still false on the first red frame, so the red timer is refilled once per
        // phase, not on every frame.
        if (!isStartDelayRed) info->delayTime = info->maxTimeRedLight;
        isStartDelayRed = true;
        // The frame that ends the red phase still shows red.
        if (info->delayTime > 0.0f)
            info->delayTime -= deltaTime;
        else
            info->time = info->maxTime;
    }
    info->SetGreenLight(!isStartDelayRed);
    info->greenText = CountText(info->time, info->maxTime, TrafficLightInfo::TEXT_GO);
    info->redText = CountText(info->delayTime, info->maxTimeRedLight, TrafficLightInfo::TEXT_STOP);
}

void TrafficLight::GetHit(Car& car) {
    if (PlayerData()->isHaveVibrate)
        EventController::RaiseEvent(CarsController::VIBRATE_MEDIUM, EventParam());
    if (Game()->CollisionVer == 2) {
        car.OnStopCarMovement();
        EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE,
                                    EventParam(Boxed(this), Boxed(LoseType::RedLight)));
        return;
    }
    const TrafficEscapeGroup* group = TrafficEscape();
    if (CarsController* controller = group ? group->carsController.Get() : nullptr) {
        // The moves are taken first so that the check below sees the reduced count.
        controller->AddMove(-RED_LIGHT_MOVES, true);
        controller->CheckRunOutOfMove();
    }
    if (TrafficLightInfo* info = Info()) info->HitEffect(car.transform());
}

void TrafficLightCollder::GetHit(Car& car) {
    // The type is qualified because the member TrafficLight hides the class name in this scope.
    if (TrafficEscape::TrafficLight* light = TrafficLight.Get()) light->GetHit(car);
}

} // namespace Zarvo::TrafficEscape
