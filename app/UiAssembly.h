#pragma once
// The user interface of the scene: the UI root (canvas, scaler, UI group) with its screens in the order
// the stack's tie-breaks rely on, the counters, the popups' parent, the toasts and the ad overlay on top;
// then the hooks by which the play-mode group and the board reach the screens.
namespace engine {
class Scene;
}

namespace Zarvo {
class GamePlayGroup;
}

namespace Zarvo::App {

// Builds the UI root at the end of the scene's root objects, so it draws over everything else.
void BuildUserInterface(engine::Scene& scene);
// The board's view of the in-game screen: its moves label, the lost-move mark, booster buttons and the
// helicopter guide.
void WireUserInterface(GamePlayGroup& gamePlay);

} // namespace Zarvo::App
