#pragma once
// The lose screen's object tree: a dimmed backdrop and one card holding a panel per lose reason (title,
// picture, a short line, its continue and retry), the do-not-hit frame with the revive offer, the
// streak warning, the milestone reward at stake and the home button. Built inactive.
namespace engine {
class GameObject;
}

namespace Zarvo {
class ScreenLevelLose;
} // namespace Zarvo

namespace Zarvo::App {

ScreenLevelLose* BuildScreenLevelLose(engine::GameObject* screensParent);

} // namespace Zarvo::App
