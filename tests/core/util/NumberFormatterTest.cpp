/*
 * Fixes the exact text given to numbers, prices, durations and rich-text tags, mostly through
 * tables of inputs and expected outputs. Large numbers are shortened by several functions whose
 * rounding, limits and suffixes differ, so swapping one for another changes what is shown. The
 * time tests cover which units appear and when a unit is left out. One switch, DebugNumberFormat,
 * is static and changes the output of MinifyFormat until it is reset.
 */
#include "core/util/NumberFormatter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/util/RichTextExtensions.h"

namespace {

using Zarvo::NumberFormatter;
using Zarvo::TimeSpan;
using Suffix = NumberFormatter::TimeSuffix;

TEST(NumberFormatter, SuffixesRunFromThousandsToCz) {
    const auto& s = NumberFormatter::Suffixes();
    // Four single letters come first, then three runs of 26 pairs: 4 + 3 * 26 = 82. That puts az
    // at 4 + 25 = 29 and cz at 81.
    ASSERT_EQ(s.size(), 82u);
    EXPECT_EQ(s[0], "K");
    EXPECT_EQ(s[3], "T");
    EXPECT_EQ(s[4], "aa");
    EXPECT_EQ(s[29], "az");
    EXPECT_EQ(s[30], "ba");
    EXPECT_EQ(s[81], "cz");
}

TEST(NumberFormatter, Minify) {
    // Each suffix stands for a further factor of 1000, so 1e15 takes the fifth, aa. Rounding to
    // two decimals comes after the suffix is chosen, which is why 999999 reads 1000K and not 1M.
    // There is nothing beyond cz, so 3.5e249 stays at 3500cz. Negative numbers are not shortened.
    const struct {
        double num;
        const char* text;
    } cases[] = {
        {999, "999"},        {1500, "1.5K"},     {1000, "1K"},       {2000000, "2M"},
        {1e15, "1aa"},       {1234567, "1.23M"}, {1235000, "1.24M"}, // halves away from zero
        {999999, "1000K"},   {0.5, "0.5"},       {-1500, "-1500"},   {1e246, "1cz"},
        {3.5e249, "3500cz"}, {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::Minify(c.num), c.text) << c.num;
}

TEST(NumberFormatter, RoundKeepsSignificantDigits) {
    // The count is of significant digits: 123456 with 3 becomes 123.456, then 123, then 123000.
    // 125 with 2 becomes 12.5, which goes to the even 12. Zero and the negative number come back
    // as they were.
    const struct {
        double d;
        int digits;
        double rounded;
    } cases[] = {
        {123456, 3, 123000}, {987.65, 2, 990}, {0.012345, 2, 0.012}, {125, 2, 120}, // half to even
        {0, 3, 0},           {-5.5, 1, -5.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumberFormatter::Round(c.d, c.digits), c.rounded) << c.d;
}

TEST(NumberFormatter, MinifyFormatRoundsFirst) {
    // Three significant digits are kept before shortening: 123456 becomes 123000 and then 123K,
    // where two decimals alone would give 123.46K.
    EXPECT_EQ(NumberFormatter::MinifyFormat(123456.0), "123K");
    EXPECT_EQ(NumberFormatter::MinifyFormat(int64_t{1567890}), "1.57M");
    EXPECT_EQ(NumberFormatter::MinifyFormat(999.4f), "999");
    NumberFormatter::DebugNumberFormat = true;
    EXPECT_EQ(NumberFormatter::MinifyFormat(123456.0), "1.2E+005");
    // The switch is static; left on, it would change the text of later MinifyFormat calls.
    NumberFormatter::DebugNumberFormat = false;
}

TEST(NumberFormatter, CashIncomeAndPrice) {
    // Here fractions are cut, not rounded. Only the last three digits are set apart, so a million
    // reads "1000 000", while 2500000 is already shortened.
    EXPECT_EQ(NumberFormatter::MinifySuperCashValue(999.9), "999");
    EXPECT_EQ(NumberFormatter::MinifySuperCashValue(12345.6), "12 345");
    EXPECT_EQ(NumberFormatter::MinifySuperCashValue(1000000), "1000 000");
    EXPECT_EQ(NumberFormatter::MinifySuperCashValue(2500000), "2.5M");
    // One decimal is kept with the half going up, and a zero decimal is dropped, so 2.0 reads 2.
    EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(1.25), "1.3");
    EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(2.0), "2");
    // The text lies one hundredth below the whole number passed in.
    EXPECT_EQ(NumberFormatter::FormatPriceText(1), "0.99");
    EXPECT_EQ(NumberFormatter::FormatPriceText(5), "4.99");
}

TEST(NumberFormatter, FormatMoney) {
    // Whole units are cut, not rounded, so 9999999 reads 9999K. Shortening starts late: 99999 is
    // still written out, and up to four digits may stand before K or M. Above B the suffixes are
    // doubled letters, aa, bb, cc, unlike the aa to az run of Suffixes.
    const struct {
        int64_t num;
        const char* text;
    } cases[] = {
        {99999, "99999"},
        {123456, "123K"},
        {9999999, "9999K"},
        {25000000, "25M"},
        {9999998000, "9999M"},
        // The "B" step compares in single precision, where this is 1e10.
        {9999999999, "9B"},
        {10000000000, "10B"},
        {999999999999, "999B"},
        {2000000000000, "2aa"},
        {1500000000000000, "1bb"},
        {INT64_MAX, "9cc"},
        {-5000000, "-5000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::FormatMoney(c.num, false), c.text) << c.num;
    EXPECT_EQ(NumberFormatter::FormatMoney(int64_t{123456}, true), "123456");
    EXPECT_EQ(NumberFormatter::FormatMoney(123456, false), "123K");
    EXPECT_EQ(NumberFormatter::FormatMoney(2000000000, false), "2000M"); // no "B" for an int
}

TEST(NumberFormatter, FormatTimeString) {
    // Without full, at most two units appear, and zero units are skipped without being counted:
    // 86461 s is 1d 0h 1m 1s and reads "1d 1m ". Each unit is followed by a space, except in the
    // "0s" for zero or negative input.
    const struct {
        int64_t seconds;
        bool full;
        const char* text;
    } cases[] = {
        {3725, false, "1h 2m "},  {0, false, "0s"},          {90061, true, "1d 1h 1m 1s "},
        {90061, false, "1d 1h "}, {59, false, "59s "},       {3600, false, "1h "},
        {-30, false, "0s"},       {180000, false, "2d 2h "}, // days and hours count past the limit
        {86461, false, "1d 1m "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::FormatTimeString(c.seconds, c.full), c.text) << c.seconds;
    EXPECT_EQ(NumberFormatter::FormatTimeString(3725.9, false), "1h 2m ");
}

TEST(NumberFormatter, TimeSpanTexts) {
    // The hours are the total, so they run past 24 and do not wrap to 02.
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(26, 3, 4)), "26:03:04");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(0, 0, 9)), "00:00:09");
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan(1, 2, 3, 4)), "1d 2h");
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan(0, 3, 4)), "3m 4s");
    // The two units shown start at the largest one that is not zero, so the seconds are lost here.
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan(2, 3, 4)), "2h 3m");
    // Part units are cut: 119 s is one minute and 7199 s is one hour.
    EXPECT_EQ(NumberFormatter::SecondsToMinutes(119), 1);
    EXPECT_EQ(NumberFormatter::SecondsToHours(7199), 1);
    EXPECT_TRUE(NumberFormatter::InRange(3, 3, 5));
    EXPECT_FALSE(NumberFormatter::InRange(6, 3, 5));
}

TEST(NumberFormatter, NeededSuffixes) {
    // max is the largest unit allowed and count the greatest number of units, taken from the
    // largest down. Zero units are left out, so fewer may come back, but an empty span still gives
    // s.
    const struct {
        TimeSpan span;
        int count;
        Suffix max;
        std::vector<Suffix> units;
    } cases[] = {
        {TimeSpan(1, 2, 3, 4), 4, Suffix::d, {Suffix::d, Suffix::h, Suffix::m, Suffix::s}},
        {TimeSpan(1, 2, 3, 4), 2, Suffix::d, {Suffix::d, Suffix::h}},
        // Hours carry the day: 26 hours show as h although the hour component is 2.
        {TimeSpan(1, 2, 0, 0), 2, Suffix::h, {Suffix::h}},
        {TimeSpan(1, 0, 0, 0), 3, Suffix::h, {Suffix::h}},
        {TimeSpan(0, 0, 5), 3, Suffix::d, {Suffix::s}}, // no whole day to carry
        {TimeSpan(0, 3, 0), 3, Suffix::d, {Suffix::m}},
        {TimeSpan(), 3, Suffix::d, {Suffix::s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(c.span, c.count, c.max), c.units)
            << c.span.TotalSeconds() << " s, " << c.count;
}

struct Reward {
    int gold = 3;
    std::string name = "box";
    // Hands each field to the visitor under its name; the order of the calls is the order of the
    // keys in the JSON text.
    template <class V> void Visit(V& v) {
        v("gold", gold);
        v("name", name);
    }
};

TEST(NumberFormatter, JsonSerializeWritesTheRecordText) {
    EXPECT_EQ(NumberFormatter::JsonSerialize(Reward{}), R"({"gold":3,"name":"box"})");
}

TEST(RichTextExtensions, TagsNestInTheOrderTheyAreAdded) {
    using namespace Zarvo::StringFormatter;
    // A tag added later goes inside the earlier ones: bold comes first, so it encloses the colour.
    EXPECT_EQ(Color(Bold("go"), "red").ToString(), "<b><color=red>go</color></b>");
    EXPECT_EQ(std::string(Size(Italic(std::string("x")), 12)), "<i><size=12>x</size></i>");
    FormattedStringBuilder builder("go");
    Red(Bold(builder)); // adds to the builder itself
    EXPECT_EQ(builder.ToString(), "<b><color=red>go</color></b>");
    // Apply puts the collected tags round another text, so one builder can format many strings.
    EXPECT_EQ(builder.Apply("ok"), "<b><color=red>ok</color></b>");
    EXPECT_EQ(DarkBlue("a").ToString(), "<color=darkblue>a</color>");
    EXPECT_EQ(FormattedStringBuilder().ToString(), "");
}

} // namespace
