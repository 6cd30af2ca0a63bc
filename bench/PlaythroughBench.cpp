// A whole level played headless from a script at a fixed 60 frames a second, start-up included: how many
// times faster than real time the game runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunOptions.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

void BM_ScriptedLevel2Playthrough(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "te-bench-playthrough";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "win.txt";
    // The two cars of level 2, the front one first.
    std::ofstream(script) << "at 0.5 tap-cell 3 1\nat 2.5 tap-cell 1 1\n";

    Zarvo::App::RunOptions options;
    options.headless = true;
    options.frames = 900;
    options.until = "GamePlay.LEVEL_WIN";
    options.level = 2;
    options.script = script;
    options.resourceDir = TE_RESOURCE_DIR;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir / "data");
        options.dataDir = dir / "data";
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (const int code = Zarvo::App::Run(options); code != Zarvo::App::EXIT_OK) {
            state.SkipWithError(("the scripted level was not won, exit " + std::to_string(code)).c_str());
            break;
        }
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds = engine::Time::realtimeSinceStartup();
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["times_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScriptedLevel2Playthrough)->Unit(benchmark::kMillisecond);

// Start to first frame, headless: the real program in its own process, from a fresh profile, one frame.
void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "te-bench-start";
    const std::string command = std::string(TE_PROGRAM) + " --headless --frames 1 --data-dir " +
                                (dir / "data").string() + " > /dev/null 2>&1";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program did not start");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
