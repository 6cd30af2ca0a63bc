/*
 * Turns an asset name into a parsed JSON object, reporting each fault as a ConfigError. A load
 * from the top and a link met inside another asset both come through ReadConfigAsset; they differ
 * in whom a bad name or missing file is blamed on.
 */
#include "core/data/ConfigLoader.h"

#include <fstream>
#include <sstream>

#include "core/data/GameConfig.h"
#include "core/data/ShopConfig.h"
#include "core/data/TrafficEscapeGroupConfig.h"
#include "core/util/StringHelper.h"

namespace Zarvo {

namespace {

// Asset names are plain file names, so a reference can never leave the config folder.
bool IsValidAssetName(const std::string& name) {
    // An empty name would otherwise pass the loop and stand for a file called just ".json".
    if (name.empty() || name.size() > 100) return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and what.
std::string ParseProblem(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    const auto close = what.find("] ");
    // Cuts the bracketed tag and the "] " after it; a message of another shape is kept whole.
    if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) what = what.substr(close + 2);
    return "malformed JSON: " + what;
}

} // namespace

std::filesystem::path ConfigLoader::AssetFile(const std::filesystem::path& resourceRoot,
                                              const std::string& assetName) {
    return resourceRoot / CONFIG_FOLDER / (assetName + ".json");
}

nlohmann::json ReadConfigAsset(const ConfigSource& from, std::string_view path, const std::string& name,
                               ConfigSource& into) {
    // ConfigLoader::Load passes an empty file name, while a link carries the file that holds it,
    // so the error can point at the linking field.
    const bool isLink = !from.file.empty();
    if (!IsValidAssetName(name)) {
        const std::string problem = "invalid asset name \"" + StringHelper::Printable(name) +
                                    "\" (letters, digits, '_' and '-' only)";
        if (isLink) ThrowConfigError(from, path, problem);
        throw ConfigError(problem);
    }

    const std::filesystem::path file = ConfigLoader::AssetFile(from.resourceRoot, name);
    // Set before the file is touched, so the faults below can name it.
    into = ConfigSource{from.resourceRoot, file.string()};

    std::error_code ec;
    // With the error code overload a file system fault counts as "not found" rather than throwing
    // another kind of exception.
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (isLink)
            ThrowConfigError(from, path, "linked asset \"" + name + "\" not found (" + into.file + ")");
        ThrowConfigError(into, "", "file not found");
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream.good() && !stream.eof()) ThrowConfigError(into, "", "cannot read file");

    try {
        nlohmann::json document = nlohmann::json::parse(text.str());
        // This ConfigError passes the handler below, which catches parse errors only.
        if (!document.is_object()) ThrowConfigError(into, "", "expected a JSON object at the top");
        return document;
    } catch (const nlohmann::json::parse_error& e) {
        ThrowConfigError(into, "", ParseProblem(e));
    }
}

// The named loads are defined here because the header only declares these record types, and Load
// needs them complete.
GameConfig ConfigLoader::LoadGameConfig() const {
    return Load<GameConfig>("GameConfig");
}
ShopConfig ConfigLoader::LoadShopConfig() const {
    return Load<ShopConfig>("ShopConfig");
}
TrafficEscapeGroupConfig ConfigLoader::LoadTrafficEscapeGroupConfig() const {
    return Load<TrafficEscapeGroupConfig>("TrafficEscapeGroupConfig");
}

} // namespace Zarvo
