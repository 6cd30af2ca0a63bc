#include "services/ServicesController.h"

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
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/ServiceData.h"
#include "services/analytics/AnalyticEvent.h"
#include "services/analytics/AnalyticSaveData.h"
#include "services/sim/AdSimulator.h"

namespace Zarvo {

ServicesController::ServicesController() : m_Ads(std::make_unique<AdSimulator>()) {}
ServicesController::~ServicesController() = default;

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
    Controllers::Add<ISaveServices>(this);
}
bool ServicesController::IsActive() {
    return gameObject()->activeSelf();
}
void ServicesController::OnEventRaise(const std::string&, EventParam) {}
void ServicesController::BehaviourAwake() {
    InitBasicServices();
}
void ServicesController::BehaviourStart() {}
void ServicesController::BehaviourUpdate(float) {
    // Ads run on real time: a paused game still sees its ad end.
    m_Ads->Tick(engine::Time::unscaledDeltaTime());
}
void ServicesController::BehaviourPauseApp(bool) {}
void ServicesController::BehaviourQuitApp() {}

AdSimulator& ServicesController::Ads() {
    return *m_Ads;
}

bool ServicesController::IsShowingAd() const {
    return m_Ads->IsShowing();
}

bool ServicesController::CloseAd() {
    return m_Ads->Close();
}

void ServicesController::ShowRewardAds(const std::function<void()>& closeCallback,
                                       const std::function<void()>& skipCallback, bool isResetInterCD) {
    if (m_Ads->IsShowing()) {
        engine::Debug::LogWarning("Show reward ads refused: an ad is already showing");
        return;
    }
    if (config.isNoAds || GetServiceData().isNoAdsReward) {
        if (closeCallback) closeCallback();
        return;
    }
    if (!m_Ads->IsRewardLoaded()) {
        ShowAdsNotReadyToast();
        return;
    }
    engine::Debug::Log("Show reward ads");
    m_Ads->Show(AdKind::Rewarded, AdSimulator::RewardedSeconds(),
                [this, closeCallback, skipCallback, isResetInterCD](bool watched) {
                    if (!watched) {
                        if (skipCallback) skipCallback();
                        return;
                    }
                    if (isResetInterCD) m_LastFullAdsTime = engine::Time::realtimeSinceStartup();
                    PushEvent(EVENT_SHOW_REWARD_AD, 1.0f);
                    const int count = IncreaseEventCount(EVENT_SHOW_REWARD_AD);
                    if (count >= 1 && count <= 99 && count % 5 == 0)
                        PushEvent("reward_" + std::to_string(count), 1.0f);
                    if (closeCallback) closeCallback();
                });
}

bool ServicesController::IsFullAdsLevelBlocked() const {
    const int sfaVer = Game()->SfaVer;
    const int level = PlayerData()->level;
    switch (sfaVer) {
    case 2:
        return level == 1;
    case 3:
        return level <= 2;
    case 4:
        return level <= 9;
    default:
        return false;
    }
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition, const std::function<void()>& closeCallback,
                                             const std::function<void()>& canShowCallback,
                                             const std::string& position) {
    // No second ad over a running one; the caller's next step still runs, so no flow waits on it.
    if (m_Ads->IsShowing()) {
        engine::Debug::LogWarning("Show full ads skipped: an ad is already showing");
        if (closeCallback) closeCallback();
        return false;
    }
    const bool isNoAds = config.isNoAds || GetServiceData().isNoAds;
    const bool isCoolingDown =
        m_LastFullAdsTime && engine::Time::realtimeSinceStartup() - *m_LastFullAdsTime < timeCondition;
    if (isNoAds || IsFullAdsLevelBlocked() || isCoolingDown) {
        if (closeCallback) closeCallback();
        return false;
    }
    return ShowFullAds(closeCallback, canShowCallback, position);
}

bool ServicesController::ShowFullAds(const std::function<void()>& closeCallback,
                                     const std::function<void()>& canShowCallback,
                                     const std::string& position) {
    engine::Debug::Log("Show full ads");
    m_LastFullAdsTime = engine::Time::realtimeSinceStartup();
    AnalyticParams params;
    if (!position.empty()) params.Set("position", position);
    PushEvent(EVENT_SHOW_FULL_AD, 1.0f, params);
    const int count = IncreaseEventCount(EVENT_SHOW_FULL_AD);
    if (count >= 1 && count <= 99)
        EventController::RaiseEvent(PUSH_SHOW_INTER, EventParam(Boxed(), Boxed(static_cast<int64_t>(count))));
    // Started before canShow runs, so nothing canShow asks for can keep this ad's close step from running.
    // Ended early or not, the caller's flow goes on.
    m_Ads->Show(AdKind::Interstitial, AdSimulator::InterstitialSeconds(), [closeCallback](bool) {
        if (closeCallback) closeCallback();
    });
    if (canShowCallback) canShowCallback();
    return true;
}

void ServicesController::ShowAdsNotReadyToast() {
    ToastGroup* toasts = Pool::Find<ToastGroup>();
    ToastNotify* notify = toasts ? toasts->Notify() : nullptr;
    if (!notify) {
        engine::Debug::LogWarning(std::string(ToastNotify::ADS_NOT_READY) + " (no toast to show it)");
        return;
    }
    notify->ShowAdsNotReady();
}

int ServicesController::IncreaseEventCount(const std::string& eventName) {
    IDataService& store = DataNormal();
    const std::string key = EVENT_COUNT_PREFIX + eventName;
    const int count = store.GetInt(key, 0) + 1;
    store.SetInt(key, count);
    return count;
}

void ServicesController::PushEvent(const AnalyticEvent& evt) {
    const std::string name = evt.Name();
    const float value = evt.GetValue();
    PushEvent(name, value, evt.GetParams());
}

void ServicesController::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    engine::Debug::Log("PushEvent " + eventName + " value=" + Boxed(value).ToString() + " " +
                       param.ToString());
}

void ServicesController::SetUserProperty(const std::string& name, const std::string& property) {
    engine::Debug::Log("SetUserProperty " + name + "=" + property);
}

void ServicesController::RateUs() {}

void ServicesController::InitBasicServices() {
    if (m_IsBasicServicesBound) return;
    m_IsBasicServicesBound = true;
    m_JsonService = std::make_shared<JsonTextModule>();
    m_TimeService = std::make_shared<TimeModule>();
    m_DataNormal = std::make_shared<PlayerPrefsModule>(m_JsonService);
    m_DataSecure = std::make_shared<SecurePlayerPrefsModule>(m_JsonService);
    // Both modules write the one engine::PlayerPrefs store.
    m_StoresShareDevice = true;
    LoadServiceRecords();
}

void ServicesController::LoadServiceRecords() {
    m_ServiceData = m_DataSecure->GetObject<ServiceData>(SERVICE_DATA_KEY, std::make_shared<ServiceData>());
    m_AnalyticSaveData = m_DataSecure->GetObject<AnalyticSaveData>(ANALYTIC_EVENT_DATA_KEY,
                                                                   std::make_shared<AnalyticSaveData>());
    Pool::Set<ServiceData>(m_ServiceData);
    Pool::Set<AnalyticSaveData>(m_AnalyticSaveData);
}

void ServicesController::SetDataServices(std::shared_ptr<IDataService> normal,
                                         std::shared_ptr<IDataService> secure, bool sameDevice) {
    InitBasicServices();
    if (normal) m_DataNormal = std::move(normal);
    if (secure) m_DataSecure = std::move(secure);
    m_StoresShareDevice = sameDevice;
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

ServiceData& ServicesController::GetServiceData() {
    InitBasicServices();
    return *m_ServiceData;
}

bool ServicesController::SaveData() {
    InitBasicServices();
    m_DataSecure->SetObject(SERVICE_DATA_KEY, *m_ServiceData);
    m_DataSecure->SetObject(ANALYTIC_EVENT_DATA_KEY, *m_AnalyticSaveData);
    // On one device store the enciphered store's save writes the plain entries too; a second write
    // would only split the save into two transactions.
    if (m_StoresShareDevice) return m_DataSecure->Save();
    const bool normalSaved = m_DataNormal->Save();
    const bool secureSaved = m_DataSecure->Save();
    return normalSaved && secureSaved;
}

} // namespace Zarvo
