#pragma once
// The one error a broken configuration file gives: "<file>: field "<path>": <problem>".
#include <stdexcept>
#include <string>

namespace Zarvo {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Zarvo
