/*
 * Builds the lose screen as an inactive object tree and hands its parts to the ScreenLevelLose
 * component on the root. A table of PanelInfo rows drives most of the work: for each row,
 * BuildPanelText lays out the upper part, BuildButtons adds the paid and free buttons, and
 * pointers to members say which field of the screen receives each result. The emergency timer
 * comes after that loop because it hangs under a panel the loop has stored. Panels are left
 * hidden, so showing the screen also takes activating one of them.
 */
#include "app/screens/LoseLayout.h"

#include <string>
#include <vector>

#include "app/screens/UiKit.h"
#include "core/ui/ItemUI.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/ScreenLevelLose.h"

namespace Zarvo::App {

namespace {

namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;
using engine::GameObject;
using engine::Handle;
using engine::UI::Button;

constexpr glm::vec2 CARD_SIZE = {480.0f, 640.0f};
constexpr glm::vec2 PAY_SIZE = {320.0f, 88.0f};
constexpr glm::vec2 RETRY_SIZE = {320.0f, 76.0f};
// Both heights mark button centres, so the pay button spans 146 to 234 and the retry 46 to 122,
// with a gap of 24 between them. A change of either size moves two edges and narrows or widens
// that gap.
constexpr float PAY_Y = 190.0f;  // from the card's bottom edge
constexpr float RETRY_Y = 84.0f; // from the card's bottom edge

// A small tag at the top right of a pay button: "AD" for a rewarded ad, "x1" for one ticket.
GameObject* PriceTag(GameObject* button, const std::string& name, const std::string& text,
                     const engine::Color& face, const engine::Color& ink) {
    // The radius of 17 is half the height of 34, which rounds the ends fully into a pill.
    engine::UI::Image* tag = Kit::Panel(button, name, {60.0f, 34.0f}, face, 17.0f);
    // The tag lies over the button's corner; kept out of pointer hits, it leaves a tap there to
    // the button.
    tag->raycastTarget = false;
    // Positive offsets push the tag 14 units out past the corner, both up and to the right.
    Kit::Place(tag->gameObject(), Anchor::TopRight, {14.0f, 14.0f});
    Kit::Label(tag->gameObject(), "Label", text, TypeSize::SMALL, ink, true, {56.0f, 30.0f});
    return tag->gameObject();
}

// The field is a pointer to member, so a row can name its target before any button exists;
// BuildButtons resolves it against the screen it is given.
struct PayButton {
    Handle<Button> ScreenLevelLose::*field;
    std::string name;
    std::string label;
    bool isTicket; // may be paid with a ticket (else always an ad)
};

struct RetryButton {
    Handle<Button> ScreenLevelLose::*field;
    std::string name;
    std::string label;
};

// Either button list may be empty. BuildButtons has one fixed slot per list, so a second entry in
// the same list would land exactly on top of the first.
struct PanelInfo {
    Handle<GameObject> ScreenLevelLose::*field;
    std::string name;
    std::string title;
    std::string message;
    std::string glyph;
    engine::Color iconColor;
    std::vector<PayButton> pays;
    std::vector<RetryButton> retries;
};

// Offsets are top edges measured down from the panel's top: title 34 to 94, icon 118 to 268,
// message 290 to 334. The pay button begins at 406 (640 - 234), which leaves 72 units free in
// between.
void BuildPanelText(GameObject* panel, const PanelInfo& info) {
    Kit::Place(Kit::Label(panel, "Title", info.title, TypeSize::TITLE, Palette::RED, true, {440.0f, 60.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -34.0f});
    engine::UI::Image* icon = Kit::Panel(panel, "Icon", {150.0f, 150.0f}, info.iconColor, 0.0f);
    // The square face gives way to a circle; its diameter repeats the panel's 150, so the two
    // numbers must change together.
    icon->SetSprite(engine::UI::Sprite::MakeCircle("icon", 150.0f));
    icon->raycastTarget = false;
    Kit::Place(icon->gameObject(), Anchor::Top, {0.0f, -118.0f});
    Kit::Label(icon->gameObject(), "Glyph", info.glyph, 72, Palette::WHITE, true, {140.0f, 110.0f});
    Kit::Place(
        Kit::Label(panel, "Message", info.message, TypeSize::HEADING, Palette::INK, true, {440.0f, 44.0f})
            ->gameObject(),
        Anchor::Top, {0.0f, -290.0f});
}

void BuildButtons(ScreenLevelLose* screen, GameObject* panel, const std::vector<PayButton>& pays,
                  const std::vector<RetryButton>& retries) {
    for (const PayButton& pay : pays) {
        Button* button =
            Kit::MakeButton(panel, pay.name, pay.label, PAY_SIZE, Palette::ORANGE, TypeSize::HEADING);
        Kit::Place(button->gameObject(), Anchor::Bottom, {0.0f, PAY_Y - PAY_SIZE.y * 0.5f});
        // Two entries naming the same field would leave the screen holding only the later button.
        screen->*pay.field = button;
        GameObject* ad = PriceTag(button->gameObject(), "AdBadge", "AD", Palette::INK, Palette::WHITE);
        if (!pay.isTicket) continue; // always an ad: its mark stays
        // Just the buttons that accept a ticket reach this point, and each adds one tag to either
        // list, so index i in adsObjs and in ticketObjs belongs to the same button. The table's
        // seven such rows and the revive offer make eight pairs.
        screen->adsObjs.emplace_back(ad);
        GameObject* ticket = PriceTag(button->gameObject(), "TicketBadge", "x1", Palette::GOLD, Palette::INK);
        // Both tags occupy the same corner, so one of the pair starts hidden. Switching to the
        // ticket means hiding the AD tag at the same index.
        ticket->SetActive(false);
        screen->ticketObjs.emplace_back(ticket);
    }
    for (const RetryButton& retry : retries) {
        // Without a pay button the retry moves into its slot: the stuck panel's Retry is 88 high
        // with its bottom edge at 146, where a retry beside a pay button is 76 high with its edge
        // at 46.
        const bool isAlone = pays.empty();
        // The colour follows the visible text, so rewording "Retry" also turns the button blue.
        const engine::Color color = retry.label == "Retry" ? Palette::RED : Palette::BLUE;
        Button* button = Kit::MakeButton(panel, retry.name, retry.label, isAlone ? PAY_SIZE : RETRY_SIZE,
                                         color, isAlone ? TypeSize::HEADING : TypeSize::BUTTON);
        Kit::Place(button->gameObject(), Anchor::Bottom,
                   {0.0f, (isAlone ? PAY_Y : RETRY_Y) - (isAlone ? PAY_SIZE.y : RETRY_SIZE.y) * 0.5f});
        screen->*retry.field = button;
    }
}

} // namespace

ScreenLevelLose* BuildScreenLevelLose(GameObject* screensParent) {
    GameObject* root = Kit::Node(screensParent, "ScreenLevelLose");
    // Switched off before the component is added, so the screen is not active while its fields are
    // still empty.
    root->SetActive(false);
    auto* screen = root->AddComponent<ScreenLevelLose>();

    Kit::Backdrop(root, "Dim");

    engine::UI::Image* streak = Kit::Panel(root, "WinstreakWarning", {440.0f, 56.0f}, Palette::GOLD, 28.0f);
    // The card spans 310 to -330 around the screen's centre, so this strip, from 326 to 382, sits
    // 16 above it.
    Kit::Place(streak->gameObject(), Anchor::Center, {0.0f, 354.0f});
    Kit::Label(streak->gameObject(), "Label", "Your win streak is at stake!", TypeSize::BODY, Palette::INK,
               true, {420.0f, 44.0f});
    streak->gameObject()->SetActive(false);
    screen->objWinstreak = streak->gameObject();

    engine::UI::Image* card = Kit::Panel(root, "Card", CARD_SIZE, Palette::PAPER, 32.0f);
    Kit::Place(card->gameObject(), Anchor::Center, {0.0f, -10.0f});
    // This rect carries the reason panels and the revive frame. The streak warning, milestone,
    // offer and home button hang on the root, so moving or scaling the card leaves them in place.
    screen->mainGroup = engine::UI::RectTransform::Of(card->gameObject());
    GameObject* cardObject = card->gameObject();

    using S = ScreenLevelLose;
    // The obstacle and pedestrian rows have no buttons, as theirs come from the shared frame built
    // further down. Take care with the emergency and time limit rows: btnContinueOutOftime and
    // btnContinueOutOfTime, like their retry twins, are different fields that differ only in the
    // case of one letter.
    const std::vector<PanelInfo> panels = {
        {&S::objOutOfMoves,
         "PanelOutOfMoves",
         "Out of moves!",
         "No moves left",
         "0",
         Palette::ORANGE,
         {{&S::btnAddMoves, "btnAddMoves", "+5 Moves", false}},
         {{&S::btnRetry, "Retry", "Retry"}}},
        {&S::objObstacle, "PanelObstacle", "Watch out!", "You hit an obstacle", "!", Palette::RED, {}, {}},
        {&S::objPedestrian,
         "PanelPedestrian",
         "Watch out!",
         "You hit a pedestrian",
         "!",
         Palette::RED,
         {},
         {}},
        {&S::objCarCrash,
         "PanelCarCrash",
         "Crash!",
         "Cars crashed",
         "X",
         Palette::RED,
         {{&S::btnContinue, "btnContinue", "Continue", false}},
         {{&S::btnCarCrashRetry, "btnCarCrashRetry", "Retry"}}},
        {&S::objStuck,
         "PanelStuck",
         "Stuck!",
         "No car can get out",
         "?",
         Palette::GREY,
         {},
         {{&S::btnRetryStuck, "btnRetryStuck", "Retry"}}},
        {&S::objEmergency,
         "PanelEmergency",
         "Time's up!",
         "The fire spread",
         "!",
         Palette::ORANGE,
         {{&S::btnContinueOutOftime, "btnContinueOutOftime", "Continue", true}},
         {{&S::btnRetryOutOftime, "btnRetryOutOftime", "Retry"}}},
        {&S::objBarrier,
         "PanelBarrier",
         "Blocked!",
         "You hit a closed barrier",
         "!",
         Palette::RED,
         {{&S::btnContinueBarrier, "btnContinueBarrier", "Continue", true}},
         {{&S::btnRetryBarrier, "btnRetryBarrier", "Retry"}}},
        {&S::objFatal,
         "PanelFatal",
         "Crash!",
         "Two cars collided",
         "X",
         Palette::RED,
         {{&S::btnContinueFatal, "btnContinueFatal", "Continue", true}},
         {{&S::btnRetryFatal, "btnRetryFatal", "Retry"}}},
        {&S::objInstantDead,
         "PanelInstantDead",
         "Wrecked!",
         "Your car was wrecked",
         "X",
         Palette::RED,
         {{&S::btnContinueInstantDead, "btnContinueInstantDead", "Continue", true}},
         {{&S::btnRetryInstantDead, "btnRetryInstantDead", "Retry"}}},
        {&S::objRedLight,
         "PanelRedLight",
         "Red light!",
         "You ran a red light",
         "!",
         Palette::RED,
         {{&S::btnContinueRedLight, "btnContinueRedLight", "Continue", true}},
         {{&S::btnRetryRedLight, "btnRetryRedLight", "Retry"}}},
        {&S::objOutOfSlots,
         "PanelOutOfSlots",
         "Out of slots!",
         "The slot row is full",
         "!",
         Palette::ORANGE,
         {{&S::btnContinueOutOfSlots, "btnContinueOutOfSlots", "Continue", true}},
         {{&S::btnRetryOutOfSlots, "btnRetryOutOfSlots", "Retry"}}},
        {&S::objOutOfTime,
         "PanelOutOfTime",
         "Out of time!",
         "The time limit ran out",
         "0s",
         Palette::BLUE,
         {{&S::btnContinueOutOfTime, "btnContinueOutOfTime", "Continue", true}},
         {{&S::btnRetryOutOfTime, "btnRetryOutOfTime", "Retry"}}},
    };
    for (const PanelInfo& info : panels) {
        GameObject* panel = Kit::Node(cardObject, info.name);
        BuildPanelText(panel, info);
        BuildButtons(screen, panel, info.pays, info.retries);
        panel->SetActive(false);
        // The timer code below reads objEmergency back from here, so that row has to stay in the
        // table.
        screen->*info.field = panel;
    }

    // The seconds an emergency continue gives back, above its continue button.
    GameObject* emergency = screen->objEmergency.Get();
    engine::UI::Text* timer =
        Kit::Label(emergency, "TextTimer", "+0s", TypeSize::HEADING, Palette::GREEN, true, {200.0f, 40.0f});
    // Spans 344 to 384 below the top, between the message's end at 334 and the continue button's
    // start at 406.
    Kit::Place(timer->gameObject(), Anchor::Top, {0.0f, -344.0f});
    screen->textTimer = timer;

    // The frame the two do-not-hit panels share: the revive offer and the decline.
    GameObject* dontHit = Kit::Node(cardObject, "PanelDontHit");
    // Revive takes the pay slot with both price tags; "No thanks" takes the smaller retry slot and
    // comes out blue, because its label is not "Retry".
    BuildButtons(screen, dontHit, {{&S::btnRevive, "btnRevive", "Revive", true}},
                 {{&S::btnNoThanks, "btnNoThanks", "No thanks"}});
    dontHit->SetActive(false);
    screen->objDontHitObstacle = dontHit;

    // The milestone reward this level still holds, under the card.
    GameObject* milestone = Kit::Node(root, "MilestoneReward");
    engine::UI::RectTransform::Of(milestone)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    engine::UI::RectTransform::Of(milestone)->SetSizeDelta({400.0f, 64.0f});
    // With a height of 64 the strip starts at -352, 22 below the card's bottom edge.
    Kit::Place(milestone, Anchor::Center, {0.0f, -384.0f});
    engine::UI::Image* milestoneFace = milestone->AddComponent<engine::UI::Image>(Palette::BAR);
    milestoneFace->SetSprite(engine::UI::Sprite::MakeRoundedRect("panel", 24.0f));
    milestoneFace->raycastTarget = false;
    Kit::Place(Kit::Label(milestone, "Caption", "Reward at stake", TypeSize::BODY, Palette::WHITE, true,
                          {220.0f, 40.0f})
                   ->gameObject(),
               Anchor::Left, {20.0f, 0.0f});
    auto* item = milestone->AddComponent<ItemUI>();
    engine::UI::Image* rewardIcon = Kit::Panel(milestone, "Icon", {44.0f, 44.0f}, Palette::GOLD, 0.0f);
    rewardIcon->SetSprite(engine::UI::Sprite::MakeCircle("reward", 44.0f));
    rewardIcon->raycastTarget = false;
    // Right offsets count back from the strip's width of 400: the icon covers 248 to 292 and the
    // quantity 308 to 388, while the caption ends at 240. A wider caption would run into the icon.
    Kit::Place(rewardIcon->gameObject(), Anchor::Right, {-108.0f, 0.0f});
    engine::UI::Text* quantity =
        Kit::Label(milestone, "Quantity", "x0", TypeSize::HEADING, Palette::GOLD, true, {80.0f, 44.0f});
    Kit::Place(quantity->gameObject(), Anchor::Right, {-12.0f, 0.0f});
    item->img = rewardIcon;
    item->quantityText = quantity;
    screen->milestoneUI = item;
    milestone->SetActive(false);

    // The lose offer group; its store pack is not in this build.
    GameObject* offer = Kit::Node(root, "LoseOffer");
    // An empty node that only fixes where an offer would stand, 24 above the bottom edge.
    Kit::Place(offer, Anchor::Bottom, {0.0f, 24.0f});
    screen->offerGroup = offer;

    Button* home = Kit::MakeButton(root, "btnHome", "Home", {132.0f, 64.0f}, Palette::BLUE);
    Kit::Place(home->gameObject(), Anchor::TopLeft, {24.0f, -24.0f});
    home->gameObject()->SetActive(false);
    screen->btnHome = home;

    return screen;
}

} // namespace Zarvo::App
