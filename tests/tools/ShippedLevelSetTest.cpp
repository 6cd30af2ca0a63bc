/*
 * Checks the level files that ship with the game, and then the checker itself. The ShippedLevelSet
 * tests read the real resource folder: every file must be winnable, the lists must match the plan,
 * and chosen files must come out of the generator unchanged. The LevelSetCheckFixture tests build
 * a small resource folder of their own, put good and broken levels in it, and compare the reasons
 * LevelSetCheck reports. Results come as FileCheck rows, which these tests look up by path.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/LevelSetCheck.h"
#include "tools/LevelSetGenerator.h"
#include "tools/LevelSetPlan.h"

namespace {

namespace fs = std::filesystem;
using namespace Zarvo::Tools;

// Reads in binary so that line endings count in the exact comparison. A file that cannot be opened
// gives an empty string, which then shows up as a text difference.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every shipped level file, in every context and under every flag set it is played with.
TEST(ShippedLevelSet, EveryFileIsWonWithinItsBudgetUnderEveryFlagSet) {
    // With only the folder given, the check takes the level lists from that folder's own config.
    const LevelSetCheck check(TE_RESOURCE_DIR);
    const std::vector<FileCheck> checks = check.CheckAll();
    // Problems are gathered into one string, so a single run names every failing file instead of
    // stopping at the first.
    std::string failures;
    for (const FileCheck& file : checks) {
        if (!file.isOk) failures += file.path + ": " + file.reason + "\n";
        // Every file is played by the solver, none only built.
        if (!file.note.empty()) failures += file.path + ": " + file.note + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures;
    // The rows also cover the config lists, and the folder prefix leaves those out. The slash
    // keeps a folder from matching another whose name merely begins the same way.
    const auto countOf = [&](const std::string& folder) {
        return std::count_if(checks.begin(), checks.end(),
                             [&](const FileCheck& f) { return f.path.starts_with(folder + "/"); });
    };
    // Exact counts are for sets of fixed size, lower bounds for folders that may grow. A missing
    // file the game asks for gets a row as well, so the counts mean something only together with
    // the empty failures above.
    EXPECT_EQ(countOf("levels-csv"), LevelSetPlan::LAST_FILE);
    EXPECT_EQ(countOf("levels-daily-challenge"), 12);
    EXPECT_GE(countOf("challengehard"), 74);
    EXPECT_GE(countOf("challengesuperhard"), 74);
    EXPECT_EQ(countOf("levels-obstacle-custom"), 1);
    EXPECT_GE(countOf("levels-barrier"), 3);
    EXPECT_GE(countOf("levels-emergency"), 3);
}

// The lists exist twice, in the shipped config and in the plan's code; a change to one has to be
// made in the other.
TEST(ShippedLevelSet, ListsAreThePlannedOnes) {
    const LevelListSet shipped = LevelSetCheck::ReadLists(TE_RESOURCE_DIR);
    const LevelListSet plan = LevelSetPlan::Lists();
    EXPECT_EQ(shipped.obstacle, plan.obstacle);
    EXPECT_EQ(shipped.pedestrian, plan.pedestrian);
    EXPECT_EQ(shipped.trafficLight, plan.trafficLight);
    EXPECT_EQ(shipped.stack, plan.stack);
}

// The generated files are the tool's output for their seed: remaking a few gives the shipped text.
TEST(ShippedLevelSet, GeneratedFilesAreRemadeExactly) {
    // The planned lists are passed in here instead of the shipped ones, while the colours still
    // come from the resource folder.
    const LevelSetCheck check(TE_RESOURCE_DIR, LevelSetPlan::Lists(),
                              LevelSetCheck::ReadColors(TE_RESOURCE_DIR));
    const LevelSetGenerator generator(check);
    // A sample across the progression and all three challenge folders. A change to the generator
    // that alters its output for these files fails here until the shipped files are made again.
    const std::vector<std::pair<LevelFolder, int>> files{
        {LevelFolder::Progression, 21},         {LevelFolder::Progression, 23},        // walkers
        {LevelFolder::Progression, 44},                                                // lights
        {LevelFolder::Progression, 102},        {LevelFolder::ChallengeHard, 1000002}, // barriers
        {LevelFolder::Progression, 781},        {LevelFolder::DailyChallenge, 6},
        {LevelFolder::ChallengeInsane, 1000074}};
    for (const auto& [folder, number] : files) {
        // Only the folder and the number go in, so together with the plan they must settle
        // everything about the file, its seed included.
        const MadeFile made = generator.MakeFile(folder, number);
        ASSERT_TRUE(made.isMade) << made.reason;
        EXPECT_EQ(made.text,
                  ReadFile(fs::path(TE_RESOURCE_DIR) / (LevelFolderInfo::PathOf(folder, number) + ".csv")))
            << LevelFolderInfo::PathOf(folder, number);
    }
}

// The challenge boards use the special objects their modes create: each folder has walkers, lights and
// barriers on some of its boards.
TEST(ShippedLevelSet, ChallengeBoardsCarryWalkersLightsAndBarriers) {
    for (const LevelFolder folder :
         {LevelFolder::DailyChallenge, LevelFolder::ChallengeHard, LevelFolder::ChallengeInsane}) {
        int walkers = 0, lights = 0, barriers = 0;
        for (const int n : LevelSetCheck::ShippedFileNumbers(TE_RESOURCE_DIR, folder)) {
            const std::string text =
                ReadFile(fs::path(TE_RESOURCE_DIR) / (LevelFolderInfo::PathOf(folder, n) + ".csv"));
            // Each line adds at most 1 per board, however many such objects it holds, so the
            // minimum of 3 below means three boards. The comma keeps "P-" from matching in the
            // middle of another cell.
            walkers += text.find(",P-") != std::string::npos || text.starts_with("P-");
            lights += text.find("TL-") != std::string::npos;
            barriers += text.find("BR-") != std::string::npos;
        }
        const std::string name(LevelFolderInfo::Of(folder).name);
        EXPECT_GE(walkers, 3) << name;
        EXPECT_GE(lights, 3) << name;
        EXPECT_GE(barriers, 3) << name;
    }
}

// Gives each test a temporary resource folder with two config files copied from the shipped ones
// and a small list file of its own. Level files are written by the tests, so whatever they leave
// out is missing on purpose.
class LevelSetCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests of this fixture do not share a
        // folder.
        m_Root = fs::temp_directory_path() /
                 ("h21-level-set-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Write opens files but makes no folders, so these must exist first; a test that uses
        // another folder creates it itself.
        fs::create_directories(m_Root / "config");
        fs::create_directories(m_Root / "levels-csv");
        fs::copy_file(fs::path(TE_RESOURCE_DIR) / "config" / "MatchGameConfig.json",
                      m_Root / "config" / "MatchGameConfig.json");
        fs::copy_file(fs::path(TE_RESOURCE_DIR) / "config" / "DailyPuzzleConfig.json",
                      m_Root / "config" / "DailyPuzzleConfig.json");
        // The lists are strings that hold JSON arrays, not arrays themselves. Their numbers are
        // chosen to go wrong: L1 will hold no obstacle, L2 no walker, L700 does not exist and the
        // stack list is empty.
        Write("config/TrafficEscapeGroup.json",
              R"({"jsonLevelsHaveObstacle": "[1, 3]", "jsonLevelsHavePedestrian": "[2]",)"
              R"( "jsonLevelsHaveTrafficLight": "[700]", "jsonLevelHaveStack": "[]"})");
    }
    void TearDown() override { fs::remove_all(m_Root); }

    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(m_Root / path, std::ios::binary) << text;
    }
    // The result points into the caller's vector and is good only while that vector is alive and
    // unchanged. An unknown path gives null, so the tests assert the pointer before using it.
    const FileCheck* Find(const std::vector<FileCheck>& checks, const std::string& path) const {
        const auto it =
            std::find_if(checks.begin(), checks.end(), [&](const FileCheck& f) { return f.path == path; });
        return it == checks.end() ? nullptr : &*it;
    }

    fs::path m_Root;
};

// One board is written three times, so the differing results come only from the config rows.
TEST_F(LevelSetCheckFixture, AnEmergencyFileNeedsItsRowAndTimeToSpare) {
    fs::create_directories(m_Root / "levels-emergency");
    const char* const truck =
        "0,0,0,V,0,0,0\n0,0,0,V,HO-D,0,0\nH,H,FT-R-S-H,C-U-S-X,H,H,H\n0,0,0,V,0,0,0\n---\n";
    for (int n : {1, 2, 3})
        Write("levels-emergency/L" + std::to_string(n) + ".csv", truck);
    // Level 1 has time enough, level 2 too little for the car's drive and the truck's, level 3 no row.
    Write(
        "config/DailyPuzzleConfig.json",
        R"({"ListPuzzleEmergencyData": [)"
        R"({"level": 1, "difficulty": 0, "mode": 5, "isComplete": false, "isClaim": false, "timeLimit": 30},)"
        R"({"level": 2, "difficulty": 0, "mode": 5, "isComplete": false, "isClaim": false, "timeLimit": 2}]})");
    const std::vector<FileCheck> checks = LevelSetCheck(m_Root).CheckAll(2);
    const FileCheck* ok = Find(checks, "levels-emergency/L1");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->isOk) << ok->reason;
    // Names are made of kind, column and row, with rows counted from the bottom: C_3_1 is the car
    // in the fourth column of the second line from below. It has to leave before the truck can
    // pass.
    EXPECT_EQ(ok->order, (std::vector<std::string>{"C_3_1", "FT_2_1"}));
    const FileCheck* tight = Find(checks, "levels-emergency/L2");
    ASSERT_TRUE(tight);
    // rfind from position 0 can match only at the very start, so a result of 0 means the reason
    // begins with this text. Level 2 drives 12 cells for the car and 2 for the truck, at 10 cells
    // a second 1.4 seconds: less than its limit of 2, yet refused because too little is left over.
    EXPECT_EQ(tight->reason.rfind("(emergency puzzle) the fastest order drives", 0), 0u) << tight->reason;
    const FileCheck* unlisted = Find(checks, "levels-emergency/L3");
    ASSERT_TRUE(unlisted);
    EXPECT_EQ(unlisted->reason, "(emergency puzzle) no Emergency row for level 3 in DailyPuzzleConfig");
}

// One run over a folder holding one good level and three broken ones, to show that each row
// carries its own reason and that one bad file does not stop the rest.
TEST_F(LevelSetCheckFixture, AFailingFileIsNamedWithItsReason) {
    Write("levels-csv/L1.csv", "H,C-R-S-H,H,C-L-S-H,H\n---\n");           // head to head
    Write("levels-csv/L2.csv", "H,C-R-S-H,H,C-R-S-H,H,C-R-S-H,H\n---\n"); // three match cars, no stack place
    Write("levels-csv/L3.csv", "H,B-R-S-H,H,O-H,H\n---\n");               // fine
    Write("levels-csv/L4.csv", "H,C-R-S-H,HV\n---\n");                    // invalid road
    const std::vector<FileCheck> checks = LevelSetCheck(m_Root).CheckAll(2);

    const FileCheck* deadlock = Find(checks, "levels-csv/L1");
    ASSERT_TRUE(deadlock);
    EXPECT_FALSE(deadlock->isOk);
    EXPECT_EQ(deadlock->reason.rfind("(obstacle on) stuck: C_1_0 is held by C_3_0", 0), 0u)
        << deadlock->reason;

    // All three cars could drive off one after another, so the board passes as plain traffic. It
    // fails as a match board, where cars go in pairs and 3 leaves one over.
    const FileCheck* odd = Find(checks, "levels-csv/L2");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->reason.rfind(
                  "(obstacle on, match) an odd count of match cars (3) and no place on the stack list", 0),
              0u)
        << odd->reason;

    // The bulldozer drives through the obstacle, so one move clears the board.
    const FileCheck* fine = Find(checks, "levels-csv/L3");
    ASSERT_TRUE(fine);
    EXPECT_TRUE(fine->isOk) << fine->reason;
    EXPECT_EQ(fine->order, (std::vector<std::string>{"B_1_0"}));

    // The message is searched for anywhere in the reason, since here only the parser's own words
    // matter.
    const FileCheck* broken = Find(checks, "levels-csv/L4");
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->reason.find("GetListDirection: invalid roadType: HV"), std::string::npos)
        << broken->reason;

    // L5 was not written. It still has a row because the check goes by the files the game asks
    // for, not by what the folder contains; the daily challenge row below shows the same for a
    // whole folder.
    const FileCheck* missing = Find(checks, "levels-csv/L5");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->reason, "missing: the game asks for this file");
    EXPECT_TRUE(Find(checks, "levels-daily-challenge/L12"));

    // Rows for lists are named by the config file and the key. The list names L1 and L3, but L3
    // does hold an obstacle, so only L1 is reported.
    const FileCheck* obstacles = Find(checks, "config/TrafficEscapeGroup.json jsonLevelsHaveObstacle");
    ASSERT_TRUE(obstacles);
    EXPECT_EQ(obstacles->reason, "(jsonLevelsHaveObstacle) L1 holds no obstacle");
    const FileCheck* walkers = Find(checks, "config/TrafficEscapeGroup.json jsonLevelsHavePedestrian");
    ASSERT_TRUE(walkers);
    EXPECT_EQ(walkers->reason, "(jsonLevelsHavePedestrian) L2 holds no walker");
    const FileCheck* lights = Find(checks, "config/TrafficEscapeGroup.json jsonLevelsHaveTrafficLight");
    ASSERT_TRUE(lights);
    EXPECT_EQ(lights->reason, "(jsonLevelsHaveTrafficLight) names L700, which is not shipped");
    const FileCheck* stack = Find(checks, "config/TrafficEscapeGroup.json jsonLevelHaveStack");
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->reason, "the list is empty");
}

// CheckText takes the level as text together with a folder and number, so the rules of different
// modes can be tried without writing files.
TEST_F(LevelSetCheckFixture, TheReasonNamesThePlaySetThatFails) {
    const LevelSetCheck check(m_Root);
    // A bulldozer carrying eleven obstacles off: with obstacleVer 2 its budget is 12 - 11 + 1 = 2 moves.
    const FileCheck file = check.CheckText(LevelFolder::Progression, 7,
                                           "H,B-R-S-H,O-H,O-H,O-H,O-H,O-H,O-H,O-H,O-H,O-H,O-H,O-H,H\n---\n");
    // One move is within the budget of 2, since the bulldozer clears all eleven obstacles on its
    // single drive out. File 7 is not on the obstacle list, so hasObstacle must come from the
    // board itself.
    EXPECT_TRUE(file.isOk) << file.reason;
    EXPECT_TRUE(file.hasObstacle);
    EXPECT_EQ(file.fewestMoves, 1);
    const FileCheck shut = check.CheckText(LevelFolder::DailyChallenge, 3, "H,C-R-S-H,BR-C-U-1-H,H\n---\n");
    EXPECT_FALSE(shut.isOk);
    EXPECT_EQ(shut.reason.rfind("(obstacle on, daily challenge) stuck: C_1_0 is held by BR_2_0", 0), 0u)
        << shut.reason;
    // Only the barrier mode turns that barrier over.
    const FileCheck turned = check.CheckText(LevelFolder::Barrier, 1, "H,C-R-S-H,BR-C-U-1-H,H\n---\n");
    // The only car is the one being held, and there is no other vehicle whose move could turn the
    // barrier.
    EXPECT_FALSE(turned.isOk);
    // The second line adds a car with a free way out. Its move turns the barrier, which opens the
    // way for the car above, so the order below is the only one that fits.
    const FileCheck passes =
        check.CheckText(LevelFolder::Barrier, 1, "H,C-R-S-H,BR-C-U-1-H,H\nH,H,H,C-R-S-H\n---\n");
    EXPECT_TRUE(passes.isOk) << passes.reason;
    EXPECT_EQ(passes.order, (std::vector<std::string>{"C_3_0", "C_1_1"}));
}

} // namespace
