/*
 * Builds the win screen's whole object tree in code and hands back its ScreenLevelWin component.
 * The root is switched off first, then each helper builds one part under it and writes pointers to
 * what it made into the public fields of the component that drives that part. Parts that depend on
 * how the level ended, such as the reward panel, the gift box, the buttons and the badges, are
 * created switched off and wait for other code to show them. Nothing here reacts to a tap or fills
 * in a result, so a field left unset in this code stays at its default.
 */
#include "app/screens/WinLayout.h"

#include <string>

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/CarMovementCinematic.h"
#include "flow/EndGameX2Value.h"
#include "flow/RewardEndgame.h"
#include "flow/ScreenLevelWin.h"

namespace Zarvo::App {

namespace {

namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;
using engine::GameObject;
using engine::UI::Button;
using engine::UI::Image;
using engine::UI::RectTransform;
using engine::UI::Text;

// Colours used only by this screen; the shared ones come from the kit's Palette.
constexpr engine::Color SKY = engine::Color::FromBytes(44, 82, 160);
constexpr engine::Color ROAD = engine::Color::FromBytes(70, 74, 90);
constexpr engine::Color LANE = engine::Color::FromBytes(235, 235, 235);
constexpr engine::Color TRACK = engine::Color::FromBytes(222, 218, 208);
// Size of each of the car's three path points. No car picture is made in this code.
constexpr glm::vec2 CAR_SIZE = {170.0f, 96.0f};
// Measured from the middle of the car's root. A car-sized box centred at 420 has its near edge at
// 420 - 85 = 335, well past the road's half width of 270.
constexpr float CAR_TRAVEL = 420.0f; // the start and end points lie off the screen's sides

// Makes a square panel with no corner rounding, then swaps its sprite for a circle of the same
// diameter. The name serves both the object and the sprite. Taps pass through it, so an icon laid
// over a button doesn't swallow the press.
Image* Circle(GameObject* parent, const std::string& name, float diameter, const engine::Color& color) {
    Image* image = Kit::Panel(parent, name, {diameter, diameter}, color, 0.0f);
    image->SetSprite(engine::UI::Sprite::MakeCircle(name, diameter));
    image->raycastTarget = false;
    return image;
}

// Turns off tap handling on a decorative image and returns the same pointer, so a call to
// Kit::Panel can be wrapped in place.
Image* Quiet(Image* image) {
    image->raycastTarget = false;
    return image;
}

// A small tag at the top right of a pay button: "AD" for a rewarded ad, "x1" for one ticket.
GameObject* PriceTag(GameObject* button, const std::string& name, const std::string& text,
                     const engine::Color& face, const engine::Color& ink) {
    // The radius of 17 is half the height of 34, which gives the tag fully round ends.
    Image* tag = Quiet(Kit::Panel(button, name, {60.0f, 34.0f}, face, 17.0f));
    // Positive offsets from the top right push the tag outwards, so it overhangs the button's
    // corner.
    Kit::Place(tag->gameObject(), Anchor::TopRight, {14.0f, 14.0f});
    Kit::Label(tag->gameObject(), "Label", text, TypeSize::SMALL, ink, true, {56.0f, 30.0f});
    return tag->gameObject();
}

// An object with a rect and no image: it marks a place and draws nothing. x counts from the
// parent's centre, negative to the left.
RectTransform* CarPoint(GameObject* parent, const std::string& name, float x) {
    GameObject* point = parent->scene().CreateGameObject(name, parent->transform());
    RectTransform* rect = RectTransform::Of(point);
    rect->SetSizeDelta(CAR_SIZE);
    Kit::Place(point, Anchor::Center, {x, 0.0f});
    return rect;
}

// The road and the car's root are siblings under the screen, so moving one doesn't move the other.
// The road's centre is at y 55 and the car's line at y 100; a car 96 high reaches down to 52,
// which puts its lower edge near the middle of the road.
void BuildCar(GameObject* root) {
    Image* road = Quiet(Kit::Panel(root, "Road", {540.0f, 70.0f}, ROAD, 0.0f));
    Kit::Place(road->gameObject(), Anchor::Center, {0.0f, 55.0f});
    // Dashes stand at x -216, -108, 0, 108 and 216. Each is 60 wide, which leaves gaps of 48, and
    // the outer ones end at 246, inside the road's half width of 270.
    for (int i = 0; i < 5; ++i) {
        Image* lane = Quiet(Kit::Panel(road->gameObject(), "Lane", {60.0f, 8.0f}, LANE, 4.0f));
        Kit::Place(lane->gameObject(), Anchor::Center, {-216.0f + 108.0f * static_cast<float>(i), -6.0f});
    }

    GameObject* carRoot = root->scene().CreateGameObject("CarCinematic", root->transform());
    RectTransform::Of(carRoot)->SetSizeDelta({540.0f, 140.0f});
    Kit::Place(carRoot, Anchor::Center, {0.0f, 100.0f});
    auto* cinematic = carRoot->AddComponent<CarMovementCinematic>();
    // The cinematic's own object is the parent for the car, so the car and the three points share
    // one coordinate space.
    cinematic->carParent = carRoot->transform();
    cinematic->carPosStart = CarPoint(carRoot, "CarPosStart", -CAR_TRAVEL);
    cinematic->carPosMid = CarPoint(carRoot, "CarPosMid", 0.0f);
    cinematic->carPosEnd = CarPoint(carRoot, "CarPosEnd", CAR_TRAVEL);
}

// The box has the same size as the reward panel and is its child, so it covers the panel when
// shown and can't appear while the panel is off.
void BuildGiftBox(RewardEndgame* reward, GameObject* panel) {
    Image* box = Kit::Panel(panel, "GiftBox", {460.0f, 280.0f}, Palette::PAPER, 28.0f);
    GameObject* boxObject = box->gameObject();
    reward->GiftBox = boxObject;
    Kit::Place(
        Kit::Label(boxObject, "Caption", "Gift box!", TypeSize::BODY, Palette::GREY, true, {420.0f, 34.0f})
            ->gameObject(),
        Anchor::Top, {0.0f, -16.0f});
    Text* title =
        Kit::Label(boxObject, "GiftTitle", "GOLD", TypeSize::HEADING, Palette::ORANGE, true, {420.0f, 44.0f});
    Kit::Place(title->gameObject(), Anchor::Top, {0.0f, -50.0f});
    reward->giftTitle = title;

    Image* item = Quiet(Kit::Panel(boxObject, "GiftImage", {110.0f, 110.0f}, Palette::BLUE, 18.0f));
    Kit::Place(item->gameObject(), Anchor::Center, {0.0f, 20.0f});
    // The picture and the coin group below share the middle of the box. Both start off, so the box
    // shows neither until one is chosen.
    item->gameObject()->SetActive(false);
    reward->GiftBoxImage = item;

    GameObject* coins = Kit::Node(boxObject, "CoinGiftBox");
    Kit::Place(Circle(coins, "Coin", 56.0f, Palette::GOLD)->gameObject(), Anchor::Center, {-50.0f, 20.0f});
    Text* amount =
        Kit::Label(coins, "GiftCoinText", "10", TypeSize::TITLE, Palette::INK, true, {120.0f, 60.0f});
    Kit::Place(amount->gameObject(), Anchor::Center, {30.0f, 20.0f});
    reward->giftCoinText = amount;
    reward->CoinGiftBox = coins;
    coins->SetActive(false);

    Button* claim = Kit::MakeButton(boxObject, "ButtonClaim", "Get it", {190.0f, 72.0f}, Palette::ORANGE);
    // Two buttons 190 wide at x -102 and 102 leave a gap of 14 between them.
    Kit::Place(claim->gameObject(), Anchor::Bottom, {-102.0f, 24.0f});
    reward->ButtonClaim = claim;
    // The ad and ticket tags sit on the same corner of the button, so just one of them may be on
    // at a time. The ad tag is the one left on here. These lists are appended to, unlike the plain
    // fields.
    reward->adsObjs.emplace_back(
        PriceTag(claim->gameObject(), "AdBadge", "AD", Palette::INK, Palette::WHITE));
    GameObject* ticket = PriceTag(claim->gameObject(), "TicketBadge", "x1", Palette::GOLD, Palette::INK);
    ticket->SetActive(false);
    reward->ticketObjs.emplace_back(ticket);

    Button* lose = Kit::MakeButton(boxObject, "ButtonLoseIt", "No thanks", {190.0f, 72.0f}, Palette::GREY);
    Kit::Place(lose->gameObject(), Anchor::Bottom, {102.0f, 24.0f});
    reward->ButtonLoseIt = lose;
    boxObject->SetActive(false);
}

// Fills in a RewardEndgame from top to bottom: coins, extra row, medals, gift bar, gift box. The
// component lives on the panel itself, so switching the panel off at the end switches off the
// component's object too.
RewardEndgame* BuildReward(GameObject* root) {
    Image* panel = Kit::Panel(root, "RewardEndgame", {460.0f, 280.0f}, Palette::PAPER, 28.0f);
    Kit::Place(panel->gameObject(), Anchor::Center, {0.0f, -140.0f});
    GameObject* p = panel->gameObject();
    auto* reward = p->AddComponent<RewardEndgame>();

    Kit::Place(Kit::Label(p, "Caption", "Reward", TypeSize::BODY, Palette::GREY, true, {420.0f, 34.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -16.0f});
    Image* coin = Circle(p, "CoinIcon", 58.0f, Palette::GOLD);
    Kit::Place(coin->gameObject(), Anchor::Top, {-60.0f, -62.0f});
    Kit::Label(coin->gameObject(), "Mark", "$", TypeSize::HEADING, Palette::ORANGE, true, {50.0f, 50.0f});
    Text* coinText = Kit::Label(p, "CoinText", "0", TypeSize::TITLE, Palette::INK, true, {140.0f, 60.0f});
    Kit::Place(coinText->gameObject(), Anchor::Top, {40.0f, -62.0f});
    reward->coinText = coinText;
    // The coin's transform is kept, not its image. The "$" mark is a child of the coin and moves
    // along with it.
    reward->goldTrans = coin->gameObject()->transform();

    // The extra reward row (milestone, challenge or roundabout).
    GameObject* helper = p->scene().CreateGameObject("RewardHelper", p->transform());
    RectTransform::Of(helper)->SetSizeDelta({220.0f, 48.0f});
    Kit::Place(helper, Anchor::Top, {0.0f, -124.0f});
    Image* helperIcon = Circle(helper, "RewardHelperImage", 40.0f, Palette::BLUE);
    Kit::Place(helperIcon->gameObject(), Anchor::Left, {30.0f, 0.0f});
    Text* helperText =
        Kit::Label(helper, "RewardHelperText", "x1", TypeSize::HEADING, Palette::INK, true, {120.0f, 44.0f});
    Kit::Place(helperText->gameObject(), Anchor::Right, {-20.0f, 0.0f});
    reward->rewardHelperObj = helper;
    reward->rewardHelperImage = helperIcon;
    reward->textRewardHelper = helperText;
    // The row is one object holding icon and text, so a single switch shows or hides both.
    helper->SetActive(false);

    // The league medals (only with the league on).
    GameObject* medal = p->scene().CreateGameObject("MedalRow", p->transform());
    RectTransform::Of(medal)->SetSizeDelta({200.0f, 44.0f});
    Kit::Place(medal, Anchor::TopRight, {-16.0f, -16.0f});
    Image* medalIcon = Circle(medal, "MedalImage", 36.0f, Palette::ORANGE);
    Kit::Place(medalIcon->gameObject(), Anchor::Right, {-70.0f, 0.0f});
    Text* medalText =
        Kit::Label(medal, "MedalAmount", "0", TypeSize::BODY, Palette::INK, true, {60.0f, 40.0f});
    Kit::Place(medalText->gameObject(), Anchor::Right, {0.0f, 0.0f});
    reward->medalObj = medal;
    reward->medalImage = medalIcon;
    reward->txtMedalAmount = medalText;
    medal->SetActive(false);

    // The gift bar and its chest.
    Kit::Place(Kit::Label(p, "GiftCaption", "Gift box", TypeSize::SMALL, Palette::GREY, true, {300.0f, 26.0f})
                   ->gameObject(),
               Anchor::Bottom, {-30.0f, 74.0f});
    Image* track = Quiet(Kit::Panel(p, "ProgressTrack", {320.0f, 28.0f}, TRACK, 14.0f));
    Kit::Place(track->gameObject(), Anchor::Bottom, {-30.0f, 40.0f});
    Image* fill =
        Quiet(Kit::Panel(track->gameObject(), "ProgressFill", {320.0f, 28.0f}, Palette::GREEN, 14.0f));
    // The fill keeps its full width of 320 and shows a fraction of it from 0 to 1, so 0.5 shows
    // 160. Set the fill amount to move the bar, not the rect's size.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    reward->progressImage = fill;
    Image* chest = Quiet(Kit::Panel(p, "Chest", {64.0f, 56.0f}, Palette::ORANGE, 10.0f));
    Kit::Place(chest->gameObject(), Anchor::Bottom, {168.0f, 26.0f});
    reward->ChestImage = chest;
    // The two chest sprites differ in corner radius alone: 10 for closed, and 28, half the chest's
    // height, for open.
    reward->chestSpriteClose = engine::UI::Sprite::MakeRoundedRect("chestClose", 10.0f);
    reward->chestSpriteOpen = engine::UI::Sprite::MakeRoundedRect("chestOpen", 28.0f);
    chest->SetSprite(reward->chestSpriteClose);

    BuildGiftBox(reward, p);
    p->SetActive(false);
    return reward;
}

// The pair takes the same place at the bottom as the single "Next" button. Both start off, and
// showing both would stack them on top of each other.
EndGameX2Value* BuildX2(GameObject* root) {
    GameObject* pair = root->scene().CreateGameObject("EndGameX2Value", root->transform());
    RectTransform::Of(pair)->SetSizeDelta({460.0f, 100.0f});
    Kit::Place(pair, Anchor::Bottom, {0.0f, 92.0f});
    auto* x2 = pair->AddComponent<EndGameX2Value>();
    Button* x1 = Kit::MakeButton(pair, "X1", "Claim", {210.0f, 92.0f}, Palette::BLUE, TypeSize::HEADING);
    Kit::Place(x1->gameObject(), Anchor::Left, {0.0f, 0.0f});
    Button* twice =
        Kit::MakeButton(pair, "X2", "Claim x2", {210.0f, 92.0f}, Palette::ORANGE, TypeSize::HEADING);
    Kit::Place(twice->gameObject(), Anchor::Right, {0.0f, 0.0f});
    // This btnNext is the plain "Claim" button of the pair, a different object from the screen's
    // own btnNext.
    x2->btnNext = x1;
    x2->btnX2 = twice;
    x2->adsObj = PriceTag(twice->gameObject(), "AdBadge", "AD", Palette::INK, Palette::WHITE);
    x2->ticketObj = PriceTag(twice->gameObject(), "TicketBadge", "x1", Palette::GOLD, Palette::INK);
    // Both tags share one corner of the x2 button; the ad tag stays on and the ticket tag waits.
    x2->ticketObj->SetActive(false);
    pair->SetActive(false);
    return x2;
}

} // namespace

ScreenLevelWin* BuildScreenLevelWin(GameObject* screensParent) {
    GameObject* root = Kit::Node(screensParent, "ScreenLevelWin");
    // Switched off before the component and the children are added, so the tree is never active
    // while half built. Whoever shows the screen must activate the root.
    root->SetActive(false);
    auto* screen = root->AddComponent<ScreenLevelWin>();

    Kit::Backdrop(root, "Background", SKY);
    // A soft glow behind the title.
    Image* glow = Quiet(
        Kit::Panel(root, "Glow", {520.0f, 230.0f}, engine::Color::FromBytes(255, 255, 255, 28), 100.0f));
    Kit::Place(glow->gameObject(), Anchor::Top, {0.0f, -70.0f});
    Text* title =
        Kit::Label(root, "Title", "Level Complete!", TypeSize::TITLE, Palette::GOLD, true, {500.0f, 64.0f});
    Kit::Place(title->gameObject(), Anchor::Top, {0.0f, -110.0f});
    Text* level = Kit::Label(root, "LevelText", "", TypeSize::HEADING, Palette::WHITE, true, {400.0f, 44.0f});
    Kit::Place(level->gameObject(), Anchor::Top, {0.0f, -180.0f});
    screen->txtLevel = level;
    for (int i = 0; i < 3; ++i) {
        // The middle star is 56 across and the outer two 42. They stand at x -80, 0 and 80, with
        // the middle one set 12 higher.
        const float size = i == 1 ? 56.0f : 42.0f;
        Image* star = Circle(root, "Star", size, Palette::GOLD);
        Kit::Place(star->gameObject(), Anchor::Top,
                   {-80.0f + 80.0f * static_cast<float>(i), i == 1 ? -222.0f : -234.0f});
    }

    BuildCar(root);
    screen->RewardEndgame = BuildReward(root);

    Button* next = Kit::MakeButton(root, "Next", "Next", {320.0f, 100.0f}, Palette::GREEN, TypeSize::TITLE);
    Kit::Place(next->gameObject(), Anchor::Bottom, {0.0f, 92.0f});
    next->gameObject()->SetActive(false); // shown when the car has arrived
    screen->btnNext = next;
    screen->EndGameX2Value = BuildX2(root);

    Button* shop = Kit::MakeButton(root, "Shop", "Shop", {150.0f, 64.0f}, Palette::BLUE);
    Kit::Place(shop->gameObject(), Anchor::BottomLeft, {24.0f, 24.0f});
    Image* noti = Kit::Badge(shop->gameObject(), "NotiShop", Palette::RED);
    // The badge has its own switch besides the shop button's, so showing the shop doesn't bring up
    // the badge with it.
    noti->gameObject()->SetActive(false);
    screen->notiShop = noti->gameObject();
    shop->gameObject()->SetActive(false);
    screen->btnShop = shop;

    // Two no-ads buttons with the same look and the same corner, kept in separate fields. Both
    // start off; turning on both would hide one behind the other.
    for (int i = 0; i < 2; ++i) {
        Button* noAds =
            Kit::MakeButton(root, i == 0 ? "NoAds" : "NoAds2", "No Ads", {150.0f, 64.0f}, Palette::RED);
        Kit::Place(noAds->gameObject(), Anchor::BottomRight, {-24.0f, 24.0f});
        noAds->gameObject()->SetActive(false);
        (i == 0 ? screen->btnNoads : screen->btnNoads2) = noAds;
    }

    Image* rank = Circle(root, "RankImage", 60.0f, Palette::ORANGE);
    Kit::Place(rank->gameObject(), Anchor::TopRight, {-30.0f, -90.0f});
    rank->gameObject()->SetActive(false);
    screen->rankImg = rank;

    // An empty holder: no content is put into it here.
    GameObject* race = Kit::Node(root, "RaceEndGame");
    race->SetActive(false);
    screen->raceEndGame = race;
    return screen;
}

// The search is told to include inactive objects, because the screen is built switched off and a
// plain search could miss the car. A null screen gives null.
CarMovementCinematic* WinCarCinematic(const ScreenLevelWin* screen) {
    return screen ? screen->gameObject()->GetComponentInChildren<CarMovementCinematic>(true) : nullptr;
}

} // namespace Zarvo::App
