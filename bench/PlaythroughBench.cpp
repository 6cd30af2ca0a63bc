// A whole level played headless from a script at a fixed 60 frames a second, start-up included: how many
// times faster than real time the game runs.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

extern "C" char** environ;

// Runs the program with args, output discarded; its exit status (-1: it did not run) and peak resident
// memory in megabytes.
int RunChild(const std::vector<std::string>& args, double& peakMegabytes) {
    std::vector<char*> argv;
    const std::string program = TE_PROGRAM;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunTimes(benchmark::State& state, const std::vector<std::string>& args) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "te-bench-window";
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--data-dir", (dir / "data").string()});
    double peak = 0.0;
    double worstPeak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        if (RunChild(all, peak) != 0) {
            state.SkipWithError("the program did not run to its end");
            break;
        }
        worstPeak = std::max(worstPeak, peak);
    }
    state.counters["peak_MB"] = worstPeak;
    std::filesystem::remove_all(dir);
}

// A desktop's display server keeps other clients while a game starts and ends. Left with none, a server
// resets itself (a virtual one compiles its keymap again), and a run starting right after the last one
// waits for that: a connection of the benchmark's own stays open across the runs.
class DisplayKeptOpen {
public:
    DisplayKeptOpen() {
        m_Library = SDL_LoadObject("libX11.so.6");
        if (!m_Library) return;
        const auto open =
            reinterpret_cast<void* (*)(const char*)>(SDL_LoadFunction(m_Library, "XOpenDisplay"));
        m_Close = reinterpret_cast<int (*)(void*)>(SDL_LoadFunction(m_Library, "XCloseDisplay"));
        if (open && m_Close) m_Display = open(nullptr);
    }
    ~DisplayKeptOpen() {
        if (m_Display) m_Close(m_Display);
        if (m_Library) SDL_UnloadObject(m_Library);
    }
    DisplayKeptOpen(const DisplayKeptOpen&) = delete;
    DisplayKeptOpen& operator=(const DisplayKeptOpen&) = delete;
    bool ok() const { return m_Display != nullptr; }

private:
    void* m_Library = nullptr;
    void* m_Display = nullptr;
    int (*m_Close)(void*) = nullptr;
};

// Start to the first frame presented in a window, and the run's peak memory: the real program on the
// display it finds, one frame. Without a display it is skipped; run it under a virtual one:
//   xvfb-run -a build/release/benchmarks --benchmark_filter='Window|ProcessStart'
void BM_WindowStartToFirstPresentedFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const DisplayKeptOpen kept;
    if (!kept.ok()) {
        state.SkipWithError("the display does not answer");
        return;
    }
    RunTimes(state, {"--frames", "1"});
}
BENCHMARK(BM_WindowStartToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The floor under any start: the program loaded, its libraries linked, its command line read.
void BM_ProcessStartFloor(benchmark::State& state) {
    RunTimes(state, {"--help"});
}
BENCHMARK(BM_ProcessStartFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
