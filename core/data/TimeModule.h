#pragma once
// The duration formatter: a number of seconds split into days, hours, minutes and seconds, written as
// two-digit groups ("01:01:01:01", "59", "01 : 00 : 00").
#include <cstdint>
#include <string>

#include "core/data/ITimeService.h"

namespace Zarvo {

class TimeModule : public ITimeService {
public:
    int64_t totalSeconds = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string format = "00"; // each '0' is one digit at least
    std::string split = ":";
    std::string split2 = " : ";

    void SetTotalSeconds(int value) override;
    int GetSeconds() const override { return seconds; }
    int GetMinutes() const override { return minutes; }
    int GetHours() const override { return hours; }
    // The leading zero groups are left out: days only when above 0, hours only with days or when above 0,
    // and so on; the seconds always stand.
    std::string GetTimeString(bool withSpace) const override;
    // As GetTimeString, but always with hours, minutes and seconds.
    std::string GetTimeStringMin3(bool withSpace) const;

private:
    std::string Part(int value) const;
    std::string Join(int groups, bool withSpace) const;
};

} // namespace Zarvo
