// Every shipped file under every play set it is played with, through the real game loop with the solver's
// order of taps, in the optimised build (the test command builds and runs it after the sanitizer suite,
// whose shards play each file's first set). The plays are dealt out between shards, so ctest runs them side
// by side; a file the game does not win is named with the play set and the tap where it parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BoardPlayer.h"
#include "app/UnpuzzleBoardPlayer.h"
#include "engine/Log.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"

namespace shipped_boards_check {
namespace {

using Zarvo::App::BoardPlay;
using Zarvo::App::BoardPlayer;
using Zarvo::App::BoardPlayResult;

constexpr int SHARDS = 8;

class EveryPlaySet : public ::testing::TestWithParam<int> {};

TEST_P(EveryPlaySet, TheGameWinsEveryShippedFileWithTheSolversOrder) {
    engine::Debug::SetStderrEcho(false);
    const std::vector<BoardPlay> plays = BoardPlayer::ShippedPlays(TE_RESOURCE_DIR);
    std::vector<BoardPlay> shard;
    for (size_t i = static_cast<size_t>(GetParam()); i < plays.size(); i += SHARDS)
        shard.push_back(plays[i]);
    ASSERT_FALSE(shard.empty());
    std::string failures;
    int won = 0;
    for (const BoardPlayResult& result : BoardPlayer::Play(shard, TE_RESOURCE_DIR)) {
        if (result.isWon)
            ++won;
        else
            failures += result.Text() + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures;
    RecordProperty("won", won);
    RecordProperty("plays", static_cast<int>(shard.size()));
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryPlaySet, ::testing::Range(0, SHARDS));

// Every unpuzzle file, as the daily puzzle mode starts it, with the unpuzzle solver's order.
class EveryUnpuzzleFile : public ::testing::TestWithParam<int> {};

TEST_P(EveryUnpuzzleFile, TheGameWinsEveryUnpuzzleFileWithTheSolversOrder) {
    engine::Debug::SetStderrEcho(false);
    std::vector<int> shard;
    for (int n = 1 + GetParam(); n <= Zarvo::Unpuzzle::UnpuzzleGroup::LEVEL_MAX_FROM_JSON; n += SHARDS)
        shard.push_back(n);
    std::string failures;
    int won = 0;
    for (const Zarvo::App::UnpuzzlePlayResult& result :
         Zarvo::App::UnpuzzleBoardPlayer::Play(shard, TE_RESOURCE_DIR)) {
        if (result.isWon)
            ++won;
        else
            failures += result.Text() + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures;
    RecordProperty("won", won);
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryUnpuzzleFile, ::testing::Range(0, SHARDS));

} // namespace
} // namespace shipped_boards_check
