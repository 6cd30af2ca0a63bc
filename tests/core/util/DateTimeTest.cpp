/*
 * Checks a calendar type that counts ticks from the start of year 1: splitting into parts and
 * back, clamped arithmetic, local and universal time, and ISO parsing. The fixture fixes the local
 * offset at seven hours ahead of UTC, and one test also fixes the wall clock, so the results do
 * not depend on the machine. Both are static settings of the engine, so TearDown resets them.
 */
#include "core/util/DateTime.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Time.h"

namespace Zarvo {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offset is in seconds, 25200 here. The moment passed in is ignored, so there is no
        // daylight saving.
        engine::Time::SetLocalOffset([](int64_t) { return 7 * 3600; });
    }
    void TearDown() override {
        engine::Time::SetLocalOffset({});
        engine::Time::SetWallClock({});
    }
};

TEST_F(DateTimeTest, CalendarPartsRoundTripOverTheWholeRange) {
    // There are 3652059 days from 1 January of year 1 to the end of year 9999. Steps of 97 try
    // about 37,650 of them, spread over different months and weekdays.
    for (int64_t day = 0; day < 3652059; day += 97) {
        const DateTime date(day * TimeSpan::TICKS_PER_DAY);
        const DateTime rebuilt(date.Year(), date.Month(), date.Day());
        ASSERT_EQ(rebuilt.Ticks(), date.Ticks()) << day;
    }
    const DateTime t(2024, 3, 5, 14, 7, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Tuesday);
    // 2024 is a leap year: 31 + 29 + 5 = 65.
    EXPECT_EQ(t.DayOfYear(), 65);
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // A date that does not exist gives 0 ticks, the same value as the first day of year 1, so
    // callers cannot tell the two apart.
    EXPECT_EQ(DateTime(2024, 2, 30).Ticks(), 0); // no such day
}

TEST_F(DateTimeTest, ArithmeticClampsToTheCalendar) {
    // When the target month is too short, the day drops to its last one: 31 January becomes 29
    // February in 2024 and 28 February in 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 0, 0).AddHours(2), DateTime(2025, 1, 1, 1, 0, 0));
    // Going past either end of the range stays at that end and does not wrap.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    const TimeSpan span = DateTime(2024, 3, 6, 1, 2, 3) - DateTime(2024, 3, 5);
    EXPECT_EQ(span.Days(), 1);
    // Hours is only the part left after whole days, so it is 1 here; TotalHours covers the full
    // span, a little over 25.
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 3);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 25.0 + 2.0 / 60 + 3.0 / 3600);
}

TEST_F(DateTimeTest, LocalAndUniversalTimesFollowTheEngineClock) {
    // The clock counts microseconds since 1970, hence the seconds times 1000000.
    engine::Time::SetWallClock([] { return int64_t{1709647629} * 1000000; }); // 2024-03-05 14:07:09 UTC
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 21, 7, 9));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    // Now is seven hours ahead, so those hours must come off again to reach the same Unix second.
    EXPECT_EQ(DateTime::Now().ToUnixSeconds(), 1709647629);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709647629), DateTime::UtcNow());
}

TEST_F(DateTimeTest, ParsesIsoTexts) {
    struct Case {
        const char* text;
        // Empty means the text must be refused.
        std::optional<DateTime> expected;
    };
    // A text with a numeric offset is converted to local time: 14:07:09 at -0130 is 15:37:09 UTC,
    // so 22:37:09 local. A tick is 100 nanoseconds, so only seven digits of a fraction count:
    // .123456789 gives 1234567 ticks, cut and not rounded.
    const Case cases[] = {
        {"2024-03-05T14:07:09Z", DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc)},
        {"2024-03-05T14:07:09", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07", DateTime(2024, 3, 5, 14, 7, 0)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024-03-05T14:07:09+07:00", DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local)},
        {"2024-03-05T14:07:09+00:00", DateTime(2024, 3, 5, 21, 7, 9, DateTimeKind::Local)},
        {"2024-03-05T14:07:09-0130", DateTime(2024, 3, 5, 22, 37, 9, DateTimeKind::Local)},
        {"2024-03-05T14:07:09.123456789Z",
         DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc).AddTicks(1234567)},
        {"2024-02-30", std::nullopt},
        {"2024-3-5", std::nullopt},
        {"2024-03-05T24:00:00", std::nullopt},
        {"2024-03-05T14:07:09+15:00", std::nullopt},
        {"2024-03-05T14:07:09.", std::nullopt},
        {"2024-03-05T14:07:09Zjunk", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::TryParseIso(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        // Both sides are known to agree here, so a refused text has nothing more to compare.
        if (!parsed) continue;
        // Ticks and kind are checked apart, so a right time with the wrong kind still fails.
        EXPECT_EQ(parsed->Ticks(), c.expected->Ticks());
        EXPECT_EQ(parsed->Kind(), c.expected->Kind());
    }
}

} // namespace Zarvo
