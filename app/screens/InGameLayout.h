#pragma once
// The in-game screen's object tree: a centred top bar with the level name and the moves pill, a round
// restart button at the top right, the game view between the top bar and the bottom row, the skip
// button ("Skip", with an "AD" tag or a ticket tag) centred in the bottom row and the two boosters
// ("Helicopter" and "Hint") in its corners, with the armed helicopter's guide over the board.
namespace engine {
class GameObject;
}
namespace Zarvo {
class ScreenInGame;
}

namespace Zarvo::App {

// Top and bottom bands of the 540x960 canvas kept clear of the board.
inline constexpr float IN_GAME_TOP_BAND = 150.0f;
inline constexpr float IN_GAME_BOTTOM_BAND = 150.0f;

// Builds the screen under screensParent (a full-screen rect under the UI canvas), starting hidden.
ScreenInGame* BuildScreenInGame(engine::GameObject* screensParent);

} // namespace Zarvo::App
