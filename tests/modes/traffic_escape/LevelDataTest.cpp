/*
 * Builds Traffic Escape levels from short CSV grids and pins either the exact error text or the
 * objects that come out. Read() chains the text parser and LevelData::TryBuild, and two parameter
 * tables feed it: one of faulty texts with their messages, one of valid texts with a check to run
 * on the built level. Single tests cover the throwing Build, a row cut short by the marker, cars
 * that have already left and the mapping from flags and game mode to a context. In the grids x
 * counts from the left and y from the bottom, so the first text row has the highest y.
 */
#include "modes/traffic_escape/LevelData.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelText.h"

namespace {

using namespace Zarvo::TrafficEscape;

// The pedestrian argument sets three flags together, as a pedestrian level needs the walkers, the
// level type and the crosswalks at once. The isCarAlreadyOut callback stays at its default; the
// test that needs it sets it afterwards.
LevelBuildContext Context(bool obstacle = false, bool pedestrian = false, bool trafficLight = false) {
    LevelBuildContext context;
    context.isCreateObstacle = obstacle;
    context.isCreatePedestrian = pedestrian;
    context.isPedestrianLevel = pedestrian;
    context.isShowCrosswalk = pedestrian;
    context.isCreateTrafficLight = trafficLight;
    return context;
}

// The result holds either levelData or an error text, so callers test has_value() before they
// dereference it. The level name is the same for all cases.
LevelBuildResult Read(const std::string& text, const LevelBuildContext& context = Context()) {
    return LevelData::TryBuild(LevelText::GetDataLevelFromCsv(text), "L1", context);
}

// n cells of code across one row, or n rows of one cell.
std::string Across(int n, const std::string& code) {
    // The row starts with one cell and the loop adds n - 1 more, so n must be at least 1:
    // Across(65, "H") gives 65 cells and 64 commas.
    std::string row = code;
    for (int i = 1; i < n; ++i)
        row += "," + code;
    // The marker line ends the grid. Rows after it are not read, which is why "---\nH,H" counts as
    // a board of (0, 0).
    return row + "\n---";
}
std::string Down(int n, const std::string& code) {
    std::string rows;
    for (int i = 0; i < n; ++i)
        rows += code + "\n";
    // Each row already ends in a newline, so the marker follows directly. One more newline would
    // leave an empty line, which is read as a row whose cell has an empty road type.
    return rows + "---";
}

// Invalid level text: the exact message of the first fault the build meets, and no board.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    LevelBuildContext context;
    std::string message;
};

// Carries only the parameter type. The test body and the table are tied to each other through this
// class name.
class TrafficEscapeLevelDataError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TrafficEscapeLevelDataError, StopsWithTheCheckAndTheValue) {
    const LevelBuildResult result = Read(GetParam().text, GetParam().context);
    // A non-fatal check, so that when a board does come out, the comparison of the message below
    // still runs and shows what was reported.
    EXPECT_FALSE(result.levelData.has_value());
    EXPECT_EQ(result.error, GetParam().message);
}

// Positions in the messages are (x, y) with y from the bottom. In TurnWithoutCrossroads the car
// starts at (0, 0), finds no crossroads at (1, 0) or (2, 0) and reaches the roadless (3, 0). In
// FirstRoadFaultInWalkOrder HV stands at (1, 1) and VX at (0, 0), and HV is reported because the
// top row is walked first. A lone dash splits into two empty tokens, hence the empty value after
// the colon. Text is upper-cased before it is quoted, so the v after the control byte comes back
// as V, while the escapes keep their lower-case digits.
const ErrorCase ERROR_CASES[] = {
    {"EmptyCellIsAnEmptyRoadType", "H,,H\n---", Context(), "GetListDirection: invalid roadType: "},
    {"EmptyLineBeforeMarker", "H,H\n\n---", Context(), "GetListDirection: invalid roadType: "},
    {"RoadTypeHV", "H,HV\n---", Context(), "GetListDirection: invalid roadType: HV"},
    {"RoadTypeVX", "C-L-S-VX,H\n---", Context(), "GetListDirection: invalid roadType: VX"},
    {"RoadTypeHVX", "HVX\n---", Context(), "GetListDirection: invalid roadType: HVX"},
    {"DashAloneIsTwoEmptyTokens", "H,-\n---", Context(), "GetListDirection: invalid roadType: "},
    {"VehicleFacing", "H,C-Q-S-H\n---", Context(), "GetObjDirection: invalid objDirection: Q"},
    {"BarrierDirection", "BR-O-Q-3-H,H\n---", Context(), "GetObjDirection: invalid objDirection: Q"},
    {"HouseFacing", "HO-Z,H\n---", Context(), "GetObjDirection: invalid objDirection: Z"},
    {"FireTruckFacing", "FT-W-S-H,H\n---", Context(), "GetObjDirection: invalid objDirection: W"},
    {"VehicleWithoutMoveCode", "H,C-L\n---", Context(), "CreateVehicle: invalid cellData: C-L"},
    {"FireTruckWithoutMoveCode", "FT-L,H\n---", Context(), "CreateFireTruck: invalid cellData: FT-L"},
    {"HouseWithoutFacing", "HO,H\n---", Context(), "CreateHouse: invalid cellData: HO"},
    {"BarrierWithoutDirection", "BR-O,H\n---", Context(), "CreateBarrier: invalid cellData: BR-O"},
    {"BarrierWithoutSize", "BR-O-R,H\n---", Context(), "SetBarrierDataInfo: invalid cellData: BR-O-R"},
    {"BarrierSizeNotDecimal", "BR-O-R-3A,H\n---", Context(), "SetBarrierDataInfo: invalid size: 3A"},
    {"BarrierSizeZero", "BR-C-R-0,H\n---", Context(), "SetBarrierDataInfo: invalid size: 0"},
    {"PedestrianIdNotDecimal", "P-A-S,H\n---", Context(false, true), "CreatePedestrian: invalid id: A"},
    {"PedestrianWithoutEnd", "P-1,H\n---", Context(false, true), "CreatePedestrian: invalid cellData: P-1"},
    {"PedestrianWithoutFinish", "P-1-S,H\n---", Context(false, true),
     "CreatePedestrian: invalid pedestrianWalk: 1"},
    {"PedestrianWalkNotStraight", "P-4-S,H\nH,P-4-F\n---", Context(false, true),
     "CreatePedestrian: invalid pedestrianWalk: 4"},
    {"PedestrianWalkCrossingNoRoad", "P-2-S,0,P-2-F\nH,H,H\n---", Context(false, true),
     "CreatePedestrian: invalid pedestrianWalk: 2"},
    {"TrafficLightWithoutLaneCover", "TL-L,H\n---", Context(false, false, true),
     "CreateTrafficLight: invalid cellData: TL-L"},
    {"VehicleWithoutRoad", "0,0\nC-R-S,H\n---", Context(), "GetMovePath: invalid gridPos: (0, 0)"},
    {"ObstacleWithoutRoad", "H,O\n---", Context(true), "GetMovePath: invalid gridPos: (1, 0)"},
    // No crossroads ahead: the route runs onto the first cell without road.
    {"TurnWithoutCrossroads", "C-R-L-H,H,H,0\n---", Context(), "GetMovePath: invalid gridPos: (3, 0)"},
    {"NoBoard", "---\nH,H", Context(), "CreateLevelStructure: invalid boardSize: (0, 0)"},
    {"WiderThanTheLargestBoard", Across(65, "H"), Context(),
     "CreateLevelStructure: invalid boardSize: (65, 1)"},
    {"TallerThanTheLargestBoard", Down(65, "V"), Context(),
     "CreateLevelStructure: invalid boardSize: (1, 65)"},
    // Values come from a file: quoted without control bytes, and short.
    {"ControlBytesAreEscaped", "H,C-\x1b[2J\x07v-S-H\n---", Context(),
     "GetObjDirection: invalid objDirection: \\x1b[2J\\x07V"},
    {"LongValueIsCut", "H,C-" + std::string(100, 'L') + "-S-H\n---", Context(),
     "GetObjDirection: invalid objDirection: " + std::string(64, 'L') + "..."},
    // Object faults are met while the grid is walked, before the roads are extended.
    {"ObjectFaultBeforeRoadFault", "HV,C-Q-S-H\n---", Context(), "GetObjDirection: invalid objDirection: Q"},
    {"FirstRoadFaultInWalkOrder", "H,HV\nVX,H\n---", Context(), "GetListDirection: invalid roadType: HV"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrafficEscapeLevelDataError, ::testing::ValuesIn(ERROR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Build and TryBuild must report a fault in the same words, one as a LevelError and the other in
// the result. The text repeats a facing fault from the table.
TEST(TrafficEscapeLevelData, BuildThrowsTheSameMessage) {
    try {
        LevelData::Build(LevelText::GetDataLevelFromCsv("H,C-Q-S-H\n---"), "L1", Context());
        // Reached only if Build returns normally; without it a Build that stopped throwing would
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const LevelError& error) {
        // what() returns a C string, so the contents have to be compared; EXPECT_EQ on two char
        // pointers would compare addresses.
        EXPECT_STREQ(error.what(), "GetObjDirection: invalid objDirection: Q");
    }
}

TEST(TrafficEscapeLevelData, RoadRunningIntoALongerRowIsAnError) {
    // The first row keeps one cell, so the board is one cell wide; the second row's extra cell stands
    // where the first road's extension would go.
    const LevelBuildResult result = Read("H,---\nH,H\n---");
    EXPECT_FALSE(result.levelData.has_value());
    // Only the position is matched, so the check that reports it may change without breaking this
    // test. The full error is printed on failure.
    EXPECT_NE(result.error.find("invalid gridPos: (1, 0)"), std::string::npos) << result.error;
}

// Valid cells: what each cell code of the format makes, in the context given.
struct KindCase {
    const char* name;
    std::string text;
    LevelBuildContext context;
    // Must return void, because the ASSERT macros inside the lambdas use a plain return. A failed
    // ASSERT therefore leaves only the lambda, not the test that called it.
    std::function<void(const LevelData&)> check;
};

class TrafficEscapeLevelDataKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(TrafficEscapeLevelDataKind, MakesTheCellsObjects) {
    const LevelBuildResult result = Read(GetParam().text, GetParam().context);
    // Has to be fatal: the next line dereferences levelData, which is empty when the build failed.
    ASSERT_TRUE(result.levelData.has_value()) << result.error;
    GetParam().check(*result.levelData);
}

// Looks a cell up for the checks below and records a failure when there is none. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value.
const LevelCell& Cell(const LevelData& data, int x, int y) {
    const LevelCell* cell = data.CellAt({x, y});
    EXPECT_NE(cell, nullptr) << x << "," << y;
    // Static because the function returns a reference, which must outlive the call. The check then
    // goes on with a default cell instead of dereferencing null.
    static const LevelCell s_None;
    return cell ? *cell : s_None;
}

const KindCase KIND_CASES[] = {
    {"PlainRoad", "0,0,0\nH,H,H\n---", Context(),
     [](const LevelData& d) {
         // Width comes first: three cells across and two rows. The road row is written last, so it
         // is y 0.
         EXPECT_EQ(d.boardSize, GridPos(3, 2));
         const LevelCell& cell = Cell(d, 1, 0);
         EXPECT_TRUE(cell.isRoad);
         EXPECT_FALSE(cell.isCrosswalk);
         EXPECT_EQ(cell.objectKind, LevelObjectKind::None);
         EXPECT_FALSE(Cell(d, 1, 1).isRoad);
         EXPECT_TRUE(d.listCar.empty());
     }},
    {"CrosswalkRoad", "0,CW-V,0\n---", Context(false, true),
     [](const LevelData& d) {
         const LevelCell& cell = Cell(d, 1, 0);
         EXPECT_TRUE(cell.isRoad);
         EXPECT_TRUE(cell.isCrosswalk);
         // The road network keeps the road letter alone: the CW token of "CW-V" goes into the
         // cell's isCrosswalk flag.
         EXPECT_EQ(d.roadNetwork.GetRoadTile({1, 0})->roadType, "V");
     }},
    {"HouseWithoutRoad", "0,HO-D,0\nH,H,H\n---", Context(),
     [](const LevelData& d) {
         EXPECT_FALSE(Cell(d, 1, 1).isRoad);
         ASSERT_EQ(d.listHouse.size(), 1u);
         // Names are built from the type code and the position, so the house at (1, 1) is HO_1_1.
         EXPECT_EQ(d.listHouse[0].name, "HO_1_1");
         EXPECT_EQ(d.listHouse[0].objDirection, "D");
         // The road tile is the neighbour the house faces: from (1, 1) one step D is (1, 0).
         EXPECT_EQ(d.listHouse[0].roadTilePos, GridPos(1, 0));
         EXPECT_EQ(Cell(d, 1, 1).objectKind, LevelObjectKind::House);
     }},
    {"LowerCaseCarIsTheSameCar", "h,c-l-s-h,h\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 1u);
         const LevelVehicle& car = d.listCar[0];
         // The stored text is already upper-cased. Its tokens are, in order, the type C, the
         // facing L, the move code S and the road letter H.
         EXPECT_EQ(car.cellData, "C-L-S-H");
         EXPECT_EQ(car.objectType, "C");
         EXPECT_EQ(car.name, "C_1_0");
         EXPECT_EQ(car.objDirection, "L");
         EXPECT_EQ(car.moveDirection, "S");
         EXPECT_TRUE(car.isShowArrow);
         // A vehicle's grid position is its front, and the body trails away from the facing.
         // Facing L at (1, 0), a car of two cells also covers (2, 0).
         EXPECT_EQ(car.listGridOverlap, (std::vector<GridPos>{{1, 0}, {2, 0}}));
         EXPECT_EQ(Cell(d, 1, 0).objectKind, LevelObjectKind::Car);
         EXPECT_TRUE(Cell(d, 1, 0).isRoad);
     }},
    {"TruckOccupiesThreeCellsBehind", "0,0,0,0,0,0,0,0\nH,H,H,H,H,T-L-S-H,H,H\n0,0,0,0,0,0,0,0\n---",
     Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 1u);
         EXPECT_EQ(d.listCar[0].gridPos, GridPos(5, 1));
         EXPECT_EQ(d.listCar[0].listGridOverlap, (std::vector<GridPos>{{5, 1}, {6, 1}, {7, 1}}));
     }},
    {"StraightCarRoute", "0,0,0,0,0,0\nH,H,C-R-S-H,H,H,H\n0,0,0,0,0,0\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 1u);
         // A path holds the start, the turning points and the end, not each cell passed. The end
         // lies ten cells beyond the edge: the last column here is 5, so the car stops at 15.
         EXPECT_EQ(d.listCar[0].path, (std::vector<GridPos>{{2, 1}, {15, 1}}));
     }},
    {"LeftTurnAtTheFirstCrossroads", "0,V,0\nH,X,H\n0,V,0\n0,C-U-L-V,0\n0,V,0\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 1u);
         EXPECT_EQ(d.listCar[0].moveRequest, "L");
         // The car starts at (1, 1) and meets the X at (1, 3), two rows up. Left of U is L, so it
         // leaves along y 3 and ends ten cells before column 0, at -10.
         EXPECT_EQ(d.listCar[0].path, (std::vector<GridPos>{{1, 1}, {1, 3}, {-10, 3}}));
     }},
    {"RoadLetterAsMoveCodeDrivesStraightWithoutArrow", "0,V,0\n0,C-U-V,0\n0,C-U-S-V,0\n0,V,0\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 2u);
         // "C-U-V" has its road letter in the place of the move code. It is kept as moveDirection,
         // but gives no turn request and no arrow.
         EXPECT_EQ(d.listCar[0].moveDirection, "V");
         EXPECT_EQ(d.listCar[0].moveRequest, "");
         EXPECT_FALSE(d.listCar[0].isShowArrow);
         EXPECT_TRUE(d.listCar[1].isShowArrow);
         // Both cars drive straight up. The top row is y 3, so both end at 13 although they start
         // on different rows.
         EXPECT_EQ(d.listCar[0].path.back(), GridPos(1, 13));
         EXPECT_EQ(d.listCar[1].path.back(), GridPos(1, 13));
     }},
    {"OpenBarrierOnRoad", "BR-O-R-3-H,H,H,H\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listBarrier.size(), 1u);
         const LevelBarrier& barrier = d.listBarrier[0];
         EXPECT_TRUE(barrier.isOpen);
         EXPECT_EQ(barrier.size, 3);
         EXPECT_EQ(barrier.innerDirection, "R");
         // A barrier reaches out in its direction, starting with its own cell, whereas a vehicle's
         // body trails opposite to its facing. Size 3 towards R from (0, 0) gives columns 0 to 2.
         EXPECT_EQ(barrier.listGridOverlap, (std::vector<GridPos>{{0, 0}, {1, 0}, {2, 0}}));
         EXPECT_TRUE(Cell(d, 0, 0).isRoad);
         EXPECT_EQ(Cell(d, 0, 0).objectKind, LevelObjectKind::Barrier);
     }},
    {"ClosedBarrierWithoutRoad", "BR-C-R-3,H\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listBarrier.size(), 1u);
         EXPECT_FALSE(d.listBarrier[0].isOpen);
         EXPECT_EQ(d.listBarrier[0].size, 3);
         // The fifth token would be the road letter. It is optional, and without it the barrier
         // stands on a cell that is no road.
         EXPECT_FALSE(Cell(d, 0, 0).isRoad);
     }},
    {"BulldozerAndObstacleWithoutTheFeature", "H,B-R-S-H,H,O-H,H\n---", Context(false),
     [](const LevelData& d) {
         // With the obstacle flag off, both the B and the O cell make no object, but their road
         // letters still count, so the road has no gap.
         EXPECT_TRUE(d.listCar.empty());
         EXPECT_EQ(Cell(d, 1, 0).objectKind, LevelObjectKind::None);
         EXPECT_TRUE(Cell(d, 1, 0).isRoad);
         EXPECT_TRUE(Cell(d, 3, 0).isRoad);
     }},
    {"BulldozerAndObstacleWithTheFeature", "H,B-R-S-H,H,O-H,H\n---", Context(true),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 2u);
         EXPECT_EQ(d.listCar[0].objectType, "B");
         EXPECT_EQ(d.listCar[0].listGridOverlap.size(), 2u);
         EXPECT_EQ(d.listCar[1].objectType, "O");
         // "O-H" names no facing, so the obstacle gets L and its path runs to -10 on the left. It
         // is stored in listCar with the vehicles, and anything that walks that list meets it too.
         EXPECT_EQ(d.listCar[1].objDirection, "L");
         EXPECT_EQ(d.listCar[1].listGridOverlap, (std::vector<GridPos>{{3, 0}}));
         EXPECT_EQ(d.listCar[1].path, (std::vector<GridPos>{{3, 0}, {-10, 0}}));
         EXPECT_EQ(Cell(d, 3, 0).objectKind, LevelObjectKind::Obstacle);
     }},
    {"PedestrianOutsidePedestrianLevel", "0,P-2-S,0\nH,CW-H,H\n0,P-2-F,0\n---", Context(false, false),
     [](const LevelData& d) {
         // Off pedestrian levels the P cells are passed over without an error, and the cell keeps
         // no object.
         EXPECT_TRUE(d.listPedestrian.empty());
         EXPECT_EQ(Cell(d, 1, 2).objectKind, LevelObjectKind::None);
     }},
    {"PedestrianOnPedestrianLevel", "0,P-2-S,0\nH,CW-H,H\n0,P-2-F,0\n---", Context(false, true),
     [](const LevelData& d) {
         // The S and F cells share id 2 and together make one entry. It starts at (1, 2) and ends
         // at (1, 0), crossing the road at (1, 1).
         ASSERT_EQ(d.listPedestrian.size(), 1u);
         EXPECT_EQ(d.listPedestrian[0].id, 2);
         EXPECT_EQ(d.listPedestrian[0].startGrid, GridPos(1, 2));
         EXPECT_EQ(d.listPedestrian[0].finishGrid, GridPos(1, 0));
         EXPECT_EQ(Cell(d, 1, 0).objectKind, LevelObjectKind::Pedestrian);
     }},
    {"TrafficLightOnlyOnItsLevels", "TL-D-1,H\n---", Context(false, false, false),
     [](const LevelData& d) { EXPECT_TRUE(d.listTrafficLight.empty()); }},
    {"TrafficLight", "TL-D-1,H\nTL-R-2,H\n---", Context(false, false, true),
     [](const LevelData& d) {
         ASSERT_EQ(d.listTrafficLight.size(), 2u);
         EXPECT_EQ(d.listTrafficLight[0].Dir, "D");
         // The lane cover stays text and is not turned into a number, unlike a pedestrian's id or
         // a barrier's size.
         EXPECT_EQ(d.listTrafficLight[0].LaneCover, "1");
         EXPECT_EQ(d.listTrafficLight[0].gridPos, GridPos(0, 1));
         EXPECT_EQ(d.listTrafficLight[1].LaneCover, "2");
     }},
    {"FireTruck", "0,HO-D,0,0\nFT-R-S-H,H,H,H\n---", Context(),
     [](const LevelData& d) {
         ASSERT_EQ(d.listCar.size(), 1u);
         EXPECT_EQ(d.listCar[0].objectType, "FT");
         // Facing R at column 0, the truck's body lies behind it at -1 and -2. Overlap positions
         // can thus be outside the board, so code that looks them up must allow for that.
         EXPECT_EQ(d.listCar[0].listGridOverlap, (std::vector<GridPos>{{0, 0}, {-1, 0}, {-2, 0}}));
         EXPECT_EQ(Cell(d, 0, 0).objectKind, LevelObjectKind::FireTruck);
     }},
    {"LoneVehicleLetterMakesNothing", "C,H\n---", Context(),
     [](const LevelData& d) {
         // A vehicle letter with no further tokens is ignored and leaves no road, while "C-L",
         // which has a facing but no move code, is an error.
         EXPECT_TRUE(d.listCar.empty());
         EXPECT_FALSE(Cell(d, 0, 0).isRoad);
     }},
    {"UnknownObjectTokenMakesNothing", "Q-H,H\n---", Context(),
     [](const LevelData& d) {
         // An unknown first token makes no object and no error, yet the H after it still lays
         // road.
         EXPECT_EQ(Cell(d, 0, 0).objectKind, LevelObjectKind::None);
         EXPECT_TRUE(Cell(d, 0, 0).isRoad);
     }},
    {"ObjectsInWalkOrder", "C-L-S-H,H,T-R-S-H,H\nH,H,C-L-S-H,H\n---", Context(),
     [](const LevelData& d) {
         // Objects are listed row by row from the top, left to right in each row, so both cars of
         // y 1 come before the one of y 0.
         ASSERT_EQ(d.listCar.size(), 3u);
         EXPECT_EQ(d.listCar[0].name, "C_0_1");
         EXPECT_EQ(d.listCar[1].name, "T_2_1");
         EXPECT_EQ(d.listCar[2].name, "C_2_0");
         // The cell's index is the place of its vehicle in listCar, so reordering that list would
         // break the link from cell to object.
         EXPECT_EQ(Cell(d, 2, 0).objectIndex, 2);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrafficEscapeLevelDataKind, ::testing::ValuesIn(KIND_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficEscapeLevelData, CarsAlreadyOutBecomePlaceholdersWithoutTheirChecks) {
    LevelBuildContext context = Context();
    // The car that is out would fail its own checks: a placeholder reads none of its tokens.
    context.isCarAlreadyOut = [](const std::string& name) { return name == "C_1_0"; };
    const LevelBuildResult result = Read("H,C-Q,C-L-S-H,H\n---", context);
    ASSERT_TRUE(result.levelData.has_value()) << result.error;
    ASSERT_EQ(result.levelData->listEmpty.size(), 1u);
    EXPECT_EQ(result.levelData->listEmpty[0].name, "C_1_0");
    // The car that is out goes to listEmpty alone, so the next car takes index 0 in listCar.
    ASSERT_EQ(result.levelData->listCar.size(), 1u);
    EXPECT_EQ(result.levelData->listCar[0].name, "C_2_0");
    EXPECT_EQ(result.levelData->CellAt({1, 0})->objectKind, LevelObjectKind::Empty);
}

TEST(TrafficEscapeLevelData, ContextFollowsFlagsAndMode) {
    using Zarvo::GamePlayMode;
    // The bool arguments are positional, so swapped ones still compile. The first allows
    // obstacles, the second is the challenge feature and the fourth marks a pedestrian level.
    const auto normal = LevelBuildContext::From(true, false, GamePlayMode::Normal, false, false);
    EXPECT_TRUE(normal.isCreateObstacle);
    EXPECT_FALSE(normal.isCreatePedestrian);
    EXPECT_FALSE(normal.isShowCrosswalk);
    // Barrier and FatalCrash modes keep obstacles off even though the flag is on.
    EXPECT_FALSE(LevelBuildContext::From(true, false, GamePlayMode::Barrier, false, false).isCreateObstacle);
    EXPECT_FALSE(
        LevelBuildContext::From(true, false, GamePlayMode::FatalCrash, false, false).isCreateObstacle);
    const auto pedestrian = LevelBuildContext::From(false, false, GamePlayMode::Normal, true, false);
    EXPECT_TRUE(pedestrian.isCreatePedestrian && pedestrian.isShowCrosswalk && pedestrian.isPedestrianLevel);
    EXPECT_FALSE(pedestrian.isCreateTrafficLight);
    // A daily challenge turns on pedestrians, traffic lights and crosswalks with all flags off,
    // but it does not count as a pedestrian level.
    const auto daily = LevelBuildContext::From(false, false, GamePlayMode::DailyChallenge, false, false);
    EXPECT_TRUE(daily.isCreatePedestrian && daily.isCreateTrafficLight && daily.isShowCrosswalk);
    EXPECT_FALSE(daily.isPedestrianLevel);
    // Hard and Insane are challenge modes only with the challenge feature on.
    EXPECT_TRUE(LevelBuildContext::From(false, true, GamePlayMode::Hard, false, false).isCreateTrafficLight);
    EXPECT_FALSE(
        LevelBuildContext::From(false, false, GamePlayMode::Insane, false, false).isCreateTrafficLight);
}

} // namespace
