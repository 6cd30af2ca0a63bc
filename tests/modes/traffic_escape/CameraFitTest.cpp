// Board camera fit, theme decorations and the free-block search.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/ConfigLoader.h"
#include "core/data/ThemeConfig.h"
#include "core/util/PinchDetection.h"
#include "core/util/RandomPro.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "modes/traffic_escape/CameraFit.h"
#include "modes/traffic_escape/DecorationTemplates.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/ThemeDecorator.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Zarvo::TrafficEscape;
using engine::Bounds;
using engine::Camera;
using Zarvo::GamePlayMode;
using Zarvo::ThemeConfig;
using Zarvo::ThemeType;

// Wide enough for the hand-worked numbers below, which are rounded to four decimals or more.
constexpr float EPS = 1e-4f;
// Levels L1 to L20 are loaded by name in the loops below. The test that walks the folder expects
// to check more boards than this.
constexpr int SHIPPED_LEVELS = 20;

// A flat box in the board's plane, z = 0, given by its lower left and upper right corners.
Bounds Box(float x0, float y0, float x1, float y1) {
    return Bounds::FromMinMax({x0, y0, 0}, {x1, y1, 0});
}

// The resource root and the templates are shared by the whole process. The fixture clears the
// templates on both sides of a test and puts the old root back, so no test depends on what ran
// before it.
class CameraFitTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Templates::Clear();
        // Read before SetRoot replaces it, because TearDown has to restore exactly this value.
        m_OldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
    }
    void TearDown() override {
        engine::Resources::SetRoot(m_OldRoot);
        engine::Templates::Clear();
        SceneTest::TearDown();
    }

    // A board camera as the scene sets it up: f 50 mm, sensor 36 x 80, lens shift 0.08, 12 in front.
    Camera* MakeCamera(const std::string& name = "Main Camera", bool isFlip = false) {
        engine::GameObject* go = scene->CreateGameObject(name);
        // The decoration tests look the camera up through Camera::main(), which goes by this tag.
        // Tests that make several cameras therefore destroy the old one or replace the scene
        // first.
        go->SetTag("MainCamera");
        Camera* cam = go->AddComponent<Camera>();
        CameraFit::SetupBoardCamera(*cam, isFlip);
        return cam;
    }

    // Reads a new copy on each call. Placing decorations changes the spawn counts in the rows, and
    // some tests erase rows, so sharing one copy would carry those changes over.
    static ThemeConfig LoadThemes() {
        return Zarvo::ConfigLoader(TE_RESOURCE_DIR).Load<ThemeConfig>("ThemeConfig");
    }

    std::filesystem::path m_OldRoot;
};

// ---- the fit's numbers, worked out by hand from the formulas ----

struct FitCase {
    const char* name;
    Bounds bounds, roadBounds;
    CameraFitContext context;
    // Expected height of the camera sensor in millimetres. With the focal length fixed, a larger
    // value means a wider vertical view and a smaller board on screen.
    float sensorHeight;
    glm::vec3 position;
};

// Sizes are in the 540 x 960 units of the screen design, and cy is a fraction of the screen
// height, 0.5 being the middle. The default player level of 10 stays clear of the special offset
// that the cases show for level 5 but not for level 7.
CameraFitContext Context(float viewX, float viewY, float cy, bool match = false, bool pedestrian = false,
                         int playerLevel = 10) {
    CameraFitContext c;
    c.gameViewSize = {viewX, viewY};
    c.gameViewCenterY = cy;
    c.isMatchGame = match;
    c.isPedestrianLevel = pedestrian;
    c.playerLevel = playerLevel;
    return c;
}

TEST_F(CameraFitTest, FitNumbersMatchTheFormulasForSeveralBoards) {
    // Camera at z = -12 looking along +z: the look-at point is the target itself at z = -12.
    // Lens shift 0.08 gives k = -0.95 (wide) or -1 (tall).
    const std::vector<FitCase> cases = {
        // wide: w 5 h 2; S = 80, m = 1.42, c = 0: y = -0.95 * 1.42
        {"wide board",
         Box(-2.5f, -1, 2.5f, 1),
         Box(-3, -2, 3, 2),
         Context(540, 960, 0.5f),
         80.0f,
         {0, -1.349f, -12}},
        // tall: w 3 h 7, centre y 0.5; S = 72 + 18 * 1.5 / 4 = 78.75; m = 1 + (1/3) * 0.2875 = 1.0958333;
        // c = t = 0.65: y = 0.5 - 1.0958333 + 0.65
        {"tall board, game view centre low",
         Box(-1.5f, -3, 1.5f, 4),
         Box(-2, -4, 2, 5),
         Context(540, 960, 0.46f),
         78.75f,
         {0, 0.0541667f, -12}},
        // same, match and pedestrian, player level 5: S x 1.1; y = 0.5 + (-1.0958333 + 0.65) * -1 * 1.8 - 1
        {"tall board, match, pedestrian, low level",
         Box(-1.5f, -3, 1.5f, 4),
         Box(-2, -4, 2, 5),
         Context(540, 960, 0.46f, true, true, 5),
         86.625f,
         {0, 0.3025f, -12}},
        // player level 7: no extra offset, one unit higher
        {"tall board, match, pedestrian, level 7",
         Box(-1.5f, -3, 1.5f, 4),
         Box(-2, -4, 2, 5),
         Context(540, 960, 0.46f, true, true, 7),
         86.625f,
         {0, 1.3025f, -12}},
        // small: 1 x 1.5 (area 1.5 < 2): target 0.75 of the way from the road centre (0,0) to (0.5, 0.75);
        // w/h 0.667 > 0.5625 is wide: S = 58 - 22/3, m = 1 - 2.5 * 0.28 = 0.3, c at cy 0.48 = 0.2;
        // y = 0.5625 - 0.95 * 0.3 + 0.2; x stays 0 whatever the target's x
        {"small board near the roads",
         Box(0, 0, 1, 1.5f),
         Box(-2, -2, 2, 2),
         Context(540, 960, 0.48f),
         58.0f - 22.0f / 3.0f,
         {0, 0.4775f, -12}},
        // a squat game view turns the same tall board wide (3/7 > 300/800): S = 58 + 22/3, m = 0.86;
        // y = 0.5 - 0.95 * 0.86
        {"same board, squat game view",
         Box(-1.5f, -3, 1.5f, 4),
         Box(-2, -4, 2, 5),
         Context(300, 800, 0.5f),
         58.0f + 22.0f / 3.0f,
         {0, -0.317f, -12}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fit writes to the camera, so a case starts from a new one in the default board pose
        // and is not influenced by the case before.
        Camera* cam = MakeCamera();
        const CameraFitResult r =
            CameraFit::CalculateCameraAdjustments(c.bounds, c.roadBounds, *cam, c.context);
        EXPECT_NEAR(cam->sensorSize().y, c.sensorHeight, EPS);
        // The sensor height is checked on the camera and in the result, since the call both
        // applies the fit and reports it.
        EXPECT_NEAR(r.sensorHeight, c.sensorHeight, EPS);
        // The width has to stay at its set-up value; the fit works through the sensor's height and
        // the camera's position.
        EXPECT_FLOAT_EQ(cam->sensorSize().x, CameraFit::BOARD_SENSOR_WIDTH);
        const glm::vec3 p = cam->transform()->position();
        EXPECT_NEAR(p.x, c.position.x, EPS);
        EXPECT_NEAR(p.y, c.position.y, EPS);
        EXPECT_NEAR(p.z, c.position.z, EPS);
        scene->DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraFitTest, SmallBoardTargetLiesThreeQuartersTowardTheObjects) {
    Camera* cam = MakeCamera();
    // This variant works the fit out without applying it, so one camera serves both calls here.
    const CameraFitResult r = CameraFit::ComputeCameraAdjustments(Box(0, 0, 1, 1.5f), Box(-2, -2, 2, 2), *cam,
                                                                  Context(540, 960, 0.5f));
    // The road centre is (0, 0) and the objects' centre (0.5, 0.75); three quarters of the way is
    // (0.375, 0.5625). The area of 1.5 is below 2, which is what selects this rule.
    EXPECT_NEAR(r.target.x, 0.375f, EPS);
    EXPECT_NEAR(r.target.y, 0.5625f, EPS);
    // Area exactly 2 is framed on the objects' own centre.
    const CameraFitResult big = CameraFit::ComputeCameraAdjustments(Box(0, 0, 1, 2), Box(-2, -2, 2, 2), *cam,
                                                                    Context(540, 960, 0.5f));
    // Under the small-board rule y would be 0.75 * 1 = 0.75, so the value 1 shows that the limit
    // of 2 itself no longer counts as small.
    EXPECT_NEAR(big.target.y, 1.0f, EPS);
    // Computing leaves the camera as it was.
    EXPECT_FLOAT_EQ(cam->sensorSize().y, CameraFit::BOARD_SENSOR_HEIGHT);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 0.0f);
}

TEST_F(CameraFitTest, GameViewCentreOffsetRunsFromZeroToT) {
    // The offset c is 0 for a view centred at 0.5 and reaches its full value t at 0.46, with t =
    // 0.65 for tall boards and 0.4 for wide ones. Halfway, at 0.48, a wide board gets 0.2, the
    // number used by the small board above.
    Camera* cam = MakeCamera();
    const Bounds tall = Box(-1, -3, 1, 3);
    EXPECT_NEAR(CameraFit::ComputeCameraAdjustments(tall, tall, *cam, Context(540, 960, 0.5f)).c, 0.0f, EPS);
    EXPECT_NEAR(CameraFit::ComputeCameraAdjustments(tall, tall, *cam, Context(540, 960, 0.46f)).c, 0.65f,
                EPS);
    const Bounds wide = Box(-3, -1, 3, 1);
    EXPECT_NEAR(CameraFit::ComputeCameraAdjustments(wide, wide, *cam, Context(540, 960, 0.46f)).c, 0.4f, EPS);
}

TEST_F(CameraFitTest, LookAtPointOfATiltedCameraSeesTheTargetInTheMiddle) {
    Camera* cam = MakeCamera();
    // Lens shift moves the picture on the sensor. It is removed so that looking at the target puts
    // it exactly at viewport (0.5, 0.5).
    cam->SetLensShift({0, 0});
    // The starting x and y must not matter: the result keeps the camera's z and rotation and
    // slides it in x and y until the view line meets the target.
    cam->transform()->SetPosition({3, 4, -10});
    cam->transform()->SetEulerAngles({-20, 0, 0}); // looking up the board
    const glm::vec3 target(1, 2, 0);
    const glm::vec3 p = CameraFit::GetPositionLookAt(*cam, target);
    // Back from the target along the view line to z = -10: y = 2 - 10 tan 20.
    EXPECT_NEAR(p.x, 1.0f, EPS);
    // 10 tan 20 is about 3.64, so the camera ends at y = -1.64, below the target it looks up to.
    EXPECT_NEAR(p.y, 2.0f - 10.0f * std::tan(20.0f * 3.14159265f / 180.0f), EPS);
    EXPECT_NEAR(p.z, -10.0f, EPS);
    cam->transform()->SetPosition(p);
    // A second check that does not use the formula: projecting the target from the new position
    // must give the middle of the view.
    const glm::vec3 v = cam->WorldToViewportPoint(target);
    EXPECT_NEAR(v.x, 0.5f, EPS);
    EXPECT_NEAR(v.y, 0.5f, EPS);
}

TEST_F(CameraFitTest, BoundsOfPositionsAndTheEmptyBoard) {
    const std::vector<glm::vec3> points = {{1, 5, 3}, {-2, 0, -1}, {4, -1, 0}};
    const std::optional<Bounds> b = CameraFit::CalculateBounds(points);
    ASSERT_TRUE(b);
    // The z values 3, -1 and 0 of the points are dropped; board bounds are flat at z = 0.
    EXPECT_EQ(b->min(), glm::vec3(-2, -1, 0));
    EXPECT_EQ(b->max(), glm::vec3(4, 5, 0));
    // No positions give an empty optional instead of a zero-sized box, which callers could not
    // tell from a real single point.
    EXPECT_FALSE(CameraFit::CalculateBounds({}));

    // Over handles of scene objects: destroyed ones do not count.
    std::vector<engine::Handle<engine::Transform>> transforms;
    for (const glm::vec3& p : points) {
        engine::GameObject* go = scene->CreateGameObject("P");
        go->transform()->SetPosition(p);
        transforms.emplace_back(go->transform());
    }
    // The destroyed object at (-2, 0, -1) alone supplied the smallest x. Without it the minimum
    // moves from -2 to 1 while the other three sides stay where they were.
    scene->DestroyImmediate(transforms[1]->gameObject());
    const std::optional<Bounds> live = CameraFit::CalculateBoundsOf(transforms);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->min(), glm::vec3(1, -1, 0));
    EXPECT_EQ(live->max(), glm::vec3(4, 5, 0));

    // A board without objects or roads cannot be framed: an error and an untouched camera.
    Camera* cam = MakeCamera();
    testsupport::LogRecorder log;
    // Objects and roads are left out in turn, so either list being empty is enough to refuse the
    // fit.
    EXPECT_FALSE(CameraFit::AdjustCameraToLevel(*cam, {}, points, Context(540, 960, 0.5f)));
    EXPECT_FALSE(CameraFit::AdjustCameraToLevel(*cam, points, {}, Context(540, 960, 0.5f)));
    EXPECT_TRUE(log.Contains("AdjustCameraToLevel"));
    EXPECT_FLOAT_EQ(cam->sensorSize().y, CameraFit::BOARD_SENSOR_HEIGHT);
    // Together with the sensor height this shows that a refused fit leaves no half-applied change
    // behind.
    EXPECT_EQ(cam->transform()->position(), glm::vec3(0, 0, -CameraFit::BOARD_DISTANCE));
}

TEST_F(CameraFitTest, AlternativeFitSetsSensorPositionAndZoomRange) {
    struct AltCase {
        const char* name;
        // Positions are cell centres, and the fit adds half a cell on each side: cars from (-2,
        // -3) to (2, 3) span 4 x 6 and count as 5 x 7, those from (-1, -8) to (1, 9) count as 3 x
        // 18.
        std::vector<glm::vec3> cars;
        int width, height;
        bool pedestrian;
        float sensorHeight, y;
    };
    // Relatively wide (5/7 > 0.5625): S = max(20 + 15 * 2/5, 30 - 30 * 3) = 26, y = Remap(0,1,-4,-4,0) = -4.
    // Tall (3/18): S = Remap(17,20,30,60,20) = 60, y = Remap(0,1,-4,-3,0.5) = -3.5, negated when pedestrian.
    const std::vector<AltCase> cases = {
        {"wide", {{-2, -3, 0}, {2, 3, 0}}, 6, 8, false, 26.0f, -4.0f},
        {"tall", {{-1, -8, 0}, {1, 9, 0}}, 6, 20, false, 60.0f, -3.5f},
        {"tall pedestrian", {{-1, -8, 0}, {1, 9, 0}}, 6, 20, true, 60.0f, 3.5f},
    };
    for (const AltCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera();
        // Values unlike the defaults, to show which axis the fit touches: x 0.5 and z -12 must
        // survive, while y 1 is replaced.
        cam->transform()->SetPosition({0.5f, 1, -12});
        engine::GameObject* zoomObject = scene->CreateGameObject("Zoom");
        auto* zoom = zoomObject->AddComponent<Zarvo::PinchDetection>();
        // Locked beforehand so that the check for an unlocked zoom afterwards proves the fit
        // released it.
        zoom->isLockZoom = true;
        ASSERT_TRUE(CameraFit::AdjustCameraToLevel(*cam, c.cars, c.width, c.height, c.pedestrian, zoom));
        EXPECT_FLOAT_EQ(cam->focalLength(), 33.0f);
        EXPECT_NEAR(cam->sensorSize().y, c.sensorHeight, EPS);
        EXPECT_NEAR(cam->transform()->position().x, 0.5f, EPS);
        EXPECT_NEAR(cam->transform()->position().y, c.y, EPS);
        EXPECT_NEAR(cam->transform()->position().z, -12.0f, EPS);
        // Vertical field of view from sensor and lens: 2 atan(S / 2f), with f = 33 giving the 66.
        // A sensor of 26 makes about 43.0 degrees, so the zoom runs from there to 1.0625 times as
        // much, about 45.7.
        const float fov = 2.0f * std::atan(c.sensorHeight / 66.0f) * 180.0f / 3.14159265f;
        EXPECT_NEAR(zoom->minZoom, fov, 1e-3f);
        EXPECT_NEAR(zoom->maxZoom, fov * 1.0625f, 1e-3f);
        EXPECT_FALSE(zoom->isLockZoom);
        // Comparing the whole list also shows that the camera was registered once, with no other
        // beside it.
        EXPECT_EQ(zoom->cameras(), std::vector<Camera*>{cam});
        scene->DestroyImmediate(zoomObject);
        scene->DestroyImmediate(cam->gameObject());
    }
}

// ---- every shipped board fits its camera ----

struct BoardFrame {
    // The fit gets one position per object and per road tile, but a long vehicle covers several
    // cells. The covered cells are kept apart so the tests can check the true extent of the board
    // against a camera fitted to positions alone.
    std::vector<glm::vec3> objects, roads;
    std::vector<GridPos> cells; // every cell the board's content covers
};

// World positions as the builder places them: the level object sits at z -0.01 under an object at the origin.
glm::vec3 CellWorld(const LevelData& level, GridPos cell) {
    return RoadNetwork::CalculatePosition(cell.x, cell.y, level.boardSize) + glm::vec3(0, 0, -0.01f);
}

// Turns level data into the fit's input without building any scene objects. Vehicles and barriers
// contribute their grid position to the fit and their overlapped cells to the check.
BoardFrame Frame(const LevelData& level) {
    BoardFrame f;
    auto add = [&](GridPos p) { f.objects.push_back(CellWorld(level, p)); };
    for (const LevelVehicle& v : level.listCar) {
        add(v.gridPos);
        f.cells.insert(f.cells.end(), v.listGridOverlap.begin(), v.listGridOverlap.end());
    }
    for (const LevelBarrier& b : level.listBarrier) {
        add(b.gridPos);
        f.cells.insert(f.cells.end(), b.listGridOverlap.begin(), b.listGridOverlap.end());
    }
    for (const LevelHouse& h : level.listHouse) {
        add(h.gridPos);
        f.cells.push_back(h.gridPos);
    }
    // Empty objects take part in the framing but add no covered cell, so they can widen the view
    // without having to be visible themselves.
    for (const LevelEmptyObject& e : level.listEmpty)
        add(e.gridPos);
    for (const GridPos& p : level.roadNetwork.ListRoadTile()) {
        f.roads.push_back(CellWorld(level, p));
        f.cells.push_back(p);
    }
    return f;
}

// Corners of every covered cell, in the camera's viewport; the worst margin to the edges.
float WorstMargin(const Camera& cam, const LevelData& level, const std::vector<GridPos>& cells) {
    // Starts at 1, which no point inside the view can exceed, and falls to the smallest distance
    // from a viewport edge. A corner at x = 0.97 gives 0.03; one at x = 1.02 gives -0.02, so a
    // negative result means something is cut off.
    float worst = 1.0f;
    for (const GridPos& cell : cells)
        for (const glm::vec3 corner : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0),
                                       glm::vec3(-0.5f, 0.5f, 0), glm::vec3(0.5f, 0.5f, 0)}) {
            const glm::vec3 v = cam.WorldToViewportPoint(CellWorld(level, cell) + corner);
            worst = std::min({worst, v.x, 1.0f - v.x, v.y, 1.0f - v.y});
        }
    return worst;
}

TEST_F(CameraFitTest, EveryShippedBoardLiesInsideTheViewport) {
    const LevelBuildContext everything = LevelBuildContext::From(true, true, GamePlayMode::Hard, true, true);
    struct View {
        const char* name;
        CameraFitContext context;
        bool isFlip;
        bool inGameView;
    };
    const std::vector<View> views = {
        {"full screen", Context(540, 960, 0.5f), false, false},
        {"game view between the bars", Context(540, 760, 0.47f), false, true},
        {"flipped camera of a pedestrian board", Context(540, 760, 0.47f, false, true), true, false},
    };
    for (int i = 1; i <= SHIPPED_LEVELS; ++i) {
        const std::string path = "levels-csv/L" + std::to_string(i);
        const LevelLoadResult result = LevelLoader::Load(path, everything);
        ASSERT_TRUE(result) << path << ": " << result.error;
        const BoardFrame frame = Frame(*result.levelData);
        for (const View& view : views) {
            SCOPED_TRACE(path + ", " + view.name);
            Camera* cam = MakeCamera("Main Camera", view.isFlip);
            ASSERT_TRUE(CameraFit::AdjustCameraToLevel(*cam, frame.objects, frame.roads, view.context));
            // Measured against the full viewport. The view between the bars gets a stricter test
            // below.
            EXPECT_GT(WorstMargin(*cam, *result.levelData, frame.cells), 0.0f);
            if (view.inGameView) {
                // The board also stays inside the free game view between the screen's bars.
                const float half = view.context.gameViewSize.y / 960.0f * 0.5f;
                const float cy = view.context.gameViewCenterY;
                // For the 760 high view centred at 0.47 the half height is 760 / 960 / 2 = 0.396,
                // so the upper and lower edges of the cells must lie between about 0.074 and 0.866
                // of the screen.
                for (const GridPos& cell : frame.cells)
                    for (const float dy : {-0.5f, 0.5f}) {
                        const float y = cam->WorldToViewportPoint(CellWorld(*result.levelData, cell) +
                                                                  glm::vec3(0, dy, 0))
                                            .y;
                        EXPECT_GT(y, cy - half);
                        EXPECT_LT(y, cy + half);
                    }
            }
            scene->DestroyImmediate(cam->gameObject());
        }
    }
}

// The in-game screen's bars (150 of 960 at the top, 150 at the bottom) cover the rest of the display:
// every shipped board, the tallest and widest included, lies between them on a straight and a flipped
// camera, and on a board view narrowed by a landscape window.
TEST_F(CameraFitTest, EveryShippedBoardStaysClearOfTheScreensBars) {
    const LevelBuildContext everything = LevelBuildContext::From(true, true, GamePlayMode::Hard, true, true);
    struct View {
        const char* name;
        // The free area as fractions of the display: x and y are its lower left corner, z and w
        // its upper right one. The portrait rows leave 0.156 to 0.844 of the height.
        glm::vec4 viewport;
        float aspect;
        bool isFlip;
    };
    const std::vector<View> views = {
        {"portrait", {0.0f, 150.0f / 960.0f, 1.0f, 810.0f / 960.0f}, 540.0f / 960.0f, false},
        {"portrait, flipped camera", {0.0f, 150.0f / 960.0f, 1.0f, 810.0f / 960.0f}, 540.0f / 960.0f, true},
        {"narrow column", {0.3f, 0.1f, 0.7f, 0.9f}, 1000.0f / 700.0f, false},
    };
    // Counts the boards that reached the camera check. Without it a wrong folder or a loader
    // refusing everything would let the test pass with nothing examined.
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TE_RESOURCE_DIR) / "levels-csv")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".csv" || stem.empty() || stem[0] != 'L') continue;
        const LevelLoadResult result = LevelLoader::Load("levels-csv/" + stem, everything);
        if (!result) continue; // boards of the other modes
        const BoardFrame frame = Frame(*result.levelData);
        // A board lacking either list cannot be framed, and AdjustCameraToLevel would answer false
        // and trip the assertion below.
        if (frame.objects.empty() || frame.roads.empty()) continue;
        ++checked;
        for (const View& view : views) {
            Camera* cam = MakeCamera("Main Camera", view.isFlip);
            // The narrow column row uses a 1000 x 700 window, of which the board may use x from
            // 0.3 to 0.7 and y from 0.1 to 0.9, a column of 400 x 560 pixels.
            cam->SetAspect(view.aspect);
            CameraFitContext context = Context(540, 660, 0.5f);
            // The explicit rectangle goes in beside the size and centre that Context fills, and
            // the cells are then held against this same rectangle.
            context.gameViewViewport = view.viewport;
            ASSERT_TRUE(CameraFit::AdjustCameraToLevel(*cam, frame.objects, frame.roads, context));
            for (const GridPos& cell : frame.cells)
                for (const glm::vec3 corner : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, 0.5f, 0)}) {
                    const glm::vec3 v =
                        cam->WorldToViewportPoint(CellWorld(*result.levelData, cell) + corner);
                    const float slack = 1e-3f; // under a pixel: the board lies 0.01 behind z = 0
                    ASSERT_TRUE(v.x > view.viewport.x - slack && v.x < view.viewport.z + slack &&
                                v.y > view.viewport.y - slack && v.y < view.viewport.w + slack)
                        << stem << ", " << view.name << ": cell " << cell.x << "," << cell.y << " at " << v.x
                        << "," << v.y;
                }
            scene->DestroyImmediate(cam->gameObject());
        }
    }
    // More than the twenty numbered levels must have been checked, which shows that the walk
    // through the folder also reached boards the loops by number do not load.
    EXPECT_GT(checked, SHIPPED_LEVELS);
}

// ---- decorations ----

// A copy's name without the "(Clone)" the engine appends.
std::string TemplateName(const engine::GameObject* copy) {
    const std::string& name = copy->name();
    const size_t clone = name.find("(Clone)");
    return clone == std::string::npos ? name : name.substr(0, clone);
}

// Holds copies of a decoration's values, not a pointer to it, so a result can still be compared
// after its scene has been replaced.
struct Placed {
    std::string name;
    glm::vec3 position, scale;
    glm::quat rotation;
};

// Adds a full decoration run to the camera fixture. Decorate fills the members below, and CellOf
// and the tests read them afterwards, so they describe the latest board decorated.
class LevelThemeTest : public CameraFitTest {
protected:
    // Loads a shipped board, fits the main camera and places the decorations of a theme number.
    std::vector<Placed> Decorate(const std::string& path, int theme, std::vector<GridPos> exclude = {}) {
        // The steps build on each other: load the level, fit the camera, place the level object,
        // register templates, describe the board, then decorate. A level that fails to load is
        // reported and gives an empty list.
        const LevelLoadResult result = LevelLoader::Load(path, LevelBuildContext{});
        EXPECT_TRUE(result) << result.error;
        if (!result) return {};
        m_Level = *result.levelData;
        Camera* cam = MakeCamera();
        const BoardFrame frame = Frame(m_Level);
        EXPECT_TRUE(
            CameraFit::AdjustCameraToLevel(*cam, frame.objects, frame.roads, Context(540, 760, 0.47f)));
        engine::GameObject* levelObject = scene->CreateGameObject("Level_" + path);
        // The same small z offset that CellWorld adds, set before the board description is made
        // from this transform.
        levelObject->transform()->SetLocalPosition({0, 0, -0.01f});
        m_Themes = LoadThemes();
        // Registered before decorating, because the decorations are copies of these templates.
        RegisterDecorationTemplates(m_Themes);
        // Made after the camera fit: which cells count as visible depends on where the camera
        // stands.
        m_Board =
            DecorationBoard::From(m_Level.roadNetwork, levelObject->transform(), cam, std::move(exclude));
        m_Result = ThemeDecorator::CreateLevelTheme(m_Themes, theme, m_Board, levelObject->transform(),
                                                    nullptr, nullptr, nullptr);
        std::vector<Placed> out;
        for (engine::GameObject* d : m_Result.placed)
            out.push_back({TemplateName(d), d->transform()->position(), d->transform()->localScale(),
                           d->transform()->rotation()});
        return out;
    }

    // Undoes the board's centring. On a board 10 wide, x = -1.5 gives -1.5 + 5 - 0.5 = cell 3.
    // Rounding instead of truncating absorbs float error and also works for the negative cells
    // around the board.
    GridPos CellOf(const glm::vec3& world) const {
        return {static_cast<int>(std::lround(world.x + m_Level.boardSize.x * 0.5f - 0.5f)),
                static_cast<int>(std::lround(world.y + m_Level.boardSize.y * 0.5f - 0.5f))};
    }

    LevelData m_Level;
    ThemeConfig m_Themes;
    DecorationBoard m_Board;
    LevelThemeResult m_Result;
};

TEST_F(LevelThemeTest, SameBoardAndThemeGiveTheSameDecorations) {
    for (int theme : {0, 2, 4}) {
        SCOPED_TRACE(theme);
        const std::vector<Placed> first = Decorate("levels-csv/L8", theme);
        ASSERT_FALSE(first.empty());
        // A new scene removes the first run's camera, level and decorations, so the second run
        // starts from the same state. The first results are copies and survive this.
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
        const std::vector<Placed> second = Decorate("levels-csv/L8", theme);
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) {
            // Exact equality is intended here: the same seed must lead through the same draws to
            // the same floats, so no tolerance is allowed.
            EXPECT_EQ(first[i].name, second[i].name);
            EXPECT_EQ(first[i].position, second[i].position);
            EXPECT_EQ(first[i].scale, second[i].scale);
            EXPECT_EQ(first[i].rotation, second[i].rotation);
        }
    }
}

TEST_F(LevelThemeTest, DecorationsStayOffRoadsAndExcludedCellsOnEveryShippedBoard) {
    for (int i = 1; i <= SHIPPED_LEVELS; ++i) {
        const std::string path = "levels-csv/L" + std::to_string(i);
        SCOPED_TRACE(path);
        // Keep the first free row of the extension area clear, as a pedestrian walk would be.
        const LevelLoadResult probe = LevelLoader::Load(path, LevelBuildContext{});
        ASSERT_TRUE(probe) << probe.error;
        std::vector<GridPos> exclude;
        // Decorations may stand outside the board proper, within these extended bounds. The level
        // is loaded once beforehand just to learn them, since the excluded row has to be known
        // before decorating.
        const GridBounds area = probe.levelData->roadNetwork.ExtendBounds();
        for (int x = area.min.x; x <= area.max.x; ++x)
            exclude.emplace_back(x, 0);

        // The remainder runs through theme numbers 0 to 5 as the levels advance, so the twenty
        // boards cover the six themes between them.
        const std::vector<Placed> placed = Decorate(path, i % 6, exclude);
        std::set<std::pair<int, int>> used;
        for (const Placed& p : placed) {
            const GridPos cell = CellOf(p.position);
            EXPECT_FALSE(m_Level.IsRoad(cell)) << GridPosText(cell);
            EXPECT_FALSE(cell.y == 0) << "excluded " << GridPosText(cell);
            EXPECT_TRUE(area.Contains(cell)) << GridPosText(cell);
            EXPECT_TRUE(DecorationBoard::IsVisible(Camera::main(), p.position));
            // Inserting a cell that is already in the set reports false, which reveals two
            // decorations on one spot.
            EXPECT_TRUE(used.insert({cell.x, cell.y}).second) << "two on " << GridPosText(cell);
        }
        // A fifth of the free cells, truncated.
        int free = 0;
        // Recounts the free cells through the board description. This has to happen before the
        // scene is replaced below, because visibility is judged with this scene's camera.
        for (int x = area.min.x; x <= area.max.x; ++x)
            for (int y = area.min.y; y <= area.max.y; ++y)
                free += m_Board.IsFree({x, y}) ? 1 : 0;
        // Compares the chosen spots, not the placed decorations: spawn limits can leave a chosen
        // spot empty.
        EXPECT_EQ(static_cast<int>(m_Result.positions.size()), static_cast<int>(free * 0.2f));
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
    }
}

TEST_F(LevelThemeTest, ThemeNumberPicksRowSeedAndSea) {
    const std::vector<Placed> forest = Decorate("levels-csv/L8", 2);
    ASSERT_FALSE(forest.empty());
    EXPECT_EQ(m_Result.themeType, ThemeType::Forest);
    for (const Placed& p : forest)
        EXPECT_TRUE(p.name == "pine" || p.name == "oak" || p.name == "mushroom" || p.name == "log") << p.name;

    // A number no theme has: the Default row, seeded with that number.
    EXPECT_EQ(ThemeDecorator::DetermineThemeType(99), ThemeType::Default);
    EXPECT_EQ(ThemeDecorator::DetermineThemeType(-1), ThemeType::Default);
    EXPECT_EQ(ThemeDecorator::DetermineThemeType(5), ThemeType::Halloween);

    // Beach shows the sea; any other theme hides it. The background takes the theme's first colour.
    ThemeConfig themes = LoadThemes();
    engine::GameObject* level = scene->CreateGameObject("Level");
    engine::GameObject* sea = scene->CreateGameObject("Sea");
    auto* background = scene->CreateGameObject("Background")->AddComponent<engine::ShapeRenderer>();
    // Theme 4 comes first so that the sea is switched on and then has to be switched off again. In
    // the other order a call that never hid it could still pass.
    for (int theme : {4, 1}) {
        ThemeDecorator::CreateLevelTheme(themes, theme, m_Board, level->transform(), nullptr, background,
                                         sea);
        EXPECT_EQ(sea->activeSelf(), theme == 4);
        const engine::Color expected =
            themes.GetThemeData(static_cast<ThemeType>(theme))->gradients[0].colorKeys[0].color;
        EXPECT_FLOAT_EQ(background->color.r, expected.r);
        EXPECT_FLOAT_EQ(background->color.g, expected.g);
    }
}

TEST_F(LevelThemeTest, ChangingTheThemeReplacesTheDecorationsParent) {
    Decorate("levels-csv/L8", 0);
    engine::GameObject* first = m_Result.decorations;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Decorations");
    // A handle turns false once its object is destroyed, whereas the raw pointer would dangle. The
    // parent is read now for the same reason.
    const engine::Handle<engine::GameObject> old(first);
    engine::Transform* level = first->transform()->parent();
    // The previous decorations are handed in as the parent to replace. The new parent must hang
    // under the same level object.
    const LevelThemeResult next =
        ThemeDecorator::CreateLevelTheme(m_Themes, 3, m_Board, level, first, nullptr, nullptr);
    Frames(1); // destruction happens at the end of the frame
    EXPECT_FALSE(old);
    ASSERT_NE(next.decorations, nullptr);
    EXPECT_EQ(next.decorations->transform()->parent(), level);
    for (engine::GameObject* d : next.placed)
        EXPECT_EQ(d->transform()->parent(), next.decorations->transform());
    EXPECT_EQ(next.themeType, ThemeType::Ice);
}

TEST_F(LevelThemeTest, MissingThemeRowLeavesTheBoardUndecorated) {
    ThemeConfig themes = LoadThemes();
    // The number 42 belongs to no theme and falls back to Default, so removing that row leaves
    // nothing to fall back on.
    themes.themeData.erase(themes.themeData.begin()); // no Default row
    DecorationBoard board;
    board.extendBounds = {{0, 0}, {9, 9}};
    board.isVisible = [](const glm::vec3&) { return true; };
    engine::GameObject* level = scene->CreateGameObject("Level");
    testsupport::LogRecorder log;
    const LevelThemeResult r =
        ThemeDecorator::CreateLevelTheme(themes, 42, board, level->transform(), nullptr, nullptr, nullptr);
    EXPECT_EQ(r.theme, nullptr);
    EXPECT_TRUE(r.placed.empty());
    // The parent object is made even without a theme, so a caller can still hand it in to be
    // replaced at the next change.
    ASSERT_NE(r.decorations, nullptr);
    EXPECT_TRUE(log.Contains("CreateLevelTheme"));
}

TEST_F(LevelThemeTest, DecorationCountIsAFifthOfTheFreeCellsTruncated) {
    struct CountCase {
        int candidates, expected;
    };
    for (const CountCase c : {CountCase{14, 2}, CountCase{4, 0}, CountCase{5, 1}, CountCase{0, 0}}) {
        SCOPED_TRACE(c.candidates);
        DecorationBoard board;
        // Bounds include both ends, so this is a block of the wanted width and two rows, the upper
        // one road. For 0 candidates the largest x is -1, below the smallest, and the area is
        // empty.
        board.extendBounds = {{0, 0}, {c.candidates - 1, 1}};
        board.isRoad = [](GridPos p) { return p.y == 1; }; // the second row is road
        board.getWorldPos = [](GridPos p) { return glm::vec3(p, 0); };
        board.isVisible = [](const glm::vec3&) { return true; };
        Zarvo::RandomPro generator(7);
        const std::vector<glm::vec3> picked = ThemeDecorator::CalculateDecorationPositions(board, generator);
        // A fifth of 14 is 2.8 and gives 2, a fifth of 4 is 0.8 and gives none.
        EXPECT_EQ(static_cast<int>(picked.size()), c.expected);
        for (const glm::vec3& p : picked)
            EXPECT_EQ(p.y, 0.0f);
    }
}

TEST_F(LevelThemeTest, SpotsAreDrawnColumnByColumnThenTheDecorationsFromTheSameGenerator) {
    ThemeConfig themes = LoadThemes();
    RegisterDecorationTemplates(themes);
    DecorationBoard board;
    // Three columns of five rows. No road test is set, which counts as no road, so the whole block
    // is free.
    board.extendBounds = {{0, 0}, {2, 4}}; // 15 free cells: 3 spots
    board.getWorldPos = [](GridPos p) { return glm::vec3(p, 0); };
    board.isVisible = [](const glm::vec3&) { return true; };
    engine::GameObject* level = scene->CreateGameObject("Level");
    const LevelThemeResult r =
        ThemeDecorator::CreateLevelTheme(themes, 1, board, level->transform(), nullptr, nullptr, nullptr);

    // The same draws by hand: cells x outer, y inner; one index per spot; then pick, scale, angle per spot.
    std::vector<glm::vec3> cells;
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 4; ++y)
            cells.emplace_back(x, y, 0);
    // Theme number 1 is also the seed. The replay must make the same calls in the same order as
    // the decorator, because one extra or missing draw shifts all that follow.
    Zarvo::RandomPro generator(1);
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 3; ++i) {
        // The upper bound is excluded, so the draw is a valid index into what remains.
        const int index = generator.Range(0, static_cast<int>(cells.size()));
        spots.push_back(cells[static_cast<size_t>(index)]);
        // Erasing keeps the order of the rest and prevents a second pick of the cell. Swapping
        // with the last element would lead the next index to another cell.
        cells.erase(cells.begin() + index);
    }
    ASSERT_EQ(r.positions, spots);
    // A fresh row is needed: the one in themes already counted the copies placed above, and those
    // counts can affect what is picked.
    Zarvo::ThemeData desert = *LoadThemes().GetThemeData(ThemeType::Desert);
    ASSERT_EQ(r.placed.size(), 3u);
    for (size_t i = 0; i < spots.size(); ++i) {
        // The picks continue on the generator that drew the spots, after the last spot has been
        // drawn.
        const auto pick = desert.PickDecoration(generator, spots[i]);
        ASSERT_TRUE(pick);
        // Template names are paths, while the copy carries the last part. If there is no slash,
        // npos + 1 wraps to 0 and the whole name is compared.
        EXPECT_EQ(TemplateName(r.placed[i]), pick->decoration.substr(pick->decoration.rfind('/') + 1));
        EXPECT_EQ(r.placed[i]->transform()->localScale(), pick->localScale);
        EXPECT_EQ(r.placed[i]->transform()->position(), spots[i]);
    }
}

TEST_F(LevelThemeTest, MaxSpawnLimitsEachDecorationPerBoard) {
    ThemeConfig themes = LoadThemes();
    // A reference into themes, so the spawn counts raised by the call below can be read through it
    // afterwards.
    Zarvo::ThemeData& row = *themes.GetThemeData(ThemeType::Default);
    RegisterDecorationTemplates(themes);
    DecorationBoard board;
    board.extendBounds = {{0, 0}, {19, 9}}; // 200 free cells: 40 spots, more than the copies allowed
    board.getWorldPos = [](GridPos p) { return glm::vec3(p, 0); };
    board.isVisible = [](const glm::vec3&) { return true; };
    engine::GameObject* level = scene->CreateGameObject("Level");
    const LevelThemeResult r =
        ThemeDecorator::CreateLevelTheme(themes, 0, board, level->transform(), nullptr, nullptr, nullptr);
    EXPECT_EQ(r.positions.size(), 40u);
    int allowed = 0;
    std::map<std::string, int> perName;
    for (const Zarvo::DecorationData& d : row.decorations) {
        allowed += d.maxSpawn;
        // There are more spots than permitted copies, so each decoration of the row must end
        // exactly at its limit.
        EXPECT_EQ(d.currentSpawnCount, d.maxSpawn);
    }
    for (engine::GameObject* d : r.placed)
        perName[TemplateName(d)]++;
    // The sum of the limits is reached and not exceeded; the spots left over stay bare.
    EXPECT_EQ(static_cast<int>(r.placed.size()), allowed);
    EXPECT_EQ(perName["bench"], 3);
}

TEST_F(LevelThemeTest, EveryConfiguredDecorationHasAShapeTemplateStandingTowardTheCamera) {
    ThemeConfig themes = LoadThemes();
    EXPECT_EQ(RegisterDecorationTemplates(), 24);
    std::set<std::string> looks;
    for (const Zarvo::ThemeData& row : themes.themeData)
        for (const Zarvo::DecorationData& d : row.decorations) {
            SCOPED_TRACE(d.decoration);
            ASSERT_TRUE(engine::Templates::Has(d.decoration));
            engine::GameObject* copy = engine::Templates::Instantiate(d.decoration);
            ASSERT_NE(copy, nullptr);
            const std::vector<engine::ShapeRenderer*> shapes = copy->GetComponents<engine::ShapeRenderer>();
            EXPECT_FALSE(shapes.empty());
            // Gathers the distinct looks over the themes. Several decorations may share one look,
            // so the set can be smaller than the number of templates.
            looks.insert(DecorationLookName(d.decoration));
            // In the decoration pose local up (y) points to -z, toward a camera looking along +z.
            copy->transform()->SetRotation(engine::Transform::Euler({37, -90, 90}));
            // The 90 about z lays local up along the x axis, the 37 about x then spins the shape
            // without moving it, and the -90 about y sends it to -z. The first angle can thus be
            // drawn freely without tilting a decoration.
            const glm::vec3 up = copy->transform()->up();
            EXPECT_NEAR(up.z, -1.0f, EPS);
        }
    EXPECT_GE(looks.size(), 15u); // the themes look different from each other
    EXPECT_EQ(DecorationLookName("decorations/town/house_small"), "house");
    // A name with no known look falls back to the bush, so a decoration newly added to the
    // configuration still gets a shape.
    EXPECT_EQ(DecorationLookName("decorations/any/unknown_thing"), "bush");
}

// ---- free-block search ----

TEST_F(CameraFitTest, SuitableTilesTrimLowAndHighBoxes) {
    DecorationBoard board;
    board.isVisible = [](const glm::vec3&) { return true; };
    board.getWorldPos = [](GridPos p) { return glm::vec3(p, 0); };
    board.isRoad = [](GridPos p) { return p.x == 1; };
    board.excludeTiles = {{0, 2}};
    // min y -7, 14 rows: from -7 + 14 / 3.5 = -3 up to 6.
    std::vector<GridPos> tiles = ThemeDecorator::GetSuitableTiles({{0, -7}, {2, 6}}, board);
    std::set<int> ys;
    for (const GridPos& p : tiles) {
        EXPECT_NE(p.x, 1);
        EXPECT_FALSE(p == GridPos(0, 2));
        // Only the rows are collected, since trimming works on y. Column 1 is road and (0, 2) is
        // excluded, and both were checked just above.
        ys.insert(p.y);
    }
    EXPECT_EQ(*ys.begin(), -3);
    EXPECT_EQ(*ys.rbegin(), 6);
    EXPECT_EQ(tiles.front(), GridPos(0, -3)); // x outer, y inner
    // max y 27, 28 rows: down to 27 - 7 = 20; (0, 2) stays excluded.
    tiles = ThemeDecorator::GetSuitableTiles({{0, 0}, {0, 27}}, board);
    // Rows 0 to 20 are 21 tiles, and the excluded (0, 2) takes one away.
    EXPECT_EQ(tiles.size(), 20u);
    EXPECT_EQ(tiles.back(), GridPos(0, 20));
}

TEST_F(CameraFitTest, BestBlockIsTheValidOneNearestTheCentre) {
    // Free cells: a 3 x 3 block at (0..2, 0..2) and a lone pair far away.
    std::vector<GridPos> suitable;
    // Filled x outer and y inner, the order in which GetSuitableTiles lists its tiles. The order
    // matters below, where it settles ties.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            suitable.emplace_back(x, y);
    suitable.emplace_back(10, 10);
    suitable.emplace_back(11, 10);

    EXPECT_EQ(ThemeDecorator::GetValidGridPositions({1, 1}, {2, 2}, suitable),
              (std::vector<GridPos>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    // A block starting at (2, 2) would need column 3. An incomplete block yields nothing at all,
    // not the part that fits.
    EXPECT_TRUE(ThemeDecorator::GetValidGridPositions({2, 2}, {2, 2}, suitable).empty());

    // Nearest valid start to (10, 10) is (1, 1): (10, 10) itself has no 2 x 2 block.
    EXPECT_EQ(ThemeDecorator::FindBestGridPositions(suitable, {2, 2}, {10, 10}).front(), GridPos(1, 1));
    // (0, 0), (0, 1), (1, 0) and (1, 1) tie for (0.5, 0.5): the first of a tie wins.
    EXPECT_EQ(ThemeDecorator::FindBestGridPositions(suitable, {2, 2}, {0.5f, 0.5f}).front(), GridPos(0, 0));
    // The lone pair fits a block two wide and one high, so the same far corner that was useless
    // for 2 x 2 now wins.
    EXPECT_EQ(ThemeDecorator::FindBestGridPositions(suitable, {2, 1}, {10.5f, 10}).front(), GridPos(10, 10));
    // No start has sixteen free cells around it, and the search answers with an empty list instead
    // of a smaller block.
    EXPECT_TRUE(ThemeDecorator::FindBestGridPositions(suitable, {4, 4}, {0, 0}).empty());
}

} // namespace
