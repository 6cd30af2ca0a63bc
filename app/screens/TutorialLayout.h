#pragma once
// The tutorials' object trees: the pointing hand's overlay (its own canvas over the board, taking no
// pointer, so the pointed vehicle can be tapped through it) and the three explanation screens, each a
// card with a moving picture of the new board piece, a line of text and "Got it". Built inactive.
namespace engine {
class GameObject;
}

namespace Zarvo {
class ScreenTutorialObstacle;
class ScreenTutorialPedestrian;
class ScreenTutorialTrafficLight;
class UITutorial;
} // namespace Zarvo

namespace Zarvo::App {

UITutorial* BuildTutorialHand(engine::GameObject* uiRoot);
ScreenTutorialObstacle* BuildScreenTutorialObstacle(engine::GameObject* screensParent);
ScreenTutorialPedestrian* BuildScreenTutorialPedestrian(engine::GameObject* screensParent);
ScreenTutorialTrafficLight* BuildScreenTutorialTrafficLight(engine::GameObject* screensParent);

} // namespace Zarvo::App
