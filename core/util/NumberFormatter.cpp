/*
 * Turns amounts, prices and durations into short display texts. Doubles are first split into
 * decimal digits plus an exponent, and FormatDecimals or General then places the point by hand, so
 * rounding and exponent style do not depend on the C library's defaults. The Minify family divides
 * by the largest fitting power of 1000 and appends a suffix, whereas FormatMoney works on integers
 * and truncates. Time texts come either from a count of seconds or from a TimeSpan, with different
 * rules for units that are zero.
 */
#include "core/util/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Zarvo {
namespace {

// A finite value's decimal digits (no leading zeros) and the exponent of the first one.
struct Digits {
    // Also set for -0.0, so a caller that prints zero must decide about the minus itself.
    bool negative = false;
    std::string digits;
    // Power of ten of the first digit: 1234.5 is digits 12345 with exponent 3, and 0.05 is digit 5
    // with exponent -2.
    int exponent = 0;
};

Digits Split(const char* scientific) {
    // scientific: [-]d[.ddd]e±xx
    Digits d;
    const char* p = scientific;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // Collects the mantissa without its point: -1.25e+03 leaves digits 125 and stops at the e,
    // after which atoi reads the signed exponent 3.
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    if (*p) d.exponent = std::atoi(p + 1);
    return d;
}

// Fifteen significant digits, as custom number patterns see a double.
Digits FifteenDigits(double value) {
    char buffer[40];
    // One digit before the point and fourteen after it. Binary noise disappears here, before any
    // later rounding: 0.1 + 0.2 becomes a 3 followed by zeros.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return Split(buffer);
}

// The type F decides what counts as shortest: 0.1f yields the single digit 1, but the same value
// widened to double would yield 10000000149011612.
template <class F> Digits ShortestDigits(F value) {
    char buffer[40];
    // One byte is held back because to_chars writes no terminator and Split reads up to one.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *result.ptr = '\0';
    Digits d = Split(buffer);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// A pattern "0.#..." with maxDecimals optional decimals: halves away from zero, trailing zeros dropped.
std::string FormatDecimals(double value, int maxDecimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    Digits d = FifteenDigits(value);
    const int integerDigits = d.exponent + 1;
    // For 1234.567 and two decimals this is 4 + 2 = 6: digits 123456 are kept, the following 7
    // rounds them up to 123457, and the text is 1234.57.
    const int keep = integerDigits + maxDecimals; // digits kept from the first one
    std::string digits;
    int exponent = d.exponent;
    // The first digit lies beyond the place that decides the rounding, so the value is zero at
    // this precision, as 0.004 is with one decimal.
    if (keep < 0) {
        digits.clear();
    } else if (keep >= static_cast<int>(d.digits.size())) {
        digits = d.digits;
    } else {
        digits = d.digits.substr(0, static_cast<size_t>(keep));
        // keep may be 0 here: 0.05 with one decimal keeps no digit, but its 5 still rounds up. The
        // loop is then skipped with i at -1 and the carry below supplies the 1 of 0.1.
        if (d.digits[static_cast<size_t>(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            // The carry ran past the first digit, so the number gains a place: 9.996 with two
            // decimals goes from 999 to 1000, the exponent rises to 1 and the text is 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Place the digits around the point.
    std::string integer;
    std::string fraction;
    // Zero or negative for values below 1; the integer part then stays empty and becomes 0 further
    // down.
    const int intCount = exponent + 1;
    for (int pos = 0; pos < intCount; ++pos)
        integer.push_back(pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0');
    for (int place = 1; place <= maxDecimals; ++place) {
        // Negative for the zeros between the point and the first digit: 0.05 has intCount -1, so
        // place 1 gives index -1 and a 0, and place 2 gives index 0 and the 5.
        const int pos = intCount - 1 + place; // index into digits
        fraction.push_back(
            pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0');
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (integer.empty()) integer = "0";
    // Judged after rounding, so -0.004 with two decimals prints as 0 without a minus.
    const bool zero = integer.find_first_not_of('0') == std::string::npos && fraction.empty();
    std::string out = d.negative && !zero ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// The shortest text that reads back, in exponent form from 10^precision up or below 10^-5.
template <class F> std::string General(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const Digits d = ShortestDigits(value);
    std::string out = d.negative ? "-" : "";
    // With precision 15, 1e15 prints as 1E+15, while 0.00001 has exponent -5 and is still written
    // out.
    if (d.exponent >= precision || d.exponent < -5) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        return out + exp;
    }
    if (d.exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
        return out;
    }
    // The digits carry no trailing zeros, so short ones are padded: 1500 is digits 15 with four
    // integer places. For 12.5 the digits 125 are cut after two.
    const auto intCount = static_cast<size_t>(d.exponent + 1);
    if (d.digits.size() <= intCount) return out + d.digits + std::string(intCount - d.digits.size(), '0');
    return out + d.digits.substr(0, intCount) + "." + d.digits.substr(intCount);
}

// "E1": one decimal, an exponent of at least three digits.
std::string ExponentForm(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    // printf promises only two exponent digits, so the text is split and rebuilt with three: 1234
    // becomes 1.2E+003.
    std::snprintf(buffer, sizeof buffer, "%.1E", value);
    const Digits d = Split(buffer);
    char out[48];
    std::snprintf(out, sizeof out, "%s%c.%cE%c%03d", d.negative ? "-" : "", d.digits[0],
                  d.digits.size() > 1 ? d.digits[1] : '0', d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out;
}

// Exact integer powers, indexed by exponent. The table ends at 18 because 10^19 does not fit a
// signed 64-bit integer.
constexpr int64_t POW10[] = {1,
                             10,
                             100,
                             1000,
                             10000,
                             100000,
                             1000000,
                             10000000,
                             100000000,
                             1000000000,
                             10000000000,
                             100000000000,
                             1000000000000,
                             10000000000000,
                             100000000000000,
                             1000000000000000,
                             10000000000000000,
                             100000000000000000,
                             1000000000000000000};

} // namespace

const std::vector<std::string>& NumberFormatter::Suffixes() {
    // Order is meaning here: index k - 1 names the unit 10^(3k), so inserting or moving an entry
    // renames every unit after it.
    static const std::vector<std::string> s_Suffixes = [] {
        std::vector<std::string> list{"K", "M", "B", "T"};
        for (const char first : {'a', 'b', 'c'})
            for (const char* second = ALPHABET_STR; *second; ++second)
                list.push_back(std::string{first, *second});
        return list;
    }();
    return s_Suffixes;
}

const std::vector<double>& NumberFormatter::ListBigNumber() {
    // Thresholds from 10^12 to 10^87 in steps of 1000, built once on first use.
    static const std::vector<double> s_List = [] {
        std::vector<double> list;
        for (int i = 0; i < 26; ++i)
            list.push_back(std::pow(10.0, 3 * i + 12));
        return list;
    }();
    return s_List;
}

std::string NumberFormatter::Minify(double num) {
    const std::vector<std::string>& suffixes = Suffixes();
    // Goes from the largest unit down, so the first match is the biggest that fits: 1500 gives
    // 1.5K. _maxNumber must not exceed the number of suffixes. Values below 1000, including
    // negative amounts of every size, match no unit and go to General.
    for (int k = _maxNumber; k >= 1; --k) {
        const double unit = std::pow(10.0, 3 * k);
        if (num >= unit) return FormatDecimals(num / unit, 2) + suffixes[static_cast<size_t>(k - 1)];
    }
    return General(num, 15);
}

double NumberFormatter::Round(double d, int digits) {
    // The logarithm needs a positive argument. Zero, negative values and NaN return unrounded; the
    // negated test is what catches NaN.
    if (!(d > 0.0)) return d;
    // The power of ten just above d brings it into 0.1 to 1, so digits counts significant digits:
    // 1234 with 3 becomes 0.1234, then 0.123, then 1230.
    const double p = std::pow(10.0, std::floor(std::log10(d)) + 1.0);
    const double scale = std::pow(10.0, digits);
    // nearbyint under the default rounding mode: halves to even.
    return p * (std::nearbyint(d / p * scale) / scale);
}

std::string NumberFormatter::MinifyFormat(double num) {
    if (DebugNumberFormat) return ExponentForm(num);
    // Rounding first lets a value climb into the next unit: 999999 becomes 1000000 and prints as
    // 1M, where Minify alone would give 1000K.
    return Minify(Round(num, 3));
}

std::string NumberFormatter::MinifyFormat(int64_t num) {
    return MinifyFormat(static_cast<double>(num));
}

std::string NumberFormatter::MinifyFormat(float num) {
    return MinifyFormat(static_cast<double>(num));
}

std::string NumberFormatter::MinifySuperCashValue(double num) {
    num = std::floor(num);
    if (num > 1000000.0) return Minify(num);
    std::string text = FormatDecimals(num, 0);
    // Negative values leave here too. From 1000 up there are at least four digits, so the insert
    // leaves one or more in front: 12345 becomes 12 345.
    if (num < 1000.0) return text;
    // "# ##0": the blank stands before the last three digits.
    text.insert(text.size() - 3, " ");
    return text;
}

std::string NumberFormatter::MinifyIncomeFactor(double num) {
    // 1.25 gives 1.3 and 2.0 gives 2.
    return FormatDecimals(num, 1);
}

std::string NumberFormatter::FormatPriceText(int num) {
    // 5 becomes 4.99. The value stays a float so that General finds the short digits; as a double
    // it would print a long tail.
    const float price = static_cast<float>(num) - 0.01f;
    return General(price, 7);
}

std::string NumberFormatter::FormatMoney(int64_t num, bool isFullFormat) {
    if (isFullFormat) return std::to_string(num);
    // Of these steps only i = 2, 1 and 0 remain, for 10^18, 10^15 and 10^12. Each prints the
    // letter at index i twice, and the division drops the remainder.
    for (int i = 25; i >= 0; --i) {
        const int exponent = 3 * i + 12;
        if (exponent > 18) continue; // above any 64-bit amount
        const int64_t threshold = POW10[exponent];
        if (num >= threshold) {
            const char letter = ALPHABET_STR[i];
            return std::to_string(num / threshold) + std::string(2, letter);
        }
    }
    if (static_cast<float>(num) >= 1e10f) return std::to_string(num / 1000000000) + "B";
    // Units start late so that truncation costs little: 9999999 prints as 9999K and 99999 in full.
    // Negative amounts reach no step and are also printed in full.
    if (num >= 10000000) return std::to_string(num / 1000000) + "M";
    if (num >= 100000) return std::to_string(num / 1000) + "K";
    return std::to_string(num);
}

// The same M and K steps in 32-bit arithmetic; the largest int gives 2147M.
std::string NumberFormatter::FormatMoney(int num, bool isFullFormat) {
    if (isFullFormat) return std::to_string(num);
    // An int never reaches the letter or "B" steps.
    if (num >= 10000000) return std::to_string(num / 1000000) + "M";
    if (num >= 100000) return std::to_string(num / 1000) + "K";
    return std::to_string(num);
}

std::string NumberFormatter::FormatTimeString(int64_t totalSeconds, bool getFull) {
    // Components as a time span gives them (truncated toward zero).
    const int64_t days = totalSeconds / 86400;
    const int64_t hours = totalSeconds / 3600 % 24;
    const int64_t minutes = totalSeconds / 60 % 60;
    const int64_t seconds = totalSeconds % 60;
    // Ten is more than the four units, so the full form is never cut. Otherwise two units are
    // shown: 90061 seconds give days and hours only. Zero units are left out and do not count, so
    // 86461 seconds give 1d 1m.
    const int limit = getFull ? 10 : 2;
    int count = 0;
    std::string text;
    if (days > 0) {
        text += std::to_string(days) + "d ";
        ++count;
    }
    // No limit test is needed, as at most the days stand before the hours.
    if (hours > 0) {
        text += std::to_string(hours) + "h ";
        ++count;
    }
    if (count < limit && minutes > 0) {
        text += std::to_string(minutes) + "m ";
        ++count;
    }
    if (count < limit && seconds > 0) text += std::to_string(seconds) + "s ";
    // Zero and negative spans add no unit and end up as 0s. Other texts keep the blank after their
    // last unit.
    return text.empty() ? "0s" : text;
}

std::string NumberFormatter::FormatTimeString(double totalSeconds, bool getFull) {
    double whole = std::trunc(totalSeconds);
    // NaN would pass through the clamp unchanged, and casting it to an integer is undefined, so it
    // counts as zero seconds.
    if (std::isnan(whole)) whole = 0.0;
    constexpr double LIMIT = 9.2e18; // inside the 64-bit range
    whole = std::clamp(whole, -LIMIT, LIMIT);
    return FormatTimeString(static_cast<int64_t>(whole), getFull);
}

std::string NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan time) {
    // Shows two neighbouring units from the largest positive one and keeps a zero in them, so 45
    // seconds read 0m 45s.
    if (time.Days() > 0) return std::to_string(time.Days()) + "d " + std::to_string(time.Hours()) + "h";
    if (time.Hours() <= 0)
        return std::to_string(time.Minutes()) + "m " + std::to_string(time.Seconds()) + "s";
    return std::to_string(time.Hours()) + "h " + std::to_string(time.Minutes()) + "m";
}

std::string NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan time) {
    const auto twoDigits = [](int64_t value) {
        char buffer[32];
        // The sign is written apart from the padding, so -5 gives -05 with both digits kept.
        std::snprintf(buffer, sizeof buffer, "%s%02lld", value < 0 ? "-" : "",
                      static_cast<long long>(value < 0 ? -value : value));
        return std::string(buffer);
    };
    // Total hours fold the days in: one day and two hours start with 26.
    const auto hours = static_cast<int64_t>(std::floor(time.TotalHours()));
    return twoDigits(hours) + ":" + twoDigits(time.Minutes()) + ":" + twoDigits(time.Seconds());
}

// Picks which units a display needs, largest first. With MaxSuffix h, a span of exactly 24 hours
// has an hour component of 0 but a total of 24, so h is still listed.
std::vector<NumberFormatter::TimeSuffix>
NumberFormatter::GetNeededSuffixesOrdered(TimeSpan timeSpan, int MaxSuffixCount, TimeSuffix MaxSuffix) {
    struct Unit {
        TimeSuffix suffix;
        int component;
        double total; // the whole span in this unit; only whole units carry
    };
    // The table must run from the largest unit to the smallest, because the result follows its
    // order and the count limit cuts from the end.
    const Unit units[] = {
        {TimeSuffix::d, timeSpan.Days(), timeSpan.TotalDays()},
        {TimeSuffix::h, timeSpan.Hours(), timeSpan.TotalHours()},
        {TimeSuffix::m, timeSpan.Minutes(), timeSpan.TotalMinutes()},
        {TimeSuffix::s, timeSpan.Seconds(), timeSpan.TotalSeconds()},
    };
    std::vector<TimeSuffix> list;
    for (const Unit& unit : units) {
        if (static_cast<int>(list.size()) >= MaxSuffixCount) break;
        if (unit.suffix < MaxSuffix) continue; // larger than allowed
        // The largest allowed unit carries what the larger ones would have shown.
        if (unit.component > 0 || (unit.suffix == MaxSuffix && std::trunc(unit.total) > 0.0))
            list.push_back(unit.suffix);
    }
    // A zero span has no positive component; seconds are added so that it still has a unit to
    // show.
    if (list.empty() && timeSpan.Seconds() == 0) list.push_back(TimeSuffix::s);
    return list;
}

} // namespace Zarvo
