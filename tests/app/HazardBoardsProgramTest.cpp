// Boards with barriers, a fire truck, traffic lights, walkers or plain collisions, played by the real program
// from a script to their wins and to each of their losses with the lose type they give: barriers (the
// barrier puzzle), the fire truck and its countdown (the Emergency puzzle), traffic lights and walkers
// (boards of the daily challenge, where both always exist), obstacles (a daily-challenge board with their
// feature on), crashes (the FatalCrash puzzle, and a normal level). The A/B tests of the collision version
// and of obstacles are set by the script, as the developer's pickers set them.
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

// The collision version comes from the A/B test that sets it; variant 1 makes a red run end the level.
TEST_F(HazardBoardsProgramTest, ARedRunLosesAtOnceUnderCollisionVersionTwoAndCostsMovesOtherwise) {
    const std::string args = DailyBoard(LIGHT_QUEUE);
    const std::string redRuns =
        "at 4.3 tap-cell 9 0\nat 4.8 tap-cell 7 0\nat 5.3 tap-cell 5 0\nat 5.8 tap-cell 3 0\n";
    struct Case {
        int variant;
        const char* lose;
        double loseAfter; // seconds: the first red run's hit, or the fourth's
        double loseBefore;
    };
    for (const Case& c : {Case{1, "event GamePlay.LEVEL_LOSE p0=9", 4.3, 4.8},
                          Case{0, "event GamePlay.LEVEL_LOSE p0=0", 5.8, 9.0}}) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        std::filesystem::remove_all(dir / "data");
        const auto lost = Play(args + " --until GamePlay.LEVEL_LOSE",
                               "at 0 ab-test AB_20240404 " + std::to_string(c.variant) + "\n" + redRuns);
        EXPECT_EQ(lost.code, 0) << lost.out;
        const size_t at = lost.out.find(c.lose);
        ASSERT_NE(at, std::string::npos) << lost.out;
        EXPECT_EQ(Count(lost.out, "event GamePlay.LEVEL_LOSE"), 1) << lost.out;
        const size_t stamp = lost.out.rfind('[', at);
        const double time = std::stod(lost.out.substr(stamp + 1));
        EXPECT_GT(time, c.loseAfter) << lost.out;
        EXPECT_LT(time, c.loseBefore) << lost.out;
    }
}

// Mean colour of a picture, and the share of its pixels in the flash's own red.
struct Tint {
    double r = 0, g = 0, b = 0, flashRed = 0;
};
Tint TintOf(const std::filesystem::path& shot) {
    const testsupport::Surface image = testsupport::LoadRgba(shot);
    Tint t;
    if (!image) return t;
    const auto* pixels = static_cast<const unsigned char*>(image->pixels);
    const double n = static_cast<double>(image->w) * image->h;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const unsigned char* p = pixels + y * image->pitch + x * 4;
            t.r += p[0] / n;
            t.g += p[1] / n;
            t.b += p[2] / n;
            if (std::abs(p[0] - 230) < 16 && std::abs(p[1] - 78) < 16 && std::abs(p[2] - 70) < 16)
                t.flashRed += 1.0 / n;
        }
    return t;
}

TEST_F(HazardBoardsProgramTest, ARedRunFlashesTheScreenRedWithTheBoardShowingThrough) {
    const std::string args = DailyBoard(LIGHT_QUEUE);
    const std::string script = "at 4.3 tap-cell 9 0\n";
    // The hit's frame, from its vibration (the tap's own comes in the tap's frame).
    const auto hit = Play(args, script, 330);
    ASSERT_EQ(hit.code, 0) << hit.out;
    const auto timeOf = [&](size_t at) { return std::stod(hit.out.substr(hit.out.rfind('[', at) + 1)); };
    const size_t tap = hit.out.find("] event Sound.TAP_CAR");
    ASSERT_NE(tap, std::string::npos) << hit.out;
    size_t at = hit.out.find("] event VIBRATE_MEDIUM", tap);
    while (at != std::string::npos && timeOf(at) == timeOf(tap))
        at = hit.out.find("] event VIBRATE_MEDIUM", at + 1);
    ASSERT_NE(at, std::string::npos) << hit.out;
    const int hitFrame = static_cast<int>(std::lround(timeOf(at) * 60.0));

    const std::filesystem::path before = dir / "before.png";
    const std::filesystem::path peak = dir / "peak.png";
    ASSERT_EQ(Play(args + " --screenshot " + before.string(), script, hitFrame - 1).code, 0);
    ASSERT_EQ(Play(args + " --screenshot " + peak.string(), script, hitFrame + 12).code, 0); // 0.2 s in
    const Tint a = TintOf(before);
    const Tint b = TintOf(peak);
    EXPECT_GT(b.r - a.r, 15.0) << "the flash shows";
    EXPECT_LT(b.g, a.g);
    EXPECT_LT(b.flashRed, 0.05) << "the board shows through: " << b.flashRed << " of the picture is flat red";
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

// Plain collisions --------------------------------------------------------------------------------------

// A car that drives right into an obstacle three cells ahead.
constexpr const char* OBSTACLE_AHEAD = "0,0,0,0,0\nH,C-R-S-H,H,O-H,H\n0,0,0,0,0\n---\n";

TEST_F(HazardBoardsProgramTest, CrashesAndObstaclesLoseWithTheTypeOfTheirModeAndVariant) {
    struct Case {
        const char* what;
        std::string args;
        const char* script;
        const char* outcome; // the first outcome line
    };
    // Level 2 of the FatalCrash puzzle: the lower car drives up into the upper one. Normal level 2: the
    // car at the left drives into the one on the crossroads.
    const Case cases[] = {
        {"a crash in the FatalCrash puzzle", "--level 2 --mode 6", "at 0.5 tap-cell 2 1\n",
         "event GamePlay.LEVEL_LOSE p0=7"},
        {"a crash under collision version 2", "--level 2",
         "at 0 ab-test AB_20240404 1\nat 0.5 tap-cell 1 1\n", "event GamePlay.LEVEL_LOSE p0=8"},
        {"a plain crash costs its move, both cars go back and the level plays on", "--level 2",
         "at 0.5 tap-cell 1 1\nat 1.5 tap-cell 3 1\nat 3.5 tap-cell 1 1\n", "event GamePlay.LEVEL_WIN"},
        {"an obstacle with obstacles switched on", DailyBoard(OBSTACLE_AHEAD),
         "at 0 ab-test AB_20231226 1\nat 0.5 tap-cell 1 1\n", "event GamePlay.LEVEL_LOSE p0=1"},
        {"no obstacle stands without them", DailyBoard(OBSTACLE_AHEAD), "at 0.5 tap-cell 1 1\n",
         "event GamePlay.LEVEL_WIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "data");
        const std::string outcome = c.outcome;
        const std::string until = outcome.substr(6, outcome.find(' ', 6) - 6);
        const auto r = Play(c.args + " --until " + until, c.script);
        EXPECT_EQ(r.code, 0) << r.out;
        const size_t first = r.out.find("event GamePlay.LEVEL_");
        ASSERT_NE(first, std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(first, r.out.find('\n', first) - first), outcome) << r.out;
    }
}

} // namespace
} // namespace hazard_boards_program_test
