/*
 * Builds the hub's services in two lazy layers, then drives them from the frame step. The basic
 * layer binds the stores, time server and saved records; the full layer adds SDK set-up, analytics
 * sinks and A/B tests. Both are guarded by flags, so an accessor may trigger them before the awake
 * step does. On a device, consent answers arrive through the main-thread queue, the frame step
 * polls the result, and only then do attribution, social and ad start-up follow. Start-up events
 * are held until the start step, and saving writes the two shared records back to the enciphered
 * store.
 */
#include "services/ServicesController.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <thread>

#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/JsonTextModule.h"
#include "core/data/PlayerPrefsModule.h"
#include "core/data/PlayerSecret.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "core/data/TimeModule.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/ToastGroup.h"
#include "core/ui/ToastNotify.h"
#include "core/util/SaveLog.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/WebPage.h"
#include "services/ITimeServer.h"
#include "services/ServiceData.h"
#include "services/abtest/AnalyticABTestModule.h"
#include "services/analytics/AdjustAnalyticModule.h"
#include "services/analytics/AnalyticEvent.h"
#include "services/analytics/AnalyticEventMock.h"
#include "services/analytics/AnalyticSaveData.h"
#include "services/analytics/EventCountModule.h"
#include "services/analytics/FBAnalyticEvent.h"
#include "services/analytics/FirebaseAnalyticModule.h"
#include "services/analytics/RetentionModule.h"
#include "services/sdk/SetUpFacebookModule.h"
#include "services/sdk/SetUpFirebaseModule.h"
#include "services/sim/AdSimulator.h"
#include "services/sim/SdkSimulator.h"
#include "services/substitutes/ILeaderBoardService.h"
#include "services/substitutes/ILoginService.h"
#include "services/substitutes/ScoreModule.h"

namespace Zarvo {

// The simulator is built on the queue, which works because m_Dispatcher is declared before m_Sdk
// and members are constructed in declaration order.
ServicesController::ServicesController()
    : m_Ads(std::make_unique<AdSimulator>()), m_Sdk(std::make_unique<SdkSimulator>(m_Dispatcher)) {}

ServicesController::~ServicesController() {
    // The log handler captures this, so it is removed before anything it uses goes away. Zero
    // means the awake step never subscribed.
    if (m_LogSubscription) engine::Debug::Unsubscribe(m_LogSubscription);
    // The simulator's worker posts into the queue and calls into the modules: it stops first.
    m_Sdk.reset();
}

void ServicesController::SubscribeLog() {
    // The handler compares against this id, so it is recorded before subscribing. Whichever thread
    // runs the awake step counts as the main one.
    m_MainThread = std::this_thread::get_id();
    m_LogSubscription = engine::Debug::Subscribe(
        [this](const std::string& message, const std::string& stack, engine::LogType type) {
            // The time is taken here, when the line is logged; a line from another thread would
            // otherwise carry the later time at which the queue drained.
            Logs log{message, stack, type, LocalTimeText()};
            // The support log belongs to the main thread: a line logged on another one goes there
            // through the queue.
            if (std::this_thread::get_id() == m_MainThread)
                SaveLog::AddLog(std::move(log));
            else
                m_Dispatcher.Post([log = std::move(log)]() mutable { SaveLog::AddLog(std::move(log)); });
        });
}

std::string ServicesController::LocalTimeText() {
    const int64_t utc = engine::Time::UtcNowMicros();
    // The zone offset is added first and gmtime_r then splits the sum without applying a zone of
    // its own. With an offset of 7200, 22:30 UTC gives 00:30 on the next day.
    const std::time_t seconds =
        static_cast<std::time_t>(utc / 1000000 + engine::Time::LocalOffsetSeconds(utc));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// Registers one object under two types, so code that only needs to save can look up ISaveServices
// without knowing the hub.
void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
    Controllers::Add<ISaveServices>(this);
}
bool ServicesController::IsActive() {
    return gameObject()->activeSelf();
}
void ServicesController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == FACEBOOK_LOADED) {
        PushCachedEvents();
    } else if (gameEvent == FIREBASE_LOADED) {
        PushCachedEvents();
        // The plain store stands in for the remote one and never answers a load, so no remote
        // configuration arrives in this build.
        DataRemote().Load([this] { RaiseInitEvent(REMOTE_CONFIG_LOADED); });
    } else if (gameEvent == INIT_AD_DONE) {
        // The ad start sets m_IsAdsStarted before raising this event; a banner show asked for
        // earlier would be ignored.
        SetActiveBanner(true);
        // Both formats are kept loaded from now on: the first load at once, then every few seconds.
        m_IsRetryLoading = true;
        m_NextRetryLoad = 0.0;
        RetryLoadAds();
    } else if (gameEvent == BaseAnalyticModule::ON_ADD_ANALYTIC_SAVE_DATA) {
        SaveData();
    }
}

void ServicesController::BehaviourAwake() {
    if (m_IsInitAwake) return;
    // Log capture starts first, so lines logged while the services are being built reach the
    // support log too.
    SubscribeLog();
    InitBasicServices();
    InitServices();
    RequestTimeAuto();
    m_NextOneSec = engine::Time::realtimeSinceStartup() + 1.0;
    m_IsInitAwake = true;
}

void ServicesController::BehaviourStart() {
    // The flag drops before the held events go out, so an event raised by one of their handlers is
    // raised directly, ahead of the held ones still waiting. Moving the list to a local keeps the
    // loop independent of the member.
    m_IsInitializing = false;
    std::vector<std::string> events = std::move(m_InitEvents);
    m_InitEvents.clear();
    for (const std::string& gameEvent : events)
        EventController::RaiseEvent(gameEvent, EventParam(this));
}

void ServicesController::RaiseInitEvent(const std::string& gameEvent) {
    if (m_IsInitializing) {
        m_InitEvents.push_back(gameEvent);
        return;
    }
    EventController::RaiseEvent(gameEvent, EventParam(this));
}

void ServicesController::BehaviourUpdate(float) {
    const double now = engine::Time::realtimeSinceStartup();
    // Every SDK answer due by now is on the queue before it drains, so a run answers on the same
    // frames every time.
    m_Sdk->Advance(now);
    m_Dispatcher.Drain();
    // Checked after the drain, so a consent answer delivered in this frame takes effect in the
    // same frame.
    if (m_IsWaitingConsent) CheckConsentStatus();
    // Ads run on real time: a paused game still sees its ad end.
    if (m_IsRetryLoading) RetryLoadAds();
    m_Ads->Tick(engine::Time::unscaledDeltaTime());
    if (m_IsInitAwake && now >= m_NextTimeRefresh) RequestTimeAuto();
    if (m_IsInitAwake && now >= m_NextOneSec) {
        // The deadline advances by exactly one second instead of restarting from now, so ticks do
        // not drift. After a stall they catch up one per frame: with a deadline of 10.0 and a
        // frame at 12.5, that frame and the next two each raise a tick, leaving 13.0.
        m_NextOneSec += 1.0;
        EventController::RaiseEvent(COUNT_ONE_SEC, EventParam(this));
    }
}

// The data controller's pause and quit saves end with SaveData, in the same write of the device store
// (and write nothing during a developer reset); the hub saves by itself only in a scene without one.
void ServicesController::BehaviourPauseApp(bool isPause) {
    if (isPause && !Controllers::Get<DataController>()) SaveData();
}

void ServicesController::BehaviourQuitApp() {
    if (!Controllers::Get<DataController>()) SaveData();
}

void ServicesController::Init() {
    InitBasicServices();
}

SdkSimulator& ServicesController::Simulator() {
    return *m_Sdk;
}

void ServicesController::InitServices() {
    if (m_IsInitAllServices) return;
    // Set before the work because the A/B loop at the end calls ABTest(), which comes back here;
    // without the early flag it would recurse.
    m_IsInitAllServices = true;
    InitBasicServices();
    IDataService& plain = DataNormal();
    // A missing key reads as true, which marks the first run. The stored flag turns false at once,
    // while m_IsNewInstall keeps its answer for the rest of this run.
    m_IsNewInstall = plain.GetBool(SERVICE_FIRST_TIME, true);
    if (m_IsNewInstall) plain.SetBool(SERVICE_FIRST_TIME, false);

    // The product-analytics SDK starts at once; its sink holds events until it is ready.
    m_SetUpFacebook = std::make_unique<SetUpSdkMock>();
    m_SetUpFirebase = std::make_unique<SetUpSdkMock>();
    if (profile == ServicesProfile::Device) {
        // Replaces the mock before the sinks are built, because the Firebase sink below is given a
        // reference to this object.
        m_SetUpFirebase = std::make_unique<SetUpFirebaseModule>(*m_Sdk);
        m_SetUpFirebase->Init([this](bool isSuccess) {
            if (isSuccess) RaiseInitEvent(FIREBASE_LOADED);
        });
    }

    m_ABTest = std::make_unique<AnalyticABTestModule>(plain, config.abTestConfigs);
    m_Login = std::make_unique<LoginMock>();
    auto leaderBoard = std::make_unique<LeaderBoardMock>();
    // The score module gets a reference to the board. Moving the unique_ptr afterwards hands over
    // ownership but leaves the object at the same address.
    m_Score = std::make_unique<ScoreModule>(DataSecure(), *leaderBoard);
    m_LeaderBoard = std::move(leaderBoard);

    // A folder set by the caller wins, even an empty one. Otherwise the store's folder is used,
    // and with no open store file the path stays empty.
    if (!m_IsAnalyticsDirSet && engine::PlayerPrefs::IsOpen() && !engine::PlayerPrefs::FilePath().empty())
        m_AnalyticsDir = engine::PlayerPrefs::FilePath().parent_path();
    const AdjustAnalyticEventConfig* events = config.adjustEventConfig.get();
    m_ListAnalytics.push_back(std::make_unique<AnalyticEventMock>(m_AnalyticsDir));
    auto social = std::make_unique<FBAnalyticEvent>(m_AnalyticsDir, *m_Sdk);
    // A plain pointer kept for later calls; the list owns the sink, and its address does not
    // change when the unique_ptr moves or the vector grows.
    m_FBAnalytic = social.get();
    m_ListAnalytics.push_back(std::move(social));
    auto firebase = std::make_unique<FirebaseAnalyticModule>(m_AnalyticsDir, *m_SetUpFirebase,
                                                             events ? events->GetListIgnoredFirebase()
                                                                    : std::vector<std::string>{});
    m_FirebaseAnalytic = firebase.get();
    m_ListAnalytics.push_back(std::move(firebase));
    engine::Debug::Log("Firebase Analytic SDK Version: " + config.firebaseSDKVersion);
    auto adjust = std::make_unique<AdjustAnalyticModule>(m_AnalyticsDir);
    // Without an event table the sink's own defaults stay in place.
    if (events) {
        adjust->DictEvent = events->GetDictEvent();
        adjust->m_ListEventRev = events->GetListEventRev();
    }
    m_AdjustAnalytic = adjust.get();
    m_ListAnalytics.push_back(std::move(adjust));

    RequestCMP();

    // Both set-up calls finish for the whole list before the A/B loop below, whose reports are
    // pushed as events. The table pointer is null when none is configured.
    for (const auto& sink : m_ListAnalytics) {
        sink->Init();
        sink->Init(events);
    }

    // Must run before the loop, since the tests are passed on with their active state and the
    // callback keeps a copy of each.
    config.SetActiveAbByVersion();
    for (const ABTestConfig& test : config.abTestConfigs)
        SetUpAbTest(test, m_IsNewInstall);
}

void ServicesController::SetUpAbTest(const ABTestConfig& abTest) {
    SetUpAbTest(abTest, m_IsNewInstall);
}

void ServicesController::SetUpAbTest(const ABTestConfig& abTest, bool isNewInstall) {
    // The test is captured by value, so the callback does not depend on the caller's reference
    // staying alive.
    ABTest().SetUpTest(abTest, isNewInstall, [this, abTest](const std::string& variant) {
        engine::Debug::Log("AB Test event:" + variant);
        // "AB_20240701_v2": the third part without its first letter is the version.
        int version = 1;
        bool isNumber = false;
        size_t first = variant.find('_');
        // When there is no first underscore the search is skipped, because adding 1 to npos would
        // wrap to 0 and search from the start.
        size_t second = first == std::string::npos ? first : variant.find('_', first + 1);
        if (second != std::string::npos) {
            const size_t end = variant.find('_', second + 1);
            // Takes the text between the second and third underscores, or to the end when there is
            // no third. "AB_x_v12_b" has them at 4 and 8, so the part is "v12" and the version 12.
            const std::string part =
                variant.substr(second + 1, end == std::string::npos ? end : end - second - 1);
            if (part.size() > 1) {
                int value = 0;
                const auto result = std::from_chars(part.data() + 1, part.data() + part.size(), value);
                // The digits must reach the end of the part: "v2a" parses a 2 but stops at the
                // letter, so it is rejected and the version stays 1.
                isNumber = result.ec == std::errc() && result.ptr == part.data() + part.size();
                if (isNumber) version = value;
            }
        }
        // Only logged: the event and the user property still go out, with value 1 and the full
        // variant text.
        if (!isNumber) engine::Debug::LogError("Version Ab is not a number");
        engine::Debug::Log("AbTest event value:" + std::to_string(version));
        AnalyticParams params;
        params.Set("version", variant);
        PushEvent(abTest.KeyName, static_cast<float>(version), params);
        SetUserProperty("AB_Version", variant);
    });
}

IAnalyticABTestService& ServicesController::ABTest() {
    InitServices();
    return *m_ABTest;
}

void ServicesController::RequestCMP() {
    // In the editor no SDK starts: the ads stay the not-loaded mock.
    if (profile == ServicesProfile::Editor) return;
    // A consent test device id is an identifier: only whether one is set goes to the log.
    const std::string testId = engine::PlayerPrefs::GetString("CMP_DEVICE_HASHED_ID", "");
    // Text made only of blanks counts as no id.
    const bool isTestDevice = testId.find_first_not_of(" \t\r\n") != std::string::npos;
    engine::Debug::Log(std::string("CMP Test Id:") + (isTestDevice ? "set" : "none"));
    if (isTestDevice) engine::Debug::Log("Enable CMP Test");
    m_IsWaitingConsent = true;
    // Each stage starts the next from its callback: update the info, load the form, show it if
    // consent is required. A failure at any stage, or no form to offer, sets m_IsCMPDontShow,
    // which is how the frame step learns that no answer will come from a form.
    m_Sdk->RequestConsentInfoUpdate([this](const std::string& error, bool isFormAvailable) {
        if (!error.empty()) {
            engine::Debug::LogError(error);
            m_IsCMPDontShow = true;
            return;
        }
        if (!isFormAvailable) {
            m_IsCMPDontShow = true;
            return;
        }
        m_Sdk->LoadConsentForm([this](const std::string& loadError) {
            if (!loadError.empty()) {
                m_IsCMPDontShow = true;
                engine::Debug::LogError(loadError);
                return;
            }
            if (m_Sdk->GetConsentStatus() != ConsentStatus::Required) return;
            m_Sdk->ShowConsentForm([this](const std::string& showError) {
                // A form closed without an error sets nothing here; the frame step reads the
                // resulting status itself.
                if (showError.empty()) return;
                m_IsCMPDontShow = true;
                engine::Debug::LogError(showError);
            });
        });
    });
}

// Polled each frame while waiting. The wait ends when consent is obtained or when the chain above
// reported that no form can be shown.
void ServicesController::CheckConsentStatus() {
    if (!m_IsCMPDontShow && m_Sdk->GetConsentStatus() != ConsentStatus::Obtained) return;
    // Cleared before the starts below, so they run once and not again on the next frame.
    m_IsWaitingConsent = false;
    // No tracking prompt on this platform.
    InitSDKAfterATT(true);
}

void ServicesController::InitSDKAfterATT(bool /*isHaveIDFA*/) {
    m_AdjustAnalytic->InitAdjust(config.adjustConfig.androidID, config.adjustConfig.iosID, DataNormal());
    m_SetUpFacebook = std::make_unique<SetUpFacebookModule>(*m_Sdk, m_Dispatcher);
    // The result is ignored on purpose of the flow: the event follows failure as well as success,
    // unlike the Firebase start, which raises its event only on success.
    m_SetUpFacebook->Init([this](bool) { RaiseInitEvent(FACEBOOK_LOADED); });
    InitAdsAfterGDPR();
}

void ServicesController::InitAdsAfterGDPR() {
    m_Sdk->InitAds([this](bool isSuccess) {
        if (!isSuccess) {
            engine::Debug::LogWarning("Ads SDK did not start");
            return;
        }
        // Set before the event, whose handler shows the banner and begins loading ads. After a
        // failed start neither happens.
        m_IsAdsStarted = true;
        engine::Debug::Log("Ads:simulated network");
        RaiseInitEvent(INIT_AD_DONE);
    });
}

void ServicesController::RequestTimeAuto() {
    // The next refresh is scheduled before asking, so a failed or slow answer does not cause a new
    // request every frame; the next one comes after TIME_REFRESH_SECONDS.
    m_NextTimeRefresh = engine::Time::realtimeSinceStartup() + TIME_REFRESH_SECONDS;
    TimeServer().RequestTime([this](bool isSuccess) { OnTimeServerResult(isSuccess); });
}

void ServicesController::OnTimeServerResult(bool isSuccess) {
    if (!isSuccess) return;
    // Retention is updated first, so listeners of the event already see the new time there.
    Retention().UpdateTimeNow();
    EventController::RaiseEvent(UPDATE_TIME_SERVER, EventParam());
}

// Order matters: the JSON service feeds both stores, the plain store feeds the counter, and
// retention needs that store and the time server. The event table in config is read only here, so
// it must be filled in before the first accessor call.
void ServicesController::InitBasicServices() {
    if (m_IsBasicServicesBound) return;
    m_IsBasicServicesBound = true;
    m_JsonService = std::make_shared<JsonTextModule>();
    m_TimeService = std::make_shared<TimeModule>();
    m_DataNormal = std::make_shared<PlayerPrefsModule>(m_JsonService);
    m_DataSecure = std::make_shared<SecurePlayerPrefsModule>(m_JsonService);
    // Both modules write the one engine::PlayerPrefs store.
    m_StoresShareDevice = true;
    m_TimeServer = std::make_unique<DeviceTimeServer>(m_Dispatcher);
    m_EventCount = std::make_unique<EventCountModule>(*m_DataNormal);
    m_Retention = std::make_unique<RetentionModule>(*m_DataNormal, *m_TimeServer);
    LoadServiceRecords();
    if (config.adjustEventConfig) {
        // The pool below receives its own copy, because the table in config is const and the
        // pooled type is not.
        m_DictListMilestoneAd = config.adjustEventConfig->GetListMilestone();
        // The game flow reads its event lists from the pool.
        Pool::Set<AdjustAnalyticEventConfig>(
            std::make_shared<AdjustAnalyticEventConfig>(*config.adjustEventConfig));
    }
}

// A fresh record is passed as the fallback for each key. The pool shares these same objects, so
// changes made through it are what SaveData writes.
void ServicesController::LoadServiceRecords() {
    m_ServiceData = m_DataSecure->GetObject<ServiceData>(SERVICE_DATA_KEY, std::make_shared<ServiceData>());
    m_AnalyticSaveData = m_DataSecure->GetObject<AnalyticSaveData>(ANALYTIC_EVENT_DATA_KEY,
                                                                   std::make_shared<AnalyticSaveData>());
    Pool::Set<ServiceData>(m_ServiceData);
    Pool::Set<AnalyticSaveData>(m_AnalyticSaveData);
}

void ServicesController::SetDataServices(std::shared_ptr<IDataService> normal,
                                         std::shared_ptr<IDataService> secure, bool sameDevice) {
    // Binding first means a later accessor cannot replace the given stores with the default ones.
    // A null argument keeps the store already bound.
    InitBasicServices();
    if (normal) m_DataNormal = std::move(normal);
    if (secure) m_DataSecure = std::move(secure);
    m_StoresShareDevice = sameDevice;
    // The counter and retention modules were built on the previous store, so they are made anew.
    // Modules created in InitServices are not, so stores should be swapped before that step.
    // Unsaved changes in the old records are not carried over.
    m_EventCount = std::make_unique<EventCountModule>(*m_DataNormal);
    m_Retention = std::make_unique<RetentionModule>(*m_DataNormal, *m_TimeServer);
    LoadServiceRecords();
}

IDataService& ServicesController::DataSecure() {
    InitBasicServices();
    return *m_DataSecure;
}

IDataService& ServicesController::DataNormal() {
    InitBasicServices();
    return *m_DataNormal;
}

const IJsonService& ServicesController::JsonService() {
    InitBasicServices();
    return *m_JsonService;
}

ITimeService& ServicesController::TimeService() {
    InitBasicServices();
    return *m_TimeService;
}

ITimeServer& ServicesController::TimeServer() {
    InitBasicServices();
    return *m_TimeServer;
}

RetentionModule& ServicesController::Retention() {
    InitBasicServices();
    return *m_Retention;
}

// The plain store stands in for the remote configuration.
IDataService& ServicesController::DataRemote() {
    return DataNormal();
}

// Unlike the store accessors, this one needs the full layer, so an early call can run the whole
// creation step, consent request included.
ILoginService& ServicesController::Login() {
    InitServices();
    return *m_Login;
}

ILeaderBoardService& ServicesController::LeaderBoard() {
    InitServices();
    return *m_LeaderBoard;
}

IScoreService& ServicesController::Score() {
    InitServices();
    return *m_Score;
}

ServiceData& ServicesController::GetServiceData() {
    InitBasicServices();
    return *m_ServiceData;
}

bool ServicesController::SaveData() {
    InitBasicServices();
    // The live records are copied into the store before any save; otherwise the save would write
    // their previous contents.
    m_DataSecure->SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    m_DataSecure->SetObject(ANALYTIC_EVENT_DATA_KEY, *m_AnalyticSaveData);
    // On one device store the enciphered store's save writes the plain entries too; a second write
    // would only split the save into two transactions.
    if (m_StoresShareDevice) return m_DataSecure->Save();
    // Both saves run before the results are combined, so a failure of the first does not skip the
    // second.
    const bool normalSaved = m_DataNormal->Save();
    const bool secureSaved = m_DataSecure->Save();
    return normalSaved && secureSaved;
}

bool ServicesController::HasPrivacyPolicy() const {
    return engine::WebPage::IsWebAddress(config.privacyPolicyUrl);
}

bool ServicesController::OpenPrivacyPolicyURL() {
    if (config.privacyPolicyUrl.empty()) {
        engine::Debug::Log("ServicesController: no privacy page configured");
        return false;
    }
    // An address that is set but not accepted is left to Open, whose answer is returned.
    return engine::WebPage::Open(config.privacyPolicyUrl);
}

} // namespace Zarvo
