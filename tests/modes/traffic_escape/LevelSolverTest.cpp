#include "tests/modes/traffic_escape/LevelSolver.h"

#include <string>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelText.h"

namespace {

using namespace Zarvo::TrafficEscape;

LevelData Board(const std::string& text, bool obstacle) {
    LevelBuildContext context;
    context.isCreateObstacle = obstacle;
    return LevelData::Build(LevelText::GetDataLevelFromCsv(text), "T", context);
}

// The helper that judges the shipped levels must itself see a stuck board.
TEST(TrafficEscapeLevelSolver, SeesDeadlocksAndBlockers) {
    EXPECT_FALSE(TrafficEscapeTest::Solve(Board("H,C-R-S-H,H,C-L-S-H,H\n---", false)).isSolved);
    const auto chain = TrafficEscapeTest::Solve(Board("H,C-R-S-H,H,C-R-S-H,H\n---", false));
    EXPECT_TRUE(chain.isSolved);
    EXPECT_EQ(chain.order, (std::vector<std::string>{"C_3_0", "C_1_0"}));
    // An obstacle stays unless a bulldozer's route picks it up; a car cannot pass it.
    EXPECT_FALSE(TrafficEscapeTest::Solve(Board("H,C-R-S-H,H,O-H,H\n---", true)).isSolved);
    EXPECT_TRUE(TrafficEscapeTest::Solve(Board("H,B-R-S-H,H,O-H,H\n---", true)).isSolved);
    EXPECT_FALSE(TrafficEscapeTest::Solve(Board("H,C-R-S-H,BR-C-U-1-H,H\n---", false)).isSolved);
    EXPECT_TRUE(TrafficEscapeTest::Solve(Board("H,C-R-S-H,BR-O-U-1-H,H\n---", false)).isSolved);
}

} // namespace
