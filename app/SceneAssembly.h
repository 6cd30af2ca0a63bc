#pragma once
// The game's scene: the object hierarchy in the order the flows rely on. This is the scene file.
namespace engine {
class Scene;
}

namespace Zarvo::App {

// Builds the whole scene inside one build scope, so every creation step sees the complete hierarchy.
void BuildGameScene(engine::Scene& scene);

} // namespace Zarvo::App
