/*
 * Builds small road boards from text rows and compares the road, extension and border tiles with
 * text pictures. Grid turns the rows into a level grid, RoadNetwork::Build makes the network, and
 * the Dump functions print a rectangle of cells that must equal what Lines joins. Pictures start
 * with the top row while y grows upwards, so the last text row is y = 0. Wall and line masks use 1
 * for right, 2 for left, 4 for up and 8 for down. Some tests skip Build and place tiles with
 * CreateRoadTile to reach a single step or a cell far off the board.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RoadBoardDump.h"
#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/RoadNetwork.h"

namespace traffic_escape_test {
namespace {

using Zarvo::TrafficEscape::BorderCorners;
using Zarvo::TrafficEscape::LevelError;
using Zarvo::TrafficEscape::LevelGrid;

// Ends every row with a newline, the last one too, to match how the Dump functions print a
// rectangle.
std::string Lines(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows)
        out += r + "\n";
    return out;
}

// Without an exception this gives "no error", which equals no expected message, so a missing throw
// fails with a readable difference. An exception of another type passes through to gtest, which
// reports it as a failure.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const LevelError& e) {
        return e.what();
    }
    return "no error";
}

TEST(RoadNetworkTest, HorizontalRoadExtendsTenTilesEachWayWithBordersAroundTheExtension) {
    const RoadNetwork network = RoadNetwork::Build(Grid({
                                                       ". . . . .",
                                                       ". . . . .",
                                                       "H H H H H",
                                                       ". . . . .",
                                                       ". . . . .",
                                                   }),
                                                   false);
    // Ten tiles on the left (x = -10 to -1) and ten on the right (x = 5 to 14) make 20. The bounds
    // also take in the border tiles one cell further out.
    ASSERT_EQ(network.ListExtendTile().size(), 20u);
    EXPECT_EQ(network.ExtendBounds().min, GridPos(-11, 1));
    EXPECT_EQ(network.ExtendBounds().max, GridPos(15, 3));
    // x = -11 to 15 is 27 columns. The border row covers the 25 road columns and leaves out the
    // two end cells, which touch the road only diagonally.
    const std::string dots(27, '.');
    const std::string borderRow = "." + std::string(25, '#') + ".";
    EXPECT_EQ(DumpRoads(network, {-11, 0}, {15, 4}),
              Lines({dots, borderRow, "#" + std::string(10, 'h') + "HHHHH" + std::string(10, 'h') + "#",
                     borderRow, dots}));
    // Walls face the road; a straight row gives no corner.
    const std::string wallsAbove = "." + std::string(25, '8') + ".";
    const std::string wallsBelow = "." + std::string(25, '4') + ".";
    EXPECT_EQ(DumpBorders(network, {-11, 1}, {15, 3}),
              Lines({wallsAbove, "1" + std::string(25, '.') + "2", wallsBelow}));
    // A border tile without a corner prints 0, while road cells and free cells print a dot.
    EXPECT_EQ(DumpCorners(network, {-11, 1}, {15, 3}),
              Lines({std::string(1, '.') + std::string(25, '0') + ".", "0" + std::string(25, '.') + "0",
                     "." + std::string(25, '0') + "."}));
    EXPECT_EQ(network.GetRoadTile({-10, 2})->Name(), "ExtendTile_-10_2");
    EXPECT_EQ(network.GetRoadTile({3, 2})->Name(), "RoadTile_3_2");
    EXPECT_EQ(network.ListEmptyTile().front().Name(), "EmptyTile_-11_2");
    EXPECT_EQ(network.GetRoadTile({-1, 2})->cellData, "EXTEND");
}

TEST(RoadNetworkTest, StraightTilesBecomeCrossroadsWithThreeCrossingRoadsOnOneSide) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string expected; // board cells, rows from the top
    };
    // In "H H H V V" the first V has three H on its left and becomes X; the second then sees X, H,
    // H and follows. In "V V H H H" the first V sees V, H, H and stays, although its neighbour
    // becomes X right after. So tiles are tested from left to right and changed in place. "V H H"
    // needs the extension tile at x = 3 as its third road, so extension has to run before this
    // conversion.
    const std::vector<Case> cases = {
        {"three H to the right, two to the left",
         {". . . . . . . .", ". H H V H H H .", ". . . . . . . ."},
         Lines({"........", ".HHXHHH.", "........"})},
        {"two H on each side",
         {". . . . . . .", ". H H V H H .", ". . . . . . ."},
         Lines({".......", ".HHVHH.", "......."})},
        {"three V above an H",
         {". V .", ". V .", ". V .", ". H .", ". . ."},
         Lines({".V.", ".V.", ".V.", ".X.", "..."})},
        {"a V converted earlier counts as crossing road",
         {". . . . . . .", ". H H H V V .", ". . . . . . ."},
         Lines({".......", ".HHHXX.", "......."})},
        {"walk order: a V is tested before its neighbour converts",
         {". . . . . . .", ". V V H H H .", ". . . . . . ."},
         Lines({".......", ".VXHHH.", "......."})},
        {"crossroads in the text count as crossing roads",
         {". . . . . .", ". X X X V .", ". . . . . ."},
         Lines({"......", ".XXXX.", "......"})},
        {"extension tiles count as crossing roads",
         {". . .", "V H H", ". . ."},
         Lines({"...", "XHH", "..."})},
        {"a V beside V tiles stays",
         {". . . . .", "V V V V .", ". . . . ."},
         Lines({".....", "VVVV.", "....."})},
    };
    for (const Case& c : cases) {
        const LevelGrid grid = Grid(c.rows);
        const RoadNetwork network = RoadNetwork::Build(grid, false);
        // BoardSize leaves out the extension, so these corners cut the picture to the cells of the
        // text.
        const GridPos size = network.BoardSize();
        std::string board = DumpRoads(network, {0, 0}, {size.x - 1, size.y - 1});
        // Border tiles are not roads; the table looks at road types only.
        for (char& ch : board)
            if (ch == '#') ch = '.';
        EXPECT_EQ(board, c.expected) << c.name;
    }
}

TEST(RoadNetworkTest, CrossroadsOnTheEdgeExtendAsCrossroadsAndStraightRoadsOnlyAlongThemselves) {
    const RoadNetwork network = RoadNetwork::Build(Grid({
                                                       ". . .",
                                                       "X H .",
                                                       "V . .",
                                                   }),
                                                   false);
    // X extends left (ten X tiles); the V on the left edge extends only down.
    EXPECT_EQ(network.ListExtendTile().size(), 20u);
    EXPECT_EQ(network.GetRoadTile({-10, 1})->roadType, "X");
    // (-11, 1) is one step past the tenth extension tile and (-1, 0) lies beside the V, across its
    // direction. Neither counts as a road.
    EXPECT_FALSE(network.IsRoad({-11, 1}));
    EXPECT_FALSE(network.IsRoad({-1, 0}));
    EXPECT_EQ(network.GetRoadTile({0, -10})->roadType, "V");
    // The dot at (2, 1) shows that an H ending inside the board gets no border at its open end,
    // while the cells above and below it do.
    EXPECT_EQ(DumpRoads(network, {-3, -2}, {2, 2}),
              Lines({"#####.", "xxxXH.", "###V#.", "..#v#.", "..#v#."}));
    // The minimum is the tenth extension tile at -10 plus one border cell, on both axes.
    EXPECT_EQ(network.ExtendBounds().min, GridPos(-11, -11));
    EXPECT_EQ(network.ExtendBounds().max, GridPos(1, 2));
    // Crossroads show no lines, whatever lies around them.
    EXPECT_EQ(DumpLines(network, {-1, 0}, {1, 1}), Lines({"000", ".0."}));
}

TEST(RoadNetworkTest, StraightRoadsShowSideLinesTowardsNeighbouringRoadsOnly) {
    const RoadNetwork network = RoadNetwork::Build(Grid({
                                                       ". . . .",
                                                       ". V V .",
                                                       "H H H H",
                                                       ". V . .",
                                                       ". . . .",
                                                   }),
                                                   false);
    // One road above and one below are too few for a crossroads, so this tile stays H and keeps
    // its lines.
    EXPECT_EQ(network.GetRoadTile({1, 2})->roadType, "H");
    // C is hexadecimal for up plus down: (1, 2) meets a V on both sides, while (2, 2) has one
    // above only, hence 4. The two V at y = 3 face each other with 1 and 2. They show no line
    // towards the H below, because it lies along their own direction.
    EXPECT_EQ(DumpLines(network, {-1, 0}, {4, 4}), Lines({"......", "..12..", "00C400", "..0...", "......"}));
}

TEST(RoadNetworkTest, AdjacentCrosswalksHideTheLineBetweenThemOnlyOnPedestrianLevels) {
    const LevelGrid grid = Grid({". . . .", ". CW-V CW-V V", ". . . ."});
    // The second argument of Build marks a pedestrian level. Without it the tiles at x = 1, 2, 3
    // show 1, 3, 2. With it the line shared by the two crosswalks goes on both tiles, so 1 becomes
    // 0 and 3 becomes 1, while the line between x = 2 and the plain V stays.
    EXPECT_EQ(DumpLines(RoadNetwork::Build(grid, false), {0, 1}, {3, 1}), ".132\n");
    EXPECT_EQ(DumpLines(RoadNetwork::Build(grid, true), {0, 1}, {3, 1}), ".012\n");
}

TEST(RoadNetworkTest, BorderTilesJoinPerpendicularWallsIntoCorners) {
    const RoadNetwork network = RoadNetwork::Build(Grid({
                                                       "V . .",
                                                       "X H H",
                                                   }),
                                                   false);
    // The four cells diagonal to the X touch roads on two sides at right angles. Their walls read
    // 0 because a corner piece takes the place of both.
    EXPECT_EQ(DumpBorders(network, {-2, -1}, {3, 2}), Lines({".1.2..", "80.088", "......", "40.044"}));
    // (-1, 1) has the V on its right and the extension below; right plus down gives corner bit 2,
    // the piece towards (1, -1).
    EXPECT_EQ(DumpCorners(network, {-2, -1}, {3, 2}), Lines({".0.0..", "02.400", "......", "01.800"}));
}

TEST(RoadNetworkTest, ResolveBorderCornersTable) {
    enum { R = 1, L = 2, U = 4, D = 8 };
    struct Case {
        int walls;
        int corners;
        int hidden;
    };
    // Corner bits are 1 for (1, 1), 2 for (1, -1), 4 for (-1, -1) and 8 for (-1, 1), unlike the
    // order of the wall bits. One wall can serve two corners: right, up and down give corners 1
    // and 2 and hide all three walls. Opposite walls form no pair and stay.
    const std::vector<Case> cases = {
        {0, 0, 0},
        {R, 0, 0},
        {R | U, 1, R | U},
        {R | D, 2, R | D},
        {L | D, 4, L | D},
        {L | U, 8, L | U},
        {L | R, 0, 0},
        {U | D, 0, 0},
        {R | U | D, 1 | 2, R | U | D},
        {R | L | U | D, 15, 15},
    };
    for (const Case& c : cases) {
        // Bit i becomes entry i, so callers have to pass the walls in the order right, left, up,
        // down.
        std::array<bool, 4> walls{};
        for (int i = 0; i < 4; ++i)
            walls[i] = (c.walls >> i) & 1;
        const BorderCorners result = RoadNetwork::ResolveBorderCorners(walls);
        int corners = 0, hidden = 0;
        for (int i = 0; i < 4; ++i) {
            corners |= result.corners[i] << i;
            hidden |= result.hiddenBorders[i] << i;
        }
        EXPECT_EQ(corners, c.corners) << "walls " << c.walls;
        EXPECT_EQ(hidden, c.hidden) << "walls " << c.walls;
    }
}

TEST(RoadNetworkTest, BoardWithoutRoadLeavingItHasNoExtensionAndNoBorders) {
    const RoadNetwork network = RoadNetwork::Build(Grid({". . .", ". H .", ". . ."}), false);
    // The H at (1, 1) touches no edge of the 3 by 3 board. With no extension, even an existing
    // road gets no border tiles.
    EXPECT_TRUE(network.ListExtendTile().empty());
    EXPECT_TRUE(network.ListEmptyTile().empty());
    EXPECT_TRUE(network.ExtendBounds().IsEmpty());
    EXPECT_EQ(network.RoadCount(), 1u);
}

TEST(RoadNetworkTest, InvalidRoadTypesStopAtTheExtensionStepKeepingTheTilesMade) {
    struct Case {
        LevelGrid grid;
        std::string message;
    };
    // The road type is the text after the last dash, so C-L-S-VX reports VX. An empty text differs
    // from the "." of a free cell: it does make a tile, and the message then ends with an empty
    // type.
    const std::vector<Case> cases = {
        {{{"H", ""}}, "GetListDirection: invalid roadType: "},
        {{{"H", "HV"}}, "GetListDirection: invalid roadType: HV"},
        {{{"C-L-S-VX"}}, "GetListDirection: invalid roadType: VX"},
        {{{"HVX"}}, "GetListDirection: invalid roadType: HVX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { RoadNetwork::Build(c.grid, false); }), c.message);

    // Placed by hand, because a Build that throws returns no network whose tiles could be counted.
    RoadNetwork network({2, 1});
    network.CreateRoadTile("H", {0, 0});
    network.CreateRoadTile("", {1, 0});
    EXPECT_EQ(ErrorOf([&] { network.ExtendRoadTile(); }), "GetListDirection: invalid roadType: ");
    EXPECT_EQ(network.RoadCount(), 12u); // both board tiles and the ten made to the left of the first
}

TEST(RoadNetworkTest, ASecondTileInACellIsAnError) {
    RoadNetwork network({3, 3});
    network.CreateRoadTile("H", {1, 1});
    EXPECT_EQ(ErrorOf([&] {
                  network.CreateRoadTile("C-L-S-H", {1, 1});
              }),
              "CreateRoadTile: invalid gridPos: (1, 1)");
    EXPECT_EQ(network.GetRoadTile({1, 1})->cellData, "H");
    // A row longer than the first puts road cells beyond the board, where extensions meet them.
    EXPECT_EQ(ErrorOf([] {
                  // The first row sets the board width to 1, so the H at (0, 0) is on the right
                  // edge too. Its extension starts at (1, 0), where the longer row has already put
                  // a tile.
                  RoadNetwork::Build(Grid({"H", "H H H"}), false);
              }),
              "CreateRoadTile: invalid gridPos: (1, 0)");
}

TEST(RoadNetworkTest, Queries) {
    RoadNetwork network = RoadNetwork::Build(Grid({
                                                 ". . . .",
                                                 ". V V .",
                                                 "H H X H",
                                                 ". V . .",
                                                 ". . . .",
                                             }),
                                             false);
    EXPECT_TRUE(network.IsRoad({2, 2}, "H")); // crossroads count for every type
    EXPECT_TRUE(network.IsRoad({2, 2}, "V"));
    EXPECT_TRUE(network.IsRoad({0, 2}, "H"));
    EXPECT_FALSE(network.IsRoad({0, 2}, "V"));
    EXPECT_FALSE(network.IsRoad({0, 0}, "H"));
    EXPECT_TRUE(network.IsRoad({-10, 2}));
    EXPECT_TRUE(network.IsRoadNeighborTile({0, 1}));
    EXPECT_FALSE(network.IsRoadNeighborTile({3, 0}));
    // The walk goes from road to road whatever their type: through the X and over the board edge
    // to the last extension tile, x = 3 + 10 = 13. If the first step finds no road, the start
    // comes back, as for (1, 3) going up.
    EXPECT_EQ(network.GetStraightEndGrid({1, 2}, {1, 0}), GridPos(13, 2));
    EXPECT_EQ(network.GetStraightEndGrid({1, 3}, {0, 1}), GridPos(1, 3));
    EXPECT_EQ(network.GetStraightEndGrid({1, 3}, {0, -1}), GridPos(1, 1));
    EXPECT_TRUE(RoadNetwork::IsInsideBoard({0, 0}, {4, 5}));
    EXPECT_TRUE(RoadNetwork::IsInsideBoard({3, 4}, {4, 5}));
    EXPECT_FALSE(RoadNetwork::IsInsideBoard({4, 4}, {4, 5}));
    EXPECT_FALSE(RoadNetwork::IsInsideBoard({0, -1}, {4, 5}));

    // Reset must drop extension tiles, border tiles and bounds as well, or a reused network would
    // mix two levels.
    network.Reset({2, 2});
    EXPECT_EQ(network.RoadCount(), 0u);
    EXPECT_TRUE(network.ListEmptyTile().empty());
    EXPECT_TRUE(network.ExtendBounds().IsEmpty());
}

TEST(RoadNetworkTest, TilesFarOffTheBoardAreFoundAndEarlierTilesKeepTheirPlace) {
    RoadNetwork network({2, 2});
    // These references are held while more tiles are added, so the storage must not move its
    // elements when it grows.
    const RoadCell& first = network.CreateRoadTile("H", {0, 0});
    const RoadCell& far = network.CreateRoadTile("V", {-100, 60});
    network.CreateRoadTile("X", {40, -30});
    EXPECT_EQ(&first, network.GetRoadTile({0, 0}));
    EXPECT_EQ(&far, network.GetRoadTile({-100, 60}));
    EXPECT_EQ(network.GetRoadTile({40, -30})->roadType, "X");
    // Null covers both a free cell on the board and a cell beyond all tiles made so far.
    EXPECT_EQ(network.GetRoadTile({1, 0}), nullptr);
    EXPECT_EQ(network.GetRoadTile({-1000, 0}), nullptr);
    EXPECT_EQ(ErrorOf([&] {
                  network.CreateRoadTile("H", {-100, 60});
              }),
              "CreateRoadTile: invalid gridPos: (-100, 60)");
    EXPECT_EQ(network.RoadCount(), 3u);
}

TEST(RoadNetworkTest, ACopyFindsItsOwnTilesAfterTheOriginalIsGone) {
    // On the heap, the original can be destroyed while both copies live on. A copied lookup still
    // pointing at the original's tiles would then read freed memory.
    auto original = std::make_unique<RoadNetwork>(RoadNetwork::Build(Grid({"H H"}), false));
    RoadNetwork copy(*original);
    RoadNetwork assigned;
    assigned = *original;
    original.reset();
    for (const RoadNetwork* network : {&copy, &assigned}) {
        ASSERT_NE(network->GetRoadTile({1, 0}), nullptr);
        EXPECT_EQ(network->GetRoadTile({1, 0})->Name(), "RoadTile_1_0");
        EXPECT_EQ(network->GetRoadTile({-9, 0})->Name(), "ExtendTile_-9_0");
        EXPECT_EQ(network->GetRoadTile({1, 1}), nullptr);
    }
    // The moved-to network keeps the tiles where they were made.
    const RoadCell* tile = copy.GetRoadTile({1, 0});
    const RoadNetwork moved(std::move(copy));
    EXPECT_EQ(moved.GetRoadTile({1, 0}), tile);
}

TEST(RoadNetworkTest, CellCentresAreCentredOnTheBoard) {
    // A cell is one unit wide and its centre is x - (width - 1) / 2, likewise for y: 0 - 2.5 =
    // -2.5 and 7 - 3.5 = 3.5. Cells off the board follow the same formula, so x = -1 on width 5
    // gives -3.
    EXPECT_EQ(RoadNetwork::CalculatePosition(0, 7, {6, 8}), glm::vec3(-2.5f, 3.5f, 0.0f));
    EXPECT_EQ(RoadNetwork::CalculatePosition(5, 0, {6, 8}), glm::vec3(2.5f, -3.5f, 0.0f));
    EXPECT_EQ(RoadNetwork::CalculatePosition(-1, 2, {5, 5}), glm::vec3(-3.0f, 0.0f, 0.0f));
}

} // namespace
} // namespace traffic_escape_test
