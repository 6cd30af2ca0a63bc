/*
 * Pins down a set of list queries: reading the ends, searching, folding, sorting, filtering,
 * mapping and building dictionaries, over vectors, arrays, lists and deques. The tests are
 * independent of each other and share only a predicate and a small record. Queries that produce a
 * container come in two forms, one that clears and refills a container passed by the caller and
 * one that makes a new one. On an empty list, First, Last, Max and Min throw std::out_of_range,
 * while a search or a sum falls back to a default value.
 */
#include "core/util/ListQueryHelper.h"

#include <array>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace {

using Zarvo::ListQuery::ListQueryHelper;

// Stays an aggregate so that the tests can write {"a", 2.5f} and leave canMove at false.
struct Car {
    std::string name;
    float speed = 0.0f;
    bool canMove = false;
};

const auto IsEven = [](int v) { return v % 2 == 0; };

TEST(ListQueryHelper, FirstAndLastGiveTheEndsAndRefuseAnEmptyList) {
    std::vector<int> numbers{4, 5, 6};
    EXPECT_EQ(ListQueryHelper::First(numbers), 4);
    EXPECT_EQ(ListQueryHelper::Last(numbers), 6);
    // References: the element itself, not a copy.
    ListQueryHelper::Last(numbers) = 60;
    EXPECT_EQ(numbers[2], 60);

    const std::vector<glm::ivec2> cells{{1, 2}, {3, 4}};
    EXPECT_EQ(ListQueryHelper::Last(cells), glm::ivec2(3, 4));
    const std::vector<glm::vec3> points{{1, 2, 3}};
    // Comparing addresses shows that a const list also yields a reference into itself; a copy with
    // equal values would pass a plain comparison.
    EXPECT_EQ(&ListQueryHelper::First(points), &points[0]);

    std::vector<int> empty;
    EXPECT_THROW(ListQueryHelper::First(empty), std::out_of_range);
    EXPECT_THROW(ListQueryHelper::Last(empty), std::out_of_range);
}

TEST(ListQueryHelper, TestsAndSearches) {
    struct Case {
        std::vector<int> items;
        bool any;
        bool all;
        // Find has no separate sign for "nothing matched": an int list then gives 0. Only
        // findIndex, with its -1, tells a missing element from a found 0.
        int find;
        int findIndex;
    };
    const Case cases[] = {
        {{}, false, true, 0, -1},
        {{1, 3, 5}, false, false, 0, -1},
        {{1, 4, 6}, true, false, 4, 1},
        {{2, 4}, true, true, 2, 0},
    };
    for (const Case& c : cases) {
        // Adds the list to a failure message, because all cases run through the same four checks.
        SCOPED_TRACE(testing::PrintToString(c.items));
        EXPECT_EQ(ListQueryHelper::Any(c.items, IsEven), c.any);
        EXPECT_EQ(ListQueryHelper::All(c.items, IsEven), c.all);
        EXPECT_EQ(ListQueryHelper::Find(c.items, IsEven), c.find);
        EXPECT_EQ(ListQueryHelper::FindIndex(c.items, IsEven), c.findIndex);
    }
}

TEST(ListQueryHelper, SearchesStopAtTheFirstDecidingElement) {
    const std::vector<int> items{1, 2, 3, 4};
    int calls = 0;
    const auto counting = [&calls](int v) {
        ++calls;
        return v == 2;
    };
    // Any stops at its first true: 1 fails, 2 matches, and 3 and 4 are not tested, so there are
    // two calls.
    EXPECT_TRUE(ListQueryHelper::Any(items, counting));
    EXPECT_EQ(calls, 2);
    calls = 0;
    // All stops at its first false: 1 < 2 holds and 2 < 2 does not. The comma operator counts the
    // call and then yields the comparison.
    EXPECT_FALSE(ListQueryHelper::All(items, [&calls](int v) { return ++calls, v < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(ListQueryHelper, FindOfPointersGivesNullWhenNothingMatches) {
    auto a = std::make_unique<Car>(Car{"a", 1.0f, false});
    auto b = std::make_unique<Car>(Car{"b", 2.0f, true});
    // The list holds plain pointers; a and b own the cars and have to outlive it.
    const std::vector<Car*> cars{a.get(), b.get()};
    EXPECT_EQ(ListQueryHelper::Find(cars, [](const Car* c) { return c->canMove; }), b.get());
    // For pointers the fallback value is null, so here a miss can be told from a match without
    // asking for the index.
    EXPECT_EQ(ListQueryHelper::Find(cars, [](const Car* c) { return c->speed > 5.0f; }), nullptr);
}

TEST(ListQueryHelper, ForeachAndAggregateRunInOrder) {
    std::vector<int> items{1, 2, 3};
    // The lambda takes int&, so the multiplication stays in items only if Foreach passes the
    // stored elements and not copies.
    ListQueryHelper::Foreach(items, [](int& v) { v *= 10; });
    EXPECT_EQ(items, (std::vector<int>{10, 20, 30}));
    // The seed comes first and the elements join in list order: ">", ">10", ">1020", ">102030".
    // Text shows a wrong order, which a sum would hide.
    const std::string joined = ListQueryHelper::Aggregate(
        items, std::string(">"), [](std::string s, int v) { return s + std::to_string(v); });
    EXPECT_EQ(joined, ">102030");
    EXPECT_EQ(ListQueryHelper::Aggregate(std::vector<int>{}, 7, [](int s, int v) { return s + v; }), 7);
}

TEST(ListQueryHelper, MaxMinAndSum) {
    const std::vector<Car> cars{{"a", 2.5f}, {"b", -1.0f}, {"c", 7.25f}, {"d", 7.25f}};
    const auto speed = [](const Car& c) { return c.speed; };
    EXPECT_FLOAT_EQ(ListQueryHelper::Max(cars, speed), 7.25f);
    EXPECT_FLOAT_EQ(ListQueryHelper::Min(cars, speed), -1.0f);
    EXPECT_FLOAT_EQ(ListQueryHelper::Sum(cars, speed), 16.0f);
    // A selector may give an int as well as a float. The largest first letter is 'd', which
    // compares with the result as its character code.
    EXPECT_EQ(ListQueryHelper::Max(cars, [](const Car& c) { return static_cast<int>(c.name[0]); }), 'd');
    // A sum over nothing has a natural value, 0. A maximum or minimum over nothing has none, so
    // the next two calls throw.
    EXPECT_FLOAT_EQ(ListQueryHelper::Sum(std::vector<Car>{}, speed), 0.0f);
    EXPECT_THROW(ListQueryHelper::Max(std::vector<Car>{}, speed), std::out_of_range);
    EXPECT_THROW(ListQueryHelper::Min(std::vector<Car>{}, speed), std::out_of_range);
}

TEST(ListQueryHelper, OrderBySortsInPlaceAscending) {
    struct Case {
        std::vector<int> keys;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {{3, 1, 2}, {1, 2, 3}},
        {{}, {}},
        {{5}, {5}},
        {{2, 2, 1, 1}, {1, 1, 2, 2}},
        {{9, -3, 0, 9, -3}, {-3, -3, 0, 9, 9}},
    };
    for (const Case& c : cases) {
        // OrderBy changes the list it is given, so each case sorts a copy and leaves the const
        // table alone.
        std::vector<int> items = c.keys;
        std::vector<int>& result =
            ListQueryHelper::OrderBy(items, [](int v) { return static_cast<float>(v); });
        // The same address means that the returned reference is the caller's own list, already
        // sorted.
        EXPECT_EQ(&result, &items);
        EXPECT_EQ(items, c.sorted);
    }
}

// Equal keys may change places: "first" stands before "second" in the input and after it in the
// result. Callers that need ties kept in order must put the tie-break into the key, and a change
// of the sort algorithm would show up here.
TEST(ListQueryHelper, OrderByIsNotStable) {
    std::vector<Car> cars{{"first", 2.0f}, {"second", 2.0f}, {"small", 1.0f}};
    ListQueryHelper::OrderBy(cars, [](const Car& c) { return c.speed; });
    EXPECT_EQ(cars[0].name, "small");
    EXPECT_EQ(cars[1].name, "second");
    EXPECT_EQ(cars[2].name, "first");
}

TEST(ListQueryHelper, ResultContainersAreClearedAndRefilled) {
    const std::vector<int> items{1, 2, 3, 4};
    // 99 and 98 are leftovers: if Where appended instead of clearing, the result would be {99, 98,
    // 2, 4}.
    std::vector<int> results{99, 98};
    std::vector<int>& where = ListQueryHelper::Where(items, results, IsEven);
    EXPECT_EQ(&where, &results);
    EXPECT_EQ(results, (std::vector<int>{2, 4}));

    std::vector<std::string> texts{"old"};
    ListQueryHelper::Select(items, texts, [](int v) { return std::to_string(v * v); });
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "4", "9", "16"}));

    std::deque<int> copy{7};
    const std::list<int> source{5, 6};
    // Source and result may be different kinds of container; the order of the elements carries
    // over from list to deque.
    ListQueryHelper::ToList(source, copy);
    EXPECT_EQ(copy, (std::deque<int>{5, 6}));

    std::map<std::string, Car> byName{{"stale", Car{}}};
    const std::vector<Car> cars{{"a", 1.0f}, {"b", 2.0f}};
    ListQueryHelper::ToDictionary(cars, byName, [](const Car& c) { return c.name; });
    // A size of 3 would mean that the stale entry survived. The assertion ends the test before the
    // lookup below.
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_FLOAT_EQ(byName.at("b").speed, 2.0f);
}

TEST(ListQueryHelper, WithoutAContainerANewOneIsMade) {
    const std::array<int, 5> items{1, 2, 3, 4, 5};
    EXPECT_EQ(ListQueryHelper::Where(items, IsEven), (std::vector<int>{2, 4}));
    // The new vector takes its element type from what the selector returns: an int times 0.5f is a
    // float, so ints become a std::vector<float>.
    EXPECT_EQ(ListQueryHelper::Select(items, [](int v) { return v * 0.5f; }),
              (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f, 2.5f}));
    EXPECT_EQ(ListQueryHelper::ToList(std::list<int>{3, 1}), (std::vector<int>{3, 1}));
    // The selector gives the key and the element becomes the value, so 3 is stored under 30.
    const auto dict = ListQueryHelper::ToDictionary(items, [](int v) { return v * 10; });
    EXPECT_EQ(dict.size(), 5u);
    EXPECT_EQ(dict.at(30), 3);
}

TEST(ListQueryHelper, TheListItselfAsResultIsFilteredInPlaceNotEmptied) {
    std::vector<int> items{1, 2, 3, 4};
    // Source and result are one vector. Clearing the result before the source is read would leave
    // nothing to filter, so {2, 4} is reached only if the elements are read before they are lost.
    ListQueryHelper::Where(items, items, IsEven);
    EXPECT_EQ(items, (std::vector<int>{2, 4}));
    ListQueryHelper::Select(items, items, [](int v) { return v + 1; });
    EXPECT_EQ(items, (std::vector<int>{3, 5}));
    ListQueryHelper::ToList(items, items);
    EXPECT_EQ(items, (std::vector<int>{3, 5}));
}

TEST(ListQueryHelper, ToDictionaryRefusesARepeatedKey) {
    const std::vector<Car> cars{{"a", 1.0f}, {"a", 2.0f}};
    std::unordered_map<std::string, Car> byName;
    // Both cars give the key "a". The exception keeps one of them from being replaced or dropped
    // without notice.
    EXPECT_THROW(ListQueryHelper::ToDictionary(cars, byName, [](const Car& c) { return c.name; }),
                 std::invalid_argument);
}

TEST(ListQueryHelper, CountIsReadAfreshWhileTheListGrows) {
    std::vector<int> items{1};
    int visits = 0;
    // push_back may move the elements to new storage and so invalidate iterators, which is why the
    // size and the element have to be looked up anew at each step. 1 appends 2, 2 appends 3 and 3
    // appends nothing, which makes three visits.
    ListQueryHelper::Foreach(items, [&](int v) {
        ++visits;
        if (v < 3) items.push_back(v + 1);
    });
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
}

} // namespace
