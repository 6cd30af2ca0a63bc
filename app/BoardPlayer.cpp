/*
 * Builds a list of level files paired with play sets, and plays such a list in one run of the
 * game. For each play the driver sets the game's flags, starts a level through the flow, checks
 * that the board standing there is the one asked for, and solves the file under the set's rules.
 * The solver's order goes into a tap player that the run's callback advances. Any failure on the
 * way becomes the text of that board's result, so the remaining boards are still played.
 */
#include "app/BoardPlayer.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "app/LoopPlayRun.h"
#include "app/OrderPlayer.h"
#include "core/data/ConfigError.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "flow/GamePlayGroup.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelSelection.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelSolver.h"

namespace Zarvo::App {

namespace {

using Tools::LevelFolder;
using Tools::LevelPlaySet;
using TrafficEscape::LevelBuildContext;

constexpr int TIGHT_DIFFICULTY_VER = 2;
constexpr int TIGHT_OBSTACLE_VER = 2;

using ContextKey = std::tuple<bool, bool, bool, bool, bool>;

// Puts the flags into a tuple, which gives comparison for free. Start uses it to check the built
// board against the set, and ShippedPlays builds the same kind of key to find duplicates.
ContextKey KeyOf(const LevelBuildContext& c) {
    return {c.isCreateObstacle, c.isCreatePedestrian, c.isCreateTrafficLight, c.isPedestrianLevel,
            c.isShowCrosswalk};
}

// Translates a play set into the solver's rules. The colour count is set only for match sets,
// since it is derived from the level's match cars.
Tools::SolveRules RulesOf(const LevelPlaySet& set, const TrafficEscape::LevelData& level,
                          const DataColorMatchGameConfig& colors) {
    Tools::SolveRules rules;
    rules.isBarrierMode = set.isBarrierMode;
    rules.isEmergency = set.isEmergency;
    // Outside the barrier mode no winning order crashes, as the set check solves it.
    rules.isCrashFatal = set.isCrashFatal && set.isBarrierMode;
    rules.isMatch = set.isMatch;
    rules.isStackLevel = set.isStackLevel;
    rules.freeSlots = Tools::LevelSetCheck::MATCH_FREE_SLOTS;
    if (set.isMatch) rules.colorCount = colors.GetColorByPlane(Tools::LevelSolver::MatchCarCount(level));
    return rules;
}

// Holds the tap player that both the start of a board and the run's callback work on. Colours and
// callback are kept by reference, so both must outlive the driver.
class Driver {
public:
    Driver(const DataColorMatchGameConfig& colors, const std::function<void()>& onBuilt)
        : m_Colors(colors), m_OnBuilt(onBuilt) {}

    // Uses the same clock that Start hands to Begin; the two must stay on one clock for the tap
    // times to make sense.
    void Tap() { m_Taps.Update(engine::Time::realtimeSinceStartup()); }

    // The start step is passed as a callback, so the run decides when the board is set up. The
    // path and label are added to whatever ending the run reports.
    BoardPlayResult Play(LoopPlayRun& run, const BoardPlay& play) {
        return {run.Play(
                    m_Taps, [&] { return Start(play); }, BoardPlayer::STALL_SECONDS, ": "),
                play.Path(), play.set.label};
    }

private:
    // Sets the game's flags for the set, starts a level in its mode through the flow and has the board of
    // the file built in its place; returns what went wrong.
    std::string Start(const BoardPlay& play) {
        const LevelPlaySet& set = play.set;
        Zarvo::Game* game = _BaseBehaviour::Game();
        PlayerSecret* player = _BaseBehaviour::PlayerData();
        GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
        TrafficEscape::TrafficEscapeGroup* group = _BaseBehaviour::TrafficEscape();
        TrafficEscape::TrafficEscapeLevel* builder = _BaseBehaviour::TrafficEscapeLevel();
        if (!game || !player || !gamePlay || !group || !builder) return "the game scene is incomplete";
        const std::string path = play.Path();

        // All flags are written before the new-game event, because the level is started within
        // that event. Each one is set for every play, so nothing leaks in from the set played
        // before.
        game->difficultyVer = TIGHT_DIFFICULTY_VER;
        game->obstacleVer = TIGHT_OBSTACLE_VER;
        game->isHaveObstacle = set.context.isCreateObstacle;
        game->isHaveChallenge = set.isHaveChallenge;
        game->isHaveMatchGame = set.isMatch;
        game->CollisionVer = set.collisionVer;
        player->level = LevelPlaySet::TIGHT_PLAYER_LEVEL;
        player->lstCarsOut.clear(); // no saved board to resume
        gamePlay->gamePlayMode = set.mode;
        group->OnResetAll(); // no kind of level carried over from the board before
        // Wipes the last board's win or loss before the new one starts, so that it cannot be taken
        // for this board's outcome.
        LoopPlayRun::ClearOutcome();

        if (TrafficEscape::LevelSelection::IsPuzzleMode(set.mode)) {
            // The daily puzzles draw their file by number, as the flow does.
            gamePlay->levelPuzzle = play.fileNumber;
            EventController::RaiseEvent("GamePlay.NEW_GAME_CUSTOM",
                                        EventParam(nullptr, play.fileNumber, set.mode));
        } else {
            // The flow starts a level of its own choosing first; the choice made below then
            // replaces that board with the wanted file.
            EventController::RaiseEvent("GamePlay.NEW_GAME");
            TrafficEscape::LevelChoice choice =
                TrafficEscape::LevelSelection::SpawnLevel(play.fileNumber, path, play.fileNumber);
            choice.isPedestrianLevel = set.context.isPedestrianLevel;
            // A crosswalk set creates traffic lights too but is not a traffic-light level, so it
            // is left out here.
            choice.isTrafficLightLevel = set.context.isCreateTrafficLight && !set.context.isShowCrosswalk;
            group->SpawnChoice(choice);
        }
        // Confirms that the flow took the requested file. Without this check another board could
        // be played and reported under this path.
        if (group->LastChoice().pathResource != path)
            return "the game builds " + group->LastChoice().pathResource + " in its place";
        const LevelBuildContext built = builder->CurrentSpawnOptions().context;
        if (KeyOf(built) != KeyOf(set.context))
            return "the game builds the board with other objects than the set";
        if (!gamePlay->IsPlaying()) return "the level does not start";
        // Runs after the checks and before the solve. The solver works from the file and not from
        // the standing board, so a change made here shows up as a difference between game and
        // solver.
        if (m_OnBuilt) m_OnBuilt();

        const TrafficEscape::LevelLoadResult loaded = TrafficEscape::LevelLoader::Load(path, set.context);
        if (!loaded.levelData) return "the level text does not load: " + loaded.error;
        const Tools::SolveResult solved =
            Tools::LevelSolver::Solve(*loaded.levelData, RulesOf(set, *loaded.levelData, m_Colors));
        if (!solved.isWon) return "the solver does not win it: " + solved.reason;
        // Begun last, so a start that fails leaves no order of this board to tap.
        m_Taps.Begin(solved.order, engine::Time::realtimeSinceStartup());
        return {};
    }

    const DataColorMatchGameConfig& m_Colors;
    const std::function<void()>& m_OnBuilt;
    OrderPlayer m_Taps;
};

} // namespace

// Pairs each shipped file with its play sets and skips a set that would give the game the same
// board in the same way. The list follows the order of folders, files and sets.
std::vector<BoardPlay> BoardPlayer::ShippedPlays(const std::filesystem::path& root) {
    const Tools::LevelListSet lists = Tools::LevelSetCheck::ReadLists(root);
    std::vector<BoardPlay> plays;
    for (const Tools::LevelFolderInfo& info : Tools::LevelFolderInfo::All()) {
        for (const int n : Tools::LevelSetCheck::ShippedFileNumbers(root, info.folder)) {
            const std::string path = Tools::LevelFolderInfo::PathOf(info.folder, n);
            // A file that cannot be read or built keeps all three kinds marked as present, so no
            // sets are merged on a guess and its plays stay in the list.
            const auto asset = TrafficEscape::LevelLoader::LoadGrid(path);
            // Which kinds the board holds: a context that differs only in kinds it lacks builds alike.
            bool hasObstacles = true, hasWalkers = true, hasLights = true;
            // Every kind of object is switched on for this trial build, as a kind left out by the
            // context could not be found among the cells.
            LevelBuildContext everything;
            everything.isCreateObstacle = everything.isCreatePedestrian = everything.isCreateTrafficLight =
                true;
            if (asset) {
                const TrafficEscape::LevelBuildResult built =
                    TrafficEscape::LevelData::TryBuild(asset->grid, asset->name, everything);
                if (built) {
                    using Kind = TrafficEscape::LevelObjectKind;
                    const auto& cells = built.levelData->cells;
                    const auto holds = [&](Kind a, Kind b) {
                        return std::any_of(cells.begin(), cells.end(), [&](const auto& c) {
                            return c.objectKind == a || c.objectKind == b;
                        });
                    };
                    hasObstacles = holds(Kind::Bulldozer, Kind::Obstacle);
                    hasWalkers = holds(Kind::Pedestrian, Kind::Pedestrian);
                    hasLights = holds(Kind::TrafficLight, Kind::TrafficLight);
                }
            }
            // Starts empty for each file, so only sets of the same file are compared.
            std::vector<std::tuple<ContextKey, GamePlayMode, int, bool>> seen;
            for (const LevelPlaySet& set : LevelPlaySet::ForFile(info.folder, n, lists)) {
                const LevelBuildContext& c = set.context;
                // The camera and crosswalks follow the kind of level even where the board lacks its objects.
                const ContextKey key{c.isCreateObstacle && hasObstacles, c.isCreatePedestrian && hasWalkers,
                                     c.isCreateTrafficLight && hasLights, c.isPedestrianLevel,
                                     c.isShowCrosswalk};
                // For a board without obstacles or bulldozers, two sets that differ only in
                // isCreateObstacle both get false in that place and count as one way. The first
                // set met is kept, and its label is the one reported.
                const auto way = std::make_tuple(key, set.mode, set.collisionVer, set.isMatch);
                if (std::find(seen.begin(), seen.end(), way) != seen.end()) continue;
                seen.push_back(way);
                plays.push_back({info.folder, n, set});
            }
        }
    }
    return plays;
}

// Returns one result per play, in the order given, even when the run cannot be set up: then each
// result carries the same error and no board is started.
std::vector<BoardPlayResult> BoardPlayer::Play(const std::vector<BoardPlay>& plays,
                                               const std::filesystem::path& root,
                                               const std::function<void()>& onBuilt) {
    std::vector<BoardPlayResult> results;
    DataColorMatchGameConfig colors;
    Driver driver(colors, onBuilt);
    // Declared after the driver, so it is destroyed first and its callback cannot outlive the
    // driver it refers to.
    LoopPlayRun run(root, [&driver] { driver.Tap(); });
    std::string error = run.Error();
    try {
        // Filled after the driver was made, which works because the driver holds a reference to
        // this object and reads it only when a board starts.
        if (error.empty()) colors = Tools::LevelSetCheck::ReadColors(root);
    } catch (const ConfigError& e) {
        error = e.what();
    }
    for (const BoardPlay& play : plays)
        results.push_back(error.empty() ? driver.Play(run, play)
                                        : BoardPlayResult{{false, error}, play.Path(), play.set.label});
    return results;
}

} // namespace Zarvo::App
