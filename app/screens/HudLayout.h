#pragma once
// The UI root's shared pieces: the gold and ticket counters with their "+" buy buttons along the top,
// the text toast in the middle and the not-enough-gold notice (both hidden until shown). Built after the
// screens, so they draw over them; fills the group's counter and button fields.
namespace engine {
class GameObject;
}

namespace Zarvo {
class EffectCoin;
class PopupWarningGold;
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
    PopupWarningGold* warningGold = nullptr;
};

// Objects "GoldPanel" (button "BtnAddGold"), "TicketPanel" (button "BtnAddTicket"), "Toasts" and the
// hidden "PopupWarningGold" notice under parent; ui may be null.
HudParts BuildHud(engine::GameObject* parent, UIGroup* ui);

} // namespace Zarvo::App
