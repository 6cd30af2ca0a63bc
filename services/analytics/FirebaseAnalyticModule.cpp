/*
 * Turns game events into the typed form the product-analytics SDK takes and writes them to the
 * sink's file. An event passes the readiness check, the ignore list and the unique check in that
 * order, then gets its SDK name, its value and its converted parameters. Events and user
 * properties that arrive too early wait in two separate lists, which PushCachedEvents sends back
 * through the normal methods once the SDK is ready.
 */
#include "services/analytics/FirebaseAnalyticModule.h"

#include <algorithm>

#include "core/framework/Boxed.h"
#include "engine/Log.h"
#include "services/sdk/ISetUpSdkService.h"

namespace Zarvo {

std::string FirebaseAnalyticModule::SdkEventName(const std::string& eventName) {
    // Works on a copy, so the caller keeps the raw name: "level-up done" becomes "level_up_done".
    std::string name = eventName;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void FirebaseAnalyticModule::PushEvent(const std::string& eventName, float value,
                                       const AnalyticParams& param) {
    if (m_IsDisable) return;
    // Holding comes before the ignore and unique checks, so a held event meets them at replay. A
    // unique event is therefore not recorded as pushed while it is still waiting, and if it was
    // held twice, the replay sends the first and drops the second.
    if (!m_FirebaseSDK.IsReady()) {
        engine::Debug::Log("Push Firebase Event Failed: " + eventName);
        m_ListCachedEvents.push_back({eventName, value, param});
        return;
    }
    // The match is exact and on the raw name, so entries need the original blanks and dashes. An
    // ignored event returns before the unique check and leaves no record.
    if (std::find(m_ListIgnoredEvent.begin(), m_ListIgnoredEvent.end(), eventName) !=
        m_ListIgnoredEvent.end())
        return;
    if (CheckPushedUniqueEvent(eventName, AnalyticDataParamType::Firebase)) return;
    // Renaming waits until here because the configuration and the unique record are keyed by the
    // raw name.
    const std::string sdkName = SdkEventName(eventName);
    const Boxed level = param.Get("level");
    // An integer level replaces the caller's value: value 1 with level 12 goes out as 12. A level
    // of another type, such as text, leaves the value as passed. The parameter itself is still
    // sent below.
    if (level.HasValue()) {
        if (const std::optional<int64_t> n = level.type() == typeid(int) || level.type() == typeid(int64_t)
                                                 ? level.Get<int64_t>()
                                                 : std::nullopt)
            value = static_cast<float>(*n);
    }
    // The standard value and currency first, then the event's own parameters with their SDK types.
    AnalyticParams sent;
    sent.Set("value", static_cast<double>(value));
    sent.Set("currency", std::string("USD"));
    for (const auto& [key, v] : param) {
        // Integers are widened to int64_t and floats to double. A parameter of a type not listed
        // here is left out with a warning, and the event still goes out with the rest.
        const std::type_info& type = v.type();
        if (type == typeid(int) || type == typeid(int64_t))
            sent.Set(key, *v.Get<int64_t>());
        else if (type == typeid(float))
            sent.Set(key, static_cast<double>(*v.Get<float>()));
        else if (type == typeid(double))
            sent.Set(key, *v.Get<double>());
        else if (type == typeid(std::string))
            sent.Set(key, *v.Get<std::string>());
        else if (type == typeid(bool))
            sent.Set(key, static_cast<int64_t>(*v.Get<bool>() ? 1 : 0));
        else
            engine::Debug::LogWarning("Firebase doesn't support this type");
    }
    if (engine::Debug::IsShown(engine::LogType::Log))
        engine::Debug::Log("Push Firebase Event: " + eventName + ", " + Boxed(value).ToString());
    m_File.Write(sdkName, value, sent);
}

void FirebaseAnalyticModule::PushCachedEvents() {
    // While the SDK is not ready every held event would only go back into the list: skipping the walk
    // keeps a push from costing more the longer the SDK stays down.
    if (m_IsDisable || !m_FirebaseSDK.IsReady()) return;
    if (!m_ListCachedEvents.empty()) {
        engine::Debug::Log("Push Firebase Cached Events: " + std::to_string(m_ListCachedEvents.size()));
        // Emptying the member first keeps this loop off a list that PushEvent can append to.
        std::vector<AnalyticEventData> held = std::move(m_ListCachedEvents);
        m_ListCachedEvents.clear();
        // An event pushed while the SDK is still not ready goes back into the list.
        for (const AnalyticEventData& evt : held)
            PushEvent(evt.eventName, evt.value, evt.param);
    }
    if (!m_CacheSetProperty.empty()) {
        engine::Debug::Log("Set Firebase Cached Property: " + std::to_string(m_CacheSetProperty.size()));
        // Properties are replayed after the held events, and moved out first for the same reason,
        // since SetUserProperty can add to the member.
        auto held = std::move(m_CacheSetProperty);
        m_CacheSetProperty.clear();
        for (const auto& [name, property] : held)
            SetUserProperty(name, property);
    }
}

void FirebaseAnalyticModule::SetUserProperty(const std::string& name, const std::string& property) {
    if (m_IsDisable) return;
    if (!m_FirebaseSDK.IsReady()) {
        for (auto& entry : m_CacheSetProperty)
            if (entry.first == name) {
                entry.second = property;
                return;
            }
        m_CacheSetProperty.emplace_back(name, property);
        return;
    }
    m_File.WriteMembers("user_property", "\"property\":" + AnalyticsFile::JsonString(name) +
                                             ",\"value\":" + AnalyticsFile::JsonString(property));
}

} // namespace Zarvo
