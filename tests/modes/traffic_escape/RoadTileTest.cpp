/*
 * Checks how a RoadTile in a scene shows and hides its child pieces: lines, walls, corners and the
 * crosswalk. MakeTile builds a tile by hand, the test sets its state through Init, SetWalls or
 * ApplyRoadCell, and the result is read back from the active flags of the pieces. Later tests feed
 * in cells of a real RoadNetwork, so the scene side and the grid side have to agree on directions
 * and corner order. Init comes before ApplyRoadCell, and UpdateBorderCorners runs once the walls
 * are set.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "modes/traffic_escape/RoadNetwork.h"
#include "modes/traffic_escape/RoadTile.h"
#include "tests/support/SceneFixture.h"

namespace traffic_escape_test {
namespace {

using Zarvo::TrafficEscape::BorderCorners;
using Zarvo::TrafficEscape::GridPos;
using Zarvo::TrafficEscape::RoadCell;
using Zarvo::TrafficEscape::RoadCorner;
using Zarvo::TrafficEscape::RoadNetwork;
using Zarvo::TrafficEscape::RoadTile;
using Zarvo::TrafficEscape::RoadTileKind;

// The order gives the mask bits: right 1, left 2, up 4, down 8. It has to match the array order of
// RoadNetwork::ResolveBorderCorners, which one test compares with the tile.
const std::array<GridPos, 4> DIRECTIONS{GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}};
// Entries run from firstQuarter to fourthQuarter, so bit 1 of a corner mask is the piece at (1,
// -1).
const std::array<GridPos, 4> DIAGONALS{GridPos{1, 1}, GridPos{1, -1}, GridPos{-1, -1}, GridPos{-1, 1}};

// A road tile like its template: lines and walls shown, corner pieces hidden, a crosswalk.
class RoadTileTest : public testsupport::SceneTest {
protected:
    RoadTile* MakeTile(bool crosswalkShown = true) {
        engine::GameObject* root = scene->CreateGameObject("RoadTile");
        RoadTile* tile = root->AddComponent<RoadTile>();
        // Pieces are children of the tile's root and start in the state given, so a test can tell
        // a piece that was changed from one left alone.
        const auto piece = [&](const char* name, bool active) {
            engine::GameObject* o = scene->CreateGameObject(name, root->transform());
            o->SetActive(active);
            return engine::Handle<engine::GameObject>(o);
        };
        tile->borderRight = piece("borderRight", true);
        tile->borderLeft = piece("borderLeft", true);
        tile->borderUp = piece("borderUp", true);
        tile->borderDown = piece("borderDown", true);
        tile->lineRight = piece("lineRight", true);
        tile->lineLeft = piece("lineLeft", true);
        tile->lineUp = piece("lineUp", true);
        tile->lineDown = piece("lineDown", true);
        tile->crosswalk = piece("crosswalk", crosswalkShown);
        engine::Handle<RoadCorner>* quarters[] = {&tile->firstQuarter, &tile->secondQuarter,
                                                  &tile->thirdQuarter, &tile->fourthQuarter};
        // Corners start hidden; a corner seen later was therefore shown by the code under test.
        for (auto* quarter : quarters) {
            engine::GameObject* o = scene->CreateGameObject("quarter", root->transform());
            o->SetActive(false);
            *quarter = o->AddComponent<RoadCorner>();
        }
        return tile;
    }
    // Sets all four walls, also switching off those missing from the mask, so an earlier state
    // does not leak into the next step.
    static void SetWalls(RoadTile* tile, int mask) {
        for (int i = 0; i < 4; ++i)
            tile->GetBorder(DIRECTIONS[i])->SetActive((mask >> i) & 1);
    }
    // Reads each piece's own active flag back into the bit order of SetWalls.
    static int Walls(const RoadTile* tile) {
        int mask = 0;
        for (int i = 0; i < 4; ++i)
            mask |= RoadTile::IsBorderActive(tile->GetBorder(DIRECTIONS[i])) << i;
        return mask;
    }
    static int Corners(const RoadTile* tile) {
        int mask = 0;
        for (int i = 0; i < 4; ++i)
            mask |= RoadTile::IsBorderActive(tile->GetCorner(DIAGONALS[i])) << i;
        return mask;
    }
};

// Lines and walls answer to the four straight steps, corners to the four diagonal ones. Anything
// else gives null, and IsBorderActive takes null as not shown, so a lookup can be passed on
// unchecked.
TEST_F(RoadTileTest, PiecesAreFoundByUnitStepOnly) {
    RoadTile* tile = MakeTile();
    EXPECT_EQ(tile->GetLine({1, 0}), tile->lineRight.Get());
    EXPECT_EQ(tile->GetLine({0, -1}), tile->lineDown.Get());
    EXPECT_EQ(tile->GetBorder({-1, 0}), tile->borderLeft.Get());
    EXPECT_EQ(tile->GetCorner({-1, 1}), tile->fourthQuarter->gameObject());
    EXPECT_EQ(tile->GetLine({2, 0}), nullptr);
    EXPECT_EQ(tile->GetBorder({1, 1}), nullptr);
    EXPECT_EQ(tile->GetCorner({1, 0}), nullptr);
    EXPECT_FALSE(RoadTile::IsBorderActive(nullptr));
}

TEST_F(RoadTileTest, CrosswalkShowsExactlyOnCrosswalkCellsWhenTheModeAsksForIt) {
    struct Case {
        const char* cellData;
        const char* roadType;
        bool isShowCrosswalk;
        bool templateShown;
        bool shown;
        float rotationZ;
    };
    // With the flag set, the cell text decides: "CW-" shows the crosswalk and other texts hide it,
    // whatever the template had. CW-H turns it by 90 degrees, CW-V leaves it at 0. With the flag
    // off, neither the state nor the rotation is touched, even for CW-H.
    const Case cases[] = {
        {"CW-H", "H", true, false, true, 90.0f},  {"CW-V", "V", true, false, true, 0.0f},
        {"H", "H", true, true, false, 0.0f},      {"C-L-S-H", "H", true, true, false, 0.0f},
        {"CW-H", "H", false, false, false, 0.0f}, // other modes keep the template's state
        {"H", "H", false, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        RoadTile* tile = MakeTile(c.templateShown);
        tile->Init(c.cellData, c.roadType, {2, 3}, c.isShowCrosswalk);
        EXPECT_EQ(tile->cellData, c.cellData);
        EXPECT_EQ(tile->roadType, c.roadType);
        EXPECT_EQ(tile->gridPos, GridPos(2, 3));
        EXPECT_EQ(tile->crosswalk->activeSelf(), c.shown) << c.cellData << " " << c.isShowCrosswalk;
        EXPECT_NEAR(tile->crosswalk->transform()->localEulerAngles().z, c.rotationZ, 1e-3f) << c.cellData;
    }
}

TEST_F(RoadTileTest, PerpendicularWallPairsBecomeCornerPieces) {
    // Runs through all 16 wall masks and holds the tile against the network's own rule. Each round
    // needs a fresh tile, because UpdateBorderCorners changes the walls it reads.
    for (int walls = 0; walls < 16; ++walls) {
        RoadTile* tile = MakeTile();
        SetWalls(tile, walls);
        tile->UpdateBorderCorners();
        std::array<bool, 4> wallArray{};
        for (int i = 0; i < 4; ++i)
            wallArray[i] = (walls >> i) & 1;
        const BorderCorners expected = RoadNetwork::ResolveBorderCorners(wallArray);
        int expectedWalls = walls, expectedCorners = 0;
        for (int i = 0; i < 4; ++i) {
            // Walls used by a corner go away and the rest must stay. For mask 7 (right, left, up)
            // all three are hidden and corners 1 and 8 appear.
            if (expected.hiddenBorders[i]) expectedWalls &= ~(1 << i);
            expectedCorners |= expected.corners[i] << i;
        }
        EXPECT_EQ(Walls(tile), expectedWalls) << "walls " << walls;
        EXPECT_EQ(Corners(tile), expectedCorners) << "walls " << walls;
    }
    // Right and up: the (1, 1) piece replaces both; right alone keeps its wall.
    RoadTile* tile = MakeTile();
    SetWalls(tile, 1 | 4);
    tile->UpdateBorderCorners();
    EXPECT_TRUE(tile->firstQuarter->gameObject()->activeSelf());
    EXPECT_EQ(Walls(tile), 0);
    // The set holds the walls that the corner replaced, here right and up.
    EXPECT_EQ(tile->disableBorderSet.size(), 2u);
}

TEST_F(RoadTileTest, ShownCornerLinksItsBorder) {
    RoadTile* tile = MakeTile();
    RoadCorner* corner = tile->firstQuarter.Get();
    engine::GameObject* quarterPiece = scene->CreateGameObject("linkQuarter", corner->transform());
    engine::GameObject* linkBorder = scene->CreateGameObject("linkBorder", tile->transform());
    linkBorder->SetActive(false);
    engine::GameObject* replaced = scene->CreateGameObject("replaced", tile->transform());
    // The corner gets one border to show and one to hide, and both start in the opposite state, so
    // any change is visible.
    corner->linkQuarter = quarterPiece;
    corner->linkBorder = linkBorder;
    corner->disableBorders = {engine::Handle<engine::GameObject>(replaced)};

    // Quarter hidden: nothing changes.
    SetWalls(tile, 1);
    tile->UpdateBorderCorners();
    EXPECT_FALSE(linkBorder->activeSelf());
    EXPECT_TRUE(replaced->activeSelf());

    // Adding the upper wall completes the pair, so the first quarter appears. That switches
    // linkBorder on and the listed border off.
    SetWalls(tile, 1 | 4);
    tile->UpdateBorderCorners();
    EXPECT_TRUE(linkBorder->activeSelf());
    EXPECT_FALSE(replaced->activeSelf());
}

TEST_F(RoadTileTest, DoubleCrosswalkOnlyHidesLinesOnPedestrianLevels) {
    RoadTile* tile = MakeTile();
    RoadTile* crosswalkNeighbour = MakeTile();
    RoadTile* plainNeighbour = MakeTile();
    tile->Init("CW-V", "V", {1, 1}, true);
    crosswalkNeighbour->Init("CW-V", "V", {2, 1}, true);
    plainNeighbour->Init("V", "V", {0, 1}, true);

    // Hiding a line takes two crosswalk tiles and the pedestrian flag. This call lacks the flag
    // and the next one lacks the second crosswalk; the third repeats the first with the flag on,
    // and only then does the line go.
    tile->CheckDoubleCrosswalk(tile->lineRight.Get(), crosswalkNeighbour, false);
    EXPECT_TRUE(tile->lineRight->activeSelf());
    tile->CheckDoubleCrosswalk(tile->lineLeft.Get(), plainNeighbour, true);
    EXPECT_TRUE(tile->lineLeft->activeSelf());
    tile->CheckDoubleCrosswalk(tile->lineRight.Get(), crosswalkNeighbour, true);
    EXPECT_FALSE(tile->lineRight->activeSelf());
    // Never shows a line.
    tile->lineUp->SetActive(false);
    tile->CheckDoubleCrosswalk(tile->lineUp.Get(), plainNeighbour, true);
    EXPECT_FALSE(tile->lineUp->activeSelf());
}

TEST_F(RoadTileTest, ApplyRoadCellCopiesTheNetworksPieces) {
    const RoadNetwork network = RoadNetwork::Build(
        {{".", ".", ".", "."}, {".", "V", "V", "."}, {"H", "H", "H", "H"}, {".", ".", ".", "."}}, false);
    RoadTile* road = MakeTile();
    // The H at (1, 1) has a V above and no road below, so of the four lines the template shows
    // only the upper one may remain.
    const RoadCell& cell = *network.GetRoadTile({1, 1});
    road->Init(cell.cellData, cell.roadType, cell.gridPos, false);
    road->ApplyRoadCell(cell);
    EXPECT_EQ(road->roadType, "H");
    EXPECT_FALSE(road->lineRight->activeSelf());
    EXPECT_FALSE(road->lineLeft->activeSelf());
    EXPECT_TRUE(road->lineUp->activeSelf());
    EXPECT_FALSE(road->lineDown->activeSelf());

    // A border tile whose neighbours to the right and below are roads.
    const RoadCell* border = nullptr;
    // Border tiles are kept in a list of their own, so the tile is searched by position. The
    // pointer stays good because the network is const and outlives its use.
    for (const RoadCell& b : network.ListEmptyTile())
        if (b.gridPos == GridPos{0, 2}) border = &b;
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(border->kind, RoadTileKind::Border);
    RoadTile* borderTile = MakeTile();
    borderTile->Init(border->cellData, border->roadType, border->gridPos, false);
    borderTile->ApplyRoadCell(*border);
    // ApplyRoadCell sets the plain walls, right and down. Turning that pair into a corner is left
    // to UpdateBorderCorners, which therefore has to run afterwards.
    EXPECT_EQ(Walls(borderTile), 1 | 8);
    borderTile->UpdateBorderCorners();
    EXPECT_EQ(Walls(borderTile), 0);
    EXPECT_EQ(Corners(borderTile), 2); // (1, -1)
}

TEST_F(RoadTileTest, CrossroadsMadeFromACrosswalkRoadKeepTheCrosswalkOfTheTextsType) {
    const RoadNetwork network = RoadNetwork::Build(
        {{".", ".", "."}, {".", "V", "."}, {".", "V", "."}, {".", "V", "."}, {"H", "CW-H", "H"}}, true);
    // Three V above the CW-H turn it into X, while roadTypeText still holds the H of the level
    // text.
    const RoadCell& cell = *network.GetRoadTile({1, 0});
    ASSERT_EQ(cell.roadType, "X");
    ASSERT_EQ(cell.roadTypeText, "H");
    RoadTile* tile = MakeTile(false);
    // Init gets the text's type, because X gives the crosswalk no direction. ApplyRoadCell must
    // follow, since Init stores the type it is given and would otherwise put H back over X.
    tile->Init(cell.cellData, cell.roadTypeText, cell.gridPos, true);
    tile->ApplyRoadCell(cell);
    EXPECT_TRUE(tile->crosswalk->activeSelf());
    EXPECT_NEAR(tile->crosswalk->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(tile->roadType, "X");
    // As an H this tile would show a line towards the V above; a crossroads shows none.
    for (const GridPos& d : DIRECTIONS)
        EXPECT_FALSE(tile->GetLine(d)->activeSelf());
}

} // namespace
} // namespace traffic_escape_test
