// The screens as a player meets them, run by the real program from scripts: win and Next, lose and
// continue, lose and retry, and golden pictures of the win and lose screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/Golden.h"
#include "tests/support/ProgramRunner.h"

namespace {

using testsupport::ExpectGolden;
using testsupport::RunProgram;

// Level 2 is the two cars of levels-csv/L1 on one road: (3,1) in front, (1,1) behind, 7 moves.
const std::string WIN_LEVEL_2 = "at 0.5 tap-cell 3 1\nat 2.5 tap-cell 1 1\n";
// The car behind, seven times: each bounces off the one in front and spends a move.
std::string LoseLevel2() {
    std::string script;
    for (int i = 0; i < 7; ++i)
        script += "at " + std::to_string(0.5 + i) + " tap-cell 1 1\n";
    return script;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Positions of the events in the printed log, in the order asked; npos when one is missing or out of order.
size_t InOrder(const std::string& out, const std::vector<std::string>& events) {
    size_t at = 0;
    for (const std::string& e : events) {
        at = out.find("event " + e, at);
        if (at == std::string::npos) return at;
        ++at;
    }
    return at;
}

class ScreensProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("te-screens-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    testsupport::ProgramResult Play(const std::string& args, const std::string& script,
                                    const std::string& data = "data") {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file, std::ios::out | std::ios::trunc) << script;
        return RunProgram("--headless --print-events --script " + file.string() + " --data-dir " +
                          (dir / data).string() + " " + args);
    }
    std::filesystem::path dir;
};

TEST_F(ScreensProgramTest, WinThenNextEndsOnLevel3InGameScreen) {
    const std::filesystem::path shot = dir / "after-next.png";
    const auto r =
        Play("--level 2 --frames 600 --screenshot " + shot.string(), WIN_LEVEL_2 + "at 5 click Next\n");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(
        InOrder(r.out, {"GamePlay.LEVEL_WIN", "Sound.SOUND_WIN", "Sound.SOUND_BTN", "GamePlay.NEW_GAME"}),
        std::string::npos)
        << r.out;

    // Exactly what a fresh start on level 3 shows: the board of level 3 under its in-game screen.
    const std::filesystem::path fresh = dir / "level3.png";
    const auto direct = RunProgram("--headless --frames 3 --level 3 --screenshot " + fresh.string() +
                                   " --data-dir " + (dir / "fresh").string());
    ASSERT_EQ(direct.code, 0) << direct.out;
    EXPECT_EQ(ReadAll(shot), ReadAll(fresh)) << "compare " << shot << " with " << fresh;
}

TEST_F(ScreensProgramTest, NextIsNotThereBeforeTheWinCarHasArrived) {
    // The win car drives in for half a second; a press before that finds no Next button.
    const auto r = Play("--level 2 --frames 400", WIN_LEVEL_2 + "at 3.1 click Next\n");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("Next"), std::string::npos) << r.out;
}

TEST_F(ScreensProgramTest, OutOfMovesContinueAddsFiveMovesAndPlayGoesOn) {
    const std::string script = LoseLevel2() + "at 9 click +5 Moves\nat 12 tap-cell 3 1\nat 14 tap-cell 1 1\n";
    const auto r = Play("--level 2 --frames 1200 --until GamePlay.LEVEL_WIN", script);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(InOrder(r.out, {"GamePlay.LEVEL_LOSE p0=0", "Sound.SOUND_LOSE", "GamePlay.LEVEL_CONTINUE",
                              "Sound.CAR_OUT", "Sound.CAR_OUT", "GamePlay.LEVEL_WIN"}),
              std::string::npos)
        << r.out;
    // The rewarded ad runs before the continue: nothing is granted at the press itself.
    const size_t press = r.out.find("event Sound.SOUND_BTN");
    const size_t resumed = r.out.find("event GamePlay.LEVEL_CONTINUE");
    ASSERT_NE(press, std::string::npos);
    EXPECT_LT(press, resumed);
}

TEST_F(ScreensProgramTest, LoseThenRetryStartsTheSameLevelAgain) {
    const auto r = Play("--level 2 --frames 900",
                        LoseLevel2() + "at 9 click Retry\nat 12 tap-cell 3 1\nat 14 tap-cell 1 1\n");
    ASSERT_EQ(r.code, 0) << r.out;
    const size_t lose = r.out.find("event GamePlay.LEVEL_LOSE");
    ASSERT_NE(lose, std::string::npos) << r.out;
    // The retry's interstitial closes before the level starts again; the same level is won after it.
    EXPECT_NE(
        InOrder(r.out.substr(lose), {"Service.PUSH_SHOW_INTER", "GamePlay.NEW_GAME", "GamePlay.LEVEL_WIN"}),
        std::string::npos)
        << r.out;
}

TEST_F(ScreensProgramTest, WinAndLoseScreensLookAsTheyDid) {
    const std::filesystem::path win = dir / "win.png";
    ASSERT_EQ(Play("--level 2 --frames 300 --screenshot " + win.string(), WIN_LEVEL_2, "win").code, 0);
    ExpectGolden(win, "win.png");
    const std::filesystem::path lose = dir / "lose.png";
    ASSERT_EQ(Play("--level 2 --frames 540 --screenshot " + lose.string(), LoseLevel2(), "lose").code, 0);
    ExpectGolden(lose, "lose.png");
}

} // namespace
