#pragma once
// The game's scene: the object hierarchy in the order the flows rely on. This is the scene file.
#include <memory>

namespace engine {
class Scene;
}

namespace Zarvo {
struct GameConfig;
}

namespace Zarvo::App {

// Builds the whole scene inside one build scope, so every creation step sees the complete hierarchy.
// config holds the values set in the editor (resources/config), loaded before the scene exists.
void BuildGameScene(engine::Scene& scene, std::shared_ptr<GameConfig> config);

} // namespace Zarvo::App
