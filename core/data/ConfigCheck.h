#pragma once
// What a configuration record's Validate sees: where the record came from, so a broken rule is reported
// as one ConfigError naming the file and the field.
#include <filesystem>
#include <string>
#include <string_view>

namespace Zarvo {

// Where the value being read comes from.
struct ConfigSource {
    std::filesystem::path resourceRoot; // asset references resolve to <root>/config/<name>.json
    std::string file;                   // the file as shown in messages
};

// "parent.name", or "name" at the top.
std::string ConfigFieldPath(std::string_view parent, std::string_view name);
// "<file>: field "<path>": <problem>", or "<file>: <problem>" for an empty path.
std::string ConfigErrorMessage(const ConfigSource& source, std::string_view path, std::string_view problem);
[[noreturn]] void ThrowConfigError(const ConfigSource& source, std::string_view path,
                                   std::string_view problem);

class ConfigCheck {
public:
    ConfigCheck(const ConfigSource& source, std::string recordPath)
        : m_Source(source), m_RecordPath(std::move(recordPath)) {}

    // field is relative to the record, e.g. "themeData" or "themeData[2].maxSpawn".
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    void Require(bool ok, std::string_view field, std::string_view problem) const {
        if (!ok) Fail(field, problem);
    }

private:
    const ConfigSource& m_Source;
    std::string m_RecordPath;
};

} // namespace Zarvo
