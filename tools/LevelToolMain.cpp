// level-tool: makes and checks the traffic-escape level set.
//
//   level-tool generate --from N --to M --out DIR [--folder NAME] [--config DIR]
//   level-tool lists --out DIR           writes DIR/config/TrafficEscapeGroup.json
//   level-tool check DIR [--threads N]   every shipped file of DIR; exit 1 when one fails
//   level-tool solve DIR --folder NAME --number N    one file: its play sets and the order of taps
//   level-tool unpuzzle-generate --from N --to M --out DIR   unpuzzle files N to M
//   level-tool unpuzzle-check DIR        every unpuzzle file of DIR; exit 1 when one fails
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "core/data/ConfigError.h"
#include "modes/traffic_escape/TrafficEscapeGroupData.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelSetGenerator.h"
#include "tools/LevelSetPlan.h"
#include "tools/UnpuzzleSetCheck.h"

namespace {

using namespace Zarvo::Tools;
namespace fs = std::filesystem;

// Codes for work that ran and for arguments refused. EXIT_FAILED covers a failed file, a list that
// cannot be written and a ConfigError; EXIT_USAGE covers an unknown folder name or a bad number
// range. Errors found while parsing leave through CLI11's own exit codes instead.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// Compares the name exactly with the folder table and writes `folder` only on a match. On a miss
// it prints the message itself, so callers just return EXIT_USAGE.
bool FolderOf(const std::string& name, LevelFolder& folder) {
    for (const LevelFolderInfo& info : LevelFolderInfo::All())
        if (info.name == name) {
            folder = info.folder;
            return true;
        }
    std::cerr << "level-tool: unknown folder \"" << name << "\"\n";
    return false;
}

// The steady clock cannot be set back, so a change of system time during a long run cannot distort
// the result.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Expects a range that main has already checked: both ends are included, so 3 to 5 reports 3
// files. The folder name is resolved first, so a wrong one returns before any work starts.
int Generate(int from, int to, const fs::path& out, const std::string& folderName, const fs::path& config) {
    LevelFolder folder{};
    if (!FolderOf(folderName, folder)) return EXIT_USAGE;
    const auto start = std::chrono::steady_clock::now();
    // The check works on the output root but takes its lists from the plan and its colours from
    // `config`, which may be a different root.
    const LevelSetCheck check(out, LevelSetPlan::Lists(), LevelSetCheck::ReadColors(config));
    const int failed = LevelSetGenerator(check).WriteFiles(
        folder, from, to, out, [](const std::string& line) { std::cout << line << "\n"; });
    std::cout << (to - from + 1) << " files in " << SecondsSince(start) << " s, " << failed << " failed\n";
    return failed == 0 ? 0 : EXIT_FAILED;
}

int WriteLists(const fs::path& out) {
    const fs::path file =
        out / "config" / (std::string(Zarvo::TrafficEscape::TrafficEscapeGroupData::ASSET_NAME) + ".json");
    // An ofstream does not create missing folders, so the parent has to exist before the file is
    // opened. A folder that is already there is no error.
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << LevelSetPlan::ListJson(LevelSetPlan::Lists());
    // If the open failed, the stream is already in a failed state and the insertion does nothing,
    // so this single test also catches a file that could not be opened.
    if (!stream) {
        std::cerr << "level-tool: cannot write " << file.string() << "\n";
        return EXIT_FAILED;
    }
    std::cout << "wrote " << file.string() << "\n";
    return 0;
}

// Turns the list of results into output and an exit code: one failed entry is enough for exit code
// 1. The thread count is passed on as given, and 0 is what arrives when the option is left out.
int Check(const fs::path& root, unsigned threads) {
    const auto start = std::chrono::steady_clock::now();
    const LevelSetCheck check(root);
    const std::vector<FileCheck> checks = check.CheckAll(threads);
    int failed = 0;
    for (const FileCheck& file : checks) {
        // A note is printed only for a file that passed; a failing one shows its reason alone.
        if (!file.isOk) {
            ++failed;
            std::cout << "FAIL " << file.path << ": " << file.reason << "\n";
        } else if (!file.note.empty()) {
            std::cout << "note " << file.path << ": " << file.note << "\n";
        }
    }
    std::cout << checks.size() << " checks, " << failed << " failed, " << SecondsSince(start) << " s\n";
    return failed == 0 ? 0 : EXIT_FAILED;
}

// Prints the figures and the order of taps for a lost file as well as a won one; only the exit
// code and the first line differ.
int Solve(const fs::path& root, const std::string& folderName, int number) {
    LevelFolder folder{};
    if (!FolderOf(folderName, folder)) return EXIT_USAGE;
    const LevelSetCheck check(root);
    // Started after the check object is built, so the printed time is that of this one file. In
    // Check the clock starts earlier and includes the building.
    const auto start = std::chrono::steady_clock::now();
    const FileCheck file = check.CheckFile(folder, number);
    std::cout << file.path << ": " << (file.isOk ? "won" : "FAILED " + file.reason) << " in "
              << 1000.0 * SecondsSince(start) << " ms\n";
    std::cout << "vehicles " << file.vehicles << ", fewest moves " << file.fewestMoves << ", waves "
              << file.rounds << ", held at the start " << file.blockedAtStart << "\norder:";
    for (const std::string& name : file.order)
        std::cout << " " << name;
    std::cout << "\n";
    return file.isOk ? 0 : EXIT_FAILED;
}

// Needs no check object or config root, since UnpuzzleSetCheck does both the making and the
// writing. The callback prints successes and failures alike to standard output, and only the count
// comes back.
int UnpuzzleGenerate(int from, int to, const fs::path& out) {
    const auto start = std::chrono::steady_clock::now();
    const int failed = UnpuzzleSetCheck::WriteFiles(
        from, to, out, [](const std::string& line) { std::cout << line << "\n"; });
    std::cout << (to - from + 1) << " files in " << SecondsSince(start) << " s, " << failed << " failed\n";
    return failed == 0 ? 0 : EXIT_FAILED;
}

int UnpuzzleCheck(const fs::path& root) {
    const auto start = std::chrono::steady_clock::now();
    int failed = 0;
    const std::vector<UnpuzzleFileCheck> checks = UnpuzzleSetCheck::CheckAll(root);
    // Passing files are skipped silently. A missing file also has an entry here, with isOk false,
    // so a gap in the numbering makes the command fail.
    for (const UnpuzzleFileCheck& file : checks) {
        if (file.isOk) continue;
        ++failed;
        std::cout << "FAIL " << file.path << ": " << file.reason << "\n";
    }
    std::cout << checks.size() << " unpuzzle files, " << failed << " failed, " << SecondsSince(start)
              << " s\n";
    return failed == 0 ? 0 : EXIT_FAILED;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes and checks the traffic-escape level set"};
    app.require_subcommand(1);

    // The subcommands share these variables. Exactly one subcommand runs, so two of them cannot
    // fill the same variable in one call.
    int from = 0, to = 0, number = 0;
    // The default folder serves both generate and solve, where --folder is optional.
    std::string out, folder = "levels-csv", config, root;
    CLI::App* generate = app.add_subcommand("generate", "generate files N to M of a folder");
    generate->add_option("--from", from, "first file number")->required();
    generate->add_option("--to", to, "last file number")->required();
    generate->add_option("--out", out, "resource root to write into")->required();
    generate->add_option("--folder", folder,
                         "level folder (levels-csv, levels-daily-challenge, challengehard, ...)");
    generate->add_option("--config", config,
                         "resource root holding config/MatchGameConfig.json (default: --out)");

    CLI::App* lists = app.add_subcommand("lists", "write the four level lists");
    lists->add_option("--out", out, "resource root to write into")->required();

    CLI::App* checkCommand = app.add_subcommand("check", "check every shipped level file");
    checkCommand->add_option("dir", root, "resource root")->required();
    unsigned threads = 0;
    checkCommand->add_option("--threads", threads, "workers (default: one per core)");

    CLI::App* solve = app.add_subcommand("solve", "solve one file under its play sets");
    solve->add_option("dir", root, "resource root")->required();
    solve->add_option("--folder", folder, "level folder");
    solve->add_option("--number", number, "file number")->required();

    CLI::App* unpuzzleGenerate = app.add_subcommand("unpuzzle-generate", "generate unpuzzle files N to M");
    unpuzzleGenerate->add_option("--from", from, "first file number")->required();
    unpuzzleGenerate->add_option("--to", to, "last file number")->required();
    unpuzzleGenerate->add_option("--out", out, "resource root to write into")->required();

    CLI::App* unpuzzleCheck = app.add_subcommand("unpuzzle-check", "check every unpuzzle level file");
    unpuzzleCheck->add_option("dir", root, "resource root")->required();

    // This macro returns from main on a parse error or a help request, so the code after it can
    // rely on the required options being set.
    CLI11_PARSE(app, argc, argv);
    try {
        if (*generate) {
            // Also keeps the file count `to - from + 1` at 1 or more: 5 to 5 is one file, while 5
            // to 4 is refused.
            if (from < 1 || to < from) {
                std::cerr << "level-tool: --from and --to must give a range of file numbers\n";
                return EXIT_USAGE;
            }
            // An empty --config means the colours are read from the output root.
            return Generate(from, to, out, folder, config.empty() ? out : config);
        }
        if (*lists) return WriteLists(out);
        if (*unpuzzleGenerate) {
            if (from < 1 || to < from) {
                std::cerr << "level-tool: --from and --to must give a range of file numbers\n";
                return EXIT_USAGE;
            }
            return UnpuzzleGenerate(from, to, out);
        }
        if (*unpuzzleCheck) return UnpuzzleCheck(root);
        if (*checkCommand) return Check(root, threads);
        if (*solve) return Solve(root, folder, number);
    } catch (const Zarvo::ConfigError& error) {
        // A ConfigError from any of the commands ends as a message and a failed exit rather than
        // ending the program unhandled.
        std::cerr << "level-tool: " << error.what() << "\n";
        return EXIT_FAILED;
    }
    // Parsing has already demanded one of the six subcommands, and each returns above.
    return EXIT_USAGE;
}
