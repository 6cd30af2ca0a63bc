#pragma once
// What the command line asks of one run of the program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
namespace engine {
class Scene;
}

namespace Zarvo {
class Game;
}

namespace Zarvo::App {

struct RunOptions {
    bool headless = false;
    std::vector<std::string> sdkOutcomes; // the simulated SDKs' answers ("consent=error", "ads=never")
    std::optional<int64_t> frames;        // stop after this many frames
    double dt = 1.0 / 60.0;               // headless frame clock step, seconds
    std::string until;                    // stop with exit 0 when this event is raised
    bool printEvents = false;
    std::filesystem::path screenshot; // save the last frame here as PNG (empty: no screenshot)
    std::filesystem::path script;     // timed input to replay (empty: none)
    std::filesystem::path dataDir;
    std::filesystem::path resourceDir;
    std::optional<int> level; // start this level after the first frame instead of the start-up choice
    int mode = 0;             // the play mode of that level (GamePlayMode)
    int autoplay = 0;         // levels the solver plays, one line each (0: none)
    // For callers in the same process (tests, tools): runs once the scene is built, before its first
    // frame, to add or set what no flag reaches.
    std::function<void(engine::Scene&)> onSceneBuilt;
    // For callers in the same process: runs once a window run's window is open, before its first frame
    // (a test sizes it, or sends it events).
    std::function<void(SDL_Window*)> onWindowOpened;
    // For callers in the same process: runs on the fresh game-state record of every A/B application
    // (start-up, the developer's pickers), to set feature switches no configured test sets.
    std::function<void(Zarvo::Game&)> onGameState;
};

// Exit codes of the program.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILURE_RUN = 1;
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_UNTIL_NOT_SEEN = 3;

// The default data directory: $XDG_DATA_HOME/traffic-escape, else ~/.local/share/traffic-escape.
std::filesystem::path DefaultDataDir();

// Runs the game; returns the exit code.
int Run(const RunOptions& options);

} // namespace Zarvo::App
