#include "flow/ScreenInGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/HomeLayout.h"
#include "app/screens/InGameLayout.h"
#include "app/screens/UiKit.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/EmergencyCountdown.h"
#include "flow/Game.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenHome.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::UI::RectTransform;
using testsupport::EventRecorder;
using Zarvo::GamePlayMode;
using Zarvo::ScreenInGame;

// A UI canvas over a 540x960 display with the in-game and home screens, beside the event bus, the
// services hub and the play-mode group with its mode groups.
class ScreenInGameTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::PlayerPrefs::OpenInMemory();
        engine::Input::Reset();
        engine::UI::EventSystem::Reset();
        engine::Camera::SetDisplaySize(540, 960);
        Zarvo::Pool::ClearAll();
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        {
            engine::Scene::BuildScope scope(*scene);
            GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())->AddComponent<EventRecorder>();
            scene->CreateGameObject("Services", events->transform())->AddComponent<Zarvo::ServicesController>();

            GameObject* gamePlay = scene->CreateGameObject("GamePlay");
            group = gamePlay->AddComponent<Zarvo::GamePlayGroup>();
            GameObject* te = scene->CreateGameObject("TrafficEscape", gamePlay->transform());
            group->trafficEscape = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeGroup>();
            GameObject* dout = scene->CreateGameObject("DriveOut", gamePlay->transform());
            group->driveOut = dout->AddComponent<Zarvo::DriveOut::DriveOutGroup>();
            dout->SetActive(false);
            GameObject* up = scene->CreateGameObject("Unpuzzle", gamePlay->transform());
            group->unPuzzle = up->AddComponent<Zarvo::Unpuzzle::UnpuzzleGroup>();
            up->SetActive(false);

            canvasObject = scene->CreateGameObject("Canvas");
            canvasObject->AddComponent<engine::UI::Canvas>();
            canvasObject->AddComponent<engine::UI::CanvasScaler>();
            screens = Zarvo::App::UiKit::Node(canvasObject, "Screens");
            screen = Zarvo::App::BuildScreenInGame(screens);
            home = Zarvo::App::BuildScreenHome(screens);
        }
        Frames(1);
        recorder->events.clear();
    }
    void TearDown() override {
        SceneTest::TearDown();
        Zarvo::Pool::ClearAll();
        engine::PlayerPrefs::Close();
        engine::UI::EventSystem::Reset();
        engine::Input::Reset();
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH, engine::Camera::DEFAULT_DISPLAY_HEIGHT);
    }

    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }
    static bool IsShown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool IsShown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static GameObject* Parent(const engine::Component* c) { return c->transform()->parent()->gameObject(); }
    void ClickRestart() { engine::UI::EventSystem::ExecuteClick(screen->btnRestart->gameObject()); }
    // The level starts and replays raised so far, in order.
    std::vector<const testsupport::RaisedEvent*> Restarts() const {
        std::vector<const testsupport::RaisedEvent*> found;
        for (const auto& e : recorder->events)
            if (e.name == "GamePlay.NEW_GAME" || e.name == "GamePlay.NEW_GAME_CUSTOM" || e.name == "Service.PUSH_REPLAY")
                found.push_back(&e);
        return found;
    }
    std::vector<std::string> RestartNames() const {
        std::vector<std::string> names;
        for (const auto* e : Restarts()) names.push_back(e->name);
        return names;
    }
    engine::UI::Text* NewLabel(const std::string& name) {
        return scene->CreateGameObject(name, screen->transform())->AddComponent<engine::UI::Text>();
    }
    GameObject* NewObject(const std::string& name) { return scene->CreateGameObject(name, screen->transform()); }

    EventRecorder* recorder = nullptr;
    Zarvo::GamePlayGroup* group = nullptr;
    GameObject* canvasObject = nullptr;
    GameObject* screens = nullptr;
    ScreenInGame* screen = nullptr;
    Zarvo::ScreenHome* home = nullptr;
};

TEST_F(ScreenInGameTest, MovesLabelSaysMovesOnlyAboveOne) {
    struct Case {
        int moves;
        const char* text;
    };
    const Case cases[] = {{5, "5 Moves"}, {2, "2 Moves"}, {1, "1 Move"}, {0, "0 Move"}, {-2, "0 Move"}};
    for (const Case& c : cases) {
        screen->SetMovesLeft(c.moves);
        EXPECT_EQ(screen->txtMovesLeft->text(), c.text) << c.moves;
    }
}

TEST_F(ScreenInGameTest, PuzzleModesAlsoWriteTheFrameMoveLabels) {
    screen->textMoveBarrier = NewLabel("MovesBarrier");
    screen->textMoveUnpuzzle = NewLabel("MovesUnpuzzle");
    group->gamePlayMode = GamePlayMode::Normal;
    screen->SetMovesLeft(4);
    EXPECT_EQ(screen->textMoveBarrier->text(), "");
    group->gamePlayMode = GamePlayMode::Barrier;
    screen->SetMovesLeft(3);
    EXPECT_EQ(screen->txtMovesLeft->text(), "3 Moves");
    EXPECT_EQ(screen->textMoveBarrier->text(), "3 Moves");
    EXPECT_EQ(screen->textMoveUnpuzzle->text(), "3 Moves");
}

TEST_F(ScreenInGameTest, LevelLabelsFollowTheMode) {
    struct Case {
        GamePlayMode mode;
        bool isHaveMatchGame;
        const char* level;
        const char* shortLevel;
    };
    const Case cases[] = {
        {GamePlayMode::Normal, false, "Level 3", "Lv.3"},
        {GamePlayMode::Hard, false, "Level 3", "Hard.7"},
        {GamePlayMode::Insane, false, "Level 3", "Insane.4"},
        {GamePlayMode::DailyChallenge, false, " Daily Puzzle 2", "Lv.3"},
        {GamePlayMode::Matching, true, "Level 9", "Lv.3"},
        {GamePlayMode::Matching, false, "Level 3", "Lv.3"}, // not a match level without the feature
    };
    Profile().levelHard = 7;
    Profile().levelInsane = 4;
    Profile().levelDailyChallenge = 2;
    Profile().levelMatch = 9;
    for (const Case& c : cases) {
        group->gamePlayMode = c.mode;
        GameState().isHaveMatchGame = c.isHaveMatchGame;
        screen->SetLevel(3);
        EXPECT_EQ(screen->txtLevel->text(), c.level) << static_cast<int>(c.mode);
        EXPECT_EQ(screen->txtLevelTrafficEscape->text(), c.shortLevel) << static_cast<int>(c.mode);
    }
}

TEST_F(ScreenInGameTest, InitShowsMovesOnTrafficEscapeLevelsAndTheLevelLabelOtherwise) {
    screen->SetActive(true);
    screen->btnHelper = Zarvo::App::UiKit::MakeButton(screen->gameObject(), "Helicopter", "H", {80, 80},
                                                      Zarvo::App::UiKit::Palette::ORANGE);
    screen->Init(5, true, true);
    EXPECT_TRUE(IsShown(Parent(screen->txtMovesLeft.Get())));
    EXPECT_TRUE(IsShown(screen->btnHelper.Get()));
    EXPECT_FALSE(IsShown(screen->txtLevel.Get()));
    EXPECT_EQ(screen->txtLevelTrafficEscape->text(), "Lv.5");

    screen->Init(6, false, false);
    EXPECT_FALSE(IsShown(Parent(screen->txtMovesLeft.Get())));
    EXPECT_FALSE(IsShown(screen->btnHelper.Get()));
    EXPECT_TRUE(IsShown(screen->txtLevel.Get()));
    EXPECT_EQ(screen->txtLevel->text(), "Level 6");
    EXPECT_FALSE(screen->btnHelper->interactable());
}

TEST_F(ScreenInGameTest, RestartStartsTheLevelAgainThenCountsTheReplay) {
    screen->Show();
    Profile().lstCarsOut = {"Car_1", "Car_2"};
    ClickRestart();
    // The interstitial plays first; the level starts again when it closes.
    EXPECT_EQ(recorder->Count("Service.PUSH_SHOW_INTER"), 1);
    EXPECT_TRUE(RestartNames().empty());
    Frames(70);
    EXPECT_EQ(RestartNames(), (std::vector<std::string>{"GamePlay.NEW_GAME", "Service.PUSH_REPLAY"}));
    EXPECT_TRUE(Profile().isLoseLevel);
    EXPECT_TRUE(Profile().lstCarsOut.empty());
}

TEST_F(ScreenInGameTest, RestartOfAPuzzleLevelAsksForTheSameCustomLevel) {
    screen->Show();
    group->gamePlayMode = GamePlayMode::Barrier;
    group->levelPuzzle = 4;
    ClickRestart();
    Frames(70);
    ASSERT_EQ(RestartNames(), (std::vector<std::string>{"GamePlay.NEW_GAME_CUSTOM", "Service.PUSH_REPLAY"}));
    const Zarvo::EventParam& param = Restarts()[0]->param;
    EXPECT_EQ(param.sender.GetObject<ScreenInGame>(), screen);
    EXPECT_EQ(param.p0.Get<int>(), 4);
    EXPECT_EQ(param.p1.Get<GamePlayMode>(), GamePlayMode::Barrier);
    EXPECT_FALSE(Profile().isLoseLevel); // only a normal level counts as lost
}

TEST_F(ScreenInGameTest, RestartIsIgnoredDuringTheTutorialAndWithTheHelicopterArmed) {
    screen->Show();
    for (const bool tutorial : {true, false}) {
        GameState().isInTutorial = tutorial;
        GameState().isUsingHelicopter = !tutorial;
        screen->OnClickRestart();
        EXPECT_TRUE(recorder->events.empty()) << tutorial;
        EXPECT_FALSE(Profile().isLoseLevel) << tutorial;
    }
}

TEST_F(ScreenInGameTest, ShowWithTheSettingsFeatureHidesRestart) {
    GameState().isHaveSetting = true;
    screen->Show();
    EXPECT_TRUE(screen->IsShow());
    EXPECT_FALSE(IsShown(screen->btnRestart.Get()));
    EXPECT_FALSE(screen->IS_PAUSE_GAME());
}

TEST_F(ScreenInGameTest, HelicopterModeLocksTheButtonsUntilItEnds) {
    screen->SetActive(true);
    screen->HandleUsingHelicopter();
    EXPECT_TRUE(GameState().isUsingHelicopter);
    EXPECT_FALSE(screen->btnRestart->interactable());
    screen->UsingHelicopter(false);
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_TRUE(screen->btnRestart->interactable());
}

TEST_F(ScreenInGameTest, GameViewLiesBetweenTheTopBarAndTheBottomBand) {
    screen->SetActive(true);
    EXPECT_EQ(screen->GetGameViewSize(), glm::vec2(540.0f, 960.0f - 300.0f));
    const glm::vec3 centre = screen->GetGameViewCenter();
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, (150.0f + 330.0f) / 960.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);

    const engine::UI::Rect view = screen->gameView->WorldRect();
    const engine::UI::Rect restart = RectTransform::Of(screen->btnRestart->gameObject())->WorldRect();
    const engine::UI::Rect bar = RectTransform::Of(Parent(screen->txtLevelTrafficEscape.Get())->transform()->parent()->gameObject())->WorldRect();
    EXPECT_LE(view.yMax(), restart.y);
    EXPECT_LE(view.yMax(), bar.y);
}

TEST_F(ScreenInGameTest, GameViewIsMeasuredInCanvasUnitsAndCentredInViewportUnits) {
    screen->SetActive(true);
    // A view over the lower-left quarter, so the centre is not the screen's.
    RectTransform* view = screen->gameView.Get();
    view->SetAnchors({0.0f, 0.0f}, {0.5f, 0.5f});
    view->SetOffsetMin({0.0f, 0.0f});
    view->SetOffsetMax({0.0f, 0.0f});
    for (const glm::ivec2 display : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        engine::Camera::SetDisplaySize(display.x, display.y);
        engine::UI::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(screen->GetGameViewSize(), glm::vec2(270.0f, 480.0f)) << display.x;
        const glm::vec3 centre = screen->GetGameViewCenter();
        EXPECT_FLOAT_EQ(centre.x, 0.25f) << display.x;
        EXPECT_FLOAT_EQ(centre.y, 0.25f) << display.x;
    }
}

TEST_F(ScreenInGameTest, OnlyTheButtonsTakeThePointer) {
    screen->SetActive(true);
    screen->SetMovesLeft(5);
    engine::UI::Canvas::ForceUpdateCanvases();
    const auto centreOf = [](const engine::Component* c) {
        return RectTransform::Of(c->gameObject())->WorldRect().center();
    };
    EXPECT_FALSE(engine::UI::EventSystem::IsPointerOverGameObject({270.0f, 480.0f})); // the board
    EXPECT_FALSE(engine::UI::EventSystem::IsPointerOverGameObject(centreOf(screen->txtMovesLeft.Get())));
    EXPECT_FALSE(engine::UI::EventSystem::IsPointerOverGameObject(centreOf(screen->txtLevelTrafficEscape.Get())));
    EXPECT_TRUE(engine::UI::EventSystem::IsPointerOverGameObject(centreOf(screen->btnRestart.Get())));
    EXPECT_EQ(engine::UI::EventSystem::FindButton("Restart"), screen->btnRestart.Get());
}

TEST_F(ScreenInGameTest, LostMovesDropFromThePillAndVanish) {
    screen->SetActive(true);
    screen->MinusMoveEffect();
    GameObject* pill = Parent(screen->txtMovesLeft.Get());
    const auto clones = [pill] {
        int n = 0;
        for (engine::Transform* child : pill->transform()->children())
            n += child->gameObject()->name() == "MinusMove(Clone)" && child->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(clones(), 1);
    EXPECT_FALSE(screen->minusMoveObject->activeSelf()); // the template stays hidden
    Frames(70);
    EXPECT_EQ(clones(), 1);
    Frames(70);
    EXPECT_EQ(clones(), 0);
}

TEST_F(ScreenInGameTest, PuzzleFeatureSwapsTheSkipsAtLevelTwentyAndShowsTheModeFrame) {
    GameState().isHavePuzzle = true;
    screen->btnSkip = Zarvo::App::UiKit::MakeButton(screen->gameObject(), "Skip", "Skip", {120, 60},
                                                    Zarvo::App::UiKit::Palette::ORANGE);
    screen->btnSkipPuzzle = Zarvo::App::UiKit::MakeButton(screen->gameObject(), "SkipPuzzle", "Skip", {120, 60},
                                                          Zarvo::App::UiKit::Palette::ORANGE);
    screen->frameBarrier = NewObject("FrameBarrier");
    screen->frameEmergency = NewObject("FrameEmergency");
    screen->SetActive(true);
    struct Case {
        int level;
        GamePlayMode mode;
        bool skip, skipPuzzle, barrier, defaultFrame;
    };
    const Case cases[] = {
        {19, GamePlayMode::Normal, true, false, false, true},
        {20, GamePlayMode::Normal, false, true, false, true},
        {25, GamePlayMode::Barrier, false, true, true, false},
        {12, GamePlayMode::Barrier, false, false, true, false},
    };
    for (const Case& c : cases) {
        Profile().level = c.level;
        group->gamePlayMode = c.mode;
        screen->UpdatePuzzleUI();
        EXPECT_EQ(IsShown(screen->btnSkip.Get()), c.skip) << c.level;
        EXPECT_EQ(IsShown(screen->btnSkipPuzzle.Get()), c.skipPuzzle) << c.level;
        EXPECT_EQ(IsShown(screen->frameBarrier.Get()), c.barrier) << c.level;
        EXPECT_EQ(IsShown(screen->frameDefault.Get()), c.defaultFrame) << c.level;
        EXPECT_FALSE(IsShown(screen->frameEmergency.Get())) << c.level;
    }
}

TEST_F(ScreenInGameTest, HomePlayStartsANormalLevelAndHides) {
    Profile().level = 7;
    group->gamePlayMode = GamePlayMode::Hard;
    home->Show();
    EXPECT_EQ(home->txtLevel->text(), "Level 7");
    EXPECT_FALSE(IsShown(group->trafficEscape.Get())); // no board behind the home screen
    engine::UI::EventSystem::ExecuteClick(home->btnPlay->gameObject());
    EXPECT_EQ(group->gamePlayMode, GamePlayMode::Normal);
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 1);
    Frames(30);
    EXPECT_FALSE(home->IsShow());
    EXPECT_FALSE(home->gameObject()->activeSelf());
}

// The Emergency bar on its own, against the play-mode group's clock.
class ScreenInGameEmergencyTest : public ScreenInGameTest {};

TEST_F(ScreenInGameEmergencyTest, BarFillsAndGlowsAsTimeRunsOut) {
    GameObject* barObject = Zarvo::App::UiKit::Node(canvasObject, "Emergency");
    auto* bar = barObject->AddComponent<Zarvo::EmergencyCountdown>();
    auto* fill = Zarvo::App::UiKit::Panel(barObject, "Fill", {300, 20}, Zarvo::App::UiKit::Palette::RED, 0);
    fill->type = engine::UI::Image::Type::Filled;
    auto* strip = Zarvo::App::UiKit::Panel(barObject, "Strip", {300, 20}, Zarvo::App::UiKit::Palette::WHITE, 0);
    auto* orange = Zarvo::App::UiKit::Panel(barObject, "Orange", {300, 20}, Zarvo::App::UiKit::Palette::ORANGE, 0);
    auto* red = Zarvo::App::UiKit::Panel(barObject, "Red", {300, 20}, Zarvo::App::UiKit::Palette::RED, 0);
    bar->progessImage = fill;
    bar->rectEffect = RectTransform::Of(strip->gameObject());
    bar->glowImageOrange = orange;
    bar->glowImageRed = red;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->size, 300.0f);

    struct Case {
        float time, maxTime;
        bool orange, red;
        float filled;
    };
    const Case cases[] = {
        {60, 60, false, false, 0.0f}, {31, 60, false, false, 29.0f / 60.0f}, {30, 60, true, false, 0.5f},
        {13, 60, true, false, 47.0f / 60.0f}, {12, 60, false, true, 0.8f}, {0, 60, false, true, 1.0f},
        {0, 0, false, true, 1.0f}, // no full time: counts as run out
    };
    for (const Case& c : cases) {
        group->time = c.time;
        group->maxTime = c.maxTime;
        Frames(1);
        EXPECT_EQ(orange->gameObject()->activeSelf(), c.orange) << c.time;
        EXPECT_EQ(red->gameObject()->activeSelf(), c.red) << c.time;
        EXPECT_NEAR(fill->fillAmount(), c.filled, 1e-5f) << c.time;
        EXPECT_NEAR(bar->rectEffect->rect().width, c.filled * 300.0f, 1e-3f) << c.time;
        EXPECT_FLOAT_EQ(bar->rectEffect->rect().height, 20.0f) << c.time;
    }
}

TEST_F(ScreenInGameEmergencyTest, PulseEndsAtItsNormalScale) {
    GameState().isHavePuzzle = true;
    GameObject* barObject = Zarvo::App::UiKit::Node(screen->gameObject(), "Emergency");
    screen->emergencyCountdown = barObject->AddComponent<Zarvo::EmergencyCountdown>();
    group->gamePlayMode = GamePlayMode::Emergency;
    screen->SetActive(true);
    screen->UpdatePuzzleUI();
    EXPECT_TRUE(barObject->activeInHierarchy());
    Frames(24); // 0.4 s: the peak
    EXPECT_NEAR(barObject->transform()->localScale().x, 1.4f, 0.05f);
    screen->EmergencyAnim(); // a new pulse completes the running one first
    EXPECT_FLOAT_EQ(barObject->transform()->localScale().x, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(barObject->transform()->localScale().x, 1.0f);
}

} // namespace
