#pragma once
// Loads a level text by resource path and reads it into a checked board. Nothing throws: a missing text or
// an invalid one is logged as an error and comes back as an empty result with the reason.
//
//   LevelLoader::LoadGrid("levels-csv/L12")            the asset's name ("L12") and its grid, or nothing
//   LevelLoader::Load("levels-csv/L12", context)       grid and checked board, or the error
#include <optional>
#include <string>
#include <string_view>

#include "modes/traffic_escape/LevelBuildContext.h"
#include "modes/traffic_escape/LevelData.h"
#include "modes/traffic_escape/LevelText.h"

namespace Zarvo::TrafficEscape {

struct LevelAsset {
    std::string name; // the text asset's name, which names the board's level object
    LevelGrid grid;
};

struct LevelLoadResult {
    std::string pathResource;
    std::optional<LevelAsset> asset;    // empty when no text exists at the path or it is too long
    std::optional<LevelData> levelData; // empty when the text is missing or invalid
    std::string error;                  // why levelData is empty; a LevelError message for invalid text

    explicit operator bool() const { return levelData.has_value(); }
};

class LevelLoader {
public:
    static std::optional<LevelAsset> LoadGrid(std::string_view pathResource);
    static LevelLoadResult Load(std::string_view pathResource, const LevelBuildContext& context);
};

} // namespace Zarvo::TrafficEscape
