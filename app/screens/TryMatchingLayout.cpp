/*
 * Builds the match mode popup as one object tree and hands its parts to the PopupTryMatching
 * component on the root. The backdrop comes first and the card second, so the card draws over the
 * dimming. Inside the card, texts and slot row hang from the top edge while the two buttons stand
 * on the bottom edge, so a change of card height alters only the gap between the groups. The tree
 * is switched off once the component's fields are filled.
 */
#include "app/screens/TryMatchingLayout.h"

#include <array>

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/PopupTryMatching.h"
#include "modes/traffic_escape/BoardPalette.h"

namespace Zarvo::App {

namespace {
namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;
using engine::GameObject;
using engine::UI::Image;
} // namespace

PopupTryMatching* BuildPopupTryMatching(GameObject* popupsParent) {
    engine::Scene::BuildScope scope(popupsParent->scene());
    GameObject* root = Kit::Node(popupsParent, "PopupTryMatching");
    auto* popup = root->AddComponent<PopupTryMatching>();
    popup->blackPanel = Kit::Backdrop(root, "BlackPanel")->gameObject();

    Image* card = Kit::Panel(root, "MainPanel", {460.0f, 470.0f}, Palette::PAPER, 36.0f);
    Kit::Place(card->gameObject(), Anchor::Center, {0.0f, 0.0f});
    popup->mainPanel = card->gameObject();
    GameObject* panel = card->gameObject();
    Kit::Place(Kit::Label(panel, "Title", "Match Mode!", TypeSize::TITLE, Palette::INK, true, {420.0f, 56.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -34.0f});
    Kit::Place(Kit::Label(panel, "Body", "Cars drop their colours in a row:", TypeSize::BODY, Palette::INK,
                          false, {420.0f, 32.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -104.0f});
    Kit::Place(Kit::Label(panel, "Body2", "pair them up before it fills.", TypeSize::BODY, Palette::INK,
                          false, {420.0f, 32.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -136.0f});

    // A slot row with two pairs, the mode's own picture.
    Image* row = Kit::Panel(panel, "Slots", {380.0f, 74.0f}, TrafficEscape::BoardPalette::ROAD, 18.0f);
    row->raycastTarget = false;
    Kit::Place(row->gameObject(), Anchor::Top, {0.0f, -190.0f});
    const std::array<const char*, 5> colours{"materials/cars/red", "materials/cars/red",
                                             "materials/cars/blue", "materials/cars/blue", ""};
    // Slots are 58 wide and step by 72, which leaves gaps of 14. The fifth starts at 14 + 72 * 4 =
    // 302 and ends at 360, inside the row's 380.
    for (size_t i = 0; i < colours.size(); ++i) {
        // CarColor is asked only for an entry that has text; an entry without any gets the plain
        // grey face.
        const engine::Color face = *colours[i] ? TrafficEscape::BoardPalette::CarColor(colours[i])
                                               : engine::Color::FromBytes(96, 100, 112);
        Image* slot = Kit::Panel(row->gameObject(), "Slot", {58.0f, 52.0f}, face, 12.0f);
        slot->raycastTarget = false;
        Kit::Place(slot->gameObject(), Anchor::Left, {14.0f + 72.0f * static_cast<float>(i), 0.0f});
    }

    engine::UI::Button* play = Kit::MakeButton(panel, "BtnPlayMatching", "Play Match", {300.0f, 84.0f},
                                               Palette::ORANGE, TypeSize::HEADING);
    Kit::Place(play->gameObject(), Anchor::Bottom, {0.0f, 112.0f});
    popup->btnPlayMatching = play;
    engine::UI::Button* later =
        Kit::MakeButton(panel, "BtnContinue", "Continue", {300.0f, 64.0f}, Palette::BLUE, TypeSize::BUTTON);
    // Bottom offsets measure to a button's lower edge. Continue covers 30 to 94 and Play Match 112
    // to 196, so a taller Continue has 18 units to grow into.
    Kit::Place(later->gameObject(), Anchor::Bottom, {0.0f, 30.0f});
    popup->btnContinue = later;

    root->SetActive(false);
    return popup;
}

} // namespace Zarvo::App
