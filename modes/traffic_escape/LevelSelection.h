#pragma once
// Which level text a traffic-escape level plays: pure rules from (play mode, level number, flags) to a
// resource path, a file number and the builder's level number, with the special-kind flags. The group
// applies the choice (flags, cameras, match row) and spawns it; nothing here touches a scene.
//
//   SetNewLevel(level, flags, lists)        the board of SetNewLevel in every mode but the daily puzzles
//   SetNewDailyPuzzleLevel(level, mode)     modes 3 to 6 (3 is an unpuzzle grid, no level text)
//   SpawnLevelDailyChallenge(stage, days)   "levels-daily-challenge/L{0}", or from day 5 a seeded folder pick
//   SpawnChalengeLevel(level, mode)         Hard / Insane: "challengehard/L{0}" / "challengesuperhard/L{0}"
//   GetFileNumberFromCsv(k)                 k up to 784, beyond it files 101 … 784 again
#include <string>
#include <string_view>

#include "core/data/GamePlayMode.h"
#include "modes/traffic_escape/LevelLists.h"

namespace Zarvo {
class Game;
}

namespace Zarvo::TrafficEscape {

struct LevelSelectionFlags {
    GamePlayMode gamePlayMode = GamePlayMode::Normal;
    bool isMatchLevel = false; // Game.IsMatchLevel
    bool isHaveChallenge = false;
    bool isHaveObstacle = false;
    bool isHavePedestrian = false;
    bool isHaveTrafficLight = false;
    bool isHaveBossLevelMatch2 = false;
    int difficultyVer = 1;
    int dailyChallengeCount = 0; // the profile's day count of the daily challenge

    static LevelSelectionFlags From(const Game& game, GamePlayMode mode, int dailyChallengeCount);
};

enum class LevelSpawnKind {
    None,          // nothing is spawned
    TrafficEscape, // a level text at pathResource
    Unpuzzle,      // the unpuzzle group spawns its own level `level`
};

struct LevelChoice {
    LevelSpawnKind spawn = LevelSpawnKind::None;
    std::string pathResource; // the filled path, e.g. "levels-csv/L12"
    int fileNumber = 0;
    int level = 0; // the builder's level number (seeds car colours and skins)
    bool isPedestrianLevel = false;
    bool isTrafficLightLevel = false;
    bool isBossMatchLevel = false;
    std::string error; // why nothing is spawned where a board was asked for (a list index outside its list)
};

class LevelSelection {
public:
    static constexpr std::string_view PATH_LEVELS_CSV = "levels-csv/L{0}";
    static constexpr std::string_view PATH_LEVELS_OBSTACLE_CUSTOM = "levels-obstacle-custom/L{0}";
    static constexpr std::string_view PATH_LEVELS_BARRIER = "levels-barrier/L{0}";
    static constexpr std::string_view PATH_LEVELS_EMERGENCY = "levels-emergency/L{0}";
    static constexpr std::string_view PATH_LEVELS_DAILY_CHALLENGE = "levels-daily-challenge/L{0}";
    static constexpr std::string_view PATH_FOLDER_LEVEL = "{0}/L{1}";
    static constexpr std::string_view PATH_CHALLENGE_HARD = "challengehard/L{0}";
    static constexpr std::string_view PATH_CHALLENGE_SUPER_HARD = "challengesuperhard/L{0}";
    static constexpr std::string_view FOLDER_CHALLENGE_HARD = "challengehard";
    static constexpr std::string_view FOLDER_CHALLENGE_SUPER_HARD = "challengesuperhard";
    static constexpr int CHALLENGE_FILE_OFFSET = 1000000;
    static constexpr int DAILY_CHALLENGE_RANDOM_MAX = 74;

    // Fills "{0}" (and "{1}") of a path format with decimal integers or text.
    static std::string FormatPath(std::string_view format, std::string_view arg0, std::string_view arg1 = {});
    static std::string FormatPath(std::string_view format, int arg0);

    static bool IsPuzzleMode(GamePlayMode mode);
    static bool IsChallengeMode(const LevelSelectionFlags& flags);

    // The play-mode group's numbering of normal-progression levels.
    static int GetLevelDriveOut(int level, int difficultyVer);
    static int GetLevelTrafficEscape(int level, bool isBossMatchLevel, int difficultyVer);
    static int GetFileNumberFromCsv(int k);

    static bool IsPedestrianLevel(int level, const LevelSelectionFlags& flags);
    static bool IsTrafficLightLevel(int level, const LevelSelectionFlags& flags);
    static bool IsBossMatchLevel(int level, const LevelSelectionFlags& flags);

    static LevelChoice SetNewLevel(int level, const LevelSelectionFlags& flags, LevelLists& lists);
    static LevelChoice SetNewLevel(int k, bool isLevelObstacle, LevelLists& lists);
    static LevelChoice SetNewLevelTrafficLight(int level, LevelLists& lists);
    static LevelChoice SetNewLevelPedestrian(int level, LevelLists& lists);
    static LevelChoice SetNewDailyPuzzleLevel(int level, GamePlayMode mode);
    static LevelChoice SpawnLevelDailyChallenge(int level, int dailyChallengeCount);
    static LevelChoice SpawnChalengeLevel(int level, GamePlayMode mode);
    static LevelChoice SetNewLevelChallenge(int level);

    static LevelChoice SpawnLevel(int level);
    static LevelChoice SpawnLevel(int level, std::string pathResource, int fileNumber);
    static LevelChoice SpawnCustomLevelBarrier(int level);
    static LevelChoice SpawnLevelEmergency(int level);
    static LevelChoice SpawnCustomLevelObstacle(int level);
};

} // namespace Zarvo::TrafficEscape
