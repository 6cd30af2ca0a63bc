#pragma once
// The services hub: owns the platform services behind the program's own interfaces. This build
// holds what the core needs so far; analytics and purchases arrive with the services. Ads run on the
// simulated network (services/sim), one at a time, on real time.
//
// The basic services are bound once, on first use of any of them: JSON = JsonTextModule, duration
// formatter = TimeModule, plain store = PlayerPrefsModule, enciphered store = SecurePlayerPrefsModule,
// both stores over the one JSON service and the one device store.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data/IDataService.h"
#include "core/data/IJsonService.h"
#include "core/data/ISaveServices.h"
#include "core/data/ITimeService.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

class AdSimulator;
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
                           public IEventQuitApp,
                           public ISaveServices {
public:
    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";
    static constexpr const char* ANALYTIC_EVENT_DATA_KEY = "AnalyticEventData";
    static constexpr const char* PUSH_SHOW_INTER = "Service.PUSH_SHOW_INTER";
    static constexpr const char* EVENT_SHOW_FULL_AD = "show_full_ad";
    static constexpr const char* EVENT_SHOW_REWARD_AD = "show_reward_ad";
    // Plain-store key prefix of the per-install counts of shown ads ("EventCount.show_full_ad").
    static constexpr const char* EVENT_COUNT_PREFIX = "EventCount.";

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

    // A rewarded ad. With the no-ads switch or the service record's reward-free flag, closeCallback runs at
    // once. No rewarded ad loaded: the "not ready" toast, no callback. Otherwise the ad runs; watched to the
    // end it sends "show_reward_ad" (and "reward_<n>" at every 5th up to 95), restarts the interstitial
    // cool-down when isResetInterCD and calls closeCallback; closed early it calls skipCallback (may be
    // empty). Refused with a log and no callback while another ad runs, so a reward is never paid twice.
    void ShowRewardAds(const std::function<void()>& closeCallback, const std::function<void()>& skipCallback,
                       bool isResetInterCD);
    // An interstitial, when no gate stops it: the no-ads flags, the level by Game.SfaVer, and the cool-down
    // (timeCondition real seconds since the last one; the first of a run always passes). Stopped: close runs
    // at once and the answer is false. Shown: the time is recorded, "show_full_ad" sent with the position,
    // "Service.PUSH_SHOW_INTER" raised (counts 1 to 99), canShow called, then close when the ad ends; the
    // answer is true. Refused with a log, no callback and false while another ad runs.
    bool ShowFullAdsWithTime(float timeCondition, const std::function<void()>& closeCallback,
                             const std::function<void()>& canShowCallback, const std::string& position = "");
    // Ends the running ad early: a rewarded ad counts as skipped, an interstitial just closes. False when
    // none runs.
    bool CloseAd();
    bool IsShowingAd() const;
    // The simulated network (tests and tools: SetRewardReady, Remaining).
    AdSimulator& Ads();
    // Real time of the last interstitial (or cool-down reset); empty before the first in this run.
    std::optional<double> LastFullAdsTime() const { return m_LastFullAdsTime; }

    // Tracking events. No analytics sink in this build: each push is logged with its name, value and
    // parameters, and never fails for the caller.
    void PushEvent(const AnalyticEvent& evt);
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param = {});
    // An analytics user property; logged in this build.
    void SetUserProperty(const std::string& name, const std::string& property);
    // No review service in this build: nothing happens.
    void RateUs();

    // The enciphered store; the basic services are bound first when they are not yet.
    IDataService& DataSecure() override;
    // The plain store; the basic services are bound first when they are not yet.
    IDataService& DataNormal();
    const IJsonService& JsonService();
    ITimeService& TimeService();

    // Writes "ServiceData" and "AnalyticEventData" into the enciphered store, then saves the plain store and
    // the enciphered store. Stores on one device store are saved by one write, so a whole save is one
    // transaction. False when a save failed (logged by the store).
    bool SaveData() override;

    // Puts other stores in place of the basic ones (tests, tools). sameDevice: both sit on one device store,
    // so one Save writes both. The services' records are read again from the new enciphered store.
    void SetDataServices(std::shared_ptr<IDataService> normal, std::shared_ptr<IDataService> secure,
                         bool sameDevice);

    ServiceData& GetServiceData();

private:
    void InitBasicServices();
    void LoadServiceRecords();
    bool IsFullAdsLevelBlocked() const;
    bool ShowFullAds(const std::function<void()>& closeCallback, const std::function<void()>& canShowCallback,
                     const std::string& position);
    void ShowAdsNotReadyToast();
    int IncreaseEventCount(const std::string& eventName);

    bool m_IsBasicServicesBound = false;
    bool m_StoresShareDevice = false;
    std::shared_ptr<const IJsonService> m_JsonService;
    std::shared_ptr<ITimeService> m_TimeService;
    std::shared_ptr<IDataService> m_DataNormal;
    std::shared_ptr<IDataService> m_DataSecure;
    std::shared_ptr<ServiceData> m_ServiceData;
    std::shared_ptr<AnalyticSaveData> m_AnalyticSaveData;
    std::unique_ptr<AdSimulator> m_Ads;
    std::optional<double> m_LastFullAdsTime;
};

} // namespace Zarvo
