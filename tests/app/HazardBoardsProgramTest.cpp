// Boards with barriers, a fire truck, traffic lights or walkers, played by the real program from a script
// to their wins and to each of their losses with the lose type they give: barriers (the barrier puzzle), the
// fire truck and its countdown (the Emergency puzzle), traffic lights and walkers (boards of the daily
// challenge, where both always exist).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Golden.h"
#include "tests/support/ProgramRunner.h"

namespace hazard_boards_program_test {
namespace {

using testsupport::RunProgram;

// The daily challenge's first board: the first stage of the first day.
constexpr const char* DAILY = "--level 1 --mode 8";

class HazardBoardsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("te-hazards-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    testsupport::ProgramResult Play(const std::string& args, const std::string& script, int frames = 900) {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file, std::ios::out | std::ios::trunc) << script;
        return RunProgram("--headless --print-events --frames " + std::to_string(frames) + " --script " +
                          file.string() + " --data-dir " + (dir / "data").string() + " " + args);
    }
    // A copy of the resources whose first daily-challenge board is text.
    std::string DailyBoard(const std::string& text) {
        const std::filesystem::path resources = dir / "resources";
        if (!std::filesystem::exists(resources))
            std::filesystem::copy(TE_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
        std::ofstream(resources / "levels-daily-challenge" / "L1.csv", std::ios::trunc) << text;
        return std::string(DAILY) + " --resources " + resources.string();
    }
    static bool Has(const std::string& out, const std::string& line) {
        return out.find(line) != std::string::npos;
    }
    static int Count(const std::string& out, const std::string& what) {
        int n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1))
            ++n;
        return n;
    }
    std::filesystem::path dir;
};

// Barriers ------------------------------------------------------------------------------------------------

// levels-barrier/L1: the upper car's barrier is open, the lower car's closed; a drive through one turns both.
TEST_F(HazardBoardsProgramTest, TheBarrierPuzzleIsWonThroughTheOpenGateFirstAndLostOnTheClosedOne) {
    const auto won =
        Play("--level 1 --mode 4 --until GamePlay.LEVEL_WIN", "at 0.5 tap-cell 1 3\nat 1.5 tap-cell 1 1\n");
    EXPECT_EQ(won.code, 0) << won.out;
    EXPECT_FALSE(Has(won.out, "GamePlay.LEVEL_LOSE")) << won.out;

    const auto lost = Play("--level 1 --mode 4 --until GamePlay.LEVEL_LOSE", "at 0.5 tap-cell 1 1\n");
    EXPECT_EQ(lost.code, 0) << lost.out;
    EXPECT_TRUE(Has(lost.out, "event GamePlay.LEVEL_LOSE p0=6")) << lost.out;
}

// The fire truck --------------------------------------------------------------------------------------------

// levels-emergency/L1: the car at the crossroads stands in the truck's way to the house.
TEST_F(HazardBoardsProgramTest, TheFireTruckWatersTheHouseAndWinsOrTheCountdownLoses) {
    const auto won =
        Play("--level 1 --mode 5 --until GamePlay.LEVEL_WIN", "at 0.5 tap-cell 3 2\nat 1.5 tap-cell 1 2\n");
    EXPECT_EQ(won.code, 0) << won.out;
    EXPECT_FALSE(Has(won.out, "GamePlay.LEVEL_LOSE")) << won.out;

    // Untouched, the house burns down when its row's time runs out.
    const auto lost = Play("--level 1 --mode 5 --dt 0.05 --until GamePlay.LEVEL_LOSE", "", 1200);
    EXPECT_EQ(lost.code, 0) << lost.out;
    EXPECT_TRUE(Has(lost.out, "event GamePlay.LEVEL_LOSE p0=5")) << lost.out;
    EXPECT_FALSE(Has(lost.out, "GamePlay.LEVEL_WIN")) << lost.out;
}

// The filled part of the countdown bar under the top bar, in pixels: red, glowing orange past half the time.
int CountdownFilled(const std::filesystem::path& shot) {
    const testsupport::Surface image = testsupport::LoadRgba(shot);
    int red = 0;
    const auto* pixels = static_cast<const unsigned char*>(image->pixels);
    for (int y = 0; y < image->h / 4; ++y)
        for (int x = 0; x < image->w; ++x) {
            const unsigned char* p = pixels + y * image->pitch + x * 4;
            const auto near = [p](int r, int g, int b) {
                return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
            };
            if (near(230, 78, 70) || near(247, 150, 40)) ++red;
        }
    return red;
}

TEST_F(HazardBoardsProgramTest, AnEmergencyLevelStartedFromTheCommandLineCountsDownOnScreen) {
    const std::filesystem::path early = dir / "early.png";
    const std::filesystem::path late = dir / "late.png";
    ASSERT_EQ(Play("--level 1 --mode 5 --screenshot " + early.string(), "", 60).code, 0);
    ASSERT_EQ(Play("--level 1 --mode 5 --screenshot " + late.string(), "", 1500).code, 0);
    const int before = CountdownFilled(early);
    const int after = CountdownFilled(late);
    EXPECT_GT(after, before + 1000) << "the bar fills as the time runs out: " << before << " -> " << after;
}

// Traffic lights --------------------------------------------------------------------------------------------

// Five cars queued towards a light beside their road: green for 4 s from the start, then red for 3 s.
constexpr const char* LIGHT_QUEUE = "0,0,0,0,0,0,0,0,0,0,0,TL-R-1,0\n"
                                    "H,C-R-S-H,H,C-R-S-H,H,C-R-S-H,H,C-R-S-H,H,C-R-S-H,H,H,H\n---\n";

TEST_F(HazardBoardsProgramTest, CarsThroughAGreenLightWinAndRedRunsSpendTheMovesToALoss) {
    const std::string args = DailyBoard(LIGHT_QUEUE);
    const auto won =
        Play(args + " --until GamePlay.LEVEL_WIN",
             "at 0.3 tap-cell 9 0\nat 0.8 tap-cell 7 0\nat 1.3 tap-cell 5 0\nat 1.8 tap-cell 3 0\n"
             "at 2.3 tap-cell 1 0\n");
    EXPECT_EQ(won.code, 0) << won.out;
    EXPECT_FALSE(Has(won.out, "GamePlay.LEVEL_LOSE")) << won.out;

    // While red every run costs two moves besides the start's: the budget is gone before the queue is.
    const auto lost =
        Play(args + " --until GamePlay.LEVEL_LOSE",
             "at 4.3 tap-cell 9 0\nat 4.8 tap-cell 7 0\nat 5.3 tap-cell 5 0\nat 5.8 tap-cell 3 0\n");
    EXPECT_EQ(lost.code, 0) << lost.out;
    EXPECT_TRUE(Has(lost.out, "event GamePlay.LEVEL_LOSE p0=0")) << lost.out;
    EXPECT_FALSE(Has(lost.out, "GamePlay.LEVEL_WIN")) << lost.out;
}

// Walkers ---------------------------------------------------------------------------------------------------

// A walker crossing the road from above, its crossing 5 s; a car that drives left through the crosswalk.
constexpr const char* CROSSWALK = "0,0,0,0,0,0\n0,P-1-S,0,0,0,0\nH,CW-H,H,H,C-L-S-H,H\n0,P-1-F,0,0,0,0\n"
                                  "0,0,0,0,0,0\n---\n";

TEST_F(HazardBoardsProgramTest, ACarPassingBeforeTheWalkerStepsOutWinsAndOneDrivingIntoItLoses) {
    const std::string args = DailyBoard(CROSSWALK);
    const auto won = Play(args + " --until GamePlay.LEVEL_WIN", "at 0.1 tap-cell 4 2\n");
    EXPECT_EQ(won.code, 0) << won.out;
    EXPECT_FALSE(Has(won.out, "GamePlay.LEVEL_LOSE")) << won.out;

    // Half-way over, the walker is in the road's middle.
    const auto lost = Play(args + " --until GamePlay.LEVEL_LOSE", "at 2.2 tap-cell 4 2\n");
    EXPECT_EQ(lost.code, 0) << lost.out;
    EXPECT_TRUE(Has(lost.out, "event GamePlay.LEVEL_LOSE p0=3")) << lost.out;
    EXPECT_EQ(Count(lost.out, "event GamePlay.LEVEL_LOSE"), 1) << lost.out;
}

} // namespace
} // namespace hazard_boards_program_test
