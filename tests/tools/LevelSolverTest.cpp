#include "tools/LevelSolver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelText.h"

namespace {

using namespace Zarvo::TrafficEscape;
using Zarvo::Tools::LevelSolver;
using Zarvo::Tools::SolveResult;
using Zarvo::Tools::SolveRules;

LevelData Board(const std::string& text, bool isCreateObstacle = false) {
    LevelBuildContext context;
    context.isCreateObstacle = isCreateObstacle;
    return LevelData::Build(LevelText::GetDataLevelFromCsv(text), "T", context);
}

// A car held by a bulldozer's obstacle on a crossroads; the bulldozer drives up through it.
const char* const BULLDOZER_BOARD = "0,0,V,0,0\n"
                                    "H,C-R-S-H,O-X,H,H\n"
                                    "0,0,B-U-S-V,0,0\n"
                                    "0,0,V,0,0\n---";

// The car on the crossroads faces a closed barrier; the car above can only crash into it, which turns
// the barriers over in the barrier mode.
const char* const BARRIER_CRASH_BOARD = "0,V,0,0,0\n"
                                        "0,C-D-S-V,0,0,0\n"
                                        "0,V,0,0,0\n"
                                        "H,C-R-S-X,H,BR-C-U-1-H,H\n"
                                        "0,V,0,0,0\n---";

// Match cars C_1_3 and C_3_3 share colour 0, C_3_1 and C_6_1 colour 1. C_1_3 turns down through the body
// of C_6_1: with two slots, taking C_3_3 first fills the row before any pair can form.
const char* const MATCH_BOARD = "0,0,0,0,0,V,0\n"
                                "H,C-R-R-H,H,C-R-S-H,H,X,H\n"
                                "0,0,0,0,0,V,0\n"
                                "H,H,H,C-R-S-H,H,X,C-R-S-H\n"
                                "0,0,0,0,0,V,0\n---";

// The truck faces the crossroads; a car on it stands in the way to the house's road cell, right of it.
const char* const EMERGENCY_BOARD = "0,0,0,V,0,0,0\n"
                                    "0,0,0,V,HO-D,0,0\n"
                                    "H,H,FT-R-S-H,C-U-S-X,H,H,H\n"
                                    "0,0,0,V,0,0,0\n"
                                    "0,0,0,V,0,0,0\n---";

struct Case {
    const char* label;
    std::string text;
    bool isCreateObstacle;
    SolveRules rules;
    bool isWon;
    std::vector<std::string> order; // checked when not empty
    std::string reason;             // the start of the reason, checked when not won
};

SolveRules Budget(int moves) {
    SolveRules rules;
    rules.moveBudget = moves;
    return rules;
}
SolveRules Barriers(int moves, bool isCrashFatal) {
    SolveRules rules = Budget(moves);
    rules.isBarrierMode = true;
    rules.isCrashFatal = isCrashFatal;
    return rules;
}
SolveRules Emergency() {
    SolveRules rules;
    rules.isEmergency = true;
    return rules;
}
SolveRules Match(int freeSlots) {
    SolveRules rules;
    rules.isMatch = true;
    rules.freeSlots = freeSlots;
    return rules;
}

TEST(LevelSolver, BoardsWithAnswersKnownByHand) {
    const std::vector<Case> cases{
        {"the front car leaves first",
         "H,C-R-S-H,H,C-R-S-H,H\n---",
         false,
         Budget(2),
         true,
         {"C_3_0", "C_1_0"},
         ""},
        {"one move short of the chain",
         "H,C-R-S-H,H,C-R-S-H,H\n---",
         false,
         Budget(1),
         false,
         {},
         "needs 2 moves, the budget is 1"},
        {"head to head",
         "H,C-R-S-H,H,C-L-S-H,H\n---",
         false,
         Budget(10),
         false,
         {},
         "stuck: C_1_0 is held by C_3_0; C_3_0 is held by C_1_0"},
        {"a car cannot pass an obstacle",
         "H,C-R-S-H,H,O-H,H\n---",
         true,
         Budget(5),
         false,
         {},
         "stuck: C_1_0 is held by O_3_0; O_3_0 lies on no bulldozer's way out"},
        {"the bulldozer clears the way", BULLDOZER_BOARD, true, Budget(2), true, {"B_2_1", "C_1_2"}, ""},
        {"without the obstacle feature the car is free",
         BULLDOZER_BOARD,
         false,
         Budget(1),
         true,
         {"C_1_2"},
         ""},
        {"an open barrier is driven through",
         "H,C-R-S-H,BR-O-U-1-H,H\n---",
         false,
         Budget(1),
         true,
         {"C_1_0"},
         ""},
        {"a closed barrier holds",
         "H,C-R-S-H,BR-C-U-1-H,H\n---",
         false,
         Budget(5),
         false,
         {},
         "stuck: C_1_0 is held by BR_2_0"},
        {"a road that ends on the board",
         "0,C-R-S-H,H,0\n---",
         false,
         Budget(5),
         false,
         {},
         "C_1_0: its route ends on the board at (2, 0)"},
        {"the barrier mode needs the crash",
         BARRIER_CRASH_BOARD,
         false,
         Barriers(3, false),
         true,
         {"C_1_3", "C_1_1", "C_1_3"},
         ""},
        {"the crash is one move too many",
         BARRIER_CRASH_BOARD,
         false,
         Barriers(2, false),
         false,
         {},
         "no order of taps clears the board within 2 moves"},
        {"fatal crashes leave no way",
         BARRIER_CRASH_BOARD,
         false,
         Barriers(-1, true),
         false,
         {},
         "no order of taps clears the board"},
        {"outside the barrier mode the barrier stays shut",
         BARRIER_CRASH_BOARD,
         false,
         Budget(10),
         false,
         {},
         "stuck: C_1_3 is held by C_1_1; C_1_1 is held by BR_3_1"},
        {"the match row picks the order",
         MATCH_BOARD,
         false,
         Match(2),
         true,
         {"C_6_1", "C_3_1", "C_3_3", "C_1_3"},
         ""},
        {"a car finds no slot even when it would pair",
         MATCH_BOARD,
         false,
         Match(1),
         false,
         {},
         "every order of taps fills the match row"},
        {"a fire truck outside an Emergency board",
         "0,0,0,V,0\nH,H,FT-R-S-H,X,H\n0,0,0,V,HO-U\n---",
         false,
         Budget(5),
         false,
         {},
         "FT_2_1: a fire truck drives only to a house of an Emergency board"},
        {"the car on the fire truck's way leaves, then the truck drives to the house",
         EMERGENCY_BOARD,
         false,
         Emergency(),
         true,
         {"C_3_2", "FT_2_2"},
         ""},
        {"a car facing the truck keeps its way shut",
         "0,0,0,0,HO-D,0\nH,H,FT-R-S-H,H,C-L-S-H,H\n---",
         false,
         Emergency(),
         false,
         {},
         "the fire truck's way meets C_4_0 at (4, 0)"},
        {"a house whose road cell the roads do not reach",
         "0,0,0,0,0,0\nH,H,FT-R-S-H,H,H,H\n0,0,0,0,0,0\n0,0,0,V,HO-L,0\n---",
         false,
         Emergency(),
         false,
         {},
         "the fire truck has no way to the house's road cell (3, 0)"},
    };
    for (const Case& c : cases) {
        const SolveResult result = LevelSolver::Solve(Board(c.text, c.isCreateObstacle), c.rules);
        EXPECT_EQ(result.isWon, c.isWon) << c.label << ": " << result.reason;
        if (c.isWon) {
            EXPECT_EQ(result.fewestMoves, static_cast<int>(result.order.size())) << c.label;
            EXPECT_TRUE(result.reason.empty()) << c.label;
        } else {
            EXPECT_EQ(result.reason.rfind(c.reason, 0), 0u) << c.label << ": " << result.reason;
        }
        if (!c.order.empty()) {
            EXPECT_EQ(result.order, c.order) << c.label;
        }
    }
}

TEST(LevelSolver, AnEmergencyOrderTakesTheTimeOfItsDrives) {
    const SolveResult result = LevelSolver::Solve(Board(EMERGENCY_BOARD), Emergency());
    ASSERT_TRUE(result.isWon) << result.reason;
    // The car's whole route (two board cells and ten of extension) and the truck's two cells to the house.
    EXPECT_NEAR(result.seconds, (12.0f + 2.0f) / 10.0f, 1e-4f);
}

TEST(LevelSolver, OddMatchCarLeavesTheBoardUnlessTheLevelKeepsIt) {
    // Three cars in a row; the last one of the board order, C_5_0, blocks nothing but holds colour 1 alone.
    const LevelData level = Board("H,C-R-S-H,H,C-R-S-H,H,C-R-S-H,H\n---");
    SolveRules rules = Match(5);
    const SolveResult dropped = LevelSolver::Solve(level, rules);
    ASSERT_TRUE(dropped.isWon) << dropped.reason;
    EXPECT_EQ(dropped.order, (std::vector<std::string>{"C_3_0", "C_1_0"}));
    rules.isStackLevel = true;
    const SolveResult kept = LevelSolver::Solve(level, rules);
    ASSERT_TRUE(kept.isWon) << kept.reason;
    EXPECT_EQ(kept.fewestMoves, 3);
    // With one slot the lone colour-1 copy, which must leave first, blocks the pair behind it.
    rules.freeSlots = 1;
    EXPECT_FALSE(LevelSolver::Solve(level, rules).isWon);
}

TEST(LevelSolver, ReportsTheDepthOfBlocking) {
    const SolveResult result = LevelSolver::Solve(Board("H,C-R-S-H,H,C-R-S-H,H,C-R-S-H,H\n---"), Budget(3));
    ASSERT_TRUE(result.isWon);
    EXPECT_EQ(result.rounds, 3);
    EXPECT_EQ(result.blockedAtStart, 2);
}

TEST(LevelSolver, ObjectsSharingACellAreABrokenBoard) {
    // The truck's tail reaches back over the car in front of it.
    const SolveResult result = LevelSolver::Solve(Board("H,C-R-S-H,H,T-R-S-H,H\n---"), Budget(5));
    EXPECT_FALSE(result.isWon);
    EXPECT_EQ(result.reason, "C_1_0 and T_3_0 share the cell (1, 0)");
}

} // namespace
