#include "app/screens/HomeLayout.h"

#include <memory>
#include <string>

#include "app/screens/RewardFace.h"
#include "app/screens/UiKit.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/ItemSaga.h"
#include "flow/Saga.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenHomeSaga.h"
#include "modes/traffic_escape/BoardPalette.h"

namespace Zarvo::App {

namespace {

namespace Kit = UiKit;
using Kit::Anchor;
namespace Palette = Kit::Palette;
namespace TypeSize = Kit::TypeSize;
using Board = TrafficEscape::BoardPalette;
using engine::GameObject;
using engine::UI::Button;
using engine::UI::Image;
using engine::UI::RectTransform;
using engine::UI::Text;

constexpr glm::vec2 ENTRY_SIZE{112.0f, 64.0f};
constexpr float ENTRY_STEP = 90.0f;        // between two entry buttons of a column, a note under one included
constexpr float SAGA_COLUMN_TOP = -170.0f; // the columns start below the counters and the top buttons
constexpr float PLAIN_COLUMN_TOP = -370.0f; // and on the plain home below its title card
constexpr float MAP_BOTTOM = 200.0f;        // the saga map ends above the play panel
constexpr float MAP_WIDTH = 540.0f;         // the saga map's width on the screen
constexpr float MAP_SCALE = 0.5f;           // the map is drawn at half its size (BuildSagaCell)
constexpr float STOP_SIZE = 84.0f;          // a stop's coloured ring on the screen
constexpr float STOP_FACE = 66.0f;          // and the white face inside it
constexpr float ROAD_WIDTH = 96.0f;         // the map's road, as wide as a board road looks
constexpr float PAVEMENT_WIDTH = 150.0f;
constexpr float CAR_OFFSET = -88.0f; // the car marker waits on the road below its stop

constexpr float GIFT_WIDTH = 96.0f; // the gift box of the saga home: its lid's width
constexpr float GIFT_BODY = 66.0f;
constexpr float GIFT_LID = 24.0f;

constexpr engine::Color LOCKED = engine::Color::FromBytes(118, 124, 142);
constexpr engine::Color TREE = engine::Color::FromBytes(74, 150, 80);
constexpr engine::Color TREE_LIGHT = engine::Color::FromBytes(98, 172, 96);
constexpr engine::Color PURPLE = engine::Color::FromBytes(140, 92, 220);
constexpr engine::Color GIFT_EMPTY = engine::Color::FromBytes(82, 92, 128); // the box's part still to fill
constexpr engine::Color GIFT_LID_COLOR = engine::Color::FromBytes(200, 58, 56);

Image* Quiet(Image* image) {
    image->raycastTarget = false;
    return image;
}

Image* Circle(GameObject* parent, const std::string& name, float diameter, const engine::Color& color) {
    Image* image = Quiet(Kit::Panel(parent, name, {diameter, diameter}, color, 0.0f));
    image->SetSprite(engine::UI::Sprite::MakeCircle(name, diameter));
    return image;
}

// An entry button of a meta feature, hidden until its screen shows it.
Button* Entry(GameObject* parent, const std::string& name, const std::string& text,
              const engine::Color& color, Anchor anchor, glm::vec2 pos) {
    Button* button = Kit::MakeButton(parent, name, text, ENTRY_SIZE, color, TypeSize::BODY);
    Kit::Place(button->gameObject(), anchor, pos);
    button->gameObject()->SetActive(false);
    return button;
}

GameObject* Noti(GameObject* button, const std::string& name) {
    GameObject* badge = Kit::Badge(button, name, Palette::RED)->gameObject();
    Kit::Label(badge, "Mark", "!", TypeSize::SMALL, Palette::WHITE, true, {24.0f, 24.0f});
    badge->SetActive(false);
    return badge;
}

// Shows one of a map stop's two sceneries by its level's parity.
class SceneryBySide : public engine::Behaviour {
public:
    engine::Handle<ItemSaga> cell;
    engine::Handle<GameObject> even;
    engine::Handle<GameObject> odd;

    void LateUpdate() override {
        if (!cell || !even || !odd) return;
        const bool isOdd = cell->level % 2 != 0;
        if (odd->activeSelf() != isOdd) odd->SetActive(isOdd);
        if (even->activeSelf() == isOdd) even->SetActive(!isOdd);
    }
};

// The place of an entry button in a column, top first; the right column's x is its inset.
glm::vec2 Row(float top, int index, float x = 0.0f) {
    return {x, top - ENTRY_STEP * static_cast<float>(index)};
}

// The entry buttons both home screens share. The challenge button comes last, over the dimming panel its
// introduction shows.
// streakRow: the win streak's place in the right column (the saga home has the race above it).
void BuildEntries(GameObject* root, ScreenHomeBase* screen, GameObject* leftColumn, float top,
                  int streakRow) {
    Button* setting =
        Kit::MakeButton(root, "BtnSetting", "\u2699", {72.0f, 72.0f}, Palette::BLUE, TypeSize::TITLE);
    Kit::Place(setting->gameObject(), Anchor::TopRight, {-16.0f, -84.0f});
    setting->gameObject()->SetActive(false);
    screen->btnSetting = setting;
    screen->btnNoads = Entry(root, "BtnNoads", "No Ads", Palette::RED, Anchor::TopRight, {-100.0f, -88.0f});

    Button* spin = Entry(leftColumn, "BtnSpin", "Spin", Palette::ORANGE, Anchor::TopLeft, Row(top, 0));
    screen->btnSpin = spin;
    screen->notiSpin = Noti(spin->gameObject(), "NotiSpin");

    Button* puzzle = Entry(leftColumn, "BtnPuzzle", "Puzzles", PURPLE, Anchor::TopLeft, Row(top, 1));
    screen->btnPuzzle = puzzle;
    GameObject* notiPuzzle =
        Kit::Badge(puzzle->gameObject(), "NotiPuzzle", Palette::RED, 30.0f)->gameObject();
    Kit::Label(notiPuzzle, "Count", "0", TypeSize::SMALL, Palette::WHITE, true, {28.0f, 28.0f});
    GameObject* allDone =
        Kit::Label(notiPuzzle, "AllDone", "\u2713", TypeSize::SMALL, Palette::WHITE, true, {28.0f, 28.0f})
            ->gameObject();
    allDone->SetActive(false);
    notiPuzzle->SetActive(false);
    screen->notiPuzzle = notiPuzzle;

    Button* daily = Entry(leftColumn, "BtnDailyPuzzle", "Daily", Palette::BLUE, Anchor::TopLeft, Row(top, 2));
    screen->btnDailyPuzzle = daily;
    screen->notiDailyPuzzle = Noti(daily->gameObject(), "NotiDailyPuzzle");
    Text* note = Kit::Label(daily->gameObject(), "TxtUnlock", "From level 9", TypeSize::SMALL, Palette::INK,
                            true, {ENTRY_SIZE.x + 20.0f, 24.0f});
    Kit::Place(note->gameObject(), Anchor::Bottom, {0.0f, -26.0f});
    screen->txtUnlockDailyPuzzleObj = note->gameObject();

    Button* shop = Entry(root, "BtnShop", "Shop", Palette::GREEN, Anchor::TopRight, Row(top, 0, -16.0f));
    screen->btnShop = shop;
    screen->notiShop = Noti(shop->gameObject(), "NotiShop");

    Button* league =
        Entry(root, "BtnLeaderboard", "League", Palette::ORANGE, Anchor::TopRight, Row(top, 1, -16.0f));
    screen->btnLeaderboard = league;
    Text* leagueTime = Kit::Label(league->gameObject(), "TxtTimeLeaderboard", "", TypeSize::SMALL,
                                  Palette::INK, true, {ENTRY_SIZE.x + 20.0f, 24.0f});
    Kit::Place(leagueTime->gameObject(), Anchor::Bottom, {0.0f, -26.0f});
    screen->txtTimeLeaderboard = leagueTime;
    Button* medal =
        Entry(root, "MedalX2Btn", "Medals x2", Palette::GOLD, Anchor::TopRight, Row(top, 2, -16.0f));
    screen->medalX2Btn = medal;
    Text* medalTime = Kit::Label(medal->gameObject(), "TimeX2MedalTxt", "30min", TypeSize::SMALL,
                                 Palette::INK, true, {ENTRY_SIZE.x + 20.0f, 24.0f});
    Kit::Place(medalTime->gameObject(), Anchor::Bottom, {0.0f, -26.0f});
    screen->timeX2MedalTxt = medalTime;
    screen->btnWinStreak =
        Entry(root, "BtnWinStreak", "Streak", Palette::RED, Anchor::TopRight, Row(top, streakRow, -16.0f))
            ->gameObject();

    GameObject* dim = Kit::Backdrop(root, "BlackPanel")->gameObject();
    dim->SetActive(false);
    screen->blackPanel = dim;
    Button* challenge = Entry(leftColumn, "BtnChallenge", "Hard", Palette::RED, Anchor::TopLeft, Row(top, 3));
    screen->btnChallenge = challenge;
    screen->notiChallenge = Noti(challenge->gameObject(), "NotiChallenge");
}

GameObject* LeftColumn(GameObject* root) {
    GameObject* column = root->scene().CreateGameObject("LeftGroup", root->transform());
    RectTransform* rect = RectTransform::Of(column);
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({ENTRY_SIZE.x + 32.0f, 0.0f});
    rect->SetAnchoredPosition({16.0f, 0.0f});
    return column;
}

// One stop of the map: a stretch of board road with its pavement, the stop on it, the car marker below it,
// the kind icon on the left and the milestone reward on the right. The map is drawn at half its size
// (MAP_SCALE), so its sizes are twice what shows: a stop takes 425 map units, a little under a quarter of
// the screen, and three or four stops are in view.
GameObject* BuildSagaCell(engine::Scene& scene) {
    // Screen pixels to map units.
    constexpr float U = 1.0f / MAP_SCALE;
    const auto font = [](int screenSize) { return static_cast<int>(static_cast<float>(screenSize) * U); };
    GameObject* root = scene.CreateGameObject("ItemSaga");
    RectTransform::Of(root)->SetSizeDelta({MAP_WIDTH * U, Saga::CELL_SIZE});
    auto* cell = root->AddComponent<ItemSaga>();
    cell->lockColor = LOCKED;
    cell->completeColor = Palette::GREEN;
    cell->modeColors = {Palette::GREY, PURPLE, Palette::ORANGE, Palette::RED, Palette::BLUE};

    const auto strip = [&](const std::string& name, float width, const engine::Color& color) {
        Image* image = Quiet(Kit::Panel(root, name, {width, 0.0f}, color, 0.0f));
        RectTransform* rect = RectTransform::Of(image->gameObject());
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        rect->SetSizeDelta({width, 0.0f});
        return image;
    };
    strip("Pavement", PAVEMENT_WIDTH * U, Board::PAVEMENT);
    strip("Curb", (ROAD_WIDTH + 10.0f) * U, Board::CURB);
    strip("Road", ROAD_WIDTH * U, Board::ROAD);
    for (const float side : {-1.0f, 1.0f}) {
        Image* edge = strip("Edge", 4.0f * U, Board::ROAD_LINE);
        RectTransform::Of(edge->gameObject())
            ->SetAnchoredPosition({side * (ROAD_WIDTH * 0.5f - 8.0f) * U, 0.0f});
    }
    for (const float y : {78.0f, -78.0f}) {
        Image* dash = Quiet(Kit::Panel(root, "Dash", {8.0f * U, 34.0f * U}, LOCKED, 4.0f * U));
        Kit::Place(dash->gameObject(), Anchor::Center, {0.0f, y * U});
        cell->lstLines.emplace_back(dash);
    }
    // The grass beside the road: trees on one side and a house on the other, sides swapped from one stop to
    // the next, so the road does not run past the same picture again and again.
    const auto scenery = [&](const std::string& name, float side) {
        GameObject* set = Kit::Node(root, name);
        // The house and the lone tree share a side: the house above on the right, below on the left (clear
        // of the kind icon's tag), the tree at the other end.
        const float houseY = side > 0.0f ? 58.0f : -90.0f;
        for (const glm::vec2 at :
             {glm::vec2(-200.0f, 64.0f), glm::vec2(-236.0f, -58.0f), glm::vec2(212.0f, -houseY * 1.3f)}) {
            Image* tree = Circle(set, "Tree", 52.0f * U, TREE);
            Kit::Place(tree->gameObject(), Anchor::Center, glm::vec2(at.x * side, at.y) * U);
            Image* crown = Circle(tree->gameObject(), "Crown", 32.0f * U, TREE_LIGHT);
            Kit::Place(crown->gameObject(), Anchor::Center, glm::vec2(-5.0f, 5.0f) * U);
        }
        Image* wall = Quiet(Kit::Panel(set, "House", {76.0f * U, 56.0f * U}, Board::HOUSE_WALL, 5.0f * U));
        Kit::Place(wall->gameObject(), Anchor::Center, glm::vec2(214.0f * side, houseY) * U);
        Image* roof = Quiet(
            Kit::Panel(wall->gameObject(), "Roof", {90.0f * U, 24.0f * U}, Board::HOUSE_ROOF, 6.0f * U));
        Kit::Place(roof->gameObject(), Anchor::Top, {0.0f, 16.0f * U});
        Image* door = Quiet(
            Kit::Panel(wall->gameObject(), "Door", {18.0f * U, 28.0f * U}, Board::HOUSE_DOOR, 3.0f * U));
        Kit::Place(door->gameObject(), Anchor::Bottom, {0.0f, 0.0f});
        return set;
    };
    auto* sides = root->AddComponent<SceneryBySide>();
    sides->cell = cell;
    sides->even = scenery("SceneryEven", 1.0f);
    sides->odd = scenery("SceneryOdd", -1.0f);

    // The current stop: a gold ring and the car that drives to the next stop after a win.
    GameObject* current = Circle(root, "CurrentObj", (STOP_SIZE + 22.0f) * U, Palette::GOLD)->gameObject();
    Kit::Place(current, Anchor::Center, {0.0f, 0.0f});
    cell->currentObj = current;
    Image* car = Quiet(Kit::Panel(current, "Car", {36.0f * U, 58.0f * U},
                                  Board::CarColor("materials/cars/orange"), 9.0f * U));
    Kit::Place(car->gameObject(), Anchor::Center, {0.0f, CAR_OFFSET * U});
    Image* glass =
        Quiet(Kit::Panel(car->gameObject(), "Glass", {26.0f * U, 15.0f * U}, Board::GLASS, 4.0f * U));
    Kit::Place(glass->gameObject(), Anchor::Top, {0.0f, -9.0f * U});
    cell->car = car;

    Image* frame = Circle(root, "FrameImg", STOP_SIZE * U, LOCKED);
    Kit::Place(frame->gameObject(), Anchor::Center, {0.0f, 0.0f});
    cell->frameImg = frame;
    Image* face = Circle(root, "Face", STOP_FACE * U, Palette::WHITE);
    Kit::Place(face->gameObject(), Anchor::Center, {0.0f, 0.0f});
    Text* number = Kit::Label(root, "TxtLevel", "1", font(TypeSize::HEADING), LOCKED, true,
                              {(STOP_FACE - 6.0f) * U, 40.0f * U});
    Kit::Place(number->gameObject(), Anchor::Center, {0.0f, 0.0f});
    cell->txtLevel = number;

    Image* done = Circle(root, "CompleteObj", 26.0f * U, Palette::GREEN);
    Kit::Place(done->gameObject(), Anchor::Center, glm::vec2(30.0f, 30.0f) * U);
    Kit::Label(done->gameObject(), "Mark", "\u2713", font(TypeSize::SMALL), Palette::WHITE, true,
               {22.0f * U, 22.0f * U});
    done->gameObject()->SetActive(false);
    cell->completeObj = done->gameObject();
    Image* caution = Circle(root, "CautionObj", 26.0f * U, Palette::RED);
    Kit::Place(caution->gameObject(), Anchor::Center, glm::vec2(-30.0f, 30.0f) * U);
    Kit::Label(caution->gameObject(), "Mark", "!", font(TypeSize::SMALL), Palette::WHITE, true,
               {22.0f * U, 22.0f * U});
    caution->gameObject()->SetActive(false);
    cell->cautionObj = caution->gameObject();

    Image* mode = Circle(root, "ModeImg", 44.0f * U, PURPLE);
    Kit::Place(mode->gameObject(), Anchor::Center, glm::vec2(-140.0f, 12.0f) * U);
    Circle(mode->gameObject(), "Dot", 16.0f * U, Palette::WHITE);
    cell->modeImg = mode;
    Image* modeTag =
        Quiet(Kit::Panel(mode->gameObject(), "Tag", {124.0f * U, 28.0f * U}, Palette::PAPER, 14.0f * U));
    Kit::Place(modeTag->gameObject(), Anchor::Bottom, {0.0f, -32.0f * U});
    cell->txtMode = Kit::Label(modeTag->gameObject(), "TxtMode", "", font(TypeSize::SMALL), Palette::INK,
                               true, {118.0f * U, 24.0f * U});

    Image* reward = Quiet(Kit::Panel(root, "RewardObj", {112.0f * U, 50.0f * U}, Palette::PAPER, 25.0f * U));
    Kit::Place(reward->gameObject(), Anchor::Center, {150.0f * U, 0.0f});
    cell->rewardObj = reward->gameObject();
    Image* rewardIcon = Circle(reward->gameObject(), "RewardImg", 36.0f * U, Palette::GOLD);
    Kit::Place(rewardIcon->gameObject(), Anchor::Left, {7.0f * U, 0.0f});
    cell->rewardImg = rewardIcon;
    FaceReward(rewardIcon, font(TypeSize::BODY));
    Text* amount = Kit::Label(reward->gameObject(), "TxtReward", "x1", font(TypeSize::BODY), Palette::INK,
                              true, {60.0f * U, 36.0f * U});
    Kit::Place(amount->gameObject(), Anchor::Right, {-7.0f * U, 0.0f});
    cell->txtReward = amount;
    return root;
}

} // namespace

ScreenHome* BuildScreenHome(GameObject* screensParent) {
    // The screen's creation step binds the buttons: it runs once the fields are set.
    engine::Scene::BuildScope scope(screensParent->scene());
    GameObject* root = Kit::Node(screensParent, "ScreenHome");
    auto* screen = root->AddComponent<ScreenHome>();

    // The home covers the board area: the board's grass and a stretch of its road, taking the pointer.
    Kit::Backdrop(root, "Background", Board::BACKGROUND);
    Image* pavement = Quiet(Kit::Panel(root, "Pavement", {560.0f, 170.0f}, Board::PAVEMENT, 0.0f));
    Kit::Place(pavement->gameObject(), Anchor::Center, {0.0f, -380.0f});
    Image* road = Quiet(Kit::Panel(pavement->gameObject(), "Road", {560.0f, ROAD_WIDTH}, Board::ROAD, 0.0f));
    Kit::Place(road->gameObject(), Anchor::Center, {0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        Image* dash = Quiet(Kit::Panel(road->gameObject(), "Dash", {64.0f, 10.0f}, Board::LANE_DASH, 5.0f));
        Kit::Place(dash->gameObject(), Anchor::Center, {-216.0f + 108.0f * static_cast<float>(i), 0.0f});
    }
    Image* car = Quiet(Kit::Panel(road->gameObject(), "Car", {110.0f, 62.0f},
                                  Board::CarColor("materials/cars/blue"), 14.0f));
    Kit::Place(car->gameObject(), Anchor::Center, {120.0f, 0.0f});
    Image* glass = Quiet(Kit::Panel(car->gameObject(), "Glass", {26.0f, 48.0f}, Board::GLASS, 6.0f));
    Kit::Place(glass->gameObject(), Anchor::Right, {-14.0f, 0.0f});

    // A road from the title down to the one along the bottom, with a car on its way and the board's
    // trees and houses beside it; the play button stands on it.
    Image* sidewalk = Quiet(Kit::Panel(root, "Sidewalk", {PAVEMENT_WIDTH, 532.0f}, Board::PAVEMENT, 0.0f));
    // It ends where the bottom road's lane begins.
    Kit::Place(sidewalk->gameObject(), Anchor::Center, {0.0f, -66.0f});
    Image* lane = Quiet(Kit::Panel(sidewalk->gameObject(), "Road", {ROAD_WIDTH, 532.0f}, Board::ROAD, 0.0f));
    Kit::Place(lane->gameObject(), Anchor::Center, {0.0f, 0.0f});
    for (int i = 0; i < 4; ++i) {
        Image* dash = Quiet(Kit::Panel(lane->gameObject(), "Dash", {10.0f, 56.0f}, Board::LANE_DASH, 5.0f));
        Kit::Place(dash->gameObject(), Anchor::Center, {0.0f, 170.0f - 120.0f * static_cast<float>(i)});
    }
    Image* upCar = Quiet(
        Kit::Panel(lane->gameObject(), "Car", {56.0f, 96.0f}, Board::CarColor("materials/cars/red"), 14.0f));
    Kit::Place(upCar->gameObject(), Anchor::Center, {0.0f, 110.0f});
    Image* upGlass = Quiet(Kit::Panel(upCar->gameObject(), "Glass", {40.0f, 24.0f}, Board::GLASS, 6.0f));
    Kit::Place(upGlass->gameObject(), Anchor::Top, {0.0f, -14.0f});
    for (const glm::vec2 at :
         {glm::vec2(-190.0f, 40.0f), glm::vec2(-140.0f, -40.0f), glm::vec2(205.0f, -60.0f),
          glm::vec2(-200.0f, -250.0f), glm::vec2(215.0f, -250.0f)}) {
        Image* tree = Circle(root, "Tree", 64.0f, TREE);
        Kit::Place(tree->gameObject(), Anchor::Center, at);
        Image* crown = Circle(tree->gameObject(), "Crown", 40.0f, TREE_LIGHT);
        Kit::Place(crown->gameObject(), Anchor::Center, {-6.0f, 6.0f});
    }
    Image* house = Quiet(Kit::Panel(root, "House", {104.0f, 78.0f}, Board::HOUSE_WALL, 6.0f));
    Kit::Place(house->gameObject(), Anchor::Center, {165.0f, 40.0f});
    Image* houseRoof =
        Quiet(Kit::Panel(house->gameObject(), "Roof", {120.0f, 32.0f}, Board::HOUSE_ROOF, 8.0f));
    Kit::Place(houseRoof->gameObject(), Anchor::Top, {0.0f, 20.0f});
    Image* houseDoor =
        Quiet(Kit::Panel(house->gameObject(), "Door", {24.0f, 36.0f}, Board::HOUSE_DOOR, 4.0f));
    Kit::Place(houseDoor->gameObject(), Anchor::Bottom, {0.0f, 0.0f});

    Image* card = Quiet(Kit::Panel(root, "TitleCard", {440.0f, 190.0f}, Palette::PAPER, 36.0f));
    Kit::Place(card->gameObject(), Anchor::Top, {0.0f, -170.0f});
    Text* title = Kit::Label(card->gameObject(), "Title", "Traffic Escape", TypeSize::TITLE, Palette::INK,
                             true, {400.0f, 60.0f});
    Kit::Place(title->gameObject(), Anchor::Top, {0.0f, -30.0f});
    Text* level = Kit::Label(card->gameObject(), "TxtLevel", "Level 1", TypeSize::HEADING, Palette::BLUE,
                             true, {400.0f, 44.0f});
    Kit::Place(level->gameObject(), Anchor::Bottom, {0.0f, 36.0f});
    screen->txtLevel = level;

    GameObject* plain = Kit::Node(root, "NoMatchingGroup");
    Button* play = Kit::MakeButton(plain, "Play", "Play", {250.0f, 100.0f}, Palette::GREEN, TypeSize::TITLE);
    Kit::Place(play->gameObject(), Anchor::Center, {0.0f, -150.0f});
    screen->btnPlay = play;
    screen->noMatchingGroup = plain;

    // With the match mode: one play button a mode, each with its own level.
    GameObject* matching = Kit::Node(root, "HavingMatchingGroup");
    const auto modeButton = [&](const std::string& name, const std::string& text, const engine::Color& color,
                                float x, Button** button, Text** label) {
        *button = Kit::MakeButton(matching, name, text, {130.0f, 100.0f}, color, TypeSize::HEADING);
        Kit::Place((*button)->gameObject(), Anchor::Center, {x, -130.0f});
        // On a pill of its own: the label lies across the road and the grass.
        Image* pill = Quiet(Kit::Panel(matching, name + "LevelPill", {124.0f, 36.0f}, Palette::PAPER, 18.0f));
        Kit::Place(pill->gameObject(), Anchor::Center, {x, -198.0f});
        *label = Kit::Label(pill->gameObject(), name + "Level", "LEVEL 1", TypeSize::BODY, Palette::INK, true,
                            {120.0f, 32.0f});
    };
    Button* escape = nullptr;
    Button* match = nullptr;
    Text* escapeLevel = nullptr;
    Text* matchLevel = nullptr;
    modeButton("BtnPlayEscape", "Escape", Palette::GREEN, -70.0f, &escape, &escapeLevel);
    modeButton("BtnPlayMatching", "Match", Palette::ORANGE, 70.0f, &match, &matchLevel);
    screen->btnPlayEscape = escape;
    screen->btnPlayMatching = match;
    screen->txtLevelEscape = escapeLevel;
    screen->txtLevelMatching = matchLevel;
    Button* noAds2 =
        Kit::MakeButton(matching, "BtnNoAds2", "No Ads", {160.0f, 56.0f}, Palette::RED, TypeSize::BODY);
    Kit::Place(noAds2->gameObject(), Anchor::Center, {0.0f, -250.0f});
    noAds2->gameObject()->SetActive(false);
    screen->btnNoAds2 = noAds2;
    matching->SetActive(false);
    screen->havingMatchingGroup = matching;

    BuildEntries(root, screen, LeftColumn(root), PLAIN_COLUMN_TOP, 3);

    root->SetActive(false);
    return screen;
}

ScreenHomeSaga* BuildScreenHomeSaga(GameObject* screensParent) {
    engine::Templates::Register(SAGA_CELL_TEMPLATE, &BuildSagaCell);
    engine::Scene::BuildScope scope(screensParent->scene());
    GameObject* root = Kit::Node(screensParent, "ScreenHomeSaga");
    auto* screen = root->AddComponent<ScreenHomeSaga>();

    // The map lies on the board's grass; the shop's themes change this background.
    GameObject* background = Kit::Node(root, "BgImg");
    screen->bgImg = background->AddComponent<engine::UI::RawImage>(Board::BACKGROUND);

    // The map: a scroll view over the stops, its transparent face taking the drags and the wheel. It fills
    // the screen above the play panel, drawn at MAP_SCALE of its own size.
    GameObject* map = Kit::Node(root, "Saga");
    RectTransform* mapRect = RectTransform::Of(map);
    mapRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    mapRect->SetPivot({0.5f, 1.0f});
    mapRect->SetAnchoredPosition({0.0f, 0.0f});
    const float screenHeight = engine::UI::CanvasScaler::DEFAULT_REFERENCE_RESOLUTION.y;
    mapRect->SetSizeDelta(glm::vec2(MAP_WIDTH, screenHeight - MAP_BOTTOM) / MAP_SCALE);
    map->transform()->SetLocalScale(glm::vec3(MAP_SCALE, MAP_SCALE, 1.0f));
    auto* face = map->AddComponent<Image>(engine::Color::FromBytes(0, 0, 0, 0));
    map->AddComponent<engine::UI::RectMask2D>();
    auto* scroll = map->AddComponent<engine::UI::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = map->scene().CreateGameObject("Content", map->transform());
    scroll->SetContent(RectTransform::Of(content));
    map->AddComponent<engine::UI::RecyclingListView>();
    auto* saga = map->AddComponent<Saga>();
    saga->itemSaga = SAGA_CELL_TEMPLATE;
    saga->raycastImage = face;
    screen->saga = saga;

    // Below the map: the play button with the level, and the gift box filling with progress.
    Image* panel = Kit::Panel(root, "PlayPanel", {580.0f, MAP_BOTTOM + 40.0f}, Palette::BAR, 36.0f);
    Kit::Place(panel->gameObject(), Anchor::Bottom, {0.0f, -40.0f});
    Text* level = Kit::Label(panel->gameObject(), "TxtLevel", "Level 1", TypeSize::HEADING, Palette::WHITE,
                             true, {260.0f, 44.0f});
    Kit::Place(level->gameObject(), Anchor::Top, {20.0f, -20.0f});
    screen->txtLevel = level;
    Button* play = Kit::MakeButton(panel->gameObject(), "Play", "Play", {260.0f, 96.0f}, Palette::GREEN,
                                   TypeSize::TITLE);
    Kit::Place(play->gameObject(), Anchor::Bottom, {20.0f, 70.0f});
    screen->btnPlay = play;

    // The gift box: its body fills with colour from the bottom as the progress grows; lid, ribbon and bow
    // are always drawn, so an empty box still reads as a gift.
    GameObject* box = Kit::Node(panel->gameObject(), "GiftBox");
    RectTransform::Of(box)->SetSizeDelta({GIFT_WIDTH, GIFT_BODY + GIFT_LID});
    Kit::Place(box, Anchor::BottomLeft, {40.0f, 74.0f});
    Image* shell = Quiet(Kit::Panel(box, "Shell", {GIFT_WIDTH - 10.0f, GIFT_BODY}, GIFT_EMPTY, 10.0f));
    Kit::Place(shell->gameObject(), Anchor::Bottom, {0.0f, 0.0f});
    Image* fill = Quiet(
        Kit::Panel(shell->gameObject(), "BoxImg", {GIFT_WIDTH - 10.0f, GIFT_BODY}, Palette::RED, 10.0f));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0.0f);
    screen->boxImg = fill;
    Image* lid = Quiet(Kit::Panel(box, "Lid", {GIFT_WIDTH, GIFT_LID}, GIFT_LID_COLOR, 6.0f));
    Kit::Place(lid->gameObject(), Anchor::Top, {0.0f, 0.0f});
    for (GameObject* part : {shell->gameObject(), lid->gameObject()}) {
        Image* band = Quiet(Kit::Panel(part, "Ribbon", {16.0f, 0.0f}, Palette::GOLD, 0.0f));
        RectTransform* rect = RectTransform::Of(band->gameObject());
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        rect->SetSizeDelta({16.0f, 0.0f});
    }
    for (const float side : {-1.0f, 1.0f}) {
        Image* loop = Circle(lid->gameObject(), "Bow", 26.0f, Palette::GOLD);
        Kit::Place(loop->gameObject(), Anchor::Top, {side * 14.0f, 18.0f});
    }
    Text* gift =
        Kit::Label(box, "Caption", "Gift", TypeSize::SMALL, Palette::WHITE, true, {GIFT_WIDTH, 24.0f});
    Kit::Place(gift->gameObject(), Anchor::Bottom, {0.0f, -28.0f});

    GameObject* left = LeftColumn(root);
    screen->leftGroup = left->transform();
    BuildEntries(root, screen, left, SAGA_COLUMN_TOP, 4);

    // The race entry: its button with the rank and the countdown of a running race.
    GameObject* race = Kit::Node(root, "RaceGroup");
    Button* raceButton = Kit::MakeButton(race, "BtnRace", "Race", ENTRY_SIZE, Palette::BLUE, TypeSize::BODY);
    Kit::Place(raceButton->gameObject(), Anchor::TopRight, Row(SAGA_COLUMN_TOP, 3, -16.0f));
    screen->btnRace = raceButton;
    Image* rank = Circle(raceButton->gameObject(), "RankImg", 30.0f, Palette::GOLD);
    Kit::Place(rank->gameObject(), Anchor::TopLeft, {-8.0f, 8.0f});
    screen->rankImg = rank;
    Text* raceTime = Kit::Label(raceButton->gameObject(), "TimeTxt", "", TypeSize::SMALL, Palette::INK, true,
                                {ENTRY_SIZE.x + 20.0f, 24.0f});
    Kit::Place(raceTime->gameObject(), Anchor::Bottom, {0.0f, -26.0f});
    screen->timeTxt = raceTime;
    race->SetActive(false);
    screen->raceGroup = race;
    screen->btnDailyReward =
        Entry(left, "BtnDailyReward", "Reward", Palette::GREEN, Anchor::TopLeft, Row(SAGA_COLUMN_TOP, 4))
            ->gameObject();

    root->SetActive(false);
    return screen;
}

} // namespace Zarvo::App
