// --level N (with --mode M): the program starts that level at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramRunner.h"

namespace {

using testsupport::RunProgram;
using Result = testsupport::ProgramResult;

class StartLevelProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("te-start-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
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
    const Case cases[] = {{"--level 0", "--level"},
                          {"--level -3", "--level"},
                          {"--level two", "--level"},
                          {"--level 2 --mode 9", "--mode"},
                          {"--level 2 --mode -1", "--mode"},
                          {"--level 2 --mode Hard", "--mode"},
                          {"--mode 3", "--level"}};
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
}

TEST_F(StartLevelProgramTest, ShippedLevelsStartInEveryKindOfMode) {
    // Normal traffic escape, a drive-out level, a barrier puzzle, an emergency puzzle and an unpuzzle grid.
    for (const char* args : {"--level 2", "--level 5", "--level 1 --mode 4", "--level 1 --mode 5",
                             "--level 1 --mode 3", "--level 3 --mode 7"}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 0) << args << ": " << r.out;
        EXPECT_EQ(r.out.find("SpawnLevel"), std::string::npos) << args << ": the board is built: " << r.out;
        EXPECT_EQ(r.out.find("TrafficEscapeGroup:"), std::string::npos) << args << ": " << r.out;
    }
}

TEST_F(StartLevelProgramTest, AMissingLevelTextIsLoggedAndNothingStarts) {
    const Result r = Run("--level 3 --mode 4");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("no level text at \"levels-barrier/L3\""), std::string::npos) << r.out;
}

} // namespace
