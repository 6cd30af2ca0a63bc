#include "tools/LevelGenerator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelText.h"
#include "tools/LevelCurve.h"
#include "tools/LevelSolver.h"

namespace {

using namespace Zarvo::TrafficEscape;
using namespace Zarvo::Tools;

LevelRecipe Recipe(int vehicles, int bulldozers, int obstacles, bool isOddCars) {
    LevelRecipe recipe;
    recipe.width = 9;
    recipe.height = 10;
    recipe.roadColumns = 3;
    recipe.roadRows = 3;
    recipe.stubRoads = 1;
    recipe.vehicles = vehicles;
    recipe.trucks = 2;
    recipe.bulldozers = bulldozers;
    recipe.obstacles = obstacles;
    recipe.turnPercent = 40;
    recipe.uTurnPercent = 10;
    recipe.chainDepth = 4;
    recipe.isOddCars = isOddCars;
    return recipe;
}

TEST(LevelGenerator, TheSameSeedGivesTheSameText) {
    const LevelRecipe recipe = Recipe(10, 1, 2, false);
    const GeneratedLevel a = LevelGenerator::Generate(recipe, 4242);
    const GeneratedLevel b = LevelGenerator::Generate(recipe, 4242);
    const GeneratedLevel c = LevelGenerator::Generate(recipe, 4243);
    ASSERT_TRUE(a.isMade) << a.error;
    EXPECT_EQ(a.text, b.text);
    EXPECT_NE(a.text, c.text);
}

TEST(LevelGenerator, BoardsAreWonInTheOrderTheyWereBuiltFor) {
    struct Case {
        LevelRecipe recipe;
        std::int32_t seed;
    };
    const std::vector<Case> cases{
        {Recipe(10, 0, 0, false), 7}, {Recipe(12, 2, 3, false), 11}, {Recipe(11, 0, 0, true), 13}};
    for (const Case& c : cases) {
        const GeneratedLevel level = LevelGenerator::Generate(c.recipe, c.seed);
        ASSERT_TRUE(level.isMade) << level.error;
        LevelBuildContext context;
        context.isCreateObstacle = true;
        const LevelData board = LevelData::Build(LevelText::GetDataLevelFromCsv(level.text), "G", context);
        // Canonical cells only: road letters, "0" for no road, vehicles with facing and move code.
        for (const LevelCell& cell : board.cells) {
            if (cell.objectKind == LevelObjectKind::None)
                EXPECT_TRUE(cell.cellData == "0" || cell.cellData == "H" || cell.cellData == "V" ||
                            cell.cellData == "X")
                    << cell.cellData;
            else if (cell.objectKind == LevelObjectKind::Obstacle)
                EXPECT_EQ(cell.tokens.size(), 2u) << cell.cellData;
            else
                EXPECT_EQ(cell.tokens.size(), 4u) << cell.cellData;
        }
        SolveRules rules;
        const SolveResult result = LevelSolver::Solve(board, rules);
        ASSERT_TRUE(result.isWon) << result.reason << "\n" << level.text;
        EXPECT_EQ(result.fewestMoves, level.cars + level.trucks + level.bulldozers);
        EXPECT_GE(result.rounds, 3) << level.text;
        EXPECT_GT(result.blockedAtStart, 0) << level.text;
        EXPECT_EQ(level.cars % 2 == 1, c.recipe.isOddCars) << level.text;
        EXPECT_EQ(LevelSolver::MatchCarCount(board), level.cars);
        EXPECT_EQ(level.bulldozers > 0, c.recipe.bulldozers > 0);
        EXPECT_EQ(level.obstacles > 0, c.recipe.obstacles > 0);
    }
}

TEST(LevelGenerator, ARecipeThatCannotBeBuiltSaysWhy) {
    LevelRecipe recipe = Recipe(10, 0, 0, false);
    recipe.width = 40;
    EXPECT_EQ(LevelGenerator::Generate(recipe, 1).error, "board size out of range");
    recipe.width = 5;
    recipe.roadColumns = 3; // three columns two apart do not fit in five cells
    EXPECT_EQ(LevelGenerator::Generate(recipe, 1).error, "the roads do not fit the board");
}

TEST(LevelCurve, EverythingGrowsAlongTheProgression) {
    const LevelRecipe first = LevelCurve::RecipeOf(LevelFolder::Progression, 23);
    const LevelRecipe last = LevelCurve::RecipeOf(LevelFolder::Progression, 783);
    EXPECT_LT(first.vehicles, last.vehicles);
    EXPECT_LT(first.chainDepth, last.chainDepth);
    EXPECT_LT(first.width * first.height, last.width * last.height);
    EXPECT_LT(first.turnPercent, last.turnPercent);
    EXPECT_LE(first.trucks, last.trucks);
    EXPECT_EQ(first.bulldozers, 0);
    // Obstacle-list files carry bulldozers, more of them later on.
    const LevelRecipe early = LevelCurve::RecipeOf(LevelFolder::Progression, 36);
    const LevelRecipe late = LevelCurve::RecipeOf(LevelFolder::Progression, 781);
    EXPECT_GE(early.bulldozers, 1);
    EXPECT_GT(late.obstacles, early.obstacles);
    // The tenth file of a ten is a peak, the one after it a rest.
    EXPECT_GT(LevelCurve::Difficulty(LevelFolder::Progression, 400),
              LevelCurve::Difficulty(LevelFolder::Progression, 401));
    EXPECT_GT(LevelCurve::Difficulty(LevelFolder::ChallengeInsane, 1000010),
              LevelCurve::Difficulty(LevelFolder::ChallengeHard, 1000010));
}

} // namespace
