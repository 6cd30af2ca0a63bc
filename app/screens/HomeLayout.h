#pragma once
// The two home screens' object trees. Both carry the meta features' entry buttons (settings, no-ads and
// shop at the top right, the daily features down the left, the competitions down the right); the
// screens show only those whose feature is in the game.
//
//   plain   the game's title, the player's level and a big play button (two play buttons, escape and
//           match, in the match layout)
//   saga    the level map over the board's grass, with the play button and the gift box below it
#include <string>

namespace engine {
class GameObject;
}
namespace Zarvo {
class ScreenHome;
class ScreenHomeSaga;
} // namespace Zarvo

namespace Zarvo::App {

// The template of one stop of the map, registered by BuildScreenHomeSaga.
inline const std::string SAGA_CELL_TEMPLATE = "UI/ItemSaga";

// Each builds its screen under screensParent (a full-screen rect under the UI canvas), starting hidden.
ScreenHome* BuildScreenHome(engine::GameObject* screensParent);
ScreenHomeSaga* BuildScreenHomeSaga(engine::GameObject* screensParent);

} // namespace Zarvo::App
