#include "tools/LevelSolver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelText.h"

namespace {

using namespace Zarvo::TrafficEscape;

LevelData Board(const std::string& text, bool obstacle) {
    LevelBuildContext context;
    context.isCreateObstacle = obstacle;
    return LevelData::Build(LevelText::GetDataLevelFromCsv(text), "T", context);
}

bool IsWon(const LevelData& level) {
    return Zarvo::Tools::LevelSolver::Solve(level, Zarvo::Tools::SolveRules{}).isWon;
}

// The solver that judges the shipped levels must itself see a stuck board.
TEST(TrafficEscapeLevelSolver, SeesDeadlocksAndBlockers) {
    EXPECT_FALSE(IsWon(Board("H,C-R-S-H,H,C-L-S-H,H\n---", false)));
    const auto chain = Zarvo::Tools::LevelSolver::Solve(Board("H,C-R-S-H,H,C-R-S-H,H\n---", false),
                                                        Zarvo::Tools::SolveRules{});
    EXPECT_TRUE(chain.isWon);
    EXPECT_EQ(chain.order, (std::vector<std::string>{"C_3_0", "C_1_0"}));
    // An obstacle stays unless a bulldozer's route picks it up; a car cannot pass it.
    EXPECT_FALSE(IsWon(Board("H,C-R-S-H,H,O-H,H\n---", true)));
    EXPECT_TRUE(IsWon(Board("H,B-R-S-H,H,O-H,H\n---", true)));
    EXPECT_FALSE(IsWon(Board("H,C-R-S-H,BR-C-U-1-H,H\n---", false)));
    EXPECT_TRUE(IsWon(Board("H,C-R-S-H,BR-O-U-1-H,H\n---", false)));
}

} // namespace
