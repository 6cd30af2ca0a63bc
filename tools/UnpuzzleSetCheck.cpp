/*
 * Checks and writes the numbered unpuzzle files under one root. CheckFile takes a file through
 * opening, reading, the name test and the solver, and CheckAll repeats that for the whole number
 * range. WriteFiles goes the other way, from the generator to disk. Checking and writing build the
 * file location with the same helper, so what one writes the other finds.
 */
#include "tools/UnpuzzleSetCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "tools/UnpuzzleGenerator.h"

namespace Zarvo::Tools {
namespace {

// Number 12 becomes root/levels_unpuzzle/12_lvlData.json. This is the location opened on disk; the
// path shown in results mostly comes from the reader's PathOf.
std::filesystem::path FileOf(const std::filesystem::path& root, int number) {
    return root / "levels_unpuzzle" / (std::to_string(number) + "_lvlData.json");
}

} // namespace

// Returns at the first failure with the reason set and isOk still false. The features are filled
// in before solving, so a board that cannot be won still reports its size and counts.
UnpuzzleFileCheck UnpuzzleSetCheck::CheckFile(const std::filesystem::path& root, int number) {
    UnpuzzleFileCheck check;
    check.number = number;
    check.path = Unpuzzle::LevelUnpuzzleReader::PathOf(number);
    std::ifstream file(FileOf(root, number), std::ios::binary);
    if (!file) {
        check.reason = "no such level file";
        return check;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const Unpuzzle::LevelUnpuzzleRead read = Unpuzzle::LevelUnpuzzleReader::Read(text.str(), check.path);
    if (!read.level) {
        check.reason = read.error;
        return check;
    }
    // Catches a file copied or renamed under another number: file 12 holding the name "13" fails
    // here.
    if (read.level->Name != std::to_string(number)) {
        check.reason = "named \"" + read.level->Name + "\"";
        return check;
    }
    const Unpuzzle::Grid& g = read.level->Grids[0];
    check.width = g.Width;
    check.height = g.Height;
    check.movesLimit = g.MovesLimit;
    check.cars = static_cast<int>(std::count_if(g.Cells.begin(), g.Cells.end(), Unpuzzle::IsCarCode));
    check.rotators = static_cast<int>(std::count(g.Cells.begin(), g.Cells.end(), 8));
    check.parking = static_cast<int>(std::count(g.Cells.begin(), g.Cells.end(), 6));
    // Starts at 1 because the countdown of the top-left cell is not read. A countdown on a cell
    // without a car is not counted.
    for (size_t i = 1; i < g.Numbers.size(); ++i)
        if (g.Numbers[i] != 0 && Unpuzzle::IsCarCode(g.Cells[i])) ++check.hidden;
    check.depth = UnpuzzleGenerator::BlockingDepth(g);
    // No state limit is passed, so the solver's default applies rather than the generator's 40000.
    const UnpuzzleSolveResult solved = UnpuzzleSolver::Solve(g);
    check.states = solved.states;
    if (!solved.isWon) {
        check.reason = solved.reason;
        return check;
    }
    check.order = solved.order;
    check.isOk = true;
    return check;
}

// A missing or unreadable file still yields an entry, so the result has one per number and the
// caller can use its size as the number of checks.
std::vector<UnpuzzleFileCheck> UnpuzzleSetCheck::CheckAll(const std::filesystem::path& root) {
    std::vector<UnpuzzleFileCheck> checks;
    for (int n = 1; n <= Unpuzzle::UnpuzzleGroup::LEVEL_MAX_FROM_JSON; ++n)
        checks.push_back(CheckFile(root, n));
    return checks;
}

// One failure does not stop the run; the rest of the range is still made.
int UnpuzzleSetCheck::WriteFiles(int from, int to, const std::filesystem::path& root,
                                 const std::function<void(const std::string&)>& report) {
    std::filesystem::create_directories(root / "levels_unpuzzle");
    int failed = 0;
    for (int n = from; n <= to; ++n) {
        const UnpuzzleGenerated made = UnpuzzleGenerator::Generate(n);
        // The output is opened only after this test, so a level that could not be generated leaves
        // an existing file as it was.
        if (!made.level) {
            ++failed;
            report("FAIL " + Unpuzzle::LevelUnpuzzleReader::PathOf(n) + ": " + made.reason);
            continue;
        }
        // Binary mode writes line ends unchanged, so the platform does not alter the bytes.
        std::ofstream out(FileOf(root, n), std::ios::binary | std::ios::trunc);
        out << Unpuzzle::LevelUnpuzzleReader::ToJson(*made.level);
        if (!out) {
            ++failed;
            report("FAIL cannot write " + FileOf(root, n).string());
            continue;
        }
        const Unpuzzle::Grid& g = made.level->Grids[0];
        report(Unpuzzle::LevelUnpuzzleReader::PathOf(n) + ": " + std::to_string(g.Width) + "x" +
               std::to_string(g.Height) + ", solved in " + std::to_string(made.fewestMoves) + ", budget " +
               std::to_string(g.MovesLimit) + ", depth " + std::to_string(made.depth) + ", attempts " +
               std::to_string(made.attempts));
    }
    return failed;
}

} // namespace Zarvo::Tools
