#pragma once
// The plain home screen's object tree: the game's title, the player's level and a big play button.
namespace engine {
class GameObject;
}
namespace Zarvo {
class ScreenHome;
}

namespace Zarvo::App {

// Builds the screen under screensParent (a full-screen rect under the UI canvas), starting hidden.
ScreenHome* BuildScreenHome(engine::GameObject* screensParent);

} // namespace Zarvo::App
