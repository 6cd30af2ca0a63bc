#pragma once
// The services hub: owns the platform services behind the program's own interfaces and is the only way
// the game reaches them.
//
// Binding, on first use of any accessor or at the awake step: JSON = JsonTextModule, duration formatter
// = TimeModule, plain store = PlayerPrefsModule, enciphered store = SecurePlayerPrefsModule (both over
// the one JSON service and the one device store), the time server, the event counter and the retention
// module; then "ServiceData" and "AnalyticEventData" are read and put in the pool.
// Awake: binding, then the creation step (new-install flag, the product-analytics SDK start, the
// analytics sinks, the consent request on a device), the time refresh and the one-second tick.
// Start: start-up events raised before it ("Service.FIREBASE_LOADED", "Service.FACEBOOK_LOADED",
// "Service.INIT_AD_DONE") are held and raised here, in the order they happened.
// Every frame: the main-thread queue runs what other threads and the SDKs posted.
//
// Profiles: Editor (the mocks; no SDK starts) and Device (the consent chain and SDK starts run against
// the simulators, which answer from a worker thread). Ads run on the simulated network (services/sim),
// one at a time, on real time, once the ad SDK has started.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/data/IDataService.h"
#include "core/data/IJsonService.h"
#include "core/data/ISaveServices.h"
#include "core/data/ITimeService.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "services/MainThreadDispatcher.h"
#include "services/RevAdType.h"
#include "services/ServicesConfig.h"
#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

class AdSimulator;
class AdjustAnalyticModule;
class AnalyticEvent;
class IAnalyticABTestService;
class AnalyticSaveData;
class EventCountModule;
class FBAnalyticEvent;
class IAnalyticEvent;
class ILeaderBoardService;
class ILoginService;
class IScoreService;
class ISetUpSdkService;
class ITimeServer;
class RetentionModule;
class SdkSimulator;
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
    static constexpr const char* SERVICE_FIRST_TIME = "ServiceFirstTime";
    static constexpr const char* ANALYTIC_EVENT_DATA_KEY = "AnalyticEventData";
    static constexpr const char* LAST_TOTAL_REV = "ServicesController.LAST_TOTAL_REV";
    static constexpr const char* FIREBASE_LOADED = "Service.FIREBASE_LOADED";
    static constexpr const char* FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
    static constexpr const char* INIT_AD_DONE = "Service.INIT_AD_DONE";
    static constexpr const char* COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
    static constexpr const char* UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
    static constexpr const char* REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
    static constexpr float TIME_REFRESH_SECONDS = 60.0f;
    static constexpr double RETRY_LOAD_SECONDS = 3.0;
    static constexpr const char* PUSH_SHOW_INTER = "Service.PUSH_SHOW_INTER";
    static constexpr const char* EVENT_SHOW_FULL_AD = "show_full_ad";
    static constexpr const char* EVENT_SHOW_REWARD_AD = "show_reward_ad";
    // Plain-store key prefix of the per-install counts of shown ads ("EventCount.show_full_ad").
    static constexpr const char* EVENT_COUNT_PREFIX = "EventCount.";

    ServicesConfig config;
    // Device unless set otherwise before the awake step.
    ServicesProfile profile = ServicesProfile::Device;
    // Called after every pushed event with its name.
    std::function<void(const std::string&)> onPushEvent;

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
    // Shows or hides the bottom banner; a show is ignored while no-ads is on or before the ad SDK starts.
    void SetActiveBanner(bool isActive);
    bool IsBannerShown() const { return m_IsBannerShown; }
    // The no-ads purchase (or its reversal): saved at once, banner hidden (shown again on reversal).
    void ActiveNoAds(bool isActive);
    // The simulated network (tests and tools: SetRewardReady, Remaining).
    AdSimulator& Ads();
    // Real time of the last interstitial (or cool-down reset); empty before the first in this run.
    std::optional<double> LastFullAdsTime() const { return m_LastFullAdsTime; }

    // Tracking events: the common parameters ("count", "Dx", "Dy", "cumulative_revenue", "position" when
    // given) are set over the event's own, then every sink gets it in list order; shown-ad events add
    // their ad-count milestones and, every tenth ad, the revenue purchase report. Never fails for the
    // caller.
    void PushEvent(const AnalyticEvent& evt);
    // The configured privacy page, when there is one and it is a web address, goes to the desktop's browser
    // (engine::WebPage); false when there is none to open.
    bool OpenPrivacyPolicyURL();
    bool HasPrivacyPolicy() const;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param = {});
    void PushEvent(const std::string& eventName, const std::string& position, float value,
                   AnalyticParams param);
    void PushCachedEvents();
    void SetUserProperty(const std::string& name, const std::string& property);
    int GetEventCount(const std::string& eventName);
    void PushEventMilestoneAd(RevAdType adType, int count);
    void PushFBLogPurchase();
    float GetValueToSum();
    float GetRevAllAd();
    void SetRevAllAd(float value);
    // No review service in this build: nothing happens.
    void RateUs();

    // Runs the binding step once.
    void Init();
    bool IsNewInstall() const { return m_IsNewInstall; }
    // The main-thread queue: post from any thread, run in this hub's frame step.
    MainThreadDispatcher& Dispatcher() { return m_Dispatcher; }
    // The device's SDK stand-ins (outcomes and delay are set here by tests and scripts).
    SdkSimulator& Simulator();
    // Whether the ad SDK has started; until then no ad is loaded.
    bool IsAdsStarted() const { return m_IsAdsStarted; }
    // Holds start-up events until the start step; afterwards raises them at once.
    void RaiseInitEvent(const std::string& gameEvent);
    const std::vector<std::unique_ptr<IAnalyticEvent>>& Analytics() const { return m_ListAnalytics; }
    AdjustAnalyticModule* AdjustAnalytic() const { return m_AdjustAnalytic; }
    ISetUpSdkService* SetUpFirebase() const { return m_SetUpFirebase.get(); }
    ISetUpSdkService* SetUpFacebook() const { return m_SetUpFacebook.get(); }
    ITimeServer& TimeServer();
    IAnalyticABTestService& ABTest();
    // Assigns one A/B test a variant when it is due and reports it (an event named after the test, with
    // the variant's version as its value, and the "AB_Version" user property).
    void SetUpAbTest(const ABTestConfig& abTest);
    void SetUpAbTest(const ABTestConfig& abTest, bool isNewInstall);
    ILoginService& Login();
    ILeaderBoardService& LeaderBoard();
    IScoreService& Score();
    IDataService& DataRemote();
    RetentionModule& Retention();
    // Where the sinks write analytics/<sink>.jsonl; the device store's folder unless set before the
    // awake step. Empty: no files.
    void SetAnalyticsDirectory(std::filesystem::path dir) {
        m_AnalyticsDir = std::move(dir);
        m_IsAnalyticsDirSet = true;
    }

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
    void InitServices();
    void SubscribeLog();
    static std::string LocalTimeText();
    void RequestCMP();
    void CheckConsentStatus();
    void InitSDKAfterATT(bool isHaveIDFA);
    void InitAdsAfterGDPR();
    void RequestTimeAuto();
    void OnTimeServerResult(bool isSuccess);
    void LoadServiceRecords();
    bool IsFullAdsLevelBlocked() const;
    bool ShowFullAds(const std::function<void()>& closeCallback, const std::function<void()>& canShowCallback,
                     const std::string& position);
    void ShowAdsNotReadyToast();
    bool IsRewardLoaded() const;
    void RetryLoadAds();

    bool m_IsBasicServicesBound = false;
    bool m_IsInitAllServices = false;
    bool m_IsInitAwake = false;
    int m_LogSubscription = 0;
    std::thread::id m_MainThread;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    std::vector<std::string> m_InitEvents;
    bool m_IsCMPDontShow = false;
    bool m_IsWaitingConsent = false;
    bool m_IsAdsStarted = false;
    bool m_IsBannerShown = false;
    bool m_IsRetryLoading = false;
    double m_NextRetryLoad = 0.0;
    double m_NextOneSec = 0.0;
    double m_NextTimeRefresh = 0.0;
    std::filesystem::path m_AnalyticsDir;
    bool m_IsAnalyticsDirSet = false;
    std::map<RevAdType, std::vector<int>> m_DictListMilestoneAd;
    bool m_StoresShareDevice = false;
    std::shared_ptr<const IJsonService> m_JsonService;
    std::shared_ptr<ITimeService> m_TimeService;
    std::shared_ptr<IDataService> m_DataNormal;
    std::shared_ptr<IDataService> m_DataSecure;
    std::shared_ptr<ServiceData> m_ServiceData;
    std::shared_ptr<AnalyticSaveData> m_AnalyticSaveData;
    std::unique_ptr<AdSimulator> m_Ads;
    std::optional<double> m_LastFullAdsTime;
    std::unique_ptr<ITimeServer> m_TimeServer;
    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<RetentionModule> m_Retention;
    std::unique_ptr<IAnalyticABTestService> m_ABTest;
    std::unique_ptr<ILoginService> m_Login;
    std::unique_ptr<ILeaderBoardService> m_LeaderBoard;
    std::unique_ptr<IScoreService> m_Score;
    // The queue outlives the simulator, whose worker posts into it.
    MainThreadDispatcher m_Dispatcher;
    std::unique_ptr<SdkSimulator> m_Sdk;
    std::unique_ptr<ISetUpSdkService> m_SetUpFirebase;
    std::unique_ptr<ISetUpSdkService> m_SetUpFacebook;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
    IAnalyticEvent* m_FirebaseAnalytic = nullptr;
    FBAnalyticEvent* m_FBAnalytic = nullptr;
    AdjustAnalyticModule* m_AdjustAnalytic = nullptr;
};

} // namespace Zarvo
