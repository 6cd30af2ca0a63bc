#pragma once
// The ad overlay's object tree: a canvas drawn above every other one, holding (inactive until an ad
// runs) a dark backdrop that takes the pointer and a card with the "Advertisement" title, a sample ad
// picture, a line on what happens next, the countdown and the "Close" button of rewarded ads.
namespace engine {
class GameObject;
}

namespace Zarvo {
class AdOverlay;
} // namespace Zarvo

namespace Zarvo::App {

// Draw order of the overlay's canvas: above screens, popups and toasts.
inline constexpr int AD_OVERLAY_SORTING_ORDER = 1000;

// Builds the overlay under parent (the UI root); the returned component stays active.
AdOverlay* BuildAdOverlay(engine::GameObject* parent);

} // namespace Zarvo::App
