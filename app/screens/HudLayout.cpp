/*
 * Assembles the two currency counters, the toast and the gold notice as object trees, then points
 * each counter's component at the children just made for it. BuildCounter serves both currencies,
 * which differ in corner, sprite, colour and names; it returns the counter and hands its buy
 * button back through an out parameter. BuildHud collects the components in a HudParts and, given
 * a group, stores both counters and both buttons there too. No click is bound here, and whatever
 * appears only on demand is left inactive.
 */
#include "app/screens/HudLayout.h"

#include <string>

#include "app/screens/UiKit.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/PopupWarningGold.h"
#include "core/ui/ToastGroup.h"
#include "core/ui/ToastNotify.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zarvo::App {

namespace {

using namespace UiKit;

constexpr glm::vec2 PANEL_SIZE{170.0f, 52.0f};
constexpr float ICON_SIZE = 40.0f;
// Made up front for each counter, so the two counters hold twenty flight icons between them.
constexpr int FLIGHT_ICONS = 10;
constexpr float FLIGHT_SPREAD = 70.0f; // canvas units the icons scatter around the start

// A counter: pill, icon at the left, number, "+" button at the right, and the flight's icons.
EffectCoin* BuildCounter(engine::GameObject* parent, const std::string& name, Anchor anchor, glm::vec2 pos,
                         const std::shared_ptr<const engine::UI::Sprite>& iconSprite,
                         const engine::Color& iconColor, const std::string& buttonName,
                         engine::UI::Button** buyButton) {
    // A radius of half the height, 26 for 52, rounds the ends into half circles.
    engine::UI::Image* pill = Panel(parent, name, PANEL_SIZE, Palette::BAR, PANEL_SIZE.y * 0.5f);
    engine::GameObject* panel = pill->gameObject();
    Place(panel, anchor, pos);

    engine::UI::Image* icon = Panel(panel, "Icon", {ICON_SIZE, ICON_SIZE}, iconColor, 0.0f);
    icon->SetSprite(iconSprite);
    icon->raycastTarget = false;
    Place(icon->gameObject(), Anchor::Left, {6.0f, 0.0f});

    // The width is what the icon and the button leave: 170 - 2 * 40 - 16 = 74. The button's own 40
    // is a separate literal below, so a change to either size must be matched here.
    engine::UI::Text* number = Label(panel, "Number", "0", TypeSize::BODY, Palette::WHITE, true,
                                     {PANEL_SIZE.x - 2.0f * ICON_SIZE - 16.0f, 40.0f});
    Place(number->gameObject(), Anchor::Center, {0.0f, 0.0f});

    // The button goes out through buyButton, which is written unchecked and so must not be null.
    engine::UI::Button* plus =
        MakeButton(panel, buttonName, "+", {40.0f, 40.0f}, Palette::GREEN, TypeSize::HEADING);
    Place(plus->gameObject(), Anchor::Right, {-6.0f, 0.0f});
    *buyButton = plus;

    auto* counter = panel->AddComponent<EffectCoin>();
    counter->txtMainMoney = number;
    counter->defaultSpr = iconSprite;
    counter->spawnSpread = FLIGHT_SPREAD;

    // Created after the number and the button, so the flying icons draw over them.
    engine::GameObject* flight = Node(panel, "EffectCoins");
    for (int i = 0; i < FLIGHT_ICONS; ++i) {
        engine::UI::Image* coin =
            Panel(flight, "Coin" + std::to_string(i), {ICON_SIZE, ICON_SIZE}, iconColor, 0.0f);
        coin->SetSprite(iconSprite);
        coin->raycastTarget = false;
        // Each icon is off as well as its parent, so both must be switched on before one shows.
        coin->gameObject()->SetActive(false);
        counter->effectCoins.emplace_back(engine::UI::RectTransform::Of(coin->gameObject()));
    }
    flight->SetActive(false);
    counter->EffectCoins = flight;
    return counter;
}

} // namespace

HudParts BuildHud(engine::GameObject* parent, UIGroup* ui) {
    HudParts parts;
    engine::UI::Button* goldButton = nullptr;
    engine::UI::Button* ticketButton = nullptr;
    parts.gold = BuildCounter(parent, "GoldPanel", Anchor::TopLeft, {16.0f, -16.0f},
                              engine::UI::Sprite::MakeCircle("coin", ICON_SIZE), Palette::GOLD, "BtnAddGold",
                              &goldButton);
    parts.ticket =
        BuildCounter(parent, "TicketPanel", Anchor::TopRight, {-16.0f, -16.0f},
                     engine::UI::Sprite::MakeRoundedRect("ticket", 8.0f, {ICON_SIZE, ICON_SIZE * 0.7f}),
                     Palette::ORANGE, "BtnAddTicket", &ticketButton);

    // The toast: a dark rounded panel with white text in the middle of the screen.
    engine::GameObject* toasts = Node(parent, "Toasts");
    // The group sits on the parent node, which stays active while the toast panel below it is
    // hidden.
    parts.toasts = toasts->AddComponent<ToastGroup>();
    engine::UI::Image* toastPanel = Panel(toasts, "ToastNotify", {420.0f, 84.0f}, Palette::BAR, 22.0f);
    toastPanel->raycastTarget = false;
    engine::GameObject* toastObject = toastPanel->gameObject();
    Place(toastObject, Anchor::Center, {0.0f, 0.0f});
    // Turning off the panel's own raycastTarget leaves its label out; the canvas group lets the
    // pointer through the whole subtree.
    toastObject->AddComponent<engine::UI::CanvasGroup>()->blocksRaycasts = false;
    Label(toastObject, "Text", "", TypeSize::BODY, Palette::WHITE, true, {396.0f, 64.0f});
    parts.toast = toastObject->AddComponent<ToastNotify>();
    toastObject->SetActive(false);

    // The not-enough-gold notice: a red pill under the gold counter.
    engine::UI::Image* warning = Panel(parent, "PopupWarningGold", {300.0f, 64.0f}, Palette::RED, 32.0f);
    warning->raycastTarget = false;
    engine::GameObject* warningObject = warning->gameObject();
    // The counters end 16 + 52 = 68 below the top edge, so starting at 90 leaves a gap of 22.
    Place(warningObject, Anchor::Top, {0.0f, -90.0f});
    warningObject->AddComponent<engine::UI::CanvasGroup>()->blocksRaycasts = false;
    Label(warningObject, "Text", "Not enough gold!", TypeSize::BODY, Palette::WHITE, true, {280.0f, 48.0f});
    parts.warningGold = warningObject->AddComponent<PopupWarningGold>();
    warningObject->SetActive(false);

    // HudParts has no buy buttons: without a group they can be reached only through the object
    // tree, by name.
    if (ui) {
        ui->m_EffectCoin = parts.gold;
        ui->m_EffectTicket = parts.ticket;
        ui->buttonGoldPanel = goldButton;
        ui->buttonTicketPanel = ticketButton;
    }
    return parts;
}

} // namespace Zarvo::App
