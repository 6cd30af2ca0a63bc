/*
 * Keeps a length of time as one signed 64-bit tick count, from which everything else is computed.
 * Constructors and factories multiply their units down to ticks, the component getters divide and
 * take a remainder, and the Total getters divide in floating point. As that integer is the whole
 * state, sums and comparisons are plain integer operations that also work in constant expressions.
 */
#pragma once
// A signed duration counted in ticks of 100 nanoseconds.
//
//   FromDays / FromHours / FromMinutes / FromSeconds / FromMilliseconds / FromTicks
//   Days() Hours() Minutes() Seconds() Milliseconds()   components (truncated toward zero)
//   TotalDays() ... TotalMilliseconds()                 the whole span in that unit
#include <compare>
#include <cstdint>

namespace Zarvo {

class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is not silently taken for a tick count.
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}
    // The parts may exceed their usual range or be negative: (0, 90, 0) equals (1, 30, 0). The
    // 64-bit constants widen each product before it is added.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_Ticks(hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_Ticks(days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE +
                  seconds * TICKS_PER_SECOND) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Fractions are rounded to the nearest millisecond.
    static constexpr TimeSpan FromDays(double days) { return FromUnits(days, TICKS_PER_DAY); }
    static constexpr TimeSpan FromHours(double hours) { return FromUnits(hours, TICKS_PER_HOUR); }
    static constexpr TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TICKS_PER_MINUTE); }
    static constexpr TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TICKS_PER_SECOND); }
    static constexpr TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, TICKS_PER_MILLISECOND); }

    constexpr int64_t Ticks() const { return m_Ticks; }
    constexpr int Days() const { return static_cast<int>(m_Ticks / TICKS_PER_DAY); }
    // The remainder drops whole days: 25 hours gives Days() 1 and Hours() 1. It keeps the sign, so
    // -90 minutes gives Hours() -1 and Minutes() -30.
    constexpr int Hours() const { return static_cast<int>((m_Ticks / TICKS_PER_HOUR) % 24); }
    constexpr int Minutes() const { return static_cast<int>((m_Ticks / TICKS_PER_MINUTE) % 60); }
    constexpr int Seconds() const { return static_cast<int>((m_Ticks / TICKS_PER_SECOND) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((m_Ticks / TICKS_PER_MILLISECOND) % 1000); }

    // Converting to double before dividing keeps the fraction: 90 minutes gives TotalHours() 1.5
    // where Hours() gives 1.
    constexpr double TotalDays() const { return static_cast<double>(m_Ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(m_Ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_Ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_Ticks) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(m_Ticks) / TICKS_PER_MILLISECOND;
    }

    constexpr TimeSpan Duration() const { return TimeSpan(m_Ticks < 0 ? -m_Ticks : m_Ticks); }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_Ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_Ticks + other.m_Ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        m_Ticks += other.m_Ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        m_Ticks -= other.m_Ticks;
        return *this;
    }

    // Compares the signed tick count, so -2 seconds sorts before 1 second; defaulting it supplies
    // == as well.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Adds half a millisecond away from zero, then lets the cast truncate: 0.0026 seconds is 2.6
    // ms, becomes 3.1 and ends as 3 ms, or 30,000 ticks. The half must follow the sign, since -2.6
    // + 0.5 would truncate to -2 instead of -3.
    static constexpr TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
        const double ms = value * (static_cast<double>(ticksPerUnit) / TICKS_PER_MILLISECOND);
        const double rounded = ms >= 0.0 ? ms + 0.5 : ms - 0.5;
        return TimeSpan(static_cast<int64_t>(rounded) * TICKS_PER_MILLISECOND);
    }

    int64_t m_Ticks = 0;
};

} // namespace Zarvo
