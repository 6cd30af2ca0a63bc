// Runs of the game one after another in one process (as the benchmarks and tools make them): each
// starts from the same state, whatever the run before left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunOptions.h"
#include "engine/Log.h"
#include "tests/support/ScratchTest.h"

namespace {

class RunInProcessTest : public testsupport::QuietScratchTest {
protected:
    struct Result {
        int code = -1;
        std::string out;
    };
    // One headless run from a fresh profile, with what it printed.
    Result Run(Zarvo::App::RunOptions options, const std::string& script, const std::string& profile) {
        const std::filesystem::path file = dir / (profile + ".txt");
        std::ofstream(file, std::ios::out | std::ios::trunc) << script;
        options.headless = true;
        options.printEvents = true;
        options.script = file;
        options.dataDir = dir / profile;
        options.resourceDir = TE_RESOURCE_DIR;
        ::testing::internal::CaptureStdout();
        Result r;
        r.code = Zarvo::App::Run(options);
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    }
};

TEST_F(RunInProcessTest, ARunAfterOthersPrintsWhatItPrintsAlone) {
    Zarvo::App::RunOptions win;
    win.frames = 900;
    win.level = 2;
    win.until = "GamePlay.LEVEL_WIN";
    const std::string winScript = "at 0.5 tap-cell 3 1\nat 2.5 tap-cell 1 1\n";
    const Result first = Run(win, winScript, "a");
    ASSERT_EQ(first.code, Zarvo::App::EXIT_OK) << first.out;
    ASSERT_NE(first.out.find("event GamePlay.LEVEL_WIN"), std::string::npos) << first.out;

    // A different run in between, stopped in the middle of a level with vehicles moving and tweens running.
    Zarvo::App::RunOptions other;
    other.frames = 200;
    other.level = 3;
    const Result between = Run(other, "at 0.5 tap-cell 3 1\nat 1 tap-cell 1 1\n", "b");
    ASSERT_EQ(between.code, Zarvo::App::EXIT_OK) << between.out;

    const Result again = Run(win, winScript, "c");
    EXPECT_EQ(again.code, first.code);
    EXPECT_EQ(again.out, first.out);
}

} // namespace
