// Every test starts in a fresh run and leaves nothing behind for the next one, also when the whole
// suite runs in one process: whatever a test left in the run's registries, loop or clocks is gone.
#include <gtest/gtest.h>

#include <cstdlib>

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunListener);
    return true;
}();

} // namespace
