// The settings and level-flow popups through the program's own run, with the feature switches the A/B
// tests would set: a settings change kept across a restart of the program (and saved at the click, not
// at the end of the run), pause from the in-game screen holding the board, and the retry-milestone
// warning closing before the new level starts, the first boss-match level's explanation of the row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "core/framework/Pool.h"
#include "core/ui/ButtonSwitch.h"
#include "core/ui/Popups.h"
#include "core/ui/UIGroup.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "flow/GamePlayGroup.h"
#include "flow/LevelTimerController.h"
#include "flow/PopupRetryMilestone.h"
#include "flow/PopupSetting.h"
#include "flow/PopupTutorialMatchLevel.h"
#include "flow/ScreenInGame.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "services/ServicesController.h"
#include "tests/support/Golden.h"
#include "tests/support/ScratchTest.h"
#include "tests/support/StoredProfile.h"

namespace {

using testsupport::ExpectGolden;

// Runs a check at the end of every frame.
class FrameProbe : public engine::Behaviour {
public:
    std::function<void()> onFrame;
    void LateUpdate() override {
        if (onFrame) onFrame();
    }
};

class PopupsProgramTest : public testsupport::QuietScratchTest {
protected:
    struct Result {
        int code = -1;
        std::string out;
    };
    // A headless run of level 2 (or the given level) on the profile in dir/data with the given switches.
    Result Run(const std::string& script, int frames, const std::function<void(Zarvo::Game&)>& switches,
               const std::function<void(engine::Scene&)>& probes = {}, int level = 2,
               const std::filesystem::path& screenshot = {}) {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file, std::ios::out | std::ios::trunc) << script;
        Zarvo::App::RunOptions options;
        options.headless = true;
        options.printEvents = true;
        options.frames = frames;
        options.level = level;
        options.script = file;
        options.screenshot = screenshot;
        options.dataDir = dir / "data";
        options.resourceDir = TE_RESOURCE_DIR;
        options.onGameState = [&](Zarvo::Game& game) { switches(game); };
        options.onSceneBuilt = [&](engine::Scene& scene) {
            if (probes) probes(scene);
        };
        ::testing::internal::CaptureStdout();
        Result r;
        r.code = Zarvo::App::Run(options);
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    }
    static Zarvo::PopupSetting* PauseMenu() {
        const Zarvo::UIGroup* ui = Zarvo::Pool::Find<Zarvo::UIGroup>();
        return ui && ui->Popups ? ui->Popups->PopupSetting() : nullptr;
    }
};

const auto WITH_SETTINGS = [](Zarvo::Game& game) { game.isHaveSetting = true; };
// The first levels' tutorial hand locks the in-game buttons until its vehicle moves.
constexpr int LEVEL_PAST_TUTORIAL = 3;

TEST_F(PopupsProgramTest, ASettingsChangeIsSavedAtTheClickAndShownAfterARestart) {
    // The sound and vibration switches flipped off in the pause menu; the profile in the store is read in
    // the run itself, a second after the clicks, long before the run's own save at its end.
    std::optional<Zarvo::PlayerSecret> storedDuringRun;
    const Result first = Run(
        "at 0.5 click Pause\nat 1 click Sound\nat 1.2 click Vibration\n", 180, WITH_SETTINGS,
        [&](engine::Scene& scene) {
            auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
            probe->onFrame = [&storedDuringRun] {
                if (storedDuringRun || engine::Time::realtimeSinceStartup() < 2.2) return;
                Zarvo::SecurePlayerPrefsModule store(nullptr);
                Zarvo::PlayerSecret profile;
                if (store.GetObjectOverwrite("PlayerData", profile)) storedDuringRun = profile;
            };
        },
        LEVEL_PAST_TUTORIAL);
    ASSERT_EQ(first.code, Zarvo::App::EXIT_OK) << first.out;
    ASSERT_TRUE(storedDuringRun.has_value());
    EXPECT_FALSE(storedDuringRun->isHaveSound);
    EXPECT_FALSE(storedDuringRun->isHaveVibrate);
    EXPECT_TRUE(storedDuringRun->isHaveEmote);

    // The next run opens the menu on the saved switches: that is the picture of the finished popup.
    std::vector<std::string> states;
    const std::filesystem::path shot = dir / "settings.png";
    const Result second = Run(
        "at 0.5 click Pause\n", 90, WITH_SETTINGS,
        [&](engine::Scene& scene) {
            auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
            probe->onFrame = [&states] {
                Zarvo::PopupSetting* menu = PauseMenu();
                if (!menu || !menu->gameObject()->activeInHierarchy()) return;
                states.clear();
                for (const auto* sw : {menu->btnSound.Get(), menu->btnVibrate.Get(), menu->btnEmote.Get()})
                    states.push_back(sw->transform()
                                         ->Find("State")
                                         ->gameObject()
                                         ->GetComponent<engine::UI::Text>()
                                         ->text());
            };
        },
        LEVEL_PAST_TUTORIAL, shot);
    ASSERT_EQ(second.code, Zarvo::App::EXIT_OK) << second.out;
    EXPECT_EQ(states, (std::vector<std::string>{"OFF", "OFF", "ON"}));
    ExpectGolden(shot, "settings.png");
    const std::optional<Zarvo::PlayerSecret> kept = testsupport::ReadStoredProfile(dir / "data");
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->isHaveSound);
}

TEST_F(PopupsProgramTest, TheBackKeyOpensThePauseMenuAndClosesItAgain) {
    std::vector<bool> open;
    const Result r = Run(
        "at 0.5 key Escape\nat 1.5 key Escape\n", 150, WITH_SETTINGS,
        [&](engine::Scene& scene) {
            auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
            probe->onFrame = [&open] {
                const double now = engine::Time::realtimeSinceStartup();
                if ((open.empty() && now >= 1.0) || (open.size() == 1 && now >= 2.0)) {
                    const Zarvo::PopupSetting* menu = PauseMenu();
                    open.push_back(menu && menu->gameObject()->activeInHierarchy());
                }
            };
        },
        LEVEL_PAST_TUTORIAL);
    ASSERT_EQ(r.code, Zarvo::App::EXIT_OK) << "the back key does not quit: " << r.out;
    EXPECT_EQ(open, (std::vector<bool>{true, false}));
}

TEST_F(PopupsProgramTest, PauseFromTheInGameScreenHoldsTheLevelUntilResume) {
    // Level 5 is a roundabout against the clock: the clock stands while the pause menu is open.
    struct Moment {
        double at;
        float left = -1.0f;
        bool isMenuOpen = false;
        bool isBoardState = false; // the in-game screen is the play-mode group's state: the board takes taps
    };
    std::vector<Moment> moments = {{1.0}, {2.9}, {4.9}};
    const Result r = Run(
        "at 0.5 click Pause\nat 3 click Resume\n", 300,
        [](Zarvo::Game& game) {
            game.isHaveSetting = true;
            game.isHaveTimerDriveOut = true;
        },
        [&](engine::Scene& scene) {
            auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
            probe->onFrame = [&moments] {
                for (Moment& m : moments) {
                    if (m.left >= 0.0f || engine::Time::realtimeSinceStartup() < m.at) continue;
                    m.left = Zarvo::_BaseBehaviour::LevelTimer()->remainTime();
                    const Zarvo::PopupSetting* menu = PauseMenu();
                    m.isMenuOpen = menu && menu->gameObject()->activeInHierarchy();
                    const auto* inGame = Zarvo::UIGroup::ScreenInGame();
                    m.isBoardState = Zarvo::_BaseBehaviour::GamePlay()->GameState() == inGame;
                }
            };
        },
        5);
    ASSERT_EQ(r.code, Zarvo::App::EXIT_OK) << r.out;
    EXPECT_TRUE(moments[0].isMenuOpen);
    EXPECT_FALSE(moments[0].isBoardState);
    EXPECT_GT(moments[0].left, 90.0f);
    EXPECT_EQ(moments[1].left, moments[0].left) << "the clock stood while paused";
    EXPECT_FALSE(moments[2].isMenuOpen);
    EXPECT_TRUE(moments[2].isBoardState);
    EXPECT_LT(moments[2].left, moments[1].left - 1.5f) << "and runs again after Resume";
    EXPECT_NE(r.out.find("event Sound.SOUND_BTN"), std::string::npos) << r.out;

    // Without the settings feature the level shows its restart button, and there is no pause to press.
    const Result plain = Run("at 0.5 click Pause\n", 60, [](Zarvo::Game&) {});
    EXPECT_EQ(plain.code, Zarvo::App::EXIT_FAILURE_RUN) << plain.out;
}

TEST_F(PopupsProgramTest, TheRetryMilestoneWarningClosesBeforeTheNewLevel) {
    // Level 7 holds a milestone reward. Restart asks first; Retry there gives the reward up, closes the
    // warning and starts the level again after an interstitial. A second restart then goes straight on.
    struct AtNewGame {
        bool isShown = true;
        bool isOpen = true;
        bool isLoseLevel = false;
    };
    std::vector<AtNewGame> seen;
    // Halfway through the interstitial between the press and the new level.
    std::optional<bool> isOpenDuringAd;
    const Result r = Run(
        "at 1 click Restart\nat 1.6 click Retry\nat 4 click Restart\n", 330,
        [](Zarvo::Game& game) { game.isHaveMilestone = true; },
        [&](engine::Scene& scene) {
            // A new board marks a level start; the state at the end of that frame is what the player sees.
            auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
            probe->onFrame = [&seen, &isOpenDuringAd, board = 0]() mutable {
                const Zarvo::ServicesController* services = Zarvo::_BaseBehaviour::Services();
                if (!isOpenDuringAd && engine::Time::realtimeSinceStartup() >= 2.2 && services->IsShowingAd())
                    isOpenDuringAd = Zarvo::Popups::PopupRetryMilestone()->gameObject()->activeInHierarchy();
                const auto* level = Zarvo::_BaseBehaviour::TrafficEscapeLevel();
                const int id = level && level->LevelObject() ? level->LevelObject()->GetInstanceID() : 0;
                if (id == board) return;
                board = id;
                // After the run's own starts of levels 1 and 7.
                if (engine::Time::realtimeSinceStartup() < 1.0) return;
                Zarvo::PopupRetryMilestone* warning = Zarvo::Popups::PopupRetryMilestone();
                seen.push_back({warning && warning->IsShow(),
                                warning && warning->gameObject()->activeInHierarchy(),
                                Zarvo::_BaseBehaviour::PlayerData()->isLoseLevel});
            };
        },
        7);
    ASSERT_EQ(r.code, Zarvo::App::EXIT_OK) << r.out;
    ASSERT_TRUE(isOpenDuringAd.has_value()) << "an interstitial ran: " << r.out;
    EXPECT_FALSE(*isOpenDuringAd) << "the warning is gone while the interstitial runs";
    // The retry, then the second restart without a warning.
    ASSERT_EQ(seen.size(), 2u) << r.out;
    EXPECT_FALSE(seen[0].isShown);
    EXPECT_FALSE(seen[0].isOpen) << "the warning had finished closing during the interstitial";
    EXPECT_FALSE(seen[1].isOpen);
    EXPECT_TRUE(seen[0].isLoseLevel) << "the reward was given up";
    EXPECT_NE(r.out.find("event Service.PUSH_REPLAY"), std::string::npos)
        << "the second restart went on: " << r.out;
}

TEST_F(PopupsProgramTest, TheFirstBossMatchLevelExplainsTheRowAndGotItGivesTheBoardBack) {
    // Level 22 is the first boss-match level while its switch is on; without it, a plain board.
    struct Moment {
        double at;
        bool isOpen = false;
        bool isBoardState = false;
        bool isTaken = false;
    };
    for (const bool isBoss : {true, false}) {
        std::vector<Moment> moments = {{1.0}, {2.5}};
        const Result r = Run(
            "at 1.5 click Got it\n", 180,
            [isBoss](Zarvo::Game& game) { game.isHaveBossLevelMatch2 = isBoss; },
            [&](engine::Scene& scene) {
                auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
                probe->onFrame = [&moments] {
                    for (Moment& m : moments) {
                        if (m.isTaken || engine::Time::realtimeSinceStartup() < m.at) continue;
                        m.isTaken = true;
                        const auto* popup = Zarvo::Popups::PopupTutorialMatchLevel();
                        m.isOpen = popup && popup->gameObject()->activeInHierarchy();
                        m.isBoardState =
                            Zarvo::_BaseBehaviour::GamePlay()->GameState() == Zarvo::UIGroup::ScreenInGame();
                    }
                };
            },
            22);
        SCOPED_TRACE(isBoss ? "boss-match level" : "plain level");
        ASSERT_TRUE(moments[1].isTaken) << r.out;
        EXPECT_EQ(moments[0].isOpen, isBoss);
        EXPECT_EQ(moments[0].isBoardState, !isBoss) << "the explanation holds the board";
        EXPECT_FALSE(moments[1].isOpen);
        EXPECT_TRUE(moments[1].isBoardState);
        // The click finds its button only while the explanation is there.
        EXPECT_EQ(r.code, isBoss ? Zarvo::App::EXIT_OK : Zarvo::App::EXIT_FAILURE_RUN) << r.out;
    }
}

} // namespace
