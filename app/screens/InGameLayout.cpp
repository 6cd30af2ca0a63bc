#include "app/screens/InGameLayout.h"

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHelper.h"
#include "flow/EmergencyCountdown.h"
#include "flow/ScreenInGame.h"

namespace Zarvo::App {

using namespace UiKit;
using engine::GameObject;
using engine::UI::RectTransform;

namespace {

constexpr const char* MINUS_MOVE_TEMPLATE = "UI/InGame/MinusMove";

// The "-2" that drops from the moves pill when a red light takes moves.
GameObject* BuildMinusMove(engine::Scene& scene) {
    GameObject* go = scene.CreateGameObject("MinusMove");
    RectTransform::Of(go)->SetSizeDelta({120.0f, 40.0f});
    Place(go, Anchor::Center, {0.0f, -20.0f});
    LabelOn(go, "-2", TypeSize::HEADING, Palette::RED, true);
    return go;
}

constexpr glm::vec2 BAR_SIZE{260.0f, 118.0f};
constexpr glm::vec2 PILL_SIZE{210.0f, 46.0f};
constexpr float RESTART_DIAMETER = 84.0f;
constexpr glm::vec2 SKIP_SIZE{210.0f, 76.0f};
constexpr float BOOSTER_DIAMETER = 92.0f;
constexpr float BOOSTER_SIDE_MARGIN = 28.0f;
constexpr float CAPTION_HEIGHT = 24.0f;

// A panel that only decorates: the pointer goes through it to the board.
engine::UI::Image* Decor(GameObject* parent, const std::string& name, glm::vec2 size,
                         const engine::Color& color, float radius) {
    engine::UI::Image* image = Panel(parent, name, size, color, radius);
    image->raycastTarget = false;
    return image;
}

// A small tag at the top right of a pay button: "AD" for a rewarded ad, "x1" for one ticket.
GameObject* PriceTag(GameObject* button, const std::string& name, const std::string& text,
                     const engine::Color& face, const engine::Color& ink) {
    engine::UI::Image* tag = Decor(button, name, {60.0f, 34.0f}, face, 17.0f);
    Place(tag->gameObject(), Anchor::TopRight, {14.0f, 14.0f});
    Label(tag->gameObject(), "Label", text, TypeSize::SMALL, ink, true, {56.0f, 30.0f});
    return tag->gameObject();
}

// A skip button centred in the bottom band, with both pay tags (the ticket one hidden until tickets count).
engine::UI::Button* SkipButton(GameObject* root, ScreenInGame* screen, const std::string& name) {
    engine::UI::Button* skip = MakeButton(root, name, "Skip", SKIP_SIZE, Palette::ORANGE, TypeSize::HEADING);
    Place(skip->gameObject(), Anchor::Bottom, {0.0f, (IN_GAME_BOTTOM_BAND - SKIP_SIZE.y) * 0.5f});
    screen->adsObjs.emplace_back(PriceTag(skip->gameObject(), "AdBadge", "AD", Palette::INK, Palette::WHITE));
    GameObject* ticket = PriceTag(skip->gameObject(), "TicketBadge", "x1", Palette::GOLD, Palette::INK);
    ticket->SetActive(false);
    screen->ticketObjs.emplace_back(ticket);
    return skip;
}

// A round booster button in a bottom corner of the screen, with its caption under it, the stock badge and
// the ad tag at its top right (never both) and the buy tag at its top left.
ButtonHelper* BoosterButton(GameObject* root, const std::string& name, const std::string& glyph,
                            const engine::Color& color, Zarvo::SkillType type, bool isLeft) {
    engine::UI::Button* button =
        MakeButton(root, name, glyph, {BOOSTER_DIAMETER, BOOSTER_DIAMETER}, color, TypeSize::TITLE);
    if (auto* face = dynamic_cast<engine::UI::Image*>(button->targetGraphic()))
        face->SetSprite(engine::UI::Sprite::MakeCircle(name, BOOSTER_DIAMETER));
    const float y = CAPTION_HEIGHT + (IN_GAME_BOTTOM_BAND - CAPTION_HEIGHT - BOOSTER_DIAMETER) * 0.5f;
    GameObject* go = button->gameObject();
    Place(go, isLeft ? Anchor::BottomLeft : Anchor::BottomRight,
          {isLeft ? BOOSTER_SIDE_MARGIN : -BOOSTER_SIDE_MARGIN, y});
    engine::UI::Text* caption = Label(go, "Caption", name, TypeSize::SMALL, Palette::WHITE, true,
                                      {BOOSTER_DIAMETER + 40.0f, CAPTION_HEIGHT});
    Place(caption->gameObject(), Anchor::Bottom, {0.0f, -CAPTION_HEIGHT - 2.0f});

    engine::UI::Image* stock = Badge(go, "CountBadge", Palette::GREEN, 34.0f);
    engine::UI::Text* count =
        Label(stock->gameObject(), "Count", "0", TypeSize::SMALL, Palette::WHITE, true, {34.0f, 30.0f});
    GameObject* ad = PriceTag(go, "AdBadge", "AD", Palette::INK, Palette::WHITE);
    engine::UI::Image* add = Badge(go, "AddBadge", Palette::GOLD, 34.0f);
    Place(add->gameObject(), Anchor::TopLeft, {-8.5f, 8.5f});
    Label(add->gameObject(), "Label", "+", TypeSize::BUTTON, Palette::INK, true, {34.0f, 32.0f});
    add->gameObject()->SetActive(false);

    auto* helper = go->AddComponent<ButtonHelper>();
    helper->btn = button;
    helper->txtHelperCount = count;
    helper->iconAvailable = stock->gameObject();
    helper->iconAds = ad;
    helper->iconAddSkill = add->gameObject();
    helper->type = type;
    return helper;
}

constexpr glm::vec2 EMERGENCY_SIZE{300.0f, 64.0f};
constexpr glm::vec2 COUNTDOWN_SIZE{260.0f, 16.0f};

// Under the top bar on an Emergency board: the call to put the fire out and the countdown bar, which
// fills as the time runs out (glowing orange from half the time, red in the last fifth).
GameObject* BuildFrameEmergency(GameObject* root, ScreenInGame* screen) {
    engine::UI::Image* frame = Decor(root, "FrameEmergency", EMERGENCY_SIZE, Palette::BAR, 18.0f);
    Place(frame->gameObject(), Anchor::Top, {0.0f, -16.0f - BAR_SIZE.y - 8.0f});
    engine::UI::Text* title = Label(frame->gameObject(), "TxtEmergency", "Put out the fire!", TypeSize::SMALL,
                                    Palette::WHITE, true, {EMERGENCY_SIZE.x - 20.0f, 26.0f});
    Place(title->gameObject(), Anchor::Top, {0.0f, -6.0f});
    engine::UI::Image* track = Decor(frame->gameObject(), "Countdown", COUNTDOWN_SIZE, Palette::PAPER, 8.0f);
    Place(track->gameObject(), Anchor::Bottom, {0.0f, 10.0f});
    auto* countdown = track->gameObject()->AddComponent<EmergencyCountdown>();
    engine::UI::Image* fill = Decor(track->gameObject(), "Fill", COUNTDOWN_SIZE, Palette::RED, 8.0f);
    fill->type = engine::UI::Image::Type::Filled;
    fill->fillMethod = engine::UI::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    // The glow strip grows from the left with the part of the time that is gone.
    engine::UI::Image* strip =
        Decor(track->gameObject(), "Glow", COUNTDOWN_SIZE, Palette::WHITE.WithAlpha(0.0f), 8.0f);
    RectTransform* stripRect = RectTransform::Of(strip->gameObject());
    stripRect->SetAnchorMin({0.0f, 0.5f});
    stripRect->SetAnchorMax({0.0f, 0.5f});
    stripRect->SetPivot({0.0f, 0.5f});
    stripRect->SetAnchoredPosition({0.0f, 0.0f});
    engine::UI::Image* orange =
        Decor(strip->gameObject(), "GlowOrange", COUNTDOWN_SIZE, Palette::ORANGE, 8.0f);
    engine::UI::Image* red = Decor(strip->gameObject(), "GlowRed", COUNTDOWN_SIZE, Palette::RED, 8.0f);
    for (engine::UI::Image* glow : {orange, red}) {
        RectTransform* r = RectTransform::Of(glow->gameObject());
        r->SetAnchorMin({0.0f, 0.0f});
        r->SetAnchorMax({1.0f, 1.0f});
        r->SetSizeDelta({0.0f, 0.0f});
        glow->gameObject()->SetActive(false);
    }
    countdown->progessImage = fill;
    countdown->rectEffect = stripRect;
    countdown->glowImageOrange = orange;
    countdown->glowImageRed = red;
    screen->emergencyCountdown = countdown;
    frame->gameObject()->SetActive(false);
    return frame->gameObject();
}

} // namespace

ScreenInGame* BuildScreenInGame(GameObject* screensParent) {
    // The screen's creation step binds its buttons: it runs once every field below is set.
    engine::Scene::BuildScope scope(screensParent->scene());
    GameObject* root = Node(screensParent, "ScreenInGame");
    auto* screen = root->AddComponent<ScreenInGame>();
    screen->isHaveGoldPanel = true;

    // Top bar, centred so the counters of the UI root keep the top-left corner.
    engine::UI::Image* bar = Decor(root, "TopBar", BAR_SIZE, Palette::BAR, 28.0f);
    Place(bar->gameObject(), Anchor::Top, {0.0f, -16.0f});

    GameObject* frameDefault = Node(bar->gameObject(), "FrameDefault");
    engine::UI::Text* shortLevel = Label(frameDefault, "TxtLevelTrafficEscape", "Lv.1", TypeSize::HEADING,
                                         Palette::WHITE, true, {240.0f, 40.0f});
    Place(shortLevel->gameObject(), Anchor::Top, {0.0f, -10.0f});

    // The moves pill (traffic-escape levels) and, in the same place, the level label (drive-out levels).
    // The pill belongs to the traffic-escape frame: where the frame gives way (no move budget under the
    // collision variant 2, the daily puzzles' own frames) the moves go with it.
    engine::UI::Image* pill = Decor(frameDefault, "MovesPill", PILL_SIZE, Palette::PAPER, PILL_SIZE.y * 0.5f);
    Place(pill->gameObject(), Anchor::Bottom, {0.0f, 14.0f});
    engine::UI::Text* moves = Label(pill->gameObject(), "TxtMovesLeft", "0 Move", TypeSize::BODY,
                                    Palette::INK, true, {PILL_SIZE.x - 20.0f, PILL_SIZE.y - 6.0f});

    if (!engine::Templates::Has(MINUS_MOVE_TEMPLATE))
        engine::Templates::Register(MINUS_MOVE_TEMPLATE, BuildMinusMove);
    GameObject* minus = engine::Templates::Instantiate(MINUS_MOVE_TEMPLATE, pill->transform());
    minus->SetName("MinusMove"); // the hidden original; its copies are the "(Clone)"s
    minus->SetActive(false);

    GameObject* frameLevel = Node(bar->gameObject(), "FrameLevel");
    engine::UI::Image* levelBox =
        Decor(frameLevel, "LevelBox", PILL_SIZE, Palette::PAPER, PILL_SIZE.y * 0.5f);
    Place(levelBox->gameObject(), Anchor::Bottom, {0.0f, 14.0f});
    engine::UI::Text* level = Label(levelBox->gameObject(), "TxtLevel", "Level 1", TypeSize::BODY,
                                    Palette::INK, true, {PILL_SIZE.x - 20.0f, PILL_SIZE.y - 6.0f});
    levelBox->gameObject()->SetActive(false);

    // Under the collision variant 2 there are no moves to count: the level's name takes the whole bar.
    GameObject* frameCollisionV2 = Node(bar->gameObject(), "FrameLevelCollisionV2");
    engine::UI::Text* levelV2 = Label(frameCollisionV2, "TxtLevelCollisionV2", "Level 1", TypeSize::HEADING,
                                      Palette::WHITE, true, {BAR_SIZE.x - 20.0f, 48.0f});
    Place(levelV2->gameObject(), Anchor::Center, {0.0f, 0.0f});
    frameCollisionV2->SetActive(false);

    // Restart: a round button with a circular arrow.
    engine::UI::Button* restart =
        MakeButton(root, "Restart", "\xE2\x86\xBB", {RESTART_DIAMETER, RESTART_DIAMETER}, Palette::BLUE, 46);
    if (auto* face = dynamic_cast<engine::UI::Image*>(restart->targetGraphic()))
        face->SetSprite(engine::UI::Sprite::MakeCircle("restart", RESTART_DIAMETER));
    Place(restart->gameObject(), Anchor::TopRight, {-18.0f, -32.0f});

    // Pause, in the same place: it stands in for restart while the settings feature is on.
    engine::UI::Button* pause =
        MakeButton(root, "Pause", "", {RESTART_DIAMETER, RESTART_DIAMETER}, Palette::BLUE, TypeSize::BODY);
    if (auto* face = dynamic_cast<engine::UI::Image*>(pause->targetGraphic()))
        face->SetSprite(engine::UI::Sprite::MakeCircle("pause", RESTART_DIAMETER));
    Place(pause->gameObject(), Anchor::TopRight, {-18.0f, -32.0f});
    for (const float x : {-11.0f, 11.0f}) {
        engine::UI::Image* bar = Decor(pause->gameObject(), "Bar", {12.0f, 36.0f}, Palette::WHITE, 4.0f);
        Place(bar->gameObject(), Anchor::Center, {x, 0.0f});
    }
    pause->gameObject()->SetActive(false);

    // Skip, in the bottom band below the board; the late offer takes the same place (the two never show
    // together) and starts hidden.
    engine::UI::Button* skip = SkipButton(root, screen, "Skip");
    engine::UI::Button* skip2 = SkipButton(root, screen, "Skip2");
    skip2->gameObject()->SetActive(false);
    // The daily puzzles' skip (a rewarded ad only) takes the same place once those puzzles are open.
    engine::UI::Button* skipPuzzle =
        MakeButton(root, "SkipPuzzle", "Skip", SKIP_SIZE, Palette::ORANGE, TypeSize::HEADING);
    Place(skipPuzzle->gameObject(), Anchor::Bottom, {0.0f, (IN_GAME_BOTTOM_BAND - SKIP_SIZE.y) * 0.5f});
    PriceTag(skipPuzzle->gameObject(), "AdBadge", "AD", Palette::INK, Palette::WHITE);
    skipPuzzle->gameObject()->SetActive(false);

    // The boosters in the bottom corners, either side of the skip.
    ButtonHelper* helicopter =
        BoosterButton(root, "Helicopter", "\xE2\x9C\x88", Palette::BLUE, Zarvo::SkillType::Helicopter, true);
    ButtonHelper* hint = BoosterButton(root, "Hint", "?", Palette::GREEN, Zarvo::SkillType::Hint, false);

    // While the helicopter is armed: what the next tap does, over the top of the board.
    engine::UI::Image* guide = Decor(root, "HelicopterGuide", {440.0f, 54.0f}, Palette::BAR, 27.0f);
    Place(guide->gameObject(), Anchor::Top, {0.0f, -IN_GAME_TOP_BAND - 6.0f});
    Label(guide->gameObject(), "Label", "Tap a vehicle to lift it away", TypeSize::BODY, Palette::WHITE, true,
          {420.0f, 44.0f});
    guide->gameObject()->SetActive(false);

    // The free area for the board: no graphic, so it takes no pointer.
    GameObject* view = Node(root, "GameView");
    RectTransform* viewRect = RectTransform::Of(view);
    viewRect->SetOffsetMin({0.0f, IN_GAME_BOTTOM_BAND});
    viewRect->SetOffsetMax({0.0f, -IN_GAME_TOP_BAND});

    screen->txtLevel = level;
    screen->txtMovesLeft = moves;
    screen->txtLevelTrafficEscape = shortLevel;
    screen->btnRestart = restart;
    screen->btnPause = pause;
    screen->btnSkip = skip;
    screen->btnSkip2 = skip2;
    screen->btnSkipPuzzle = skipPuzzle;
    screen->btnHelper = helicopter;
    screen->btnHint = hint;
    screen->helicopterGuide = guide->gameObject();
    screen->minusMoveObject = minus;
    screen->minusMoveTemplate = MINUS_MOVE_TEMPLATE;
    screen->frameLevel = frameLevel;
    screen->frameDefault = frameDefault;
    screen->frameLelvelCollisionV2 = frameCollisionV2;
    screen->txtLevelCollisionV2 = levelV2;
    screen->gameView = viewRect;
    screen->frameEmergency = BuildFrameEmergency(root, screen);

    root->SetActive(false);
    return screen;
}

} // namespace Zarvo::App
