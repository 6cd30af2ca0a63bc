/*
 * Builds the pointing hand and three explanation screens from UiKit pieces and board templates.
 * Each screen starts with BuildCard, which makes the shared frame and attaches the screen's
 * component, then Road adds the picture area that the builder fills. The parts a screen needs
 * later, such as its button and moving rects, are stored in its component before the root is
 * switched off. Siblings draw in creation order, so the order of the calls decides what covers
 * what.
 */
#include "app/screens/TutorialLayout.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"
#include "flow/ScreenTutorialObstacle.h"
#include "flow/ScreenTutorialPedestrian.h"
#include "flow/ScreenTutorialTrafficLight.h"
#include "flow/UITutorial.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace Zarvo::App {

namespace {

namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;
using engine::GameObject;
using engine::UI::Image;
using engine::UI::RectTransform;
using Board = TrafficEscape::BoardPalette;

constexpr glm::vec2 CARD_SIZE = {460.0f, 600.0f};
constexpr glm::vec2 PICTURE_SIZE = {420.0f, 220.0f};
constexpr glm::vec2 GOT_IT_SIZE = {300.0f, 92.0f};
constexpr float HAND_OUTLINE = 4.0f;

// A piece of the hand: a dark rim, then the white skin on it. Neither takes the pointer.
void HandPiece(GameObject* hand, const std::string& name, glm::vec2 size, glm::vec2 at, float radius,
               const engine::Color& skin = Palette::WHITE) {
    // The rim is larger by HAND_OUTLINE on each side. Both pieces hang from their top edge, so the
    // rim must also move up by 4 to surround the face. The finger, 28 by 84 at y 0, gets a rim of
    // 36 by 92 at y 4, which ends at -88 where the face ends at -84.
    const glm::vec2 rimSize = size + glm::vec2(HAND_OUTLINE * 2.0f);
    Image* rim = Kit::Panel(hand, name + "Rim", rimSize, Palette::INK, radius + HAND_OUTLINE);
    rim->raycastTarget = false;
    Kit::Place(rim->gameObject(), Anchor::Top, at + glm::vec2(0.0f, HAND_OUTLINE));
    Image* face = Kit::Panel(hand, name, size, skin, radius);
    face->raycastTarget = false;
    Kit::Place(face->gameObject(), Anchor::Top, at);
}

// A disc that ignores the pointer. Panel gets radius 0 so that it makes no rounded sprite, and the
// circle sprite is set here instead. An unplaced disc stays centred in its parent.
Image* Round(GameObject* parent, const std::string& name, float diameter, const engine::Color& color) {
    Image* image = Kit::Panel(parent, name, {diameter, diameter}, color, 0.0f);
    image->SetSprite(engine::UI::Sprite::MakeCircle(name, diameter));
    image->raycastTarget = false;
    return image;
}

// The layer is set object by object, so the walk goes down the whole tree; setting it on the root
// alone would leave the model's inner parts on their old layer.
void SetLayerInChildren(GameObject* object, int layer) {
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children())
        SetLayerInChildren(child->gameObject(), layer);
}

// A board piece drawn on the card: a copy of its template seen from above and a little tilted, on the
// UI layer so the board cameras leave it out.
GameObject* Picture(GameObject* parent, const std::string& name, const char* templatePath, glm::vec2 size,
                    float turnDegrees, float tiltDegrees) {
    GameObject* frame = parent->scene().CreateGameObject(name, parent->transform());
    RectTransform::Of(frame)->SetSizeDelta(size);
    // Without a template, or when no copy is made, the caller still gets the sized frame. It can
    // be placed and stored as usual and the card just shows no model there.
    if (!engine::Templates::Has(templatePath)) return frame;
    GameObject* model = engine::Templates::Instantiate(templatePath, frame->transform());
    if (!model) return frame;
    SetLayerInChildren(model, engine::UI::UI_LAYER);
    auto* view = frame->AddComponent<engine::UI::ShapeView>();
    // The right-hand rotation applies first: the model turns about Z, then the turned model tilts
    // about X. With -90 and 50, the model's +Y axis swings to +X and the tilt follows. Swapping
    // the factors would tilt about the model's own unturned axis and give another view.
    view->viewRotation = glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1.0f, 0.0f, 0.0f)) *
                         glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
    return frame;
}

// A strip of road across the picture area, in the board's colours.
GameObject* Road(GameObject* card) {
    Image* area = Kit::Panel(card, "Picture", PICTURE_SIZE, Board::BACKGROUND, 20.0f);
    area->raycastTarget = false;
    Kit::Place(area->gameObject(), Anchor::Top, {0.0f, -110.0f});
    Image* road = Kit::Panel(area->gameObject(), "Road", {PICTURE_SIZE.x, 96.0f}, Board::ROAD, 0.0f);
    road->raycastTarget = false;
    // The road lies 14 below the middle of the picture. Pieces meant to stand on its centre line
    // repeat this -14, so change them together.
    Kit::Place(road->gameObject(), Anchor::Center, {0.0f, -14.0f});
    for (int i = 0; i < 5; ++i) {
        Image* dash = Kit::Panel(road->gameObject(), "Dash", {40.0f, 6.0f}, Board::LANE_DASH, 0.0f);
        dash->raycastTarget = false;
        // Five dashes step by 84 from -168 to 168, symmetrical about the centre. Each is 40 wide,
        // leaving gaps of 44, and the outer ones end at 188, inside the road's half width of 210.
        Kit::Place(dash->gameObject(), Anchor::Center, {-168.0f + 84.0f * static_cast<float>(i), 0.0f});
    }
    // Returns the picture area and not the road, so later pieces are siblings of the road, draw
    // over it and are measured from the area's centre.
    return area->gameObject();
}

// What BuildCard gives back: root is the full-screen object with the screen component, to be
// switched off at the end; card is the panel the picture goes into.
struct Card {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    engine::UI::Button* gotIt = nullptr;
};

// Backdrop, card, title, line of text and the button; the caller fills the picture.
template <class S>
Card BuildCard(GameObject* screensParent, const std::string& name, S*& screen, const std::string& title,
               const std::string& line1, const std::string& line2) {
    Card c;
    c.root = Kit::Node(screensParent, name);
    // S is deduced from the caller's pointer, which is filled here. The caller may use it only
    // after BuildCard returns.
    screen = c.root->AddComponent<S>();
    Kit::Backdrop(c.root, "Dim");
    Image* card = Kit::Panel(c.root, "Card", CARD_SIZE, Palette::PAPER, 32.0f);
    Kit::Place(card->gameObject(), Anchor::Center, {0.0f, 0.0f});
    c.card = card->gameObject();
    Image* ribbon = Kit::Panel(c.card, "Ribbon", {220.0f, 40.0f}, Palette::ORANGE, 20.0f);
    ribbon->raycastTarget = false;
    // A positive offset lifts the ribbon over the card's edge: 40 high at +20, it sits half above
    // and half below. The title starts at -38, clear of the ribbon's lower edge at -20.
    Kit::Place(ribbon->gameObject(), Anchor::Top, {0.0f, 20.0f});
    Kit::Label(ribbon->gameObject(), "Label", "NEW!", TypeSize::BODY, Palette::WHITE, true, {200.0f, 34.0f});
    Kit::Place(Kit::Label(c.card, "Title", title, TypeSize::TITLE, Palette::INK, true, {420.0f, 60.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -38.0f});
    Kit::Place(Kit::Label(c.card, "Line1", line1, TypeSize::BODY, Palette::INK, false, {420.0f, 34.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -352.0f});
    Kit::Place(Kit::Label(c.card, "Line2", line2, TypeSize::BODY, Palette::INK, false, {420.0f, 34.0f})
                   ->gameObject(),
               Anchor::Top, {0.0f, -388.0f});
    c.gotIt = Kit::MakeButton(c.card, "Got it", "Got it", GOT_IT_SIZE, Palette::GREEN, TypeSize::HEADING);
    // The button covers 44 to 136 from the bottom, so its top is 464 below the top of the 600-high
    // card. The second text line ends at 422, which leaves 42 between them.
    Kit::Place(c.gotIt->gameObject(), Anchor::Bottom, {0.0f, 44.0f});
    return c;
}

} // namespace

UITutorial* BuildTutorialHand(GameObject* uiRoot) {
    engine::Scene::BuildScope scope(uiRoot->scene());
    GameObject* root = Kit::Node(uiRoot, "UITutorial");
    root->AddComponent<engine::UI::Canvas>();
    auto* tutorial = root->AddComponent<UITutorial>();

    // The fingertip is the hand's pivot: the hand hangs below and right of the point it shows.
    GameObject* hand = root->scene().CreateGameObject("Hand", root->transform());
    RectTransform* rect = RectTransform::Of(hand);
    rect->SetSizeDelta({96.0f, 150.0f});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot must agree with the finger drawn below. 0.3 of the width 96 is 28.8 from the left,
    // and the finger's centre is at 48 - 19 = 29, with its tip on the top edge. Resizing the hand
    // or moving the finger means working this out again, or the hand points beside its target.
    rect->SetPivot({0.3f, 1.0f});
    // The tap spot under the fingertip: a light ring with a dark rim, seen on any car colour.
    Image* touch = Round(hand, "Touch", 58.0f, Palette::INK.WithAlpha(0.45f));
    // Hung by its top left corner and raised by its radius of 29, the 58-wide disc has its centre
    // at 29 from the left on the hand's top edge, which is the fingertip.
    Kit::Place(touch->gameObject(), Anchor::TopLeft, {0.0f, 29.0f});
    Image* ring = Round(touch->gameObject(), "Ring", 50.0f, Palette::WHITE.WithAlpha(0.9f));
    Kit::Place(ring->gameObject(), Anchor::Center, {0.0f, 0.0f});
    Image* spot = Round(ring->gameObject(), "Spot", 34.0f, Palette::GOLD.WithAlpha(0.85f));
    Kit::Place(spot->gameObject(), Anchor::Center, {0.0f, 0.0f});
    // Later pieces cover earlier ones. The palm hides part of the thumb, and the finger, reaching
    // down to -84, overlaps the palm that begins at -58, so the two read as one shape.
    HandPiece(hand, "Thumb", {24.0f, 50.0f}, {-38.0f, -70.0f}, 12.0f);
    HandPiece(hand, "Palm", {76.0f, 72.0f}, {6.0f, -58.0f}, 24.0f);
    HandPiece(hand, "Finger", {28.0f, 84.0f}, {-19.0f, 0.0f}, 14.0f);
    for (int i = 0; i < 3; ++i)
        HandPiece(hand, "Knuckle" + std::to_string(i), {20.0f, 28.0f},
                  {5.0f + 17.0f * static_cast<float>(i), -50.0f}, 10.0f);
    HandPiece(hand, "Cuff", {70.0f, 22.0f}, {8.0f, -128.0f}, 8.0f, Palette::BLUE);
    // Because of the pivot, positioning this rect positions the fingertip; no offset for the
    // hand's size is needed.
    tutorial->tutorialHand = rect;

    root->SetActive(false);
    return tutorial;
}

ScreenTutorialObstacle* BuildScreenTutorialObstacle(GameObject* screensParent) {
    engine::Scene::BuildScope scope(screensParent->scene());
    ScreenTutorialObstacle* screen = nullptr;
    const Card c = BuildCard(screensParent, "ScreenTutorialObstacle", screen, "Obstacles",
                             "Cones block the way of cars.", "A bulldozer pushes them aside!");
    GameObject* area = Road(c.card);
    Image* cone = Round(area, "Cone", 40.0f, Board::CONE);
    // The cone stands on the road's centre line, right of the middle. Its band is left unplaced
    // and so stays in the cone's centre.
    Kit::Place(cone->gameObject(), Anchor::Center, {120.0f, -14.0f});
    Round(cone->gameObject(), "Band", 20.0f, Board::CONE_BAND);
    GameObject* bulldozer = Picture(area, "Bulldozer", TrafficEscape::TrafficEscapeTemplates::BULLDOZER,
                                    {150.0f, 110.0f}, -90.0f, 50.0f);
    // The starting place comes from the screen class, so the layout keeps no second copy of the
    // number.
    Kit::Place(bulldozer, Anchor::Center, {ScreenTutorialObstacle::START_X, -14.0f});
    screen->bulldozer = RectTransform::Of(bulldozer);
    screen->btnGotIt = c.gotIt;
    c.root->SetActive(false);
    return screen;
}

ScreenTutorialPedestrian* BuildScreenTutorialPedestrian(GameObject* screensParent) {
    engine::Scene::BuildScope scope(screensParent->scene());
    ScreenTutorialPedestrian* screen = nullptr;
    const Card c = BuildCard(screensParent, "ScreenTutorialPedestrian", screen, "Pedestrians",
                             "People cross the road.", "Wait until they are safe!");
    GameObject* area = Road(c.card);
    for (int i = 0; i < 4; ++i) {
        Image* stripe = Kit::Panel(area, "Crosswalk", {12.0f, 84.0f}, Board::CROSSWALK, 0.0f);
        stripe->raycastTarget = false;
        // Four stripes stand at -33, -11, 11 and 33. They are 12 wide with gaps of 10, centred on
        // the picture.
        Kit::Place(stripe->gameObject(), Anchor::Center, {-33.0f + 22.0f * static_cast<float>(i), -14.0f});
    }
    // Two nested rects: moving the walker carries the figure along, while the figure can be
    // changed within it without disturbing the walker's position. The screen receives both.
    GameObject* walker = area->scene().CreateGameObject("Pedestrian", area->transform());
    RectTransform::Of(walker)->SetSizeDelta({56.0f, 76.0f});
    Kit::Place(walker, Anchor::Center, {ScreenTutorialPedestrian::START_X, 0.0f});
    GameObject* figure = Picture(walker, "Figure", TrafficEscape::TrafficEscapeTemplates::PEDESTRIAN,
                                 {56.0f, 76.0f}, 0.0f, 60.0f);
    Kit::Place(figure, Anchor::Center, {0.0f, 0.0f});
    screen->pedestrian = RectTransform::Of(walker);
    screen->animator = RectTransform::Of(figure);
    screen->btnGotIt = c.gotIt;
    c.root->SetActive(false);
    return screen;
}

ScreenTutorialTrafficLight* BuildScreenTutorialTrafficLight(GameObject* screensParent) {
    engine::Scene::BuildScope scope(screensParent->scene());
    ScreenTutorialTrafficLight* screen = nullptr;
    const Card c = BuildCard(screensParent, "ScreenTutorialTrafficLight", screen, "Traffic lights",
                             "Go on green, wait on red.", "Running a red light costs you!");
    GameObject* area = Road(c.card);
    // A lamp post with its three lights beside the road, the red one lit.
    Image* post = Kit::Panel(area, "Post", {10.0f, 150.0f}, Board::POST, 4.0f);
    post->raycastTarget = false;
    Kit::Place(post->gameObject(), Anchor::Center, {40.0f, 20.0f});
    Image* box = Kit::Panel(area, "Lamps", {48.0f, 122.0f}, Board::TYRE, 14.0f);
    box->raycastTarget = false;
    // Made after the post, the lamp box covers the post's top: the box spans y -21 to 101 and the
    // post -55 to 95.
    Kit::Place(box->gameObject(), Anchor::Center, {40.0f, 40.0f});
    const engine::Color lamps[3] = {Board::LIGHT_RED, Board::Darker(Board::LIGHT_YELLOW, 0.55f),
                                    Board::Darker(Board::LIGHT_GREEN, 0.55f)};
    for (int i = 0; i < 3; ++i) {
        Image* lamp = Round(box->gameObject(), "Lamp" + std::to_string(i), 30.0f, lamps[i]);
        // Lamps sit at 38, 0 and -38 from the top down, matching the order of the colours. At 30
        // across they leave 8 between them and 8 to the ends of the 122-high box.
        Kit::Place(lamp->gameObject(), Anchor::Center, {0.0f, 38.0f - 38.0f * static_cast<float>(i)});
    }
    GameObject* car =
        Picture(area, "Car", TrafficEscape::TrafficEscapeTemplates::CAR, {160.0f, 100.0f}, -90.0f, 50.0f);
    Kit::Place(car, Anchor::Center, {-100.0f, -14.0f});
    screen->btnGotIt = c.gotIt;
    c.root->SetActive(false);
    return screen;
}

} // namespace Zarvo::App
