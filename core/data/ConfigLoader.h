#pragma once
// Loads the configuration assets, the values "set in the editor", from <resource root>/config/<name>.json.
// Any fault (missing or unreadable file, malformed JSON, a missing, unknown or wrongly typed field, a rule a
// record's Validate checks) throws one ConfigError: "<file>: field "<path>": <problem>".
//
//   ConfigLoader loader(engine::Resources::Root());
//   GameConfig config = loader.LoadGameConfig();           // GameConfig.json and the assets it links
//   ShopConfig shop = loader.Load<ShopConfig>("ShopConfig");
#include <filesystem>
#include <string>

#include "core/data/ConfigError.h"
#include "core/data/ConfigReader.h"

namespace Zarvo {

struct GameConfig;
struct ShopConfig;
struct TrafficEscapeGroupConfig;

class ConfigLoader {
public:
    static constexpr const char* CONFIG_FOLDER = "config";

    explicit ConfigLoader(std::filesystem::path resourceRoot) : m_Root(std::move(resourceRoot)) {}

    template <ConfigRecord T> T Load(const std::string& assetName) const {
        ConfigSource top{m_Root, ""};
        ConfigSource source;
        const nlohmann::json document = ReadConfigAsset(top, "", assetName, source);
        T record{};
        ConfigReader::ReadRecord(document, record, source, "");
        return record;
    }

    GameConfig LoadGameConfig() const;
    ShopConfig LoadShopConfig() const;
    TrafficEscapeGroupConfig LoadTrafficEscapeGroupConfig() const;

    // The file an asset name stands for.
    static std::filesystem::path AssetFile(const std::filesystem::path& resourceRoot,
                                           const std::string& assetName);

private:
    std::filesystem::path m_Root;
};

} // namespace Zarvo
