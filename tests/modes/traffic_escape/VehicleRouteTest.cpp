/*
 * Checks how a move code becomes a drive, in two stages. GetCarPath searches the road network from
 * the front cell and returns grid cells: the start, the turn cells and an end beyond the board.
 * GetMovePath then turns those cells into world points, refuses a cell without a road, and splits
 * each turn into two points so the corner is cut. A search that finds no crossroads therefore does
 * not fail in the first stage; its route is refused in the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "RoadBoardDump.h"
#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/VehicleRoute.h"

namespace traffic_escape_test {
namespace {

using Zarvo::TrafficEscape::LevelError;
using Zarvo::TrafficEscape::VehicleRoute;
using Route = std::vector<GridPos>;

// Column 4 is a vertical road with crossroads at y = 1, 3 and 5; row 3 runs across the board, rows 1 and 5
// leave it to the left.
RoadNetwork CrossBoard() {
    // The first text line is the highest row, y = 6, and x counts from 0 at the left. A road that
    // reaches the edge runs on for ten cells, so routes on this 9 x 7 board end at x = 18 or -10
    // and y = 16 or -10.
    return RoadNetwork::Build(Grid({
                                  ". . . . V . . . .",
                                  "H H H H X . . . .",
                                  ". . . . V . . . .",
                                  "H H H H X H H H H",
                                  ". . . . V . . . .",
                                  "H H H H X . . . .",
                                  ". . . . V . . . .",
                              }),
                              false);
}

// Catches LevelError alone; another exception type escapes and fails the test. A missing throw
// comes back as "no error" and shows up as a text mismatch.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const LevelError& e) {
        return e.what();
    }
    return "no error";
}

// The size check must come first, since the loop indexes actual by the length of expected. A
// failed ASSERT leaves only this helper, so the calling test carries on with its next check.
void ExpectPoints(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << "point " << i;
    }
}

// Turns are relative to the direction of travel. L drives right to (4, 3) and then up; UL turns
// left twice, up at (4, 3) and left at (4, 5), so it comes back the other way. UR mirrors it
// downwards through (4, 1).
TEST(VehicleRouteTest, EveryMoveCodeOfACarFacingRight) {
    const RoadNetwork network = CrossBoard();
    struct Case {
        const char* moveCode;
        Route route;
    };
    const std::vector<Case> cases = {
        {"S", {{2, 3}, {18, 3}}},
        {"L", {{2, 3}, {4, 3}, {4, 16}}},
        {"R", {{2, 3}, {4, 3}, {4, -10}}},
        {"UL", {{2, 3}, {4, 3}, {4, 5}, {-10, 5}}},
        {"UR", {{2, 3}, {4, 3}, {4, 1}, {-10, 1}}},
        // Any other code drives straight.
        {"H", {{2, 3}, {18, 3}}},
        {"X", {{2, 3}, {18, 3}}},
        {"", {{2, 3}, {18, 3}}},
        {"LL", {{2, 3}, {18, 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleRoute::GetCarPath(network, {2, 3}, "R", c.moveCode), c.route)
            << "move code " << c.moveCode;
}

// The front cell itself can be the turn, which puts (4, 3) in the route twice. Facing right at (4,
// 2) there is no road ahead, so the straight route ends where it starts.
TEST(VehicleRouteTest, TurnsTakeTheFirstCrossroadsWithTwoRoadCellsInTheTurnDirection) {
    const RoadNetwork network = CrossBoard();
    struct Case {
        const char* name;
        GridPos front;
        const char* facing;
        const char* moveCode;
        Route route;
    };
    const std::vector<Case> cases = {
        {"facing up, left at the first usable crossroads", {4, 0}, "U", "L", {{4, 0}, {4, 1}, {-10, 1}}},
        {"facing down, right turn", {4, 6}, "D", "R", {{4, 6}, {4, 5}, {-10, 5}}},
        {"turning on the own front cell", {4, 3}, "U", "L", {{4, 3}, {4, 3}, {-10, 3}}},
        {"obstacle: straight to the left", {6, 3}, "L", "", {{6, 3}, {-10, 3}}},
        {"straight on a road that does not leave the board", {4, 2}, "R", "S", {{4, 2}, {4, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleRoute::GetCarPath(network, c.front, c.facing, c.moveCode), c.route) << c.name;
}

TEST(VehicleRouteTest, SecondTurnNeverHappensRightAfterTheFirst) {
    // (4, 3) is a usable crossroads, but it is the first cell of the second search.
    const RoadNetwork network = RoadNetwork::Build(Grid({
                                                       ". . . . V .",
                                                       "H H H H X .",
                                                       ". . . . V .",
                                                       ". . H H X .",
                                                       "H H H H X H",
                                                       ". . . . V .",
                                                       ". . . . . .",
                                                   }),
                                                   false);
    EXPECT_EQ(VehicleRoute::GetCarPath(network, {1, 2}, "R", "UL"),
              (Route{{1, 2}, {4, 2}, {4, 5}, {-10, 5}}));
    // The last argument tells which turn is searched for. With 2, the start (4, 2) and its
    // neighbour (4, 3) are both passed over, though each has two road cells on its left, and the
    // search goes on to (4, 5).
    EXPECT_EQ(VehicleRoute::GetStraightXGrid(network, {4, 2}, {0, 1}, {-1, 0}, 2), GridPos(4, 5));
    // A first search may turn on its own start.
    EXPECT_EQ(VehicleRoute::GetStraightXGrid(network, {4, 3}, {0, 1}, {-1, 0}, 1), GridPos(4, 3));
}

TEST(VehicleRouteTest, RoutesWithoutTheirCrossroadsOrRoadCannotBecomeWorldPaths) {
    const RoadNetwork network = CrossBoard();
    const auto toWorld = [&](GridPos p) { return network.CalculatePosition(p); };

    // No crossroads ahead: the search ends on the first cell past the extension.
    const Route noCrossroads = VehicleRoute::GetCarPath(network, {6, 3}, "R", "L");
    // The road ends at x = 18, so the search stops at 19. That cell is stored as the turn and
    // again as the end, because no road leads on from it.
    EXPECT_EQ(noCrossroads, (Route{{6, 3}, {19, 3}, {19, 3}}));
    EXPECT_EQ(ErrorOf([&] { VehicleRoute::GetMovePath(network, noCrossroads, toWorld); }),
              "GetMovePath: invalid gridPos: (19, 3)");

    // The second right turn, upwards from (4, 3), finds no crossroads with roads to its right.
    const Route noSecond = VehicleRoute::GetCarPath(network, {6, 3}, "L", "UR");
    EXPECT_EQ(noSecond, (Route{{6, 3}, {4, 3}, {4, 17}, {4, 17}}));
    EXPECT_EQ(ErrorOf([&] { VehicleRoute::GetMovePath(network, noSecond, toWorld); }),
              "GetMovePath: invalid gridPos: (4, 17)");

    // A vehicle standing where there is no road.
    const Route offRoad = VehicleRoute::GetCarPath(network, {0, 0}, "R", "S");
    EXPECT_EQ(ErrorOf([&] { VehicleRoute::GetMovePath(network, offRoad, toWorld); }),
              "GetMovePath: invalid gridPos: (0, 0)");

    // Unlike a missing road, an unknown facing already fails while the route is being searched.
    EXPECT_EQ(ErrorOf([&] {
                  VehicleRoute::GetCarPath(network, {2, 3}, "Q", "S");
              }),
              "GetObjDirection: invalid objDirection: Q");
}

TEST(VehicleRouteTest, WorldPathsCutEachTurnATenthOfAUnitBeforeAndAfterTheTurnCell) {
    const RoadNetwork network = CrossBoard(); // 9 x 7: cell (x, y) is centred at (x - 4, y - 3)
    const auto toWorld = [&](GridPos p) { return network.CalculatePosition(p); };

    ExpectPoints(VehicleRoute::GetMovePath(network, {{2, 3}, {18, 3}}, toWorld), {{-2, 0, 0}, {14, 0, 0}});
    // The turn cell (4, 3) lies at the world origin and becomes two points, one 0.1 back towards
    // the start and one 0.1 on towards the end. A route of n cells, n at least 2, thus gives 2n -
    // 2 points: 3 cells give 4, and the UR route's 4 cells give 6.
    ExpectPoints(
        VehicleRoute::GetMovePath(network, VehicleRoute::GetCarPath(network, {2, 3}, "R", "L"), toWorld),
        {{-2, 0, 0}, {-0.1f, 0, 0}, {0, 0.1f, 0}, {0, 13, 0}});
    ExpectPoints(
        VehicleRoute::GetMovePath(network, VehicleRoute::GetCarPath(network, {2, 3}, "R", "UR"), toWorld),
        {{-2, 0, 0}, {-0.1f, 0, 0}, {0, -0.1f, 0}, {0, -1.9f, 0}, {-0.1f, -2, 0}, {-14, -2, 0}});
    // Turning on the front cell: the first cut point has no line to leave and stays on the start.
    ExpectPoints(
        VehicleRoute::GetMovePath(network, VehicleRoute::GetCarPath(network, {4, 3}, "U", "L"), toWorld),
        {{0, 0, 0}, {0, 0, 0}, {-0.1f, 0, 0}, {-14, 0, 0}});
}

TEST(VehicleRouteTest, CornersAreCutInWorldUnitsOfTheLevelObject) {
    const RoadNetwork network = CrossBoard();
    glm::mat4 level = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, -0.01f));
    // glm::scale multiplies on the right, so points are scaled before they are moved: the start
    // (-2, 0) becomes (-3, 2) and the turn (0, 0) becomes (1, 2). The cut stays 0.1 although cells
    // are now 2 apart, so corners must be cut after the transform.
    level = glm::scale(level, glm::vec3(2.0f));
    ExpectPoints(
        VehicleRoute::GetMovePath(network, VehicleRoute::GetCarPath(network, {2, 3}, "R", "L"), level),
        {{-3, 2, -0.01f}, {0.9f, 2, -0.01f}, {1, 2.1f, -0.01f}, {1, 28, -0.01f}});
}

TEST(VehicleRouteTest, CutCornersKeepsEndsAndDoublesInteriorPoints) {
    using P = std::vector<glm::vec3>;
    EXPECT_TRUE(VehicleRoute::CutCorners({}).empty());
    ExpectPoints(VehicleRoute::CutCorners({{1, 2, 0}}), {{1, 2, 0}});
    ExpectPoints(VehicleRoute::CutCorners({{0, 0, 0}, {3, 0, 0}}), {{0, 0, 0}, {3, 0, 0}});
    // Straight through a point still doubles it.
    ExpectPoints(VehicleRoute::CutCorners({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}),
                 {{0, 0, 0}, {0.9f, 0, 0}, {1.1f, 0, 0}, {2, 0, 0}});
    // Repeated points give a zero offset, never NaN.
    const P repeated = VehicleRoute::CutCorners({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
    // Normalising the zero vector between equal points would give NaN, and EXPECT_NEAR fails on
    // NaN, so this comparison catches it.
    ExpectPoints(repeated, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
}

} // namespace
} // namespace traffic_escape_test
