// The board builder: a checked level becomes the board in the scene, with the names and lists of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/GameConfig.h"
#include "core/framework/Pool.h"
#include "core/util/RandomUtils.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/Pedestrian.h"
#include "modes/traffic_escape/PedestrianInfo.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "tests/support/SceneFixture.h"

namespace traffic_escape_level_test {
namespace {

using namespace Zarvo::TrafficEscape;
using Options = TrafficEscapeLevel::SpawnOptions;

// One pedestrian argument sets three options together, so walkers, the pedestrian level mark and
// crosswalks go on or off as one. With the defaults, a board has no obstacles, pedestrians or
// traffic lights even where its text holds their cells.
Options WithContext(bool obstacle = false, bool pedestrian = false, bool trafficLight = false) {
    Options options;
    options.context.isCreateObstacle = obstacle;
    options.context.isCreatePedestrian = pedestrian;
    options.context.isPedestrianLevel = pedestrian;
    options.context.isShowCrosswalk = pedestrian;
    options.context.isCreateTrafficLight = trafficLight;
    return options;
}

// The builder on the group's object, as the scene places it: level objects are the group's direct children.
class TrafficEscapeLevelTest : public testsupport::SceneTest {
protected:
    // Templates and the resource root are static state. The templates are cleared before they are
    // registered, so that nothing from an earlier test stays, and the old root is saved before it
    // is replaced. LocateGroup runs last, when the group already has its builder.
    void SetUp() override {
        SceneTest::SetUp();
        engine::Templates::Clear();
        RegisterTrafficEscapeTemplates();
        m_OldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        groupObject = scene->CreateGameObject("TrafficEscapeGroup");
        group = groupObject->AddComponent<TrafficEscapeGroup>();
        builder = groupObject->AddComponent<TrafficEscapeLevel>();
        group->trafficEscapeLevel = builder;
        group->LocateGroup();
    }
    // Puts the static state back so that later tests do not load from this root or find these
    // templates.
    void TearDown() override {
        engine::Resources::SetRoot(m_OldRoot);
        engine::Templates::Clear();
        SceneTest::TearDown();
    }

    // Builds from text written in the test, without a file. The name becomes the end of the level
    // object's name, so "L1" gives "Level_L1".
    bool Build(const std::string& text, const Options& options = WithContext(), int level = 1,
               const std::string& name = "L1") {
        return builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), name, level, options);
    }
    // A file that cannot be loaded returns false before the builder is called, so the current
    // board is left as it was. The level object takes its name from the asset: "levels-csv/L3"
    // gives "Level_L3".
    bool BuildFile(const std::string& path, const Options& options = WithContext(), int level = 1) {
        const std::optional<LevelAsset> asset = LevelLoader::LoadGrid(path);
        if (!asset) return false;
        return builder->SpawnLevel(asset->grid, asset->name, level, options);
    }

    // Needs a built board, since the level object is dereferenced without a check.
    engine::Transform* Level() const { return builder->LevelObject()->transform(); }
    engine::Transform* Parent(const char* name) const { return Level()->Find(name); }
    // Gives null when either the parent or the child is missing, so a test can also assert that an
    // object does not exist.
    engine::GameObject* Object(const char* parent, const std::string& name) const {
        engine::Transform* p = Parent(parent);
        engine::Transform* t = p ? p->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    std::vector<std::string> ChildNames(engine::Transform* parent) const {
        std::vector<std::string> names;
        for (engine::Transform* child : parent->children())
            names.push_back(child->gameObject()->name());
        return names;
    }
    // rfind with position 0 matches only at the start of the name, so this keeps the level objects
    // and skips other children of the group. A cleared board can still be among them until the
    // frame ends.
    std::vector<std::string> LevelChildren() const {
        std::vector<std::string> names;
        for (const std::string& name : ChildNames(groupObject->transform()))
            if (name.rfind(TrafficEscapeLevel::LEVEL_PREFIX, 0) == 0) names.push_back(name);
        return names;
    }
    // A handle whose object has been destroyed is listed as "<gone>", so a stale entry shows up as
    // a readable mismatch instead of a null access.
    template <class T> static std::vector<std::string> Names(const std::vector<engine::Handle<T>>& list) {
        std::vector<std::string> names;
        for (const auto& item : list)
            names.push_back(item ? item->gameObject()->name() : "<gone>");
        return names;
    }

    // The scene owns the object and its components; these pointers only refer to them. The group
    // and the builder sit on this same object, so level objects become its children.
    engine::GameObject* groupObject = nullptr;
    TrafficEscapeGroup* group = nullptr;
    TrafficEscapeLevel* builder = nullptr;

private:
    std::filesystem::path m_OldRoot;
};

// A five by five cross: column 2 is the vertical road and the middle row the horizontal one. The
// first text line is the top row, y = 4, so the car in the second line is C_2_3. The parts of
// "C-R-S-H" are the kind, the facing, the move code and the road under the car.
const char* const L2 = "0,0,V,0,0\n"
                       "0,0,C-U-S-V,0,0\n"
                       "H,C-R-S-H,X,H,H\n"
                       "0,0,C-U-S-V,0,0\n"
                       "0,0,V,0,0\n"
                       "---\n";

TEST_F(TrafficEscapeLevelTest, BoardHierarchyNamesAndPlaces) {
    ASSERT_TRUE(Build(L2, WithContext(), 7, "L2"));
    EXPECT_EQ(LevelChildren(), std::vector<std::string>{"Level_L2"});
    EXPECT_EQ(ChildNames(Level()),
              (std::vector<std::string>{"EmptyTiles", "RoadsTrafficEscape", "CarsTrafficEscape",
                                        "Pedestrians", "TrafficLights", "Barrier"}));
    EXPECT_FLOAT_EQ(Level()->localPosition().z, TrafficEscapeLevel::LEVEL_OFFSET_Z);
    EXPECT_EQ(builder->level, 7);
    EXPECT_EQ(builder->BoardSize(), (GridPos{5, 5}));

    // Walk order: rows from the top, cells from the left.
    EXPECT_EQ(Names(builder->listCar), (std::vector<std::string>{"C_2_3", "C_1_2", "C_2_1"}));
    EXPECT_EQ(ChildNames(Parent("CarsTrafficEscape")), (std::vector<std::string>{"C_2_3", "C_1_2", "C_2_1"}));
    EXPECT_EQ(builder->listObject.size(), 3u);
    // Nine board road cells; ten extension tiles at each of the four road ends.
    EXPECT_EQ(builder->ListRoadTile().size(), 9u);
    EXPECT_EQ(builder->ListExtendTile().size(), 40u);
    // Board and extension tiles share one map keyed by cell: 9 + 40 = 49.
    EXPECT_EQ(builder->dictRoadTile.size(), 49u);
    EXPECT_EQ(Names(builder->ListRoadTile()).front(), "RoadTile_2_4");
    ASSERT_NE(Object("RoadsTrafficEscape", "ExtendTile_-1_2"), nullptr);
    // The top board row is y = 4, so ten more tiles run from 5 to 14 and 15 must not exist. On the
    // left they run from -1 to -10.
    ASSERT_NE(Object("RoadsTrafficEscape", "ExtendTile_2_14"), nullptr);
    EXPECT_EQ(Object("RoadsTrafficEscape", "ExtendTile_2_15"), nullptr);
    ASSERT_NE(Object("EmptyTiles", "EmptyTile_1_3"), nullptr);
    EXPECT_EQ(builder->ListEmptyTile().size(), Parent("EmptyTiles")->children().size());

    // The centre crossroads is bare asphalt; straight tiles show a lane dash along their road.
    const auto renderers = [&](GridPos p) {
        // at throws for a cell without a tile, which fails the test instead of adding an empty
        // entry to the map.
        return builder->dictRoadTile.at(p)->gameObject()->GetComponents<engine::ShapeRenderer>();
    };
    EXPECT_EQ(builder->dictRoadTile.at({2, 2})->roadType, "X");
    EXPECT_EQ(renderers({2, 2}).size(), 1u);
    ASSERT_EQ(renderers({0, 2}).size(), 2u);
    // Renderer 0 is the asphalt and renderer 1 the dash. Cell (0, 2) lies on the horizontal road,
    // so its dash is longer in x; (2, 12) is on the vertical one and its dash is longer in y.
    EXPECT_GT(renderers({0, 2})[1]->size.x, renderers({0, 2})[1]->size.y);
    ASSERT_EQ(renderers({2, 12}).size(), 2u);
    EXPECT_LT(renderers({2, 12})[1]->size.x, renderers({2, 12})[1]->size.y);
    EXPECT_EQ(builder->dictRoadTile.at({2, 12})->cellData, "EXTEND");
    // Border tiles show the walls and corners of the road network and carry no piece that is off.
    const std::vector<GridPos> sides{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The order of both lists is part of the check: entry k must be the direction that
    // IsBorderShown(k) and corners[k] stand for. The sides go right, left, up, down; the corners
    // go clockwise from the upper right.
    const std::vector<GridPos> quarters{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const std::vector<RoadCell>& borderCells = builder->Roads().ListEmptyTile();
    ASSERT_EQ(builder->ListEmptyTile().size(), borderCells.size());
    for (size_t i = 0; i < borderCells.size(); ++i) {
        const RoadTile& tile = *builder->ListEmptyTile()[i];
        size_t shown = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(RoadTile::IsBorderActive(tile.GetBorder(sides[k])), borderCells[i].IsBorderShown(k));
            EXPECT_EQ(RoadTile::IsBorderActive(tile.GetCorner(quarters[k])), borderCells[i].corners[k]);
            // A shown piece counts as 1 and a hidden one as 0, so shown ends as the number of
            // children the tile may have.
            shown += borderCells[i].IsBorderShown(k) + borderCells[i].corners[k];
        }
        EXPECT_EQ(tile.transform()->children().size(), shown) << tile.gameObject()->name();
    }
    EXPECT_FALSE(builder->dictRoadTile.at({0, 2})->crosswalk);

    // Cell centres in the level object; vehicles carry their kind, cells and tween names.
    const Car* car = builder->listCar[1].Get();
    // The middle cell (2, 2) of a five by five board lies at the origin, so cell (1, 2) is at x =
    // 1 - 2 = -1 and y = 2 - 2 = 0.
    EXPECT_EQ(car->transform()->localPosition(), glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(car->objectType, "C");
    EXPECT_EQ(car->objDirection, "R");
    EXPECT_EQ(car->TweenMoveID(), "C_1_2Move");
    EXPECT_EQ(car->TweenRemoveID(), "C_1_2Remove");
    // The vehicle's own cell comes first and the cells behind it follow. Facing right, its tail is
    // one cell to the left.
    EXPECT_EQ(car->ListGridOverLap(), (std::vector<GridPos>{{1, 2}, {0, 2}}));
    // A vehicle's nose is its local up axis, so a car facing right is turned until up points along
    // +x. The tolerance allows for rounding in the rotation.
    const glm::vec3 nose = car->transform()->up();
    EXPECT_NEAR(nose.x, 1.0f, 1e-5f);
    EXPECT_NEAR(nose.y, 0.0f, 1e-5f);
    EXPECT_TRUE(car->carInfo->directionS->activeSelf());
    EXPECT_FALSE(car->carInfo->directionL->activeSelf());

    // Routes end ten tiles beyond the board; the world path starts at the car and ends at the last tile.
    EXPECT_EQ(car->carInfo->path, (std::vector<GridPos>{{1, 2}, {14, 2}}));
    ASSERT_EQ(car->carInfo->movePath.size(), 2u);
    EXPECT_EQ(car->carInfo->movePath.front(), car->transform()->position());
    EXPECT_EQ(car->carInfo->movePath.back(), builder->dictRoadTile.at({14, 2})->transform()->position());
    // From x = 1 to x = 14 is 13 cells, so 1.3 comes to 0.1 for each cell.
    EXPECT_FLOAT_EQ(car->totalMoveTime, 1.3f);
    EXPECT_EQ(builder->listCar[0]->carInfo->path, (std::vector<GridPos>{{2, 3}, {2, 14}}));
}

TEST_F(TrafficEscapeLevelTest, CellCentresAndNamesFollowTheRowsFromTheTop) {
    // Six cells wide, eight rows; a car on row 0, column 3.
    std::string text = "H,H,H,C-L-S-H,H,H\n";
    // Six empty rows between the two road rows bring the board to eight, which puts text row 0 at
    // y = 7.
    for (int r = 1; r < 7; ++r)
        text += "0,0,0,0,0,0\n";
    text += "H,H,H,H,H,H\n---\n";
    ASSERT_TRUE(Build(text));
    // With even sizes no cell lies on the origin: x = 0 - 5 / 2 = -2.5 and y = 7 - 7 / 2 = 3.5.
    // The opposite corner (5, 0) must come out with both signs turned.
    EXPECT_EQ(builder->dictRoadTile.at({0, 7})->transform()->localPosition(), glm::vec3(-2.5f, 3.5f, 0.0f));
    EXPECT_EQ(builder->dictRoadTile.at({5, 0})->transform()->localPosition(), glm::vec3(2.5f, -3.5f, 0.0f));
    EXPECT_EQ(Names(builder->listCar), std::vector<std::string>{"C_3_7"});
    EXPECT_EQ(builder->GetWorldPosFromGridPos({3, 7}), builder->listCar[0]->transform()->position());
}

// Every shipped kind of board: the lists hold what the checked level holds, each object once, under the
// parent of its kind.
struct ShippedCase {
    const char* path;
    Options options;
    std::map<std::string, int> vehicles; // by kind
    int barriers, houses, pedestrians, trafficLights;
};

TEST_F(TrafficEscapeLevelTest, ShippedBoardsHoldEveryObjectOfTheirLevel) {
    // Level L4 of the custom obstacles stands here twice on purpose: the same text gives a B, an O
    // and a C with obstacles on, and only the C with them off. This shows that the context, not
    // the text alone, decides what is built.
    const ShippedCase cases[] = {
        {"levels-csv/L2", WithContext(), {{"C", 3}}, 0, 0, 0, 0},
        {"levels-csv/L12", WithContext(false, true), {{"C", 3}}, 0, 0, 2, 0},
        {"levels-barrier/L1", WithContext(), {{"C", 2}}, 2, 0, 0, 0},
        {"levels-emergency/L1", WithContext(), {{"C", 1}, {"FT", 1}}, 0, 1, 0, 0},
        {"levels-obstacle-custom/L4", WithContext(true), {{"B", 1}, {"O", 1}, {"C", 1}}, 0, 0, 0, 0},
        {"levels-obstacle-custom/L4", WithContext(false), {{"C", 1}}, 0, 0, 0, 0},
        {"challengesuperhard/L1000001", WithContext(true, true, true), {{"C", 10}, {"T", 2}}, 0, 0, 0, 1},
    };
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.path);
        // A second, separate load serves as the reference. It must use the same context as the
        // build, or the two would hold different objects.
        const LevelLoadResult loaded = LevelLoader::Load(c.path, c.options.context);
        ASSERT_TRUE(loaded) << loaded.error;
        ASSERT_TRUE(BuildFile(c.path, c.options));
        std::map<std::string, int> vehicles;
        for (const auto& car : builder->listCar)
            ++vehicles[car->objectType];
        // This comparison has to come before the lookups by kind below, because operator[] adds a
        // zero entry for a missing kind and the maps would then differ.
        EXPECT_EQ(vehicles, c.vehicles);
        EXPECT_EQ(builder->listBarrier.size(), static_cast<size_t>(c.barriers));
        EXPECT_EQ(builder->listHouse().size(), static_cast<size_t>(c.houses));
        EXPECT_EQ(builder->ListPedestrians().size(), static_cast<size_t>(c.pedestrians));
        EXPECT_EQ(builder->ListTrafficLights().size(), static_cast<size_t>(c.trafficLights));
        EXPECT_EQ(builder->listFireTruck().size(), static_cast<size_t>(vehicles["FT"]));
        EXPECT_EQ(builder->listObstacle.size(), static_cast<size_t>(vehicles["O"]));
        vehicles.erase("FT");
        vehicles.erase("O");

        const LevelData& data = *loaded.levelData;
        EXPECT_EQ(builder->ListRoadTile().size(), data.roadNetwork.ListRoadTile().size());
        EXPECT_EQ(builder->ListExtendTile().size(), data.roadNetwork.ListExtendTile().size());
        EXPECT_EQ(builder->ListEmptyTile().size(), data.roadNetwork.ListEmptyTile().size());
        EXPECT_EQ(builder->listCar.size(), data.listCar.size());
        // The board keeps the order of the level's vehicles, so index i means the same vehicle in
        // both lists.
        for (size_t i = 0; i < data.listCar.size(); ++i) {
            const Car& car = *builder->listCar[i];
            EXPECT_EQ(car.gameObject()->name(), data.listCar[i].name);
            EXPECT_EQ(car.ListGridOverLap(), data.listCar[i].listGridOverlap);
            EXPECT_EQ(car.carInfo->path, data.listCar[i].path) << car.gameObject()->name();
            EXPECT_GE(car.carInfo->movePath.size(), 2u);
        }
        // Houses share this parent with the vehicles. The emergency board has a car, a fire truck
        // and a house, which makes three children.
        EXPECT_EQ(Parent("CarsTrafficEscape")->children().size(),
                  data.listCar.size() + data.listHouse.size());
        EXPECT_EQ(Parent("Barrier")->children().size(), data.listBarrier.size());
        EXPECT_EQ(Parent("Pedestrians")->children().size(), data.listPedestrian.size());
        EXPECT_EQ(Parent("TrafficLights")->children().size(), data.listTrafficLight.size());
        std::set<std::string> unique;
        // insert reports false for a name already in the set, so an object listed twice, or two
        // objects with one name, fails here.
        for (const auto& object : builder->listObject)
            EXPECT_TRUE(unique.insert(object->gameObject()->name()).second) << object->gameObject()->name();
        // The next case builds on the same group. Clearing empties the lists, and the frame then
        // destroys the old objects before the next build.
        group->ClearCurrentLevel();
        Frames(1);
    }
}

TEST_F(TrafficEscapeLevelTest, SpecialObjectsTakeTheirCellsFacingsAndLook) {
    ASSERT_TRUE(BuildFile("levels-barrier/L1"));
    const Barrier* open = builder->listBarrier[0].Get();
    EXPECT_EQ(open->gameObject()->name(), "BR_3_3");
    EXPECT_EQ(open->objDirection, "L");
    EXPECT_TRUE(open->IsBarrier());
    EXPECT_EQ(open->ListGridOverLap(), (std::vector<GridPos>{{3, 3}}));
    EXPECT_EQ(open->transform()->parent()->gameObject()->name(), "Barrier");
    // The state of the cell code, shown by the lamps.
    const Barrier* closed = builder->listBarrier[1].Get();
    EXPECT_TRUE(open->IsOpen());
    EXPECT_TRUE(closed->IsClose());
    // The open barrier is checked on its first lamp and the closed one on its second, each against
    // that barrier's own material colour.
    EXPECT_EQ(open->firstLight->color, open->matLightGreen);
    EXPECT_EQ(closed->secondLight->color, closed->matLightRed);

    // From here on, open and closed point into a cleared board and must not be read. No frame is
    // needed, since the checks that follow use the builder's lists and not the scene's children.
    group->ClearCurrentLevel();
    ASSERT_TRUE(BuildFile("levels-emergency/L1"));
    ASSERT_EQ(builder->listHouse().size(), 1u);
    const House* house = builder->listHouse()[0].Get();
    EXPECT_EQ(house->gameObject()->name(), "HO_4_3");
    EXPECT_EQ(house->objDirection, "D");
    EXPECT_TRUE(builder->isHavingHouseOnFire());
    // The house stands on (4, 3) and faces down, so its road tile is the next cell below, (4, 2).
    EXPECT_EQ(house->roadTilePos, (GridPos{4, 2}));
    const FireTruck* fireTruck = builder->listFireTruck()[0].Get();
    EXPECT_TRUE(fireTruck->IsFireTruck());
    // A fire truck covers three cells, listed from its head at (2, 2) back to the tail at (0, 2).
    EXPECT_EQ(fireTruck->ListGridOverLap(), (std::vector<GridPos>{{2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(builder->PrefabCar(), TrafficEscapeTemplates::CAR);
}

TEST_F(TrafficEscapeLevelTest, PedestrianEndsMakeOneWalkerAndKeepItsLineFree) {
    // The two P cells are joined by their number 3: the S end is the start and the F end the
    // finish. The text has three rows, so the start is at y = 2 and the finish at y = 0, with the
    // crosswalk between them.
    const std::string text = "0,P-3-S,0,0\n"
                             "H,CW-H,C-R-S-H,H\n"
                             "0,P-3-F,0,0\n"
                             "---\n";
    ASSERT_TRUE(Build(text, WithContext(false, true)));
    ASSERT_EQ(builder->ListPedestrians().size(), 1u);
    const engine::GameObject* walker = builder->ListPedestrians()[0]->gameObject();
    EXPECT_EQ(walker->name(), "Pedestrian - 3");
    // The last argument is the board size, four cells wide and three high, which the position
    // needs to centre the cells.
    EXPECT_EQ(walker->transform()->localPosition(), TrafficEscapeLevel::CalculatePosition(1, 2, {4, 3}));
    const PedestrianInfo& info = *builder->ListPedestrians()[0]->info;
    EXPECT_EQ(info.id, 3);
    EXPECT_EQ(info.startGrid, (GridPos{1, 2}));
    EXPECT_EQ(info.finishGrid, (GridPos{1, 0}));
    EXPECT_EQ(info.finishPos, TrafficEscapeLevel::CalculatePosition(1, 0, {4, 3}));
    // From the start (included) to the finish (excluded).
    EXPECT_EQ(builder->ExcludeEnvironmentTiles(), (std::vector<GridPos>{{1, 2}, {1, 1}}));
    // On a pedestrian level the crosswalk shows on the "CW" cell, turned on a horizontal road.
    const engine::Transform* crosswalk = builder->dictRoadTile.at({1, 1})->crosswalk->transform();
    EXPECT_TRUE(crosswalk->gameObject()->activeSelf());
    EXPECT_NEAR(crosswalk->localEulerAngles().z, 90.0f, 1e-3f);
    // A road cell without "CW" may have no crosswalk piece at all, as on the plain board above.
    // IsBorderActive takes a pointer, so it is given whatever the handle holds.
    EXPECT_FALSE(RoadTile::IsBorderActive(builder->dictRoadTile.at({0, 1})->crosswalk.Get()));
}

TEST_F(TrafficEscapeLevelTest, TheGroupsFlagsDecideWhatTheGroupsCallBuilds) {
    const std::string text = "0,P-3-S,0,0\n"
                             "H,CW-H,C-R-S-H,H\n"
                             "0,P-3-F,0,0\n"
                             "---\n";
    const LevelGrid grid = LevelText::GetDataLevelFromCsv(text);
    int completions = 0;
    // This overload takes no options and gets them from the group's flags. The callback has
    // already run when the call returns, so the count can be checked without a frame.
    ASSERT_TRUE(builder->SpawnLevel(grid, "L9", 9, [&] { ++completions; }));
    EXPECT_EQ(completions, 1);
    // The pedestrian flag of the group is still off, so the same P and CW cells leave neither a
    // walker nor a crosswalk.
    EXPECT_TRUE(builder->ListPedestrians().empty());
    EXPECT_FALSE(RoadTile::IsBorderActive(builder->dictRoadTile.at({1, 1})->crosswalk.Get()));

    group->ClearCurrentLevel();
    // The flag must be set before the build, because it decides what is created; the grid itself
    // stays the same.
    group->isPedestrianLevel = true;
    ASSERT_TRUE(builder->SpawnLevel(grid, "L9", 9, [&] { ++completions; }));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(builder->ListPedestrians().size(), 1u);
    EXPECT_TRUE(RoadTile::IsBorderActive(builder->dictRoadTile.at({1, 1})->crosswalk.Get()));
}

TEST_F(TrafficEscapeLevelTest, CarsAlreadyOutOfASavedBoardBecomePlaceholders) {
    Options options = WithContext();
    // The predicate is asked by vehicle name, which is made of the kind and the cell: "C_2_3" is
    // the upper car.
    options.context.isCarAlreadyOut = [](const std::string& name) { return name == "C_2_3"; };
    ASSERT_TRUE(Build(L2, options));
    EXPECT_EQ(Names(builder->listCar), (std::vector<std::string>{"C_1_2", "C_2_1"}));
    // The placeholder keeps the first place in listObject and the cell numbers in its name, while
    // listCar leaves the vehicle out altogether.
    EXPECT_EQ(Names(builder->listObject), (std::vector<std::string>{"EMPTY_2_3", "C_1_2", "C_2_1"}));
    EXPECT_EQ(builder->listObject[0]->objectType, "EMPTY");
    EXPECT_EQ(builder->listObject[0]->transform()->parent()->gameObject()->name(), "CarsTrafficEscape");
}

TEST_F(TrafficEscapeLevelTest, InvalidTextBuildsNothingAndKeepsTheBoard) {
    ASSERT_TRUE(Build(L2));
    // Names and object count are taken before the bad texts, so that a refused build can be shown
    // to leave nothing behind and to remove nothing.
    const std::vector<std::string> cars = Names(builder->listCar);
    const size_t objects = scene->ObjectCount();
    struct Case {
        const char* name;
        std::string text;
        // An empty message asks only for the "SpawnLevel: " prefix in the log, without fixing the
        // words after it.
        std::string message;
    };
    const Case cases[] = {
        {"EmptyCell", "H,,H\n---", "GetListDirection: invalid roadType: "},
        {"BadFacing", "H,C-Q-S-H\n---", "GetObjDirection: invalid objDirection: Q"},
        {"NoMoveCode", "H,C-L\n---", "CreateVehicle: invalid cellData: C-L"},
        {"CarOffRoad", "0,C-L-S\nH,H\n---", ""},
        {"NothingBeforeTheMarker", "---\nH", ""},
        // Stray bytes walk to unknown cells: a board with nothing to drive out.
        {"NoVehicle", "\xf1\xde,\x81\x0c!!kI\n---", "CreateLevelStructure: invalid vehicleCount: 0"},
        {"ObstaclesOnly", "O-H,H\n---", "CreateLevelStructure: invalid vehicleCount: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that a message from an earlier text cannot satisfy the
        // check of a later one.
        testsupport::LogRecorder log;
        int completions = 0;
        EXPECT_FALSE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(c.text), "Bad", 3, WithContext(),
                                         [&] { ++completions; }));
        // The callback reports a finished board only, so a refused text must not run it.
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(scene->ObjectCount(), objects);
        EXPECT_EQ(Names(builder->listCar), cars);
        // The refused build asked for level 3; the number must still be that of the board on show.
        EXPECT_EQ(builder->level, 1);
        EXPECT_TRUE(log.Contains("SpawnLevel: " + c.message))
            << (log.messages.empty() ? "" : log.messages[0].text);
    }
    EXPECT_EQ(LevelChildren(), std::vector<std::string>{"Level_L1"});
}

TEST_F(TrafficEscapeLevelTest, WithoutTemplatesNothingIsBuilt) {
    // Undoes the registration made in SetUp. The builder has to notice this before it creates its
    // first object, or the object count would change.
    engine::Templates::Clear();
    testsupport::LogRecorder log;
    const size_t objects = scene->ObjectCount();
    EXPECT_FALSE(Build(L2));
    EXPECT_EQ(scene->ObjectCount(), objects);
    EXPECT_TRUE(log.Contains("templates are not registered"));
}

TEST_F(TrafficEscapeLevelTest, ASecondBuildReplacesTheFirst) {
    // The scene before any board: the base of the count that later shows whether clearing leaves
    // objects behind.
    const size_t empty = scene->ObjectCount();
    ASSERT_TRUE(Build(L2, WithContext(), 1, "L2"));
    const size_t once = scene->ObjectCount();
    // A rough lower bound, which makes sure that a real board was built; otherwise the equal
    // counts at the end would prove little.
    EXPECT_GT(once, empty + 100);
    // The id is the one that TweenMoveID gives for the first car, so this stands for a car in
    // motion when the board is cleared. The clear has to stop it, since its transform is about to
    // be destroyed.
    engine::Tweens::DoMoveX(builder->listCar[0]->transform(), 5.0f, 1.0f)->SetId("C_2_3Move");
    ASSERT_TRUE(engine::Tweens::IsTweening("C_2_3Move"));

    group->ClearCurrentLevel();
    EXPECT_FALSE(engine::Tweens::IsTweening("C_2_3Move"));
    // The lists must be empty straight after the clear, with no frame in between, because the next
    // build fills them at once.
    EXPECT_TRUE(builder->listCar.empty());
    EXPECT_TRUE(builder->dictRoadTile.empty());
    EXPECT_TRUE(builder->listObject.empty());
    EXPECT_TRUE(builder->ListEmptyTile().empty());
    ASSERT_TRUE(BuildFile("levels-csv/L3", WithContext(), 3));
    // Ends the frame so that the first board is really destroyed; until then its level object
    // could still be found beside the new one.
    Frames(1);
    EXPECT_EQ(LevelChildren(), std::vector<std::string>{"Level_L3"});
    // Two steps up from a car is the level object: the first parent is CarsTrafficEscape. A car
    // left from the old board would show another name.
    for (const auto& car : builder->listCar)
        EXPECT_EQ(car->transform()->parent()->parent()->gameObject()->name(), "Level_L3");

    group->ClearCurrentLevel();
    ASSERT_TRUE(Build(L2, WithContext(), 1, "L2"));
    Frames(1);
    // The third build is the same board as the first, so an equal count means that neither cleared
    // board left an object in the scene.
    EXPECT_EQ(scene->ObjectCount(), once);
    EXPECT_EQ(LevelChildren(), std::vector<std::string>{"Level_L2"});
}

TEST_F(TrafficEscapeLevelTest, AVehicleWithoutARouteFromItsLevelFindsOneOnTheBoard) {
    // The board takes the routes its checked level found; a level put together with some left out still
    // drives.
    LevelData data = LevelData::Build(LevelText::GetDataLevelFromCsv(L2), "L2", WithContext().context);
    ASSERT_EQ(data.listCar.size(), 3u);
    std::vector<std::vector<GridPos>> routes;
    // Copies the routes before one is emptied and the data is moved into the builder; data is not
    // read after that.
    for (const LevelVehicle& vehicle : data.listCar)
        routes.push_back(vehicle.path);
    // Only the second vehicle loses its route, so the other two show that given routes are kept as
    // they are.
    data.listCar[1].path.clear();
    ASSERT_TRUE(builder->SpawnLevel(std::move(data), 1, WithContext()));
    ASSERT_EQ(builder->listCar.size(), routes.size());
    for (size_t i = 0; i < routes.size(); ++i) {
        const Car& car = *builder->listCar[i];
        // The route searched on the board must equal the one removed from the level: for C_1_2
        // that is (1, 2) to (14, 2) again.
        EXPECT_EQ(car.carInfo->path, routes[i]) << car.gameObject()->name();
        EXPECT_EQ(car.carInfo->movePath.size(), 2u) << car.gameObject()->name();
    }
}

TEST_F(TrafficEscapeLevelTest, VehicleColoursFollowTheSeedOfTheirPlaceInTheList) {
    // Level 40: the third vehicle's seed is 42 whatever kinds come before it.
    const std::string text = "C-R-S-H,H,O-H,H,C-R-S-H,H\n---\n";
    ASSERT_TRUE(Build(text, WithContext(true), 40));
    // The obstacle takes index 1 in the list, so the second car has index 2 and seed 40 + 2 = 42.
    // Counting cars alone would give it 41.
    ASSERT_EQ(Names(builder->listCar), (std::vector<std::string>{"C_0_0", "O_2_0", "C_4_0"}));
    const std::vector<std::string_view> materials(BoardPalette::DEFAULT_CAR_MATERIALS.begin(),
                                                  BoardPalette::DEFAULT_CAR_MATERIALS.end());
    // Index 1 is the obstacle, whose colour is not checked here.
    for (int i : {0, 2}) {
        const engine::Color expected =
            BoardPalette::CarColor(Zarvo::RandomUtils::SampleWithSeed(materials, 40 + i));
        EXPECT_EQ(TrafficEscapeTemplates::GetVehicleColor(*builder->listCar[i]->gameObject()), expected) << i;
    }
    EXPECT_EQ(builder->listObstacle.size(), 1u);
    EXPECT_EQ(builder->listCar[1]->objDirection, "L");
    // "O-H" names no facing, and the obstacle gets left. Its route runs from x = 2 past the
    // board's edge at 0 to the tenth extension tile, -10.
    EXPECT_EQ(builder->listCar[1]->carInfo->path, (std::vector<GridPos>{{2, 0}, {-10, 0}}));
}

TEST_F(TrafficEscapeLevelTest, MatchColourNumbersComeInPairs) {
    struct Case {
        // Neighbours share a number, and the second value limits how many numbers are used before
        // they start again: five entries with 2 give 0, 0, 1, 1. With 0 the numbers in these cases
        // simply count up.
        int n, c;
        // Decides what an odd last entry gets: -1 when false, or the next number in turn when
        // true, which for five entries with 2 wraps round to 0.
        bool stack;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {5, 2, false, {0, 0, 1, 1, -1}}, {5, 1, false, {0, 0, 0, 0, -1}}, {5, 2, true, {0, 0, 1, 1, 0}},
        {4, 0, false, {0, 0, 1, 1}},     {3, 0, true, {0, 0, 1}},         {0, 2, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrafficEscapeLevel::GetMatchColorIds(c.n, c.c, c.stack), c.ids)
            << c.n << " " << c.c << c.stack;
}

TEST_F(TrafficEscapeLevelTest, AnOddLastMatchCarLeavesTheBoard) {
    auto config = std::make_shared<Zarvo::GameConfig>();
    // Five cars fall in the range 1 to 10, so two colours are in use. The config has to be in the
    // pool before the build, which takes the number of colours from there.
    config->matchGameConfig.dataColorMatchGameConfig.dataColorByQuantity.push_back({{1, 10}, 2});
    Zarvo::Pool::Set<Zarvo::GameConfig>(config);
    // Five cars and a truck; the truck takes no part.
    const std::string text = "C-R-S-H,H,C-R-S-H,H,T-R-S-H,H,H,C-R-S-H,H\n"
                             "C-R-S-H,H,C-R-S-H,H,H,H,H,H,H\n---\n";
    Options options = WithContext();
    options.isMatchColors = true;
    ASSERT_TRUE(Build(text, options));
    std::vector<Car*> cars;
    // The truck stays in listCar between the second and third car. Filtering by kind gives the
    // cars the positions that the pairing uses.
    for (const auto& car : builder->listCar)
        if (car->objectType == "C") cars.push_back(car.Get());
    ASSERT_EQ(cars.size(), 5u);
    const engine::Color first = BoardPalette::CarColor(BoardPalette::DEFAULT_CAR_MATERIALS[0]);
    const engine::Color second = BoardPalette::CarColor(BoardPalette::DEFAULT_CAR_MATERIALS[1]);
    // Two colours over five cars give the numbers 0, 0, 1, 1, -1, and the numbers 0 and 1 pick the
    // first two materials. The -1 belongs to the fifth car, checked below.
    const std::vector<engine::Color> expected{first, first, second, second};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(TrafficEscapeTemplates::GetVehicleColor(*cars[i]->gameObject()), expected[i]) << i;
        EXPECT_FALSE(cars[i]->isGetOut);
    }
    // The car without a partner is still in listCar, but it is switched off and already counts as
    // out, so code that walks the list has to look at isGetOut.
    EXPECT_FALSE(cars[4]->gameObject()->activeSelf());
    EXPECT_TRUE(cars[4]->isGetOut);
}

TEST_F(TrafficEscapeLevelTest, KindTablesNameTheBadKind) {
    struct Case {
        // The call is wrapped so that it runs inside the try block below and not while the table
        // is being filled.
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { builder->GetObjectPrefab("TL"); }, "GetObjectPrefab: invalid objectType: TL"},
        {[&] { builder->GetPrefabCar("FT"); }, "GetPrefabCar: invalid carType: FT"},
        {[] { TrafficEscapeLevel::GetObjectSize("HO"); }, "GetObjectSize: invalid objectType: HO"},
        {[] { TrafficEscapeLevel::GetSizeCar("BR"); }, "GetSizeCar: invalid carType: BR"},
        {[] { CarInfo::GetVectorCarDirection("X"); }, "GetCarDirection: invalid carDirection: X"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw. An exception of another type is not caught
            // here and fails the whole test.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const LevelError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    EXPECT_EQ(builder->GetObjectPrefab("EMPTY"), TrafficEscapeTemplates::EMPTY_OBJECT);
    // The tables do not accept the same kinds: "FT" is refused by GetPrefabCar above but has a
    // size of three cells here.
    EXPECT_EQ(TrafficEscapeLevel::GetSizeCar("FT"), 3);
}

TEST_F(TrafficEscapeLevelTest, HelicoptersJoinTheBoardAndGoWithIt) {
    ASSERT_TRUE(Build(L2));
    // Comes after the build because the helicopter becomes a child of the level object.
    engine::GameObject* helicopter = builder->SpawnHelicopter();
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->transform()->parent(), Level());
    // This is the world position, so it must be zero whatever z offset the level object has.
    EXPECT_EQ(helicopter->transform()->position(), glm::vec3(0.0f));
    EXPECT_EQ(builder->helicopterList.size(), 1u);
    // Called on the builder itself and not through the group; the list has to be empty at once,
    // without a frame.
    builder->OnClearLevel();
    EXPECT_TRUE(builder->helicopterList.empty());
}

} // namespace
} // namespace traffic_escape_level_test
