#include "services/ServicesController.h"

#include "core/framework/Controllers.h"
#include "engine/GameObject.h"

namespace Zarvo {

void ServicesController::LocateController() { Controllers::Add<ServicesController>(this); }
bool ServicesController::IsActive() { return gameObject()->activeSelf(); }
void ServicesController::OnEventRaise(const std::string&, EventParam) {}
void ServicesController::BehaviourAwake() {}
void ServicesController::BehaviourStart() {}
void ServicesController::BehaviourUpdate(float) {}
void ServicesController::BehaviourPauseApp(bool) {}
void ServicesController::BehaviourQuitApp() {}

void ServicesController::ShowRewardAds(const std::function<void()>& closeCallback, const std::function<void()>&,
                                       bool) {
    if (closeCallback) closeCallback();
}

bool ServicesController::ShowFullAdsWithTime(float, const std::function<void()>& closeCallback,
                                             const std::function<void()>&, const std::string&) {
    if (closeCallback) closeCallback();
    return false;
}

} // namespace Zarvo
