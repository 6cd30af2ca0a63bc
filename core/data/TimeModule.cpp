/*
 * Splits a duration into parts once, in SetTotalSeconds, and builds text from the stored parts on
 * request. The strings therefore describe the last value set, or zero before that.
 */
#include "core/data/TimeModule.h"

#include <algorithm>

namespace Zarvo {

void TimeModule::SetTotalSeconds(int value) {
    // Integer division and remainder truncate toward zero, also for negative durations.
    totalSeconds = value;
    // For 90061: 61 / 60 = 1 minute, 1 second, 1 day, and 25 - 24 = 1 hour.
    minutes = (value % 3600) / 60;
    seconds = value % 60;
    days = value / 86400;
    hours = value / 3600 - days * 24;
}

std::string TimeModule::Part(int value) const {
    const auto width = static_cast<size_t>(std::count(format.begin(), format.end(), '0'));
    const bool negative = value < 0;
    // Widened before negating, because the smallest int has no positive counterpart in int.
    std::string digits =
        std::to_string(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
    // Pads but never cuts: 100 days stay "100".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// The last `groups` of days, hours, minutes, seconds.
std::string TimeModule::Join(int groups, bool withSpace) const {
    const int values[4] = {days, hours, minutes, seconds};
    const std::string& separator = withSpace ? split2 : split;
    std::string text;
    // Two groups start at index 2, giving minutes and seconds.
    for (int i = 4 - groups; i < 4; ++i) {
        if (!text.empty()) text += separator;
        text += Part(values[i]);
    }
    return text;
}

std::string TimeModule::GetTimeString(bool withSpace) const {
    // Once a larger group shows, zeros after it stay: 86400 gives "01:00:00:00".
    if (days > 0) return Join(4, withSpace);
    if (hours > 0) return Join(3, withSpace);
    if (minutes > 0) return Join(2, withSpace);
    return Join(1, withSpace);
}

std::string TimeModule::GetTimeStringMin3(bool withSpace) const {
    return Join(days > 0 ? 4 : 3, withSpace);
}

} // namespace Zarvo
