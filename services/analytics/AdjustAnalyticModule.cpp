/*
 * Stands in for the attribution SDK by logging and writing to m_File what would be sent.
 * InitAdjust records the sandbox choice and the started flag. PushEvent lets an event through only
 * if it has a token and is not held back as an already pushed unique one, then builds a fresh
 * parameter table for it. The environment written with an event comes from the flag InitAdjust
 * sets, so sandbox marking needs that call first.
 */
#include "services/analytics/AdjustAnalyticModule.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/data/IDataService.h"
#include "engine/Log.h"

namespace Zarvo {

void AdjustAnalyticModule::InitAdjust(const std::string& androidID, const std::string&,
                                      IDataService& plainStore) {
    // Desktop builds report as Android.
    const std::string& token = androidID;
    // An empty id counts as blank too, since all_of is true for an empty range.
    const bool isBlank =
        std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isspace(c); });
    // The app token identifies the app to the attribution service: only whether one is set is logged.
    engine::Debug::Log(std::string("Adjust AppID: ") + (isBlank ? "null" : "set"));
    m_IsSandbox = plainStore.GetInt("ADJUST_SAND_BOX", 0) == 1;
    m_IsStarted = true;
    engine::Debug::Log("Adjust enable third party sharing");
    engine::Debug::Log(std::string("Adjust Version:simulated 1.0") + (m_IsSandbox ? " (sandbox)" : ""));
}

void AdjustAnalyticModule::PushEvent(const std::string& eventName, float value, const AnalyticParams&) {
    // An unset DictEvent means no table has been given yet, and then nothing goes out.
    if (m_IsDisable || !DictEvent) return;
    const auto token = DictEvent->find(eventName);
    if (token == DictEvent->end() || token->second.empty()) return;
    // Asked after the token lookup, so an event that is not sent here does not reach the unique
    // check.
    if (CheckPushedUniqueEvent(eventName, AnalyticDataParamType::Adjust)) return;
    std::string log = "Push Adjust Event:" + eventName;
    AnalyticParams sent;
    sent.Set("environment", std::string(m_IsSandbox ? "sandbox" : "production"));
    // Other events carry no revenue or currency, though their value still stands in the line's own
    // value member.
    if (std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) != m_ListEventRev.end()) {
        char rev[48];
        std::snprintf(rev, sizeof rev, "__Rev:%g", static_cast<double>(value));
        log += rev;
        sent.Set("revenue", static_cast<double>(value));
        sent.Set("currency", std::string("USD"));
    }
    engine::Debug::Log(log);
    m_File.Write(eventName, value, sent);
}

} // namespace Zarvo
