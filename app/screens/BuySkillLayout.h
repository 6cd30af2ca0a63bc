#pragma once
// The buy-booster popup's object tree: a dimmed backdrop, a card with the booster's title, description
// and count, two offers ("BuyNormal", "BuyMultiply", each with its gold price), the ad offer ("UseAd",
// shown only with the free-booster-ad feature) and a close button ("Close").
namespace engine {
class GameObject;
}
namespace Zarvo {
class PopupBuySkill;
}

namespace Zarvo::App {

// Builds the popup under popupsParent (a full-screen rect under the UI canvas), starting hidden.
PopupBuySkill* BuildPopupBuySkill(engine::GameObject* popupsParent);

} // namespace Zarvo::App
