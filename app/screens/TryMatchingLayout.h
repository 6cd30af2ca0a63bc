#pragma once
// The match mode's invitation: a card over a dimmed screen with a row of coloured slots, "Play Match"
// and "Continue".
namespace engine {
class GameObject;
}
namespace Zarvo {
class PopupTryMatching;
}

namespace Zarvo::App {

// Builds the popup under popupsParent (a full-screen rect over the screens), starting hidden.
PopupTryMatching* BuildPopupTryMatching(engine::GameObject* popupsParent);

} // namespace Zarvo::App
