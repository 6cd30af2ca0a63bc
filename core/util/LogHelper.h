#pragma once
// Texts of vectors for the log: "(x, y)" and "(x, y, z)", each number in its shortest round-trip form.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Zarvo {

class LogHelper {
public:
    LogHelper() = delete;

    // Three log lines: the label, "x: " + x, "y: " + y.
    static void Log(const glm::vec2& v, std::string_view label);
    static std::string Log(const glm::vec2& v);
    static std::string Log(const glm::vec3& v);
};

} // namespace Zarvo
