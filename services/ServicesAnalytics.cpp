/*
 * Sends each event to every analytics sink, after counting it and adding the common parameters.
 * The overloads all end in the one that takes a position. Ad events go on from there to the
 * revenue milestones, which are pushed as events of their own, and to a hook that reports a
 * purchase value after every tenth ad. Milestones and purchase reports send the revenue gained
 * since their last report, so each keeps its own baseline in the service record.
 */
#include "core/framework/Boxed.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "services/ServiceData.h"
#include "services/ServicesController.h"
#include "services/analytics/AnalyticEvent.h"
#include "services/analytics/EventCountModule.h"
#include "services/analytics/FBAnalyticEvent.h"
#include "services/analytics/IAnalyticEvent.h"
#include "services/analytics/RetentionModule.h"
#include "services/sim/SdkSimulator.h"

namespace Zarvo {

namespace {
const char* MilestonePrefix(RevAdType type) {
    switch (type) {
    case RevAdType::BANNER:
        return "rev_banner_";
    case RevAdType::INTER:
        return "rev_inter_";
    case RevAdType::REWARD:
        return "rev_reward_";
    case RevAdType::INTER_N_REWARD:
        return "rev_inter_n_reward_";
    }
    // Reached only by a value outside the enum.
    return "rev_";
}
} // namespace

void ServicesController::PushEvent(const AnalyticEvent& evt) {
    const std::string name = evt.Name();
    const float value = evt.GetValue();
    PushEvent(name, "", value, evt.GetParams());
}

void ServicesController::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    PushEvent(eventName, "", value, param);
}

// Takes param by value, so the common parameters are added to a copy and the caller's set stays as
// it was.
void ServicesController::PushEvent(const std::string& eventName, const std::string& position, float value,
                                   AnalyticParams param) {
    InitServices();
    // Events the sinks hold back get their turn before the new one.
    PushCachedEvents();
    // The common parameters, in this order, over any of the caller's of the same name.
    param.Set("count", m_EventCount->IncreaseCount(eventName));
    param.Set("Dx", m_Retention->GetCountDate());
    param.Set("Dy", m_Retention->GetCountDay());
    param.Set("cumulative_revenue", m_ServiceData->revTotalAd);
    if (!position.empty()) param.Set("position", position);
    if (engine::Debug::IsShown(engine::LogType::Log))
        engine::Debug::Log("PushEvent " + eventName + " value=" + Boxed(value).ToString() + " " +
                           param.ToString());
    for (const auto& sink : m_ListAnalytics)
        sink->PushEvent(eventName, value, param);

    const bool isFullAd = eventName == EVENT_SHOW_FULL_AD;
    const bool isRewardAd = eventName == EVENT_SHOW_REWARD_AD;
    // The milestone events come back through PushEvent under "rev_" names, which match neither ad
    // event, so the recursion stops one level down. With 6 full ads and 4 rewarded ones, the
    // combined kind is checked with 10.
    if (isFullAd || isRewardAd) {
        const int f = m_EventCount->GetCount(EVENT_SHOW_FULL_AD);
        const int r = m_EventCount->GetCount(EVENT_SHOW_REWARD_AD);
        PushEventMilestoneAd(isFullAd ? RevAdType::INTER : RevAdType::REWARD, isFullAd ? f : r);
        PushEventMilestoneAd(RevAdType::INTER_N_REWARD, f + r);
    }
    // The default hook is installed only while none is set, so a hook assigned from elsewhere
    // replaces the purchase report on every tenth ad.
    if (!onPushEvent) {
        onPushEvent = [this](const std::string& name) {
            if (name != EVENT_SHOW_FULL_AD && name != EVENT_SHOW_REWARD_AD) return;
            const int shown =
                m_EventCount->GetCount(EVENT_SHOW_FULL_AD) + m_EventCount->GetCount(EVENT_SHOW_REWARD_AD);
            if (shown % 10 == 0) PushFBLogPurchase();
        };
    }
    onPushEvent(eventName);
}

void ServicesController::PushCachedEvents() {
    for (const auto& sink : m_ListAnalytics)
        sink->PushCachedEvents();
}

void ServicesController::SetUserProperty(const std::string& name, const std::string& property) {
    InitServices();
    engine::Debug::Log("SetUserProperty " + name + "=" + property);
    for (const auto& sink : m_ListAnalytics)
        sink->SetUserProperty(name, property);
}

int ServicesController::GetEventCount(const std::string& eventName) {
    InitBasicServices();
    return m_EventCount->GetCount(eventName);
}

// Reports each milestone that divides count: with milestones 5 and 10, a count of 10 reports both
// and 15 only the first. A kind without a list reports nothing.
void ServicesController::PushEventMilestoneAd(RevAdType adType, int count) {
    if (count <= 0) return;
    const auto list = m_DictListMilestoneAd.find(adType);
    if (list == m_DictListMilestoneAd.end()) return;
    for (const int milestone : list->second) {
        // The zero test must come first, since a remainder by zero is undefined.
        if (milestone == 0 || count % milestone != 0) continue;
        const std::string name = MilestonePrefix(adType) + std::to_string(milestone);
        const float valueToSum = m_ServiceData->GetValueToSumRevAd(adType, milestone);
        engine::Debug::Log(name + " valueToSum:" + Boxed(valueToSum).ToString());
        PushEvent(name, "", valueToSum, AnalyticParams());
        // Moves the baseline only after the value was read and pushed. If the kind earned 0.30 by
        // the last report and 0.50 now, 0.20 goes out and 0.50 is stored.
        m_ServiceData->SetValueToSumRevAd(adType, milestone);
    }
}

void ServicesController::PushFBLogPurchase() {
    // The revenue is taken only when the report goes out, so it counts toward the next one otherwise.
    if (!m_FBAnalytic || !m_Sdk->IsSocialInitialized()) return;
    m_FBAnalytic->LogPurchase(GetValueToSum(), "USD");
}

// Not a plain getter: it moves the baseline, so a second call without new revenue returns 0. Call
// it only when the value is really reported.
float ServicesController::GetValueToSum() {
    InitBasicServices();
    // Installs from before the record kept it hold the last reported total in the device store.
    if (engine::PlayerPrefs::HasKey(LAST_TOTAL_REV)) {
        m_ServiceData->lastRevFBPurchase = engine::PlayerPrefs::GetFloat(LAST_TOTAL_REV, 0.0f);
        // Without the delete, each later call would put the old total back over the newer baseline
        // and count revenue twice.
        engine::PlayerPrefs::DeleteKey(LAST_TOTAL_REV);
    }
    return m_ServiceData->GetRevFBPurchaseValueToSum();
}

float ServicesController::GetRevAllAd() {
    return GetServiceData().revTotalAd;
}

// Changes the total alone; the sums per ad kind stay, and nothing is saved here.
void ServicesController::SetRevAllAd(float value) {
    GetServiceData().revTotalAd = value;
}

void ServicesController::RateUs() {}

} // namespace Zarvo
