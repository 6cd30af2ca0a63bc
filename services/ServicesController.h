#pragma once
// The services hub: owns the platform services behind the program's own interfaces. This build
// holds what the core needs so far; ads, analytics and purchases arrive with the services.
#include <functional>
#include <string>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "services/ServicesConfig.h"

namespace Zarvo {

class ServicesController : public _BaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate,
                           public IEventPauseApp,
                           public IEventQuitApp {
public:
    ServicesConfig config;

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    // No ad network here: the reward is granted at once, as with the no-ads switch.
    void ShowRewardAds(const std::function<void()>& closeCallback, const std::function<void()>& skipCallback,
                       bool isResetInterCD);
    // Never shows an interstitial here; the caller's next step runs at once.
    bool ShowFullAdsWithTime(float timeCondition, const std::function<void()>& closeCallback,
                             const std::function<void()>& canShowCallback, const std::string& position = "");
};

} // namespace Zarvo
