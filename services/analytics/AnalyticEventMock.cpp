/*
 * Echoes events and user properties to the engine's log and the sink's file, and does nothing
 * while m_IsDisable is set.
 */
#include "services/analytics/AnalyticEventMock.h"

#include "engine/Log.h"

namespace Zarvo {

void AnalyticEventMock::PushEvent(const std::string& eventName, float value, const AnalyticParams& param) {
    if (m_IsDisable) return;
    const std::string json = AnalyticsFile::ParamsJson(param);
    // This check governs the log line alone; the file gets the event either way.
    if (engine::Debug::IsShown(engine::LogType::Log))
        engine::Debug::Log("AnalyticMockEvent " + eventName + ": " + json);
    m_File.Write(eventName, value, param);
}

void AnalyticEventMock::SetUserProperty(const std::string& name, const std::string& property) {
    if (m_IsDisable) return;
    engine::Debug::Log("AnalyticMock SetUserProperty: " + name + "; " + property);
    // WriteMembers takes finished JSON, so both texts are quoted and escaped here; a bare quote in
    // a property would break the line.
    m_File.WriteMembers("user_property", "\"property\":" + AnalyticsFile::JsonString(name) +
                                             ",\"value\":" + AnalyticsFile::JsonString(property));
}

} // namespace Zarvo
