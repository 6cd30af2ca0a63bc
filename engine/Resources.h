#pragma once
// Text assets by resource path under one root directory ("resources/" of the checkout by default).
// A resource path names a file without its extension: "levels-csv/L12" is levels-csv/L12.csv (or .txt,
// .json, .bytes, the first that exists). Paths that would leave the root are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextAsset {
    std::string name; // file name without extension, as the engine names assets
    std::string text;
};

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // The file a resource path resolves to, or nothing when it is absent or outside the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
    // The asset's text, or nothing (absent, unreadable, or a path escaping the root).
    static std::optional<TextAsset> LoadText(std::string_view resourcePath);
};

} // namespace engine
