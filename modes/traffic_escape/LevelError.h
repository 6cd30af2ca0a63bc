#pragma once
// The error that stops a board's build on invalid level text. Its message names the check and the value:
// the operation, ":", "invalid", the kind of value, ":", the value ("GetListDirection: invalid roadType:
// HV"). The value comes from a file, so it is quoted printable and short (StringHelper::Printable).
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/util/StringHelper.h"

namespace Zarvo::TrafficEscape {

class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static std::string Message(std::string_view operation, std::string_view kind, std::string_view value) {
        std::string message;
        message.append(operation).append(": invalid ").append(kind).append(": ");
        message.append(StringHelper::Printable(value));
        return message;
    }

    [[noreturn]] static void Throw(std::string_view operation, std::string_view kind,
                                   std::string_view value) {
        throw LevelError(Message(operation, kind, value));
    }
};

} // namespace Zarvo::TrafficEscape
