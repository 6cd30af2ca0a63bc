#pragma once
// A calendar date and time: ticks of 100 ns since 0001-01-01 00:00 on its own clock, and the kind of that
// clock (local wall time, universal time, or unspecified). Years 1 to 9999, proleptic Gregorian calendar.
//
//   Now() / UtcNow() / Today()         from the engine's wall clock (replaceable in tests)
//   DateTime(y, m, d, h, min, s, kind) and DateTime(ticks, kind)
//   Year() ... Millisecond(), DayOfWeek(), DayOfYear(), Date(), TimeOfDay()
//   Add*(...)                          new values; the kind is kept
//   ToLocalTime() / ToUniversalTime()  through the engine's local offset at that instant
//   ToIsoString() / TryParseIso()      the saved text form: "2024-03-05T14:07:09.25+07:00"
// Comparison and subtraction look at the ticks only, whatever the kinds.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/TimeSpan.h"

namespace Zarvo {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

class DateTime {
public:
    static constexpr int64_t MIN_TICKS = 0;
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000; // 1970-01-01 00:00

    // The minimum date, 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;
    // Ticks outside the calendar range are clamped to it.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Out-of-range parts give the minimum date of that kind (checked with IsValidDate first where it
    // matters).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }
    // Seconds since 1970-01-01 00:00 UTC, as a universal time.
    static DateTime FromUnixSeconds(int64_t seconds);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValidDate(int year, int month, int day);

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Zarvo::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // The day is clamped to the length of the new month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Universal and unspecified times are taken as universal; local times stay as they are.
    DateTime ToLocalTime() const;
    // Local and unspecified times are taken as local; universal times stay as they are.
    DateTime ToUniversalTime() const;
    // Seconds since 1970-01-01 00:00 UTC (local times converted first).
    int64_t ToUnixSeconds() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_Ticks, kind); }

    // ISO 8601: date, 'T', time with up to seven decimals of a second (trailing zeros dropped, no point for a
    // whole second), then "+hh:mm"/"-hh:mm" (local), "Z" (universal) or nothing (unspecified).
    std::string ToIsoString() const;
    // Reads the form above; also a date alone, a space for 'T', any number of decimals, and offsets as "+hh",
    // "+hhmm" or "+hh:mm". An offset gives a local time (converted from that offset), "Z" a universal one,
    // none an unspecified one. Nothing for any other text.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = AddTicks(-span.Ticks()); }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.m_Ticks <=> b.m_Ticks;
    }

private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;
    static int64_t DaysFromCivil(int year, int month, int day);
    // Seconds east of UTC for a local wall time of these ticks.
    static int32_t LocalOffsetAtLocal(int64_t localTicks);
    static int32_t LocalOffsetAtUtc(int64_t utcTicks);

    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

} // namespace Zarvo
