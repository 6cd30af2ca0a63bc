#pragma once
// Splits a duration in seconds into days, hours, minutes and seconds and writes it as a clock text.
#include <string>

namespace Zarvo {

class ITimeService {
public:
    virtual ~ITimeService() = default;

    virtual void SetTotalSeconds(int seconds) = 0;
    virtual int GetSeconds() const = 0;
    virtual int GetMinutes() const = 0;
    virtual int GetHours() const = 0;
    virtual std::string GetTimeString(bool withSpace) const = 0;
};

} // namespace Zarvo
