// The shipped unpuzzle files played through the real game loop with the unpuzzle solver's order of taps:
// what the solver proves on the mode's board model, the game does, tap by tap. Here a spread of files
// from the smallest to the largest; the release build plays all of them (checks/, shipped_boards_check).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UnpuzzleBoardPlayer.h"
#include "core/framework/_BaseBehaviour.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"

namespace unpuzzle_play_check_test {
namespace {

using Zarvo::App::UnpuzzleBoardPlayer;
using Zarvo::App::UnpuzzlePlayResult;

TEST(ShippedUnpuzzleBoards, TheGameWinsASpreadOfFilesWithTheSolversOrder) {
    std::string failures;
    for (const UnpuzzlePlayResult& result :
         UnpuzzleBoardPlayer::Play({1, 6, 13, 47, 99, 150, 200}, TE_RESOURCE_DIR))
        if (!result.isWon) failures += result.Text() + "\n";
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(ShippedUnpuzzleBoards, TheCheckNamesTheTapWhereTheGamePartsFromTheSolver) {
    // The second play has a fault planted: the game's first car hides, so it refuses its tap.
    int plays = 0;
    const std::vector<UnpuzzlePlayResult> results =
        UnpuzzleBoardPlayer::Play({1, 1}, TE_RESOURCE_DIR, [&plays] {
            if (plays++ != 1) return;
            for (const auto& car : Zarvo::_BaseBehaviour::UnpuzzleLevel()->listCars)
                car->isHidden = true;
        });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].isWon) << results[0].Text();
    EXPECT_FALSE(results[1].isWon);
    EXPECT_NE(results[1].reason.find("the game parts from the solver at tap 1 of"), std::string::npos)
        << results[1].Text();
    EXPECT_NE(results[1].reason.find("the game does not take the tap"), std::string::npos)
        << results[1].Text();
}

} // namespace
} // namespace unpuzzle_play_check_test
