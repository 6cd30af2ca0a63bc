/*
 * Checks which level text, builder level and kind flags are chosen for a level number under a set
 * of feature flags. The PickCase rows drive SetNewLevel through one parameterised test, while the
 * plain tests cover the numbering helpers, the daily and puzzle entry points and the failure
 * results. The rows share the lists from ListData, so changing a list there shifts expected file
 * numbers. In a result, spawn tells whether there is a level, error tells why a lookup failed, and
 * the path and level describe the choice.
 */
#include "modes/traffic_escape/LevelSelection.h"

#include <string>

#include <gtest/gtest.h>

#include "core/data/Game.h"
#include "core/util/RandomPro.h"

namespace {

using Zarvo::GamePlayMode;
using namespace Zarvo::TrafficEscape;

// Lists with known content: obstacle files 105 and 122, traffic-light files 13, 18, 40, pedestrian 12, 17.
TrafficEscapeGroupData ListData() {
    TrafficEscapeGroupData data;
    data.jsonLevelsHaveObstacle = "[105,122]";
    data.jsonLevelsHavePedestrian = "[12,17]";
    data.jsonLevelsHaveTrafficLight = "[13,18,40]";
    data.jsonLevelHaveStack = "[20]";
    return data;
}

// One row of the table. builderLevel is compared with LevelChoice::level, which can differ from
// the number in the path: the hard challenge row has 5 against L1000005. The kind flags default to
// false, so a row names them only when it expects one to be set.
struct PickCase {
    const char* name;
    int level;
    // The rows fill this with designated initialisers, which must follow the declaration order of
    // the flags or the table does not compile.
    LevelSelectionFlags flags;
    std::string path;
    int builderLevel;
    bool isPedestrian = false, isTrafficLight = false, isBossMatch = false;
};

class TrafficEscapeLevelSelectionPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(TrafficEscapeLevelSelectionPick, ChoosesTheLevelText) {
    const PickCase& c = GetParam();
    LevelLists lists(ListData());
    const LevelChoice choice = LevelSelection::SetNewLevel(c.level, c.flags, lists);
    EXPECT_EQ(choice.error, "");
    EXPECT_EQ(choice.spawn, LevelSpawnKind::TrafficEscape);
    EXPECT_EQ(choice.pathResource, c.path);
    EXPECT_EQ(choice.level, c.builderLevel);
    EXPECT_EQ(choice.isPedestrianLevel, c.isPedestrian);
    EXPECT_EQ(choice.isTrafficLightLevel, c.isTrafficLight);
    EXPECT_EQ(choice.isBossMatchLevel, c.isBossMatch);
}

using F = LevelSelectionFlags;
// Plain rows fit level - level / 5 - 1 in whole division: 11 - 2 - 1 = 8. Difficulty 3 uses the
// level unchanged. With obstacles on, the number picks an entry of the normal list counted from
// zero after subtracting 1: level 23 gives 18, so entry 17, file 20. Pedestrian and light levels
// step one list entry per five levels and wrap: 13, 18 and 23 give entries 0, 1 and 0 of [12,17].
// Daily rows fit (day - 1) * 3 + stage, so day 3 stage 2 is file 8.
const PickCase PICK_CASES[] = {
    // Obstacle feature off: the play-mode group's numbering, files past 784 loop over 101 … 784.
    {"PlainLevel2", 2, F{}, "levels-csv/L1", 1},
    {"PlainLevel4", 4, F{}, "levels-csv/L3", 3},
    {"PlainLevel6", 6, F{}, "levels-csv/L4", 4},
    {"PlainLevel11", 11, F{}, "levels-csv/L8", 8},
    {"Level981Plays784", 981, F{}, "levels-csv/L784", 784},
    {"Level982PlaysFile101", 982, F{}, "levels-csv/L101", 101},
    {"DifficultyV3Level784", 784, F{.difficultyVer = 3}, "levels-csv/L784", 784},
    {"DifficultyV3Level785", 785, F{.difficultyVer = 3}, "levels-csv/L101", 101},
    {"DifficultyV3Level1468", 1468, F{.difficultyVer = 3}, "levels-csv/L784", 784},
    {"DifficultyV3Level1469", 1469, F{.difficultyVer = 3}, "levels-csv/L101", 101},
    {"BossMatchLevel27", 27, F{.isHaveBossLevelMatch2 = true}, "levels-csv/L9", 9, false, false, true},
    // Obstacle feature on: obstacle levels and the normal list without obstacle and light files.
    {"ObstacleLevel21", 21, F{.isHaveObstacle = true}, "levels-obstacle-custom/L4", 4},
    {"ObstacleLevel26", 26, F{.isHaveObstacle = true}, "levels-csv/L105", 105},
    {"ObstacleLevel31", 31, F{.isHaveObstacle = true}, "levels-csv/L122", 122},
    {"ObstacleListWraps", 36, F{.isHaveObstacle = true}, "levels-csv/L105", 105},
    {"BossMatch22IsNormalEntry7", 22, F{.isHaveObstacle = true, .isHaveBossLevelMatch2 = true},
     "levels-csv/L8", 8, false, false, true},
    // Entry 17 of 1 … 784 without the light files 13 and 18: file 20.
    {"Level23DifficultyV2IsEntry17", 23, F{.isHaveObstacle = true, .difficultyVer = 2}, "levels-csv/L20", 20},
    {"Level12DifficultyV3IsEntry11", 12, F{.isHaveObstacle = true, .difficultyVer = 3}, "levels-csv/L12", 12},
    {"Level14DifficultyV3SkipsLightFiles", 14, F{.isHaveObstacle = true, .difficultyVer = 3},
     "levels-csv/L15", 15},
    // Kinds of level.
    {"PedestrianLevel13", 13, F{.isHavePedestrian = true}, "levels-csv/L12", 12, true},
    {"PedestrianLevel18", 18, F{.isHavePedestrian = true}, "levels-csv/L17", 17, true},
    {"PedestrianListWraps", 23, F{.isHavePedestrian = true}, "levels-csv/L12", 12, true},
    {"PedestrianFlagNeedsLevel13", 8, F{.isHavePedestrian = true}, "levels-csv/L6", 6},
    {"TrafficLightLevel34", 34, F{.isHaveTrafficLight = true}, "levels-csv/L13", 13, false, true},
    {"TrafficLightLevel39", 39, F{.isHaveTrafficLight = true}, "levels-csv/L18", 18, false, true},
    {"TrafficLightListWraps", 49, F{.isHaveTrafficLight = true}, "levels-csv/L13", 13, false, true},
    {"TrafficLightNeedsLevel34", 29, F{.isHaveTrafficLight = true}, "levels-csv/L23", 23},
    // Other modes.
    {"MatchLevelPlaysItsCounter", 6, F{.gamePlayMode = GamePlayMode::Matching, .isMatchLevel = true},
     "levels-csv/L6", 6},
    // Past the last file, match levels loop over 101 … 784 as the progression does.
    {"MatchLevel784", 784, F{.gamePlayMode = GamePlayMode::Matching, .isMatchLevel = true}, "levels-csv/L784",
     784},
    {"MatchLevel785PlaysFile101", 785, F{.gamePlayMode = GamePlayMode::Matching, .isMatchLevel = true},
     "levels-csv/L101", 101},
    {"MatchLevel1469PlaysFile101", 1469, F{.gamePlayMode = GamePlayMode::Matching, .isMatchLevel = true},
     "levels-csv/L101", 101},
    {"HardChallenge", 5, F{.gamePlayMode = GamePlayMode::Hard, .isHaveChallenge = true},
     "challengehard/L1000005", 5},
    {"InsaneChallenge", 7, F{.gamePlayMode = GamePlayMode::Insane, .isHaveChallenge = true},
     "challengesuperhard/L1000007", 7},
    {"HardWithoutChallengeIsProgression", 6, F{.gamePlayMode = GamePlayMode::Hard}, "levels-csv/L4", 4},
    {"DailyChallengeDay3Stage2", 2, F{.gamePlayMode = GamePlayMode::DailyChallenge, .dailyChallengeCount = 3},
     "levels-daily-challenge/L8", 8},
    {"DailyChallengeDay1Stage1", 1, F{.gamePlayMode = GamePlayMode::DailyChallenge, .dailyChallengeCount = 1},
     "levels-daily-challenge/L1", 1},
    {"DailyChallengeDay4Stage3", 3, F{.gamePlayMode = GamePlayMode::DailyChallenge, .dailyChallengeCount = 4},
     "levels-daily-challenge/L12", 12},
};

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TrafficEscapeLevelSelectionPick, ::testing::ValuesIn(PICK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The loop spans 101 to 784, which is 684 numbers: 785 - 684 = 101, 1468 - 684 = 784, and 1469
// begins the next round.
TEST(TrafficEscapeLevelSelection, FileNumbersLoopPastTheLastFile) {
    EXPECT_EQ(LevelSelection::GetFileNumberFromCsv(1), 1);
    EXPECT_EQ(LevelSelection::GetFileNumberFromCsv(784), 784);
    EXPECT_EQ(LevelSelection::GetFileNumberFromCsv(785), 101);
    EXPECT_EQ(LevelSelection::GetFileNumberFromCsv(1468), 784);
    EXPECT_EQ(LevelSelection::GetFileNumberFromCsv(1469), 101);
}

TEST(TrafficEscapeLevelSelection, NumberingOfTheProgression) {
    EXPECT_EQ(LevelSelection::GetLevelTrafficEscape(2, false, 1), 1);
    EXPECT_EQ(LevelSelection::GetLevelTrafficEscape(4, false, 1), 3);
    EXPECT_EQ(LevelSelection::GetLevelTrafficEscape(6, false, 1), 4);
    EXPECT_EQ(LevelSelection::GetLevelTrafficEscape(11, false, 1), 8);
    EXPECT_EQ(LevelSelection::GetLevelTrafficEscape(7, false, 3), 7);
    // With the boss-match argument on, level 27 gives 9, where the plain numbering would give 27 -
    // 5 - 1 = 21.
    EXPECT_EQ(LevelSelection::GetLevelTrafficEscape(27, true, 1), 9);
    // The 3 fits 10 / 5 + 1, the same amount by which the version 1 numbers above fall short of
    // their level (11 - 8 = 3, 6 - 4 = 2). At version 3 it is 0, and the level is used unchanged.
    EXPECT_EQ(LevelSelection::GetLevelDriveOut(10, 1), 3);
    EXPECT_EQ(LevelSelection::GetLevelDriveOut(10, 3), 0);
}

// The levels and feature flags stay the same in both halves and just the mode changes from Barrier
// to Normal, so the difference comes from the mode alone. The second half also proves that these
// levels do qualify, without which the false results would show nothing.
TEST(TrafficEscapeLevelSelection, KindsAreNeverSetInPuzzleModes) {
    LevelSelectionFlags flags = F{.gamePlayMode = GamePlayMode::Barrier, .isHavePedestrian = true};
    flags.isHaveTrafficLight = flags.isHaveBossLevelMatch2 = true;
    EXPECT_FALSE(LevelSelection::IsPedestrianLevel(13, flags));
    EXPECT_FALSE(LevelSelection::IsTrafficLightLevel(34, flags));
    EXPECT_FALSE(LevelSelection::IsBossMatchLevel(22, flags));
    flags.gamePlayMode = GamePlayMode::Normal;
    EXPECT_TRUE(LevelSelection::IsPedestrianLevel(13, flags));
    EXPECT_TRUE(LevelSelection::IsTrafficLightLevel(34, flags));
    EXPECT_TRUE(LevelSelection::IsBossMatchLevel(22, flags));
}

TEST(TrafficEscapeLevelSelection, MatchDailyAndChallengeLevelsClearTheKinds) {
    LevelLists lists(ListData());
    LevelSelectionFlags flags = F{.gamePlayMode = GamePlayMode::Matching, .isMatchLevel = true};
    flags.isHavePedestrian = flags.isHaveBossLevelMatch2 = true;
    const LevelChoice match = LevelSelection::SetNewLevel(22, flags, lists);
    EXPECT_FALSE(match.isPedestrianLevel || match.isTrafficLightLevel || match.isBossMatchLevel);
    // The flags are edited by hand instead of rebuilt with From, so the mode, the match flag and
    // the day have to change together to describe a daily level. Day 2 stays below day 5, where
    // the seeded draw begins.
    flags.gamePlayMode = GamePlayMode::DailyChallenge;
    flags.isMatchLevel = false;
    flags.dailyChallengeCount = 2;
    const LevelChoice daily = LevelSelection::SetNewLevel(13, flags, lists);
    EXPECT_FALSE(daily.isPedestrianLevel || daily.isBossMatchLevel);
}

TEST(TrafficEscapeLevelSelection, DailyChallengeFromDayFiveDrawsASeededFile) {
    const LevelChoice choice = LevelSelection::SpawnLevelDailyChallenge(2, 7);
    // The same draws, in the same order, from a generator with the same seed.
    Zarvo::RandomPro random(2 + 7);
    // Each call advances the generator, so the number has to be drawn before the folder; in the
    // other order the expected values would no longer match the selection. The seed here is stage
    // plus day, 9.
    const int number = random.RangeFromTo(1, 74);
    const std::string folder = random.BinaryChoice() ? "challengehard" : "challengesuperhard";
    EXPECT_EQ(choice.pathResource, folder + "/L" + std::to_string(number + 1000000));
    // The file number carries the offset of 1000000, while level keeps the bare number.
    EXPECT_EQ(choice.fileNumber, number + 1000000);
    EXPECT_EQ(choice.level, number);
    EXPECT_EQ(LevelSelection::SpawnLevelDailyChallenge(2, 7).pathResource, choice.pathResource);
    // Every day and stage lands in one of the two folders, on a number 1 to 74.
    for (int day = 5; day < 40; ++day) {
        for (int stage = 1; stage <= 3; ++stage) {
            const LevelChoice c = LevelSelection::SpawnLevelDailyChallenge(stage, day);
            EXPECT_GE(c.level, 1);
            EXPECT_LE(c.level, 74);
            EXPECT_TRUE(c.pathResource.rfind("challengehard/L", 0) == 0 ||
                        c.pathResource.rfind("challengesuperhard/L", 0) == 0);
        }
    }
}

TEST(TrafficEscapeLevelSelection, DailyPuzzleModes) {
    const LevelChoice unpuzzle = LevelSelection::SetNewDailyPuzzleLevel(3, GamePlayMode::UnPuzzle);
    EXPECT_EQ(unpuzzle.spawn, LevelSpawnKind::Unpuzzle);
    EXPECT_EQ(unpuzzle.level, 3);
    EXPECT_EQ(LevelSelection::SetNewDailyPuzzleLevel(2, GamePlayMode::Barrier).pathResource,
              "levels-barrier/L2");
    EXPECT_EQ(LevelSelection::SetNewDailyPuzzleLevel(4, GamePlayMode::Emergency).pathResource,
              "levels-emergency/L4");
    EXPECT_EQ(LevelSelection::SetNewDailyPuzzleLevel(9, GamePlayMode::FatalCrash).pathResource,
              "levels-csv/L9");
    // Normal mode has no daily puzzle and gives None with an empty error, so None alone does not
    // mean a failure; the error text separates it from a failed lookup.
    const LevelChoice normal = LevelSelection::SetNewDailyPuzzleLevel(5, GamePlayMode::Normal);
    EXPECT_EQ(normal.spawn, LevelSpawnKind::None);
    EXPECT_EQ(normal.error, "");
    EXPECT_EQ(LevelSelection::SpawnChalengeLevel(5, GamePlayMode::Normal).spawn, LevelSpawnKind::None);
    EXPECT_EQ(LevelSelection::SetNewLevelChallenge(42).pathResource, "levels-csv/L1");
}

TEST(TrafficEscapeLevelSelection, IndexOutsideAListSpawnsNothingAndSaysWhy) {
    TrafficEscapeGroupData data = ListData();
    data.jsonLevelsHaveTrafficLight = "[]";
    LevelLists lists(data);
    LevelSelectionFlags flags = F{.isHaveTrafficLight = true};
    // Level 34 counts as a light level, but the emptied list has no entry to wrap onto, so the
    // choice spawns nothing and its error names the list.
    const LevelChoice light = LevelSelection::SetNewLevel(34, flags, lists);
    EXPECT_EQ(light.spawn, LevelSpawnKind::None);
    EXPECT_NE(light.error.find("ListLevelsTrafficLight"), std::string::npos);
    // The kind stays set on a failed choice, so a caller has to test spawn and not the kind flags
    // to know whether there is a level.
    EXPECT_TRUE(light.isTrafficLightLevel);
    // k = 0 would read the entry before the first.
    const LevelChoice zero = LevelSelection::SetNewLevel(0, false, lists);
    EXPECT_EQ(zero.spawn, LevelSpawnKind::None);
    EXPECT_NE(zero.error.find("ListLevelsNormal"), std::string::npos);
}

TEST(TrafficEscapeLevelSelection, FlagsFromTheGameRecord) {
    Zarvo::Game game;
    game.isHaveMatchGame = true;
    game.isHaveObstacle = true;
    game.difficultyVer = 3;
    const LevelSelectionFlags flags = LevelSelectionFlags::From(game, GamePlayMode::Matching, 6);
    EXPECT_TRUE(flags.isMatchLevel);
    EXPECT_TRUE(flags.isHaveObstacle);
    EXPECT_EQ(flags.difficultyVer, 3);
    EXPECT_EQ(flags.dailyChallengeCount, 6);
    // The same record gives no match level in Normal mode: isMatchLevel depends on the mode passed
    // in, not on the record alone.
    EXPECT_FALSE(LevelSelectionFlags::From(game, GamePlayMode::Normal, 0).isMatchLevel);
}

TEST(TrafficEscapeLevelSelection, FormatPath) {
    EXPECT_EQ(LevelSelection::FormatPath("levels-csv/L{0}", 12), "levels-csv/L12");
    EXPECT_EQ(LevelSelection::FormatPath("{0}/L{1}", "challengehard", "1000003"), "challengehard/L1000003");
}

} // namespace
