/*
 * Builds the popups of the level flow under the Popups object: three variants of the settings
 * card, the milestone retry warning and the match level tutorial. NewPopup makes the shared frame,
 * an inactive root with the popup component, a backdrop and a card, and each builder then fills
 * the card and stores its controls in the component's fields. Switches are split in two:
 * ButtonSwitch is given a pair of sprites, and SwitchFace watches which one the track shows and
 * redraws the colour, knob and text to match.
 */
#include "app/screens/PopupsLayout.h"

#include <memory>
#include <string>

#include "app/screens/RewardFace.h"
#include "app/screens/UiKit.h"
#include "core/ui/ButtonSwitch.h"
#include "core/ui/Popups.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/PopupRetryMilestone.h"
#include "flow/PopupSetting.h"
#include "flow/PopupTutorialMatchLevel.h"

namespace Zarvo::App {

namespace {

namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;
using engine::GameObject;
using engine::UI::Button;

constexpr float CARD_WIDTH = 460.0f;
constexpr float TITLE_Y = -62.0f;      // the title's centre below the card's top
constexpr float FIRST_ROW_Y = -160.0f; // the first switch row's centre
// Rows are 70 high, so a step of 86 leaves 16 between them.
constexpr float ROW_STEP = 86.0f;
constexpr float ROW_HEIGHT = 70.0f;
constexpr float CARD_MARGIN = 40.0f; // below the last button
// Measured from top edge to top edge: buttons of 80 leave a gap of 18.
constexpr float BUTTON_STEP = 98.0f;
constexpr glm::vec2 BUTTON_SIZE{340.0f, 80.0f};
constexpr glm::vec2 TRACK_SIZE{124.0f, 56.0f};
constexpr float KNOB_DIAMETER = 44.0f;
constexpr float CLOSE_DIAMETER = 64.0f;

// The switch's two pictures: the same pill, told apart by name (the face below draws them).
const std::shared_ptr<const engine::UI::Sprite>& SwitchOn() {
    // A function static gives one sprite object for the whole run. That matters because sprites
    // are compared by identity, so a second pill made with the same name and size could count as
    // different.
    static const auto sprite = engine::UI::Sprite::MakeRoundedRect("switch_on", TRACK_SIZE.y * 0.5f);
    return sprite;
}
const std::shared_ptr<const engine::UI::Sprite>& SwitchOff() {
    static const auto sprite = engine::UI::Sprite::MakeRoundedRect("switch_off", TRACK_SIZE.y * 0.5f);
    return sprite;
}

// Draws a switch's picture: green with the knob on the right and "ON", or grey with the knob on the left
// and "OFF", following the sprite the switch gave its image.
class SwitchFace : public engine::Behaviour {
public:
    // Set all three before the first LateUpdate: a state counts as drawn even when the knob or
    // label is missing, so one added later would wait for the next change.
    engine::Handle<engine::UI::Image> track;
    engine::Handle<engine::UI::RectTransform> knob;
    engine::Handle<engine::UI::Text> label;

    void LateUpdate() override {
        if (!track) return;
        // Anything but the shared off sprite reads as on, including a track that has no sprite.
        const bool isOn = track->sprite() != SwitchOff();
        // m_IsDrawn forces the first pass. Without it a switch that starts off would match the
        // default m_IsOn of false and never be painted. After that, work happens only when the
        // state changes.
        if (m_IsDrawn && isOn == m_IsOn) return;
        m_IsDrawn = true;
        m_IsOn = isOn;
        track->SetColor(isOn ? Palette::GREEN : Palette::GREY);
        // (124 - 44) / 2 - 6 = 34, so the knob reaches from 12 to 56 and stops 6 short of the
        // track's end at 62.
        const float knobX = (TRACK_SIZE.x - KNOB_DIAMETER) * 0.5f - 6.0f;
        if (knob) knob->SetAnchoredPosition({isOn ? knobX : -knobX, 0.0f});
        // The text shifts to the side opposite the knob: at -20 its 60 wide box ends at 10, just
        // clear of the knob's edge at 12.
        if (label) {
            label->SetText(isOn ? "ON" : "OFF");
            engine::UI::RectTransform::Of(label->gameObject())
                ->SetAnchoredPosition({isOn ? -20.0f : 20.0f, 0.0f});
        }
    }

private:
    bool m_IsDrawn = false;
    bool m_IsOn = false;
};

// Filled by NewPopup for the builders: root covers the popup with its backdrop, panel is the card
// that receives the content.
struct Card {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
};

// Backdrop and card of a popup; the popup component goes on the root, which starts inactive.
template <class T> T* NewPopup(GameObject* parent, const std::string& name, float height, Card& card) {
    // T must offer blackPanel and mainPanel. The root is switched off before the component is
    // added, so the popup is not active while the builder is still filling its fields.
    card.root = Kit::Node(parent, name);
    card.root->SetActive(false);
    auto* popup = card.root->template AddComponent<T>();
    popup->blackPanel = Kit::Backdrop(card.root, "Dim")->gameObject();
    card.panel = Kit::Panel(card.root, "Card", {CARD_WIDTH, height}, Palette::PAPER, 32.0f)->gameObject();
    popup->mainPanel = card.panel;
    return popup;
}

void Title(GameObject* panel, const std::string& text, const engine::Color& color) {
    // Adding half the height of 60 turns the centre into a top edge: -62 becomes -32. The width
    // leaves 60 free on each side, and the close button reaches 50 in from the right.
    Kit::Place(Kit::Label(panel, "Title", text, TypeSize::TITLE, color, true, {CARD_WIDTH - 120.0f, 60.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, TITLE_Y + 30.0f});
}

Button* CloseButton(GameObject* panel) {
    Button* close =
        Kit::MakeButton(panel, "Close", "\xC3\x97", {CLOSE_DIAMETER, CLOSE_DIAMETER}, Palette::RED, 40);
    // The cast yields null when the target graphic is missing or is not an Image; the button then
    // keeps the face it was made with.
    if (auto* face = dynamic_cast<engine::UI::Image*>(close->targetGraphic()))
        face->SetSprite(engine::UI::Sprite::MakeCircle("close", CLOSE_DIAMETER));
    Kit::Place(close->gameObject(), Anchor::TopRight, {14.0f, 14.0f});
    return close;
}

// A row: the setting's name on the left, its switch on the right.
engine::Handle<ButtonSwitch> SwitchRow(GameObject* panel, const std::string& name, const std::string& text,
                                       float y) {
    // y is the row's centre, and half the row height turns it into the top edge: -160 gives -125.
    GameObject* row = Kit::Place(Kit::Panel(panel, name + "Row", {CARD_WIDTH - 60.0f, ROW_HEIGHT},
                                            engine::Color::FromBytes(238, 234, 224), 20.0f)
                                     ->gameObject(),
                                 Anchor::Top, {0.0f, y + ROW_HEIGHT * 0.5f});
    engine::UI::Text* label =
        Kit::Label(row, "Label", text, TypeSize::HEADING, Palette::INK, true, {220.0f, 50.0f});
    label->alignment = engine::UI::TextAnchor::MiddleLeft;
    Kit::Place(label->gameObject(), Anchor::Left, {24.0f, 0.0f});

    engine::UI::Image* track = Kit::Panel(row, name, TRACK_SIZE, Palette::GREEN, TRACK_SIZE.y * 0.5f);
    Kit::Place(track->gameObject(), Anchor::Right, {-16.0f, 0.0f});
    // Button, SwitchFace and ButtonSwitch all sit on the track object, so the pill takes the tap
    // and not the whole row.
    auto* button = track->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(track);
    track->SetSprite(SwitchOn());
    engine::UI::Image* knob =
        Kit::Panel(track->gameObject(), "Knob", {KNOB_DIAMETER, KNOB_DIAMETER}, Palette::WHITE, 0.0f);
    knob->SetSprite(engine::UI::Sprite::MakeCircle("knob", KNOB_DIAMETER));
    // The knob covers part of the pill and must not catch the taps meant for it.
    knob->raycastTarget = false;
    engine::UI::Text* state =
        Kit::Label(track->gameObject(), "State", "ON", TypeSize::SMALL, Palette::WHITE, true, {60.0f, 40.0f});

    auto* face = track->gameObject()->AddComponent<SwitchFace>();
    face->track = track;
    face->knob = engine::UI::RectTransform::Of(knob->gameObject());
    face->label = state;

    auto* toggle = track->gameObject()->AddComponent<ButtonSwitch>();
    // These have to be the same two objects SwitchFace compares with. Another sprite for the
    // disabled state would make the face show "ON" while the switch is off.
    toggle->SpriteEnable = SwitchOn();
    toggle->SpriteDisable = SwitchOff();
    return toggle;
}

Button* CardButton(GameObject* panel, const std::string& name, const std::string& text,
                   const engine::Color& color, float y) {
    Button* button = Kit::MakeButton(panel, name, text, BUTTON_SIZE, color, TypeSize::HEADING);
    Kit::Place(button->gameObject(), Anchor::Top, {0.0f, y}); // y: the button's top edge
    return button;
}

// Decides which buttons follow the three switch rows: none, resume and restart, or those two and
// home.
enum class SettingKind { Home, Play, PlayWithHome };

PopupSetting* BuildSetting(GameObject* parent, const std::string& name, SettingKind kind) {
    // This count sets only the card's height. The buttons are placed by the y steps further down,
    // so adding one means changing both.
    const int buttons = kind == SettingKind::Home ? 0 : kind == SettingKind::Play ? 2 : 3;
    // Three rows end at -160 - 172 - 35 = -367, and the buttons start 34 lower, at -401.
    const float rowsBottom = FIRST_ROW_Y - 2.0f * ROW_STEP - ROW_HEIGHT * 0.5f;
    const float buttonsTop = rowsBottom - 34.0f;
    // The lowest edge is -367 with no buttons, -401 - 98 - 80 = -579 with two and -677 with three,
    // which gives cards of 407, 619 and 717 once the margin is added.
    const float lastBottom =
        buttons == 0 ? rowsBottom : buttonsTop - (buttons - 1) * BUTTON_STEP - BUTTON_SIZE.y;
    const float height = -lastBottom + CARD_MARGIN;
    Card card;
    auto* popup = NewPopup<PopupSetting>(parent, name, height, card);
    Title(card.panel, kind == SettingKind::Home ? "Settings" : "Paused", Palette::INK);
    popup->btnClose = CloseButton(card.panel);

    popup->btnSound = SwitchRow(card.panel, "Sound", "Sound", FIRST_ROW_Y);
    popup->btnVibrate = SwitchRow(card.panel, "Vibration", "Vibration", FIRST_ROW_Y - ROW_STEP);
    popup->btnEmote = SwitchRow(card.panel, "Emotes", "Car emotes", FIRST_ROW_Y - 2.0f * ROW_STEP);

    // A running top edge: resume at -401, restart at -499, home at -597. Fields of buttons a kind
    // lacks are left untouched, so code using them has to allow for that.
    float y = buttonsTop;
    if (kind != SettingKind::Home) {
        popup->btnResume = CardButton(card.panel, "Resume", "Resume", Palette::GREEN, y);
        // The shop takes the resume button's place while the shop feature is on.
        popup->btnShop = CardButton(card.panel, "Shop", "Shop", Palette::ORANGE, y);
        // Shop and resume share one slot and y moves on once for both, so only one of them may be
        // active at a time.
        popup->btnShop->gameObject()->SetActive(false);
        popup->ShopNoti = Kit::Badge(popup->btnShop->gameObject(), "ShopNoti", Palette::RED)->gameObject();
        popup->ShopNoti->SetActive(false);
        y -= BUTTON_STEP;
        popup->btnRestart = CardButton(card.panel, "Restart", "Restart", Palette::BLUE, y);
        y -= BUTTON_STEP;
    }
    if (kind == SettingKind::PlayWithHome) {
        popup->btnHome = CardButton(card.panel, "Home", "Home", Palette::BLUE, y);
        popup->HomeNoti = Kit::Badge(popup->btnHome->gameObject(), "HomeNoti", Palette::RED)->gameObject();
        popup->HomeNoti->SetActive(false);
    }
    // A quiet link under the card, where a configured privacy page opens.
    Button* policy = Kit::MakeButton(card.panel, "Privacy", "Privacy policy", {240.0f, 44.0f}, Palette::GREY,
                                     TypeSize::SMALL);
    // The negative offset puts the link outside the card, from 20 to 64 below its edge, which is
    // why the height above leaves it out.
    Kit::Place(policy->gameObject(), Anchor::Bottom, {0.0f, -64.0f});
    popup->btnPolicy = policy;
    return popup;
}

PopupRetryMilestone* BuildRetryMilestone(GameObject* parent) {
    Card card;
    // The height is fixed by hand: the cancel button starts at -470 and ends at -550, and the
    // margin of 40 makes 590. Moving the buttons means updating it.
    auto* popup = NewPopup<PopupRetryMilestone>(parent, "PopupRetryMilestone", 590.0f, card);
    popup->isShowOverall = true; // also over the pause menu that opened it
    Title(card.panel, "Lose your reward?", Palette::RED);

    engine::UI::Image* reward = Kit::Panel(card.panel, "Reward", {140.0f, 140.0f}, Palette::GOLD, 0.0f);
    reward->SetSprite(engine::UI::Sprite::MakeCircle("reward", 140.0f));
    reward->raycastTarget = false;
    Kit::Place(reward->gameObject(), Anchor::Top, {0.0f, -112.0f});
    FaceReward(reward, 72);
    engine::UI::Text* amount =
        Kit::Label(card.panel, "TxtReward", "x0", TypeSize::HEADING, Palette::INK, true, {200.0f, 44.0f});
    Kit::Place(amount->gameObject(), Anchor::Top, {0.0f, -262.0f});
    engine::UI::Text* message = Kit::Label(card.panel, "Message", "A retry gives up this milestone's reward.",
                                           TypeSize::BODY, Palette::INK, false, {CARD_WIDTH - 60.0f, 40.0f});
    Kit::Place(message->gameObject(), Anchor::Top, {0.0f, -314.0f});

    popup->btnRetry = CardButton(card.panel, "Retry", "Retry", Palette::RED, -372.0f);
    popup->btnCancel = CardButton(card.panel, "Cancel", "Keep playing", Palette::GREEN, -470.0f);
    // The gold disc and "x0" are placeholders; these fields give the popup access to the real
    // picture and amount.
    popup->rewardImage = reward;
    popup->txtReward = amount;
    return popup;
}

PopupTutorialMatchLevel* BuildTutorialMatchLevel(GameObject* parent) {
    Card card;
    // Also worked out by hand: the button ends at -480, plus 40 of margin.
    auto* popup = NewPopup<PopupTutorialMatchLevel>(parent, "PopupTutorialMatchLevel", 520.0f, card);
    Title(card.panel, "Match level!", Palette::BLUE);
    const char* lines[] = {"Every car that leaves drops", "its colour into the slot row.",
                           "Two of a colour clear.", "A full row loses the level."};
    // Line centres run -150, -194, -238, -282, and adding 18 gives each top edge. The last line
    // ends at -300, so two more would still fit above the button at -400.
    float y = -150.0f;
    for (const char* line : lines) {
        Kit::Place(Kit::Label(card.panel, "Line", line, TypeSize::BODY, Palette::INK, false,
                              {CARD_WIDTH - 60.0f, 36.0f})
                       ->gameObject(),
                   Anchor::Top, {0.0f, y + 18.0f});
        y -= 44.0f;
    }
    // This card has no corner cross, so the wide button fills the close field.
    popup->btnClose = CardButton(card.panel, "GotIt", "Got it", Palette::GREEN, -400.0f);
    return popup;
}

} // namespace

void BuildLevelFlowPopups(Popups& popups) {
    // Each popup binds its buttons in its creation step: the fields are set before it first shows.
    GameObject* parent = popups.gameObject();
    // The scope object lives until the function returns and so spans the building of all the
    // popups; keep it ahead of the first builder call.
    engine::Scene::BuildScope scope(parent->scene());
    popups.PopupHomeSetting = BuildSetting(parent, "PopupHomeSetting", SettingKind::Home);
    // The order is part of the result: index 0 is the card without a home button, index 1 the one
    // with it.
    popups.ListPopupSetting = {BuildSetting(parent, "PopupSetting", SettingKind::Play),
                               BuildSetting(parent, "PopupSettingHome", SettingKind::PlayWithHome)};
    // The returned pointers of these two are not kept here; the popups remain reachable as
    // children of the Popups object.
    BuildRetryMilestone(parent);
    BuildTutorialMatchLevel(parent);
}

} // namespace Zarvo::App
