// --level N (with --mode M): the program starts that level at once, and what it saves never lowers the
// profile's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"
#include "tests/support/StoredProfile.h"

namespace {

using testsupport::RunProgram;
using Result = testsupport::ProgramResult;

// Starts the program at a chosen level and mode, then judges it by exit code, printed text and the
// profile it leaves on disk. Tests that care about progress follow one order: clear the data
// directory, write a profile, run, read the profile back. Wrong arguments end with code 2, while a
// missing level text still ends with 0, so the printed text has to tell that case from a level
// that started.
class StartLevelProgramTest : public testsupport::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        dataDir = dir / "data";
    }
    // The fixed options come first and the caller's arguments last. Three frames are enough for a
    // level to start, not for it to be won.
    Result Run(const std::string& args) const {
        return RunProgram("--headless --frames 3 --data-dir " + dataDir.string() + " " + args);
    }
    std::filesystem::path dataDir;
};

TEST_F(StartLevelProgramTest, WrongLevelOrModeIsOneLineAndExit2) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    // Each case pairs the arguments with the option the message must name. A mode given without a
    // level is blamed on --level, and so is a stage outside the range of its mode.
    const Case cases[] = {{"--level 0", "--level"},
                          {"--level -3", "--level"},
                          {"--level two", "--level"},
                          {"--level 2 --mode 9", "--mode"},
                          {"--level 2 --mode -1", "--mode"},
                          {"--level 2 --mode Hard", "--mode"},
                          {"--mode 3", "--level"},
                          {"--level 4 --mode 8", "--level"}}; // a day of the daily challenge has 3 stages
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        // The first line break must be the last character. Empty output would make both sides
        // npos, but the check above has already failed by then.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
}

TEST_F(StartLevelProgramTest, ShippedLevelsStartInEveryKindOfMode) {
    // Normal traffic escape, a drive-out level, a barrier puzzle, an emergency puzzle and an unpuzzle grid.
    for (const char* args : {"--level 2", "--level 5", "--level 1 --mode 4", "--level 1 --mode 5",
                             "--level 1 --mode 3", "--level 3 --mode 7"}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 0) << args << ": " << r.out;
        // Exit code 0 alone does not prove a board, since a missing level text gives 0 too, so the
        // output must also be free of these two texts.
        EXPECT_EQ(r.out.find("SpawnLevel"), std::string::npos) << args << ": the board is built: " << r.out;
        EXPECT_EQ(r.out.find("TrafficEscapeGroup:"), std::string::npos) << args << ": " << r.out;
    }
}

TEST_F(StartLevelProgramTest, AMissingLevelTextIsLoggedAndNothingStarts) {
    const Result r = Run("--level 9 --mode 4");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("no level text at \"levels-barrier/L9\""), std::string::npos) << r.out;
}

// With its folder emptied, the message of the missing text names the file the stage asks for.
TEST_F(StartLevelProgramTest, DailyChallengeStagesPlayTheFilesOfTheirDay) {
    // The folder is emptied in a copy, so the shipped resources that other tests use stay whole.
    const std::filesystem::path resources = dir / "resources";
    std::filesystem::copy(TE_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(resources / "levels-daily-challenge");
    std::filesystem::create_directories(resources / "levels-daily-challenge");
    struct Case {
        int daysBegun; // the profile's dailyChallengeCount
        int stage;
        const char* file;
        int daysAfter;
    };
    // A count of 0 begins day 1 and is saved as 1; a higher count names the day already begun and
    // stays. The file number is (day - 1) * 3 + stage: day 2, stage 1 gives 3 + 1 = L4, and day 4,
    // stage 3 gives 9 + 3 = L12.
    const Case cases[] = {
        {0, 1, "L1", 1}, {0, 3, "L3", 1}, {1, 2, "L2", 1}, {2, 1, "L4", 2}, {4, 3, "L12", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("day count " + std::to_string(c.daysBegun) + ", stage " + std::to_string(c.stage));
        // Without this the profile saved by the case before would still be in the directory.
        std::filesystem::remove_all(dataDir);
        Zarvo::PlayerSecret profile;
        profile.dailyChallengeCount = c.daysBegun;
        ASSERT_TRUE(testsupport::WriteStoredProfile(dataDir, profile));

        const Result r =
            Run("--level " + std::to_string(c.stage) + " --mode 8 --resources " + resources.string());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("no level text at \"levels-daily-challenge/" + std::string(c.file) + "\""),
                  std::string::npos)
            << r.out;
        const std::optional<Zarvo::PlayerSecret> stored = testsupport::ReadStoredProfile(dataDir);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->dailyChallengeCount, c.daysAfter);
        EXPECT_EQ(stored->levelDailyChallenge, 1) << "the stage counter moves on only by a win";
    }
}

TEST_F(StartLevelProgramTest, ALevelPlayedOutOfTurnNeverLowersTheSavedProgress) {
    struct Case {
        const char* args;
        // A member pointer lets one loop check the counter of whichever mode the case plays.
        int Zarvo::PlayerSecret::*counter;
        int saved; // the mode's counter
        int expected;
    };
    using P = Zarvo::PlayerSecret;
    // A win at level N leaves the larger of the saved counter and N + 1: level 2 gives max(31, 3)
    // = 31, level 33 gives max(31, 34) = 34. A start without a win leaves the counter alone.
    const Case cases[] = {
        {"--level 2 --frames 3", &P::level, 31, 31},
        {"--level 2 --autoplay 1", &P::level, 31, 31},          // won: level 3 is still behind 31
        {"--level 40 --frames 3", &P::level, 31, 31},           // started ahead, not won: nothing earned
        {"--level 33 --autoplay 1", &P::level, 31, 34},         // won ahead: progress moves on
        {"--level 31 --autoplay 1", &P::level, 31, 32},         // the saved level itself counts as ever
        {"--level 1 --mode 1 --frames 3", &P::levelHard, 6, 6}, // other modes keep theirs too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::filesystem::remove_all(dataDir);
        Zarvo::PlayerSecret profile;
        profile.level = profile.levelTracking = profile.levelFirstTime = 31;
        profile.countPlayLevel = 4;
        profile.levelHard = 6;
        ASSERT_TRUE(testsupport::WriteStoredProfile(dataDir, profile));

        // Run is not used here because it puts --frames 3 on every command, while the autoplay
        // cases have to play on until the level is won.
        const Result r = RunProgram("--headless --data-dir " + dataDir.string() + " " + c.args);
        ASSERT_EQ(r.code, 0) << r.out;
        const std::optional<Zarvo::PlayerSecret> stored = testsupport::ReadStoredProfile(dataDir);
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored).*c.counter, c.expected);
        EXPECT_EQ(stored->session, 1) << "the run itself is saved";
        // Where normal progress stays at 31, its companion counters must stay as well, so a replay
        // is not counted as another try at level 31. Cases that move progress on, and the Hard
        // one, are left out.
        if (c.counter == &P::level && c.expected == 31) {
            EXPECT_EQ(stored->levelTracking, 31);
            EXPECT_EQ(stored->levelFirstTime, 31);
            EXPECT_EQ(stored->countPlayLevel, 4);
        }
    }
}

} // namespace
