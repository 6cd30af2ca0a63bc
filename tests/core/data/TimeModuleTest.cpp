/*
 * Checks how TimeModule splits a number of seconds into days, hours, minutes and seconds and
 * writes them as text. Each case sets the total once and then reads the parts and both text forms
 * from the same object.
 */
#include "core/data/TimeModule.h"

#include <gtest/gtest.h>

namespace Zarvo {

TEST(TimeModuleTest, SplitsSecondsAndWritesTwoDigitGroups) {
    struct Case {
        int total;
        bool withSpace;
        int days, hours, minutes, seconds;
        const char* text;
        const char* min3;
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The plain text drops leading groups that
    // are zero, while the Min3 text keeps at least hours, minutes and seconds: 59 gives "59" and
    // "00:00:59".
    const Case cases[] = {
        {90061, false, 1, 1, 1, 1, "01:01:01:01", "01:01:01:01"},
        {59, false, 0, 0, 0, 59, "59", "00:00:59"},
        {3600, true, 0, 1, 0, 0, "01 : 00 : 00", "01 : 00 : 00"},
        {61, false, 0, 0, 1, 1, "01:01", "00:01:01"},
        {0, false, 0, 0, 0, 0, "00", "00:00:00"},
        {86399, false, 0, 23, 59, 59, "23:59:59", "23:59:59"},
        {360000, false, 4, 4, 0, 0, "04:04:00:00", "04:04:00:00"},
    };
    // One object serves all cases, so values left from the previous total would show up.
    TimeModule time;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        time.SetTotalSeconds(c.total);
        EXPECT_EQ(time.totalSeconds, c.total);
        EXPECT_EQ(time.days, c.days);
        EXPECT_EQ(time.GetHours(), c.hours);
        EXPECT_EQ(time.GetMinutes(), c.minutes);
        EXPECT_EQ(time.GetSeconds(), c.seconds);
        EXPECT_EQ(time.GetTimeString(c.withSpace), c.text);
        EXPECT_EQ(time.GetTimeStringMin3(c.withSpace), c.min3);
    }
}

TEST(TimeModuleTest, GroupsGrowPastTwoDigits) {
    TimeModule time;
    time.SetTotalSeconds(100 * 86400 + 5);
    EXPECT_EQ(time.GetTimeString(false), "100:00:00:05");
}

} // namespace Zarvo
