// The tutorials as the program plays and shows them: the hand's lock on the in-game buttons until the
// pointed vehicle moves, golden pictures of the hand over level 2 and of the obstacle explanation over
// level 21 (with the feature switch the A/B tests would set).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/RunOptions.h"
#include "core/data/Game.h"
#include "engine/Log.h"
#include "flow/TutorialController.h"
#include "tests/support/Golden.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"

namespace {

using testsupport::ExpectGolden;

class TutorialProgramTest : public testsupport::QuietScratchTest {
protected:
    // A headless run of the level on a fresh profile in dir/data; the picture of its last frame.
    int Shoot(int level, int frames, const std::filesystem::path& shot,
              const std::function<void(Zarvo::Game&)>& switches = {}) {
        Zarvo::App::RunOptions options;
        options.headless = true;
        options.frames = frames;
        options.level = level;
        options.screenshot = shot;
        options.dataDir = dir / "data";
        options.resourceDir = TE_RESOURCE_DIR;
        options.onGameState = switches;
        return Zarvo::App::Run(options);
    }
};

// Level 2: the hand points at the front car of the one road (cell 3 1).
TEST_F(TutorialProgramTest, TheHandLocksTheButtonsUntilThePointedCarMoves) {
    const auto play = [this](const std::string& script) {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file, std::ios::trunc) << script;
        std::filesystem::remove_all(dir / "data");
        return testsupport::RunProgram("--headless --level 2 --frames 240 --print-events --script " +
                                       file.string() + " --data-dir " + (dir / "data").string());
    };
    const auto locked = play("at 0.5 click Hint\n");
    EXPECT_NE(locked.out.find("click: no visible, interactable button 'Hint'"), std::string::npos)
        << locked.out;
    EXPECT_EQ(locked.out.find("event GamePlay.TRAFFIC_ESCAPE_CAR_MOVE"), std::string::npos) << locked.out;

    // The pointed car drives; the hint is there again, paid by its ad.
    const auto moved = play("at 0.3 tap-cell 3 1\nat 1 click Hint\n");
    EXPECT_EQ(moved.code, 0) << moved.out;
    const size_t move = moved.out.find("event GamePlay.TRAFFIC_ESCAPE_CAR_MOVE");
    ASSERT_NE(move, std::string::npos) << moved.out;
    EXPECT_NE(moved.out.find("event Service.PUSH_HELPER_LIGHTBULB", move), std::string::npos) << moved.out;
}

TEST_F(TutorialProgramTest, TheHandOverTheSecondLevelLooksAsItDid) {
    const std::filesystem::path shot = dir / "tutorial-hand.png";
    ASSERT_EQ(Shoot(2, 62, shot), 0);
    ExpectGolden(shot, "tutorial-hand.png");
}

TEST_F(TutorialProgramTest, TheObstacleExplanationLooksAsItDid) {
    const std::filesystem::path shot = dir / "tutorial-obstacle.png";
    ASSERT_EQ(Shoot(Zarvo::TutorialController::LEVEL_OBSTACLE, 40, shot,
                    [](Zarvo::Game& game) { game.isHaveObstacle = true; }),
              0);
    ExpectGolden(shot, "tutorial-obstacle.png");
}

} // namespace
