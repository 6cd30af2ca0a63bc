// Whole levels played by the real program from a script: the outcome on the bus and in the saved profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/data/PlayerSecret.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"
#include "tests/support/StoredProfile.h"

namespace {

using testsupport::RunProgram;

class PlayProgramTest : public testsupport::ScratchTest {
protected:
    testsupport::ProgramResult Play(const std::string& args, const std::string& script) {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file, std::ios::out | std::ios::trunc) << script;
        return RunProgram("--headless --frames 900 --print-events --script " + file.string() +
                          " --data-dir " + (dir / "data").string() + " " + args);
    }
    std::optional<Zarvo::PlayerSecret> StoredProfile() {
        return testsupport::ReadStoredProfile(dir / "data");
    }
};

// Level 2 is the two cars of levels-csv/L1 on one road: the front car first, then the one behind.
TEST_F(PlayProgramTest, GoodOrderWinsAndTheProfileCountsOn) {
    const auto r = Play("--level 2 --until GamePlay.LEVEL_WIN", "at 0.5 tap-cell 3 1\nat 2.5 tap-cell 1 1\n");
    ASSERT_EQ(r.code, 0) << r.out;
    const size_t tap = r.out.find("event Sound.TAP_CAR");
    const size_t out = r.out.find("event Sound.CAR_OUT");
    const size_t win = r.out.find("event GamePlay.LEVEL_WIN");
    EXPECT_TRUE(tap < out && out < win) << r.out;
    const std::optional<Zarvo::PlayerSecret> profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->level, 3);
}

TEST_F(PlayProgramTest, BlockedCarBouncesAndTheLevelGoesOn) {
    // The car behind first: it hits the front car, both stand, no outcome yet.
    const auto r = Play("--level 2 --until GamePlay.LEVEL_WIN",
                        "at 0.5 tap-cell 1 1\nat 3 tap-cell 3 1\nat 5 tap-cell 1 1\n");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("event GamePlay.LEVEL_LOSE"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("event GamePlay.LEVEL_WIN"), std::string::npos) << r.out;
}

// Level 3 (levels-csv/L2, past the tutorial): the upper car stands on the crossroads, in the way of the
// car from the left (1, 2) and of the lower car (2, 1).
TEST_F(PlayProgramTest, TheHelicopterLiftsTheLastCarAndItsLiftWins) {
    // No helicopter in stock: a rewarded ad (1.5 s) pays it, then the tap lifts the car.
    const auto r = Play("--level 3 --until GamePlay.LEVEL_WIN", "at 0.5 tap-cell 2 3\n"
                                                                "at 2 tap-cell 2 1\n"
                                                                "at 3.5 click Helicopter\n"
                                                                "at 5.5 tap-cell 1 2\n");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t outs = 0;
    for (size_t at = r.out.find("event Sound.CAR_OUT"); at != std::string::npos;
         at = r.out.find("event Sound.CAR_OUT", at + 1))
        ++outs;
    EXPECT_EQ(outs, 2u) << "two drove out, the last was lifted";
    EXPECT_NE(r.out.find("event Service.PUSH_HELPER_PLANE"), std::string::npos) << r.out;
    // The win comes when the helicopter has flown off, 3 s after the tap.
    const size_t win = r.out.rfind('[', r.out.find("event GamePlay.LEVEL_WIN"));
    EXPECT_NEAR(std::stod(r.out.substr(win + 1)), 8.5, 0.05) << r.out;
    const std::optional<Zarvo::PlayerSecret> profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->level, 4);
    EXPECT_EQ(profile->GetNumHelper(Zarvo::SkillType::Helicopter), 0);
}

TEST_F(PlayProgramTest, AHintPaidByAnAdShowsBeforeTheLevelPlaysOn) {
    const auto r = Play("--level 3 --until GamePlay.LEVEL_WIN",
                        "at 0.5 click Hint\nat 2.5 tap-cell 2 3\nat 4 tap-cell 1 2\nat 5.5 tap-cell 2 1\n");
    ASSERT_EQ(r.code, 0) << r.out;
    const size_t hint = r.out.find("event Service.PUSH_HELPER_LIGHTBULB");
    const size_t tap = r.out.find("event Sound.TAP_CAR");
    EXPECT_TRUE(hint != std::string::npos && hint < tap) << r.out;
}

TEST_F(PlayProgramTest, AutoplayWinsEveryLevelNormalAndDriveOut) {
    const auto r = RunProgram("--headless --autoplay 20 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    int wins = 0;
    std::vector<int> driveOut;
    for (size_t at = r.out.find("autoplay: level "); at != std::string::npos;
         at = r.out.find("autoplay: level ", at + 1)) {
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        if (line.find(" normal win moves ") != std::string::npos)
            ++wins;
        else if (line.find(" drive-out win moves ") != std::string::npos)
            driveOut.push_back(std::stoi(line.substr(16)));
        else
            ADD_FAILURE() << line;
    }
    // Twenty levels reach a board with an open barrier (level 18): open barriers let vehicles through.
    EXPECT_EQ(wins, 15) << r.out;
    EXPECT_EQ(driveOut, (std::vector<int>{1, 5, 10, 15, 20})) << r.out;
    EXPECT_EQ(r.out.find("skipped"), std::string::npos) << r.out;
    const std::optional<Zarvo::PlayerSecret> profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->level, 21);
}

TEST_F(PlayProgramTest, TheRoundaboutOfLevelOneIsWonThroughTheGameLoop) {
    const auto r =
        RunProgram("--headless --level 1 --autoplay 1 --print-events --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const size_t tap = r.out.find("event Sound.TAP_CAR");
    const size_t win = r.out.find("event GamePlay.LEVEL_WIN");
    EXPECT_NE(r.out.find("event SET_TIME_DRIVE_OUT p0=1 p1=0"), std::string::npos) << r.out;
    EXPECT_TRUE(tap != std::string::npos && win != std::string::npos && tap < win) << r.out;
    EXPECT_NE(r.out.find("autoplay: level 1 drive-out win moves 3 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("event GamePlay.LEVEL_SKIP"), std::string::npos) << r.out;
}

} // namespace
