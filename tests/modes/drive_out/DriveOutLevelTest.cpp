// Setting up a roundabout: lane pattern, waiting cars per entrance, seeded exit, ring and queue colours,
// the opening level and the time-limit event. Expected colours are the Part's draws worked out apart from
// the game's code: the platform generator seeded with n, the non-repeating exit draw over 0..L-1 in the
// template's entrance order, and the ring colouring with its minimum count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core/data/ConfigError.h"
#include "core/data/ConfigReader.h"
#include "modes/drive_out/RandomSeedNonRepeat.h"
#include "tests/modes/drive_out/DriveOutFixture.h"

namespace driveouttest {
namespace {

// Expected state of the level built from index n. The lists follow the order of UsedEntrances and
// RingCars, because the test pairs them by position.
struct LevelCase {
    int n;
    TotalLane lanes;
    std::vector<std::pair<int, int>> exits;    // (link waypoint, exit colour) of the used entrances, in order
    std::vector<int> waiting;                  // queue cars switched on per used entrance
    std::vector<std::pair<int, int>> ringCars; // (waypoint at set-up, colour) in list order
};

// The waiting numbers are the wanted total dealt out evenly, the remainder going to the first
// entrances. Index 3 wants 8 over six entrances, so 2, 2, 1, 1, 1, 1; index 9 wants 20, so 4, 4,
// 3, 3, 3, 3. Index 14 wants 24 over four, but an entrance holds at most 4, so 16 are placed.
const LevelCase LEVELS[] = {
    {1, TotalLane::Three, {{1, 0}, {5, 1}, {9, 2}}, {0, 0, 0}, {{0, 0}, {6, 1}, {7, 2}}},
    {2,
     TotalLane::Four,
     {{1, 3}, {4, 1}, {7, 0}, {10, 2}},
     {1, 1, 1, 1},
     {{0, 3}, {1, 1}, {3, 0}, {4, 3}, {6, 0}, {7, 1}, {9, 2}, {10, 2}}},
    {3,
     TotalLane::Six,
     {{1, 1}, {3, 4}, {5, 5}, {7, 0}, {9, 3}, {11, 2}},
     {2, 2, 1, 1, 1, 1},
     {{0, 1}, {1, 4}, {3, 5}, {4, 1}, {6, 3}, {7, 0}, {9, 2}, {10, 5}}},
    {9,
     TotalLane::Six,
     {{1, 2}, {3, 3}, {5, 0}, {7, 4}, {9, 1}, {11, 5}},
     {4, 4, 3, 3, 3, 3},
     {{0, 2}, {1, 2}, {3, 0}, {4, 3}, {6, 1}, {7, 3}, {9, 5}, {10, 5}}},
    {14,
     TotalLane::Four,
     {{1, 0}, {4, 3}, {7, 2}, {10, 1}},
     {4, 4, 4, 4},
     {{0, 0}, {1, 3}, {3, 2}, {4, 2}, {6, 1}, {7, 3}, {9, 0}, {10, 1}}},
};

TEST_F(DriveOutTest, LanesQueuesAndColoursFollowTheDriveOutIndex) {
    for (const LevelCase& c : LEVELS) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        ASSERT_TRUE(Build(c.n));
        EXPECT_EQ(Level()->gameObject()->name(), "Level_" + std::to_string(c.n));
        EXPECT_EQ(Zarvo::_BaseBehaviour::DriveOutLevel(), Level())
            << "the accessor answers the current level";
        EXPECT_EQ(Level()->totalLane, c.lanes);
        const std::vector<EntranceAndExit*> used = UsedEntrances();
        // Asserted rather than expected: the loop below indexes the case's lists with the same i,
        // and a longer result would read past their ends.
        ASSERT_EQ(used.size(), c.exits.size());
        for (size_t i = 0; i < used.size(); ++i) {
            EXPECT_EQ(used[i]->linkWaypoint->index, c.exits[i].first);
            EXPECT_EQ(static_cast<int>(used[i]->exitColorType), c.exits[i].second);
            EXPECT_EQ(Waiting(*used[i]), c.waiting[i]) << "entrance at " << c.exits[i].first;
            const Waypoint& link = *used[i]->linkWaypoint;
            EXPECT_TRUE(link.isSplitPoint);
            EXPECT_EQ(link.colorType, used[i]->exitColorType);
            ASSERT_EQ(used[i]->moveOutPath.size(), 4u);
            ASSERT_EQ(used[i]->moveInPath.size(), 2u);
            // Walks the whole queue, switched-off cars included, so a hidden car must also carry a
            // colour below the lane count, for which the level has an exit.
            for (const auto& queued : used[i]->carsWaitLine)
                EXPECT_LT(static_cast<int>(queued->carColorType), Level()->TotalLaneCount());
        }
        const std::vector<Car*> ring = RingCars();
        ASSERT_EQ(ring.size(), c.ringCars.size());
        for (size_t i = 0; i < ring.size(); ++i)
            EXPECT_EQ(static_cast<int>(ring[i]->carColorType), c.ringCars[i].second) << "ring car " << i;
        // Nothing else is a split point.
        int splits = 0;
        for (const auto& w : Level()->circleWaypoints)
            splits += w->isSplitPoint ? 1 : 0;
        // The link waypoints were found to be split points above, so an equal total leaves room
        // for no further one.
        EXPECT_EQ(splits, static_cast<int>(c.exits.size()));
    }
}

TEST_F(DriveOutTest, WaitingCarsWantedPerIndex) {
    // n: 1, 2, 3 ask 4n - 4; above 3, 2 (n + 1) up to 24.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 4}, {3, 8}, {4, 10}, {7, 16}, {11, 24}, {40, 24}};
    for (const auto& [n, wanted] : cases) {
        ASSERT_TRUE(Build(n));
        // The field holds the number asked for before the queues' capacity is applied. Index 7
        // asks 2 * 8 = 16; index 40 would ask 82 and is held at 24.
        EXPECT_EQ(Level()->m_TotalCarsToSpawn, wanted) << n;
    }
    // Three lanes hold at most four each, so index 7's sixteen become twelve.
    Build(7);
    int waiting = 0;
    for (const EntranceAndExit* e : UsedEntrances())
        waiting += Waiting(*e);
    EXPECT_EQ(waiting, 12);
}

TEST_F(DriveOutTest, TheOpeningLevelHasThreeCarsOfThreeColoursAndTheSameIndexBuildsTheSameLevel) {
    Build(1);
    std::set<int> colours;
    for (const Car* car : RingCars())
        colours.insert(static_cast<int>(car->carColorType));
    EXPECT_EQ(RingCars().size(), 3u);
    EXPECT_EQ(colours.size(), 3u);

    // Records colours in list order, ring first and then the queues entrance by entrance.
    // Switched-off queue cars are read too, so a difference hidden from the player still fails the
    // comparison.
    const auto snapshot = [this] {
        std::vector<int> out;
        for (const auto& handle : Cars()->cars)
            out.push_back(static_cast<int>(handle->carColorType));
        for (const EntranceAndExit* e : UsedEntrances())
            for (const auto& queued : e->carsWaitLine)
                out.push_back(static_cast<int>(queued->carColorType));
        return out;
    };
    Build(6);
    const std::vector<int> first = snapshot();
    Frames(2, DT); // the old level is gone at the end of a frame
    Build(6);
    EXPECT_EQ(snapshot(), first);
    Frames(2, DT);
    int levels = 0;
    // The group has other children, such as the camera from SetUp, so levels are told by name.
    // rfind with start 0 can match only at the beginning, which makes it a prefix test.
    for (engine::Transform* child : driveOut->transform()->children())
        levels += child->gameObject()->name().rfind("Level_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(levels, 1) << "a new level destroys the one before";
}

// Compares by the enum's order: a colour numbered above Purple fails. The ring list and the whole
// queues are read, whether or not a car is switched on.
TEST_F(DriveOutTest, FourLaneLevelsShowNoRedBlueOrYellow) {
    for (const int n : {2, 5, 8, 11, 14}) {
        Build(n);
        for (const auto& handle : Cars()->cars)
            EXPECT_LE(static_cast<int>(handle->carColorType), static_cast<int>(ColorType::Purple)) << n;
        for (const EntranceAndExit* e : UsedEntrances())
            for (const auto& queued : e->carsWaitLine)
                EXPECT_LE(static_cast<int>(queued->carColorType), static_cast<int>(ColorType::Purple)) << n;
    }
}

TEST_F(DriveOutTest, EveryLevelAnnouncesItsTimeLimit) {
    Build(1);
    Build(3);
    std::vector<std::pair<int, int>> announced;
    // The recorder also holds other events, hence the filter by name. Comparing whole vectors
    // checks order and number too, so a build that announced twice would fail.
    for (const auto& e : recorder->events)
        if (e.name == "SET_TIME_DRIVE_OUT")
            announced.emplace_back(e.param.p0.Value<int>(-1), e.param.p1.Value<int>(-1));
    const std::vector<std::pair<int, int>> expected{{1, 0}, {3, 2}};
    EXPECT_EQ(announced, expected);
}

TEST_F(DriveOutTest, StartingANewLevelStopsEveryMovingCarOfTheOldOne) {
    Build(2);
    // The ring cars need one frame to start moving. The assertion below makes sure they have
    // tweens at all, since otherwise finding none after the second build would prove nothing.
    Frames(1, DT);
    std::vector<engine::Transform*> old;
    for (Car* car : RingCars()) {
        old.push_back(car->transform());
        ASSERT_FALSE(engine::Tweens::TweensByTarget(car->transform()).empty());
    }
    // No frame runs between this build and the check. The old level is destroyed at the end of a
    // frame, so the kept transforms still exist here and must already have lost their tweens.
    Build(3);
    for (engine::Transform* t : old)
        EXPECT_TRUE(engine::Tweens::TweensByTarget(t).empty()) << "the shared ids stop the old cars at once";
}

TEST(RandomSeedNonRepeat, DrawsEveryValueOnceBeforeRepeating) {
    // Seed 7 with both bounds included, so a round has the six values 0 to 5.
    Zarvo::DriveOut::RandomSeedNonRepeat draw(7, 0, 5);
    std::vector<int> round;
    for (int i = 0; i < 6; ++i)
        round.push_back(draw.GetRandomSeedNonRepeat());
    std::vector<int> sorted = round;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(draw.generatedNumbers.empty());
    const int again = draw.GetRandomSeedNonRepeat();
    EXPECT_TRUE(again >= 0 && again <= 5) << "the pool fills again";
    // The seventh draw finds the pool empty, refills it with six values and takes one, which
    // leaves five.
    EXPECT_EQ(draw.generatedNumbers.size(), 5u);

    Zarvo::DriveOut::RandomSeedNonRepeat same(7, 0, 5);
    for (const int value : round)
        EXPECT_EQ(same.GetRandomSeedNonRepeat(), value);
}

} // namespace
} // namespace driveouttest

namespace driveouttest {
namespace {

TEST(DriveOutConfig, TheShippedRingIsTheTemplatesAndEveryPatternHasItsEntrances) {
    using Zarvo::DriveOut::DriveOutTemplates;
    const auto config =
        Zarvo::ConfigLoader(TE_RESOURCE_DIR).Load<Zarvo::DriveOut::DriveOutConfig>("DriveOutConfig");
    // Entry i of the record must sit where the template puts ring point i. The distance is
    // compared with a small tolerance because the record's numbers are written as decimals.
    for (int i = 0; i < 12; ++i)
        EXPECT_LT(glm::length(config.waypointPosList[static_cast<size_t>(i)].pos[0] -
                              DriveOutTemplates::RingPoint(i)),
                  1e-3f)
            << i;
    // An index in a lane pattern selects an entrance that the template already has, so a pattern
    // naming a waypoint without one could not be switched on.
    for (const TotalLane lane : {TotalLane::Three, TotalLane::Four, TotalLane::Six})
        for (const int index : config.ConnectIndices(lane))
            EXPECT_NE(std::find(DriveOutTemplates::ENTRANCE_WAYPOINTS.begin(),
                                DriveOutTemplates::ENTRANCE_WAYPOINTS.end(), index),
                      DriveOutTemplates::ENTRANCE_WAYPOINTS.end())
                << "the template has no entrance at " << index;
}

TEST(DriveOutConfig, ABrokenRingOrPatternIsRefusedNamingTheField) {
    // Parsed as plain JSON, not through the loader, so that a case can damage one field before the
    // reader sees it.
    const nlohmann::json shipped = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(TE_RESOURCE_DIR) / "config" / "DriveOutConfig.json"));
    struct Case {
        const char* label;
        std::function<void(nlohmann::json&)> breakIt;
        const char* field;
    };
    // A case makes one change to an otherwise valid record, mostly just past a limit: waypoint 12
    // where the ring has 0 to 11, a channel of 256 where 255 is the highest, five indices for the
    // six-lane pattern.
    const Case cases[] = {
        {"a ring point off", [](nlohmann::json& j) { j["waypointPosList"][3]["pos"][2][0] = 9.0; },
         "waypointPosList[3].pos[2]"},
        {"eleven entries", [](nlohmann::json& j) { j["waypointPosList"].erase(11); }, "waypointPosList"},
        {"a pattern short of a lane",
         [](nlohmann::json& j) { j["waypointConnectIndices"][2]["indexList"].erase(5); },
         "waypointConnectIndices[2].indexList"},
        {"a waypoint off the ring",
         [](nlohmann::json& j) { j["waypointConnectIndices"][0]["indexList"][1] = 12; },
         "waypointConnectIndices[0].indexList[1]"},
        {"Blue missing",
         [](nlohmann::json& j) { j["colors"].erase(j["colors"].begin() + 5, j["colors"].end()); }, "colors"},
        {"a channel over 255", [](nlohmann::json& j) { j["materials"][0]["g"] = 256; }, "materials[0].g"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next, so the error can come
        // only from the field under test.
        nlohmann::json broken = shipped;
        c.breakIt(broken);
        Zarvo::DriveOut::DriveOutConfig record;
        const Zarvo::ConfigSource source{TE_RESOURCE_DIR, "DriveOutConfig.json"};
        try {
            Zarvo::ConfigReader::ReadRecord(broken, record, source, "");
            // Reached only when the reader did not throw, which means the broken record was
            // accepted.
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const Zarvo::ConfigError& e) {
            // The field is searched for with its quotation marks. Without them "waypointPosList"
            // would also be found in a message about "waypointPosList[3].pos[2]", and the wrong
            // field could pass.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.field + "\""), std::string::npos)
                << c.label << ": " << e.what();
        }
    }
}

} // namespace
} // namespace driveouttest
