/*
 * Loads the level files that ship with the game and checks that they parse, that the numbered ones
 * can be cleared, and that the level lists point at fitting files. Each load goes through
 * LevelLoader with a LevelBuildContext that says which features and mode apply, and LevelSolver
 * then plays the result. The fixture points the global resource root at the shipped data and
 * collects logged errors, so a test can demand either none or one exact message. Two last tests
 * cover a missing and an invalid file. Root, echo and subscription are global, so TearDown has to
 * put them back.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/ConfigLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "modes/traffic_escape/LevelLists.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelSelection.h"
#include "modes/traffic_escape/TrafficEscapeGroupData.h"
#include "tools/LevelSolver.h"

namespace {

namespace fs = std::filesystem;
using namespace Zarvo::TrafficEscape;
using Zarvo::GamePlayMode;

// Files are numbered from 1 up to and including this value. Raise it when files are added, or the
// new ones go untested here.
constexpr int SHIPPED_PROGRESSION_FILES = 20;

class TrafficEscapeShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root is saved before the change, because TearDown can restore only what was read
        // here.
        m_OldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        // Some tests cause errors on purpose; with the echo off these do not clutter the test
        // output, while the subscription still receives them.
        engine::Debug::SetStderrEcho(false);
        m_Subscription = engine::Debug::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) m_Errors.push_back(message);
            });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be removed before the fixture is
        // destroyed. A later log call would otherwise write into a dead object.
        engine::Debug::Unsubscribe(m_Subscription);
        engine::Debug::SetStderrEcho(true);
        engine::Resources::SetRoot(m_OldRoot);
    }

    static TrafficEscapeGroupData GroupData() {
        return Zarvo::ConfigLoader(TE_RESOURCE_DIR)
            .Load<TrafficEscapeGroupData>(TrafficEscapeGroupData::ASSET_NAME);
    }

    // Loads a file and checks that it parses and can be cleared.
    void ExpectPlayable(const std::string& path, const LevelBuildContext& context, const std::string& label) {
        // A failed ASSERT leaves this helper but not the calling test, so the remaining files and
        // contexts are still tried. It also keeps the lines below from reading levelData that does
        // not exist.
        const LevelLoadResult result = LevelLoader::Load(path, context);
        ASSERT_TRUE(result) << path << " (" << label << "): " << result.error;
        // A board without cars could count as cleared with nothing to solve, so an empty car list
        // is an error of its own.
        EXPECT_FALSE(result.levelData->listCar.empty()) << path;
        const Zarvo::Tools::SolveResult solved =
            Zarvo::Tools::LevelSolver::Solve(*result.levelData, Zarvo::Tools::SolveRules{});
        EXPECT_TRUE(solved.isWon) << path << " (" << label << "): " << solved.reason;
    }

    fs::path m_OldRoot;
    int m_Subscription = 0;
    std::vector<std::string> m_Errors;
};

TEST_F(TrafficEscapeShippedLevels, ProgressionFilesLoadAndCanBeClearedInEveryContext) {
    const TrafficEscapeGroupData data = GroupData();
    // The lists decide which files count as pedestrian or traffic-light levels; the loop looks
    // each file number up in them.
    LevelLists lists(data);
    const auto inList = [](const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    // Each file is loaded and solved five times, since the context changes which objects are
    // created and a board may be clearable in one context but blocked in another.
    for (int n = 1; n <= SHIPPED_PROGRESSION_FILES; ++n) {
        const std::string path = LevelSelection::FormatPath(LevelSelection::PATH_LEVELS_CSV, n);
        // Every file plays as a plain board, with and without the obstacle feature.
        ExpectPlayable(path, LevelBuildContext::From(false, false, GamePlayMode::Normal, false, false),
                       "plain");
        ExpectPlayable(path, LevelBuildContext::From(true, false, GamePlayMode::Normal, false, false),
                       "obstacle");
        // As the kind of level its list makes it, and in the modes that create every special object.
        const bool pedestrian = inList(lists.ListLevelsPedestrian(), n);
        const bool light = inList(lists.ListLevelsTrafficLight(), n);
        ExpectPlayable(path, LevelBuildContext::From(true, false, GamePlayMode::Normal, pedestrian, light),
                       "kind");
        ExpectPlayable(path, LevelBuildContext::From(true, true, GamePlayMode::Hard, false, false),
                       "challenge");
        ExpectPlayable(path, LevelBuildContext::From(false, false, GamePlayMode::FatalCrash, false, false),
                       "fatal crash");
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// Guards the range of the shipped files themselves: if a cell kind vanished from them, the load
// tests would still pass while no longer exercising that kind.
TEST_F(TrafficEscapeShippedLevels, TheFilesCoverEveryCellKind) {
    std::set<LevelObjectKind> kinds;
    bool crosswalk = false, lowerCase = false, openBarrier = false, closedBarrier = false, turn = false,
         twoTurns = false;
    // Pedestrians and lights are switched on together with the challenge mode, so objects that
    // depend on a feature are created and can be counted.
    const LevelBuildContext everything = LevelBuildContext::From(true, true, GamePlayMode::Hard, true, true);
    std::vector<std::string> paths;
    for (int n = 1; n <= SHIPPED_PROGRESSION_FILES; ++n)
        paths.push_back(LevelSelection::FormatPath(LevelSelection::PATH_LEVELS_CSV, n));
    // The emergency file joins the numbered files, and the kinds only have to appear somewhere in
    // the whole set.
    paths.push_back("levels-emergency/L1");
    for (const std::string& path : paths) {
        const LevelLoadResult result = LevelLoader::Load(path, everything);
        ASSERT_TRUE(result) << path << ": " << result.error;
        // The raw text is read again because the lower-case prefix is a matter of spelling in the
        // file. The load above succeeded for the same path, so the text is there.
        const std::optional<engine::TextAsset> text = engine::Resources::LoadText(path);
        lowerCase = lowerCase || text->text.find("c-") != std::string::npos;
        for (const LevelCell& cell : result.levelData->cells) {
            kinds.insert(cell.objectKind);
            crosswalk = crosswalk || cell.isCrosswalk;
        }
        // The conditional picks one of the two flags as the target of the assignment, so both
        // states must occur among the barriers.
        for (const LevelBarrier& barrier : result.levelData->listBarrier)
            (barrier.isOpen ? openBarrier : closedBarrier) = true;
        for (const LevelVehicle& car : result.levelData->listCar) {
            // The number of move requests tells one turn from two; cars with none set neither
            // flag.
            turn = turn || car.moveRequest.size() == 1;
            twoTurns = twoTurns || car.moveRequest.size() == 2;
        }
    }
    // The kind is printed as a number, since an enum class has no stream output of its own.
    for (LevelObjectKind kind :
         {LevelObjectKind::Car, LevelObjectKind::Truck, LevelObjectKind::Bulldozer, LevelObjectKind::Obstacle,
          LevelObjectKind::FireTruck, LevelObjectKind::House, LevelObjectKind::Barrier,
          LevelObjectKind::Pedestrian, LevelObjectKind::TrafficLight})
        EXPECT_TRUE(kinds.count(kind)) << static_cast<int>(kind);
    EXPECT_TRUE(crosswalk && lowerCase && openBarrier && closedBarrier && turn && twoTurns);
}

TEST_F(TrafficEscapeShippedLevels, OtherFoldersLoad) {
    // Every choice is paired with the mode it is played in. These files are loaded but not solved;
    // only the obstacle level further down is.
    const std::vector<std::pair<LevelChoice, LevelBuildContext>> choices{
        {LevelSelection::SpawnCustomLevelObstacle(4),
         LevelBuildContext::From(true, false, GamePlayMode::Normal, false, false)},
        {LevelSelection::SpawnCustomLevelBarrier(1),
         LevelBuildContext::From(true, false, GamePlayMode::Barrier, false, false)},
        {LevelSelection::SpawnLevelEmergency(1),
         LevelBuildContext::From(true, false, GamePlayMode::Emergency, false, false)},
        {LevelSelection::SpawnLevelDailyChallenge(1, 1),
         LevelBuildContext::From(true, false, GamePlayMode::DailyChallenge, false, false)},
        {LevelSelection::SpawnChalengeLevel(1, GamePlayMode::Hard),
         LevelBuildContext::From(true, true, GamePlayMode::Hard, false, false)},
        {LevelSelection::SpawnChalengeLevel(1, GamePlayMode::Insane),
         LevelBuildContext::From(true, true, GamePlayMode::Insane, false, false)},
    };
    for (const auto& [choice, context] : choices) {
        const LevelLoadResult result = LevelLoader::Load(choice.pathResource, context);
        ASSERT_TRUE(result) << choice.pathResource << ": " << result.error;
        // The asset's name has to agree with the file number in the choice, which shows that path
        // and number describe the same file.
        EXPECT_EQ(result.asset->name, "L" + std::to_string(choice.fileNumber));
    }
    // The obstacle tutorial is cleared by its bulldozer.
    const LevelLoadResult obstacle =
        LevelLoader::Load("levels-obstacle-custom/L4",
                          LevelBuildContext::From(true, false, GamePlayMode::Normal, false, false));
    ASSERT_TRUE(obstacle);
    EXPECT_TRUE(Zarvo::Tools::LevelSolver::Solve(*obstacle.levelData, Zarvo::Tools::SolveRules{}).isWon);
}

TEST_F(TrafficEscapeShippedLevels, ListsNameShippedFilesOfTheirKind) {
    LevelLists lists(GroupData());
    const LevelBuildContext everything = LevelBuildContext::From(true, true, GamePlayMode::Hard, true, true);
    // Takes a pointer to a list member of LevelData, so one lambda can count pedestrians and
    // lights. A file that fails to load counts as 0 and so fails the greater-than checks below.
    const auto countOf = [&](int file, auto member) {
        const LevelLoadResult result =
            LevelLoader::Load(LevelSelection::FormatPath(LevelSelection::PATH_LEVELS_CSV, file), everything);
        return result ? (result.levelData.value().*member).size() : 0u;
    };
    // The first pedestrian and traffic-light levels (their tutorials) play hand-made boards of their kind;
    // the plain boards after them stand in until walkers and lights are generated (every entry is checked to
    // be a shipped file by the shipped-set check).
    ASSERT_GE(lists.ListLevelsPedestrian().size(), 2u);
    ASSERT_GE(lists.ListLevelsTrafficLight().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GT(countOf(lists.ListLevelsPedestrian()[i], &LevelData::listPedestrian), 0u) << i;
        EXPECT_GT(countOf(lists.ListLevelsTrafficLight()[i], &LevelData::listTrafficLight), 0u) << i;
    }
    // Every listed file needs at least one vehicle of type "O" when the obstacle feature is on.
    // This context is used instead of the full one because it is how a normal obstacle level is
    // loaded.
    for (int file : lists.ListLevelsObstacle()) {
        const LevelLoadResult result =
            LevelLoader::Load(LevelSelection::FormatPath(LevelSelection::PATH_LEVELS_CSV, file),
                              LevelBuildContext::From(true, false, GamePlayMode::Normal, false, false));
        ASSERT_TRUE(result) << file;
        const auto& cars = result.levelData->listCar;
        EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](const auto& c) { return c.objectType == "O"; }));
    }
    EXPECT_FALSE(lists.ListLevelHaveStack().empty());
}

TEST_F(TrafficEscapeShippedLevels, MissingFileIsALoggedErrorNotACrash) {
    const LevelLoadResult result = LevelLoader::Load(
        "levels-csv/L999999", LevelBuildContext::From(false, false, GamePlayMode::Normal, false, false));
    EXPECT_FALSE(result);
    // No text was found, so there is no asset either. A file that exists but does not parse keeps
    // its asset, as the next test shows.
    EXPECT_FALSE(result.asset.has_value());
    EXPECT_EQ(result.error, "SpawnLevel: no level text at \"levels-csv/L999999\"");
    // Exactly one entry: the failure is reported once, with the same text the caller gets in the
    // result.
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_EQ(m_Errors[0], result.error);
}

TEST_F(TrafficEscapeShippedLevels, InvalidFileIsALoggedErrorWithTheExactMessage) {
    const fs::path dir = fs::temp_directory_path() /
                         ("h9-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir / "levels-csv");
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(dir / "levels-csv" / "L1.csv") << "H,C-L-S-H\nH,HV\n"; // no marker: an empty last row
    }
    // From here on resources come from the temporary folder; TearDown switches back to the old
    // root even if a check below fails.
    engine::Resources::SetRoot(dir);
    const LevelLoadResult result = LevelLoader::Load(
        "levels-csv/L1", LevelBuildContext::From(false, false, GamePlayMode::Normal, false, false));
    // Removed before the checks, so a failed ASSERT cannot leave the folder behind. The result
    // holds what it needs by then.
    fs::remove_all(dir);
    EXPECT_FALSE(result);
    ASSERT_TRUE(result.asset.has_value());
    EXPECT_EQ(result.asset->name, "L1");
    // H and C-L-S-H both give the valid type H, so HV in the second row is the cell that gets
    // reported.
    EXPECT_EQ(result.error, "GetListDirection: invalid roadType: HV");
    ASSERT_EQ(m_Errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // log entry begins with the error. The entry may carry more text after it.
    EXPECT_EQ(m_Errors[0].rfind(result.error, 0), 0u) << m_Errors[0];
}

} // namespace
