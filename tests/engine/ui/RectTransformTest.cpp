/*
 * Checks how anchors, pivot, anchored position and size delta turn into rectangles and screen
 * positions. Rectangles and corners are read straight from those values, while most Transform
 * checks come after a canvas update has written the layout back. The link also runs the other way,
 * as moving a Transform changes the anchored position. Most expected numbers start from a panel
 * centred on a 540x960 canvas at scale 1, where canvas units and screen pixels are the same. The
 * last test changes the display size and checks the canvas scale itself.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using engine::UI::Canvas;
using engine::UI::Rect;
using engine::UI::RectTransform;

class RectTransformTest : public UIFixture {};

// The label matters because most callers check several values in a row or run through a table,
// where the bare numbers would not tell which one failed.
void ExpectVec(glm::vec2 expected, glm::vec2 actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-3f) << what;
}

// A child of a 400x300 panel centred on the 540x960 canvas (its lower-left corner at screen (70, 330)).
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndCorners) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 size;      // rect size
        glm::vec2 lowerLeft; // screen point of the bottom-left corner
    };
    // The size is the anchor span times the parent's size plus the delta: with insets, 400 - 20 =
    // 380 and 300 - 40 = 260. The pivot sits at the same fraction of the span, moved by the
    // anchored position. So the bottom-right case has its pivot at (470 - 60, 330 + 40) = (410,
    // 370), and its corner is half of 80x40 further down and left.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {220, 455}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {100, 50},
         {230, 435}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {100, 50}, {70, 580}},
        {"bottom-right, pivot centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-60, 40},
         {80, 40},
         {80, 40},
         {370, 350}},
        {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}, {70, 330}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 260}, {80, 350}},
        {"stretch across the top", {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -10}, {0, 60}, {400, 60}, {70, 560}},
        {"stretch with pivot off centre", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {390, 290}, {75, 335}},
        {"anchors at a quarter span",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 20},
         {200, 20},
         {170, 470}},
    };
    engine::GameObject* panel = Box("Panel", {0, 0}, {400, 300});
    // The objects stay alive from case to case. They share a parent without a layout group, so
    // they do not affect each other's rectangles.
    for (const Case& c : cases) {
        engine::GameObject* go = scene->CreateGameObject(c.name, panel->transform());
        auto* rt = RectTransform::Of(go);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectVec(c.size, rt->rect().size(), std::string(c.name) + " size");
        // The local rectangle has its origin at the pivot. For pivot (0.5, 1) and size 400x60 the
        // minimum is (-200, -60).
        ExpectVec(-c.pivot * c.size, rt->rect().min(), std::string(c.name) + " rect min");
        // Corner 0 is the lower left and corner 2 the upper right. Both are read before the canvas
        // update, so they must not depend on it.
        const auto corners = rt->GetWorldCorners();
        ExpectVec(c.lowerLeft, glm::vec2(corners[0]), std::string(c.name) + " lower-left");
        ExpectVec(c.lowerLeft + c.size, glm::vec2(corners[2]), std::string(c.name) + " upper-right");
        Canvas::ForceUpdateCanvases();
        // Laid out, the Transform sits at the pivot's screen point.
        ExpectVec(c.lowerLeft + c.pivot * c.size, glm::vec2(go->transform()->position()),
                  std::string(c.name) + " transform");
    }
}

TEST_F(RectTransformTest, ScaleAndNestingComposeIntoCanvasSpace) {
    engine::GameObject* panel = Box("Panel", {100, 0}, {200, 200});
    // The scale belongs to the Transform and leaves the panel's own size delta at 200x200; it
    // shows in what lies below the panel.
    panel->transform()->SetLocalScale({2, 2, 1});
    engine::GameObject* child = Box("Child", {10, 10}, {20, 20}, panel);
    const Rect world = RectTransform::Of(child)->WorldRect();
    // Panel pivot at screen (370, 480); the child's pivot 2 * (10, 10) away, its size doubled.
    ExpectVec({370 + 20 - 20, 480 + 20 - 20}, world.min(), "min");
    ExpectVec({40, 40}, world.size(), "size");
    glm::vec2 local;
    // Asserted because the output is set by the call and would mean nothing after a failure. The
    // point is the child's pivot: 370 + 2 * 10 and 480 + 2 * 10.
    ASSERT_TRUE(RectTransform::Of(child)->ScreenPointToLocal({390, 500}, local));
    ExpectVec({0, 0}, local, "pivot back to local");
    // The child covers 370 to 410 and 480 to 520. This point is just inside the upper right
    // corner, the next one 2 pixels past the right edge.
    EXPECT_TRUE(RectTransform::Of(child)->ContainsScreenPoint({408, 518}));
    EXPECT_FALSE(RectTransform::Of(child)->ContainsScreenPoint({412, 500}));
}

TEST_F(RectTransformTest, MovingTheTransformIsTakenAsTheAnchoredPosition) {
    engine::GameObject* go = Box("Box", {0, 0}, {50, 50});
    auto* rt = RectTransform::Of(go);
    // Lays the box out at the screen centre first, so that the change of anchors below has a
    // position to move it from.
    Canvas::ForceUpdateCanvases();
    rt->SetAnchors({0, 0}, {0, 0}); // hangs on the canvas' lower-left corner
    ExpectVec({0, 0}, rt->anchoredPosition(), "anchors changed, anchored position kept");
    // Read without another canvas update, so the Transform has to follow the new anchors at once.
    ExpectVec({0, 0}, glm::vec2(go->transform()->position()), "so it moved to the corner");
    // The anchor is at screen (0, 0) and the scale is 1, so the screen position and the anchored
    // position come out as the same numbers.
    go->transform()->SetPosition({100, 200, 0});
    ExpectVec({100, 200}, rt->anchoredPosition(), "moved in screen space");
    // Set after the Transform was moved, so this later value must win when the layout writes back,
    // instead of the older (100, 200).
    rt->SetAnchoredPosition({30, 40});
    Canvas::ForceUpdateCanvases();
    ExpectVec({30, 40}, glm::vec2(go->transform()->position()), "written back");
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndMovesTheTransforms) {
    engine::GameObject* panel = Box("Panel", {0, 0}, {200, 100});
    engine::GameObject* child = Box("Child", {0, 0}, {20, 20}, panel);
    auto* rt = RectTransform::Of(child);
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-10, -10});
    Canvas::ForceUpdateCanvases();
    // The panel's top-right corner is at (370, 530), and the child hangs 10 inside it on both
    // axes.
    ExpectVec({270 + 90, 480 + 40}, glm::vec2(child->transform()->position()), "before");
    // The corner moves to (470, 630), so a child that keeps its distance has to end up at (460,
    // 620).
    RectTransform::Of(panel)->SetSizeDelta({400, 300});
    ExpectVec({-10, -10}, rt->anchoredPosition(), "kept");
    // Half of the 20x20 child is added to its lower-left corner to get the pivot. This is checked
    // before the update, unlike the Transform below.
    ExpectVec({270 + 190, 480 + 140}, glm::vec2(rt->GetWorldCorners()[0]) + glm::vec2(10, 10),
              "corners follow at once");
    Canvas::ForceUpdateCanvases();
    ExpectVec({270 + 190, 480 + 140}, glm::vec2(child->transform()->position()), "after the layout");
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsets) {
    engine::GameObject* panel = Box("Panel", {0, 0}, {400, 300});
    auto* rt = RectTransform::Of(scene->CreateGameObject("Fill", panel->transform()));
    rt->Stretch();
    // Measured from the parent's lower-left corner; the other offset is measured from the upper
    // right, so negative values there point inward. The width becomes 400 - 10 - 30 = 360 and the
    // height 300 - 20 - 40 = 240.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectVec({360, 240}, rt->rect().size(), "size from offsets");
    ExpectVec({10, 20}, rt->offsetMin(), "offsetMin");
    ExpectVec({-30, -40}, rt->offsetMax(), "offsetMax");
    ExpectVec({70 + 10, 330 + 20}, glm::vec2(rt->GetWorldCorners()[0]), "lower-left");

    auto* top = RectTransform::Of(scene->CreateGameObject("Top", panel->transform()));
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    // Each call fixes one axis, so this one must leave the height and top inset from the call
    // before as they are.
    top->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 100);
    const Rect w = top->WorldRect();
    ExpectVec({75, 630 - 15 - 50}, w.min(), "hung from the top-left");
    ExpectVec({100, 50}, w.size(), "sized");
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
    struct Case {
        glm::ivec2 display;
        float match;
        float scale;
    };
    // At match 0 the width decides: 1080 / 540 = 2. At match 1 the height decides: 960 / 960 = 1.
    // Halfway, the two ratios are blended by their geometric mean, so 2 and 1 give the square root
    // of 2 and not 1.5.
    const Case cases[] = {
        {{540, 960}, 0.0f, 1.0f},  {{1080, 1920}, 0.0f, 2.0f},           {{1080, 960}, 0.0f, 2.0f},
        {{1080, 960}, 1.0f, 1.0f}, {{1080, 960}, 0.5f, std::sqrt(2.0f)}, {{270, 960}, 1.0f, 1.0f},
    };
    engine::GameObject* corner = Box("Corner", {0, 0}, {10, 10});
    RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
    // With the pivot in the same corner as the anchors, the Transform's position is the screen
    // corner itself and needs no correction for the box size.
    RectTransform::Of(corner)->SetPivot({1, 1});
    RectTransform::Of(corner)->SetAnchoredPosition({0, 0});
    for (const Case& c : cases) {
        engine::Camera::SetDisplaySize(c.display.x, c.display.y);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(c.scale, canvas->scaleFactor(), 1e-4f);
        // The canvas measures the display in its own units: 1080x960 at scale 2 is 540x480.
        ExpectVec(glm::vec2(c.display) / c.scale, canvas->rectTransform()->rect().size(), "canvas size");
        Canvas::ForceUpdateCanvases();
        // The corner box hangs on the top-right of the screen whatever the scale.
        ExpectVec(glm::vec2(c.display), glm::vec2(corner->transform()->position()), "top-right");
        ExpectVec(glm::vec2(c.scale * 10.0f), RectTransform::Of(corner)->WorldRect().size(), "scaled size");
    }
    // In this mode the factor is taken as given. The display is still 270x960 from the last case
    // and no longer plays a part.
    scaler->uiScaleMode = engine::UI::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(1.5f, canvas->scaleFactor());
}

} // namespace
} // namespace enginetest
