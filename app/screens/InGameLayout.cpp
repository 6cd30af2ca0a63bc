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
    engine::UI::Image* pill =
        Decor(bar->gameObject(), "MovesPill", PILL_SIZE, Palette::PAPER, PILL_SIZE.y * 0.5f);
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

    // Restart: a round button with a circular arrow.
    engine::UI::Button* restart =
        MakeButton(root, "Restart", "\xE2\x86\xBB", {RESTART_DIAMETER, RESTART_DIAMETER}, Palette::BLUE, 46);
    if (auto* face = dynamic_cast<engine::UI::Image*>(restart->targetGraphic()))
        face->SetSprite(engine::UI::Sprite::MakeCircle("restart", RESTART_DIAMETER));
    Place(restart->gameObject(), Anchor::TopRight, {-18.0f, -32.0f});

    // Skip, in the bottom band below the board; the late offer takes the same place (the two never show
    // together) and starts hidden.
    engine::UI::Button* skip = SkipButton(root, screen, "Skip");
    engine::UI::Button* skip2 = SkipButton(root, screen, "Skip2");
    skip2->gameObject()->SetActive(false);

    // The free area for the board: no graphic, so it takes no pointer.
    GameObject* view = Node(root, "GameView");
    RectTransform* viewRect = RectTransform::Of(view);
    viewRect->SetOffsetMin({0.0f, IN_GAME_BOTTOM_BAND});
    viewRect->SetOffsetMax({0.0f, -IN_GAME_TOP_BAND});

    screen->txtLevel = level;
    screen->txtMovesLeft = moves;
    screen->txtLevelTrafficEscape = shortLevel;
    screen->btnRestart = restart;
    screen->btnSkip = skip;
    screen->btnSkip2 = skip2;
    screen->minusMoveObject = minus;
    screen->minusMoveTemplate = MINUS_MOVE_TEMPLATE;
    screen->frameLevel = frameLevel;
    screen->frameDefault = frameDefault;
    screen->gameView = viewRect;

    root->SetActive(false);
    return screen;
}

} // namespace Zarvo::App
