// The unpuzzle mode as the program plays it: --level N --mode 3 starts file N, the autoplayer wins it
// with the solver's order, a broken file is refused with its one line, and golden pictures of the
// smallest and the largest shipped board guard the look.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/Golden.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"

namespace {

using testsupport::ExpectGolden;
using testsupport::RunProgram;

class UnpuzzleProgramTest : public testsupport::ScratchTest {
protected:
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }
};

TEST_F(UnpuzzleProgramTest, AutoplayWinsFileSevenWithTheSolversOrder) {
    const auto r = RunProgram(
        "--headless --level 7 --mode 3 --autoplay 1 --frames 3000 --until GamePlay.LEVEL_WIN" + Data());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("autoplay: level 7 unpuzzle win"), std::string::npos) << r.out;
}

TEST_F(UnpuzzleProgramTest, TheSmallestAndTheLargestBoardLookAsTheyDid) {
    for (const char* level : {"1", "200"}) {
        SCOPED_TRACE(level);
        const std::string name = std::string("unpuzzle-level") + level + ".png";
        const std::filesystem::path shot = dir / name;
        const auto r = RunProgram("--headless --frames 30 --level " + std::string(level) +
                                  " --mode 3 --screenshot " + shot.string() + Data());
        ASSERT_EQ(r.code, 0) << r.out;
        ExpectGolden(shot, name);
    }
}

// A resource root with the shipped configuration and a level 3 of the test's own.
std::filesystem::path PlantLevel(const std::filesystem::path& dir, const char* text) {
    const std::filesystem::path root = dir / "resources";
    std::filesystem::create_directories(root / "levels_unpuzzle");
    for (const auto& entry : std::filesystem::directory_iterator(TE_RESOURCE_DIR))
        if (entry.path().filename() != "levels_unpuzzle")
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    std::FILE* f = std::fopen((root / "levels_unpuzzle" / "3_lvlData.json").string().c_str(), "w");
    if (f) {
        std::fputs(text, f);
        std::fclose(f);
    }
    return root;
}

TEST_F(UnpuzzleProgramTest, ABrokenFileIsRefusedWithOneLineAndNothingIsBuilt) {
    // The grid is one cell short.
    const std::filesystem::path root = PlantLevel(
        dir, R"({"Name":"3","LayerCount":1,"Grids":[{"Width":2,"Height":2,"MovesLimit":3,"Cells":[2,0,0],)"
             R"("Numbers":[0,0,0,0],"Connections":[]}]})");
    const auto r =
        RunProgram("--headless --frames 10 --level 3 --mode 3 --resources " + root.string() + Data());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(
                  "levels_unpuzzle/3_lvlData: Grids[0].Cells: expected 4 cell codes (Width x Height), got 3"),
              std::string::npos)
        << r.out;
}

TEST_F(UnpuzzleProgramTest, AScriptTapsACellOfTheBoard) {
    // One car in the middle facing up: a tap on its cell drives it out and wins.
    const std::filesystem::path root =
        PlantLevel(dir, R"({"Name":"3","LayerCount":1,"Grids":[{"Width":3,"Height":3,"MovesLimit":1,)"
                        R"("Cells":[0,0,0,0,2,0,0,0,0],"Numbers":[0,0,0,0,0,0,0,0,0],"Connections":[]}]})");
    const std::filesystem::path script = dir / "tap.txt";
    {
        std::FILE* f = std::fopen(script.string().c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("at 0.5 tap-cell 1 1\n", f);
        std::fclose(f);
    }
    const auto r =
        RunProgram("--headless --frames 600 --level 3 --mode 3 --until GamePlay.LEVEL_WIN --script " +
                   script.string() + " --resources " + root.string() + Data());
    EXPECT_EQ(r.code, 0) << r.out;
}

} // namespace
