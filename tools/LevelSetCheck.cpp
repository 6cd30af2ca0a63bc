/*
 * Builds and solves level boards under the play sets of their file and turns failures into
 * readable reasons. CheckAll gathers the files of every folder and hands each to CheckFile, which
 * reads the text and passes it to CheckText; there the board is built, solved and held against
 * time and move limits. Play sets that come to the same board and rules share one build and one
 * solve. CheckLists has to run after the files, because it reads the object flags CheckText
 * stored. The checks are const and share only the loaded configuration, so several threads can use
 * one object.
 */
#include "tools/LevelSetCheck.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include "core/data/ConfigLoader.h"
#include "core/data/MatchGameConfig.h"
#include "modes/traffic_escape/LevelLists.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/TrafficEscapeGroupData.h"
#include "tools/LevelSolver.h"

namespace Zarvo::Tools {

namespace {

using TrafficEscape::LevelBuildContext;
using TrafficEscape::LevelData;
using TrafficEscape::LevelText;

// The number of failures spelled out in one reason text; later ones only clear isOk.
constexpr size_t MAX_REASONS = 3;
// CheckAll starts the reason of an absent file with this word and CheckLists looks for it there.
// Reasons written by Fail start with a bracket, so the two cannot be confused.
constexpr std::string_view MISSING = "missing";

using ContextKey = std::tuple<bool, bool, bool, bool, bool>;

// The context fields that tell two builds apart, in a form that compares with ==. A new context
// field that changes which objects are created has to join this key, or two different boards would
// share one build.
ContextKey KeyOf(const LevelBuildContext& c) {
    return {c.isCreateObstacle, c.isCreatePedestrian, c.isCreateTrafficLight, c.isPedestrianLevel,
            c.isShowCrosswalk};
}

} // namespace

// The asset is loaded once and all four lists are parsed from its text fields, the same fields
// LevelSetPlan::ListJson writes.
LevelListSet LevelSetCheck::ReadLists(const std::filesystem::path& root) {
    const auto data = ConfigLoader(root).Load<TrafficEscape::TrafficEscapeGroupData>(
        TrafficEscape::TrafficEscapeGroupData::ASSET_NAME);
    LevelListSet lists;
    lists.obstacle =
        TrafficEscape::LevelLists::ReadLevelList(data.jsonLevelsHaveObstacle, "jsonLevelsHaveObstacle");
    lists.pedestrian =
        TrafficEscape::LevelLists::ReadLevelList(data.jsonLevelsHavePedestrian, "jsonLevelsHavePedestrian");
    lists.trafficLight = TrafficEscape::LevelLists::ReadLevelList(data.jsonLevelsHaveTrafficLight,
                                                                  "jsonLevelsHaveTrafficLight");
    lists.stack = TrafficEscape::LevelLists::ReadLevelList(data.jsonLevelHaveStack, "jsonLevelHaveStack");
    return lists;
}

DataColorMatchGameConfig LevelSetCheck::ReadColors(const std::filesystem::path& root) {
    return ConfigLoader(root).Load<MatchGameConfig>(MATCH_ASSET).dataColorMatchGameConfig;
}

DailyPuzzleConfig LevelSetCheck::ReadPuzzles(const std::filesystem::path& root) {
    return ConfigLoader(root).Load<DailyPuzzleConfig>(PUZZLE_ASSET);
}

namespace {

// Binary mode keeps the line endings as they are in the file. An empty file gives an empty string,
// while nullopt means that the file could not be opened.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// For the root "res", the progression folder and file 12 this is res/levels-csv/L12.csv.
std::filesystem::path FileOf(const std::filesystem::path& root, LevelFolder folder, int fileNumber) {
    return root / (LevelFolderInfo::PathOf(folder, fileNumber) + ".csv");
}

// Clears isOk before the cap is tested, so a failure that no longer fits in the text still fails
// the file. The opening brackets in the text stand for the failures already written, which is why
// each one begins with its label in brackets.
void Fail(FileCheck& check, const std::string& label, const std::string& reason) {
    check.isOk = false;
    if (std::count(check.reason.begin(), check.reason.end(), '(') >= static_cast<long>(MAX_REASONS)) return;
    if (!check.reason.empty()) check.reason += "; ";
    check.reason += "(" + label + ") " + reason;
}

} // namespace

// The path is passed on by copy and not moved: the order in which arguments are evaluated is not
// fixed, and a move could leave the readers with an empty path.
LevelSetCheck::LevelSetCheck(std::filesystem::path resourceRoot)
    : LevelSetCheck(resourceRoot, ReadLists(resourceRoot), ReadColors(resourceRoot),
                    ReadPuzzles(resourceRoot)) {}

LevelSetCheck::LevelSetCheck(std::filesystem::path resourceRoot, LevelListSet lists,
                             DataColorMatchGameConfig colors, DailyPuzzleConfig puzzles)
    : m_Root(std::move(resourceRoot)), m_Lists(std::move(lists)), m_Colors(std::move(colors)),
      m_Puzzles(std::move(puzzles)) {}

// A failure under one play set does not stop the others, so one reason can name several sets. Only
// a text that CheckSize turns down ends the check early, before it is parsed.
FileCheck LevelSetCheck::CheckText(LevelFolder folder, int fileNumber, std::string_view text) const {
    FileCheck check;
    check.path = LevelFolderInfo::PathOf(folder, fileNumber);
    check.isOk = true;
    if (const std::string tooLong = LevelText::CheckSize(text); !tooLong.empty()) {
        Fail(check, "text", tooLong);
        return check;
    }
    const TrafficEscape::LevelGrid grid = LevelText::GetDataLevelFromCsv(text);
    const std::string name = "L" + std::to_string(fileNumber);

    // A failed build is kept with its error, so further play sets with the same key report it
    // without building again.
    struct Built {
        ContextKey key;
        TrafficEscape::LevelBuildResult result;
    };
    // A solution is used again when the board key and these three rules agree.
    struct Solved {
        ContextKey key;
        bool isMatch, isBarrierMode, isCrashFatal;
        SolveResult result;
    };
    std::vector<Built> builds;
    std::vector<Solved> solves;
    // A context only creates or leaves out bulldozers and obstacles, walkers, and traffic lights (its other
    // fields change how roads look): contexts that differ only in kinds the board does not hold build alike.
    LevelBuildContext everything;
    everything.isCreateObstacle = everything.isCreatePedestrian = everything.isCreateTrafficLight = true;
    // The build with everything created has to stay at the front, because builds.front() decides
    // below how the keys are formed.
    builds.push_back({KeyOf(everything), LevelData::TryBuild(grid, name, everything)});
    bool hasObstacles = true, hasWalkers = true, hasLights = true;
    if (builds.front().result) {
        using Kind = TrafficEscape::LevelObjectKind;
        const auto& cells = builds.front().result.levelData->cells;
        // Passing the same kind twice asks for that one kind.
        const auto holds = [&](Kind a, Kind b) {
            return std::any_of(cells.begin(), cells.end(), [&](const auto& cell) {
                return cell.objectKind == a || cell.objectKind == b;
            });
        };
        hasObstacles = holds(Kind::Bulldozer, Kind::Obstacle);
        hasWalkers = holds(Kind::Pedestrian, Kind::Pedestrian);
        hasLights = holds(Kind::TrafficLight, Kind::TrafficLight);
        // hasObstacles also counts bulldozers, as the key needs. The obstacle list asks for an
        // obstacle proper, so a board with only a bulldozer leaves this flag false.
        check.hasObstacle = holds(Kind::Obstacle, Kind::Obstacle);
        check.hasWalker = hasWalkers;
        check.hasLight = hasLights;
        // Rewrites the key in the reduced form the loop uses, so that this first build can be
        // found again.
        builds.front().key = {hasObstacles, hasWalkers, hasLights, false, false};
    }
    bool isFirst = true;
    for (const LevelPlaySet& set : LevelPlaySet::ForFile(folder, fileNumber, m_Lists)) {
        const LevelBuildContext& c = set.context;
        // On a board with obstacles but no walkers or lights, a context that creates obstacles and
        // walkers gives {true, false, false, false, false}, the key of the first build, and
        // nothing new is built. If the first build failed, the kinds on the board are unknown and
        // the full key is compared.
        const ContextKey key =
            builds.front().result
                ? ContextKey{c.isCreateObstacle && hasObstacles, c.isCreatePedestrian && hasWalkers,
                             c.isCreateTrafficLight && hasLights, false, false}
                : KeyOf(c);
        auto built = std::find_if(builds.begin(), builds.end(), [&](const Built& b) { return b.key == key; });
        if (built == builds.end()) {
            builds.push_back({key, LevelData::TryBuild(grid, name, set.context)});
            // push_back may move the elements, so the iterator is taken anew. The reference to the
            // level below stays good because builds does not grow again before the next play set.
            built = builds.end() - 1;
        }
        if (!built->result) {
            Fail(check, set.label, built->result.error);
            continue;
        }
        const LevelData& level = *built->result.levelData;
        SolveRules rules;
        rules.isBarrierMode = set.isBarrierMode;
        rules.isEmergency = set.isEmergency;
        // Outside the barrier mode no winning order crashes, so fatal crashes change nothing.
        rules.isCrashFatal = set.isCrashFatal && set.isBarrierMode;
        rules.isMatch = set.isMatch;
        rules.isStackLevel = set.isStackLevel;
        rules.freeSlots = MATCH_FREE_SLOTS;
        // The number of colours follows from the cars on this very board. An odd count off the
        // stack list is a failure of its own, and the board is still solved to find others.
        if (set.isMatch) {
            const int cars = LevelSolver::MatchCarCount(level);
            rules.colorCount = m_Colors.GetColorByPlane(cars);
            if (cars % 2 == 1 && !set.isStackLevel)
                Fail(check, set.label,
                     "an odd count of match cars (" + std::to_string(cars) +
                         ") and no place on the stack list");
        }
        auto solved = std::find_if(solves.begin(), solves.end(), [&](const Solved& s) {
            return s.key == key && s.isMatch == rules.isMatch && s.isBarrierMode == rules.isBarrierMode &&
                   s.isCrashFatal == rules.isCrashFatal;
        });
        if (solved == solves.end()) {
            solves.push_back({key, rules.isMatch, rules.isBarrierMode, rules.isCrashFatal,
                              LevelSolver::Solve(level, rules)});
            solved = solves.end() - 1;
        }
        const SolveResult& result = solved->result;
        if (!result.isWon) {
            Fail(check, set.label, result.reason);
            continue;
        }
        if (set.isEmergency) {
            // The countdown of the level's row: the fastest order leaves the player the larger part.
            const std::optional<float> limit = m_Puzzles.GetTimer(fileNumber);
            // With a limit of 60 s and a share of 0.5 the fastest order may drive up to and
            // including 30 s. A level without a row fails too, since no limit could be tested.
            if (!limit)
                Fail(check, set.label,
                     "no Emergency row for level " + std::to_string(fileNumber) + " in " + PUZZLE_ASSET);
            else if (result.seconds > *limit * EMERGENCY_TIME_SHARE)
                Fail(check, set.label,
                     "the fastest order drives " + std::to_string(result.seconds) + " s of the " +
                         std::to_string(*limit) + " s limit");
        }
        // One solution is compared with each budget: 12 moves against budgets of 14 and 11 fails
        // only the second.
        if (set.hasMoveBudget)
            for (const LevelPlaySet::Budget& budget : LevelPlaySet::Budgets(level))
                if (result.fewestMoves > budget.moves)
                    Fail(check, set.label + ", " + budget.label,
                         "needs " + std::to_string(result.fewestMoves) + " moves, the budget is " +
                             std::to_string(budget.moves));
        // The first play set that is won supplies these figures; if none is won they stay 0 and
        // the order stays empty.
        if (isFirst) {
            isFirst = false;
            check.vehicles = static_cast<int>(level.listCar.size());
            check.fewestMoves = result.fewestMoves;
            check.rounds = result.rounds;
            check.blockedAtStart = result.blockedAtStart;
            check.order = result.order;
        }
    }
    return check;
}

// An unreadable file keeps the default isOk of false, and its reason differs from the one CheckAll
// writes for an absent file.
FileCheck LevelSetCheck::CheckFile(LevelFolder folder, int fileNumber) const {
    const std::optional<std::string> text = ReadText(FileOf(m_Root, folder, fileNumber));
    if (!text) {
        FileCheck check;
        check.path = LevelFolderInfo::PathOf(folder, fileNumber);
        check.reason = "no level text at " + FileOf(m_Root, folder, fileNumber).string();
        return check;
    }
    return CheckText(folder, fileNumber, *text);
}

std::vector<int> LevelSetCheck::ShippedFileNumbers(const std::filesystem::path& resourceRoot,
                                                   LevelFolder folder) {
    std::vector<int> numbers;
    const std::filesystem::path dir = resourceRoot / LevelFolderInfo::Of(folder).name;
    std::error_code error;
    // With an error code, a folder that does not exist gives an empty loop and no exception.
    // CheckAll then reports each required number of that folder as missing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string file = entry.path().filename().string();
        // The shortest name that fits is "L1.csv", six characters.
        if (file.size() < 6 || file[0] != 'L' || entry.path().extension() != ".csv") continue;
        // Five characters belong to "L" and ".csv", so "L12.csv" with its seven leaves the two
        // digits "12".
        const std::string digits = file.substr(1, file.size() - 5);
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The result holds the absent required files first, then the files found, by folder and number,
// and the four list checks last.
std::vector<FileCheck> LevelSetCheck::CheckAll(unsigned threads) const {
    std::vector<FileCheck> checks;
    std::vector<std::pair<LevelFolder, int>> files;
    for (const LevelFolderInfo& info : LevelFolderInfo::All()) {
        std::vector<int> numbers = ShippedFileNumbers(m_Root, info.folder);
        // A requiredFiles of 0 makes the range empty, so nothing can be missing there. The binary
        // search relies on ShippedFileNumbers returning sorted numbers.
        for (int n = info.firstFile; n < info.firstFile + info.requiredFiles; ++n)
            if (!std::binary_search(numbers.begin(), numbers.end(), n)) {
                FileCheck missing;
                missing.path = LevelFolderInfo::PathOf(info.folder, n);
                missing.reason = std::string(MISSING) + ": the game asks for this file";
                checks.push_back(std::move(missing));
            }
        for (int n : numbers)
            files.emplace_back(info.folder, n);
    }
    // Files are checked apart from one another, so they are shared out between workers.
    std::vector<FileCheck> results(files.size());
    // Each worker draws the next index here and writes only that element of results, which already
    // has its full size. No lock is needed, and the order of the results does not depend on which
    // thread is done first.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++)
            results[i] = CheckFile(files[i].first, files[i].second);
    };
    // The lower bound of 1 covers both an unknown core count, reported as 0, and an empty file
    // list. The calling thread works as well, so a count of 8 starts 7 threads.
    const unsigned count =
        std::max(1u, std::min<unsigned>(threads ? threads : std::thread::hardware_concurrency(),
                                        static_cast<unsigned>(files.size())));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < count; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    for (FileCheck& check : results)
        checks.push_back(std::move(check));
    // CheckLists returns a vector of its own before the loop begins, so growing checks here does
    // not disturb what it reads.
    for (FileCheck& check : CheckLists(checks))
        checks.push_back(std::move(check));
    return checks;
}

std::vector<FileCheck> LevelSetCheck::CheckLists(const std::vector<FileCheck>& files) const {
    std::vector<FileCheck> checks;
    // Gives null both for a number with no check at all and for one that CheckAll marked as
    // missing.
    const auto fileOf = [&](int n) -> const FileCheck* {
        const std::string path = LevelFolderInfo::PathOf(LevelFolder::Progression, n);
        const auto it =
            std::find_if(files.begin(), files.end(), [&](const FileCheck& f) { return f.path == path; });
        return it == files.end() || it->reason.starts_with(MISSING) ? nullptr : &*it;
    };
    enum class Needs { Nothing, Obstacle, Walker, Light };
    const auto checkList = [&](const std::vector<int>& list, const std::string& listName, Needs needs) {
        FileCheck check;
        check.path =
            std::string("config/") + TrafficEscape::TrafficEscapeGroupData::ASSET_NAME + ".json " + listName;
        // An empty list is a failure in itself, and the loop below then has nothing to add.
        check.isOk = !list.empty();
        if (list.empty()) check.reason = "the list is empty";
        for (int n : list) {
            const FileCheck* file =
                n >= 1 && n <= TrafficEscape::LevelLists::LEVEL_MAX_FROM_CSV ? fileOf(n) : nullptr;
            // A number outside 1 to LEVEL_MAX_FROM_CSV is treated as not shipped, without looking
            // for its file.
            if (!file) {
                Fail(check, listName, "names L" + std::to_string(n) + ", which is not shipped");
                continue;
            }
            const std::string name = "L" + std::to_string(n);
            // The flags come from the build with everything created. If that build failed they are
            // all false, so the file is named here as well.
            if (needs == Needs::Obstacle && !file->hasObstacle)
                Fail(check, listName, name + " holds no obstacle");
            if (needs == Needs::Walker && !file->hasWalker) Fail(check, listName, name + " holds no walker");
            if (needs == Needs::Light && !file->hasLight)
                Fail(check, listName, name + " holds no traffic light");
        }
        checks.push_back(std::move(check));
    };
    checkList(m_Lists.obstacle, "jsonLevelsHaveObstacle", Needs::Obstacle);
    checkList(m_Lists.pedestrian, "jsonLevelsHavePedestrian", Needs::Walker);
    checkList(m_Lists.trafficLight, "jsonLevelsHaveTrafficLight", Needs::Light);
    // The stack list concerns the count of match cars, which CheckText tests, so here its files
    // only have to exist.
    checkList(m_Lists.stack, "jsonLevelHaveStack", Needs::Nothing);
    return checks;
}

} // namespace Zarvo::Tools
