// Id-keyed instances drawn from their own pool.
#include "core/util/ComponentMap.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::ComponentMap;

// The tests tell instances apart by address, so the element needs no more than this.
struct Marker {
    int value = 0;
};

// Remove hands the instance to the map's pool and AddNew draws from there first, so id 7 gets the
// very object that id 5 had.
TEST(ComponentMap, ARemovedInstanceIsReusedForTheNextId) {
    ComponentMap<Marker> map;
    Marker* first = map.AddNew(5);
    first->value = 55;
    map.Remove(5);
    EXPECT_FALSE(map.IsContain(5));
    Marker* second = map.AddNew(7);
    EXPECT_EQ(second, first);
    EXPECT_EQ(map.Get(7), first);
    EXPECT_EQ(*map.GetArrayObjID(), std::vector<int>{7});
    EXPECT_EQ(map.GetListObjID(), std::vector<int>{7});
}

TEST(ComponentMap, RemoveAllGivesBackInIdOrderSoTheLastIdComesOutFirst) {
    ComponentMap<Marker> map;
    // Ids go in as 3, 2, 9 so that the order of adding differs from the order of ids. Had they
    // been freed in the order of adding, they would come back as 9, 2, 3.
    Marker* three = map.AddNew(3);
    Marker* two = map.AddNew(2);
    Marker* nine = map.AddNew(9);
    map.RemoveAll();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_TRUE(map.GetArrayObjID()->empty());
    EXPECT_EQ(map.pool().FreeCount(), 3u);
    // Freed as 2, 3, 9: taken back as 9, 3, 2.
    EXPECT_EQ(map.AddNew(1), nine);
    EXPECT_EQ(map.AddNew(4), three);
    EXPECT_EQ(map.AddNew(5), two);
    EXPECT_EQ(map.pool().FreeCount(), 0u);
}

TEST(ComponentMap, TheIdArrayIsASnapshotKeptUntilTheNextChange) {
    ComponentMap<Marker> map;
    map.AddNew(2);
    map.AddNew(1);
    // Keeping this handle keeps the old array readable after the map has moved on to a new one.
    // The ids were added as 2, 1 and come out sorted.
    const auto ids = map.GetArrayObjID();
    EXPECT_EQ(*ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(map.GetArrayObjID(), ids) << "unchanged: the same array";
    // Removing while walking the snapshot is safe: it does not change under the caller.
    for (int id : *ids)
        map.Remove(id);
    EXPECT_EQ(*ids, (std::vector<int>{1, 2}));
    // Compares the handles, not the contents: after a change the map gives out another array.
    EXPECT_NE(map.GetArrayObjID(), ids);
    EXPECT_TRUE(map.GetArrayObjID()->empty());
    EXPECT_TRUE(map.GetListObjID().empty());
}

TEST(ComponentMap, ATakenIdOrAMissingOneIsLoggedAndChangesNothing) {
    // The messages below are expected, so they are kept off stderr. The switch is static, which is
    // why the last line turns it on again for later tests.
    engine::Debug::SetStderrEcho(false);
    testsupport::LogRecorder log;
    ComponentMap<Marker> map;
    Marker* kept = map.AddNew(1);
    auto other = std::make_unique<Marker>();
    // Ownership of the new instance passes to the map even though the id is taken. The caller gets
    // the instance already there, and the refused one goes to the pool, which makes the free count
    // 1.
    EXPECT_EQ(map.Add(1, std::move(other)), kept);
    EXPECT_TRUE(log.Contains("id 1 is already present"));
    EXPECT_EQ(map.Get(1), kept);
    EXPECT_EQ(map.pool().FreeCount(), 1u) << "the refused instance is kept for reuse";

    // A missing id gives null plus a log entry, and removing one leaves the count at 1.
    EXPECT_EQ(map.Get(8), nullptr);
    EXPECT_TRUE(log.Contains("no id 8"));
    map.Remove(8);
    EXPECT_EQ(map.Count(), 1u);
    engine::Debug::SetStderrEcho(true);
}

} // namespace
