/*
 * Works out in which ways a level file can be played, and which move budgets a level can get.
 * ForFile chooses by folder, starts each play set with Set, which also builds the context, then
 * adjusts the flags of that value; Collision2 derives a second variant from a finished set. The
 * table in All supplies the folder names and the file ranges, which Of looks up for PathOf and
 * ForFile. Budgets stands apart from the sets and depends only on the level passed in.
 */
#include "tools/LevelPlaySet.h"

#include <algorithm>
#include <stdexcept>

#include "tools/MoveBudget.h"

namespace Zarvo::Tools {

namespace {

using TrafficEscape::LevelBuildContext;

// A progression level that does not get the tight budget.
constexpr int LOOSE_PLAYER_LEVEL = LevelPlaySet::TIGHT_PLAYER_LEVEL + 1;

// The play set of a mode; the context made as the game makes it for the flags and kind of level.
LevelPlaySet Set(std::string label, bool isHaveObstacle, bool isHaveChallenge, GamePlayMode mode,
                 bool isPedestrianLevel, bool isTrafficLightLevel) {
    // Fields not assigned here keep their LevelPlaySet defaults; callers turn on match, barrier,
    // crash or emergency flags on the returned value.
    LevelPlaySet set;
    set.label = std::move(label);
    set.mode = mode;
    set.isHaveChallenge = isHaveChallenge;
    set.context = LevelBuildContext::From(isHaveObstacle, isHaveChallenge, mode, isPedestrianLevel,
                                          isTrafficLightLevel);
    return set;
}

// The same context once more with fatal collisions and no move budget (CollisionVer 2).
LevelPlaySet Collision2(LevelPlaySet set) {
    // The parameter is a copy, so the caller's set stays unchanged. Mode, context and flags not
    // assigned here carry over, so they must be final before this call.
    set.label += ", collision 2";
    set.hasMoveBudget = false;
    set.isCrashFatal = true;
    set.collisionVer = 2;
    return set;
}

std::string ObstacleLabel(bool isHaveObstacle) {
    return isHaveObstacle ? "obstacle on" : "obstacle off";
}

} // namespace

const std::vector<LevelFolderInfo>& LevelFolderInfo::All() {
    // Built on the first call and kept until the program ends, so references handed out by All and
    // Of stay valid.
    static const std::vector<LevelFolderInfo> folders{
        {LevelFolder::Progression, "levels-csv", 1, 784},
        {LevelFolder::ObstacleCustom, "levels-obstacle-custom", 4, 1},
        {LevelFolder::DailyChallenge, "levels-daily-challenge", 1, 12},
        {LevelFolder::ChallengeHard, "challengehard", 1000001, 74},
        {LevelFolder::ChallengeInsane, "challengesuperhard", 1000001, 74},
        {LevelFolder::Barrier, "levels-barrier", 1, 0},
        {LevelFolder::Emergency, "levels-emergency", 1, 0},
    };
    return folders;
}

// Linear search over the table; a folder without a row throws, so a new LevelFolder value needs a
// row before Of or PathOf can take it.
const LevelFolderInfo& LevelFolderInfo::Of(LevelFolder folder) {
    for (const LevelFolderInfo& info : All())
        if (info.folder == folder) return info;
    throw std::invalid_argument("LevelFolderInfo::Of: unknown folder");
}

// The number is written without padding or extension: Progression and 12 give "levels-csv/L12".
std::string LevelFolderInfo::PathOf(LevelFolder folder, int fileNumber) {
    return std::string(Of(folder).name) + "/L" + std::to_string(fileNumber);
}

bool LevelListSet::Has(const std::vector<int>& list, int fileNumber) {
    return std::find(list.begin(), list.end(), fileNumber) != list.end();
}

// A progression file that is in none of the lists and is not file 1 gets seven sets: normal, its
// collision 2 variant and match for each obstacle setting, then one fatal crash set. The lists
// matter only for that folder.
std::vector<LevelPlaySet> LevelPlaySet::ForFile(LevelFolder folder, int fileNumber,
                                                const LevelListSet& lists) {
    std::vector<LevelPlaySet> sets;
    const auto addWithCollision2 = [&](LevelPlaySet set) {
        // The plain set is copied in before the original is moved from; the reverse order would
        // store a moved-from set.
        sets.push_back(set);
        sets.push_back(Collision2(std::move(set)));
    };
    switch (folder) {
    case LevelFolder::Progression: {
        const bool isPedestrian = LevelListSet::Has(lists.pedestrian, fileNumber);
        const bool isTrafficLight = LevelListSet::Has(lists.trafficLight, fileNumber);
        for (const bool obstacle : {true, false}) {
            const std::string on = ObstacleLabel(obstacle);
            addWithCollision2(Set(on, obstacle, false, GamePlayMode::Normal, false, false));
            LevelPlaySet match = Set(on + ", match", obstacle, false, GamePlayMode::Matching, false, false);
            match.isMatch = true;
            // Being in the stack list adds no set of its own; it only marks the match set.
            match.isStackLevel = LevelListSet::Has(lists.stack, fileNumber);
            sets.push_back(match);
            if (isPedestrian)
                sets.push_back(
                    Set(on + ", pedestrian level", obstacle, false, GamePlayMode::Normal, true, false));
            if (isTrafficLight)
                sets.push_back(
                    Set(on + ", traffic-light level", obstacle, false, GamePlayMode::Normal, false, true));
            // The challenge pick of file 1.
            if (fileNumber == 1)
                sets.push_back(Set(on + ", challenge", obstacle, true, GamePlayMode::Hard, false, false));
        }
        // Stands outside the loop, so it is added once per file, with obstacles off.
        LevelPlaySet fatal = Set("fatal crash puzzle", false, false, GamePlayMode::FatalCrash, false, false);
        fatal.hasMoveBudget = false;
        fatal.isCrashFatal = true;
        sets.push_back(fatal);
        break;
    }
    case LevelFolder::ObstacleCustom:
        addWithCollision2(Set("obstacle on", true, false, GamePlayMode::Normal, false, false));
        break;
    case LevelFolder::DailyChallenge:
        for (const bool obstacle : {true, false})
            addWithCollision2(Set(ObstacleLabel(obstacle) + ", daily challenge", obstacle, false,
                                  GamePlayMode::DailyChallenge, false, false));
        break;
    case LevelFolder::ChallengeHard:
    case LevelFolder::ChallengeInsane: {
        const GamePlayMode mode =
            folder == LevelFolder::ChallengeHard ? GamePlayMode::Hard : GamePlayMode::Insane;
        const LevelFolderInfo& info = LevelFolderInfo::Of(folder);
        // The range is half-open: with first file 1000001 and 74 files, 1000074 is drawn and
        // 1000075 is not. A file outside it still gets its hard or insane sets, but no daily
        // challenge ones.
        const bool isDrawn = fileNumber >= info.firstFile && fileNumber < info.firstFile + info.requiredFiles;
        for (const bool obstacle : {true, false}) {
            const std::string on = ObstacleLabel(obstacle);
            addWithCollision2(Set(on + (mode == GamePlayMode::Hard ? ", hard" : ", insane"), obstacle, true,
                                  mode, false, false));
            if (isDrawn)
                addWithCollision2(Set(on + ", daily challenge", obstacle, false, GamePlayMode::DailyChallenge,
                                      false, false));
        }
        break;
    }
    case LevelFolder::Barrier: {
        LevelPlaySet set = Set("barrier puzzle", false, false, GamePlayMode::Barrier, false, false);
        // Set before the set is passed on, so that both variants carry it.
        set.isBarrierMode = true;
        addWithCollision2(set);
        break;
    }
    case LevelFolder::Emergency: {
        LevelPlaySet set = Set("emergency puzzle", false, false, GamePlayMode::Emergency, false, false);
        set.hasMoveBudget = false;
        set.isCrashFatal = false;
        set.isEmergency = true;
        sets.push_back(set);
        break;
    }
    }
    return sets;
}

std::vector<LevelPlaySet::Budget> LevelPlaySet::Budgets(const TrafficEscape::LevelData& level) {
    std::vector<Budget> budgets;
    budgets.push_back({"difficultyVer 1", MoveBudget::SetNumberMaxMove(level, 1, 1, LOOSE_PLAYER_LEVEL)});
    // Gives four budgets after the single difficultyVer 1 entry, five in all: loose then tight for
    // obstacleVer 1, then the same for 2.
    for (const int obstacleVer : {1, 2})
        for (const int playerLevel : {LOOSE_PLAYER_LEVEL, LevelPlaySet::TIGHT_PLAYER_LEVEL})
            budgets.push_back({"difficultyVer 2, obstacleVer " + std::to_string(obstacleVer) +
                                   (playerLevel == LevelPlaySet::TIGHT_PLAYER_LEVEL ? ", tight" : ", loose"),
                               MoveBudget::SetNumberMaxMove(level, 2, obstacleVer, playerLevel)});
    return budgets;
}

} // namespace Zarvo::Tools
