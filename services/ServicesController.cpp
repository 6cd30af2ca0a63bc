#include "services/ServicesController.h"

#include "core/data/JsonTextModule.h"
#include "core/data/PlayerPrefsModule.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "core/data/TimeModule.h"
#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/ServiceData.h"
#include "services/analytics/AnalyticEvent.h"
#include "services/analytics/AnalyticSaveData.h"

namespace Zarvo {

ServicesController::ServicesController() = default;
ServicesController::~ServicesController() = default;

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
}
bool ServicesController::IsActive() {
    return gameObject()->activeSelf();
}
void ServicesController::OnEventRaise(const std::string&, EventParam) {}
void ServicesController::BehaviourAwake() {
    InitBasicServices();
}
void ServicesController::BehaviourStart() {}
void ServicesController::BehaviourUpdate(float) {}
void ServicesController::BehaviourPauseApp(bool) {}
void ServicesController::BehaviourQuitApp() {}

void ServicesController::ShowRewardAds(const std::function<void()>& closeCallback,
                                       const std::function<void()>&, bool) {
    if (closeCallback) closeCallback();
}

bool ServicesController::ShowFullAdsWithTime(float, const std::function<void()>& closeCallback,
                                             const std::function<void()>&, const std::string&) {
    if (closeCallback) closeCallback();
    return false;
}

void ServicesController::PushEvent(const AnalyticEvent& evt) {
    const std::string name = evt.Name();
    const float value = evt.GetValue();
    PushEvent(name, value, evt.GetParams());
}

void ServicesController::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    engine::Debug::Log("PushEvent " + eventName + " value=" + Boxed(value).ToString() + " " + param.ToString());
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

AnalyticSaveData& ServicesController::GetAnalyticSaveData() {
    InitBasicServices();
    return *m_AnalyticSaveData;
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
