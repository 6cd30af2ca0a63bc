#pragma once
// Every way a shipped level file is played: the folders of level text, and for one file the contexts
// (which objects the build creates) and rules (budget, crashes, barriers, match row) the game uses it with.
//
//   LevelPlaySet::ForFile(folder, fileNumber, lists)   the play sets of one file
//   LevelPlaySet::Budgets(level)                       the move budgets of every difficulty flag set
//   LevelFolderInfo::Of(folder)                        folder name, first file number and required count
//
// Progression files ("levels-csv") are played with the obstacle feature on and off, as the pedestrian or
// traffic-light level their list makes them, as match and boss-match levels, with fatal collisions and as
// the FatalCrash daily puzzle. Challenge files are played in their challenge mode and, for the numbers
// the daily challenge draws, in the daily challenge.
#include <string>
#include <string_view>
#include <vector>

#include "modes/traffic_escape/LevelBuildContext.h"
#include "modes/traffic_escape/LevelData.h"

namespace Zarvo::Tools {

enum class LevelFolder {
    Progression,     // "levels-csv"
    ObstacleCustom,  // "levels-obstacle-custom"
    DailyChallenge,  // "levels-daily-challenge"
    ChallengeHard,   // "challengehard"
    ChallengeInsane, // "challengesuperhard"
    Barrier,         // "levels-barrier"
    Emergency,       // "levels-emergency"
};

struct LevelFolderInfo {
    LevelFolder folder = LevelFolder::Progression;
    std::string_view name;
    int firstFile = 1;     // the first file number the game asks for
    int requiredFiles = 0; // files the game asks for from firstFile on (0: as many as are shipped)

    static const std::vector<LevelFolderInfo>& All();
    static const LevelFolderInfo& Of(LevelFolder folder);
    // "levels-csv/L12", the resource path of a file.
    static std::string PathOf(LevelFolder folder, int fileNumber);
};

// The four editor lists, as file numbers.
struct LevelListSet {
    std::vector<int> obstacle, pedestrian, trafficLight, stack;

    static bool Has(const std::vector<int>& list, int fileNumber);
};

struct LevelPlaySet {
    // The progression level that starts with the tight budget.
    static constexpr int TIGHT_PLAYER_LEVEL = 17;

    std::string label; // "obstacle on, match", "fatal crash", ...
    GamePlayMode mode = GamePlayMode::Normal;
    bool isHaveChallenge = false; // the challenge feature is on (Hard and Insane boards)
    int collisionVer = 1;         // Game.CollisionVer
    TrafficEscape::LevelBuildContext context;
    bool hasMoveBudget = true; // false in the modes where starts spend no move
    bool isCrashFatal = false;
    bool isBarrierMode = false;
    bool isEmergency = false; // won when the fire truck reaches the house, within the level's time
    bool isMatch = false;
    bool isStackLevel = false;

    static std::vector<LevelPlaySet> ForFile(LevelFolder folder, int fileNumber, const LevelListSet& lists);

    struct Budget {
        std::string label; // "difficultyVer 2, obstacleVer 1, tight"
        int moves = 0;
    };
    // The budgets the level starts with under every difficulty and obstacle version, tight or not.
    static std::vector<Budget> Budgets(const TrafficEscape::LevelData& level);
};

} // namespace Zarvo::Tools
