#pragma once
// The game's scene: the object hierarchy in the order the flows rely on. This is the scene file.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace Zarvo {
struct GameConfig;
struct ServicesConfig;
struct ShopConfig;
} // namespace Zarvo

namespace Zarvo::App {

// Builds the whole scene inside one build scope, so every creation step sees the complete hierarchy.
// config holds the values set in the editor (resources/config), loaded before the scene exists; so does
// services, the services hub's (its defaults when none is given). sdkOutcomes set the simulated SDKs'
// answers before the hub starts them ("consent=error", checked by the caller). shop is the shop's
// catalogue when the caller has loaded it; without it the catalogue is read from the resources.
void BuildGameScene(engine::Scene& scene, std::shared_ptr<GameConfig> config,
                    std::shared_ptr<const ServicesConfig> services = nullptr,
                    const std::vector<std::string>& sdkOutcomes = {},
                    std::shared_ptr<const ShopConfig> shop = nullptr);

} // namespace Zarvo::App
