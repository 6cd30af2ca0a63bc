/*
 * Turns vector components into text through one shared number routine, either returned or written
 * to the engine log.
 */
#include "core/util/LogHelper.h"

#include <charconv>

#include "engine/Log.h"

namespace Zarvo {

namespace {

std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Only the exponent letter differs from what to_chars writes: 1e+20 becomes 1E+20.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

} // namespace

void LogHelper::Log(const glm::vec2& v, std::string_view label) {
    engine::Debug::Log(label);
    engine::Debug::Log("x: " + Number(v.x));
    engine::Debug::Log("y: " + Number(v.y));
}

std::string LogHelper::Log(const glm::vec2& v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ")";
}

std::string LogHelper::Log(const glm::vec3& v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

} // namespace Zarvo
