// What a headless run reports: the analytics files under the data directory, and counts that go on in
// the next run on the same device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProgramRunner.h"

namespace {

using json = nlohmann::ordered_json;

// One JSON object per line. A file that cannot be opened gives an empty list, while a line that is
// not valid JSON throws and fails the test.
std::vector<json> Events(const std::filesystem::path& file) {
    std::vector<json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        events.push_back(json::parse(line));
    return events;
}

// Keeps the file's order, so index 0 is the earliest match. Each event must have a "name", because
// indexing a const json by an absent key is undefined.
std::vector<json> Named(const std::vector<json>& events, const std::string& name) {
    std::vector<json> found;
    for (const json& e : events)
        if (e["name"] == name) found.push_back(e);
    return found;
}

TEST(AnalyticsProgramTest, TwoWonLevelsAreReportedWithTheirCommonParametersAndARestartCountsOn) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("te-analytics-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, since old counts would carry
    // over into this run.
    std::filesystem::remove_all(dir);
    // Both runs use the same arguments and so the same data directory, which is what makes the
    // second one a restart on the same device.
    const std::string args = "--headless --autoplay 2 --data-dir " + (dir / "data").string();
    const testsupport::ProgramResult first = testsupport::RunProgram(args);
    ASSERT_EQ(first.code, 0) << first.out;
    const std::filesystem::path analytics = dir / "data" / "analytics";
    const std::vector<json> log = Events(analytics / "log.jsonl");

    ASSERT_EQ(Named(log, "AB_20220414").size(), 1u) << "the start-up report of the A/B variant";
    const std::vector<json> starts = Named(log, "play_level");
    const std::vector<json> wins = Named(log, "game_over");
    // Exactly two wins, but at least two starts: further starts are allowed.
    ASSERT_EQ(wins.size(), 2u);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(wins[1]["params"]["result"], 1);
    // The second win, at index 1, carries the running count 2, not a 1 per event.
    EXPECT_EQ(wins[1]["params"]["count"], 2);
    ASSERT_FALSE(Named(log, "show_full_ad").empty()) << "the interstitial between the levels";
    // The size checks above must come first, as they guarantee that each [0] exists.
    for (const json& e : {starts[0], wins[0], Named(log, "show_full_ad")[0]}) {
        for (const char* key : {"count", "Dx", "Dy", "cumulative_revenue"})
            EXPECT_TRUE(e["params"].contains(key)) << e.dump() << " lacks " << key;
    }
    for (const char* sink : {"log", "social", "product", "attribution"}) {
        struct stat info {};
        const std::filesystem::path file = analytics / (std::string(sink) + ".jsonl");
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << sink;
        // The mask drops the file-type bits and leaves the permissions: read and write for the
        // owner, nothing for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << sink;
        EXPECT_FALSE(Events(file).empty()) << sink;
    }

    const testsupport::ProgramResult second = testsupport::RunProgram(args);
    ASSERT_EQ(second.code, 0) << second.out;
    const std::vector<json> again = Events(analytics / "log.jsonl");
    EXPECT_EQ(Named(again, "AB_20220414").size(), 1u) << "the variant is kept, not reported again";
    const std::vector<json> allWins = Named(again, "game_over");
    // Two wins from each run make four lines, and the last one must count 4; a counter reset by
    // the restart would give 2 there.
    ASSERT_EQ(allWins.size(), 4u) << "the second run's lines are appended";
    EXPECT_EQ(allWins[3]["params"]["count"], 4) << "the counts go on";
    // A failed ASSERT returns before this, so the directory then stays behind.
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST(AnalyticsProgramTest, TheSimulatedSdksAnswerAsTheCommandLineSays) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("te-analytics-sdk-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const testsupport::ProgramResult never =
        testsupport::RunProgram("--headless --autoplay 2 --sdk ads=never --sdk analytics=failed --data-dir " +
                                (dir / "data").string());
    ASSERT_EQ(never.code, 0) << never.out;
    const std::filesystem::path analytics = dir / "data" / "analytics";
    // An absent log would pass this too; the two game_over events expected next from the same file
    // show that the log was written.
    EXPECT_TRUE(Named(Events(analytics / "log.jsonl"), "show_full_ad").empty())
        << "no ad network, no ad shown";
    EXPECT_EQ(Named(Events(analytics / "log.jsonl"), "game_over").size(), 2u);
    // Holds for an empty file as well as for one that was never created.
    EXPECT_TRUE(Events(analytics / "product.jsonl").empty()) << "the product SDK never became ready";

    const testsupport::ProgramResult bad = testsupport::RunProgram("--headless --sdk consent=maybe");
    // A bad outcome must stop the program with exit code 2.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("consent expects obtained, form, form-not-shown, error or never"),
              std::string::npos)
        << bad.out;
    // One line break in the whole output: the message stands alone, without usage text or start-up
    // lines around it.
    EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 1) << bad.out;
    std::filesystem::remove_all(dir);
}

} // namespace
