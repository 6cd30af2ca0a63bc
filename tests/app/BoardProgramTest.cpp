// The board of a level as the program shows it: a golden picture of a small board, and broken, binary or
// oversized level texts that are refused without a crash, in one printable line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/Golden.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"

namespace {

using testsupport::ExpectGolden;
using testsupport::RunProgram;

class BoardProgramTest : public testsupport::ScratchTest {
protected:
    std::string Common() const { return " --headless --frames 3 --data-dir " + (dir / "data").string(); }
};

TEST_F(BoardProgramTest, Level2LooksAsItDid) {
    const std::filesystem::path shot = dir / "level2.png";
    const auto r = RunProgram("--level 2 --screenshot " + shot.string() + Common());
    ASSERT_EQ(r.code, 0) << r.out;
    ExpectGolden(shot, "level2.png");
}

// One of the tallest boards: its top roads clear of the level panel, its bottom road clear of Skip and the
// boosters.
TEST_F(BoardProgramTest, LargeBoardLiesBetweenThePanelAndTheButtons) {
    const std::filesystem::path shot = dir / "level427.png";
    const auto r = RunProgram("--level 427 --screenshot " + shot.string() + Common());
    ASSERT_EQ(r.code, 0) << r.out;
    ExpectGolden(shot, "level427.png");
}

TEST_F(BoardProgramTest, AskedLevelReplacesTheStartUpChoiceAndTapCellFindsItsCells) {
    const std::filesystem::path script = dir / "taps.txt";
    {
        std::ofstream out(script);
        out << "at 0.02 tap-cell 0 0\n";
    }
    const auto asked = RunProgram("--level 2 --print-events --script " + script.string() + Common());
    EXPECT_EQ(asked.code, 0) << asked.out;
    // One start only: the asked level's, not also the start-up choice's.
    const size_t first = asked.out.find("event GamePlay.NEW_GAME\n");
    ASSERT_NE(first, std::string::npos) << asked.out;
    EXPECT_EQ(asked.out.find("event GamePlay.NEW_GAME\n", first + 1), std::string::npos) << asked.out;

    std::ofstream(script, std::ios::out | std::ios::trunc) << "at 0.02 tap-cell 40 40\n";
    const auto outside = RunProgram("--level 2 --script " + script.string() + Common());
    EXPECT_EQ(outside.code, 1);
    EXPECT_NE(outside.out.find("no board cell 40 40"), std::string::npos) << outside.out;
}

TEST_F(BoardProgramTest, AnEmptyCellIsRefusedWithTheLevelErrorAndNoCrash) {
    const std::filesystem::path resources = dir / "resources";
    std::filesystem::copy(TE_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
    {
        std::ofstream level(resources / "levels-csv" / "L1.csv", std::ios::trunc);
        level << "H,,H\n";
    }
    const auto r = RunProgram("--level 2 --resources " + resources.string() + Common());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("GetListDirection: invalid roadType: "), std::string::npos) << r.out;
}

TEST_F(BoardProgramTest, BinaryOrOversizedLevelTextIsRefusedInOnePrintableLine) {
    const std::filesystem::path resources = dir / "resources";
    std::filesystem::copy(TE_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
    std::string roads; // plausible road tokens, far beyond the largest board
    while (roads.size() < 10'000'000)
        roads += "H,H,X,V,H,C-L-S-H,X,H\n";
    std::string noise; // bytes of every value, a terminal's escapes among them
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>(random() & 0xff);
    struct Case {
        const char* name;
        std::string text;
        const char* mentions; // the one line the run prints; null: what it prints is only printable
    };
    const Case cases[] = {
        {"10 MB of roads", roads, "refused: the text has 1000"},
        {"random bytes", noise, nullptr},
        {"terminal escapes", "H,C-\x1b[2J\x1b]0;title\x07\n---",
         "invalid objDirection: \\x1b[2J\\x1b]0;TITLE\\x07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(resources / "levels-csv" / "L1.csv", std::ios::binary | std::ios::trunc) << c.text;
        const auto r = RunProgram("--level 2 --resources " + resources.string() + Common());
        EXPECT_EQ(r.code, 0) << r.out;
        if (c.mentions) {
            EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        }
        for (const char ch : r.out)
            ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f))
                << "byte " << int(static_cast<unsigned char>(ch));
    }
}

} // namespace
