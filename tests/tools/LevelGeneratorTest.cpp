/*
 * Checks generated levels mainly by playing them: a recipe and a seed go into
 * LevelGenerator::Generate, the text that comes back is built into a board, and LevelSolver has to
 * win it. The generator tests start from Recipe() and change the fields they are about. BuildAll
 * and RouteSteps serve the tests on walkers, lights and barriers, which work out again from the
 * vehicles' routes what each object holds up. The last test compares recipes and difficulties
 * along the level curve and generates nothing.
 */
#include "tools/LevelGenerator.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/LevelText.h"
#include "tools/LevelCurve.h"
#include "tools/LevelSolver.h"

namespace {

using namespace Zarvo::TrafficEscape;
using namespace Zarvo::Tools;

// Board size, roads and turn shares are fixed here so that tests differ only in what they put on
// the board. Walkers, lights and barriers keep the recipe's defaults; a test that wants them sets
// them afterwards.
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

// The neighbouring seed 4243 shows that the seed really reaches the text; without it a generator
// that ignored its seed would pass too.
TEST(LevelGenerator, TheSameSeedGivesTheSameText) {
    const LevelRecipe recipe = Recipe(10, 1, 2, false);
    const GeneratedLevel a = LevelGenerator::Generate(recipe, 4242);
    const GeneratedLevel b = LevelGenerator::Generate(recipe, 4242);
    const GeneratedLevel c = LevelGenerator::Generate(recipe, 4243);
    ASSERT_TRUE(a.isMade) << a.error;
    EXPECT_EQ(a.text, b.text);
    EXPECT_NE(a.text, c.text);
}

// Each case goes through the whole chain of generating, building and solving, and the counts the
// generator reports are then held against what the solver finds on the board.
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
            // The token counts follow the dash-separated parts of a cell: "O-H" has two, "C-R-S-H"
            // has four.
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
        // One tap for each vehicle and none wasted: 10 vehicles on the board must give exactly 10
        // moves.
        EXPECT_EQ(result.fewestMoves, level.cars + level.trucks + level.bulldozers);
        // Guards against boards that are too easy. Three cars queued in one lane give 3 rounds
        // with 2 blocked at the start, so a board where everything can leave at once fails here.
        EXPECT_GE(result.rounds, 3) << level.text;
        EXPECT_GT(result.blockedAtStart, 0) << level.text;
        // The parity is checked because match cars leave in pairs, and an odd count leaves one
        // over.
        EXPECT_EQ(level.cars % 2 == 1, c.recipe.isOddCars) << level.text;
        EXPECT_EQ(LevelSolver::MatchCarCount(board), level.cars);
        // Only presence is compared, so the generator may place fewer bulldozers or obstacles than
        // the recipe asks for, but not none, and none when zero were asked.
        EXPECT_EQ(level.bulldozers > 0, c.recipe.bulldozers > 0);
        EXPECT_EQ(level.obstacles > 0, c.recipe.obstacles > 0);
    }
}

// Every object a text can hold, as a challenge builds it.
LevelData BuildAll(const std::string& text) {
    // Barriers get no flag here, and the tests still expect them in listBarrier.
    LevelBuildContext context;
    context.isCreateObstacle = context.isCreatePedestrian = context.isCreateTrafficLight = true;
    return LevelData::Build(LevelText::GetDataLevelFromCsv(text), "G", context);
}

// The route's board cells in order, each with its distance in cells from the front.
std::vector<std::pair<GridPos, int>> RouteSteps(const LevelData& board, const LevelVehicle& car) {
    // Walks the path leg by leg. The end of a leg is left to the next one, so a corner is recorded
    // once and the last point of the path not at all.
    std::vector<std::pair<GridPos, int>> steps;
    int along = 0;
    for (size_t i = 0; i + 1 < car.path.size(); ++i) {
        const GridPos a = car.path[i], b = car.path[i + 1];
        // Takes the sign of each difference: from (2, 3) to (5, 3) the step is (1, 0) and the
        // cells are (2, 3), (3, 3), (4, 3). Legs must be straight, since on a slanted one the loop
        // could step past b and not end.
        const GridPos step{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
        // The distance also grows over cells off the board, which are skipped, so later cells keep
        // their true distance from the front.
        for (GridPos c = a; c != b; c += step, ++along)
            if (board.IsInsideBoard(c)) steps.emplace_back(c, along);
    }
    return steps;
}

// Each case is generated twice from one seed, without and with the extras. Adding extras must
// leave the vehicles as they were, so the two boards are compared car by car and by solving order.
TEST(LevelGenerator, WalkersLightsAndBarriersGoOnWithoutChangingTheVehicles) {
    struct Case {
        int walkers, lights, barriers;
        std::int32_t seed;
    };
    for (const Case& c : std::vector<Case>{{2, 0, 0, 7}, {0, 3, 0, 11}, {0, 0, 2, 13}, {2, 2, 1, 17}}) {
        LevelRecipe recipe = Recipe(10, 0, 0, false);
        const GeneratedLevel plain = LevelGenerator::Generate(recipe, c.seed);
        recipe.walkers = c.walkers;
        recipe.lights = c.lights;
        recipe.barriers = c.barriers;
        const GeneratedLevel level = LevelGenerator::Generate(recipe, c.seed);
        ASSERT_TRUE(plain.isMade && level.isMade) << level.error;
        EXPECT_NE(level.text, plain.text);
        const LevelData board = BuildAll(level.text);
        EXPECT_EQ(board.listPedestrian.size(), static_cast<size_t>(level.walkers)) << level.text;
        EXPECT_EQ(board.listTrafficLight.size(), static_cast<size_t>(level.lights)) << level.text;
        EXPECT_EQ(board.listBarrier.size(), static_cast<size_t>(level.barriers)) << level.text;
        // At least one of each requested kind must appear, while fewer than requested is accepted.
        EXPECT_EQ(level.walkers > 0, c.walkers > 0) << level.text;
        EXPECT_EQ(level.lights > 0, c.lights > 0) << level.text;
        EXPECT_EQ(level.barriers > 0, c.barriers > 0) << level.text;
        EXPECT_LE(level.walkers, c.walkers);
        EXPECT_LE(level.lights, c.lights);
        // A closed barrier would hold a car and change the solution; an open one is driven
        // through.
        for (const LevelBarrier& barrier : board.listBarrier)
            EXPECT_TRUE(barrier.isOpen) << barrier.name;
        // The same vehicles, left in the same order.
        const LevelData before = BuildAll(plain.text);
        ASSERT_EQ(board.listCar.size(), before.listCar.size());
        for (size_t i = 0; i < board.listCar.size(); ++i)
            EXPECT_EQ(board.listCar[i].cellData, before.listCar[i].cellData);
        const SolveResult won = LevelSolver::Solve(board, SolveRules{});
        ASSERT_TRUE(won.isWon) << won.reason << "\n" << level.text;
        EXPECT_EQ(won.order, LevelSolver::Solve(before, SolveRules{}).order);
        // Timing taps are expected only where there are walkers or lights, so the case with two
        // barriers alone must report none.
        EXPECT_EQ(won.timingTaps > 0, c.walkers + c.lights > 0);
    }
}

// A player waits for one walker or one light at a time: every crosswalk and every guarded cell is on some
// vehicle's way, off every body, and a vehicle crossing a walk reaches and clears it quickly and meets
// nothing else to wait for.
TEST(LevelGenerator, EveryWalkAndLightHoldsUpAVehicleThatCanWaitForIt) {
    // Asks for several walkers and lights on a fuller board, so that they compete for the same
    // routes.
    LevelRecipe recipe = Recipe(12, 0, 0, false);
    recipe.walkers = 3;
    recipe.lights = 3;
    int made = 0;
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        const GeneratedLevel level = LevelGenerator::Generate(recipe, seed);
        // Some seeds may find no place for a crosswalk. That is the one accepted failure; any
        // other reason fails the test.
        if (!level.isMade) {
            EXPECT_EQ(level.error, "no crosswalk fits a vehicle's way");
            continue;
        }
        ++made;
        const LevelData board = BuildAll(level.text);
        std::vector<GridPos> bodies;
        for (const LevelVehicle& car : board.listCar)
            bodies.insert(bodies.end(), car.listGridOverlap.begin(), car.listGridOverlap.end());
        const auto isBody = [&](GridPos c) {
            return std::find(bodies.begin(), bodies.end(), c) != bodies.end();
        };
        std::map<std::string, int> waits; // per vehicle, the walks and lights on its way
        for (const LevelPedestrian& walker : board.listPedestrian) {
            // The crosswalk is the cell midway between the ends: from (2, 3) to (2, 5) it is (4,
            // 8) / 2 = (2, 4). This needs the ends two cells apart, which is asserted next.
            const GridPos crosswalk = (walker.startGrid + walker.finishGrid) / 2;
            ASSERT_EQ(glm::abs(walker.finishGrid - walker.startGrid).x +
                          glm::abs(walker.finishGrid - walker.startGrid).y,
                      2);
            ASSERT_TRUE(board.CellAt(crosswalk) && board.CellAt(crosswalk)->isCrosswalk) << level.text;
            EXPECT_FALSE(isBody(crosswalk)) << level.text;
            int crossers = 0;
            for (const LevelVehicle& car : board.listCar)
                for (const auto& [cell, along] : RouteSteps(board, car))
                    if (cell == crosswalk) {
                        ++crossers;
                        ++waits[car.name];
                        // The distance to the crosswalk plus the vehicle's length is how far it
                        // drives until its tail is clear: 4 cells ahead with a body of 3 makes 7.
                        EXPECT_LE(along + static_cast<int>(car.listGridOverlap.size()),
                                  LevelRecipe::WALK_REACH)
                            << car.name << "\n"
                            << level.text;
                    }
            EXPECT_GT(crossers, 0) << level.text;
        }
        for (const LevelTrafficLight& light : board.listTrafficLight) {
            // A light stands beside the road and guards the road cell to one side of its heading.
            // For heading (0, 1) the sides tried are (-1, 0) and (1, 0). If neither is road,
            // guarded stays on the light's own cell and the assertion below stops the test.
            const GridPos heading = LevelRules::GetVectorObjectDirection(light.Dir);
            GridPos guarded = light.gridPos;
            for (const GridPos side : {GridPos{-heading.y, heading.x}, GridPos{heading.y, -heading.x}})
                if (board.IsRoad(light.gridPos + side)) guarded = light.gridPos + side;
            ASSERT_NE(guarded, light.gridPos) << light.cellData << "\n" << level.text;
            EXPECT_FALSE(isBody(guarded)) << level.text;
            int passers = 0;
            for (const LevelVehicle& car : board.listCar)
                for (const auto& step : RouteSteps(board, car))
                    if (step.first == guarded) {
                        ++passers;
                        // Walks add 1 and lights add 10, so one number tells the mixes apart: 1 is
                        // a single walk and 20 two lights, both allowed, while 2 (two walks) and
                        // 11 (a walk and a light) fail.
                        waits[car.name] += 10;
                    }
            EXPECT_GT(passers, 0) << level.text;
        }
        // A walk only, or lights only.
        for (const auto& [name, count] : waits)
            EXPECT_TRUE(count == 1 || count % 10 == 0) << name << " waits for " << count << "\n"
                                                       << level.text;
    }
    // Keeps the skipped seeds from emptying the test: at least 8 of the 12 must have been made and
    // checked.
    EXPECT_GE(made, 8);
}

// Width 5 gets past the size check that width 40 fails, so the second message comes from the road
// check alone.
TEST(LevelGenerator, ARecipeThatCannotBeBuiltSaysWhy) {
    LevelRecipe recipe = Recipe(10, 0, 0, false);
    recipe.width = 40;
    EXPECT_EQ(LevelGenerator::Generate(recipe, 1).error, "board size out of range");
    recipe.width = 5;
    recipe.roadColumns = 3; // three columns two apart do not fit in five cells
    EXPECT_EQ(LevelGenerator::Generate(recipe, 1).error, "the roads do not fit the board");
}

// Mostly compares pairs of files instead of exact values, so the curve can be retuned while its
// direction holds. Trucks may stay level; the other growing values must rise strictly.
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
    // The same file number is used in both folders, so the difference comes from the folder alone.
    EXPECT_GT(LevelCurve::Difficulty(LevelFolder::ChallengeInsane, 1000010),
              LevelCurve::Difficulty(LevelFolder::ChallengeHard, 1000010));
}

} // namespace
