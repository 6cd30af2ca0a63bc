#pragma once
// Day counts sent with every event: "Dx", the distinct calendar days on which the clock was read, and
// "Dy", whole days since the first reading plus one. Times are kept in the plain store as decimal counts
// of 100-nanosecond ticks since 0001-01-01 00:00 local time.
#include <cstdint>
#include <optional>

namespace Zarvo {

class IDataService;
class ITimeServer;

class RetentionModule {
public:
    static constexpr const char* FIRST_TIME_KEY = "Retention.FirstTime";
    static constexpr const char* LAST_TIME_KEY = "Retention.LastTime";
    static constexpr const char* COUNT_DATE_KEY = "Retention.CountDate";
    static constexpr const char* COUNT_DAY_KEY = "Retention.CountDay";
    static constexpr int64_t TICKS_PER_DAY = 864000000000LL;

    RetentionModule(IDataService& data, ITimeServer& time) : m_Data(data), m_Time(time) {}

    // Reads the clock and updates both counts. A stored time that is not a decimal tick count (a store
    // changed from outside) is logged and replaced by now, so the counts start over instead of failing.
    void UpdateTimeNow();
    int GetCountDate() const { return m_CountDate; }
    int GetCountDay() const { return m_CountDay; }

private:
    std::optional<int64_t> ReadTicks(const char* key) const;

    IDataService& m_Data;
    ITimeServer& m_Time;
    int64_t m_FirstTime = 0;
    int64_t m_LastTime = 0;
    int m_CountDate = 1;
    int m_CountDay = 1;
};

} // namespace Zarvo
