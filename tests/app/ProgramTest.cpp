// The real program, run as a reviewer or a test script would run it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"

namespace {

using testsupport::RunProgram;
using Result = testsupport::ProgramResult;

// Drives the program from outside: a case hands an argument string to RunProgram, or to
// RunProgramUnder with a prefix for the command, then judges the exit code and the collected text.
// Exit code 0 means a normal end, 1 broken configuration, 2 a refused command line and 3 an
// awaited event that did not come. Test and program share state through the data folder, which
// SetUp names but does not create, so a case can also check that a run left it absent.
class ProgramTest : public testsupport::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        dataDir = dir / "data";
    }
    std::string DataDir() const { return " --data-dir " + dataDir.string(); }
    std::filesystem::path dataDir;
};

TEST_F(ProgramTest, HeadlessRunExitsCleanlyAndKeepsItsStore) {
    const Result r = RunProgram("--headless --frames 3 --print-events" + DataDir());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite"));
}

// The font library and the stack under it are loaded only by runs that draw text: a plain headless run
// starts without them, a screenshot still has its text.
TEST_F(ProgramTest, OnlyARunThatDrawsTextLoadsTheFontLibrary) {
    // With LD_DEBUG=libs the dynamic loader writes the libraries it looks up to stderr, so the
    // name shows up even when the library is loaded late, in the middle of a run.
    const auto loads = [](const Result& r) { return r.out.find("libSDL2_ttf") != std::string::npos; };
    const Result plain = testsupport::RunProgramUnder("LD_DEBUG=libs", "--headless --frames 2" + DataDir());
    EXPECT_EQ(plain.code, 0);
    EXPECT_FALSE(loads(plain));
    const std::filesystem::path picture = dir / "frame.png";
    const Result drawn = testsupport::RunProgramUnder("LD_DEBUG=libs", "--headless --frames 2 --screenshot " +
                                                                           picture.string() + DataDir());
    EXPECT_EQ(drawn.code, 0);
    EXPECT_TRUE(loads(drawn));
    EXPECT_EQ(drawn.out.find("UiRenderer"), std::string::npos) << "text was drawn";
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST_F(ProgramTest, BadCommandLinesGiveOneLineAndExit2) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {{"--bogus", "--bogus"}, {"--headless --frames x", "--frames"}, {"--dt 0", "--dt"}};
    for (const Case& c : cases) {
        const Result r = RunProgram(std::string(c.args) + DataDir());
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        // The first newline being the last character means exactly one line. With no output both
        // sides would wrap to the same largest value and match; the check for the mentioned option
        // fails in that case.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
}

TEST_F(ProgramTest, AnEmptyDataDirIsRefusedAndTheRealProfileIsNotTouched) {
    // With XDG_DATA_HOME gone and HOME set to the data folder, a fallback to the default profile
    // place would create files there. The quotes keep the empty value as an argument of its own.
    const Result r = testsupport::RunProgramUnder("env -u XDG_DATA_HOME HOME=" + dataDir.string(),
                                                  "--headless --frames 1 --data-dir ''");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("--data-dir"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "the profile under HOME was not opened";
}

TEST_F(ProgramTest, InfoLinesAreQuietUnlessTheFullLoggingFlagIsSet) {
    const Result quiet = RunProgram("--headless --frames 3" + DataDir());
    ASSERT_EQ(quiet.code, 0) << quiet.out;
    EXPECT_EQ(quiet.out, "") << "a plain run prints nothing";

    // The developer's switch: the plain store's logging flag.
    engine::PlayerPrefs::Open(dataDir);
    engine::PlayerPrefs::SetInt("LOG_ENABLED", 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // The flag has to be on disk and the store closed here before the next process opens the same
    // folder.
    engine::PlayerPrefs::Close();
    const Result full = RunProgram("--headless --frames 3" + DataDir());
    ASSERT_EQ(full.code, 0) << full.out;
    EXPECT_NE(full.out.find("EventController Awake"), std::string::npos) << full.out;
    EXPECT_NE(full.out.find("Application.version"), std::string::npos) << full.out;
}

TEST_F(ProgramTest, UntilAnEventThatNeverComesExits3) {
    // The two frames run out first, and that end counts as a failure because the event was still
    // awaited.
    EXPECT_EQ(RunProgram("--headless --frames 2 --until NEVER.RAISED" + DataDir()).code, 3);
}

TEST_F(ProgramTest, BrokenConfigurationIsOneLineAndExit1) {
    // The copy lives inside the data folder, so that folder exists before the run and the last
    // check looks for the store file instead.
    const std::filesystem::path resources = dataDir / "resources";
    std::filesystem::create_directories(dataDir);
    std::filesystem::copy(TE_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
    {
        std::ofstream broken(resources / "config" / "GameConfig.json", std::ios::trunc);
        broken << "{ \"themeConfig\": ";
    }
    const Result r = RunProgram("--headless --frames 2 --resources " + resources.string() + DataDir());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("GameConfig.json"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.sqlite")) << "nothing is touched";
}

TEST_F(ProgramTest, HelpExits0) {
    const Result r = RunProgram("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--print-events"), std::string::npos);
}

} // namespace
