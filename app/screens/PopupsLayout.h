#pragma once
// The popups of the level flow under the Popups object, each a dimmed backdrop and a card that scales in:
// the three settings popups (the home screens' one with the switches only; the pause menus of a level
// without and with the home button), the retry-milestone warning and the match-level explanation. Built
// inactive, in this order (the later ones draw over the earlier).
namespace engine {
class GameObject;
}

namespace Zarvo {
class Popups;
} // namespace Zarvo

namespace Zarvo::App {

// Builds the popups under the Popups object and fills its settings list.
void BuildLevelFlowPopups(Popups& popups);

} // namespace Zarvo::App
