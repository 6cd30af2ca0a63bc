#include "modes/traffic_escape/LevelLoader.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Zarvo::TrafficEscape {

namespace {

std::string MissingMessage(std::string_view pathResource) {
    return "SpawnLevel: no level text at \"" + std::string(pathResource) + "\"";
}

} // namespace

std::optional<LevelAsset> LevelLoader::LoadGrid(std::string_view pathResource) {
    std::optional<engine::TextAsset> text = engine::Resources::LoadText(pathResource);
    if (!text) {
        engine::Debug::LogError(MissingMessage(pathResource));
        return std::nullopt;
    }
    return LevelAsset{std::move(text->name), LevelText::GetDataLevelFromCsv(text->text)};
}

LevelLoadResult LevelLoader::Load(std::string_view pathResource, const LevelBuildContext& context) {
    LevelLoadResult result;
    result.pathResource = std::string(pathResource);
    result.asset = LoadGrid(pathResource);
    if (!result.asset) {
        result.error = MissingMessage(pathResource);
        return result;
    }
    LevelBuildResult built = LevelData::TryBuild(result.asset->grid, result.asset->name, context);
    if (!built) {
        result.error = std::move(built.error);
        engine::Debug::LogError(result.error + " (level text \"" + result.pathResource + "\")");
        return result;
    }
    result.levelData = std::move(built.levelData);
    return result;
}

} // namespace Zarvo::TrafficEscape
