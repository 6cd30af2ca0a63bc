/*
 * Keeps one push counter per event name in the data store. A name without an entry reads as 0, so
 * its first increase stores and returns 1.
 */
#include "services/analytics/EventCountModule.h"

#include "core/data/IDataService.h"

namespace Zarvo {

int EventCountModule::IncreaseCount(const std::string& eventID) {
    const std::string key = GetSaveKey(eventID);
    const int count = m_Data.GetInt(key, 0) + 1;
    m_Data.SetInt(key, count);
    return count;
}

int EventCountModule::GetCount(const std::string& eventID) const {
    return m_Data.GetInt(GetSaveKey(eventID), 0);
}

void EventCountModule::ResetCount(const std::string& eventID) {
    m_Data.SetInt(GetSaveKey(eventID), 0);
}

} // namespace Zarvo
