#pragma once
// Short display texts of large numbers, money, prices and durations, and any record as JSON text.
// Number texts are culture-independent: a point as decimal separator, no grouping.
//
//   Minify(n)                      n / 10^(3k) as "0.##" with the k-th suffix (K M B T aa..cz); below 1000
//                                  the plain text of n (999, 1.5K, 2M, 1aa for 10^15)
//   Round(d, digits)               d kept to `digits` significant digits (halves to even); d <= 0 unchanged
//   MinifyFormat(n)                Minify(Round(n, 3)) (123456 gives 123K); exponent form when
//                                  DebugNumberFormat is set
//   MinifySuperCashValue(n)        floored; above a million Minify, else "##0" or "# ##0" (12 345)
//   MinifyIncomeFactor(n)          "0.#"
//   FormatPriceText(n)             n - 0.01 as a float text (0.99)
//   FormatMoney(n, full)           the full decimal text, or whole quotients with aa..zz (from 10^12),
//                                  B (int64 only, from 1e10), M (from 10^7), K (from 10^5)
//   FormatTimeString(s, getFull)   "1d 2h 3m 4s " parts, at most 2 after days and hours unless getFull;
//                                  "0s" when nothing shows
//   ConvertTimeToDayHoursMinuteSeconds(span)   "1d 2h", "3m 4s" or "2h 3m"
//   ConvertTimeToHoursMinuteSeconds(span)      "26:03:04" (whole hours, not wrapped at a day)
//   GetNeededSuffixesOrdered(span, maxCount, maxSuffix)   units to show, largest first
//   JsonSerialize(record)          the record text form (JsonWriter)
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/JsonWriter.h"
#include "core/util/TimeSpan.h"

namespace Zarvo {

class NumberFormatter {
public:
    enum class TimeSuffix { d = 0, h = 1, m = 2, s = 3 };

    NumberFormatter() = delete;

    static constexpr int _maxNumber = 82;
    static constexpr const char* ALPHABET_STR = "abcdefghijklmnopqrstuvwxyz";
    // Exponent form in MinifyFormat (a developer switch).
    static inline bool DebugNumberFormat = false;

    // The 82 suffixes: suffix k - 1 belongs to 10^(3k).
    static const std::vector<std::string>& Suffixes();

    static std::string Minify(double num);
    static double Round(double d, int digits);
    static std::string MinifyFormat(double num);
    static std::string MinifyFormat(int64_t num);
    static std::string MinifyFormat(float num);
    static std::string MinifySuperCashValue(double num);
    static std::string MinifyIncomeFactor(double num);
    static std::string FormatPriceText(int num);
    static std::string FormatMoney(int64_t num, bool isFullFormat);
    static std::string FormatMoney(int num, bool isFullFormat);
    static int64_t SecondsToMinutes(int64_t seconds) { return seconds / 60; }
    static int64_t SecondsToHours(int64_t seconds) { return seconds / 3600; }
    static bool InRange(int value, int minimum, int maximum) { return minimum <= value && value <= maximum; }
    static std::string FormatTimeString(int64_t totalSeconds, bool getFull);
    static std::string FormatTimeString(double totalSeconds, bool getFull);
    static std::string ConvertTimeToDayHoursMinuteSeconds(TimeSpan time);
    static std::string ConvertTimeToHoursMinuteSeconds(TimeSpan time);
    static std::vector<TimeSuffix> GetNeededSuffixesOrdered(TimeSpan timeSpan, int MaxSuffixCount,
                                                            TimeSuffix MaxSuffix);

    template <class T> static std::string JsonSerialize(const T& obj) {
        JsonWriter writer;
        writer.Write(obj);
        return writer.TakeText();
    }

private:
    // Thresholds of the doubled-letter money suffixes: 10^(3i + 12) for letter index i.
    static const std::vector<double>& ListBigNumber();
};

} // namespace Zarvo
