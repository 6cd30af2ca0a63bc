/*
 * Keeps two day counters in the data service and advances them whenever UpdateTimeNow reads the
 * clock. The stored times come in through ReadTicks, and if either is missing or unreadable both
 * are set to now. The date counter then compares day numbers, the day counter measures the span
 * since the first time, and the results are written back.
 */
#include "services/analytics/RetentionModule.h"

#include <charconv>
#include <string>

#include "core/data/IDataService.h"
#include "engine/Log.h"
#include "services/ITimeServer.h"

namespace Zarvo {

namespace {
int64_t DayOf(int64_t ticks) {
    // Ticks count from 0001-01-01, so they are never negative for a real date.
    return ticks / RetentionModule::TICKS_PER_DAY;
}
} // namespace

std::optional<int64_t> RetentionModule::ReadTicks(const char* key) const {
    const std::string text = m_Data.GetString(key, "");
    int64_t ticks = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Parsing stops at the first character that is not a digit, so without the end check "12x"
    // would pass as 12.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        engine::Debug::LogError(std::string("Retention time is not a tick count: ") + key);
        return std::nullopt;
    }
    return ticks;
}

void RetentionModule::UpdateTimeNow() {
    const int64_t now = m_Time.GetTimeNowToLocalTicks();
    std::optional<int64_t> first;
    std::optional<int64_t> last;
    if (m_Data.HasKey(FIRST_TIME_KEY)) {
        first = ReadTicks(FIRST_TIME_KEY);
        // A first time stored without a last time uses now, so this call adds no date.
        last = m_Data.HasKey(LAST_TIME_KEY) ? ReadTicks(LAST_TIME_KEY) : std::optional<int64_t>(now);
    }
    if (!first || !last) {
        first = last = now;
        m_Data.SetString(FIRST_TIME_KEY, std::to_string(now));
        m_Data.SetString(LAST_TIME_KEY, std::to_string(now));
    }
    m_FirstTime = *first;
    m_LastTime = *last;
    m_CountDate = m_Data.GetInt(COUNT_DATE_KEY, 1);
    m_CountDay = m_Data.GetInt(COUNT_DAY_KEY, 1);
    // Day numbers are compared, not elapsed time: 23:59 to 00:01 adds a date after two minutes.
    if (DayOf(m_LastTime) != DayOf(now)) ++m_CountDate;
    m_Data.SetString(LAST_TIME_KEY, std::to_string(now));
    // Truncated toward zero: a clock set back before the first time leaves the day count as it was.
    const int64_t days = (now - m_FirstTime) / TICKS_PER_DAY;
    // 36 hours after the first time, days is 1 and the count 2.
    if (days >= 0) m_CountDay = static_cast<int>(days) + 1;
    m_Data.SetInt(COUNT_DATE_KEY, m_CountDate);
    m_Data.SetInt(COUNT_DAY_KEY, m_CountDay);
}

} // namespace Zarvo
