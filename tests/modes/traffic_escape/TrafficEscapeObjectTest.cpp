/*
 * Checks what a board object derives from its type code, front cell and facing: the cells it
 * covers, whether a route crosses them, its tween names, its kind flags and its rotation. A case
 * writes the plain fields directly, calls the method that works on them and reads the result back
 * from the object. A facing other than L, R, U or D must end in a LevelError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"
#include "tests/support/SceneFixture.h"

namespace traffic_escape_test {
namespace {

using Zarvo::TrafficEscape::GridPos;
using Zarvo::TrafficEscape::LevelError;
using Zarvo::TrafficEscape::TrafficEscapeObject;
using Cells = std::vector<GridPos>;

class TrafficEscapeObjectTest : public testsupport::SceneTest {
protected:
    // Fills in three fields and nothing more; CacheVariables, SetGridOverlap and
    // SetObjectDirection are left to the test. Tables reuse one name for several objects, so keep
    // the returned pointer instead of looking an object up by name.
    TrafficEscapeObject* Make(const std::string& name, const std::string& type, GridPos cell,
                              const std::string& facing) {
        engine::GameObject* o = scene->CreateGameObject(name);
        auto* object = o->AddComponent<TrafficEscapeObject>();
        object->objectType = type;
        object->gridPos = cell;
        object->objDirection = facing;
        return object;
    }
};

// Cells start at the front cell and step against the facing. Size 3 facing L at (5, 2) trails to
// the right, giving x = 5, 6, 7; facing U it trails downwards, so y falls from 2 to 0.
TEST_F(TrafficEscapeObjectTest, OccupiedCellsRunBackwardsFromTheFrontCell) {
    struct Case {
        std::string facing;
        int size;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {"L", 3, {{5, 2}, {6, 2}, {7, 2}}},
        {"U", 3, {{5, 2}, {5, 1}, {5, 0}}},
        {"R", 2, {{5, 2}, {4, 2}}},
        {"D", 1, {{5, 2}}},
        {"L", 0, {}},
        {"L", -1, {}},
    };
    for (const Case& c : cases) {
        TrafficEscapeObject* truck = Make("T_5_2", "T", {5, 2}, c.facing);
        // A stale cell is planted first, so the call has to replace the list, not extend it; sizes
        // 0 and -1 must leave it empty.
        truck->listGridOverlap = {{9, 9}};
        truck->SetGridOverlap(c.size);
        EXPECT_EQ(truck->ListGridOverLap(), c.cells) << c.facing << " " << c.size;
    }
    TrafficEscapeObject* broken = Make("C_0_0", "C", {0, 0}, "X");
    try {
        broken->SetGridOverlap(2);
        ADD_FAILURE() << "no error";
    } catch (const LevelError& e) {
        EXPECT_STREQ(e.what(), "GetObjDirection: invalid objDirection: X");
    }
}

// A route lists only its corner cells, but the cells between them count too. From (0, 1) to (6, 1)
// x = 0 to 5 are tested, so (3, 1) hits and (6, 1) does not. A turn cell still counts because the
// next leg starts on it.
TEST_F(TrafficEscapeObjectTest, OverlapTestsEveryCellOfTheRouteButItsLast) {
    struct Case {
        const char* name;
        Cells occupied;
        Cells route;
        bool overlap;
    };
    const std::vector<Case> cases = {
        {"on the leg", {{3, 1}}, {{0, 1}, {6, 1}}, true},
        {"on the route's last cell", {{6, 1}}, {{0, 1}, {6, 1}}, false},
        {"on the start", {{0, 1}}, {{0, 1}, {6, 1}}, true},
        {"beside the leg", {{3, 2}}, {{0, 1}, {6, 1}}, false},
        {"on a turn cell", {{4, 1}}, {{0, 1}, {4, 1}, {4, 9}}, true},
        {"on the second leg", {{4, 5}, {4, 6}}, {{0, 1}, {4, 1}, {4, 9}}, true},
        {"leg running left and down", {{2, 3}}, {{5, 3}, {2, 3}, {2, -4}}, true},
        {"one-cell route", {{0, 1}}, {{0, 1}}, false},
        {"repeated cells are skipped", {{2, 2}}, {{2, 2}, {2, 2}}, false},
        {"nothing occupied", {}, {{0, 1}, {6, 1}}, false},
    };
    for (const Case& c : cases) {
        TrafficEscapeObject* object = Make("O_0_0", "O", {0, 0}, "L");
        object->listGridOverlap = c.occupied;
        EXPECT_EQ(object->IsOverlapPath(c.route), c.overlap) << c.name;
    }
}

// Tween names are the game object's name plus a suffix. Type codes match as a whole: BR raises
// only the barrier flag although it begins with the bulldozer's B, and C and EMPTY raise none of
// the five.
TEST_F(TrafficEscapeObjectTest, CacheVariablesNamesTweensAndSetsKindFlags) {
    TrafficEscapeObject* car = Make("C_3_5", "C", {3, 5}, "L");
    car->CacheVariables();
    EXPECT_EQ(car->TweenMoveID(), "C_3_5Move");
    EXPECT_EQ(car->TweenRotateID(), "C_3_5Rotate");
    EXPECT_EQ(car->TweenGetHitID(), "C_3_5GetHit");
    EXPECT_EQ(car->TweenRemoveID(), "C_3_5Remove");

    struct Case {
        const char* type;
        bool obstacle, bulldozer, barrier, pedestrian, fireTruck;
    };
    const Case cases[] = {
        {"C", false, false, false, false, false},     {"O", true, false, false, false, false},
        {"B", false, true, false, false, false},      {"BR", false, false, true, false, false},
        {"P", false, false, false, true, false},      {"FT", false, false, false, false, true},
        {"EMPTY", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        TrafficEscapeObject* object = Make(std::string(c.type) + "_1_1", c.type, {1, 1}, "L");
        object->CacheVariables();
        EXPECT_EQ(object->IsObstacle(), c.obstacle) << c.type;
        EXPECT_EQ(object->IsBulldozer(), c.bulldozer) << c.type;
        EXPECT_EQ(object->IsBarrier(), c.barrier) << c.type;
        EXPECT_EQ(object->IsPedestrian(), c.pedestrian) << c.type;
        EXPECT_EQ(object->IsFireTruck(), c.fireTruck) << c.type;
    }
}

TEST_F(TrafficEscapeObjectTest, FacingTurnsTheObjectsUpAxisOntoTheDirection) {
    for (const char* facing : {"L", "R", "U", "D"}) {
        TrafficEscapeObject* car = Make("C_0_0", "C", {0, 0}, facing);
        car->SetObjectDirection(std::string(facing));
        // The facing's grid step doubles as the expected up axis. Forward has to stay on +z, so
        // the object only spins within the board plane and never flips over.
        const GridPos step = TrafficEscapeObject::GetVectorObjectDirection(facing);
        const glm::vec3 up = car->transform()->up();
        const glm::vec3 forward = car->transform()->forward();
        EXPECT_NEAR(up.x, static_cast<float>(step.x), 1e-5f) << facing;
        EXPECT_NEAR(up.y, static_cast<float>(step.y), 1e-5f) << facing;
        EXPECT_NEAR(up.z, 0.0f, 1e-5f) << facing;
        EXPECT_NEAR(forward.z, 1.0f, 1e-5f) << facing;
    }
    TrafficEscapeObject* car = Make("C_0_0", "C", {0, 0}, "L");
    // Facing letters are case-sensitive: a lower-case l is refused, not read as L.
    EXPECT_THROW(car->SetObjectDirection("l"), LevelError);
}

} // namespace
} // namespace traffic_escape_test
