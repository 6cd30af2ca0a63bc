/*
 * Turns a play mode and a level number into a LevelChoice by arithmetic and list lookups, without
 * opening a level text. LevelSelectionFlags::From copies the game's switches, and SetNewLevel uses
 * them to settle the mode first, then the special kind, and last the level's number within the
 * chosen set of files. Each route to a board ends in the three-argument SpawnLevel, which sets
 * path, file number and builder level together. A default LevelChoice spawns nothing, and only a
 * list index out of range adds an error text. No state is kept here between calls.
 */
#include "modes/traffic_escape/LevelSelection.h"

#include <vector>

#include "core/data/Game.h"
#include "core/util/RandomPro.h"
#include "modes/traffic_escape/LevelBuildContext.h"

namespace Zarvo::TrafficEscape {

namespace {

// list[index], or a choice that spawns nothing and says why.
LevelChoice PickFromList(const std::vector<int>& list, int index, std::string_view listName) {
    // Callers pass -1 for an empty list, since a remainder by a size of zero is undefined. The
    // lower bound also catches negative remainders, because C++ keeps the sign: k = 0 with ten
    // entries gives (0 - 1) % 10 = -1. The test has to precede the cast to size_t, which would
    // turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        LevelChoice choice;
        choice.error = std::string(listName) + ": no entry " + std::to_string(index) + " in a list of " +
                       std::to_string(list.size());
        return choice;
    }
    return LevelSelection::SpawnLevel(list[static_cast<size_t>(index)]);
}

} // namespace

LevelSelectionFlags LevelSelectionFlags::From(const Game& game, GamePlayMode mode, int dailyChallengeCount) {
    LevelSelectionFlags flags;
    flags.gamePlayMode = mode;
    flags.isMatchLevel = game.IsMatchLevel(mode);
    flags.isHaveChallenge = game.isHaveChallenge;
    flags.isHaveObstacle = game.isHaveObstacle;
    flags.isHavePedestrian = game.isHavePedestrian;
    flags.isHaveTrafficLight = game.isHaveTrafficLight;
    flags.isHaveBossLevelMatch2 = game.isHaveBossLevelMatch2;
    flags.difficultyVer = game.difficultyVer;
    flags.dailyChallengeCount = dailyChallengeCount;
    return flags;
}

// Copies the format in one pass and never rescans inserted text, so an argument that itself holds
// "{1}" stays as it is. Near the end compare looks at fewer than three characters and simply fails
// to match. Each match skips two characters here and the third through the loop's ++i.
std::string LevelSelection::FormatPath(std::string_view format, std::string_view arg0,
                                       std::string_view arg1) {
    std::string path;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            path.append(arg0);
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            path.append(arg1);
            i += 2;
        } else {
            path += format[i];
        }
    }
    return path;
}

std::string LevelSelection::FormatPath(std::string_view format, int arg0) {
    return FormatPath(format, std::to_string(arg0));
}

bool LevelSelection::IsPuzzleMode(GamePlayMode mode) {
    return LevelBuildContext::IsPuzzleMode(mode);
}

// With isHaveChallenge off, Hard and Insane are not challenge modes, and SetNewLevel sends them
// through the normal progression rules.
bool LevelSelection::IsChallengeMode(const LevelSelectionFlags& flags) {
    return flags.isHaveChallenge &&
           (flags.gamePlayMode == GamePlayMode::Hard || flags.gamePlayMode == GamePlayMode::Insane);
}

int LevelSelection::GetLevelDriveOut(int level, int difficultyVer) {
    return difficultyVer == 3 ? 0 : level / 5 + 1;
}

// Level 12 gives 12 - (12 / 5 + 1) = 9, or 12 itself when difficultyVer is 3. Boss levels are
// numbered on their own, whatever the difficultyVer: 22 gives 8 and 27 gives 9.
int LevelSelection::GetLevelTrafficEscape(int level, bool isBossMatchLevel, int difficultyVer) {
    if (isBossMatchLevel) return (level - 22) / 5 + 8;
    return level - GetLevelDriveOut(level, difficultyVer);
}

// The loop holds 784 - 101 + 1 = 684 files, both ends included. So 785 gives 684 % 684 + 101 =
// 101, and 1468 gives 683 + 101 = 784 before the next round starts.
int LevelSelection::GetFileNumberFromCsv(int k) {
    constexpr int loopLength = LevelLists::LEVEL_MAX_FROM_CSV - LevelLists::LEVEL_START_LOOP + 1;
    if (k <= LevelLists::LEVEL_MAX_FROM_CSV) return k;
    return (k - LevelLists::LEVEL_START_LOOP) % loopLength + LevelLists::LEVEL_START_LOOP;
}

// The special kinds never meet on one level, because each needs its own remainder by 5: pedestrian
// 3 (13, 18), traffic light 4 (34, 39), boss 2 (22, 27) and obstacle 1 (21, 26). Changing one
// start or step can make two kinds collide, and then the order of tests in SetNewLevel decides.
bool LevelSelection::IsPedestrianLevel(int level, const LevelSelectionFlags& flags) {
    return !IsPuzzleMode(flags.gamePlayMode) && level >= 13 && flags.isHavePedestrian &&
           (level - 13) % 5 == 0;
}

bool LevelSelection::IsTrafficLightLevel(int level, const LevelSelectionFlags& flags) {
    return !IsPuzzleMode(flags.gamePlayMode) && level >= 34 && flags.isHaveTrafficLight &&
           (level - 4) % 5 == 0;
}

bool LevelSelection::IsBossMatchLevel(int level, const LevelSelectionFlags& flags) {
    return !IsPuzzleMode(flags.gamePlayMode) && level >= 22 && flags.isHaveBossLevelMatch2 &&
           (level - 22) % 5 == 0;
}

// The three early returns leave the special-kind flags false, so a match, daily or challenge board
// is never marked as pedestrian, traffic light or boss, even at a level number that would qualify.
LevelChoice LevelSelection::SetNewLevel(int level, const LevelSelectionFlags& flags, LevelLists& lists) {
    // Past the last file, match levels loop over the files as the progression does.
    if (flags.isMatchLevel) return SpawnLevel(GetFileNumberFromCsv(level));
    if (flags.gamePlayMode == GamePlayMode::DailyChallenge)
        return SpawnLevelDailyChallenge(level, flags.dailyChallengeCount);
    if (IsChallengeMode(flags)) return SpawnChalengeLevel(level, flags.gamePlayMode);

    const bool isPedestrianLevel = IsPedestrianLevel(level, flags);
    const bool isTrafficLightLevel = IsTrafficLightLevel(level, flags);
    const bool isBossMatchLevel = IsBossMatchLevel(level, flags);

    LevelChoice choice;
    if (isTrafficLightLevel) {
        choice = SetNewLevelTrafficLight(level, lists);
    } else if (isPedestrianLevel) {
        choice = SetNewLevelPedestrian(level, lists);
    } else if (flags.isHaveObstacle) {
        // Obstacle levels count in fives: 21 gives k = 4 and 26 gives k = 5. The other branches
        // give the same k as GetLevelTrafficEscape, but here k picks an entry of a level list
        // instead of a csv file directly.
        const bool isLevelObstacle = level >= 21 && (level - 1) % 5 == 0;
        int k = 0;
        if (isLevelObstacle)
            k = level / 5;
        else if (isBossMatchLevel)
            k = (level - 22) / 5 + 8;
        else if (flags.difficultyVer == 3)
            k = level;
        else
            k = level - level / 5 - 1;
        choice = SetNewLevel(k, isLevelObstacle, lists);
    } else {
        const int k = GetLevelTrafficEscape(level, isBossMatchLevel, flags.difficultyVer);
        choice = SpawnLevel(GetFileNumberFromCsv(k));
    }
    // Set last because the assignments to choice above replace the whole struct. A choice that
    // carries an error gets the flags too.
    choice.isPedestrianLevel = isPedestrianLevel;
    choice.isTrafficLightLevel = isTrafficLightLevel;
    choice.isBossMatchLevel = isBossMatchLevel;
    return choice;
}

LevelChoice LevelSelection::SetNewLevel(int k, bool isLevelObstacle, LevelLists& lists) {
    // Level 21 arrives as k = 4 and plays the custom obstacle file L4. From level 26 on, k = 5
    // starts the list at index 5 - 4 - 1 = 0, and the remainder repeats the list once it runs out.
    if (isLevelObstacle && k < 5) return SpawnCustomLevelObstacle(k);
    if (isLevelObstacle) {
        const std::vector<int>& obstacle = lists.ListLevelsObstacle();
        const int index = obstacle.empty() ? -1 : (k - 4 - 1) % static_cast<int>(obstacle.size());
        return PickFromList(obstacle, index, "ListLevelsObstacle");
    }
    const std::vector<int>& normal = lists.ListLevelsNormal();
    if (k > static_cast<int>(normal.size())) {
        // With 100 normal entries and 30 loop entries, k = 101 reads loop index 100 % 30 = 10, so
        // the loop does not begin at its first entry.
        const std::vector<int>& loop = lists.ListLevelsNormalLoop();
        // The loop list is indexed with the same k, not k minus the normal count.
        const int index = loop.empty() ? -1 : (k - 1) % static_cast<int>(loop.size());
        return PickFromList(loop, index, "ListLevelsNormalLoop");
    }
    const int index = normal.empty() ? -1 : (k - 1) % static_cast<int>(normal.size());
    return PickFromList(normal, index, "ListLevelsNormal");
}

LevelChoice LevelSelection::SetNewLevelTrafficLight(int level, LevelLists& lists) {
    const std::vector<int>& list = lists.ListLevelsTrafficLight();
    // Levels 34, 39 and 44 give 0, 1 and 2, and the list starts again after its last entry. The 34
    // must stay in step with the first level accepted by IsTrafficLightLevel.
    const int i = (level - 34) / 5;
    return PickFromList(list, list.empty() ? -1 : i % static_cast<int>(list.size()),
                        "ListLevelsTrafficLight");
}

LevelChoice LevelSelection::SetNewLevelPedestrian(int level, LevelLists& lists) {
    const std::vector<int>& list = lists.ListLevelsPedestrian();
    const int i = (level - 13) / 5;
    return PickFromList(list, list.empty() ? -1 : i % static_cast<int>(list.size()), "ListLevelsPedestrian");
}

LevelChoice LevelSelection::SetNewDailyPuzzleLevel(int level, GamePlayMode mode) {
    switch (mode) {
    case GamePlayMode::UnPuzzle: {
        LevelChoice choice;
        choice.spawn = LevelSpawnKind::Unpuzzle;
        choice.level = level;
        return choice;
    }
    case GamePlayMode::Barrier:
        return SpawnCustomLevelBarrier(level);
    case GamePlayMode::Emergency:
        return SpawnLevelEmergency(level);
    case GamePlayMode::FatalCrash:
        // The number goes straight into the csv path, without the wrap of GetFileNumberFromCsv.
        return SpawnLevel(level);
    default:
        return LevelChoice{};
    }
}

LevelChoice LevelSelection::SpawnLevelDailyChallenge(int level, int dailyChallengeCount) {
    if (dailyChallengeCount <= 4) {
        // Each day moves on by three files: stage 1 of day 1 is file 1, and stage 3 of day 4 is
        // file 12.
        const int n = level + 3 * dailyChallengeCount - 3;
        return SpawnLevel(n, FormatPath(PATH_LEVELS_DAILY_CHALLENGE, n), n);
    }
    // The same sum of stage and day count seeds the same draws. The number is drawn before the
    // folder, and swapping the two draws would change which boards the days get.
    RandomPro random(level + dailyChallengeCount);
    const int number = random.RangeFromTo(1, DAILY_CHALLENGE_RANDOM_MAX);
    const std::string_view folder =
        random.BinaryChoice() ? FOLDER_CHALLENGE_HARD : FOLDER_CHALLENGE_SUPER_HARD;
    // The drawn number addresses the challenge files of the folder, which carry the offset.
    const int fileNumber = number + CHALLENGE_FILE_OFFSET;
    return SpawnLevel(number, FormatPath(PATH_FOLDER_LEVEL, folder, std::to_string(fileNumber)), fileNumber);
}

LevelChoice LevelSelection::SpawnChalengeLevel(int level, GamePlayMode mode) {
    // Level 12 reads file 1000012, while the choice keeps 12 as the builder's level, so the offset
    // does not reach the car colours and skins.
    const int fileNumber = level + CHALLENGE_FILE_OFFSET;
    if (mode == GamePlayMode::Insane)
        return SpawnLevel(level, FormatPath(PATH_CHALLENGE_SUPER_HARD, fileNumber), fileNumber);
    if (mode == GamePlayMode::Hard)
        return SpawnLevel(level, FormatPath(PATH_CHALLENGE_HARD, fileNumber), fileNumber);
    return LevelChoice{};
}

LevelChoice LevelSelection::SetNewLevelChallenge(int /*level*/) {
    return SpawnLevel(1);
}

LevelChoice LevelSelection::SpawnLevel(int level) {
    return SpawnLevel(level, FormatPath(PATH_LEVELS_CSV, level), level);
}

LevelChoice LevelSelection::SpawnLevel(int level, std::string pathResource, int fileNumber) {
    LevelChoice choice;
    choice.spawn = LevelSpawnKind::TrafficEscape;
    choice.pathResource = std::move(pathResource);
    choice.fileNumber = fileNumber;
    choice.level = level;
    return choice;
}

LevelChoice LevelSelection::SpawnCustomLevelBarrier(int level) {
    return SpawnLevel(level, FormatPath(PATH_LEVELS_BARRIER, level), level);
}

LevelChoice LevelSelection::SpawnLevelEmergency(int level) {
    return SpawnLevel(level, FormatPath(PATH_LEVELS_EMERGENCY, level), level);
}

LevelChoice LevelSelection::SpawnCustomLevelObstacle(int level) {
    return SpawnLevel(level, FormatPath(PATH_LEVELS_OBSTACLE_CUSTOM, level), level);
}

} // namespace Zarvo::TrafficEscape
