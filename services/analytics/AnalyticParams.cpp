/*
 * Keeps event parameters in a vector searched from the front, with names unique because Set is the
 * only writer.
 */
#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

void AnalyticParams::Set(const std::string& name, Boxed value) {
    for (Entry& entry : m_Entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_Entries.emplace_back(name, std::move(value));
}

Boxed AnalyticParams::Get(const std::string& name) const {
    for (const Entry& entry : m_Entries)
        if (entry.first == name) return entry.second;
    // A stored empty box looks the same to the caller as a missing name; Contains tells the two
    // apart.
    return Boxed();
}

bool AnalyticParams::Contains(const std::string& name) const {
    for (const Entry& entry : m_Entries)
        if (entry.first == name) return true;
    return false;
}

// Names and values are not quoted or escaped, so this text cannot be parsed back;
// AnalyticsFile::ParamsJson gives real JSON.
std::string AnalyticParams::ToString() const {
    std::string text = "{";
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += m_Entries[i].first + "=" + m_Entries[i].second.ToString();
    }
    return text + "}";
}

} // namespace Zarvo
