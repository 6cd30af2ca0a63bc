// The roundabouts as the program shows them: golden pictures of the opening level once its ring has
// turned, and of a six-lane level with its queues.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Golden.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"

namespace {

using testsupport::ExpectGolden;
using testsupport::RunProgram;

class DriveOutProgramTest : public testsupport::ScratchTest {
protected:
};

TEST_F(DriveOutProgramTest, RoundaboutsLookAsTheyDid) {
    // Level 1: three exits, the ring turned by one waypoint at the start; level 10: six exits and queues.
    for (const char* level : {"1", "10"}) {
        SCOPED_TRACE(level);
        const std::string name = std::string("drive-out-level") + level + ".png";
        const std::filesystem::path shot = dir / name;
        const auto r = RunProgram("--headless --frames 60 --level " + std::string(level) + " --screenshot " +
                                  shot.string() + " --data-dir " + (dir / "data").string());
        ASSERT_EQ(r.code, 0) << r.out;
        ExpectGolden(shot, name);
    }
}

} // namespace
