// Level files: the exact fields, each refusal with its one line, the grid's feature tests and the group's
// level lists, refusal before anything is built.
#include "modes/unpuzzle/LevelUnpuzzle.h"

#include <gtest/gtest.h>

#include "modes/unpuzzle/UnpuzzleConfig.h"
#include "tests/modes/unpuzzle/UnpuzzleFixture.h"

namespace unpuzzletest {
namespace {

using Zarvo::Unpuzzle::Grid;

// Cells are stored row by row, so in this 3 x 2 grid index 1 is the rotator (8) and its links 0
// and 2 are the cars on either side. The unknown key Extra must be ignored, not refused.
TEST(LevelUnpuzzleReader, ReadsEveryFieldByItsExactName) {
    const auto read = LevelUnpuzzleReader::Read(
        R"({"Name":"12","LayerCount":1,"Grids":[{"Width":3,"Height":2,"MovesLimit":7,"Cells":[2,8,5,0,6,1],)"
        R"("Numbers":[4,0,3,0,0,0],"Connections":[{"Index":1,"Connects":[0,2]}],"Extra":1}]})",
        "levels_unpuzzle/12_lvlData");
    // ASSERT, not EXPECT: the next line dereferences the level, which is unset when the file was
    // refused.
    ASSERT_TRUE(read.level) << read.error;
    const LevelUnpuzzle& level = *read.level;
    EXPECT_EQ(level.Name, "12");
    EXPECT_EQ(level.LayerCount, 1);
    ASSERT_EQ(level.Grids.size(), 1u);
    const Grid& g = level.Grids[0];
    EXPECT_EQ(g.Width, 3);
    EXPECT_EQ(g.Height, 2);
    EXPECT_EQ(g.MovesLimit, 7);
    EXPECT_EQ(g.Cells, (std::vector<int>{2, 8, 5, 0, 6, 1}));
    EXPECT_EQ(g.Numbers, (std::vector<int>{4, 0, 3, 0, 0, 0}));
    ASSERT_EQ(g.Connections.size(), 1u);
    EXPECT_EQ(g.Connections[0].Index, 1);
    EXPECT_EQ(g.Connections[0].Connects, (std::vector<int>{0, 2}));
    EXPECT_TRUE(g.isHaveParking());
    EXPECT_TRUE(g.isHaveLock()) << "entry 0 counts for the listing";
    EXPECT_TRUE(g.isHaveConnect());
    // Writes the record out and reads it back, so the writer has to use the field names the reader
    // demands and produce a file that passes its checks.
    const auto again = LevelUnpuzzleReader::Read(LevelUnpuzzleReader::ToJson(level), "again");
    ASSERT_TRUE(again.level) << again.error;
    EXPECT_EQ(again.level->Grids[0].Cells, g.Cells);
}

TEST(LevelUnpuzzleReader, RefusesABadFileWithOneLineNamingItAndTheFault) {
    const std::string name = "levels_unpuzzle/7_lvlData";
    struct Case {
        std::string text;
        std::string error;
    };
    // The error gives the path to the faulty field. In the first row the text is 8 bytes long, so
    // the fault lies at byte 9, just past its end. 4294967296 is 2^32 and would wrap to 0 in a
    // 32-bit int, so the range has to be tested before narrowing. The row with a numeric Name also
    // has an empty Grids, yet only Name is reported. A link must lead from a rotator to a
    // neighbouring car, once; a rotator (8) or a parking cell (6) is no car.
    const Case cases[] = {
        {"{\"Name\":", name + ": not JSON at byte 9"},
        {"[1,2]", name + ": (file): expected a JSON object"},
        {R"({"Name":"7","LayerCount":1})", name + ": Grids: missing"},
        {R"({"Name":"7","LayerCount":1,"Grids":[]})", name + ": Grids: no grid"},
        {R"({"Name":7,"LayerCount":1,"Grids":[]})", name + ": Name: expected text"},
        {R"({"Name":"7","LayerCount":4294967296,"Grids":[]})", name + ": LayerCount: out of range"},
        {R"({"Name":"7","LayerCount":-4294967296,"Grids":[]})", name + ": LayerCount: out of range"},
        {R"({"Name":"7","LayerCount":1,"Grids":[{"width":1,"Height":1,"MovesLimit":1,"Cells":[2],"Numbers":[0],"Connections":[]}]})",
         name + ": Grids[0].Width: missing"},
        {R"({"Name":"7","LayerCount":1,"Grids":[{"Width":1.5,"Height":1,"MovesLimit":1,"Cells":[2],"Numbers":[0],"Connections":[]}]})",
         name + ": Grids[0].Width: expected a whole number"},
        {LevelText(9, 1, 3, std::vector<int>(9, 0)), name + ": Grids[0].Width: expected 1 to 8, got 9"},
        {LevelText(2, 2, -1, {2, 0, 0, 0}), name + ": Grids[0].MovesLimit: expected 0 or more, got -1"},
        {LevelText(3, 3, 3, {2, 0, 0, 0, 0, 0, 0, 0}),
         name + ": Grids[0].Cells: expected 9 cell codes (Width x Height), got 8"},
        {LevelText(2, 2, 3, {2, 9, 0, 0}), name + ": Grids[0].Cells[1]: unknown cell code 9"},
        {LevelText(2, 2, 3, {2, 0, 0, 0}, {0, 0, 0}),
         name + ": Grids[0].Numbers: expected 4 entries (Width x Height), got 3"},
        {LevelText(3, 1, 3, {2, 8, 0}, {}, R"([{"Index":0,"Connects":[1]}])"),
         name + ": Grids[0].Connections[0].Index: cell 0 holds no rotator"},
        {LevelText(3, 1, 3, {2, 8, 0}, {}, R"([{"Index":1,"Connects":[2]}])"),
         name + ": Grids[0].Connections[0].Connects[0]: cell 2 holds no car"},
        {LevelText(3, 1, 3, {2, 8, 6}, {}, R"([{"Index":1,"Connects":[2]}])"),
         name + ": Grids[0].Connections[0].Connects[0]: cell 2 holds no car"},
        {LevelText(4, 1, 3, {8, 0, 0, 2}, {}, R"([{"Index":0,"Connects":[3]}])"),
         name + ": Grids[0].Connections[0].Connects[0]: cell 3 is no neighbour of rotator cell 0"},
        {LevelText(3, 1, 3, {2, 8, 8}, {}, R"([{"Index":1,"Connects":[0]},{"Index":2,"Connects":[1,0]}])"),
         name + ": Grids[0].Connections[1].Connects[0]: cell 1 holds no car"},
        {LevelText(3, 1, 3, {2, 8, 2}, {}, R"([{"Index":1,"Connects":[0,0]}])"),
         name + ": Grids[0].Connections[0].Connects[1]: cell 0 is linked twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = LevelUnpuzzleReader::Read(c.text, name);
        EXPECT_FALSE(read.level);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
    }
    // Blank text is not JSON either, so this wording shows that the length is tested before
    // parsing.
    const auto huge = LevelUnpuzzleReader::Read(std::string(70000, ' '), name);
    EXPECT_FALSE(huge.level);
    EXPECT_NE(huge.error.find("more than a level file holds"), std::string::npos);
}

TEST(LevelUnpuzzleReader, NeighboursAreTheEightCellsAroundInsideTheGrid) {
    // A 3 x 3 grid: the centre's neighbours are all others; a corner has three.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(LevelUnpuzzleReader::IsConnectPointNearConnection(i, 4, 3, 3), i != 4) << i;
    // An index splits into column i % 3 and row i / 3. Cell 4 is (1, 1) and touches the corner (0,
    // 0) diagonally, while cell 2 is (2, 0), two columns away.
    EXPECT_TRUE(LevelUnpuzzleReader::IsConnectPointNearConnection(1, 0, 3, 3));
    EXPECT_TRUE(LevelUnpuzzleReader::IsConnectPointNearConnection(4, 0, 3, 3));
    EXPECT_FALSE(LevelUnpuzzleReader::IsConnectPointNearConnection(2, 0, 3, 3));
    // Index 3 follows index 2 but lies on the next row: no neighbour of 2 in a 3-wide grid.
    EXPECT_FALSE(LevelUnpuzzleReader::IsConnectPointNearConnection(3, 2, 3, 3));
    EXPECT_EQ(LevelUnpuzzleReader::PathOf(7), "levels_unpuzzle/7_lvlData");
}

// The argument counts from 1: 1 reads the first entry, and 9 is past the three entries and gets
// the last, 300. Zero and negative numbers cost nothing.
TEST(UnpuzzleConfigTest, BannerCostsClampToTheList) {
    Zarvo::Unpuzzle::UnpuzzleConfig config;
    config.unlockBannerCosts = {100, 200, 300};
    EXPECT_EQ(config.GetUnlockBannerCost(0), 0);
    EXPECT_EQ(config.GetUnlockBannerCost(-3), 0);
    EXPECT_EQ(config.GetUnlockBannerCost(1), 100);
    EXPECT_EQ(config.GetUnlockBannerCost(3), 300);
    EXPECT_EQ(config.GetUnlockBannerCost(9), 300);
    // With an empty list there is no last entry to clamp to, so the cost has to be 0 before the
    // list is indexed.
    config.unlockBannerCosts.clear();
    EXPECT_EQ(config.GetUnlockBannerCost(2), 0);
}

TEST_F(UnpuzzleTest, ARefusedFileLeavesTheBoardOnScreen) {
    ASSERT_TRUE(unpuzzle->SpawnLevel(1));
    Frames(1);
    engine::GameObject* board = Board().levelObject.Get();
    ASSERT_TRUE(board);
    const size_t cars = Board().listCars.size();
    // Emptied so that the message looked for below can only come from the refused level.
    log.messages.clear();
    EXPECT_FALSE(unpuzzle->SpawnLevel(9999));
    Frames(1);
    EXPECT_TRUE(log.Contains("UnpuzzleGroup: levels_unpuzzle/9999_lvlData: no such level file"));
    // Compares the pointer, so the board must be the very same object and not an equal one built
    // anew.
    EXPECT_EQ(Board().levelObject.Get(), board);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(Board().listCars.size(), cars);
    ASSERT_TRUE(unpuzzle->m_LevelUnpuzzle);
    EXPECT_EQ(unpuzzle->m_LevelUnpuzzle->Name, "1") << "the last record read stays";
    // A good file replaces the old board.
    ASSERT_TRUE(unpuzzle->SpawnLevel(2));
    Frames(1);
    // Collects the group's children whose names start with Level_. Exactly one may remain, so the
    // old board has to leave the hierarchy; merely switching it off would still list it.
    std::vector<std::string> levels;
    for (engine::Transform* child : unpuzzle->transform()->children())
        if (child->gameObject()->name().rfind("Level_", 0) == 0)
            levels.push_back(child->gameObject()->name());
    EXPECT_EQ(levels, std::vector<std::string>{"Level_2"});
}

// There are 200 files and the loop list holds 5 to 200, which is 196 entries. Level 201 is the
// first past the end and takes loop entry 0, file 5; 202 takes entry 1, file 6.
TEST_F(UnpuzzleTest, ProgressionPlaysTheFilesInOrderThenLoopsFromFive) {
    EXPECT_EQ(unpuzzle->MapLevel(1), 1);
    EXPECT_EQ(unpuzzle->MapLevel(200), 200);
    EXPECT_EQ(unpuzzle->MapLevel(201), 5);
    EXPECT_EQ(unpuzzle->MapLevel(202), 6);
    EXPECT_EQ(unpuzzle->ListLevelsNormalLoop().size(), 196u);
}

TEST_F(UnpuzzleTest, ExcludedLevelsLeaveTheListsOnceAndForAll) {
    // Has to be set before the first list is asked for, because that call builds the lists and
    // they are kept. Changing the text at the end of the test therefore no longer has an effect.
    unpuzzle->jsonExcludedLevels = "[150, 160, 170]";
    const std::vector<int>& normal = unpuzzle->ListLevelsNormal();
    EXPECT_EQ(normal.size(), 197u);
    // With file 150 gone the later ones move up, so position 150, index 149, holds file 151. Three
    // files fewer leave 197 normal levels and 193 in the loop, which now starts at level 198.
    EXPECT_EQ(normal[149], 151);
    EXPECT_EQ(unpuzzle->ListLevelsNormalLoop().size(), 193u);
    EXPECT_EQ(unpuzzle->MapLevel(150), 151);
    EXPECT_EQ(unpuzzle->MapLevel(198), 5) << "N + 1 plays the first loop entry";
    EXPECT_EQ(unpuzzle->MapLevel(199), 6);
    unpuzzle->jsonExcludedLevels = "[]";
    EXPECT_EQ(unpuzzle->ListLevelsNormal().size(), 197u) << "built once per group";
}

} // namespace
} // namespace unpuzzletest
