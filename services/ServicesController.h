#pragma once
// The services hub: owns the platform services behind the program's own interfaces. This build
// holds what the core needs so far; ads, analytics and purchases arrive with the services.
//
// The basic services are bound once, on first use of any of them: JSON = JsonTextModule, duration
// formatter = TimeModule, plain store = PlayerPrefsModule, enciphered store = SecurePlayerPrefsModule,
// both stores over the one JSON service and the one device store.
#include <functional>
#include <memory>
#include <string>

#include "core/data/IDataService.h"
#include "core/data/IJsonService.h"
#include "core/data/ITimeService.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

class AnalyticEvent;
class AnalyticSaveData;
class ServiceData;

class ServicesController : public _BaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate,
                           public IEventPauseApp,
                           public IEventQuitApp {
public:
    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";
    static constexpr const char* ANALYTIC_EVENT_DATA_KEY = "AnalyticEventData";

    ServicesConfig config;

    ServicesController();
    ~ServicesController() override;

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

    // Tracking events. No analytics sink in this build: each push is logged with its name, value and
    // parameters, and never fails for the caller.
    void PushEvent(const AnalyticEvent& evt);
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param = {});
    // An analytics user property; logged in this build.
    void SetUserProperty(const std::string& name, const std::string& property);
    // No review service in this build: nothing happens.
    void RateUs();

    // The enciphered store; the basic services are bound first when they are not yet.
    IDataService& DataSecure();
    // The plain store; the basic services are bound first when they are not yet.
    IDataService& DataNormal();
    const IJsonService& JsonService();
    ITimeService& TimeService();

    // Writes "ServiceData" and "AnalyticEventData" into the enciphered store, then saves the plain store and
    // the enciphered store. Stores on one device store are saved by one write, so a whole save is one
    // transaction. False when a save failed (logged by the store).
    bool SaveData();

    // Puts other stores in place of the basic ones (tests, tools). sameDevice: both sit on one device store,
    // so one Save writes both. The services' records are read again from the new enciphered store.
    void SetDataServices(std::shared_ptr<IDataService> normal, std::shared_ptr<IDataService> secure,
                         bool sameDevice);

    ServiceData& GetServiceData();
    AnalyticSaveData& GetAnalyticSaveData();

private:
    void InitBasicServices();
    void LoadServiceRecords();

    bool m_IsBasicServicesBound = false;
    bool m_StoresShareDevice = false;
    std::shared_ptr<const IJsonService> m_JsonService;
    std::shared_ptr<ITimeService> m_TimeService;
    std::shared_ptr<IDataService> m_DataNormal;
    std::shared_ptr<IDataService> m_DataSecure;
    std::shared_ptr<ServiceData> m_ServiceData;
    std::shared_ptr<AnalyticSaveData> m_AnalyticSaveData;
};

} // namespace Zarvo
