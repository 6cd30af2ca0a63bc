// Shapes through the main camera into a software-rendered surface: what lands on which pixel.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "app/RenderTarget.h"
#include "engine/Camera.h"
#include "engine/MeshShape.h"
#include "engine/RenderSystem.h"
#include "engine/ShapeRenderer.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::RenderSystem;
using engine::ShapeKind;
using engine::ShapeRenderer;
using enginetest::EngineFixture;
using Zarvo::App::RenderTarget;

// Pixel positions below are derived from these sizes, with a few fixed offsets such as 150 pixels
// that need a surface large enough to hold them.
constexpr int W = RenderTarget::DEFAULT_WIDTH;
constexpr int H = RenderTarget::DEFAULT_HEIGHT;
// The three channels differ, so channels swapped on reading back would show.
constexpr Color CLEAR = Color::FromBytes(10, 20, 30);
constexpr Color RED = Color::FromBytes(220, 40, 40);
constexpr Color GREEN = Color::FromBytes(40, 200, 60);
// The normal of a face turned to a camera that looks along +z. Passed to Shade, it gives the
// expected colour of a lit front face.
constexpr glm::vec3 TOWARDS_CAMERA{0.0f, 0.0f, -1.0f};

// The channels are ints because a stream would print uint8_t values as characters. The defaulted
// comparison lets EXPECT_EQ check all four at once.
struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Picked up by gtest to print readable colours when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Rounds with the engine's own ToByte, so expected colours can be compared with pixels without a
// tolerance.
Rgba Bytes(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Puts one camera into the scene of the base fixture and pairs it with a software target: a test
// adds shapes, calls Draw and reads pixels. Render hooks, light direction and display size are
// static and outlive a test, so they have to be reset around each one.
class EngineRender : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Done here as well as in TearDown, so that hooks or a light left by tests outside this
        // fixture cannot change the picture.
        Camera::ClearRenderHooks();
        RenderSystem::ResetLightDirection();
        // A camera at the origin looking along +z, the board's way of being seen.
        engine::GameObject* go = scene->CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
    }
    void TearDown() override {
        Camera::ClearRenderHooks();
        RenderSystem::ResetLightDirection();
        Camera::SetDisplaySize(Camera::DEFAULT_DISPLAY_WIDTH, Camera::DEFAULT_DISPLAY_HEIGHT);
        EngineFixture::TearDown();
    }

    // The renderer lives on a game object of the scene, so the returned pointer is good only until
    // that object is destroyed.
    ShapeRenderer* Add(ShapeKind kind, const glm::vec3& position, const glm::vec3& size, const Color& color,
                       const std::string& name = "Shape") {
        engine::GameObject* go = scene->CreateGameObject(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<ShapeRenderer>(kind, size, color);
    }

    // Takes surface coordinates, in which y counts down from the top, the opposite of what
    // WorldToScreenPoint returns.
    Rgba Pixel(int x, int y) {
        const SDL_Color c = target.PixelAt(x, y);
        return {c.r, c.g, c.b, c.a};
    }
    Rgba Centre() { return Pixel(W / 2, H / 2); }
    // A failed ASSERT leaves only this helper, so the test goes on and its pixel checks do not
    // describe a new frame.
    void Draw() { ASSERT_TRUE(target.RenderFrame(CLEAR)) << SDL_GetError(); }

    // Set in SetUp and owned by its game object, not by the fixture.
    Camera* camera = nullptr;
    RenderTarget target;
};

TEST_F(EngineRender, TargetIsThePortraitSurface) {
    // Asserted, not expected, because the surface is dereferenced right after.
    ASSERT_TRUE(target.ok()) << target.error();
    EXPECT_EQ(target.surface()->w, W);
    EXPECT_EQ(target.surface()->h, H);
}

TEST_F(EngineRender, BoxInFrontColoursTheCentreWithItsShadedFrontFace) {
    Add(ShapeKind::Box, {0, 0, 5}, glm::vec3(1.0f), RED);
    Draw();
    // The box is one unit deep around z 5, so the face seen lies at z 4.5 and its normal points
    // back at the camera.
    const Rgba shaded = Bytes(RenderSystem::Shade(RED, TOWARDS_CAMERA));
    EXPECT_EQ(Centre(), shaded);
    EXPECT_NE(shaded, Bytes(RED)) << "the light must change a face's colour";
    EXPECT_EQ(Pixel(2, 2), Bytes(CLEAR)) << "outside the box";
    // Straight on, only the front face of the box is turned to the camera.
    EXPECT_EQ(target.frameRenderer().drawList().faces, 1);
}

TEST_F(EngineRender, ShapesLandWhereTheCameraProjectsThem) {
    // Off-centre, so a flipped axis shows; the screen counts y up, the surface counts it down.
    const glm::vec3 place{1.0f, 2.0f, 10.0f};
    Add(ShapeKind::Box, place, glm::vec3(0.4f), RED);
    Draw();
    const glm::vec3 screen = camera->WorldToScreenPoint(place);
    const int x = static_cast<int>(screen.x);
    // Turns a screen row into a surface row: screen y 0 is the bottom, which is surface row H - 1.
    const int y = H - 1 - static_cast<int>(screen.y);
    EXPECT_EQ(Pixel(x, y), Bytes(RenderSystem::Shade(RED, TOWARDS_CAMERA)));
    // A missing flip of y would put the box here, and a flipped x would put it at the place
    // checked next.
    EXPECT_EQ(Pixel(x, H - 1 - y), Bytes(CLEAR)) << "mirrored place stays empty";
    EXPECT_EQ(Pixel(W - 1 - x, y), Bytes(CLEAR));
    // Seen from below-left of it, the box shows its front, left and bottom faces.
    EXPECT_EQ(target.frameRenderer().drawList().faces, 3);
}

TEST_F(EngineRender, PaintersOrderHidesTheFarShapeBehindTheNearOne) {
    struct Case {
        const char* name;
        bool nearFirstInScene;
        int nearOrder;
        float nearBias;
        float farBias;
        bool nearShows;
    };
    // The boxes are centred at z 4 and z 8, a gap of 4, and a bias counts as that much nearer. A
    // bias of 5 puts the far box at 8 - 5 = 3, in front of 4, while 3 puts it at 5, still behind.
    // A bias of -5 on the near box gives 4 + 5 = 9, behind 8.
    const Case cases[] = {
        {"near made first", true, 0, 0.0f, 0.0f, true},
        {"near made last", false, 0, 0.0f, 0.0f, true},
        {"a lower sorting order draws first, whatever the depth", true, -1, 0.0f, 0.0f, false},
        {"a bias beyond the gap draws the far one as nearer", true, 0, 0.0f, 5.0f, false},
        {"a bias short of the gap changes nothing", true, 0, 0.0f, 3.0f, true},
        {"a negative bias pushes the near one back", false, 0, -5.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRenderer* near = nullptr;
        ShapeRenderer* far = nullptr;
        // The creation order is varied so that the picture cannot come out right merely because
        // the scene happened to be drawn in a fitting order.
        if (c.nearFirstInScene) near = Add(ShapeKind::Box, {0, 0, 4}, glm::vec3(1.0f), GREEN, "Near");
        far = Add(ShapeKind::Box, {0, 0, 8}, glm::vec3(3.0f), RED, "Far");
        if (!c.nearFirstInScene) near = Add(ShapeKind::Box, {0, 0, 4}, glm::vec3(1.0f), GREEN, "Near");
        near->sortingOrder = c.nearOrder;
        near->sortingBias = c.nearBias;
        far->sortingBias = c.farBias;
        Draw();
        EXPECT_EQ(Centre(), Bytes(RenderSystem::Shade(c.nearShows ? GREEN : RED, TOWARDS_CAMERA)));
        // The far box is larger: its edge shows beside the near one in every case.
        EXPECT_EQ(Pixel(W / 2 + 150, H / 2), Bytes(RenderSystem::Shade(RED, TOWARDS_CAMERA)));
        // Both boxes must go before the next case, or they would still be drawn in it.
        scene->DestroyImmediate(near->gameObject());
        scene->DestroyImmediate(far->gameObject());
    }
}

TEST_F(EngineRender, WhatTheCameraDoesNotSeeDrawsNothing) {
    struct Case {
        const char* name;
        std::function<void(ShapeRenderer&, Camera&)> apply;
    };
    // The expected frame is spelled out in CLEAR's bytes with full alpha and compared as a whole,
    // so a single stray pixel fails the case.
    std::vector<uint8_t> clearPicture;
    for (int i = 0; i < W * H; ++i)
        clearPicture.insert(clearPicture.end(), {10, 20, 30, 255});
    // Each case starts from a box that would be visible at z 5 and changes it, or the camera, so
    // that nothing remains to be seen. With the far plane at 4, for example, even the front face
    // at 4.5 is beyond it.
    const Case cases[] = {
        {"behind the camera",
         [](ShapeRenderer& r, Camera&) {
             r.transform()->SetPosition({0, 0, -5});
         }},
        {"just behind the eye",
         [](ShapeRenderer& r, Camera&) {
             // The box now reaches from z -1.1 to -0.1: wholly behind the eye, but so close that a
             // careless projection could still bring it onto the screen.
             r.transform()->SetPosition({0, 0, -0.6f});
         }},
        {"nearer than the near plane",
         [](ShapeRenderer& r, Camera& c) {
             c.SetNearClipPlane(2.0f);
             // At half size around z 1 the box spans 0.75 to 1.25, entirely in front of the eye
             // and short of the near plane at 2.
             r.size = glm::vec3(0.5f);
             r.transform()->SetPosition({0, 0, 1.0f});
         }},
        {"beyond the far plane", [](ShapeRenderer&, Camera& c) { c.SetFarClipPlane(4.0f); }},
        {"off to the side",
         [](ShapeRenderer& r, Camera&) {
             r.transform()->SetPosition({50, 0, 5});
         }},
        {"renderer disabled", [](ShapeRenderer& r, Camera&) { r.SetEnabled(false); }},
        {"object inactive", [](ShapeRenderer& r, Camera&) { r.gameObject()->SetActive(false); }},
        {"layer the camera leaves out",
         [](ShapeRenderer& r, Camera& c) {
             r.gameObject()->SetLayer(5);
             // Clears bit 5 and leaves the others set, so only layer 5 is left out.
             c.SetCullingMask(~(1 << 5));
         }},
        {"fully transparent", [](ShapeRenderer& r, Camera&) { r.color = RED.WithAlpha(0.0f); }},
        {"scaled to nothing", [](ShapeRenderer& r, Camera&) { r.size = glm::vec3(0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRenderer* r = Add(ShapeKind::Box, {0, 0, 5}, glm::vec3(1.0f), RED);
        c.apply(*r, *camera);
        Draw();
        // The picture alone could not tell a shape that was dropped from one drawn invisibly, such
        // as with alpha zero; the empty vertex list can.
        EXPECT_EQ(target.frameRenderer().drawList().vertices.size(), 0u);
        EXPECT_TRUE(target.Pixels() == clearPicture);
        scene->DestroyImmediate(r->gameObject());
        // The shape is new in each case but the camera is shared, so its changed settings have to
        // be put back.
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(1000.0f);
        camera->SetCullingMask(~0);
    }
}

TEST_F(EngineRender, GroundCrossingTheNearPlaneIsClippedNotScrambled) {
    // A road plane under the camera running from behind it to far ahead: only its front part shows,
    // filling the lower half up to the horizon and never the sky.
    ShapeRenderer* ground = Add(ShapeKind::Quad, {0, -1, 40}, {200, 100, 1}, GREEN);
    // The turn about x lays the quad flat. Its height of 100 then runs along z from 40 - 50 = -10
    // to 90, past the eye and through the near plane.
    ground->transform()->SetEulerAngles({90, 0, 0});
    ground->lit = false;
    Draw();
    EXPECT_EQ(Pixel(W / 2, H - 2), Bytes(GREEN));
    EXPECT_EQ(Pixel(3, H - 2), Bytes(GREEN));
    EXPECT_EQ(Pixel(W / 2, 3), Bytes(CLEAR));
    // A level camera has its horizon at the middle row, and ground below the eye stays under it at
    // any distance.
    EXPECT_EQ(Pixel(W / 2, H / 2 - 5), Bytes(CLEAR)) << "just above the horizon";
    // A corner behind the eye, divided by its depth without clipping, would land mirrored or far
    // outside the surface. Checking each vertex finds that even where the sampled pixels look
    // right.
    for (const engine::DrawVertex& v : target.frameRenderer().drawList().vertices) {
        EXPECT_GE(v.x, 0.0f);
        EXPECT_LE(v.x, static_cast<float>(W));
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, static_cast<float>(H));
    }
}

TEST_F(EngineRender, FlatShapesShowBothSidesAndUnlitKeepTheirColour) {
    ShapeRenderer* quad = Add(ShapeKind::Quad, {0, 0, 5}, {2, 2, 1}, RED);
    Draw();
    const Rgba front = Centre();
    EXPECT_EQ(front, Bytes(RenderSystem::Shade(RED, TOWARDS_CAMERA)));
    // One of the two views sees the back of the quad. Equal colours show that the light is worked
    // out for the side that is seen, not from one fixed normal.
    quad->transform()->SetEulerAngles({0, 180, 0});
    Draw();
    EXPECT_EQ(Centre(), front) << "the back side, lit as seen";
    // A plain field, set without any call; the next frame must notice it all the same.
    quad->lit = false;
    Draw();
    EXPECT_EQ(Centre(), Bytes(RED));
}

TEST_F(EngineRender, TranslucentShapesBlendOverWhatIsBehind) {
    Add(ShapeKind::Quad, {0, 0, 5}, {2, 2, 1}, Color::White().WithAlpha(0.5f))->lit = false;
    Draw();
    const Rgba c = Centre();
    // Half white over the clear colour: for red (255 + 10) / 2 = 132. The tolerance of 2 covers
    // rounding, as an alpha of 0.5 is 127.5 in bytes and cannot be stored exactly.
    EXPECT_NEAR(c.r, (255 + 10) / 2, 2);
    EXPECT_NEAR(c.g, (255 + 20) / 2, 2);
    EXPECT_NEAR(c.b, (255 + 30) / 2, 2);
}

TEST_F(EngineRender, ShapeKindsCoverTheirCentresAndArrowsPointUp) {
    struct Case {
        ShapeKind kind;
        bool centreCovered;
    };
    const Case cases[] = {{ShapeKind::Box, true},
                          {ShapeKind::Cylinder, true},
                          {ShapeKind::Quad, true},
                          {ShapeKind::Disc, true},
                          {ShapeKind::Arrow, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::MeshShape::Name(c.kind));
        ShapeRenderer* r = Add(c.kind, {0, 0, 5}, glm::vec3(2.0f), RED);
        r->lit = false;
        Draw();
        EXPECT_EQ(Centre() == Bytes(RED), c.centreCovered);
        // px is how far 0.6 world units reach to the right at depth 5. With half the view angle at
        // 30 degrees, half the height there is 5 * tan(30) = 2.89 units, so 0.6 units are about
        // 0.21 of half the surface height in pixels.
        if (c.kind == ShapeKind::Arrow) {
            // Head above the centre is wide, the shaft below it is narrow.
            const int px = static_cast<int>(0.6f / (5.0f * std::tan(glm::radians(30.0f))) * H / 2);
            // Rows count downwards, so H / 2 - 20 lies above the centre, within the head, and H /
            // 2 + 40 lies below it, beside the shaft.
            EXPECT_EQ(Pixel(W / 2 + px, H / 2 - 20), Bytes(RED));
            EXPECT_EQ(Pixel(W / 2 + px, H / 2 + 40), Bytes(CLEAR));
        }
        if (c.kind == ShapeKind::Disc) {
            EXPECT_EQ(Pixel(W / 2 + 150, H / 2 - 150), Bytes(CLEAR)) << "a corner";
        }
        scene->DestroyImmediate(r->gameObject());
    }
}

TEST_F(EngineRender, OffsetRotationAndParentScalePlaceTheShape) {
    engine::GameObject* parent = scene->CreateGameObject("Parent");
    parent->transform()->SetPosition({0, 0, 10});
    parent->transform()->SetLocalScale({2, 2, 2});
    engine::GameObject* child = scene->CreateGameObject("Child", parent->transform());
    auto* r = child->AddComponent<ShapeRenderer>(ShapeKind::Quad, glm::vec3(0.5f), RED);
    r->lit = false;
    // The parent's scale of 2 applies to the offset and to the size: the shape's centre lands at
    // world x 2, and the side of 0.5 becomes 1, which is 0.5 to each side of that centre.
    r->localOffset = {1.0f, 0.0f, 0.0f};
    r->localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    Draw();
    const glm::vec3 centre = camera->WorldToScreenPoint({2.0f, 0.0f, 10.0f});
    EXPECT_EQ(Pixel(static_cast<int>(centre.x), H - 1 - static_cast<int>(centre.y)), Bytes(RED));
    // The object itself stands at x 0; only its shape is moved aside.
    EXPECT_EQ(Centre(), Bytes(CLEAR));
    // Turned by 45 degrees: the corner of the unturned square is empty, the point of the diamond is not.
    const glm::vec3 corner = camera->WorldToScreenPoint({2.0f + 0.45f, 0.45f, 10.0f});
    // (0.45, 0.45) from the centre is inside a square with half side 0.5. In the diamond |x| + |y|
    // may reach only 0.5 * sqrt(2) = 0.71, and here it is 0.9.
    EXPECT_EQ(Pixel(static_cast<int>(corner.x), H - 1 - static_cast<int>(corner.y)), Bytes(CLEAR));
    // The reverse check: 0.6 along x is beyond the unturned square's edge at 0.5 but short of the
    // diamond's point at 0.71. One pixel is taken off to stay inside it.
    const glm::vec3 tip = camera->WorldToScreenPoint({2.0f + 0.6f, 0.0f, 10.0f});
    EXPECT_EQ(Pixel(static_cast<int>(tip.x) - 1, H - 1 - static_cast<int>(tip.y)), Bytes(RED));
}

TEST_F(EngineRender, CameraRectKeepsTheDrawingInside) {
    // Large enough to fill the whole view, so where red is missing it is the camera's rect that
    // cut it off.
    ShapeRenderer* r = Add(ShapeKind::Quad, {0, 0, 5}, {40, 40, 1}, RED);
    r->lit = false;
    // The rect is given in fractions of the surface, so this is its left half at full height.
    camera->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    Draw();
    EXPECT_EQ(Pixel(W / 4, H / 2), Bytes(RED));
    // These two pixels sit on either side of the edge; column W / 2 itself is not checked, which
    // leaves room for rounding.
    EXPECT_EQ(Pixel(W / 2 - 1, H / 2), Bytes(RED));
    EXPECT_EQ(Pixel(W / 2 + 1, H / 2), Bytes(CLEAR));
}

TEST_F(EngineRender, NoMainCameraGivesTheClearColourOnly) {
    Add(ShapeKind::Box, {0, 0, 5}, glm::vec3(1.0f), RED);
    // The camera stays in the scene and enabled; losing its tag alone stops it from being used as
    // the main one.
    camera->gameObject()->SetTag("Untagged");
    Draw();
    EXPECT_EQ(Centre(), Bytes(CLEAR));
}

TEST_F(EngineRender, OverlayDrawsOnTopAndRenderHooksRun) {
    Add(ShapeKind::Box, {0, 0, 5}, glm::vec3(1.0f), RED);
    std::vector<std::string> calls;
    // The hooks are static and hold a reference to the local `calls`, so they must be cleared
    // before another test draws, which TearDown does.
    Camera::AddBeginRenderingHook([&](Camera&) { calls.push_back("begin"); });
    Camera::AddEndRenderingHook([&](Camera&) { calls.push_back("end"); });
    target.frameRenderer().overlay = [&](SDL_Renderer* r) {
        calls.push_back("overlay");
        SDL_SetRenderDrawColor(r, 1, 2, 3, 255);
        // A small box around the centre pixel, where the shape would otherwise show, so Centre()
        // proves that the overlay came last.
        const SDL_Rect box{W / 2 - 2, H / 2 - 2, 4, 4};
        SDL_RenderFillRect(r, &box);
    };
    Draw();
    EXPECT_EQ(Centre(), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end", "overlay"}));
}

// A small board of every kind, some translucent, from an angle.
void BuildMixedScene(engine::Scene& scene) {
    // Nothing here is random or read from outside, which the frame comparisons below depend on.
    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.3f, -2.0f, -12.0f});
    cam->transform()->SetEulerAngles({-12.0f, 3.0f, 0.0f});
    Camera* c = cam->AddComponent<Camera>();
    c->SetUsePhysicalProperties(true);
    c->SetSensorSize({36.0f, 70.0f});
    c->SetLensShift({0.0f, 0.08f});
    const ShapeKind kinds[] = {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Quad, ShapeKind::Disc,
                               ShapeKind::Arrow};
    // 13 rows of 7 make 91 shapes; tests below rely on there being more than 60 and pick some by
    // index.
    for (int y = -6; y <= 6; ++y)
        for (int x = -3; x <= 3; ++x) {
            engine::GameObject* go = scene.CreateGameObject("S");
            // The remainder keeps the sign of x + y, so it runs from -2 to 2 and the shapes stand
            // up to 0.4 before or behind the board: -5 % 3 is -2, giving -0.4.
            go->transform()->SetPosition({x * 1.1f, y * 1.1f, (x + y) % 3 * 0.2f});
            go->transform()->SetEulerAngles({0.0f, 0.0f, x * 17.0f + y * 9.0f});
            // Red runs from 40 to 190 and green from 30 to 210, so neither cast to a byte wraps.
            // Where x + y is a multiple of 4, negative ones included, the shape is translucent.
            const Color color =
                Color::FromBytes(static_cast<uint8_t>(40 + 25 * (x + 3)),
                                 static_cast<uint8_t>(30 + 15 * (y + 6)), 150, (x + y) % 4 == 0 ? 140 : 255);
            // Adding 3 and 6 keeps the index from going negative: the first shape, x = -3 and y =
            // -6, gives 0. Neighbours in a row differ in kind.
            auto* r = go->AddComponent<ShapeRenderer>(kinds[(x + 3 + y + 6) % 5], glm::vec3(0.9f, 0.9f, 0.5f),
                                                      color);
            r->segments = 5 + (x + 3);
        }
}

TEST_F(EngineRender, TwoRunsGiveByteIdenticalSurfaces) {
    std::vector<uint8_t> runs[2];
    for (auto& pixels : runs) {
        engine::Scene own;
        engine::Scene::SetCurrent(&own);
        BuildMixedScene(own);
        // A new target on each pass, so the second picture cannot be equal merely because
        // something was kept from the first.
        RenderTarget fresh;
        ASSERT_TRUE(fresh.RenderFrame(CLEAR));
        // Two nearly empty pictures would be equal as well, so the comparison needs a well filled
        // scene.
        EXPECT_GT(fresh.frameRenderer().drawList().shapes, 60);
        pixels = fresh.Pixels();
        // `own` is destroyed at the end of this pass, and the current scene must not be left
        // pointing at it.
        engine::Scene::SetCurrent(scene.get());
    }
    ASSERT_EQ(runs[0].size(), static_cast<size_t>(W) * H * 4);
    EXPECT_TRUE(runs[0] == runs[1]);
}

// A board that did not change keeps its draw list and, on the software canvas, its picture; every kind
// of change, including fields set with no call, draws what a fresh target draws of the same scene.
TEST_F(EngineRender, AStillBoardIsKeptAndEveryChangeDrawsAnew) {
    engine::Scene own;
    engine::Scene::SetCurrent(&own);
    BuildMixedScene(own);
    // Fetched once, and the cases pick shapes from it by index. The pointer at 7 dangles once its
    // case has destroyed that object, so later cases must not use it.
    std::vector<ShapeRenderer*> shapes = own.FindObjectsOfType<ShapeRenderer>();
    ASSERT_GT(shapes.size(), 60u);
    ShapeRenderer* some = shapes[17];
    ShapeRenderer* seeThrough = nullptr;
    for (ShapeRenderer* r : shapes)
        if (r->color.a < 1.0f) seeThrough = r;
    ASSERT_NE(seeThrough, nullptr);
    // Leaves out `some`, because an earlier case turns that one into a cylinder and it would no
    // longer be flat when its turn comes.
    ShapeRenderer* flat = nullptr;
    for (ShapeRenderer* r : shapes)
        if (r->shape == ShapeKind::Quad && r != some) flat = r;
    ASSERT_NE(flat, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // A local copy, because the last case changes it and the lambda below reads it by reference.
    Color clear = CLEAR;
    // Filled in by the case that creates the second camera and used by the cases after it.
    Camera* above = nullptr;

    // Lives through the whole test: what it carries from frame to frame is what is being tested.
    RenderTarget kept;
    // Draws the same scene with the long-lived target and with a new one, and demands equal pixels
    // and face counts. It also checks whether the long-lived target reused its draw list.
    const auto expectAsFresh = [&](const std::string& what, bool listKept) {
        // The kept target has to draw first. If Touch came before it, the scene would be searched
        // anew and an outdated result held by the scene would go unnoticed.
        ASSERT_TRUE(kept.RenderFrame(clear)) << what;
        EXPECT_EQ(kept.frameRenderer().drawList().unchanged, listKept) << what;
        // The fresh target also searches the scene afresh, so what the scene keeps between frames is checked.
        own.Touch();
        RenderTarget fresh;
        ASSERT_TRUE(fresh.RenderFrame(clear)) << what;
        EXPECT_TRUE(kept.Pixels() == fresh.Pixels()) << what;
        EXPECT_EQ(kept.frameRenderer().drawList().faces, fresh.frameRenderer().drawList().faces) << what;
    };
    expectAsFresh("first frame", false);
    expectAsFresh("second frame, the picture kept", true);
    expectAsFresh("third frame, the kept picture shown", true);

    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether the main camera's draw list may be reused in the frame after the change; the
        // pixels must match a fresh target either way.
        bool listKept;
    };
    // The changes add up and are never undone, so the order matters. Moving the parent needs the
    // parenting before it, the cases on the upper camera need the one that makes it, and a shape
    // put on layer 3 vanishes because an earlier case took that layer from the main camera.
    const Case cases[] = {
        {"a colour field set", [&] { some->color = GREEN; }, false},
        {"a see-through colour", [&] { seeThrough->color.a = 0.3f; }, false},
        {"unlit", [&] { some->lit = false; }, false},
        {"sorting order", [&] { some->sortingOrder = 5; }, false},
        {"sorting bias", [&] { some->sortingBias = 40.0f; }, false},
        {"shape size", [&] { some->size = glm::vec3(2.0f); }, false},
        {"offset in its object",
         [&] {
             some->localOffset = {0.2f, -0.1f, 0.05f};
         },
         false},
        {"turned in its object",
         [&] { some->localRotation = glm::angleAxis(0.4f, glm::vec3(0.0f, 0.0f, 1.0f)); }, false},
        {"shape kind", [&] { some->shape = ShapeKind::Cylinder; }, false},
        {"a flat shape showing its back",
         [&] {
             flat->transform()->SetEulerAngles({180.0f, 0.0f, 30.0f});
         },
         false},
        {"segments", [&] { shapes[3]->segments = 11; }, false},
        {"moved",
         [&] {
             some->transform()->SetPosition({0.5f, 0.5f, 1.0f});
         },
         false},
        {"parented", [&] { some->transform()->SetParent(shapes[40]->transform(), false); }, false},
        {"its parent moved",
         [&] {
             shapes[40]->transform()->SetPosition({-0.4f, 0.8f, 0.6f});
         },
         false},
        {"switched off", [&] { shapes[5]->SetEnabled(false); }, false},
        {"object hidden", [&] { shapes[6]->gameObject()->SetActive(false); }, false},
        {"destroyed", [&] { own.DestroyImmediate(shapes[7]->gameObject()); }, false},
        {"culled by layer",
         [&] {
             shapes[8]->gameObject()->SetLayer(3);
             cam->SetCullingMask(~(1 << 3));
         },
         false},
        // A camera above the main one draws over the board (the match row's way); the main list stays.
        {"a camera above the main one",
         [&] {
             engine::GameObject* o = own.CreateGameObject("Above");
             o->transform()->SetPosition({0.3f, -2.0f, -14.0f});
             above = o->AddComponent<Camera>();
             above->SetDepth(1.0f);
             // Layer 3 alone, which the main camera leaves out, so this camera shows the shape
             // that the culling case put there.
             above->SetCullingMask(1 << 3);
         },
         true},
        {"the camera above moved",
         [&] {
             above->transform()->SetPosition({1.5f, -2.0f, -14.0f});
         },
         true},
        {"the camera above switched off", [&] { above->SetEnabled(false); }, true},
        {"the camera above on again", [&] { above->SetEnabled(true); }, true},
        {"the camera above lowered under the main one", [&] { above->SetDepth(-1.0f); }, true},
        {"the main camera lowered under it", [&] { cam->SetDepth(-2.0f); }, true},
        {"the camera above's viewport",
         [&] {
             above->SetRect({0.1f, 0.2f, 0.5f, 0.4f});
         },
         true},
        {"the camera above's culling mask", [&] { above->SetCullingMask(~0); }, true},
        {"a shape moved onto a layer the main camera leaves out",
         [&] { shapes[9]->gameObject()->SetLayer(3); }, false},
        {"the main camera's viewport",
         [&] {
             cam->SetRect({0.0f, 0.1f, 1.0f, 0.8f});
         },
         false},
        {"camera moved",
         [&] {
             // A step of only 0.01 in x: small moves must count as changes too.
             cam->transform()->SetPosition({0.31f, -2.0f, -12.0f});
         },
         false},
        {"field of view", [&] { cam->SetFieldOfView(50.0f); }, false},
        {"light",
         [&] {
             RenderSystem::SetLightDirection({0.2f, -0.5f, 1.0f});
         },
         false},
        {"clear colour alone", [&] { clear = RED; }, true},
    };
    // Two still frames follow each change, so a change that stopped the list from being reused
    // from then on would fail as well.
    for (const Case& c : cases) {
        c.change();
        expectAsFresh(c.name, c.listKept);
        expectAsFresh(std::string(c.name) + ", then still", true);
        expectAsFresh(std::string(c.name) + ", the kept picture", true);
    }
    engine::Scene::SetCurrent(scene.get());
}

TEST_F(EngineRender, RefusedLightDirectionKeepsTheOldOne) {
    const glm::vec3 before = RenderSystem::lightDirection();
    // A zero vector has no direction to normalise, and a NaN would spread into the shaded colours.
    // Both are refused with an error in the log.
    RenderSystem::SetLightDirection(glm::vec3(0.0f));
    RenderSystem::SetLightDirection(glm::vec3(NAN, 0.0f, 1.0f));
    EXPECT_EQ(RenderSystem::lightDirection(), before);
    EXPECT_TRUE(Logged(engine::LogType::Error, "light direction"));
    // Any usable length is accepted: this one has length 2 and is stored with length 1.
    RenderSystem::SetLightDirection({0.0f, 0.0f, 2.0f});
    EXPECT_FLOAT_EQ(glm::length(RenderSystem::lightDirection()), 1.0f);
    // Lit straight on, a face keeps ambient plus all the diffuse light; turned away only ambient.
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_FLOAT_EQ(RenderSystem::Shade(grey, TOWARDS_CAMERA).r,
                    0.5f * (RenderSystem::AMBIENT + RenderSystem::DIFFUSE));
    EXPECT_FLOAT_EQ(RenderSystem::Shade(grey, -TOWARDS_CAMERA).r, 0.5f * RenderSystem::AMBIENT);
}

TEST(MeshShape, FacesAreFlatAndClosedShapesFaceOutwards) {
    for (ShapeKind kind :
         {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Quad, ShapeKind::Disc, ShapeKind::Arrow})
        for (int segments : {1, 3, 16, 500}) {
            // Counts of 1 and 500 are out of range on purpose. Get brings them into range, so the
            // mesh stays usable and within MAX_SEGMENTS corners per face.
            const engine::MeshShape& mesh = engine::MeshShape::Get(kind, segments);
            SCOPED_TRACE(std::string(engine::MeshShape::Name(kind)) + " " + std::to_string(segments));
            EXPECT_LE(mesh.maxCorners(), engine::MeshShape::MAX_SEGMENTS);
            for (const engine::ShapeFace& f : mesh.faces()) {
                const glm::vec3* p = mesh.Corners(f);
                glm::vec3 centre(0.0f);
                for (int i = 0; i < f.count; ++i)
                    centre += p[i];
                centre /= static_cast<float>(f.count);
                // A face is flat if the step from its first corner to each other corner is at
                // right angles to the normal, which makes the dot product zero.
                for (int i = 0; i < f.count; ++i)
                    EXPECT_NEAR(glm::dot(p[i] - p[0], f.normal), 0.0f, 1e-5f);
                // In a closed shape around the origin, an outward normal points the same way as
                // the centre of its face, so the dot product is positive. For open shapes this
                // says nothing.
                if (mesh.closed()) {
                    EXPECT_GT(glm::dot(centre, f.normal), 0.0f);
                }
                for (int i = 0; i < f.count; ++i) {
                    // Meshes stay within half a unit of the origin in x and y, so a renderer's
                    // size is the real width and height.
                    EXPECT_LE(std::abs(p[i].x), 0.5f + 1e-6f);
                    EXPECT_LE(std::abs(p[i].y), 0.5f + 1e-6f);
                }
            }
        }
    // One segment is raised to 3, giving 3 side faces and 2 caps.
    EXPECT_EQ(engine::MeshShape::Get(ShapeKind::Cylinder, 1).faces().size(), 3u + 2u);
    // Compares addresses: the segment count means nothing for a box, so both calls must hand out
    // the same mesh.
    EXPECT_EQ(&engine::MeshShape::Get(ShapeKind::Box, 3), &engine::MeshShape::Get(ShapeKind::Box, 40));
}

} // namespace
