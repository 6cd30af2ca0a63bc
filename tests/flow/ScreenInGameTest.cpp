/*
 * Drives the in-game screen inside a small but real scene: the tests set the shared Game and
 * PlayerSecret, press buttons, run frames and then read labels, visibility and the recorded bus
 * events. The fixtures build on one another: the first makes the screens and mode groups, the next
 * adds one ordered log of skips and tracking plus simulated ads, the next a playable board, and
 * the last the booster shop popup. Time moves only through Frames, so whatever waits for an ad or
 * an animation needs frames before it is checked. Events raised during set-up are cleared before a
 * test begins.
 */
#include "flow/ScreenInGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/BuySkillLayout.h"
#include "app/screens/HomeLayout.h"
#include "app/screens/InGameLayout.h"
#include "app/screens/UiKit.h"
#include "core/data/ConfigLoader.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/ShopConfig.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/IBuySkillPopup.h"
#include "core/ui/PopupWarningGold.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHelper.h"
#include "flow/EmergencyCountdown.h"
#include "flow/GamePlayGroup.h"
#include "flow/LevelTimerController.h"
#include "flow/PopupRetryMilestone.h"
#include "flow/ScreenHome.h"
#include "meta/shop/ItemShopSkill.h"
#include "meta/shop/PopupBuySkill.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/traffic_escape/CameraFit.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarCollision.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"
#include "services/sim/AdSimulator.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ServicesStart.h"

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
    // Preferences, display size and the pooled Game and PlayerSecret are put in place before any
    // component is created, so whatever a component looks up while starting is this test's fresh
    // state and not what an earlier test left behind.
    void SetUp() override {
        SceneTest::SetUp();
        engine::PlayerPrefs::OpenInMemory();
        engine::Camera::SetDisplaySize(540, 960);
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        {
            // The objects and the links between them are made within this scope, which closes
            // before the first frame runs, so the first updates meet a fully connected scene.
            engine::Scene::BuildScope scope(*scene);
            GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder =
                scene->CreateGameObject("Recorder", events->transform())->AddComponent<EventRecorder>();
            testsupport::AnswerAtOnce(scene->CreateGameObject("Services", events->transform())
                                          ->AddComponent<Zarvo::ServicesController>());

            GameObject* gamePlay = scene->CreateGameObject("GamePlay");
            group = gamePlay->AddComponent<Zarvo::GamePlayGroup>();
            GameObject* te = scene->CreateGameObject("TrafficEscape", gamePlay->transform());
            group->trafficEscape = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeGroup>();
            GameObject* dout = scene->CreateGameObject("DriveOut", gamePlay->transform());
            group->driveOut = dout->AddComponent<Zarvo::DriveOut::DriveOutGroup>();
            // Drive-out and unpuzzle start switched off, which leaves traffic escape as the active
            // board until a test changes it.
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
        testsupport::RunUntilAdsStarted(Zarvo::Controllers::Get<Zarvo::ServicesController>(),
                                        [this] { Frames(1); });
        // Start-up raises events of its own. Dropping them here lets the tests compare exact
        // counts.
        recorder->events.clear();
    }
    // The scene goes first, while the preferences are still open for anything that is shut down
    // with it. The display size is static and would carry over into the next test if it were not
    // put back.
    void TearDown() override {
        SceneTest::TearDown();
        engine::PlayerPrefs::Close();
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
    }

    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }
    // Both overloads take null as not shown. The whole chain of parents must be active, so an
    // object inside a hidden frame also reads as not shown.
    static bool IsShown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool IsShown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static GameObject* Parent(const engine::Component* c) { return c->transform()->parent()->gameObject(); }
    void ClickRestart() { engine::UI::EventSystem::ExecuteClick(screen->btnRestart->gameObject()); }
    // The level starts and replays raised so far, in order.
    std::vector<const testsupport::RaisedEvent*> Restarts() const {
        // The result holds pointers into the recorder's own list, so read them before that list is
        // cleared or more events are raised.
        std::vector<const testsupport::RaisedEvent*> found;
        for (const auto& e : recorder->events)
            if (e.name == "GamePlay.NEW_GAME" || e.name == "GamePlay.NEW_GAME_CUSTOM" ||
                e.name == "Service.PUSH_REPLAY")
                found.push_back(&e);
        return found;
    }
    std::vector<std::string> RestartNames() const {
        std::vector<std::string> names;
        for (const auto* e : Restarts())
            names.push_back(e->name);
        return names;
    }
    engine::UI::Text* NewLabel(const std::string& name) {
        return scene->CreateGameObject(name, screen->transform())->AddComponent<engine::UI::Text>();
    }
    GameObject* NewObject(const std::string& name) {
        return scene->CreateGameObject(name, screen->transform());
    }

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
    // The plural starts at two, so one and zero both read "Move". A negative count is shown as
    // zero: -2 gives "0 Move".
    const Case cases[] = {{5, "5 Moves"}, {2, "2 Moves"}, {1, "1 Move"}, {0, "0 Move"}, {-2, "0 Move"}};
    for (const Case& c : cases) {
        screen->SetMovesLeft(c.moves);
        EXPECT_EQ(screen->txtMovesLeft->text(), c.text) << c.moves;
    }
}

TEST_F(ScreenInGameTest, PuzzleModesAlsoWriteTheFrameMoveLabels) {
    screen->textMoveBarrier = NewLabel("MovesBarrier");
    screen->textMoveUnpuzzle = NewLabel("MovesUnpuzzle");
    // The Normal pass comes first, while the frame label still has its initial empty text, and so
    // proves that this mode leaves it alone. Barrier then writes both frame labels, even the one
    // that is not its own.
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
    // The four counters differ from each other and from the 3 passed to SetLevel, so a wrong
    // source shows up in the text. Hard and Insane put their own counter in the short label and
    // keep 3 in the long one. The daily challenge and matching do the reverse. The space before
    // "Daily" is part of the expected text.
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
    screen->Init(5, true, true);
    EXPECT_TRUE(IsShown(Parent(screen->txtMovesLeft.Get())));
    EXPECT_TRUE(IsShown(screen->btnHelper.Get()));
    EXPECT_FALSE(IsShown(screen->txtLevel.Get()));
    EXPECT_EQ(screen->txtLevelTrafficEscape->text(), "Lv.5");

    // The same screen is initialised again without being hidden, so this call must also undo the
    // first one: the move pill and the helicopter button go away and the long level label comes
    // back.
    screen->Init(6, false, false);
    EXPECT_FALSE(IsShown(Parent(screen->txtMovesLeft.Get())));
    EXPECT_FALSE(IsShown(screen->btnHelper.Get()));
    EXPECT_TRUE(IsShown(screen->txtLevel.Get()));
    EXPECT_EQ(screen->txtLevel->text(), "Level 6");
    EXPECT_FALSE(screen->btnHelper->btn->interactable());
    EXPECT_FALSE(screen->btnHint->btn->interactable());
}

// Prepared as the UI controller prepares a level's start: the moves show only where they are counted.
TEST_F(ScreenInGameTest, TheMovesShowOnlyWhereTheLevelCountsThem) {
    struct Case {
        GamePlayMode mode;
        int collisionVer;
        bool isHavePuzzle;
        bool moves;
        const char* levelV2; // the variant 2 level label, when it shows
    };
    // Init gets the same arguments in every row, so what differs comes from the mode and
    // CollisionVer. With version 1 the emergency and fatal crash modes hide the moves. With
    // version 2 they are hidden in the listed modes and the separate level frame shows instead.
    // The puzzle flag changes neither result.
    const Case cases[] = {
        {GamePlayMode::Normal, 1, false, true, nullptr},
        {GamePlayMode::Barrier, 1, false, true, nullptr},
        {GamePlayMode::Emergency, 1, false, false, nullptr},
        {GamePlayMode::Emergency, 1, true, false, nullptr},
        {GamePlayMode::FatalCrash, 1, false, false, nullptr},
        {GamePlayMode::Normal, 2, false, false, "Level 5"},
        {GamePlayMode::Normal, 2, true, false, "Level 5"},
        {GamePlayMode::DailyChallenge, 2, false, false, " Daily Puzzle 2"},
    };
    Profile().level = 5;
    Profile().levelDailyChallenge = 2;
    screen->SetActive(true);
    // Nothing is reset between the rows, so each pass must also clear what the row before it
    // switched on. Going from the second to the third row, for example, has to hide the move pill
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " CollisionVer " +
                     std::to_string(c.collisionVer) + (c.isHavePuzzle ? " puzzles" : ""));
        group->gamePlayMode = c.mode;
        GameState().CollisionVer = c.collisionVer;
        GameState().isHavePuzzle = c.isHavePuzzle;
        screen->Init(5, true, true);
        screen->UpdatePuzzleUI();
        EXPECT_EQ(IsShown(Parent(screen->txtMovesLeft.Get())), c.moves);
        EXPECT_EQ(IsShown(screen->frameLelvelCollisionV2.Get()), c.levelV2 != nullptr);
        if (c.levelV2) {
            EXPECT_EQ(screen->txtLevelCollisionV2->text(), c.levelV2);
        }
    }
}

TEST_F(ScreenInGameTest, RestartStartsTheLevelAgainThenCountsTheReplay) {
    screen->Show();
    // Two cars already out, so that the empty list at the end proves the restart cleared it.
    Profile().lstCarsOut = {"Car_1", "Car_2"};
    ClickRestart();
    // The interstitial plays first; the level starts again when it closes.
    EXPECT_EQ(recorder->Count("Service.PUSH_SHOW_INTER"), 1);
    EXPECT_TRUE(RestartNames().empty());
    // At 60 frames a second this is about 1.2 seconds, long enough for the simulated interstitial
    // to close. The restart hangs on that close, so nothing could be seen without these frames.
    Frames(70);
    // The order matters as well as the names: the level is started before the replay is counted.
    EXPECT_EQ(RestartNames(), (std::vector<std::string>{"GamePlay.NEW_GAME", "Service.PUSH_REPLAY"}));
    EXPECT_TRUE(Profile().isLoseLevel);
    EXPECT_TRUE(Profile().lstCarsOut.empty());
}

TEST_F(ScreenInGameTest, RestartAsksAboutTheMilestoneUntilTheLevelWasGivenUp) {
    Zarvo::MilestoneRewardData reward;
    reward.level = 7;
    reward.type = Zarvo::RewardType::Gold;
    reward.amount = 50;
    // The whole list is replaced by one reward at level 7, so level 8 in the table has no
    // milestone whatever the default configuration holds.
    Zarvo::Pool::Get<Zarvo::GameConfig>()->milestoneConfig.datas = {reward};
    GameObject* popupObject = scene->CreateGameObject("PopupRetryMilestone", canvasObject->transform());
    auto* warning = popupObject->AddComponent<Zarvo::PopupRetryMilestone>();
    // The popup is registered in the pool for the restart to find, and it starts hidden so that
    // being active later can only mean it was opened.
    Zarvo::Pool::Set<Zarvo::PopupRetryMilestone>(warning);
    popupObject->SetActive(false);
    struct Case {
        const char* name;
        bool isMilestoneOn;
        int level;
        GamePlayMode mode;
        bool isAsked;
    };
    const Case cases[] = {
        {"a milestone level not lost yet", true, 7, GamePlayMode::Normal, true},
        {"no milestone at 8", true, 8, GamePlayMode::Normal, false},
        {"the feature off", false, 7, GamePlayMode::Normal, false},
        {"a puzzle mode", true, 7, GamePlayMode::Barrier, false},
    };
    screen->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState().isHaveMilestone = c.isMilestoneOn;
        // Both level fields get the same number, so the result does not depend on which of them
        // the milestone check reads.
        Profile().level = Profile().levelTracking = c.level;
        Profile().isLoseLevel = false;
        group->gamePlayMode = c.mode;
        recorder->events.clear();
        ClickRestart();
        Frames(70);
        EXPECT_EQ(warning->gameObject()->activeInHierarchy(), c.isAsked);
        // Being asked and being restarted exclude each other: while the popup is up, no start or
        // replay has been raised.
        EXPECT_EQ(RestartNames().empty(), c.isAsked);
        // The level counts as lost only once a normal restart has gone through. Level 7 with the
        // question stays false, level 8 becomes true, and Barrier restarts without touching the
        // flag.
        EXPECT_EQ(Profile().isLoseLevel, !c.isAsked && c.mode == GamePlayMode::Normal);
        // Hidden by hand, or a popup opened in this row would still be active when the next row is
        // checked.
        popupObject->SetActive(false);
    }

    // Once the level was lost, its reward is gone: the next restart goes straight through.
    GameState().isHaveMilestone = true;
    // The same level and mode as the first row, which did ask. The one difference is isLoseLevel,
    // so the missing question can be put down to that flag.
    Profile().level = Profile().levelTracking = 7;
    group->gamePlayMode = GamePlayMode::Normal;
    Profile().isLoseLevel = true;
    recorder->events.clear();
    ClickRestart();
    Frames(70);
    EXPECT_FALSE(warning->gameObject()->activeInHierarchy());
    EXPECT_EQ(RestartNames(), (std::vector<std::string>{"GamePlay.NEW_GAME", "Service.PUSH_REPLAY"}));
}

TEST_F(ScreenInGameTest, RestartOfAPuzzleLevelAsksForTheSameCustomLevel) {
    screen->Show();
    group->gamePlayMode = GamePlayMode::Barrier;
    // Four is the value that has to come back in p0 below. The mode travels in p1, so the receiver
    // can start the same puzzle again from the event alone.
    group->levelPuzzle = 4;
    ClickRestart();
    Frames(70);
    // An ASSERT, since the next line indexes the first restart and an empty list would make that
    // invalid.
    ASSERT_EQ(RestartNames(), (std::vector<std::string>{"GamePlay.NEW_GAME_CUSTOM", "Service.PUSH_REPLAY"}));
    const Zarvo::EventParam& param = Restarts()[0]->param;
    EXPECT_EQ(param.sender.GetObject<ScreenInGame>(), screen);
    EXPECT_EQ(param.p0.Get<int>(), 4);
    EXPECT_EQ(param.p1.Get<GamePlayMode>(), GamePlayMode::Barrier);
    EXPECT_FALSE(Profile().isLoseLevel); // only a normal level counts as lost
}

TEST_F(ScreenInGameTest, RestartIsIgnoredDuringTheTutorialWithTheHelicopterArmedAndOnceTheLevelIsOver) {
    screen->Show();
    const std::function<void(bool)> states[] = {
        [](bool on) { GameState().isInTutorial = on; },
        [](bool on) { GameState().isUsingHelicopter = on; },
        // A win whose screen is still on its way (the match delay): the restart would be covered by it.
        [](bool on) { GameState().isGameOver = on; },
    };
    for (size_t i = 0; i < std::size(states); ++i) {
        states[i](true);
        // The handler is called directly instead of through the button, so the refusal has to come
        // from the handler's own checks and not from a locked or hidden button.
        screen->OnClickRestart();
        Frames(70);
        EXPECT_TRUE(recorder->NamesWithout("Service.").empty()) << i;
        EXPECT_FALSE(Profile().isLoseLevel) << i;
        // Each state is switched off again before the next, so every pass tests one reason on its
        // own.
        states[i](false);
    }
}

TEST_F(ScreenInGameTest, ASecondRestartWhileTheFirstWaitsForItsInterstitialStartsNothingMore) {
    screen->Show();
    ClickRestart();
    // This press lands while the first restart is still waiting for its interstitial. It goes
    // straight to the handler, which has to notice the pending restart itself.
    screen->OnClickRestart();
    Frames(70);
    EXPECT_EQ(RestartNames(), (std::vector<std::string>{"GamePlay.NEW_GAME", "Service.PUSH_REPLAY"}));
    ClickRestart(); // and the next one works again
    Frames(70);
    // Each restart that goes through adds a start and a replay, so two of them make four. A larger
    // number would mean the press in the middle had been queued.
    EXPECT_EQ(RestartNames().size(), 4u);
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
    // Arming sets the shared flag and locks the buttons together, and ending must release both. A
    // flag left on would make the restart handler ignore presses even with its button unlocked.
    screen->HandleUsingHelicopter();
    EXPECT_TRUE(GameState().isUsingHelicopter);
    EXPECT_FALSE(screen->btnRestart->interactable());
    screen->UsingHelicopter(false);
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_TRUE(screen->btnRestart->interactable());
}

TEST_F(ScreenInGameTest, GameViewLiesBetweenTheTopBarAndTheBottomBand) {
    screen->SetActive(true);
    // The canvas is 540 by 960 here, and 300 units of its height are kept out of the view.
    EXPECT_EQ(screen->GetGameViewSize(), glm::vec2(540.0f, 960.0f - 300.0f));
    const glm::vec3 centre = screen->GetGameViewCenter();
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    // The view starts 150 units up and is 660 high, so its middle is at 150 + 330 = 480, which is
    // 0.5 of 960. The centre is a fraction of the screen, while the size above is in canvas units.
    EXPECT_FLOAT_EQ(centre.y, (150.0f + 330.0f) / 960.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);

    const engine::UI::Rect view = screen->gameView->WorldRect();
    const engine::UI::Rect restart = RectTransform::Of(screen->btnRestart->gameObject())->WorldRect();
    const engine::UI::Rect bar =
        RectTransform::Of(Parent(screen->txtLevelTrafficEscape.Get())->transform()->parent()->gameObject())
            ->WorldRect();
    // Y grows upwards, so the top edge of the view must not pass the bottom edge of the button or
    // of the bar.
    EXPECT_LE(view.yMax(), restart.y);
    EXPECT_LE(view.yMax(), bar.y);
}

TEST_F(ScreenInGameTest, GameViewIsMeasuredInCanvasUnitsAndCentredInViewportUnits) {
    screen->SetActive(true);
    // A view over the lower-left quarter, so the centre is not the screen's.
    RectTransform* view = screen->gameView.Get();
    // Anchors from 0 to 0.5 with zero offsets cover exactly half of each side: 270 by 480, with
    // the centre at 135 / 540 and 240 / 960, both 0.25.
    view->SetAnchors({0.0f, 0.0f}, {0.5f, 0.5f});
    view->SetOffsetMin({0.0f, 0.0f});
    view->SetOffsetMax({0.0f, 0.0f});
    for (const glm::ivec2 display : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        engine::Camera::SetDisplaySize(display.x, display.y);
        // The canvas scale depends on the display size, so the layout is refreshed before
        // measuring. At 1080 by 1920 the view covers twice the pixels, yet its size in canvas
        // units stays 270 by 480.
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
    // Brings the rectangles up to date with the labels just written. The pointer positions below
    // are taken from them.
    engine::UI::Canvas::ForceUpdateCanvases();
    const auto centreOf = [](const engine::Component* c) {
        return RectTransform::Of(c->gameObject())->WorldRect().center();
    };
    EXPECT_FALSE(engine::UI::EventSystem::IsPointerOverGameObject({270.0f, 480.0f})); // the board
    EXPECT_FALSE(engine::UI::EventSystem::IsPointerOverGameObject(centreOf(screen->txtMovesLeft.Get())));
    EXPECT_FALSE(
        engine::UI::EventSystem::IsPointerOverGameObject(centreOf(screen->txtLevelTrafficEscape.Get())));
    EXPECT_TRUE(engine::UI::EventSystem::IsPointerOverGameObject(centreOf(screen->btnRestart.Get())));
    EXPECT_EQ(engine::UI::EventSystem::FindButton("Restart"), screen->btnRestart.Get());
}

TEST_F(ScreenInGameTest, LostMovesDropFromThePillAndVanish) {
    screen->SetActive(true);
    screen->MinusMoveEffect();
    GameObject* pill = Parent(screen->txtMovesLeft.Get());
    // Counts the dropped labels under the pill by name and active state, so a clone that has been
    // hidden counts as gone just like one that was destroyed.
    const auto clones = [pill] {
        int n = 0;
        for (engine::Transform* child : pill->transform()->children())
            n += child->gameObject()->name() == "MinusMove(Clone)" && child->gameObject()->activeSelf() ? 1
                                                                                                        : 0;
        return n;
    };
    EXPECT_EQ(clones(), 1);
    EXPECT_FALSE(screen->minusMoveObject->activeSelf()); // the template stays hidden
    // The label must outlive the first 70 frames, about 1.2 seconds, and be gone after 140, about
    // 2.3 seconds. The two checks bracket its life without fixing the exact length.
    Frames(70);
    EXPECT_EQ(clones(), 1);
    Frames(70);
    EXPECT_EQ(clones(), 0);
}

TEST_F(ScreenInGameTest, PuzzleFeatureSwapsTheSkipsAtLevelTwentyAndShowsTheModeFrame) {
    GameState().isHavePuzzle = true;
    // The two skips and the mode frames are made by hand, so the test knows exactly which objects
    // UpdatePuzzleUI has to switch.
    screen->btnSkip = Zarvo::App::UiKit::MakeButton(screen->gameObject(), "Skip", "Skip", {120, 60},
                                                    Zarvo::App::UiKit::Palette::ORANGE);
    screen->btnSkipPuzzle = Zarvo::App::UiKit::MakeButton(screen->gameObject(), "SkipPuzzle", "Skip",
                                                          {120, 60}, Zarvo::App::UiKit::Palette::ORANGE);
    screen->frameBarrier = NewObject("FrameBarrier");
    screen->frameEmergency = NewObject("FrameEmergency");
    screen->SetActive(true);
    struct Case {
        int level;
        GamePlayMode mode;
        bool skip, skipPuzzle, barrier, defaultFrame;
    };
    // Level 20 is the turning point: at 19 a normal level has the plain skip, at 20 the puzzle
    // skip takes its place. A barrier level never gets the plain one: at 25 it has the puzzle
    // skip, at 12 none. The default frame gives way only to the barrier frame, since the emergency
    // frame stays hidden in all four rows.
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
    // Starting from Hard makes the later Normal the work of the play button and not a leftover
    // value.
    group->gamePlayMode = GamePlayMode::Hard;
    home->Show();
    EXPECT_EQ(home->txtLevel->text(), "Level 7");
    EXPECT_FALSE(IsShown(group->trafficEscape.Get())); // no board behind the home screen
    engine::UI::EventSystem::ExecuteClick(home->btnPlay->gameObject());
    EXPECT_EQ(group->gamePlayMode, GamePlayMode::Normal);
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 1);
    // Half a second for the hiding to finish. The start event is checked before these frames
    // because the press raises it at once.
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
    // A fill amount is drawn only by an image of the filled type.
    fill->type = engine::UI::Image::Type::Filled;
    auto* strip =
        Zarvo::App::UiKit::Panel(barObject, "Strip", {300, 20}, Zarvo::App::UiKit::Palette::WHITE, 0);
    auto* orange =
        Zarvo::App::UiKit::Panel(barObject, "Orange", {300, 20}, Zarvo::App::UiKit::Palette::ORANGE, 0);
    auto* red = Zarvo::App::UiKit::Panel(barObject, "Red", {300, 20}, Zarvo::App::UiKit::Palette::RED, 0);
    bar->progessImage = fill;
    bar->rectEffect = RectTransform::Of(strip->gameObject());
    bar->glowImageOrange = orange;
    bar->glowImageRed = red;
    // The bar takes its full width from its parts once a frame has run. The later widths are
    // fractions of this 300.
    Frames(1);
    EXPECT_FLOAT_EQ(bar->size, 300.0f);

    struct Case {
        float time, maxTime;
        bool orange, red;
        float filled;
    };
    // The filled share is the time already used, 1 - time / maxTime: 13 of 60 left gives 47 / 60.
    // Orange comes on at exactly half the time left, so 31 is dark and 30 glows. Red replaces
    // orange at one fifth: 12 of 60 is 0.2, which fills 0.8. With a full time of zero no division
    // could work, and the bar has to show full and red.
    const Case cases[] = {
        {60, 60, false, false, 0.0f}, {31, 60, false, false, 29.0f / 60.0f},
        {30, 60, true, false, 0.5f},  {13, 60, true, false, 47.0f / 60.0f},
        {12, 60, false, true, 0.8f},  {0, 60, false, true, 1.0f},
        {0, 0, false, true, 1.0f}, // no full time: counts as run out
    };
    for (const Case& c : cases) {
        group->time = c.time;
        group->maxTime = c.maxTime;
        Frames(1);
        EXPECT_EQ(orange->gameObject()->activeSelf(), c.orange) << c.time;
        EXPECT_EQ(red->gameObject()->activeSelf(), c.red) << c.time;
        EXPECT_NEAR(fill->fillAmount(), c.filled, 1e-5f) << c.time;
        // The glow strip follows the fill in width only: at 12 of 60 it is 0.8 * 300 = 240 wide,
        // while its height stays 20.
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
    // Showing the emergency frame also starts the pulse, so no separate call is needed before the
    // frames below.
    screen->UpdatePuzzleUI();
    EXPECT_TRUE(barObject->activeInHierarchy());
    Frames(24); // 0.4 s: the peak
    EXPECT_NEAR(barObject->transform()->localScale().x, 1.4f, 0.05f);
    screen->EmergencyAnim(); // a new pulse completes the running one first
    // Checked with no frame in between. If the new pulse started from the enlarged scale of the
    // old one, it would return to that scale and the bar would end up bigger than it began.
    EXPECT_FLOAT_EQ(barObject->transform()->localScale().x, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(barObject->transform()->localScale().x, 1.0f);
}

// The skip: bus events and tracking pushes read in one order, against the simulated ad network.
std::vector<std::string>* s_SkipFlow = nullptr;

// Merges two sources into one list so that tests can compare their relative order: the raise
// observer adds three bus events, and the log subscriber adds tracking pushes parsed from their
// log text. Both write to flow as things happen. Watched ads are counted apart from it.
class ScreenInGameSkipTest : public ScreenInGameTest {
protected:
    static constexpr const char* LEVEL_SKIP = "GamePlay.LEVEL_SKIP";
    static constexpr const char* HELPER_SKIP = "Service.PUSH_HELPER_SKIP";
    static constexpr const char* TICKET_CHANGE = "GamePlay.TICKET_CHANGE";

    void SetUp() override {
        ScreenInGameTest::SetUp();
        Zarvo::AdSimulator::ResetDurations();
        m_OldFilter = engine::Debug::GetFilter();
        // The tracking pushes are read from the log, so the filter is opened fully for the test.
        // It is global, which is why the old value is kept and put back in TearDown.
        engine::Debug::SetFilter(engine::LogFilter::Full);
        // The observer lambda captures nothing and reaches the list through this file-level
        // pointer, so it must be set before the observer is installed.
        s_SkipFlow = &flow;
        Zarvo::EventController::SetRaiseObserver([](const std::string& name, const Zarvo::EventParam&) {
            if (name == LEVEL_SKIP || name == HELPER_SKIP || name == TICKET_CHANGE)
                s_SkipFlow->push_back(name);
        });
        m_LogId = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            // rfind with position 0 succeeds only at the very start of the text, which makes this
            // a prefix test.
            if (m.rfind("PushEvent ", 0) != 0) return;
            const std::string rest = m.substr(10);
            const std::string name = rest.substr(0, rest.find(' '));
            if (name == "show_reward_ad") ++adsWatched;
            // Ad bookkeeping is kept out of the order: the show event is only counted, and other
            // names that start with "reward_" are dropped, except the one for the skip. A test
            // that needs such a name, like "reward_ads_hint", has to look elsewhere.
            if (name == "show_reward_ad" || (name.rfind("reward_", 0) == 0 && name != "reward_ads_skip"))
                return;
            const auto pos = rest.find("position=");
            // The value starts nine characters on, after "position=", and ends at the first comma
            // or closing brace. A push named use_ticket with position=skip_normal thus becomes
            // "use_ticket:skip_normal". Without a comma or brace the rest of the line is taken.
            flow.push_back(pos == std::string::npos
                               ? name
                               : name + ":" + rest.substr(pos + 9, rest.find_first_of(",}", pos) - pos - 9));
        });
        services = Zarvo::_BaseBehaviour::Services();
        screen->Show();
        Frames(1);
        // Showing the screen may log and raise things itself, so both records are emptied after it
        // has settled.
        flow.clear();
        recorder->events.clear();
    }
    void TearDown() override {
        // Both callbacks write into this fixture, so they are removed before the scene is taken
        // down, which could still log or raise. The pointer is cleared after the observer that
        // uses it has gone.
        engine::Debug::Unsubscribe(m_LogId);
        Zarvo::EventController::SetRaiseObserver(nullptr);
        s_SkipFlow = nullptr;
        engine::Debug::SetFilter(m_OldFilter);
        Zarvo::AdSimulator::ResetDurations();
        ScreenInGameTest::TearDown();
    }

    bool PressSkip() { return engine::UI::EventSystem::ExecuteClick(screen->btnSkip->gameObject()); }
    // Enough real time for a rewarded ad to end.
    void RunAd() { Frames(static_cast<int>(60.0f * (Zarvo::AdSimulator::RewardedSeconds() + 0.5f))); }
    void SetBoard(bool isDriveOut) {
        group->trafficEscape->gameObject()->SetActive(!isDriveOut);
        group->driveOut->gameObject()->SetActive(isDriveOut);
    }
    // Searches from the newest event back and gives null when no skip was raised, so callers
    // assert on it first. The pointer belongs to the recorder's list and ends with the next clear.
    const testsupport::RaisedEvent* LastSkip() const {
        for (auto it = recorder->events.rbegin(); it != recorder->events.rend(); ++it)
            if (it->name == LEVEL_SKIP) return &*it;
        return nullptr;
    }

    using Names = std::vector<std::string>;
    Zarvo::ServicesController* services = nullptr;
    std::vector<std::string> flow;
    int adsWatched = 0;

private:
    engine::LogFilter m_OldFilter = engine::LogFilter::Full;
    int m_LogId = 0;
};

TEST_F(ScreenInGameSkipTest, TicketPaysAtOnceAndNamesThePosition) {
    struct Case {
        GamePlayMode mode;
        bool isHaveChallenge;
        const char* position;
    };
    const Case cases[] = {
        {GamePlayMode::Normal, true, "skip_normal"},  {GamePlayMode::Matching, false, "skip_matching"},
        {GamePlayMode::Hard, true, "skip_challenge"}, {GamePlayMode::Insane, true, "skip_challenge"},
        {GamePlayMode::Hard, false, "skip_normal"}, // not a challenge without the feature
    };
    GameState().isHaveTicket = true;
    for (const Case& c : cases) {
        group->gamePlayMode = c.mode;
        GameState().isHaveChallenge = c.isHaveChallenge;
        // Exactly one ticket per row: ending at zero means one was spent, and the next row cannot
        // pay with a leftover.
        Profile().ticket = 1;
        // Applies the new mode and flags to the buttons, so the press is made on the screen as the
        // player would see it in that mode.
        screen->UpdateUI();
        flow.clear();
        ASSERT_TRUE(IsShown(screen->btnSkip.Get())) << c.position;
        PressSkip();
        EXPECT_EQ(Profile().ticket, 0) << c.position;
        EXPECT_FALSE(services->IsShowingAd()) << c.position;
        // The ticket is taken and tracked before the skip is raised, and the helper count comes
        // last. No frame runs between the press and this check, so the whole chain happens inside
        // the click.
        EXPECT_EQ(flow,
                  (Names{TICKET_CHANGE, std::string("use_ticket:") + c.position, LEVEL_SKIP, HELPER_SKIP}))
            << c.position;
    }
    EXPECT_EQ(adsWatched, 0);
}

TEST_F(ScreenInGameSkipTest, WithoutATicketToSpendARewardedAdPaysWhenItEnds) {
    struct Case {
        bool isHaveTicket;
        int tickets;
    };
    // Two ways of having nothing to spend: three tickets with the feature off, and the feature on
    // with none left. The first must end with its three tickets untouched.
    const Case cases[] = {{false, 3}, {true, 0}};
    for (const Case& c : cases) {
        GameState().isHaveTicket = c.isHaveTicket;
        Profile().ticket = c.tickets;
        flow.clear();
        PressSkip();
        EXPECT_TRUE(services->IsShowingAd()) << c.tickets;
        EXPECT_TRUE(screen->IsSkipAdRunning()) << c.tickets;
        Frames(30); // half the ad: nothing paid yet
        EXPECT_TRUE(flow.empty()) << c.tickets;
        RunAd();
        // With an ad the skip itself comes first and the tracking after it, unlike the ticket
        // path, where the tracking push precedes the skip.
        EXPECT_EQ(flow, (Names{LEVEL_SKIP, HELPER_SKIP, "sra_position:skip_normal", "reward_ads_skip"}))
            << c.tickets;
        EXPECT_EQ(Profile().ticket, c.tickets) << c.tickets;
        EXPECT_FALSE(screen->IsSkipAdRunning()) << c.tickets;
    }
    EXPECT_EQ(adsWatched, 2);
}

TEST_F(ScreenInGameSkipTest, PressesDuringTheAdSkipOnce) {
    PressSkip();
    Frames(20);
    PressSkip();
    // Goes round the button, so the running ad has to be noticed by the handler as well.
    screen->OnClickSkip();
    Frames(20);
    PressSkip();
    RunAd();
    EXPECT_EQ(recorder->Count(LEVEL_SKIP), 1);
    EXPECT_EQ(recorder->Count(HELPER_SKIP), 1);
    EXPECT_EQ(adsWatched, 1);
    RunAd(); // no second ad was queued behind the first
    EXPECT_EQ(recorder->Count(LEVEL_SKIP), 1);
}

TEST_F(ScreenInGameSkipTest, AnAdThatNeverPaysLeavesTheLevelAndTheButtonAsTheyWere) {
    // No ad loaded: the hub's notice and no callback.
    services->Ads().SetRewardReady(false);
    // No ad starts and no callback arrives, so the running flag cannot wait for one to be
    // released. If it stayed set, the later presses in this test would be ignored.
    PressSkip();
    RunAd();
    EXPECT_TRUE(flow.empty());
    EXPECT_FALSE(screen->IsSkipAdRunning());

    // Closed before its end.
    services->Ads().SetRewardReady(true);
    PressSkip();
    Frames(10);
    // The close has to succeed, which shows that an ad was really running after ten frames.
    // Otherwise the empty flow below would prove nothing.
    ASSERT_TRUE(services->CloseAd());
    RunAd();
    EXPECT_TRUE(flow.empty());
    EXPECT_FALSE(screen->IsSkipAdRunning());

    // The next press still skips.
    PressSkip();
    RunAd();
    EXPECT_EQ(recorder->Count(LEVEL_SKIP), 1);
}

TEST_F(ScreenInGameSkipTest, AnAdThatEndsAfterItsLevelSkipsNothing) {
    // Two ways for the level to go away under a running ad. The paid skip belongs to the level it
    // was pressed in, so it must not end the one that comes after.
    const std::function<void()> leave[] = {
        [] { GameState().isGameOver = true; },   // lost while the ad ran
        [this] { screen->Init(2, true, true); }, // a new level started
    };
    for (const auto& step : leave) {
        // Undoes the first step before the second pass. With the level still over, the press would
        // be refused and no ad would start.
        GameState().isGameOver = false;
        PressSkip();
        Frames(10);
        step();
        RunAd();
        EXPECT_EQ(recorder->Count(LEVEL_SKIP), 0);
        EXPECT_FALSE(screen->IsSkipAdRunning());
    }
}

TEST_F(ScreenInGameSkipTest, DriveOutSkipForfeitsTheRoundaboutRewardOnlyWithTheOffer) {
    struct Case {
        bool isDriveOut, isHaveRoundaboutPopup, forfeits;
    };
    // Only a drive-out board with the offer puts a value in p0. In the other three rows p0 stays
    // empty, which is different from holding false, so receivers have to test for a value first.
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    GameState().isHaveTicket = true;
    for (const Case& c : cases) {
        SetBoard(c.isDriveOut);
        GameState().isHaveRoundaboutPopup = c.isHaveRoundaboutPopup;
        Profile().ticket = 1;
        // Cleared for each row, so LastSkip cannot return the skip of the row before.
        recorder->events.clear();
        PressSkip();
        const testsupport::RaisedEvent* skip = LastSkip();
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->param.p0.HasValue(), c.forfeits) << c.isDriveOut << c.isHaveRoundaboutPopup;
        if (c.forfeits) {
            EXPECT_TRUE(skip->param.p0.Get<bool>());
            EXPECT_EQ(skip->param.sender.GetObject<ScreenInGame>(), screen);
        }
        EXPECT_EQ(recorder->Names().back(), HELPER_SKIP);
    }
}

TEST_F(ScreenInGameSkipTest, IgnoredInTheTutorialOnceTheLevelIsOverAndWithTheHelicopterArmed) {
    const std::function<void(bool)> states[] = {
        [](bool on) { GameState().isInTutorial = on; },
        [](bool on) { GameState().isUsingHelicopter = on; },
        [](bool on) { GameState().isGameOver = on; },
        [this](bool on) {
            // The group recognises a finished level by its current screen, so the home screen is
            // named as the win screen and then made current. Switching off makes the in-game
            // screen current again.
            group->ui.screenLevelWin = [this]() -> engine::Component* { return home; };
            group->SetGameState(on ? static_cast<engine::Component*>(home) : screen);
        },
    };
    // Both ways of paying are tried, because each could take its price before the state is
    // checked: a ticket at once, an ad after its end.
    for (const bool isHaveTicket : {true, false}) {
        GameState().isHaveTicket = isHaveTicket;
        Profile().ticket = 2;
        for (size_t i = 0; i < std::size(states); ++i) {
            states[i](true);
            screen->OnClickSkip();
            // Runs long enough for an ad to pay out, so one started by mistake would show in the
            // flow or in the ad count.
            RunAd();
            EXPECT_TRUE(flow.empty()) << i << isHaveTicket;
            EXPECT_EQ(Profile().ticket, 2) << i;
            states[i](false);
        }
    }
    EXPECT_EQ(adsWatched, 0);
    PressSkip(); // with every state cleared the skip works again
    RunAd();
    EXPECT_EQ(recorder->Count(LEVEL_SKIP), 1);
}

TEST_F(ScreenInGameSkipTest, SkipSitsInTheBottomBandWithTheTagOfItsPrice) {
    engine::UI::Canvas::ForceUpdateCanvases();
    engine::UI::Button* skip = engine::UI::EventSystem::FindButton("Skip");
    ASSERT_EQ(skip, screen->btnSkip.Get());
    const engine::UI::Rect rect = RectTransform::Of(skip->gameObject())->WorldRect();
    // The skip's top edge may touch the lower edge of the board view but not cross it, so a tap on
    // the board cannot land on the button.
    EXPECT_LE(rect.yMax(), screen->gameView->WorldRect().y); // below the board, never over it
    EXPECT_GE(rect.y, 0.0f);
    EXPECT_TRUE(engine::UI::EventSystem::IsPointerOverGameObject(rect.center()));

    ASSERT_EQ(screen->adsObjs.size(), 2u);
    ASSERT_EQ(screen->ticketObjs.size(), 2u);
    const auto tagsShown = [this](const std::vector<engine::Handle<GameObject>>& tags) {
        return IsShown(tags[0].Get()); // the first tag of each list is the skip button's
    };
    EXPECT_TRUE(tagsShown(screen->adsObjs));
    EXPECT_FALSE(tagsShown(screen->ticketObjs));
    GameState().isHaveTicket = true;
    Profile().ticket = 1;
    // The ticket was written directly into the profile, so the tags change only when the screen is
    // told to read it again. One of the two tags shows at a time.
    screen->UpdateTicket();
    EXPECT_FALSE(tagsShown(screen->adsObjs));
    EXPECT_TRUE(tagsShown(screen->ticketObjs));
}

TEST_F(ScreenInGameSkipTest, SkipShowsOutsideTheDailyChallengeAndTheMatchModes) {
    struct Case {
        GamePlayMode mode;
        bool isHaveMatchGame, shown;
    };
    // With the match feature on, a normal level counts as a match mode and hides the skip, while
    // Hard keeps it. The daily challenge hides it even without the feature.
    const Case cases[] = {
        {GamePlayMode::Normal, false, true},          {GamePlayMode::Normal, true, false},
        {GamePlayMode::Matching, true, false},        {GamePlayMode::Hard, true, true},
        {GamePlayMode::DailyChallenge, false, false},
    };
    for (const Case& c : cases) {
        group->gamePlayMode = c.mode;
        GameState().isHaveMatchGame = c.isHaveMatchGame;
        screen->Show();
        EXPECT_EQ(IsShown(screen->btnSkip.Get()), c.shown) << static_cast<int>(c.mode) << c.isHaveMatchGame;
        // The second skip is the late offer. Showing the screen must leave it hidden in every
        // mode, until ShowBtnSkip brings it in.
        EXPECT_FALSE(IsShown(screen->btnSkip2.Get()));
    }
}

TEST_F(ScreenInGameSkipTest, LateOfferGrowsInWithTheMatchModeAndSkipsToo) {
    group->gamePlayMode = GamePlayMode::Hard;
    GameState().isHaveMatchGame = true;
    // The call has no effect in Hard, so it may be made for a level without first checking its
    // mode.
    screen->ShowBtnSkip();
    EXPECT_FALSE(IsShown(screen->btnSkip2.Get())); // not a match-mode level

    group->gamePlayMode = GamePlayMode::Normal;
    screen->Show();
    screen->ShowBtnSkip();
    EXPECT_TRUE(IsShown(screen->btnSkip2.Get()));
    // The button is active at once but starts at scale zero. Forty frames, about 0.7 seconds, are
    // enough for it to reach full size.
    EXPECT_FLOAT_EQ(screen->btnSkip2->transform()->localScale().x, 0.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(screen->btnSkip2->transform()->localScale().x, 1.0f);
    // Both skips answer to the same name. The second is found here because the first is hidden in
    // this mode.
    EXPECT_EQ(engine::UI::EventSystem::FindButton("Skip"), screen->btnSkip2.Get());

    GameState().isHaveTicket = true;
    Profile().ticket = 1;
    engine::UI::EventSystem::ExecuteClick(screen->btnSkip2->gameObject());
    EXPECT_EQ(flow, (Names{TICKET_CHANGE, "use_ticket:skip_normal", LEVEL_SKIP, HELPER_SKIP}));
}

// Stands for a traffic light.
class StubLight : public engine::Behaviour, public Zarvo::TrafficEscape::ITrafficLightHit {
public:
    void GetHit(Zarvo::TrafficEscape::Car&) override { ++hits; }
    int hits = 0;
};

TEST_F(ScreenInGameSkipTest, ARedLightDropsALostMoveLabel) {
    using namespace Zarvo::TrafficEscape;
    GameObject* te = group->trafficEscape->gameObject();
    auto* cars = te->AddComponent<CarsController>();
    // The cars reach the screen only through this callback, so the lost-move label can be checked
    // without any other wiring.
    cars->ui.minusMoveEffect = [this] { screen->MinusMoveEffect(); };
    auto* car = scene->CreateGameObject("Car_1", te->transform())->AddComponent<Car>();
    auto* light = scene->CreateGameObject("Light", te->transform())->AddComponent<StubLight>();
    GameObject* pill = Parent(screen->txtMovesLeft.Get());
    // Counts clones whether active or not. No frame runs between the two hits, so the first label
    // is still there when the second drops and the expected count is two.
    const auto clones = [pill] {
        int n = 0;
        for (engine::Transform* child : pill->transform()->children())
            n += child->gameObject()->name() == "MinusMove(Clone)" ? 1 : 0;
        return n;
    };
    for (const int collisionVer : {1, 2}) {
        GameState().CollisionVer = collisionVer;
        CarCollision::CarHitTrafficLight(*cars, *car, *light);
    }
    EXPECT_EQ(light->hits, 2);
    EXPECT_EQ(clones(), 2) << "every run of a red light drops the label";
}

// The boosters on a real board: two cars that drive off to the right, or a board whose only bulldozer a
// car blocks (the hint finds nothing there).
const char* const FREE_BOARD = "0,0,0,0\n"
                               "H,C-R-S-H,H,H\n"
                               "0,0,0,0\n"
                               "H,C-R-S-H,H,H\n"
                               "0,0,0,0\n"
                               "---\n";
const char* const NO_HINT_BOARD = "H,C-R-S-H,O-H,H,H,H\n"
                                  "0,0,0,0,0,0\n"
                                  "H,B-R-S-H,C-R-S-H,O-H,H\n"
                                  "---\n";

// A buy-booster popup that only records how it was opened.
class StubBuySkill : public engine::Behaviour, public Zarvo::IBuySkillPopup {
public:
    void Open(const Zarvo::SkillData& row, std::function<void()> onGoldShort) override {
        opened.push_back(row.RewardType);
        // The callback is kept but not run, so a test can check that one was handed over.
        goldShort = std::move(onGoldShort);
    }
    std::vector<Zarvo::RewardType> opened;
    std::function<void()> goldShort;
};

// Adds a playable traffic board with a camera to the skip fixture and links the cars back to the
// screen, so that a booster goes the whole way from the button to the vehicles. Build can be
// called again within a test to swap the board, and it also resets what has been recorded.
class ScreenInGameBoosterTest : public ScreenInGameSkipTest {
protected:
    void SetUp() override {
        ScreenInGameSkipTest::SetUp();
        using namespace Zarvo::TrafficEscape;
        TrafficEscapeTemplates::Register();
        TrafficEscapeGroup* te = group->trafficEscape.Get();
        {
            engine::Scene::BuildScope scope(*scene);
            builder = te->gameObject()->AddComponent<TrafficEscapeLevel>();
            cars = scene->CreateGameObject("CarsController", te->transform())->AddComponent<CarsController>();
            GameObject* cameraObject = scene->CreateGameObject("Main Camera", te->transform());
            cameraObject->SetTag("MainCamera");
            camera = cameraObject->AddComponent<engine::Camera>();
            CameraFit::SetupBoardCamera(*camera);
        }
        // The group is given its builder, car controller and camera before LocateGroup is called,
        // so it is complete by the time it can be looked up.
        te->trafficEscapeLevel = builder;
        te->carsController = cars;
        te->mainCamera = camera;
        te->LocateGroup();
        // Runs for a spawned level and fits the camera to that level's road tiles, so boards of
        // different sizes can share the one camera.
        builder->fitCameras = [this](TrafficEscapeLevel& level) {
            CameraFitContext context;
            CameraFit::AdjustCameraToLevelOf(*camera, level.listObject, level.ListRoadTile(), context);
        };
        // As the scene wires them.
        cars->ui.usingHelicopter = [this](bool isUsing) { screen->UsingHelicopter(isUsing); };
        cars->ui.setBtnHelperInteractable = [this](bool on) { screen->SetBtnHelperInteractable(on); };
        // A second listener beside the one in the base fixture, because that one drops most names
        // starting with "reward_". This one keeps each name in full, cut at the first space after
        // the prefix.
        m_PushId =
            engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
                if (m.rfind("PushEvent ", 0) == 0) pushes.push_back(m.substr(10, m.find(' ', 10) - 10));
            });
        // Last, because spawning uses the builder, the controller, the camera hook and the
        // callbacks set above.
        Build(FREE_BOARD);
    }
    void TearDown() override {
        // The listener writes into pushes, a member of this class, so it has to be gone before the
        // base fixture tears down the rest.
        engine::Debug::Unsubscribe(m_PushId);
        ScreenInGameSkipTest::TearDown();
    }

    void Build(const char* text) {
        using namespace Zarvo::TrafficEscape;
        group->trafficEscape->ClearCurrentLevel();
        // One frame between clearing and spawning lets the old board's objects go before the new
        // ones are made.
        Frames(1);
        TrafficEscapeLevel::SpawnOptions options;
        options.context.isCreateObstacle = true;
        // The spawn callback hands the new cars to the controller. A failed ASSERT returns from
        // Build only, so the test itself would carry on with the screen not initialised for the
        // board.
        ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), "T", 1, options,
                                        [this] { cars->OnSpawnLevel(); }));
        screen->Init(3, true, true);
        // The records are emptied after Init, so whatever spawning and initialising produced is
        // not counted against the first press of a test.
        flow.clear();
        pushes.clear();
        recorder->events.clear();
    }
    void Click(const engine::Handle<Zarvo::ButtonHelper>& button) {
        engine::UI::EventSystem::ExecuteClick(button->btn->gameObject());
    }
    // Returns a reference into the profile, so a test can both set and read the stock. Setting it
    // does not redraw the button. UpdateButtonHelper does that.
    int& Stock(Zarvo::SkillType type) { return Profile().SkillDict[type]; }
    std::vector<std::string> Hinted() const {
        std::vector<std::string> names;
        for (const auto& car : builder->listCar)
            if (car->isHint()) names.push_back(car->gameObject()->name());
        return names;
    }
    int Pushed(const std::string& name) const {
        return static_cast<int>(std::count(pushes.begin(), pushes.end(), name));
    }

    Zarvo::TrafficEscape::TrafficEscapeLevel* builder = nullptr;
    Zarvo::TrafficEscape::CarsController* cars = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::string> pushes; // every tracking event, by name

private:
    int m_PushId = 0;
};

TEST_F(ScreenInGameBoosterTest, TheButtonShowsTheStockOrHowTheNextOneIsPaid) {
    struct Case {
        int stock;
        bool isHaveShopSkill, stockBadge, adIcon, buyIcon;
    };
    // Any stock shows the badge alone, with or without the shop. At zero the ad icon takes its
    // place, and the shop adds the buy icon beside it. The count text is written in every row, so
    // it reads "0" behind a hidden badge.
    const Case cases[] = {
        {2, false, true, false, false},
        {0, false, false, true, false},
        {0, true, false, true, true}, // with the shop both show
        {1, true, true, false, false},
    };
    for (const Case& c : cases) {
        Stock(Zarvo::SkillType::Hint) = c.stock;
        GameState().isHaveShopSkill = c.isHaveShopSkill;
        screen->UpdateButtonHelper();
        EXPECT_EQ(IsShown(screen->btnHint->iconAvailable.Get()), c.stockBadge)
            << c.stock << c.isHaveShopSkill;
        EXPECT_EQ(IsShown(screen->btnHint->iconAds.Get()), c.adIcon) << c.stock << c.isHaveShopSkill;
        EXPECT_EQ(IsShown(screen->btnHint->iconAddSkill.Get()), c.buyIcon) << c.stock << c.isHaveShopSkill;
        EXPECT_EQ(screen->btnHint->txtHelperCount->text(), std::to_string(c.stock));
    }
}

TEST_F(ScreenInGameBoosterTest, AHelicopterFromTheStockArmsTheTargetModeAndTheTapLiftsTheVehicle) {
    Stock(Zarvo::SkillType::Helicopter) = 2;
    screen->UpdateButtonHelper();
    Click(screen->btnHelper);
    EXPECT_TRUE(GameState().isUsingHelicopter);
    // The booster is paid for on arming and not on the tap: two becomes one here and stays at one
    // when the vehicle is lifted below.
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 1);
    EXPECT_EQ(screen->btnHelper->txtHelperCount->text(), "1");
    EXPECT_EQ(recorder->Count("Service.PUSH_HELPER_PLANE"), 1);
    EXPECT_EQ(Pushed("use_helicopter"), 1);
    EXPECT_TRUE(IsShown(screen->helicopterGuide.Get()));
    EXPECT_TRUE(builder->listCar[0]->helper->activeSelf()) << "the targets show";
    EXPECT_FALSE(screen->btnRestart->interactable());
    // Armed: the screen's buttons are locked, so nothing is paid twice.
    EXPECT_EQ(engine::UI::EventSystem::FindButton("Helicopter"), nullptr);
    Click(screen->btnHelper);
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 1);

    Zarvo::TrafficEscape::Car& car = *builder->listCar[0];
    // While armed, a tap lifts the vehicle instead of driving it. It also ends the mode through
    // the callback wired in SetUp, which unlocks the screen and hides the targets on the other
    // car.
    cars->OnTapCar(car);
    EXPECT_TRUE(car.isGetOut);
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_FALSE(IsShown(screen->helicopterGuide.Get()));
    EXPECT_FALSE(builder->listCar[1]->helper->activeSelf());
    EXPECT_TRUE(screen->btnRestart->interactable());
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 1);

    // The last vehicle lifted: nothing is left for a booster.
    Click(screen->btnHelper);
    cars->OnTapCar(*builder->listCar[1]);
    // Two boosters for two vehicles: the stock has gone from 2 to 1 to 0.
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 0);
    EXPECT_TRUE(screen->btnRestart->interactable());
    EXPECT_FALSE(screen->btnHelper->btn->interactable());
    EXPECT_FALSE(screen->btnHint->btn->interactable());
}

TEST_F(ScreenInGameBoosterTest, WithoutStockARewardedAdPaysTheBoosterWhenItEnds) {
    GameState().isHaveShopSkill = false;
    Stock(Zarvo::SkillType::Helicopter) = 0;
    Stock(Zarvo::SkillType::Hint) = 0;

    Click(screen->btnHelper);
    EXPECT_TRUE(services->IsShowingAd());
    EXPECT_FALSE(GameState().isUsingHelicopter) << "armed only when the ad ends";
    RunAd();
    EXPECT_TRUE(GameState().isUsingHelicopter);
    // The ad pays for this use directly, so the count starts and ends at zero.
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 0);
    // Read from pushes, because the ordered flow leaves this name out. That is why the flow below
    // holds nothing but the position.
    EXPECT_EQ(Pushed("reward_ads_helicopter"), 1);
    EXPECT_EQ(flow, (Names{"sra_position:remove"}));
    // Ends the armed mode by hand. While it is on, the hint button is locked and the second half
    // of the test could not press it.
    screen->UsingHelicopter(false);

    flow.clear();
    Click(screen->btnHint);
    // Nothing is marked while the ad runs. The hint appears when it ends.
    EXPECT_TRUE(Hinted().empty());
    RunAd();
    EXPECT_EQ(Hinted(), (std::vector<std::string>{"C_1_3"}));
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 0);
    EXPECT_EQ(recorder->Count("Service.PUSH_HELPER_LIGHTBULB"), 1);
    EXPECT_EQ(Pushed("reward_ads_hint"), 1);
    EXPECT_EQ(flow, (Names{"sra_position:hint"}));
    EXPECT_EQ(adsWatched, 2);
}

TEST_F(ScreenInGameBoosterTest, AHintFromTheStockIsSpentOnlyWhenTheBoardHasOne) {
    Stock(Zarvo::SkillType::Hint) = 2;
    Click(screen->btnHint);
    EXPECT_EQ(Hinted(), (std::vector<std::string>{"C_1_3"}));
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 1);
    EXPECT_EQ(recorder->Count("Service.PUSH_HELPER_LIGHTBULB"), 1);
    EXPECT_EQ(Pushed("use_hint"), 1);
    Click(screen->btnHint); // one shows already
    // A second press finds the hint still on show and must cost nothing, so the stock stays at
    // one.
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 1);

    Build(NO_HINT_BOARD);
    Click(screen->btnHint);
    EXPECT_TRUE(Hinted().empty());
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 1);
    // Build emptied both records, so these checks cover just the press on the board without a
    // hint: it raises no event and sends no tracking at all.
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_TRUE(pushes.empty());
}

TEST_F(ScreenInGameBoosterTest, AHintPaidByAnAdThatTheBoardCannotGiveGoesIntoTheStock) {
    Stock(Zarvo::SkillType::Hint) = 0;
    Build(NO_HINT_BOARD);
    Click(screen->btnHint);
    // The ad starts although this board has no hint to give. That is found out only when the ad
    // has ended, so the booster already paid for needs somewhere to go.
    ASSERT_TRUE(services->IsShowingAd());
    RunAd();
    EXPECT_TRUE(Hinted().empty());
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 1) << "the watched ad is not lost";
    EXPECT_EQ(screen->btnHint->txtHelperCount->text(), "1");
    EXPECT_TRUE(IsShown(screen->btnHint->iconAvailable.Get()));
    // The use is not reported, because no hint was given. The stock went from 0 to 1 and was saved
    // instead.
    EXPECT_EQ(recorder->Count("Service.PUSH_HELPER_LIGHTBULB"), 0);
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 1) << "kept at once";
}

TEST_F(ScreenInGameBoosterTest, ABoosterWhoseAdEndsAfterItsLevelIsKeptInStock) {
    Stock(Zarvo::SkillType::Helicopter) = 0;
    Click(screen->btnHelper);
    Frames(10);
    // Set after ten frames, with the ad still running. A skip paid too late is dropped, but a
    // booster can be used in a later level, so it goes into the stock: 0 becomes 1.
    GameState().isGameOver = true; // lost while the ad ran
    RunAd();
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 1);
    EXPECT_EQ(recorder->Count("Service.PUSH_HELPER_PLANE"), 0);
}

TEST_F(ScreenInGameBoosterTest, PressesThatDoNothing) {
    Stock(Zarvo::SkillType::Helicopter) = 1;
    Stock(Zarvo::SkillType::Hint) = 1;
    // With one of each booster in stock a press would be paid for at once, so an unchanged stock
    // shows that the state was checked before anything was taken.
    const std::function<void(bool)> states[] = {
        [](bool on) { GameState().isInTutorial = on; },
        [](bool on) { GameState().isGameOver = on; },
        [this](bool on) { // every vehicle on its way
            for (const auto& car : builder->listCar)
                car->isMoving = on;
        },
    };
    for (size_t i = 0; i < std::size(states); ++i) {
        states[i](true);
        // Both handlers are called directly, so the outcome does not rest on whether the buttons
        // happen to be locked in that state.
        screen->OnClickHelicopter();
        screen->OnClickHint();
        RunAd();
        EXPECT_FALSE(GameState().isUsingHelicopter) << i;
        EXPECT_TRUE(Hinted().empty()) << i;
        EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 1) << i;
        EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 1) << i;
        states[i](false);
    }
    EXPECT_EQ(adsWatched, 0);
    EXPECT_TRUE(pushes.empty());
}

TEST_F(ScreenInGameBoosterTest, WithTheShopsBoostersAnEmptyStockOpensTheBuyPopupForThatBooster) {
    GameState().isHaveShopSkill = true;
    Stock(Zarvo::SkillType::Helicopter) = 0;
    Stock(Zarvo::SkillType::Hint) = 0;
    auto shop = std::make_shared<Zarvo::ShopConfig>();
    // One shop row for each booster. The popup records the type of the row it was opened with,
    // which shows that each button picked its own.
    for (const Zarvo::RewardType type : {Zarvo::RewardType::Hint, Zarvo::RewardType::Helicopter}) {
        Zarvo::SkillData row;
        row.RewardType = type;
        shop->SkillDatas.push_back(row);
    }
    Zarvo::Pool::Set<Zarvo::ShopConfig>(shop);
    StubBuySkill* popup = scene->CreateGameObject("PopupBuySkill")->AddComponent<StubBuySkill>();
    Zarvo::Pool::Set<Zarvo::IBuySkillPopup>(popup);

    Click(screen->btnHelper);
    Click(screen->btnHint);
    EXPECT_EQ(popup->opened,
              (std::vector<Zarvo::RewardType>{Zarvo::RewardType::Helicopter, Zarvo::RewardType::Hint}));
    // The popup replaces the ad as the button's answer to an empty stock, although the button
    // still shows the ad icon in this case.
    EXPECT_FALSE(services->IsShowingAd());
    EXPECT_FALSE(GameState().isUsingHelicopter);
    EXPECT_TRUE(popup->goldShort) << "what a purchase with too little gold does";
}

TEST_F(ScreenInGameBoosterTest, TheDailyPuzzleSkipIsPaidByAnAdEvenWithATicket) {
    GameState().isHaveTicket = true;
    Profile().ticket = 2;
    // Switched on by hand, since this level would not show the puzzle skip. The test is about the
    // press alone.
    screen->btnSkipPuzzle->gameObject()->SetActive(true);
    engine::UI::EventSystem::ExecuteClick(screen->btnSkipPuzzle->gameObject());
    // A ticket would have paid within the click, so an empty flow at this point already shows that
    // the two tickets were passed over.
    EXPECT_TRUE(flow.empty());
    RunAd();
    EXPECT_EQ(flow, (Names{LEVEL_SKIP, HELPER_SKIP, "sra_position:skip_puzzle", "reward_ads_skip"}));
    EXPECT_EQ(Profile().ticket, 2);
    const testsupport::RaisedEvent* skip = LastSkip();
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->param.p0.HasValue());
}

TEST_F(ScreenInGameBoosterTest, TheBoostersSitInTheBottomCornersBesideTheSkip) {
    engine::UI::Canvas::ForceUpdateCanvases();
    const engine::UI::Rect view = screen->gameView->WorldRect();
    const engine::UI::Rect skip = RectTransform::Of(screen->btnSkip->gameObject())->WorldRect();
    const engine::UI::Rect helicopter = RectTransform::Of(screen->btnHelper->gameObject())->WorldRect();
    const engine::UI::Rect hint = RectTransform::Of(screen->btnHint->gameObject())->WorldRect();
    for (const engine::UI::Rect& r : {helicopter, hint}) {
        EXPECT_LE(r.yMax(), view.y); // below the board
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.xMax(), 540.0f);
        EXPECT_TRUE(engine::UI::EventSystem::IsPointerOverGameObject(r.center()));
    }
    // The helicopter lies left of the skip and the hint right of it. The edges may touch but not
    // overlap, so a press on one cannot reach its neighbour.
    EXPECT_LE(helicopter.xMax(), skip.x);
    EXPECT_GE(hint.x, skip.xMax());
    EXPECT_EQ(engine::UI::EventSystem::FindButton("Helicopter"), screen->btnHelper->btn.Get());
    EXPECT_EQ(engine::UI::EventSystem::FindButton("Hint"), screen->btnHint->btn.Get());
}

// The shop's buy-booster popup over the in-game screen, with the shipped booster rows.
class PopupBuySkillTest : public ScreenInGameBoosterTest {
protected:
    void SetUp() override {
        ScreenInGameBoosterTest::SetUp();
        // The shop rows come from the resource directory, so the prices in these tests follow the
        // configuration files and change with them.
        auto shop =
            std::make_shared<Zarvo::ShopConfig>(Zarvo::ConfigLoader(TE_RESOURCE_DIR).LoadShopConfig());
        Zarvo::Pool::Set<Zarvo::ShopConfig>(shop);
        {
            engine::Scene::BuildScope scope(*scene);
            popup = Zarvo::App::BuildPopupBuySkill(Zarvo::App::UiKit::Node(canvasObject, "Popups"));
            warning = scene->CreateGameObject("PopupWarningGold", canvasObject->transform())
                          ->AddComponent<Zarvo::PopupWarningGold>();
            warning->gameObject()->SetActive(false);
        }
        popup->LocateScreen();
        // The popup, the warning and the in-game screen do not hold links to each other here. The
        // pool is where they are found.
        Zarvo::Pool::Set<Zarvo::PopupWarningGold>(warning);
        Zarvo::Pool::Set<ScreenInGame>(screen);
        // The shop is on and both stocks are empty, the state in which a booster button opens the
        // popup. The tests can therefore start with a single press.
        GameState().isHaveShopSkill = true;
        Stock(Zarvo::SkillType::Helicopter) = 0;
        Stock(Zarvo::SkillType::Hint) = 0;
    }
    // False when no button of that name can be pressed, so a test can assert that the popup really
    // offered it.
    bool ClickPopup(const std::string& name) {
        engine::UI::Button* button = engine::UI::EventSystem::FindButton(name);
        return button && engine::UI::EventSystem::ExecuteClick(button->gameObject());
    }

    Zarvo::PopupBuySkill* popup = nullptr;
    Zarvo::PopupWarningGold* warning = nullptr;
};

TEST_F(PopupBuySkillTest, GoldBuysTheBoosterAtTheRowsPrices) {
    Profile().gold = 500;
    Click(screen->btnHint);
    Frames(30);
    ASSERT_TRUE(IsShown(popup));
    EXPECT_FALSE(services->IsShowingAd());
    const Zarvo::ItemShopSkill& item = *popup->itemShopSkill;
    EXPECT_EQ(item.txtTitle->text(), "GET HINT");
    EXPECT_EQ(item.txtNormal->text(), "Get Hint x1");
    EXPECT_EQ(item.txtMultiply->text(), "Get Hint x5");
    // 60 a hint; five for 300 less 20 %.
    EXPECT_EQ(item.txtPriceNormal->text(), "60");
    EXPECT_EQ(item.txtPriceMultiply->text(), "240");

    ASSERT_TRUE(ClickPopup("BuyNormal"));
    // 500 less 60 leaves 440, and the pack of five then takes 240 and leaves 200. The stock goes
    // from 0 to 1 to 6.
    EXPECT_EQ(Profile().gold, 440);
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 1);
    EXPECT_EQ(screen->btnHint->txtHelperCount->text(), "1") << "the in-game button counts it at once";
    ASSERT_TRUE(ClickPopup("BuyMultiply"));
    EXPECT_EQ(Profile().gold, 200);
    EXPECT_EQ(Stock(Zarvo::SkillType::Hint), 6);
    EXPECT_EQ(item.txtCount->text(), "6");
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 2) << "a purchase is kept at once";
    EXPECT_EQ(item.txtPriceMultiply->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "200 < 240";
    // 200 gold still covers the single price of 60, so the two prices are coloured independently
    // of each other.
    EXPECT_EQ(item.txtPriceNormal->color(), engine::Color::White());
}

TEST_F(PopupBuySkillTest, TooLittleGoldChargesNothingAndSaysSo) {
    // Ten short of the helicopter's price of 100, so the purchase has to be refused as a whole:
    // gold and stock both stay as they were.
    Profile().gold = 90;
    Click(screen->btnHelper);
    Frames(30);
    ASSERT_TRUE(IsShown(popup));
    EXPECT_EQ(popup->itemShopSkill->txtTitle->text(), "GET HELICOPTER");
    ASSERT_TRUE(ClickPopup("BuyNormal")); // 100 gold
    EXPECT_EQ(Profile().gold, 90);
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 0);
    EXPECT_TRUE(IsShown(warning)) << "the not-enough-gold notice";
    EXPECT_FALSE(GameState().isUsingHelicopter);
}

TEST_F(PopupBuySkillTest, TheFreeAdGivesOneBoosterAndTheInGameButtonUsesIt) {
    GameState().isHaveFreeSkillAds = true;
    Click(screen->btnHelper);
    Frames(30);
    ASSERT_TRUE(IsShown(popup->btnAds.Get()));
    EXPECT_EQ(popup->txtAds->text(), "Use Helicopter");
    ASSERT_TRUE(ClickPopup("UseAd"));
    RunAd();
    EXPECT_TRUE(GameState().isUsingHelicopter);
    EXPECT_EQ(Stock(Zarvo::SkillType::Helicopter), 0) << "given, then spent by the press";
    // The ad's position is tracked first. The ordinary use of a booster from the stock follows,
    // because the popup adds one and then lets the in-game button spend it: 0 to 1 to 0.
    EXPECT_EQ(flow, (Names{"sra_position:PopupBuySkill", "use_helicopter"}));
    Frames(30);
    EXPECT_FALSE(IsShown(popup));

    // Without the feature the popup offers no ad.
    screen->UsingHelicopter(false);
    GameState().isHaveFreeSkillAds = false;
    Click(screen->btnHint);
    Frames(30);
    EXPECT_TRUE(IsShown(popup));
    EXPECT_FALSE(IsShown(popup->btnAds.Get()));
}

} // namespace

namespace {

TEST_F(ScreenInGameTest, ARunningDriveOutLimitShowsInTheLevelLabelAsMinutesAndSeconds) {
    screen->SetActive(true);
    screen->Init(5, false, true);
    auto* timer =
        scene->CreateGameObject("LevelTimerController")->AddComponent<Zarvo::LevelTimerController>();
    timer->LocateController();
    Frames(1);
    // The timer exists but is not counting, so it must leave the ordinary level text in place.
    EXPECT_EQ(screen->txtLevel->text(), "Level 5") << "no limit runs";
    // Both the feature flag and the counting state are set before the label is expected to show
    // the time.
    GameState().isHaveTimerDriveOut = true;
    timer->isStartCounting = true;
    // 101 seconds is one minute and 41 seconds. Both parts are padded to two digits, so 9.5
    // seconds reads "00:09" and ten full minutes read "10:00".
    const std::pair<float, const char*> cases[] = {{101.0f, "01:41"}, {9.5f, "00:09"}, {600.0f, "10:00"}};
    for (const auto& [left, text] : cases) {
        timer->SetTime(left);
        // The label is refreshed as frames run, not by SetTime, so one frame is needed before
        // reading it.
        Frames(1);
        EXPECT_EQ(screen->txtLevel->text(), text) << left;
    }
}

} // namespace
