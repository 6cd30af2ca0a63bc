#pragma once
// The win screen's object tree: a festive backdrop, the "Level Complete!" title, the win car on its road
// (start, middle and end points), the reward panel (coins, extra reward, gift bar, gift box), the big
// "Next" button or the x1/x2 pair, and the shop and no-ads buttons. Built inactive.
namespace engine {
class GameObject;
}

namespace Zarvo {
class CarMovementCinematic;
class ScreenLevelWin;
} // namespace Zarvo

namespace Zarvo::App {

ScreenLevelWin* BuildScreenLevelWin(engine::GameObject* screensParent);

// The win car built with the screen; the scene hands its object to GamePlayGroup::carCinematic.
CarMovementCinematic* WinCarCinematic(const ScreenLevelWin* screen);

} // namespace Zarvo::App
