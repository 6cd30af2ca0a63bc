/*
 * A resource path becomes a text, then a grid, then a checked board, and the first step that fails
 * ends the chain with its reason logged. LoadGrid and Load share the reading step; only Load goes
 * on to build the board.
 */
#include "modes/traffic_escape/LevelLoader.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Zarvo::TrafficEscape {

namespace {

std::string MissingMessage(std::string_view pathResource) {
    return "SpawnLevel: no level text at \"" + std::string(pathResource) + "\"";
}

// The asset, or nothing with the reason logged and kept in error.
std::optional<LevelAsset> ReadAsset(std::string_view pathResource, std::string& error) {
    std::optional<engine::TextAsset> text = engine::Resources::LoadText(pathResource);
    if (!text) {
        error = MissingMessage(pathResource);
        engine::Debug::LogError(error);
        return std::nullopt;
    }
    // An empty string means the length is accepted. The check comes before the text is split into
    // a grid, so a refused text is never split.
    if (std::string tooLong = LevelText::CheckSize(text->text); !tooLong.empty()) {
        error = "SpawnLevel: level text \"" + std::string(pathResource) + "\" refused: " + tooLong;
        engine::Debug::LogError(error);
        return std::nullopt;
    }
    return LevelAsset{std::move(text->name), LevelText::GetDataLevelFromCsv(text->text)};
}

} // namespace

std::optional<LevelAsset> LevelLoader::LoadGrid(std::string_view pathResource) {
    // Dropped on return; the reason has already gone to the log.
    std::string error;
    return ReadAsset(pathResource, error);
}

LevelLoadResult LevelLoader::Load(std::string_view pathResource, const LevelBuildContext& context) {
    LevelLoadResult result;
    result.pathResource = std::string(pathResource);
    result.asset = ReadAsset(pathResource, result.error);
    if (!result.asset) return result;
    LevelBuildResult built = LevelData::TryBuildPlayable(result.asset->grid, result.asset->name, context);
    if (!built) {
        // The asset stays filled here, so a caller can tell a text that was read but refused from
        // one that could not be read. The path is added to the log line only, not to the stored
        // error.
        result.error = std::move(built.error);
        engine::Debug::LogError(result.error + " (level text \"" + result.pathResource + "\")");
        return result;
    }
    result.levelData = std::move(built.levelData);
    return result;
}

} // namespace Zarvo::TrafficEscape
