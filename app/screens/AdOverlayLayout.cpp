/*
 * Builds the ad overlay's objects from the root down, then adds the AdOverlay component and hands
 * it the parts it works with. The component sits on the root while everything visible hangs under
 * the panel, so the panel can be hidden and shown without switching off the component that
 * controls it. Siblings draw in creation order, so the backdrop must come before the card.
 */
#include "app/screens/AdOverlayLayout.h"

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/sim/AdOverlay.h"

namespace Zarvo::App {

namespace {
namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;

constexpr glm::vec2 CARD_SIZE = {460.0f, 600.0f};
constexpr glm::vec2 PICTURE_SIZE = {400.0f, 250.0f};
constexpr glm::vec2 CLOSE_SIZE = {240.0f, 76.0f};
// The last byte is alpha: 235 of 255 leaves the game only faintly visible behind the card.
constexpr engine::Color SHADE = engine::Color::FromBytes(8, 10, 22, 235);
} // namespace

AdOverlay* BuildAdOverlay(engine::GameObject* parent) {
    engine::GameObject* root = Kit::Node(parent, "AdOverlay");
    auto* canvas = root->AddComponent<engine::UI::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = AD_OVERLAY_SORTING_ORDER;

    engine::GameObject* panel = Kit::Node(root, "AdPanel");
    Kit::Backdrop(panel, "Backdrop", SHADE);

    engine::UI::Image* card = Kit::Panel(panel, "Card", CARD_SIZE, Palette::PAPER);
    engine::GameObject* cardObject = card->gameObject();

    // Decorations such as this tag and the picture parts turn raycastTarget off so that they take
    // no pointer input.
    engine::UI::Image* tag = Kit::Panel(cardObject, "AdTag", {64.0f, 34.0f}, Palette::GOLD, 17.0f);
    tag->raycastTarget = false;
    Kit::Place(tag->gameObject(), Anchor::TopLeft, {20.0f, -20.0f});
    Kit::Label(tag->gameObject(), "Label", "AD", TypeSize::SMALL, Palette::INK, true, {60.0f, 30.0f});

    engine::UI::Text* title = Kit::Label(cardObject, "Title", AdOverlay::TITLE, TypeSize::HEADING,
                                         Palette::INK, true, {400.0f, 48.0f});
    Kit::Place(title->gameObject(), Anchor::Top, {0.0f, -64.0f});

    // A stand-in ad picture: a sky, a road and a car, so the card reads as an ad at a glance.
    engine::UI::Image* picture = Kit::Panel(cardObject, "Picture", PICTURE_SIZE, Palette::BLUE, 18.0f);
    picture->raycastTarget = false;
    Kit::Place(picture->gameObject(), Anchor::Top, {0.0f, -124.0f});
    // The road covers heights 30 to 100 of the picture and the car 68 to 120, so they overlap. The
    // car is created second to be drawn on top of the road.
    engine::UI::Image* road =
        Kit::Panel(picture->gameObject(), "Road", {PICTURE_SIZE.x, 70.0f}, Palette::INK, 0.0f);
    road->raycastTarget = false;
    Kit::Place(road->gameObject(), Anchor::Bottom, {0.0f, 30.0f});
    engine::UI::Image* car =
        Kit::Panel(picture->gameObject(), "Car", {110.0f, 52.0f}, Palette::ORANGE, 14.0f);
    car->raycastTarget = false;
    Kit::Place(car->gameObject(), Anchor::Bottom, {-40.0f, 68.0f});
    engine::UI::Text* slogan = Kit::Label(picture->gameObject(), "Slogan", "Drive the city!",
                                          TypeSize::HEADING, Palette::WHITE, true, {360.0f, 44.0f});
    Kit::Place(slogan->gameObject(), Anchor::Top, {0.0f, -28.0f});

    // The message and the countdown start empty; their texts are handed to the overlay below. Down
    // the card the picture ends at 374, the message spans 396 to 436, the countdown 440 to 476,
    // and the button begins at 496, so a taller line needs the others moved.
    engine::UI::Text* message =
        Kit::Label(cardObject, "Message", "", TypeSize::BODY, Palette::INK, false, {400.0f, 40.0f});
    Kit::Place(message->gameObject(), Anchor::Top, {0.0f, -396.0f});

    engine::UI::Text* countdown =
        Kit::Label(cardObject, "Countdown", "", TypeSize::BODY, Palette::GREY, true, {400.0f, 36.0f});
    Kit::Place(countdown->gameObject(), Anchor::Top, {0.0f, -440.0f});

    engine::UI::Button* close =
        Kit::MakeButton(cardObject, "BtnCloseAd", AdOverlay::CLOSE_LABEL, CLOSE_SIZE, Palette::GREY);
    Kit::Place(close->gameObject(), Anchor::Bottom, {0.0f, 28.0f});

    // Outside a build scope Awake may run inside this call, before the fields below are set, so it
    // cannot count on them.
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    overlay->panel = panel;
    overlay->txtTitle = title;
    overlay->txtMessage = message;
    overlay->txtCountdown = countdown;
    overlay->btnClose = close;
    // Awake may already have run (outside a build scope): hide the panel here too.
    panel->SetActive(false);
    return overlay;
}

} // namespace Zarvo::App
