// The unpuzzle board model and its solver: the model's taps follow the mode's rules (the game's own
// tests play the same boards through frames), the solver wins within the budget or says why not, and
// the generator's boards are proven and refused by nothing the game checks.
#include "tools/UnpuzzleSolver.h"

#include <gtest/gtest.h>

#include "modes/unpuzzle/UnpuzzleBoard.h"
#include "tools/UnpuzzleGenerator.h"

namespace unpuzzlesolvertest {
namespace {

using Zarvo::Tools::UnpuzzleGenerator;
using Zarvo::Tools::UnpuzzleSolver;
using Zarvo::Tools::UnpuzzleTap;
using Zarvo::Unpuzzle::Connection;
using Zarvo::Unpuzzle::Grid;
using Zarvo::Unpuzzle::GridPos;
using Zarvo::Unpuzzle::LevelUnpuzzleReader;
using Zarvo::Unpuzzle::UnpuzzleBoard;
using Outcome = UnpuzzleBoard::Outcome;
using Stop = UnpuzzleBoard::Stop;

Grid MakeGrid(int w, int h, int moves, std::vector<int> cells, std::vector<int> numbers = {},
              std::vector<Connection> links = {}) {
    Grid g;
    g.Width = w;
    g.Height = h;
    g.MovesLimit = moves;
    g.Cells = std::move(cells);
    g.Numbers = numbers.empty() ? std::vector<int>(g.Cells.size(), 0) : std::move(numbers);
    g.Connections = std::move(links);
    return g;
}

TEST(UnpuzzleBoardModel, ACarTapEndsWhereTheGameSendsIt) {
    struct Case {
        const char* name;
        Grid grid;
        int car;
        Stop stop;
        Outcome outcome;
        GridPos pos;
    };
    const Case cases[] = {
        {"out over the ring road", MakeGrid(3, 1, 2, {4, 0, 0}), 0, Stop::Out, Outcome::Win, {}},
        {"into a parking cell on the last move",
         MakeGrid(3, 1, 1, {4, 0, 6}),
         0,
         Stop::Parked,
         Outcome::Win,
         {}},
        {"against a car, just before it",
         MakeGrid(4, 1, 3, {4, 0, 0, 3}),
         0,
         Stop::Stopped,
         Outcome::None,
         {2, 0}},
        {"against a rotator", MakeGrid(3, 1, 3, {4, 0, 8}), 0, Stop::Stopped, Outcome::Stuck, {1, 0}},
        {"the last move into a blocker",
         MakeGrid(4, 1, 1, {4, 0, 5, 2}),
         0,
         Stop::Stopped,
         Outcome::OutOfMoves,
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnpuzzleBoard board = UnpuzzleBoard::FromGrid(c.grid);
        const UnpuzzleBoard::TapResult tap = board.TapCar(c.car);
        EXPECT_EQ(tap.stop, c.stop);
        EXPECT_EQ(tap.outcome, c.outcome);
        if (c.stop == Stop::Stopped) {
            EXPECT_EQ(board.cars()[static_cast<size_t>(c.car)].pos, c.pos);
        }
    }
}

TEST(UnpuzzleBoardModel, HiddenCarsCountDownOnlyForCarsThatLeaveTheirCell) {
    // A car bumps its neighbour (no countdown), then the neighbour leaves (one), then the first (two).
    UnpuzzleBoard board = UnpuzzleBoard::FromGrid(MakeGrid(3, 2, 9, {4, 3, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 2}));
    ASSERT_TRUE(board.cars()[2].isHidden);
    EXPECT_FALSE(board.TapCar(2).accepted()) << "a hidden car takes no tap";
    board.TapCar(0);
    EXPECT_EQ(board.cars()[2].hidden, 2);
    board.TapCar(1);
    EXPECT_EQ(board.cars()[2].hidden, 1);
    board.TapCar(0);
    EXPECT_FALSE(board.cars()[2].isHidden);
}

TEST(UnpuzzleBoardModel, RotatorsTurnByTheFirstFitAndABlockedTurnCostsAMove) {
    const Connection above{4, {1}};
    UnpuzzleBoard free = UnpuzzleBoard::FromGrid(MakeGrid(3, 3, 3, {0, 5, 0, 0, 8, 2, 0, 0, 0}, {}, {above}));
    EXPECT_EQ(free.RotationAngle(0), 180);
    EXPECT_EQ(free.TapRotator(0).stop, Stop::Turned);
    EXPECT_EQ(free.cars()[0].pos, (GridPos{1, 2}));
    UnpuzzleBoard walled =
        UnpuzzleBoard::FromGrid(MakeGrid(3, 3, 2, {0, 5, 0, 4, 8, 2, 0, 2, 0}, {}, {above}));
    EXPECT_EQ(walled.TapRotator(0).stop, Stop::Blocked);
    EXPECT_EQ(walled.movesLeft(), 1);
    EXPECT_EQ(walled.TapRotator(0).outcome, Outcome::OutOfMoves);
    // Four arms turn by what fits as well: the corner car's quarter turn is blocked, the half turn fits.
    UnpuzzleBoard four = UnpuzzleBoard::FromGrid(
        MakeGrid(3, 3, 3, {2, 2, 3, 0, 8, 2, 0, 2, 0}, {}, {Connection{4, {1, 5, 7, 0}}}));
    EXPECT_EQ(four.RotationAngle(0), 180);
}

TEST(UnpuzzleSolverTest, FindsAWinningOrderWithinTheBudgetOrSaysWhyNot) {
    // The right car must wait for the down car in its way.
    Grid g = MakeGrid(3, 2, 2, {4, 0, 3, 0, 0, 0});
    const auto solved = UnpuzzleSolver::Solve(g);
    ASSERT_TRUE(solved.isWon) << solved.reason;
    EXPECT_EQ(solved.order, (std::vector<UnpuzzleTap>{{false, 1}, {false, 0}}));
    g.MovesLimit = 1;
    const auto tight = UnpuzzleSolver::Solve(g);
    EXPECT_FALSE(tight.isWon);
    EXPECT_EQ(tight.reason, "no order of taps wins within 1 moves");
    // Two cars nose to nose with nothing to turn them: no order wins.
    EXPECT_FALSE(UnpuzzleSolver::Solve(MakeGrid(2, 1, 9, {4, 5})).isWon);
    // A car that must be turned first: linked above a rotator, facing a car that faces it back.
    const auto turn =
        UnpuzzleSolver::Solve(MakeGrid(3, 3, 9, {0, 3, 0, 0, 8, 0, 0, 0, 0}, {}, {Connection{4, {1}}}));
    ASSERT_TRUE(turn.isWon) << turn.reason;
    EXPECT_TRUE(turn.order.front().isRotator);
    EXPECT_FALSE(
        UnpuzzleSolver::Solve(MakeGrid(3, 3, 9, {0, 3, 0, 0, 8, 0, 0, 0, 0}, {}, {Connection{4, {1}}}), 2)
            .isWon)
        << "a state limit ends the search";
}

TEST(UnpuzzleGeneratorTest, LevelsGrowAndEachIsProvenAndReadable) {
    for (const int level : {1, 50, 120, 200}) {
        SCOPED_TRACE(level);
        const auto made = UnpuzzleGenerator::Generate(level);
        ASSERT_TRUE(made.level) << made.reason;
        const auto again = LevelUnpuzzleReader::Read(LevelUnpuzzleReader::ToJson(*made.level), "made");
        ASSERT_TRUE(again.level) << again.error;
        EXPECT_EQ(again.level->Name, std::to_string(level));
        EXPECT_TRUE(UnpuzzleSolver::Solve(again.level->Grids[0]).isWon);
        EXPECT_EQ(LevelUnpuzzleReader::ToJson(*UnpuzzleGenerator::Generate(level).level),
                  LevelUnpuzzleReader::ToJson(*made.level))
            << "the same seed gives the same file";
    }
    const auto first = UnpuzzleGenerator::PlanOf(1);
    const auto last = UnpuzzleGenerator::PlanOf(200);
    EXPECT_LT(first.width * first.height, last.width * last.height);
    EXPECT_GT(first.slack, last.slack);
    EXPECT_EQ(UnpuzzleGenerator::BlockingDepth(MakeGrid(4, 1, 1, {4, 4, 4, 0})), 3);
    EXPECT_EQ(UnpuzzleGenerator::BlockingDepth(MakeGrid(2, 1, 1, {4, 5})), 2) << "a ring of two counts once";
}

} // namespace
} // namespace unpuzzlesolvertest
