// Every test starts in a fresh run and leaves nothing behind for the next one, also when the whole
// suite runs in one process: whatever a test left in the run's registries, loop or clocks is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/RunContext.h"

namespace {

class FreshRunListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::RunContext::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::RunContext::Reset(); }
};

const bool s_Installed = [] {
    // No test opens a real window or audio device, whatever the shell has set (ctest's own environment
    // property cannot carry two variables through test discovery).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Tests name their scratch folders after themselves; a folder of this process's own keeps two suites
    // on one machine (two checkouts, two builds) out of each other's files.
    std::string scratch = (std::filesystem::temp_directory_path() / "te-tests-XXXXXX").string();
    if (mkdtemp(scratch.data())) {
        setenv("TMPDIR", scratch.c_str(), 1);
        static const std::string s_Scratch = scratch;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(s_Scratch, ignored);
        });
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunListener);
    return true;
}();

} // namespace
