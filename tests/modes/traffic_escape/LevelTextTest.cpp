/*
 * Checks how level text becomes a grid of cells, and how that grid is flipped and logged. Reading
 * upper-cases the cells, stops at the marker and cuts rows to the width of the first, but does not
 * pad short ones. Text above the size limit gives an empty grid, as does a board whose first cell
 * is the marker, so CheckSize is what tells the two apart.
 */
#include "modes/traffic_escape/LevelText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

using Zarvo::TrafficEscape::LevelGrid;
using Zarvo::TrafficEscape::LevelText;

struct GridCase {
    const char* name;
    std::string text;
    LevelGrid expected;
};

class TrafficEscapeLevelTextRead : public ::testing::TestWithParam<GridCase> {};

TEST_P(TrafficEscapeLevelTextRead, GivesTheKeptCells) {
    EXPECT_EQ(LevelText::GetDataLevelFromCsv(GetParam().text), GetParam().expected);
}

// The marker acts by position: in the first column it ends the board, further right it drops just
// the rest of its row, so V,---,X,X leaves {"V"} and reading goes on.
const GridCase GRID_CASES[] = {
    {"FourthLineMarkerEndsBoard",
     "H,H\nV,V\nX,X\n---,notes\nC-L-S-H,H\n\n",
     {{"H", "H"}, {"V", "V"}, {"X", "X"}}},
    {"MarkerCellCutsItsRow", "H,H,---,note\nV,---,X,X\n---", {{"H", "H"}, {"V"}}},
    {"UpperCasesEveryCell", "c-l-s-h,cw-v\nho-d,h\n---", {{"C-L-S-H", "CW-V"}, {"HO-D", "H"}}},
    // The CSV reader gives an empty line one empty cell: it is kept and later fails as a road.
    {"EmptyLineIsKeptAsEmptyCell", "H,H\n\nV,V\n---", {{"H", "H"}, {""}, {"V", "V"}}},
    {"TrailingLineBreakWithoutMarker", "H,H\n", {{"H", "H"}, {""}}},
    {"LongerRowsAreCutToFirstLine", "H,H\nV,V,V\n---", {{"H", "H"}, {"V", "V"}}},
    {"MarkerMustBeExact", "H,--- \n----,H\n---", {{"H", "--- "}, {"----", "H"}}},
    {"MarkerFirstGivesNoRows", "---\nH,H", {}},
    {"CarriageReturnLineFeed", "H,V\r\nX,H\r\n---\r\n", {{"H", "V"}, {"X", "H"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrafficEscapeLevelTextRead, ::testing::ValuesIn(GRID_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficEscapeLevelText, ATextLongerThanTheLargestBoardIsRefusedUnread) {
    std::string text;
    while (text.size() < LevelText::MAX_TEXT_BYTES)
        text += "H,";
    // The loop adds two bytes at a time, so the resize pins the text to exactly the limit, which
    // is still accepted. One byte more is refused.
    text.resize(LevelText::MAX_TEXT_BYTES);
    EXPECT_EQ(LevelText::CheckSize(text), "");
    EXPECT_FALSE(LevelText::GetDataLevelFromCsv(text).empty());
    text += "H";
    EXPECT_NE(LevelText::CheckSize(text).find("65537 bytes"), std::string::npos)
        << LevelText::CheckSize(text);
    EXPECT_TRUE(LevelText::GetDataLevelFromCsv(text).empty());
}

TEST(TrafficEscapeLevelText, FlipTurnsTheBoardInPlace) {
    LevelGrid grid{{"A", "B", "C"}, {"D", "E"}};
    LevelGrid& flipped = LevelText::FlipDataLevel(grid);
    EXPECT_EQ(&flipped, &grid);
    // Both the row order and the cells within each row are reversed, a half turn. The short row
    // stays at two cells.
    EXPECT_EQ(grid, (LevelGrid{{"E", "D"}, {"C", "B", "A"}}));
}

TEST(TrafficEscapeLevelText, DebugLogWritesLabelledRows) {
    std::vector<std::string> lines;
    engine::Debug::SetStderrEcho(false);
    const auto previous = engine::Debug::GetFilter();
    engine::Debug::SetFilter(engine::LogFilter::Full);
    const int id = engine::Debug::Subscribe(
        [&](const std::string& message, const std::string&, engine::LogType) { lines.push_back(message); });
    LevelText::DebugLog({{"H", "C-L-S-H"}, {"V"}}, "TestSpawnLevel");
    // Unsubscribed first because the callback holds lines by reference. The comparison below
    // covers every message received, so any other log during the subscription would fail it.
    engine::Debug::Unsubscribe(id);
    engine::Debug::SetFilter(previous);
    engine::Debug::SetStderrEcho(true);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"TestSpawnLevel BEGIN:", "H,C-L-S-H", "V", "TestSpawnLevel END"}));
}

} // namespace
