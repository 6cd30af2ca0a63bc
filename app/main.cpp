// traffic-escape: the game in a window, or headless for tests and tools.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "services/sim/SdkSimulator.h"

namespace {
// Short messages of our own: the library's range texts are unreadable.
const CLI::Validator WHOLE_FRAMES(
    [](std::string& value) -> std::string {
        // An empty result tells CLI11 that the value passed. Digits alone rule out a sign, so a
        // given value can never look like the -1 that main uses for a missing option, and 12
        // digits fit easily in int64_t. Zero is accepted.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 12)
            return "expects a whole number of frames, got '" + value + "'";
        return "";
    },
    "N");
const CLI::Validator POSITIVE_SECONDS(
    [](std::string& value) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it cannot use, so "1.5x" leaves end on the x and is
        // refused. Writing the test as !(v > 0.0) also refuses NaN, which a plain v <= 0.0 would
        // let through. 3600 itself passes.
        if (value.empty() || *end != '\0' || !(v > 0.0) || v > 3600.0)
            return "expects seconds above 0, got '" + value + "'";
        return "";
    },
    "S");
// The run may be long: a screenshot that could never be written is refused before it starts.
const CLI::Validator WRITABLE_FILE(
    [](std::string& value) -> std::string {
        const std::filesystem::path path(value);
        // A path that ends in a separator, such as "shots/", has no file name and is refused here.
        if (value.empty() || !path.has_filename()) return "expects a file name, got '" + value + "'";
        // A bare name such as "shot.png" has an empty parent, which stands for the current folder.
        const std::filesystem::path parent = path.parent_path().empty() ? "." : path.parent_path();
        std::error_code ec;
        // With the error code overload a failed lookup returns false instead of throwing, so a
        // folder that cannot be examined is reported as missing.
        if (!std::filesystem::is_directory(parent, ec)) return "folder of '" + value + "' does not exist";
        if (std::filesystem::is_directory(path, ec)) return "'" + value + "' is a folder";
        return "";
    },
    "FILE");
const CLI::Validator LEVEL_NUMBER(
    [](std::string& value) -> std::string {
        // The order of the tests matters: stoi throws on text without digits and on numbers too
        // large for int, so it runs only once the value is known to be one to nine digits. The
        // largest, 999999999, fits in a 32-bit int. Leading zeros are fine: "007" is level 7.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 9 ||
            std::stoi(value) < 1)
            return "expects a level number of 1 or more, got '" + value + "'";
        return "";
    },
    "N");
// Play modes: 0 Normal, 1 Hard, 2 Insane, 3 UnPuzzle, 4 Barrier, 5 Emergency, 6 FatalCrash, 7 Matching,
// 8 DailyChallenge.
const CLI::Validator PLAY_MODE(
    [](std::string& value) -> std::string {
        // Exactly one character is allowed, so "08" is refused although it would read as 8.
        if (value.size() != 1 || value[0] < '0' || value[0] > '8')
            return "expects a play mode from 0 to 8, got '" + value + "'";
        return "";
    },
    "M");
} // namespace

// Runs in three steps: declare the options, parse, then check what depends on several options and
// copy the locals into RunOptions. CLI11 holds references to these locals and writes them during
// parse, so they must outlive app.parse and hold only their defaults before it.
int main(int argc, char** argv) {
    Zarvo::App::RunOptions options;
    CLI::App app{"Traffic Escape: tap a vehicle, it drives its route; clear the board to win."};
    app.set_help_flag("-h,--help", "Show this help and exit");
    // -1 means that --frames was not given, which keeps an explicit 0 distinct.
    int64_t frames = -1;
    std::string dataDir;
    std::string resourceDir = TE_RESOURCE_DIR;
    app.add_flag("--headless", options.headless, "Run without a window or sound");
    app.add_option("--frames", frames, "Stop after N frames (headless default: 600)")->check(WHOLE_FRAMES);
    app.add_option("--dt", options.dt, "Seconds per headless frame (default 1/60)")->check(POSITIVE_SECONDS);
    app.add_option("--until", options.until, "Stop with exit 0 when EVENT is raised (exit 3 if it never is)");
    app.add_flag("--print-events", options.printEvents, "Print every bus event to standard output");
    std::string screenshot;
    app.add_option("--screenshot", screenshot, "Save the last frame as a PNG picture in FILE")
        ->check(WRITABLE_FILE);
    int autoplay = 0;
    app.add_option("--autoplay", autoplay, "Let the level solver play the next N levels, one line each")
        ->check(CLI::Range(1, 100000));
    std::string script;
    app.add_option("--script", script, "Replay timed input from FILE (taps, keys, clicks, events)");
    CLI::Option* dataDirOption =
        app.add_option("--data-dir", dataDir, "Keep progress in DIR (default $XDG_DATA_HOME/traffic-escape)");
    int level = 0;
    CLI::Option* levelOption =
        app.add_option("--level", level, "Start level N at once instead of the start-up choice")
            ->check(LEVEL_NUMBER);
    // needs makes --mode without --level a parse error, so a mode is never silently ignored.
    app.add_option("--mode", options.mode,
                   "Play mode of --level: 0 Normal (default), 1 Hard, 2 Insane, 3 UnPuzzle, 4 Barrier, "
                   "5 Emergency, 6 FatalCrash, 7 Matching, 8 DailyChallenge")
        ->check(PLAY_MODE)
        ->needs(levelOption);
    app.add_option("--resources", resourceDir, "Read game resources from DIR")->check(CLI::ExistingDirectory);
    app.add_option(
           "--sdk", options.sdkOutcomes,
           "Set what a simulated SDK answers (repeatable): consent=obtained|form|form-not-shown|error|"
           "never, analytics|social|ads=ready|failed|never, delay=SECONDS")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The value is tried on a throwaway SdkOutcomes, so a bad name or value is
                // reported with the rest of the argument errors. The accepted text itself is what
                // goes into options.sdkOutcomes.
                std::string error;
                Zarvo::SdkOutcomes outcomes;
                return outcomes.Set(text, &error) ? std::string() : error;
            },
            "NAME=VALUE"));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise asking for
        // help would end as a bad argument.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // Only the first line is kept, so each error prints as a single line.
        if (const auto nl = message.find('\n'); nl != std::string::npos) message.resize(nl);
        std::fprintf(stderr, "traffic-escape: %s (see --help)\n", message.c_str());
        return Zarvo::App::EXIT_BAD_ARGUMENTS;
    }

    // An empty folder name would quietly mean the real profile.
    if (dataDirOption->count() > 0 && dataDir.empty()) {
        std::fprintf(stderr, "traffic-escape: --data-dir: expects a folder, got '' (see --help)\n");
        return Zarvo::App::EXIT_BAD_ARGUMENTS;
    }
    // The first match wins: an explicit --frames, even 0, beats the autoplay limit, which beats
    // the headless default. For example, --autoplay 10 alone gives 36000 frames. A plain windowed
    // run matches none and keeps the default of RunOptions.
    if (frames >= 0)
        options.frames = frames;
    else if (autoplay > 0)
        options.frames = int64_t{autoplay} * 3600; // a minute of game time a level at most
    else if (options.headless)
        options.frames = 600;
    options.dataDir = dataDir.empty() ? Zarvo::App::DefaultDataDir() : std::filesystem::path(dataDir);
    options.resourceDir = resourceDir;
    options.script = script;
    options.autoplay = autoplay;
    options.screenshot = screenshot;
    // Set only when the option was given, so that its absence still leads to the start-up choice.
    if (levelOption->count() > 0) options.level = level;
    // A day of the daily challenge has three stages.
    if (options.level && options.mode == 8 && level > 3) {
        // LEVEL_NUMBER sees one value at a time and cannot know the mode, so this limit has to
        // wait until both are parsed.
        std::fprintf(stderr,
                     "traffic-escape: --level: the daily challenge (--mode 8) has stages 1 to 3, got %d "
                     "(see --help)\n",
                     level);
        return Zarvo::App::EXIT_BAD_ARGUMENTS;
    }
    return Zarvo::App::Run(options);
}
