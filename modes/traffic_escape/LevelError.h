#pragma once
// The error that stops a board's build on invalid level text. Its message names the check and the value:
// the operation, ":", "invalid", the kind of value, ":", the value ("GetListDirection: invalid roadType:
// HV").
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zarvo::TrafficEscape {

class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static std::string Message(std::string_view operation, std::string_view kind, std::string_view value) {
        std::string message;
        message.reserve(operation.size() + kind.size() + value.size() + 12);
        message.append(operation).append(": invalid ").append(kind).append(": ").append(value);
        return message;
    }

    [[noreturn]] static void Throw(std::string_view operation, std::string_view kind,
                                   std::string_view value) {
        throw LevelError(Message(operation, kind, value));
    }
};

} // namespace Zarvo::TrafficEscape
