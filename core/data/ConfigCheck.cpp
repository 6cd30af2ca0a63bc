/*
 * Builds field paths and messages for configuration faults and throws them as ConfigError; a
 * record's failed check passes through all three steps here.
 */
#include "core/data/ConfigCheck.h"

#include "core/data/ConfigError.h"

namespace Zarvo {

std::string ConfigFieldPath(std::string_view parent, std::string_view name) {
    if (parent.empty()) return std::string(name);
    std::string path(parent);
    // An index joins without a dot: "themeData" and "[2]" give "themeData[2]", and adding
    // "maxSpawn" then gives "themeData[2].maxSpawn".
    if (!name.empty() && name.front() != '[') path += '.';
    path += name;
    return path;
}

std::string ConfigErrorMessage(const ConfigSource& source, std::string_view path, std::string_view problem) {
    std::string message = source.file + ": ";
    if (!path.empty()) message += "field \"" + std::string(path) + "\": ";
    message += problem;
    return message;
}

void ThrowConfigError(const ConfigSource& source, std::string_view path, std::string_view problem) {
    throw ConfigError(ConfigErrorMessage(source, path, problem));
}

void ConfigCheck::Fail(std::string_view field, std::string_view problem) const {
    ThrowConfigError(m_Source, ConfigFieldPath(m_RecordPath, field), problem);
}

} // namespace Zarvo
