/*
 * Builds the buy popup's objects and connects them to two components. ItemShopSkill on the card
 * receives the texts and buttons of the offers, while PopupBuySkill on the root receives that
 * item, the ad and close buttons, the backdrop and the card. The whole build runs in one scene
 * build scope, which holds back the components' creation step until the fields are set. The texts
 * given here are starting values.
 */
#include "app/screens/BuySkillLayout.h"

#include <string>

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/shop/ItemShopSkill.h"
#include "meta/shop/PopupBuySkill.h"

namespace Zarvo::App {

using namespace UiKit;
using engine::GameObject;

namespace {

constexpr glm::vec2 CARD_SIZE{460.0f, 600.0f};
constexpr glm::vec2 OFFER_SIZE{400.0f, 96.0f};
constexpr glm::vec2 BUY_SIZE{150.0f, 70.0f};
constexpr float CLOSE_DIAMETER = 64.0f;

// The parts of one row that ItemShopSkill needs; BuildPopupBuySkill copies them into the normal or
// the multiply fields.
struct Offer {
    engine::UI::Text* text = nullptr;
    engine::UI::Text* price = nullptr;
    engine::UI::Button* buy = nullptr;
};

// One offer row: what it gives at the left, the buy button with its gold price at the right.
Offer OfferRow(GameObject* card, const std::string& name, float y) {
    // The row gets the suffix "Row" so that the plain name belongs to the button alone, which
    // scripts click by name.
    engine::UI::Image* row =
        Panel(card, name + "Row", OFFER_SIZE, engine::Color::FromBytes(236, 231, 220), 20.0f);
    row->raycastTarget = false;
    Place(row->gameObject(), Anchor::Top, {0.0f, y});
    Offer offer;
    offer.text =
        Label(row->gameObject(), "Text", "Get x1", TypeSize::BODY, Palette::INK, true, {220.0f, 40.0f});
    Place(offer.text->gameObject(), Anchor::Left, {16.0f, 0.0f});
    offer.buy = MakeButton(row->gameObject(), name, "", BUY_SIZE, Palette::INK, TypeSize::BUTTON);
    // The margin of 13 equals the space above and below the button: (96 - 70) / 2.
    Place(offer.buy->gameObject(), Anchor::Right, {-13.0f, 0.0f});
    // The button's own label shows the price, so the price is what a script clicks by name.
    offer.price = offer.buy->GetComponentInChildren<engine::UI::Text>();
    // The coin is added after the price label has been looked up, so it cannot affect that search.
    engine::UI::Image* coin = Badge(offer.buy->gameObject(), "Coin", Palette::GOLD, 26.0f);
    Place(coin->gameObject(), Anchor::Left, {12.0f, 0.0f});
    return offer;
}

} // namespace

PopupBuySkill* BuildPopupBuySkill(GameObject* popupsParent) {
    // The popup component is added before its children exist, so without this scope its creation
    // step could run on empty fields. The parent is dereferenced here and must not be null.
    engine::Scene::BuildScope scope(popupsParent->scene());
    GameObject* root = Node(popupsParent, "PopupBuySkill");
    auto* popup = root->AddComponent<PopupBuySkill>();
    engine::UI::Image* dim = Backdrop(root, "BlackPanel");

    engine::UI::Image* card = Panel(root, "MainPanel", CARD_SIZE, Palette::PAPER, 32.0f);
    GameObject* cardObject = card->gameObject();
    engine::UI::Text* title =
        Label(cardObject, "Title", "GET HINT", TypeSize::TITLE, Palette::ORANGE, true, {400.0f, 56.0f});
    Place(title->gameObject(), Anchor::Top, {0.0f, -36.0f});
    engine::UI::Text* description =
        Label(cardObject, "Description", "", TypeSize::BODY, Palette::INK, false, {400.0f, 40.0f});
    Place(description->gameObject(), Anchor::Top, {0.0f, -104.0f});
    // The caption spans x -120 to 40 and the count 40 to 120, so the two touch and the pair is
    // centred on the card.
    engine::UI::Text* owned =
        Label(cardObject, "Owned", "You have", TypeSize::BODY, Palette::GREY, true, {160.0f, 40.0f});
    Place(owned->gameObject(), Anchor::Top, {-40.0f, -150.0f});
    engine::UI::Text* count =
        Label(cardObject, "Count", "0", TypeSize::HEADING, Palette::INK, true, {80.0f, 40.0f});
    Place(count->gameObject(), Anchor::Top, {80.0f, -150.0f});

    // The rows are 96 high and 112 apart, which leaves a gap of 16. The second ends 414 below the
    // card's top, and the ad button starts at 480.
    const Offer normal = OfferRow(cardObject, "BuyNormal", -206.0f);
    const Offer multiply = OfferRow(cardObject, "BuyMultiply", -318.0f);

    engine::UI::Button* ads = MakeButton(cardObject, "UseAd", "Use Hint", {320.0f, 80.0f}, Palette::GREEN);
    Place(ads->gameObject(), Anchor::Bottom, {0.0f, 40.0f});
    engine::UI::Image* tag = Panel(ads->gameObject(), "AdBadge", {60.0f, 34.0f}, Palette::INK, 17.0f);
    tag->raycastTarget = false;
    // The positive offsets push the badge 14 units out over the button's corner.
    Place(tag->gameObject(), Anchor::TopRight, {14.0f, 14.0f});
    Label(tag->gameObject(), "Label", "AD", TypeSize::SMALL, Palette::WHITE, true, {56.0f, 30.0f});
    ads->gameObject()->SetActive(false);

    // The two bytes are the UTF-8 multiplication sign, used as a cross.
    engine::UI::Button* close = MakeButton(cardObject, "Close", "\xC3\x97", {CLOSE_DIAMETER, CLOSE_DIAMETER},
                                           Palette::RED, TypeSize::TITLE);
    // The button's graphic may be of another type than Image; the cast then gives null and the
    // button keeps its default shape.
    if (auto* face = dynamic_cast<engine::UI::Image*>(close->targetGraphic()))
        face->SetSprite(engine::UI::Sprite::MakeCircle("close", CLOSE_DIAMETER));
    Place(close->gameObject(), Anchor::TopRight, {16.0f, 16.0f});

    auto* item = cardObject->AddComponent<ItemShopSkill>();
    item->btnNormal = normal.buy;
    item->btnMultiply = multiply.buy;
    item->txtNormal = normal.text;
    item->txtMultiply = multiply.text;
    item->txtPriceNormal = normal.price;
    item->txtPriceMultiply = multiply.price;
    item->txtTitle = title;
    item->txtDescription = description;
    item->txtCount = count;

    popup->itemShopSkill = item;
    // The ad button is already inactive, so the search has to be told to include inactive objects.
    // The button holds a second text, the badge's "AD"; its own label was created first and is the
    // one found.
    popup->txtAds = ads->GetComponentInChildren<engine::UI::Text>(true);
    popup->btnAds = ads;
    popup->btnClose = close;
    popup->blackPanel = dim->gameObject();
    popup->mainPanel = cardObject;

    // The scope closes when the function returns, so by then the popup is both wired and hidden.
    root->SetActive(false);
    return popup;
}

} // namespace Zarvo::App
