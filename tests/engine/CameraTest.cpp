/*
 * Drives engine::Camera, Plane and Ray and compares the results with geometry worked out by hand.
 * The projection tests share one path: Make puts a camera on a new object, setters shape the
 * projection, and a point goes from world to viewport or screen, sometimes back again through a
 * ray. Viewport values run from 0 to 1 starting at the bottom left, screen values are pixels, and
 * z in both is the distance ahead along the forward axis. Render hooks, the inverted culling flag
 * and the display size are static on Camera, so the fixture resets them before each test.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/Geometry.h"

namespace {

using engine::Camera;
using engine::GateFit;
using engine::Plane;
using engine::Ray;
using enginetest::EngineFixture;

// Default tolerance for positions and viewport values, wide enough for float rounding through a
// projection and its inverse.
constexpr float EPS = 1e-3f;

// Checks the components one by one, so a failure shows which axis is off, and uses the non-fatal
// EXPECT form so the remaining axes and cases still run.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what, float eps = EPS) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Distance of p from the ray's line, and how far along the ray it lies.
float MissDistance(const Ray& ray, const glm::vec3& p, float& along) {
    // The dot product is a length along the ray only because the direction has unit length.
    // GetPoint(along) is then the closest point on the line, and a negative value means p lies
    // behind the origin.
    along = glm::dot(p - ray.origin, ray.direction);
    return glm::length(p - ray.GetPoint(along));
}

// Values within 1e-6 of zero count as zero, so rounding noise in a ray that should run straight
// does not pass for a tilt to one side.
int Sign(float v) {
    return v > 1e-6f ? 1 : (v < -1e-6f ? -1 : 0);
}

// Clears the static Camera state around each test, since it would otherwise carry over from one
// test to the next in the same process.
class EngineCamera : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Camera::ClearRenderHooks();
        Camera::SetInvertCulling(false);
        // The default display gives a fresh camera its aspect; the perspective test relies on it
        // being 540 by 960.
        Camera::SetDisplaySize(Camera::DEFAULT_DISPLAY_WIDTH, Camera::DEFAULT_DISPLAY_HEIGHT);
    }
    void TearDown() override {
        // The hooks of the rendering tests capture locals of the test body by reference, so they
        // must not outlive the test.
        Camera::ClearRenderHooks();
        Camera::SetInvertCulling(false);
        EngineFixture::TearDown();
    }
    // Each call adds another object to the same scene and earlier ones stay there. Loops that call
    // it per case therefore get a camera with default settings, not one changed by the case
    // before.
    Camera* Make(const std::string& name = "Cam", const glm::vec3& pos = glm::vec3(0.0f),
                 const glm::vec3& euler = glm::vec3(0.0f)) {
        engine::GameObject* go = scene->CreateGameObject(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// ---- conversions ----

struct CameraSetup {
    // One way to configure a camera: apply receives a fresh camera and changes just what the case
    // is about, while name labels its failures.
    const char* name;
    std::function<void(Camera&)> apply;
};

// The list is built on the first call and then shared, so the returned reference stays valid for
// the rest of the run.
const std::vector<CameraSetup>& CameraSetups() {
    static const std::vector<CameraSetup> setups = {
        {"perspective", [](Camera&) {}},
        {"wide perspective, landscape target",
         [](Camera& c) {
             c.SetFieldOfView(90.0f);
             c.SetTargetSize(1920, 1080);
         }},
        {"physical with lens shift",
         [](Camera& c) {
             c.SetUsePhysicalProperties(true);
             c.SetFocalLength(33.0f);
             c.SetSensorSize({36.0f, 70.0f});
             c.SetLensShift({0.05f, 0.12f});
         }},
        {"physical, horizontal gate",
         [](Camera& c) {
             c.SetUsePhysicalProperties(true);
             c.SetGateFit(GateFit::Horizontal);
         }},
        {"orthographic",
         [](Camera& c) {
             c.SetOrthographic(true);
             c.SetOrthographicSize(7.5f);
         }},
        {"part of the target",
         [](Camera& c) {
             c.SetRect({0.25f, 0.5f, 0.5f, 0.5f});
             c.SetAspect(1.3f);
         }},
        {"mirrored projection",
         [](Camera& c) {
             // The scale stands on the right, so it acts on camera space before the projection.
             // Negating both x and y is a half turn of the picture, and z is left alone so depth
             // is unaffected.
             c.SetProjectionMatrix(c.DefaultProjectionMatrix() *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, -1.0f, 1.0f)));
         }},
    };
    return setups;
}

// Sends each point to the screen and back by three routes: through a ray, through
// ScreenToWorldPoint and through the viewport. Running this over all setups shows that the forward
// and inverse paths agree whatever the projection.
TEST_F(EngineCamera, WorldToScreenToRayHitsThePoint) {
    const std::vector<glm::vec3> points = {
        {0, 0, 0}, {1.5f, -2.0f, 3.0f}, {-4.0f, 6.0f, -1.0f}, {0.3f, 0.2f, 8.0f}};
    for (const CameraSetup& setup : CameraSetups()) {
        // The camera stands well back at z = -20 with a slight turn on each axis, so the points,
        // whose z runs from -1 to 8, all lie in front of it and none of the axes line up with the
        // world.
        Camera* cam = Make(setup.name, {2.0f, 3.0f, -20.0f}, {10.0f, -5.0f, 3.0f});
        setup.apply(*cam);
        for (const glm::vec3& p : points) {
            const std::string what = std::string(setup.name) + " point " + std::to_string(p.x) + "," +
                                     std::to_string(p.y) + "," + std::to_string(p.z);
            const glm::vec3 screen = cam->WorldToScreenPoint(p);
            EXPECT_GT(screen.z, 0.0f) << what;
            float along = 0.0f;
            const Ray ray = cam->ScreenPointToRay(screen);
            // A small miss distance alone would also accept a ray pointing the wrong way along the
            // same line, so the sign of along is checked too.
            EXPECT_LT(MissDistance(ray, p, along), 1e-3f) << what;
            EXPECT_GT(along, 0.0f) << what << ": the point is ahead of the ray";
            ExpectNear(cam->ScreenToWorldPoint(screen), p, what + " back to world");
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, what + " via viewport");
        }
    }
}

TEST_F(EngineCamera, ScreenCentreIsTheForwardAxisAndAxesKeepTheirSides) {
    // Includes a view along the vertical axis (90 about x) and one with all three angles set,
    // where a wrong rotation order would show.
    const std::vector<glm::vec3> rotations = {{0, 0, 0}, {90, 0, 0}, {30, 140, 0}, {-20, 45, 60}};
    for (const glm::vec3& euler : rotations) {
        Camera* cam = Make("Cam", {1.0f, -2.0f, 5.0f}, euler);
        const auto* t = cam->transform();
        const std::string what = "euler " + std::to_string(euler.x) + "," + std::to_string(euler.y) + "," +
                                 std::to_string(euler.z);

        // A point 10 units straight ahead must land in the middle of the viewport with z equal to
        // 10, which pins z as world distance and not a normalised depth.
        ExpectNear(cam->WorldToViewportPoint(t->position() + t->forward() * 10.0f), {0.5f, 0.5f, 10.0f},
                   what);
        const Ray centre = cam->ScreenPointToRay({cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f, 0.0f});
        ExpectNear(centre.direction, t->forward(), what + " centre ray");
        // Near plane, straight ahead.
        ExpectNear(centre.origin, t->position() + t->forward() * cam->nearClipPlane(), what + " ray origin");

        // Right stays right and up stays up on the screen (bottom-left origin).
        const glm::vec3 ahead = t->position() + t->forward() * 10.0f;
        // A step along one camera axis must move the picture along that axis alone: right raises x
        // and leaves y at the centre, up raises y and leaves x.
        const glm::vec3 right = cam->WorldToScreenPoint(ahead + t->right());
        const glm::vec3 up = cam->WorldToScreenPoint(ahead + t->up());
        EXPECT_GT(right.x, cam->pixelWidth() * 0.5f) << what;
        EXPECT_NEAR(right.y, cam->pixelHeight() * 0.5f, EPS) << what;
        EXPECT_GT(up.y, cam->pixelHeight() * 0.5f) << what;
        EXPECT_NEAR(up.x, cam->pixelWidth() * 0.5f, EPS) << what;
    }
}

TEST_F(EngineCamera, WorldToCameraLooksDownNegativeZAndIgnoresScale) {
    Camera* cam = Make("Cam", {0.0f, 0.0f, -10.0f});
    cam->transform()->SetLocalScale({2.0f, 3.0f, 4.0f});
    // The camera sits at z = -10, so the point is 10 units ahead and gets z = -10 in camera space.
    // If the view took the scale of (2, 3, 4) into account, x would come out as 0.5 instead of 1.
    const glm::vec4 p = cam->worldToCameraMatrix() * glm::vec4(1.0f, 2.0f, 0.0f, 1.0f);
    ExpectNear(glm::vec3(p), {1.0f, 2.0f, -10.0f}, "camera space");
    const glm::mat4 roundTrip = cam->cameraToWorldMatrix() * cam->worldToCameraMatrix();
    ExpectNear(glm::vec3(roundTrip * glm::vec4(3.0f, 4.0f, 5.0f, 1.0f)), {3.0f, 4.0f, 5.0f}, "inverse");
}

// The view read before the camera or a parent moves never answers after it; a custom view wins over it.
TEST_F(EngineCamera, ViewFollowsTheCameraAndItsParentsAfterARead) {
    // The matrix is read before each move on purpose: a view cached at that read must be refreshed
    // when the camera or its parent changes.
    engine::GameObject* rig = scene->CreateGameObject("Rig");
    Camera* cam = Make("Cam", {0.0f, 0.0f, -10.0f});
    cam->transform()->SetParent(rig->transform());
    const glm::vec4 point(1.0f, 2.0f, 0.0f, 1.0f);
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * point), {1.0f, 2.0f, -10.0f}, "first read");
    rig->transform()->SetLocalPosition({0.0f, 0.0f, -5.0f});
    // The rig at z = -5 plus the local -10 puts the camera at -15, so the point is now 15 units
    // ahead.
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * point), {1.0f, 2.0f, -15.0f}, "parent moved");
    cam->transform()->SetLocalPosition({1.0f, 0.0f, -10.0f});
    // The camera moved 1 to the right, which brings the point's camera-space x from 1 to 0.
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * point), {0.0f, 2.0f, -15.0f}, "camera moved");
    cam->SetWorldToCameraMatrix(glm::mat4(1.0f));
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * point), glm::vec3(point), "custom view");
    cam->ResetWorldToCameraMatrix();
    cam->transform()->SetParent(nullptr);
    // Detaching keeps the world position (1, 0, -15), so the view is the same as before the custom
    // matrix. The next step moves the former parent to show that the link is really gone.
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * point), {0.0f, 2.0f, -15.0f}, "made a root in place");
    rig->transform()->SetLocalPosition({0.0f, 0.0f, 50.0f});
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * point), {0.0f, 2.0f, -15.0f}, "old parent moved");
}

// ---- perspective, physical and orthographic ----

TEST_F(EngineCamera, PerspectiveFieldOfViewSpansTheScreenHeight) {
    Camera* cam = Make();
    cam->SetFieldOfView(50.0f);
    const float d = 12.0f;
    // Half of the 50 degree angle spans half the screen: at distance 12 the top edge is 12 *
    // tan(25) = 5.60 units up. The side edge is that times the aspect, 5.60 * 0.5625 = 3.15.
    const float halfH = d * std::tan(glm::radians(25.0f));
    EXPECT_NEAR(cam->WorldToViewportPoint({0.0f, halfH, d}).y, 1.0f, EPS);
    EXPECT_NEAR(cam->WorldToViewportPoint({halfH * cam->aspect(), 0.0f, d}).x, 1.0f, EPS);
    EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f) << "the display's shape";
    cam->SetTargetSize(800, 400);
    EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
    // An aspect set by hand outlives a change of target size until ResetAspect hands control back
    // to the target, here 100 by 100 and so 1.
    cam->SetAspect(1.5f);
    cam->SetTargetSize(100, 100);
    EXPECT_NEAR(cam->aspect(), 1.5f, 1e-6f) << "a set aspect stays";
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6f);
}

TEST_F(EngineCamera, PhysicalFieldOfViewFollowsFocalLengthAndSensorHeight) {
    struct Case {
        float focal, sensorHeight, fov;
    };
    // Expected angles follow 2 * atan(sensorHeight / (2 * focal)). For focal 50 and height 24 that
    // is 2 * atan(0.24), about 26.99 degrees.
    const std::vector<Case> cases = {
        {50.0f, 24.0f, 26.991467f}, {33.0f, 24.0f, 39.966213f},  {20.0f, 24.0f, 61.927513f},
        {35.0f, 58.0f, 79.288350f}, {33.0f, 80.0f, 100.954737f},
    };
    for (const Case& c : cases) {
        const std::string what =
            "focal " + std::to_string(c.focal) + " sensor " + std::to_string(c.sensorHeight);
        Camera* cam = Make();
        cam->SetUsePhysicalProperties(true);
        cam->SetFocalLength(c.focal);
        cam->SetSensorSize({36.0f, c.sensorHeight});
        EXPECT_NEAR(cam->fieldOfView(), c.fov, 1e-3f) << what;
        EXPECT_NEAR(Camera::FocalLengthToFieldOfView(c.focal, c.sensorHeight), c.fov, 1e-3f) << what;
        // The two static conversions must undo each other, so the angle is also turned back into
        // the focal length it came from.
        EXPECT_NEAR(Camera::FieldOfViewToFocalLength(c.fov, c.sensorHeight), c.focal, 1e-3f) << what;
        // The vertical gate: the sensor height is the screen height, whatever the screen shape.
        const float d = 10.0f;
        // Similar triangles give the height seen at distance d: for focal 50 and sensor 24 it is
        // 10 * 24 / 100 = 2.4 units above the axis.
        const float halfH = d * c.sensorHeight / (2.0f * c.focal);
        EXPECT_NEAR(cam->WorldToViewportPoint({0.0f, halfH, d}).y, 1.0f, EPS) << what;
        // Widening the target must not alter the vertical extent, so the same point still meets
        // the top edge.
        cam->SetTargetSize(2000, 500);
        EXPECT_NEAR(cam->WorldToViewportPoint({0.0f, halfH, d}).y, 1.0f, EPS) << what << " wide target";
    }
}

TEST_F(EngineCamera, PhysicalModeChangesWithSensorAndFieldOfViewWrites) {
    Camera* cam = Make();
    cam->SetFieldOfView(60.0f);
    cam->SetUsePhysicalProperties(true);
    cam->SetFocalLength(33.0f);
    cam->SetSensorSize({36.0f, 24.0f});
    const float before = cam->fieldOfView();
    // With the lens fixed at 33, doubling the height from 24 to 48 opens the view from about 40 to
    // about 72 degrees.
    cam->SetSensorSize({36.0f, 48.0f}); // taller sensor, same lens: a wider view
    EXPECT_GT(cam->fieldOfView(), before);
    EXPECT_NEAR(cam->focalLength(), 33.0f, 1e-6f);

    // A zoom writes the field of view; the lens follows and the sensor stays.
    cam->SetFieldOfView(30.0f);
    EXPECT_NEAR(cam->fieldOfView(), 30.0f, 1e-3f);
    // Inverts the field of view formula with the sensor height kept at 48: 48 / (2 * tan(15)) is
    // about 89.6.
    EXPECT_NEAR(cam->focalLength(), 48.0f / (2.0f * std::tan(glm::radians(15.0f))), 1e-3f);
    EXPECT_NEAR(cam->sensorSize().y, 48.0f, 1e-6f);

    // Leaving physical mode keeps the view.
    cam->SetSensorSize({36.0f, 24.0f});
    // The 24 high sensor behind that long lens sees about 15.3 degrees. Reading it before the
    // switch matters, because the angle last written was 30 and must not come back when physical
    // mode ends.
    const float physicalFov = cam->fieldOfView();
    cam->SetUsePhysicalProperties(false);
    EXPECT_NEAR(cam->fieldOfView(), physicalFov, 1e-4f);
}

TEST_F(EngineCamera, GateFitDecidesWhichSensorSideMeetsTheScreen) {
    // Sensor 36 x 24 (1.5 wide), focal 18: half-tangents 1.0 across, 0.6667 up.
    struct Case {
        GateFit fit;
        int width, height;
        bool widthFits; // the sensor's width spans the screen width (else its height the height)
    };
    // Fill and Overscan choose by comparing the screen's aspect with the sensor's 1.5. On a 2:1
    // screen Fill fits the width, which cuts the visible height to 0.5 of the distance, inside the
    // sensor's 0.6667. Overscan fits the height, and the width seen grows to 1.3333, beyond the
    // sensor's 1.0. On a square screen both choices swap.
    const std::vector<Case> cases = {
        {GateFit::Vertical, 1000, 1000, false}, {GateFit::Horizontal, 1000, 1000, true},
        {GateFit::Fill, 2000, 1000, true},      {GateFit::Fill, 1000, 1000, false},
        {GateFit::Overscan, 2000, 1000, false}, {GateFit::Overscan, 1000, 1000, true},
    };
    for (const Case& c : cases) {
        const std::string what = "fit " + std::to_string(static_cast<int>(c.fit)) + " " +
                                 std::to_string(c.width) + "x" + std::to_string(c.height);
        Camera* cam = Make();
        cam->SetUsePhysicalProperties(true);
        cam->SetFocalLength(18.0f);
        cam->SetSensorSize({36.0f, 24.0f});
        cam->SetGateFit(c.fit);
        cam->SetTargetSize(c.width, c.height);
        // At distance 9 the sensor's edges lie 9 * 1.0 = 9 units to the side and 9 * 0.6667 = 6
        // units up.
        const float d = 9.0f;
        if (c.widthFits)
            EXPECT_NEAR(cam->WorldToViewportPoint({d * 1.0f, 0.0f, d}).x, 1.0f, EPS) << what;
        else
            EXPECT_NEAR(cam->WorldToViewportPoint({0.0f, d * (24.0f / 36.0f), d}).y, 1.0f, EPS) << what;
        // Whatever side fits, the picture is not stretched: a unit across and a unit up span as many pixels.
        const glm::vec3 centre = cam->WorldToScreenPoint({0.0f, 0.0f, d});
        const float across = cam->WorldToScreenPoint({1.0f, 0.0f, d}).x - centre.x;
        const float up = cam->WorldToScreenPoint({0.0f, 1.0f, d}).y - centre.y;
        EXPECT_NEAR(across, up, 0.01f) << what;
    }
    // None: the sensor's shape is stretched over the screen, both sides meet.
    Camera* cam = Make();
    cam->SetUsePhysicalProperties(true);
    cam->SetFocalLength(18.0f);
    cam->SetSensorSize({36.0f, 24.0f});
    cam->SetGateFit(GateFit::None);
    // At distance 9 the sensor corner is (9, 6). It must reach the corner of the viewport although
    // the 500 by 1000 target has a very different shape, so x and y are scaled apart here.
    cam->SetTargetSize(500, 1000);
    EXPECT_NEAR(cam->WorldToViewportPoint({9.0f, 6.0f, 9.0f}).x, 1.0f, EPS);
    EXPECT_NEAR(cam->WorldToViewportPoint({9.0f, 6.0f, 9.0f}).y, 1.0f, EPS);
}

TEST_F(EngineCamera, LensShiftMovesTheProjectedCentre) {
    struct Case {
        glm::vec2 shift;
    };
    const std::vector<Case> cases = {{{0.0f, 0.16f}}, {{0.1f, 0.0f}}, {{-0.25f, 0.05f}}, {{0.0f, -0.3f}}};
    for (const Case& c : cases) {
        const std::string what = "shift " + std::to_string(c.shift.x) + "," + std::to_string(c.shift.y);
        Camera* cam = Make("Cam", {0.0f, 0.0f, -10.0f});
        cam->SetUsePhysicalProperties(true);
        cam->SetFocalLength(33.0f);
        cam->SetLensShift(c.shift);
        // The frustum moves by shift * 2 in NDC, so what was centred moves by shift the other way.
        for (float d : {2.0f, 10.0f, 50.0f}) {
            // A shift of 0.16 upward puts the point at y = 0.5 - 0.16 = 0.34. The three distances
            // show that the offset is constant on the screen and does not shrink with depth.
            const glm::vec3 v = cam->WorldToViewportPoint({0.0f, 0.0f, -10.0f + d});
            EXPECT_NEAR(v.x, 0.5f - c.shift.x, EPS) << what << " d " << d;
            EXPECT_NEAR(v.y, 0.5f - c.shift.y, EPS) << what << " d " << d;
        }
        // And the centre of the screen looks off the axis.
        const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
        // The ray through the screen centre leans towards the side of the shift. Comparing signs
        // covers the unshifted axis as well, where both must be zero.
        EXPECT_EQ(Sign(centre.direction.x), Sign(c.shift.x)) << what;
        EXPECT_EQ(Sign(centre.direction.y), Sign(c.shift.y)) << what;

        // Without physical mode the shift is not part of the projection.
        cam->SetUsePhysicalProperties(false);
        ExpectNear(cam->WorldToViewportPoint({0.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 10.0f},
                   what + " not physical");
    }
}

TEST_F(EngineCamera, OrthographicSizeIsHalfTheScreenHeight) {
    Camera* cam = Make("Cam", {3.0f, 4.0f, -10.0f});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(6.0f);
    // Size 6 is half the height, so the view is 12 units tall. The 600 by 1200 target has aspect
    // 0.5, which makes it 6 wide and puts the right edge 3 units from the camera's x.
    cam->SetTargetSize(600, 1200);
    // Distance must not change the size of the picture in this mode, so the edges are checked both
    // close by and far away, while z still reports the distance.
    for (float d : {1.0f, 10.0f, 200.0f}) {
        const glm::vec3 top = cam->WorldToScreenPoint({3.0f, 4.0f + 6.0f, -10.0f + d});
        const glm::vec3 bottom = cam->WorldToScreenPoint({3.0f, 4.0f - 6.0f, -10.0f + d});
        const glm::vec3 rightEdge = cam->WorldToScreenPoint({3.0f + 3.0f, 4.0f, -10.0f + d});
        EXPECT_NEAR(top.y, 1200.0f, 0.01f) << "d " << d;
        EXPECT_NEAR(bottom.y, 0.0f, 0.01f) << "d " << d;
        EXPECT_NEAR(rightEdge.x, 600.0f, 0.01f) << "d " << d;
        EXPECT_NEAR(top.z, d, EPS);
    }
    // Rays run parallel to the forward axis.
    const Ray corner = cam->ScreenPointToRay({0.0f, 0.0f, 0.0f});
    ExpectNear(corner.direction, {0.0f, 0.0f, 1.0f}, "ortho ray");
    // Pixel (0, 0) is the bottom-left corner of the view, at (3 - 3, 4 - 6) = (0, -2). Since the
    // directions are all alike, the origin is what tells one pixel's ray from another's.
    ExpectNear(corner.origin, {3.0f - 3.0f, 4.0f - 6.0f, -10.0f + cam->nearClipPlane()}, "ortho ray origin");
}

TEST_F(EngineCamera, ViewportRectPlacesScreenPointsInsideTheTarget) {
    Camera* cam = Make();
    cam->SetTargetSize(1000, 800);
    // The rect is in fractions of the target: it starts at pixel (500, 200) and is 500 by 400, so
    // its aspect is 1.25 and its centre is pixel (750, 400). Screen points count from the corner
    // of the target, not of the rect.
    cam->SetRect({0.5f, 0.25f, 0.5f, 0.5f});
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_EQ(cam->pixelHeight(), 400);
    EXPECT_NEAR(cam->aspect(), 1.25f, 1e-6f);
    const glm::vec3 centre = cam->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(centre.x, 750.0f, 0.01f);
    EXPECT_NEAR(centre.y, 400.0f, 0.01f);
}

TEST_F(EngineCamera, MirroredProjectionFlipsTheScreen) {
    Camera* cam = Make();
    const glm::vec3 p(1.0f, 0.5f, 6.0f);
    const glm::vec3 plain = cam->WorldToViewportPoint(p);
    // The flip is built on DefaultProjectionMatrix, which ignores the override in place, so the
    // second override below starts from the plain projection and does not stack on the first.
    cam->SetProjectionMatrix(cam->DefaultProjectionMatrix() *
                             glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    ExpectNear(cam->WorldToViewportPoint(p), {1.0f - plain.x, plain.y, plain.z}, "horizontal flip");
    cam->SetProjectionMatrix(cam->DefaultProjectionMatrix() *
                             glm::scale(glm::mat4(1.0f), glm::vec3(-1, -1, 1)));
    ExpectNear(cam->WorldToViewportPoint(p), {1.0f - plain.x, 1.0f - plain.y, plain.z}, "turned by 180");
    cam->ResetProjectionMatrix();
    ExpectNear(cam->WorldToViewportPoint(p), plain, "reset");
    // An override stays fixed while the settings change; the default follows them.
    cam->SetProjectionMatrix(cam->DefaultProjectionMatrix());
    cam->SetAspect(3.0f);
    // The horizontal scale in [0][0] depends on the aspect, so after SetAspect the default has
    // moved on while the override still holds the old value.
    EXPECT_NE(cam->projectionMatrix()[0][0], cam->DefaultProjectionMatrix()[0][0]);
}

// A refused value must leave the old one in place, log an error and keep the projection usable.
// The cases share one camera, so a bad value that slipped through would also disturb the ones
// after it. NaN gets its own case because its ordering comparisons are all false, which lets it
// past a check that looks for values out of range.
TEST_F(EngineCamera, UnusableSettingsAreRefusedAndKept) {
    Camera* cam = Make();
    struct Case {
        const char* name;
        std::function<void(Camera&)> set;
        std::function<float(const Camera&)> read;
    };
    const std::vector<Case> cases = {
        {"fov 0", [](Camera& c) { c.SetFieldOfView(0.0f); }, [](const Camera& c) { return c.fieldOfView(); }},
        {"fov 180", [](Camera& c) { c.SetFieldOfView(180.0f); },
         [](const Camera& c) { return c.fieldOfView(); }},
        {"fov nan", [](Camera& c) { c.SetFieldOfView(std::nanf("")); },
         [](const Camera& c) { return c.fieldOfView(); }},
        {"near 0", [](Camera& c) { c.SetNearClipPlane(0.0f); },
         [](const Camera& c) { return c.nearClipPlane(); }},
        {"near beyond far", [](Camera& c) { c.SetNearClipPlane(5000.0f); },
         [](const Camera& c) { return c.nearClipPlane(); }},
        {"far before near", [](Camera& c) { c.SetFarClipPlane(0.1f); },
         [](const Camera& c) { return c.farClipPlane(); }},
        {"ortho 0", [](Camera& c) { c.SetOrthographicSize(0.0f); },
         [](const Camera& c) { return c.orthographicSize(); }},
        {"aspect -1", [](Camera& c) { c.SetAspect(-1.0f); }, [](const Camera& c) { return c.aspect(); }},
        {"focal 0", [](Camera& c) { c.SetFocalLength(0.0f); },
         [](const Camera& c) { return c.focalLength(); }},
        {"sensor 0",
         [](Camera& c) {
             c.SetSensorSize({36.0f, 0.0f});
         },
         [](const Camera& c) { return c.sensorSize().y; }},
        {"target 0", [](Camera& c) { c.SetTargetSize(0, 100); },
         [](const Camera& c) { return static_cast<float>(c.pixelWidth()); }},
    };
    for (const Case& c : cases) {
        // Without this, an error logged by an earlier case would satisfy the check for this one.
        log.clear();
        const float before = c.read(*cam);
        c.set(*cam);
        // Exact equality is right here: a refused write must not touch the stored value, so there
        // is no rounding to allow for.
        EXPECT_EQ(c.read(*cam), before) << c.name;
        EXPECT_TRUE(Logged(engine::LogType::Error, "Camera")) << c.name;
        EXPECT_TRUE(std::isfinite(cam->WorldToViewportPoint({1.0f, 1.0f, 5.0f}).x)) << c.name;
    }
}

// ---- planes and rays ----

TEST(EngineGeometry, PlaneRaycast) {
    const Plane ground(glm::vec3(0, 1, 0), glm::vec3(0, 2, 0)); // y = 2
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // Enter is a world distance even for unnormalised directions. The slanted ray drops 4 units at
    // 45 degrees, hence 4 * sqrt(2), and the upward one covers 3 units despite its direction of
    // length 3. A plane behind the ray counts as a miss but still reports a negative distance,
    // while a parallel ray reports 0.
    const std::vector<Case> cases = {
        {"straight down from above", Ray({0, 5, 0}, {0, -1, 0}), true, 3.0f},
        {"slanted", Ray({1, 6, 1}, {0, -2, 2}), true, 4.0f * std::sqrt(2.0f)},
        {"from below, up", Ray({0, -1, 0}, {0, 3, 0}), true, 3.0f},
        {"pointing away: behind", Ray({0, 5, 0}, {0, 1, 0}), false, -3.0f},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
        {"parallel in the plane", Ray({0, 2, 0}, {0, 0, 1}), false, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, which proves that Raycast writes enter on a miss
        // too.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 2.0f, 1e-4f) << c.name;
        }
    }
    EXPECT_NEAR(ground.GetDistanceToPoint({3, 7, 1}), 5.0f, 1e-5f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    ExpectNear(ground.ClosestPointOnPlane({3, 7, 1}), {3, 2, 1}, "closest");
    const Ray zero({0, 0, 0}, {0, 0, 0});
    float enter = 1.0f;
    EXPECT_FALSE(ground.Raycast(zero, enter)) << "a ray without direction hits nothing";
}

TEST_F(EngineCamera, ScreenRayMeetsAPlaneWhereThePointIs) {
    // Positive x rotation tilts the camera down: from height 12 at 55 degrees the centre ray meets
    // the board near z = -8 + 12 / tan(55) = 0.4, so the points below are in view.
    Camera* cam = Make("Cam", {0.0f, 12.0f, -8.0f}, {55.0f, 0.0f, 0.0f});
    const Plane board(glm::vec3(0, 1, 0), glm::vec3(0.0f));
    for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(2.5f, 0, 1.0f), glm::vec3(-3, 0, -2)}) {
        const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(p));
        float enter = 0.0f;
        ASSERT_TRUE(board.Raycast(ray, enter));
        ExpectNear(ray.GetPoint(enter), p, "board hit");
    }
}

// ---- cameras of the scene and rendering ----

TEST_F(EngineCamera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // The fixture's scene starts with no camera, and main answers null instead of failing.
    EXPECT_EQ(Camera::main(), nullptr);
    Make("Other"); // untagged
    Camera* off = Make("Off");
    off->gameObject()->SetTag("MainCamera");
    off->SetEnabled(false);
    Camera* hidden = Make("Hidden");
    hidden->gameObject()->SetTag("MainCamera");
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "disabled and inactive cameras are not main";
    Camera* first = Make("First");
    first->gameObject()->SetTag("MainCamera");
    Camera* second = Make("Second");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Off was created before First and Second, so it takes over as soon as it is enabled: the
    // order of creation decides, not the order of enabling.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
    // Without a current scene there is nothing to search. The fixture's scene is put back
    // afterwards so that later code in the test run sees it again.
    engine::Scene::SetCurrent(nullptr);
    EXPECT_EQ(Camera::main(), nullptr);
    engine::Scene::SetCurrent(scene.get());
}

TEST_F(EngineCamera, RenderRunsHooksAroundTheDrawInDepthOrder) {
    // Cameras are created in a different order from their depths of -1, 1 and 5, so the trace can
    // match only if RenderAll sorts by depth. The disabled one must be left out altogether.
    Camera* board = Make("Board");
    board->SetDepth(1.0f);
    Camera* ui = Make("Ui");
    ui->SetDepth(5.0f);
    Camera* back = Make("Back");
    back->SetDepth(-1.0f);
    Camera* off = Make("Off");
    off->SetEnabled(false);

    std::vector<std::string> trace;
    const int begin = Camera::AddBeginRenderingHook([&](Camera& c) {
        trace.push_back("begin " + c.name());
        // Sets the flag for one camera, and the end hook clears it again. The "inverted" mark on
        // Board's draw alone shows that begin hooks run before the draw and end hooks after it.
        Camera::SetInvertCulling(c.name() == "Board");
    });
    Camera::AddEndRenderingHook([&](Camera& c) {
        trace.push_back("end " + c.name());
        Camera::SetInvertCulling(false);
    });
    Camera::RenderAll([&](Camera& c) {
        trace.push_back(std::string("draw ") + c.name() + (Camera::invertCulling() ? " inverted" : ""));
    });
    const std::vector<std::string> expected = {
        "begin Back", "draw Back", "end Back", "begin Board", "draw Board inverted",
        "end Board",  "begin Ui",  "draw Ui",  "end Ui",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(Camera::invertCulling());

    trace.clear();
    Camera::RemoveRenderHook(begin);
    // Renders one camera without a draw callback: with the begin hook removed by its id, just the
    // end hook leaves a trace.
    ui->Render();
    EXPECT_EQ(trace, std::vector<std::string>{"end Ui"});
}

TEST_F(EngineCamera, HooksRemovedWhileRenderingAreNotCalled) {
    Camera* cam = Make();
    std::vector<std::string> trace;
    // Captured by reference because the first hook is registered before the second has an id; the
    // real value is filled in below, before the first render.
    int second = 0;
    Camera::AddBeginRenderingHook([&](Camera&) {
        trace.push_back("first");
        Camera::RemoveRenderHook(second);
    });
    second = Camera::AddBeginRenderingHook([&](Camera&) { trace.push_back("second"); });
    // The first hook removes the second while the hooks of this render are being run, so the
    // second must be skipped at once and not just from the next render on. The second render
    // repeats the removal with an id that is already gone.
    cam->Render();
    cam->Render();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "first"}));
}

} // namespace
