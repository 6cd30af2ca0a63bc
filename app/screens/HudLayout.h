#pragma once
// The UI root's shared pieces: the gold and ticket counters with their "+" buy buttons along the top,
// and the text toast in the middle (hidden until shown). Built after the screens, so the counters and
// the toast draw over them; fills the group's counter and button fields.
namespace engine {
class GameObject;
}

namespace Zarvo {
class EffectCoin;
class ToastGroup;
class ToastNotify;
class UIGroup;
} // namespace Zarvo

namespace Zarvo::App {

struct HudParts {
    EffectCoin* gold = nullptr;
    EffectCoin* ticket = nullptr;
    ToastGroup* toasts = nullptr;
    ToastNotify* toast = nullptr;
};

// Objects "GoldPanel" (button "BtnAddGold"), "TicketPanel" (button "BtnAddTicket") and "Toasts" under
// parent; ui may be null.
HudParts BuildHud(engine::GameObject* parent, UIGroup* ui);

} // namespace Zarvo::App
