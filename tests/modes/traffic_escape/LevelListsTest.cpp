/*
 * Checks how the level lists are parsed from the JSON strings of a group record and how the
 * normal, loop and extra lists follow from them. Data builds a record, a LevelLists is constructed
 * from it, and its getters are compared with contents counted by hand. Call order matters: the
 * loop list is fixed by the first call of its getter, so AddStartUpExtras has to run earlier if
 * its entries are to show up there.
 */
#include "modes/traffic_escape/LevelLists.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

using Zarvo::TrafficEscape::LevelLists;
using Zarvo::TrafficEscape::TrafficEscapeGroupData;

TrafficEscapeGroupData Data(std::string obstacle, std::string light, std::string pedestrian = "[12]") {
    TrafficEscapeGroupData data;
    data.jsonLevelsHaveObstacle = std::move(obstacle);
    data.jsonLevelsHaveTrafficLight = std::move(light);
    data.jsonLevelsHavePedestrian = std::move(pedestrian);
    data.jsonLevelHaveStack = "[20,40]";
    return data;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(TrafficEscapeLevelLists, EditorListsAreReadAsJson) {
    LevelLists lists(Data("[105,122]", "[13,18]"));
    EXPECT_EQ(lists.ListLevelsObstacle(), (std::vector<int>{105, 122}));
    EXPECT_EQ(lists.ListLevelsTrafficLight(), (std::vector<int>{13, 18}));
    EXPECT_EQ(lists.ListLevelsPedestrian(), (std::vector<int>{12}));
    EXPECT_EQ(lists.ListLevelHaveStack(), (std::vector<int>{20, 40}));
}

TEST(TrafficEscapeLevelLists, NormalListSkipsObstacleAndTrafficLightFiles) {
    LevelLists lists(Data("[105,122]", "[13,18,784]"));
    const std::vector<int>& normal = lists.ListLevelsNormal();
    // 784 files minus 2 obstacle and 3 light entries leave 779. File 784 is among the skipped
    // ones, which is why the last entry is 783.
    EXPECT_EQ(normal.size(), 784u - 5u);
    EXPECT_EQ(normal.front(), 1);
    EXPECT_EQ(normal.back(), 783);
    EXPECT_TRUE(std::is_sorted(normal.begin(), normal.end()));
    for (int skipped : {105, 122, 13, 18, 784})
        EXPECT_FALSE(Contains(normal, skipped)) << skipped;
    // Pedestrian files stay: they play as plain boards in the progression.
    EXPECT_TRUE(Contains(normal, 12));
    const std::vector<int>& loop = lists.ListLevelsNormalLoop();
    EXPECT_EQ(loop.front(), 101);
    EXPECT_EQ(loop.size(), normal.size() - 98u); // 1 … 100 without 13 and 18
    EXPECT_FALSE(Contains(loop, 105));
}

TEST(TrafficEscapeLevelLists, StartUpExtras) {
    const std::vector<int> extras = LevelLists::GetStartUpExtras(40);
    // i = 21, 26, 31, 34, 36, 39 give 16, 20, 24, 27, 28, 31.
    EXPECT_EQ(extras, (std::vector<int>{16, 20, 24, 27, 28, 31}));
    EXPECT_TRUE(LevelLists::GetStartUpExtras(20).empty());
    const std::vector<int> all = LevelLists::GetStartUpExtras(784);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size()) << "each value once";
}

TEST(TrafficEscapeLevelLists, ExtrasAreAppendedOnlyWithAFeatureOn) {
    LevelLists off(Data("[]", "[]"));
    off.AddStartUpExtras(false, false);
    EXPECT_EQ(off.ListLevelsNormal().size(), 784u);

    LevelLists on(Data("[]", "[784]"));
    on.AddStartUpExtras(false, true);
    const std::vector<int>& normal = on.ListLevelsNormal();
    // With file 784 in the light list the normal list holds 783 entries, and the extras are
    // computed from that count, not from 784.
    const std::vector<int> extras = LevelLists::GetStartUpExtras(783);
    // ASSERT ends the test on a size mismatch, because the iterator subtraction below must not
    // step before the start of the list.
    ASSERT_EQ(normal.size(), 783u + extras.size());
    EXPECT_TRUE(std::equal(extras.begin(), extras.end(), normal.end() - static_cast<long>(extras.size())));
}

TEST(TrafficEscapeLevelLists, LoopListBuiltBeforeTheExtrasNeverGetsThem) {
    LevelLists early(Data("[]", "[]"));
    const size_t loopSize = early.ListLevelsNormalLoop().size();
    early.AddStartUpExtras(true, false);
    EXPECT_EQ(early.ListLevelsNormalLoop().size(), loopSize);

    // Built after the extras, the loop list takes the extras above 100.
    LevelLists late(Data("[]", "[]"));
    late.AddStartUpExtras(true, false);
    const std::vector<int> extras = LevelLists::GetStartUpExtras(784);
    const auto above100 = std::count_if(extras.begin(), extras.end(), [](int v) { return v > 100; });
    EXPECT_EQ(late.ListLevelsNormalLoop().size(), loopSize + static_cast<size_t>(above100));
}

TEST(TrafficEscapeLevelLists, BrokenListTextIsAnEmptyListAndAnError) {
    std::vector<std::string> errors;
    engine::Debug::SetStderrEcho(false);
    // Subscribed before the lists are constructed, so an error is caught whether it is raised on
    // construction or in a getter. The callback holds errors by reference and must be unsubscribed
    // before errors goes out of scope.
    const int id =
        engine::Debug::Subscribe([&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    // Three kinds of bad text: an unclosed array, an object in place of an array, and an array
    // holding a string. The last gives an empty list, not a partial one with the 1 in it.
    LevelLists lists(Data("[1,2", "{\"a\":1}", "[1,\"2\"]"));
    EXPECT_TRUE(lists.ListLevelsObstacle().empty());
    EXPECT_TRUE(lists.ListLevelsTrafficLight().empty());
    EXPECT_TRUE(lists.ListLevelsPedestrian().empty());
    EXPECT_EQ(lists.ListLevelsNormal().size(), 784u);
    engine::Debug::Unsubscribe(id);
    engine::Debug::SetStderrEcho(true);
    // ASSERT returns on failure, so it comes after the clean-up; otherwise the subscriber would
    // stay registered and the echo off for later tests. It also guards the access to errors[0].
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("LevelsObstacle: invalid level list"), std::string::npos) << errors[0];
}

} // namespace
