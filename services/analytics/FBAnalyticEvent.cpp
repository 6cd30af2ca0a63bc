/*
 * Writes app events to the sink's file, or queues them while the social SDK is not initialised.
 * PushEvent does not replay the queue by itself; PushCachedEvents has to be called once the SDK is
 * up, and it feeds the held events back through PushEvent in their original order.
 */
#include "services/analytics/FBAnalyticEvent.h"

#include "core/framework/Boxed.h"
#include "engine/Log.h"
#include "services/sim/SdkSimulator.h"

namespace Zarvo {

void FBAnalyticEvent::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    if (m_IsDisable) return;
    if (!m_Sdk.IsSocialInitialized()) {
        engine::Debug::Log("Push Facebook Event Failed: " + eventName);
        m_ListCachedEvents.push_back({eventName, value, param});
        return;
    }
    if (engine::Debug::IsShown(engine::LogType::Log))
        engine::Debug::Log("Push Facebook Event: " + eventName + ", " + Boxed(value).ToString());
    m_File.Write(eventName, value, param);
}

void FBAnalyticEvent::PushCachedEvents() {
    if (m_IsDisable || !m_Sdk.IsSocialInitialized() || m_ListCachedEvents.empty()) return;
    engine::Debug::Log("Push Facebook CachedEvents: " + std::to_string(m_ListCachedEvents.size()));
    // The list is moved out before the loop because PushEvent may append to the member, which
    // would invalidate an iteration over it.
    std::vector<AnalyticEventData> held = std::move(m_ListCachedEvents);
    m_ListCachedEvents.clear();
    for (const AnalyticEventData& evt : held)
        PushEvent(evt.eventName, evt.value, evt.param);
}

// Unlike PushEvent, this queues nothing: after false, a later replay will not send the purchase.
bool FBAnalyticEvent::LogPurchase(double value, const std::string& currency) {
    if (m_IsDisable || !m_Sdk.IsSocialInitialized()) return false;
    AnalyticParams params;
    params.Set("currency", currency);
    m_File.Write("purchase", value, params);
    return true;
}

} // namespace Zarvo
