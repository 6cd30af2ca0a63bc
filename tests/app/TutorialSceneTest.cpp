// The tutorials in the game's own scene: the hand over the first levels, its end on the pointed move or
// without a target, and level starts that leave nothing of the tutorial before.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ConfigParts.h"
#include "app/SceneAssembly.h"
#include "core/data/ConfigLoader.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerLoop.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenTutorialObstacle.h"
#include "flow/TutorialController.h"
#include "flow/UITutorial.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::EventController;
using Zarvo::TutorialController;

// Plays level starts, moves and skips in the game's scene inside the test process, and checks
// three things that change together: the hand, the tutorial flag and the lock on the in-game
// buttons. A test starts a level, raises the event a real move or skip would raise, and steps
// frames so that waiting routines can react. The tutorial controller holds the state between these
// steps, and its table of waits must be empty once a tutorial has ended.
class TutorialSceneTest : public testsupport::GameSceneTest {
protected:
    // The base goes first because the controller is looked up among those of the scene it sets up.
    void SetUp() override {
        GameSceneTest::SetUp();
        tutorials = Zarvo::Controllers::Get<TutorialController>();
        ASSERT_NE(tutorials, nullptr);
    }

    // The whole parent chain has to be active, so a hand under a hidden parent counts as not
    // shown. Before any overlay exists the answer is false.
    bool IsHandShown() const {
        return tutorials->uiTutorial && tutorials->uiTutorial->gameObject()->activeInHierarchy();
    }
    static bool IsInTutorial() { return Zarvo::_BaseBehaviour::Game()->isInTutorial; }
    // A missing screen or button also gives false, so a true result proves that the button is
    // there and takes clicks.
    static bool IsRestartUsable() {
        const Zarvo::ScreenInGame* screen = Zarvo::UIGroup::ScreenInGame();
        return screen && screen->btnRestart && screen->btnRestart->IsInteractable();
    }
    glm::vec2 HandAt() const { return tutorials->uiTutorial->tutorialHand->anchoredPosition(); }

    // Borrowed from the scene and looked up again for each test; the fixture does not own it.
    TutorialController* tutorials = nullptr;
};

TEST_F(TutorialSceneTest, TheSecondLevelPointsAtAVehicleAndItsMoveEndsTheTutorial) {
    StartLevel(2);
    ASSERT_TRUE(IsHandShown());
    EXPECT_TRUE(IsInTutorial());
    EXPECT_FALSE(IsRestartUsable()) << "the in-game buttons wait for the move";

    // A move of some other kind changes nothing; the pointed kind ends it.
    EventController::RaiseEvent(TutorialController::DRIVE_OUT_CAR_MOVE);
    // The event only ends the wait; the routine behind it goes on in later frames. The same two
    // frames are given to the wrong event, so both kinds get an equal chance to act.
    Frames(2);
    EXPECT_TRUE(IsHandShown());
    EventController::RaiseEvent(TutorialController::TRAFFIC_ESCAPE_CAR_MOVE);
    Frames(2);
    EXPECT_FALSE(IsHandShown());
    EXPECT_FALSE(IsInTutorial());
    EXPECT_TRUE(IsRestartUsable());
}

TEST_F(TutorialSceneTest, TheHandPointsOnTheFirstLevelsByWhetherTheGameHasRoundabouts) {
    struct Case {
        const char* name;
        int level;
        int difficultyVer;
        bool isHand;
        bool isDriveOut;
    };
    // The hand follows the kind of level as well as its number. With version 1, level 1 is a
    // roundabout and level 2 the first board, and both get a hand. With version 3, level 1 is
    // already a board, so its hand is the only one and level 2 has none.
    const Case cases[] = {
        {"level 1 points at a roundabout car", 1, 1, true, true},
        {"level 1 without roundabouts points at a board vehicle", 1, 3, true, false},
        {"level 2 points at a board vehicle", 2, 1, true, false},
        {"level 2 without roundabouts has no hand", 2, 3, false, false},
        {"level 3 has none", 3, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version must be set before the level starts, because it decides which kind of level
        // is built. It stays set in the shared game object, so every case writes its own.
        Zarvo::_BaseBehaviour::Game()->difficultyVer = c.difficultyVer;
        StartLevel(c.level);
        const bool isDriveOut = Zarvo::_BaseBehaviour::GamePlay()->isLevelDriveOut;
        if (isDriveOut) {
            // The hand waits until the roundabout's cars have stopped.
            const Zarvo::DriveOut::CarsController* cars =
                Zarvo::_BaseBehaviour::DriveOutLevel()->carsController.Get();
            ASSERT_NE(cars, nullptr);
            // Cars must be moving at this point, or the missing hand below would not show that it
            // waits for them.
            ASSERT_GT(cars->MovingCarsCount(), 0) << "the ring cars drive in at the start";
            EXPECT_FALSE(IsHandShown());
            // The limit of 600 frames turns a ring that never settles into a failed check instead
            // of an endless loop.
            for (int i = 0; i < 600 && cars->MovingCarsCount() > 0; ++i)
                Frames(1);
            ASSERT_EQ(cars->MovingCarsCount(), 0);
            // One more frame lets the waiting routine see that the count has reached zero and show
            // the hand.
            Frames(1);
        }
        EXPECT_EQ(IsHandShown(), c.isHand);
        EXPECT_EQ(IsInTutorial(), c.isHand);
        EXPECT_EQ(IsRestartUsable(), !c.isHand);
        EXPECT_EQ(isDriveOut, c.isDriveOut);
    }
}

TEST_F(TutorialSceneTest, NoVehicleToPointAtSkipsTheHandAndUnlocksTheButtons) {
    // The lookup is a replaceable function. Returning null acts as a board with nothing to point
    // at, and it has to be in place before the level starts and asks for a car.
    tutorials->getMovableCar = [] { return nullptr; };
    StartLevel(2);
    EXPECT_FALSE(IsHandShown());
    EXPECT_FALSE(IsInTutorial());
    EXPECT_TRUE(IsRestartUsable());
    EXPECT_TRUE(tutorials->m_DictYieldWait.empty()) << "nothing is left waiting for a move";
}

TEST_F(TutorialSceneTest, ALevelStartEndsTheTutorialOfTheLevelBefore) {
    struct Case {
        const char* name;
        int first;
        int next;
    };
    const Case cases[] = {
        {"the hand of level 2, then level 3", 2, 3},
        {"the drive-out hand of level 1, then level 3", 1, 3},
        {"level 2 started again", 2, 2},
        {"the drive-out hand of level 1, then the hand of level 2", 1, 2},
    };
    // The cases run on in one scene with no reset between them, so each begins on what the case
    // before left. The clean state checked at the end of the loop is also the start of the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(c.first);
        StartLevel(c.next);
        Frames(240); // the cars of a roundabout stop; a routine left running would show its hand now
        // Level 2 brings a hand of its own, so it is checked and then ended by a move. After that,
        // both kinds of case share the final checks.
        if (c.next == 2) {
            ASSERT_TRUE(IsHandShown());
            EXPECT_TRUE(IsInTutorial());
            EXPECT_FALSE(IsRestartUsable());
            // Exactly one wait may be left. When level 2 follows level 2, a second entry would
            // mean that the first start's wait had outlived it.
            EXPECT_EQ(tutorials->m_DictYieldWait.size(), 1u);
            EventController::RaiseEvent(TutorialController::TRAFFIC_ESCAPE_CAR_MOVE);
            Frames(2);
        }
        EXPECT_FALSE(IsHandShown());
        EXPECT_FALSE(IsInTutorial());
        EXPECT_TRUE(IsRestartUsable());
        EXPECT_TRUE(tutorials->m_DictYieldWait.empty());
    }
}

TEST_F(TutorialSceneTest, ASkipEndsTheHandOnlyOnTheFirstThreeLevels) {
    StartLevel(2);
    ASSERT_TRUE(IsHandShown());
    EventController::RaiseEvent(Zarvo::GameController::LEVEL_SKIP, Zarvo::EventParam());
    Frames(1);
    EXPECT_FALSE(IsHandShown());
    EXPECT_TRUE(IsRestartUsable());

    // Past the first three levels a skip leaves the overlay as it is.
    StartLevel(4);
    // Level 4 has no hand of its own, so the overlay is shown directly to give the skip something
    // it could wrongly hide.
    Zarvo::UITutorial& hand = *tutorials->uiTutorial;
    hand.ShowTutorial(tutorials->tutCanvas.Get(), Zarvo::_BaseBehaviour::TrafficEscape()->MainCamera(),
                      glm::vec3(0.0f));
    EventController::RaiseEvent(Zarvo::GameController::LEVEL_SKIP, Zarvo::EventParam());
    EXPECT_TRUE(IsHandShown());
}

TEST_F(TutorialSceneTest, NoTutorialInChallengePuzzleOrMatchModes) {
    Zarvo::Game& game = *Zarvo::_BaseBehaviour::Game();
    // Every feature switch is on, so a missing tutorial can only be due to the mode.
    game.isHaveChallenge = true;
    game.isHaveMatchGame = true;
    game.isHaveObstacle = true;
    const auto* obstacles = Zarvo::Pool::Find<Zarvo::ScreenTutorialObstacle>();
    ASSERT_NE(obstacles, nullptr);
    for (const Zarvo::GamePlayMode mode :
         {Zarvo::GamePlayMode::Hard, Zarvo::GamePlayMode::Barrier, Zarvo::GamePlayMode::Matching}) {
        // These are the levels where normal mode would show the hand and the obstacle explanation.
        for (const int level : {2, Zarvo::TutorialController::LEVEL_OBSTACLE}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " at " + std::to_string(level));
            Zarvo::_BaseBehaviour::PlayerData()->level = level;
            Zarvo::_BaseBehaviour::GamePlay()->gamePlayMode = mode;
            // Level and mode are written first because this event starts the game with whatever
            // they hold at that moment.
            EventController::RaiseEvent(Zarvo::GameController::NEW_GAME);
            Frames(2);
            EXPECT_FALSE(IsHandShown());
            EXPECT_FALSE(IsInTutorial());
            EXPECT_FALSE(obstacles->gameObject()->activeInHierarchy());
        }
    }
}

TEST_F(TutorialSceneTest, TheObstacleScreenPlaysUntilGotItUnlessABoardWasLeftPartlyPlayed) {
    Zarvo::Game& game = *Zarvo::_BaseBehaviour::Game();
    game.isHaveObstacle = true;
    auto* screen = Zarvo::Pool::Find<Zarvo::ScreenTutorialObstacle>();
    ASSERT_NE(screen, nullptr);

    // A saved partly played board (the saga map keeps the cars already out) shows no explanation.
    game.isHaveSagaMap = true;
    Zarvo::_BaseBehaviour::PlayerData()->lstCarsOut = {"C_1_1"};
    StartLevel(Zarvo::TutorialController::LEVEL_OBSTACLE);
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());

    // The cleared list is the only thing changed between the two starts, so the saved car alone
    // accounts for the different outcome.
    Zarvo::_BaseBehaviour::PlayerData()->lstCarsOut.clear();
    StartLevel(Zarvo::TutorialController::LEVEL_OBSTACLE);
    ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Zarvo::_BaseBehaviour::GamePlay()->IsPlaying()) << "the board waits behind the screen";
    // The start position is taken before any frame is stepped, so the later comparison measures
    // real movement and not a fixed place on the screen.
    const float x0 = screen->bulldozer->anchoredPosition().x;
    Frames(20);
    EXPECT_GT(screen->bulldozer->anchoredPosition().x, x0) << "the bulldozer drives across";

    // The click goes through the event system, so the button's own handler closes the screen, and
    // the 60 frames leave time for it to finish.
    engine::UI::EventSystem::ExecuteClick(screen->btnGotIt->gameObject());
    Frames(60);
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
    // Kill returns how many tweens it stopped, so 0 means none with this id was still running. It
    // is asked only after the closing frames, since the call would itself end any that were left.
    EXPECT_EQ(engine::Tweens::Kill(Zarvo::ScreenTutorialObstacle::TWEEN_ID), 0) << "its loops end with it";
    EXPECT_TRUE(Zarvo::_BaseBehaviour::GamePlay()->IsPlaying()) << "the board takes taps again";
}

} // namespace
