/*
 * Turns a single count of 100 ns ticks into calendar parts, shifted times and ISO text, and back
 * again. Calendar work goes through a pair of inverse conversions between a day number and year,
 * month and day, while clock parts come from plain division and remainder. That division relies on
 * ticks never being negative, so constructors and arithmetic keep values inside the calendar range
 * by clamping. Conversions between local and universal time ask the engine for the offset at an
 * instant, and the same lookup supplies the offset written in local text.
 */
#include "core/util/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"

namespace Zarvo {
namespace {

// A tick is 100 ns, so ten make a microsecond, the unit the engine clock uses.
constexpr int64_t TICKS_PER_MICROSECOND = 10;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t EPOCH_DAYS = DateTime::UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_DAY;
// Bounds offsets in both directions: those from the engine are clamped to it, and parsed ones
// beyond it are rejected.
constexpr int32_t MAX_OFFSET_SECONDS = 14 * 3600;

int64_t ClampTicks(int64_t ticks) {
    return std::clamp(ticks, DateTime::MIN_TICKS, DateTime::MAX_TICKS);
}

// Tests the distance to the limit before adding, so a large delta cannot overflow the sum. A
// result past either end stops at that end.
int64_t AddClamped(int64_t ticks, int64_t delta) {
    if (delta > 0 && ticks > DateTime::MAX_TICKS - delta) return DateTime::MAX_TICKS;
    if (delta < 0 && ticks < DateTime::MIN_TICKS - delta) return DateTime::MIN_TICKS;
    return ClampTicks(ticks + delta);
}

// Converts a fractional count of units to whole ticks, rounding to the nearest: 1.5 seconds gives
// 15,000,000. The clamp comes before llround because a double beyond the int64_t range has no
// defined conversion.
int64_t ScaledTicks(double value, int64_t ticksPerUnit) {
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // The lower limit is -MAX_TICKS rather than MIN_TICKS, which is 0, because this is a delta and
    // must be able to move any date back to the start. NaN fails the comparison and takes the
    // negative limit.
    if (!std::isfinite(ticks)) return ticks > 0 ? DateTime::MAX_TICKS : -DateTime::MAX_TICKS;
    const double limit = static_cast<double>(DateTime::MAX_TICKS);
    return static_cast<int64_t>(std::llround(std::clamp(ticks, -limit, limit)));
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& out) {
    // On failure neither pos nor out is changed, since both are assigned only after every digit
    // has passed.
    if (pos + static_cast<size_t>(count) > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<size_t>(count);
    out = value;
    return true;
}

// Consumes the character only on a match, so callers can use it both for required separators and
// to probe for optional parts.
bool Accept(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_Ticks(ClampTicks(ticks)), m_Kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// The shorter constructors delegate here with zeros for the missing parts. Invalid parts return
// early, leaving m_Ticks at its default of 0 while the kind is still set.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_Kind(kind) {
    const bool valid = IsValidDate(year, month, day) && hour >= 0 && hour < 24 && minute >= 0 &&
                       minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
    if (!valid) return;
    // DaysFromCivil counts from 1970, so EPOCH_DAYS (719162) moves the count to 0001-01-01, where
    // ticks start.
    const int64_t days = DaysFromCivil(year, month, day) + EPOCH_DAYS;
    m_Ticks = days * TimeSpan::TICKS_PER_DAY + hour * TimeSpan::TICKS_PER_HOUR +
              minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND +
              millisecond * TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::UtcNow() {
    return DateTime(UNIX_EPOCH_TICKS + engine::Time::UtcNowMicros() * TICKS_PER_MICROSECOND,
                    DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

// Midnight of the local day, because the date is cut after the conversion to local time.
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Clamping the seconds first keeps the multiplication and the added epoch within int64_t. The
    // constructor then clamps the sum to the calendar range.
    const int64_t limit = MAX_TICKS / TimeSpan::TICKS_PER_SECOND;
    return DateTime(UNIX_EPOCH_TICKS + std::clamp(seconds, -limit, limit) * TimeSpan::TICKS_PER_SECOND,
                    DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Returns 0 for a month outside 1 to 12, which also keeps the table index in bounds.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the previous one and a leap
    // day falls at the very end. For 2024-02-29 y is 2023.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0. The 153/5 slope reproduces the 31 and 30 day
    // pattern of the months: February 29 gives (153 * 11 + 2) / 5 + 28 = 365.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01.
    // For 2024-02-29 era is 5 and doe 8765, so the result is 19782.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, dropping the time of day. Changing the constants of one without the
// other breaks every date round trip.
DateTime::Civil DateTime::ToCivil() const {
    int64_t z = m_Ticks / TimeSpan::TICKS_PER_DAY - EPOCH_DAYS + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days gathered so far before dividing by 365, so the last day of a leap year
    // stays in its own year. With doe = 8765 this is (8765 - 6) / 365 = 23, where 8765 / 365 would
    // give 24.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp runs from 0 for March to 11 for February. Values 10 and 11 are January and February, for
    // which the next line gives back the year taken off earlier.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::Hour() const {
    // Whole hours since the start of the calendar, reduced to the hour of the day. The other clock
    // parts follow the same pattern with their own unit.
    return static_cast<int>((m_Ticks / TimeSpan::TICKS_PER_HOUR) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((m_Ticks / TimeSpan::TICKS_PER_MINUTE) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((m_Ticks / TimeSpan::TICKS_PER_SECOND) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((m_Ticks / TimeSpan::TICKS_PER_MILLISECOND) % 1000);
}

Zarvo::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Zarvo::DayOfWeek>((m_Ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

// The distance from January 1 of the same year, plus one so that January 1 is day 1.
int DateTime::DayOfYear() const {
    const Civil c = ToCivil();
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(m_Ticks - m_Ticks % TimeSpan::TICKS_PER_DAY, m_Kind);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(m_Ticks % TimeSpan::TICKS_PER_DAY);
}

// The other additions by fixed units end here, so they share the clamping and keep the kind.
DateTime DateTime::AddTicks(int64_t ticks) const {
    return DateTime(AddClamped(m_Ticks, ticks), m_Kind);
}
DateTime DateTime::AddMilliseconds(double ms) const {
    return AddTicks(ScaledTicks(ms, TimeSpan::TICKS_PER_MILLISECOND));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(ScaledTicks(seconds, TimeSpan::TICKS_PER_SECOND));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(ScaledTicks(minutes, TimeSpan::TICKS_PER_MINUTE));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(ScaledTicks(hours, TimeSpan::TICKS_PER_HOUR));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(ScaledTicks(days, TimeSpan::TICKS_PER_DAY));
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = ToCivil();
    // Months are counted from year 0 so that one division handles any carry. 2024-01-31 plus one
    // month gives 2024 * 12 + 0 + 1 = 24289, which splits into year 2024 and month 2, and the day
    // drops from 31 to 29.
    const int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    // A total below 12 would be year 0 or earlier, and one from 120000 up would be year 10000 or
    // later. Both stop at the end of the range before any date is computed.
    if (total < 12) return DateTime(MIN_TICKS, m_Kind);
    if (total >= 10000 * 12) return DateTime(MAX_TICKS, m_Kind);
    const int year = static_cast<int>(total / 12);
    const int month = static_cast<int>(total % 12) + 1;
    const int day = std::min(c.day, DaysInMonth(year, month));
    const int64_t days = DaysFromCivil(year, month, day) + EPOCH_DAYS;
    return DateTime(days * TimeSpan::TICKS_PER_DAY + m_Ticks % TimeSpan::TICKS_PER_DAY, m_Kind);
}

DateTime DateTime::AddYears(int years) const {
    // 200000 months is more than the whole calendar spans, so the clamp changes no reachable
    // result and only keeps the count within int.
    const int64_t months = std::clamp<int64_t>(static_cast<int64_t>(years) * 12, -200000, 200000);
    return AddMonths(static_cast<int>(months));
}

// Takes ticks on the universal clock and converts them to microseconds since 1970 for the engine.
// The result is in seconds, positive when local time is ahead.
int32_t DateTime::LocalOffsetAtUtc(int64_t utcTicks) {
    const int32_t offset =
        engine::Time::LocalOffsetSeconds((utcTicks - UNIX_EPOCH_TICKS) / TICKS_PER_MICROSECOND);
    return std::clamp(offset, -MAX_OFFSET_SECONDS, MAX_OFFSET_SECONDS);
}

int32_t DateTime::LocalOffsetAtLocal(int64_t localTicks) {
    // The offset depends on the instant, which depends on the offset: one refinement settles it except
    // inside a clock change.
    const int32_t guess = LocalOffsetAtUtc(localTicks);
    // At a constant offset of +7 hours the guess is 25200, and the second lookup, made seven hours
    // earlier, returns the same. Near a clock change it can differ from the guess, and the second
    // answer is used.
    return LocalOffsetAtUtc(localTicks - static_cast<int64_t>(guess) * TimeSpan::TICKS_PER_SECOND);
}

DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    const int64_t offset = static_cast<int64_t>(LocalOffsetAtUtc(m_Ticks)) * TimeSpan::TICKS_PER_SECOND;
    // Clamped because adding the offset near either end of the calendar could leave the range.
    return DateTime(AddClamped(m_Ticks, offset), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) return *this;
    const int64_t offset = static_cast<int64_t>(LocalOffsetAtLocal(m_Ticks)) * TimeSpan::TICKS_PER_SECOND;
    return DateTime(AddClamped(m_Ticks, -offset), DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
    // Unspecified times count as universal here, unlike in ToUniversalTime, which takes them as
    // local.
    const int64_t utc = m_Kind == DateTimeKind::Local ? ToUniversalTime().m_Ticks : m_Ticks;
    const int64_t delta = utc - UNIX_EPOCH_TICKS;
    // Floor, so times before 1970 count down whole seconds.
    return delta >= 0 ? delta / TimeSpan::TICKS_PER_SECOND
                      : -((-delta + TimeSpan::TICKS_PER_SECOND - 1) / TimeSpan::TICKS_PER_SECOND);
}

std::string DateTime::ToIsoString() const {
    const Civil c = ToCivil();
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                          Hour(), Minute(), Second());
    std::string text(buffer, static_cast<size_t>(n));

    int fraction = static_cast<int>(m_Ticks % TimeSpan::TICKS_PER_SECOND);
    if (fraction != 0) {
        // Padding to seven digits keeps leading zeros, which carry the value: 2,500,000 ticks
        // become ".2500000" and then ".25", while a single tick stays ".0000001".
        n = std::snprintf(buffer, sizeof buffer, ".%07d", fraction);
        while (n > 1 && buffer[n - 1] == '0')
            --n;
        text.append(buffer, static_cast<size_t>(n));
    }

    if (m_Kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (m_Kind == DateTimeKind::Local) {
        const int32_t offset = LocalOffsetAtLocal(m_Ticks);
        // The sign is printed separately, so the division works on the magnitude: -12600 seconds
        // becomes "-03:30".
        const int32_t magnitude = offset < 0 ? -offset : offset;
        n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 3600,
                          (magnitude / 60) % 60);
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// One cursor moves through the text from left to right. Each part must follow the one before it,
// and the first mismatch ends the parse with nothing.
std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text, pos, 4, year) || !Accept(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Accept(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return std::nullopt;
    // Checked before any arithmetic because the constructor would turn a bad date into the minimum
    // date instead of reporting it.
    if (!IsValidDate(year, month, day)) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    if (Accept(text, pos, 'T') || Accept(text, pos, ' ')) {
        if (!ReadDigits(text, pos, 2, hour) || !Accept(text, pos, ':') || !ReadDigits(text, pos, 2, minute))
            return std::nullopt;
        if (Accept(text, pos, ':')) {
            if (!ReadDigits(text, pos, 2, second)) return std::nullopt;
            if (Accept(text, pos, '.')) {
                int digits = 0;
                int64_t scale = TimeSpan::TICKS_PER_SECOND;
                // The first digit is worth 1,000,000 ticks and each next one a tenth of that: "25"
                // adds 2,000,000 and 500,000.
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    scale /= 10; // digits beyond the seventh are below one tick and dropped
                    fractionTicks += (text[pos] - '0') * scale;
                    ++pos;
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    int32_t offsetSeconds = 0;
    bool hasOffset = false;
    if (Accept(text, pos, 'Z')) {
        kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int offHours = 0, offMinutes = 0;
        if (!ReadDigits(text, pos, 2, offHours)) return std::nullopt;
        const bool colon = Accept(text, pos, ':');
        // Minutes may be left out only when the text ends right after the hours. A colon or any
        // further character makes two digits mandatory, so "+07" and "+0730" pass but "+07:" does
        // not.
        if (colon || pos < text.size()) {
            if (!ReadDigits(text, pos, 2, offMinutes)) return std::nullopt;
        }
        if (offMinutes > 59) return std::nullopt;
        offsetSeconds = sign * (offHours * 3600 + offMinutes * 60);
        if (offsetSeconds > MAX_OFFSET_SECONDS || offsetSeconds < -MAX_OFFSET_SECONDS) return std::nullopt;
        hasOffset = true;
    }
    // Anything left over makes the whole text invalid, so trailing spaces or words are rejected.
    if (pos != text.size()) return std::nullopt;

    const int64_t ticks = (DaysFromCivil(year, month, day) + EPOCH_DAYS) * TimeSpan::TICKS_PER_DAY +
                          hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
                          second * TimeSpan::TICKS_PER_SECOND + fractionTicks;
    if (!hasOffset) return DateTime(ticks, kind);
    // Local time is UTC plus the offset, so the offset is subtracted: 14:07 at +07:00 is 07:07
    // UTC. The result is then expressed in this machine's local time, and the offset from the text
    // is not kept.
    const int64_t utc = AddClamped(ticks, -static_cast<int64_t>(offsetSeconds) * TimeSpan::TICKS_PER_SECOND);
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

} // namespace Zarvo
