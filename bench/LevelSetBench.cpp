// The level set's budgets: the slowest single file check (every build and solve of one file), the whole
// shipped set, every shipped board played through the game loop, and fifty levels played by autoplay in
// the real program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BoardPlayer.h"
#include "engine/Log.h"
#include "tools/LevelPlaySet.h"
#include "tools/LevelSetCheck.h"

namespace {

using namespace Zarvo::Tools;

void BM_CheckSlowestShippedFile(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    const LevelSetCheck check(TE_RESOURCE_DIR);
    // Find the slowest file once, outside the measured time.
    LevelFolder slowestFolder{};
    int slowestNumber = 0;
    double slowest = -1.0;
    for (const LevelFolderInfo& folder : LevelFolderInfo::All())
        for (const int number : LevelSetCheck::ShippedFileNumbers(TE_RESOURCE_DIR, folder.folder)) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(check.CheckFile(folder.folder, number));
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > slowest) {
                slowest = seconds;
                slowestFolder = folder.folder;
                slowestNumber = number;
            }
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(check.CheckFile(slowestFolder, slowestNumber));
    state.SetLabel(LevelFolderInfo::PathOf(slowestFolder, slowestNumber));
}
BENCHMARK(BM_CheckSlowestShippedFile)->Unit(benchmark::kMillisecond);

void BM_CheckWholeShippedSet(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    const LevelSetCheck check(TE_RESOURCE_DIR);
    size_t files = 0;
    for (auto _ : state)
        files = check.CheckAll().size();
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_CheckWholeShippedSet)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every shipped board under every way the game sees it, played through the game loop in one run.
void BM_PlayEveryShippedBoard(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    const std::vector<Zarvo::App::BoardPlay> plays = Zarvo::App::BoardPlayer::ShippedPlays(TE_RESOURCE_DIR);
    double gameSeconds = 0.0;
    std::string failure;
    for (auto _ : state) {
        gameSeconds = 0.0;
        for (const Zarvo::App::BoardPlayResult& result :
             Zarvo::App::BoardPlayer::Play(plays, TE_RESOURCE_DIR)) {
            if (!result.isWon && failure.empty()) failure = result.Text();
            gameSeconds += result.seconds;
        }
    }
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    state.counters["boards"] = static_cast<double>(plays.size());
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_PlayEveryShippedBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

// The real program, in its own process: autoplay of fifty levels headless from a fresh profile.
void BM_Autoplay50Levels(benchmark::State& state) {
    const std::string dataDir = "/tmp/te-bench-autoplay";
    for (auto _ : state) {
        const std::string command = std::string("rm -rf ") + dataDir + " && " + TE_PROGRAM +
                                    " --headless --autoplay 50 --data-dir " + dataDir + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("autoplay did not finish its fifty levels");
            break;
        }
    }
    std::system(("rm -rf " + dataDir).c_str());
}
BENCHMARK(BM_Autoplay50Levels)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
