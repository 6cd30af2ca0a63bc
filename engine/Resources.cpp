#include "engine/Resources.h"

#include "engine/Log.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> EXTENSIONS = {".csv", ".txt", ".json", ".bytes"};

fs::path& RootPath() {
    static fs::path s_root = "resources";
    return s_root;
}

// Whether `inner` lies in or under `outer`, both already canonical.
bool IsWithin(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        // A trailing separator shows up as an empty last element.
        if (o->empty() && std::next(o) == outer.end()) break;
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

// Refuses paths that could name something outside the root before touching the disk.
bool IsAcceptablePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    const fs::path path{std::string(resourcePath)};
    if (path.is_absolute() || path.has_root_path()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

} // namespace

void Resources::SetRoot(const fs::path& root) {
    RootPath() = root;
}

const fs::path& Resources::Root() {
    return RootPath();
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath) {
    if (!IsAcceptablePath(resourcePath)) {
        Debug::LogWarning("Resources: refused resource path \"" + std::string(resourcePath) + "\"");
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path root = fs::canonical(RootPath(), ec);
    if (ec) return std::nullopt; // no root, no resources
    for (std::string_view extension : EXTENSIONS) {
        fs::path candidate = (root / std::string(resourcePath)).lexically_normal();
        candidate += std::string(extension);
        if (!fs::is_regular_file(candidate, ec)) continue;
        // Symlinks (of the file or a directory on the way) may still point out of the root.
        const fs::path real = fs::weakly_canonical(candidate, ec);
        if (ec || !IsWithin(root, real)) {
            Debug::LogWarning("Resources: refused resource path \"" + std::string(resourcePath) +
                              "\": it leads outside " + root.string());
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

std::optional<TextAsset> Resources::LoadText(std::string_view resourcePath) {
    const auto file = Resolve(resourcePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Debug::LogWarning("Resources: cannot read " + file->string());
        return std::nullopt;
    }
    return TextAsset{file->stem().string(), std::move(text).str()};
}

} // namespace engine
