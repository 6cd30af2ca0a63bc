/*
 * Checks images by the triangles they put into the UI draw list instead of by rendered pixels. A
 * helper rebuilds the list, finds the command that belongs to one graphic and sums up its bounds,
 * area and strongest alpha, or reports that nothing was drawn. The tests change fill, sprite,
 * group alpha, mask, canvas or effects and measure again after each change. The draw list is
 * shared by all measurements of a test, so a result's command pointer holds only until the next
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class ImageTest : public UIFixture {
protected:
    struct Drawn {
        // The bounds start inside out, so the first vertex sets all four of them without a special
        // case.
        float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
        double area = 0.0; // of the triangles, in square pixels
        uint8_t alpha = 0;
        // Points into m_List.commands and is not owned; the next call of DrawnBy rebuilds that
        // list.
        const UIDrawCommand* command = nullptr;
    };
    // What the graphic drew (bounds in pixels, top-left origin), or nothing.
    std::optional<Drawn> DrawnBy(const Graphic* g) {
        // Rebuilt on every call, so a test sees its latest changes without a separate update step.
        UISystem::BuildDrawList(m_List);
        for (const UIDrawCommand& c : m_List.commands) {
            // The first triangle command of the graphic is the one measured. Other commands from
            // the same source are passed over if they are of another kind.
            if (c.sourceId != g->GetInstanceID() || c.kind != UIDrawCommand::Kind::Triangles) continue;
            Drawn d;
            d.command = &c;
            for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
                const UIVertex& a = m_List.vertices[m_List.indices[i]];
                const UIVertex& b = m_List.vertices[m_List.indices[i + 1]];
                const UIVertex& e = m_List.vertices[m_List.indices[i + 2]];
                // Half the cross product of two edges. The absolute value makes winding
                // irrelevant, and triangles that overlap are counted once each, so the sum can
                // exceed the visible area.
                d.area += std::abs((b.x - a.x) * (e.y - a.y) - (e.x - a.x) * (b.y - a.y)) * 0.5;
                for (const UIVertex* v : {&a, &b, &e}) {
                    d.xMin = std::min(d.xMin, v->x);
                    d.xMax = std::max(d.xMax, v->x);
                    d.yMin = std::min(d.yMin, v->y);
                    d.yMax = std::max(d.yMax, v->y);
                    // The highest vertex alpha is kept, so transparent edge vertices do not hide
                    // the alpha of the body.
                    d.alpha = std::max(d.alpha, v->a);
                }
            }
            return d;
        }
        return std::nullopt;
    }
    // A member rather than a local, so that the command pointer and the vertices can still be read
    // after DrawnBy returns.
    UIDrawList m_List;
};

// A 200x100 image centred on the 540x960 screen: pixels x 170..370, y 430..530 (top-left origin).
TEST_F(ImageTest, FillAmountCutsTheDrawnShape) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        // The meaning depends on the method: 0 is left and 1 right for horizontal, 0 is bottom and
        // 1 top for vertical, while the radial cases use 0 for bottom and 2 for top.
        int origin;
        float amount;
        float xMin, xMax, yMin, yMax;
        double area;
    };
    // The right quarter keeps 200 * 0.25 = 50 pixels, so x starts at 370 - 50 = 320. The bottom
    // 30% keeps 30 rows, so y starts at 530 - 30 = 500, since y grows downward. The radial quarter
    // from the top sweeps the upper right part, 100x50 = 5000.
    const Case cases[] = {
        {"full", Image::FillMethod::Horizontal, 0, 1.0f, 170, 370, 430, 530, 20000},
        {"left half", Image::FillMethod::Horizontal, 0, 0.5f, 170, 270, 430, 530, 10000},
        {"right quarter", Image::FillMethod::Horizontal, 1, 0.25f, 320, 370, 430, 530, 5000},
        {"bottom 30%", Image::FillMethod::Vertical, 0, 0.3f, 170, 370, 500, 530, 6000},
        {"top 30%", Image::FillMethod::Vertical, 1, 0.3f, 170, 370, 430, 460, 6000},
        {"radial quarter from the top, clockwise", Image::FillMethod::Radial360, 2, 0.25f, 270, 370, 430, 480,
         5000},
        {"radial half from the bottom", Image::FillMethod::Radial360, 0, 0.5f, 170, 270, 430, 530, 10000},
        {"radial three quarters", Image::FillMethod::Radial360, 2, 0.75f, 170, 370, 430, 530, 15000},
    };
    Image* image = ImageBox("Bar", {0, 0}, {200, 100});
    image->type = Image::Type::Filled;
    // One image serves all cases, so method, origin and amount must all be set on every pass.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        const auto d = DrawnBy(image);
        ASSERT_TRUE(d) << c.name;
        EXPECT_NEAR(c.xMin, d->xMin, 1e-2f) << c.name;
        EXPECT_NEAR(c.xMax, d->xMax, 1e-2f) << c.name;
        EXPECT_NEAR(c.yMin, d->yMin, 1e-2f) << c.name;
        EXPECT_NEAR(c.yMax, d->yMax, 1e-2f) << c.name;
        EXPECT_NEAR(c.area, d->area, 1.0) << c.name;
    }
    image->SetFillAmount(0.0f);
    EXPECT_FALSE(DrawnBy(image)) << "nothing at zero";
    // Amounts outside 0 to 1 are clamped when set, so the getter gives back 0 for -1 and 1 for 3.
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, image->fillAmount());
    image->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(1.0f, image->fillAmount());
    image->type = Image::Type::Simple;
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(DrawnBy(image)) << "a simple image ignores the fill";
}

TEST_F(ImageTest, ShapesKeepInsideTheirRectangle) {
    Image* image = ImageBox("Badge", {0, 0}, {100, 100});
    image->SetSprite(Sprite::MakeCircle("circle"));
    auto d = DrawnBy(image);
    ASSERT_TRUE(d);
    // The circle's area within a percent; its soft rim reaches one pixel past the rectangle.
    EXPECT_NEAR(3.14159 * 50 * 50, d->area, 3.14159 * 50 * 50 * 0.01 + 2 * 3.14159 * 50 * 1.0);
    EXPECT_NEAR(219.0f, d->xMin, 1.5f);
    EXPECT_NEAR(321.0f, d->xMax, 1.5f);

    image->SetSprite(Sprite::MakeRoundedRect("panel", 20));
    d = DrawnBy(image);
    ASSERT_TRUE(d);
    // Each corner loses the gap between a 20x20 square and a quarter circle. Over four corners
    // that is (4 - pi) * 400, about 343, which leaves about 9657.
    const double rounded = 100.0 * 100.0 - (4.0 - 3.14159) * 20 * 20;
    EXPECT_NEAR(rounded, d->area, rounded * 0.01 + 4 * 100.0);

    // A radial fill of a rounded rectangle stays within the same outline.
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->SetFillAmount(0.5f);
    d = DrawnBy(image);
    ASSERT_TRUE(d);
    // Half the rounded area is about 4828. The tolerance of 60 is below the roughly 183 that a
    // one-pixel rim along half the outline would add.
    EXPECT_NEAR((100.0 * 100.0 - (4.0 - 3.14159) * 20 * 20) / 2.0, d->area, 60.0);
}

TEST_F(ImageTest, GroupAlphaColourAndClipReachTheDrawList) {
    engine::GameObject* panel = Box("Panel", {0, 0}, {300, 300});
    Image* image = ImageBox("Fill", {0, 0}, {200, 200}, panel, engine::Color::FromBytes(10, 20, 30, 200));
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    auto d = DrawnBy(image);
    ASSERT_TRUE(d);
    EXPECT_EQ(100, d->alpha) << "200 * 0.5";
    group->SetAlpha(0.0f);
    EXPECT_FALSE(DrawnBy(image)) << "nothing drawn when faded out";
    // Back to full alpha, because the mask checks below need the image to be drawn.
    group->SetAlpha(1.0f);

    RectTransform::Of(panel)->SetSizeDelta({100, 50});
    panel->AddComponent<RectMask2D>();
    d = DrawnBy(image);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->command->clipped);
    // The panel is now 100x50 around the screen centre (270, 480), so the clip starts at 270 - 50
    // = 220 and 480 - 25 = 455. The image stays 200x200 and sticks out on all sides.
    EXPECT_EQ(220, d->command->clip.x);
    EXPECT_EQ(455, d->command->clip.y);
    EXPECT_EQ(100, d->command->clip.w);
    EXPECT_EQ(50, d->command->clip.h);
}

// The canvases drawn follow the scene between two draws: one made, switched off, moved under another
// canvas, or destroyed after the first draw.
TEST_F(ImageTest, CanvasesMadeHiddenMovedOrDestroyedAfterADrawFollow) {
    const Image* own = ImageBox("own", {0, 0}, {50, 50});
    // This first draw has to happen before the second canvas exists, or the test would not show
    // that later draws pick up changes.
    ASSERT_TRUE(DrawnBy(own));
    engine::GameObject* second = scene->CreateGameObject("Second canvas");
    auto* secondCanvas = second->AddComponent<Canvas>();
    second->AddComponent<CanvasScaler>();
    const Image* late = ImageBox("late", {100, 0}, {50, 50}, second);
    EXPECT_TRUE(DrawnBy(late)) << "made after the first draw";
    secondCanvas->SetEnabled(false);
    EXPECT_FALSE(DrawnBy(late)) << "its canvas switched off";
    secondCanvas->SetEnabled(true);
    // Hiding the first canvas must not touch the second, which has no parent at this point.
    canvasObject->SetActive(false);
    EXPECT_FALSE(DrawnBy(own)) << "its canvas object hidden";
    EXPECT_TRUE(DrawnBy(late));
    canvasObject->SetActive(true);
    // The holder sits under the first canvas, so the second one stops being a root here and must
    // still be drawn.
    second->transform()->SetParent(Box("holder", {0, 0}, {10, 10})->transform(), false);
    EXPECT_TRUE(DrawnBy(own));
    EXPECT_TRUE(DrawnBy(late)) << "a canvas under a canvas draws as part of it";
    scene->DestroyImmediate(second);
    EXPECT_FALSE(DrawnBy(late));
    EXPECT_TRUE(DrawnBy(own));
}

TEST_F(ImageTest, PreserveAspectAndNativeSize) {
    Image* image = ImageBox("Icon", {0, 0}, {200, 100});
    image->SetSprite(Sprite::MakeRect("icon", {40, 40}));
    image->preserveAspect = true;
    auto d = DrawnBy(image);
    ASSERT_TRUE(d);
    // A square sprite in a 200x100 box is limited by the height, so it is drawn 100 wide and
    // centred: x runs from 220 to 320.
    EXPECT_NEAR(100.0f, d->xMax - d->xMin, 1e-3f);
    EXPECT_NEAR(220.0f, d->xMin, 1e-3f);
    image->SetNativeSize();
    EXPECT_EQ(glm::vec2(40, 40), image->rectTransform()->rect().size());
}

TEST_F(ImageTest, ShadowAndOutlineDrawShiftedCopiesUnderTheShape) {
    Image* image =
        ImageBox("Card", {0, 0}, {200, 100}, nullptr, engine::Color::FromBytes(255, 255, 255, 128));
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    // The offset uses y up while the drawn pixels use y down, so -6 moves the copy from 530 to
    // 536.
    shadow->effectDistance = {4, -6};
    auto d = DrawnBy(image);
    ASSERT_TRUE(d);
    EXPECT_NEAR(374.0f, d->xMax, 1e-3f) << "shifted right";
    EXPECT_NEAR(536.0f, d->yMax, 1e-3f) << "and down";
    // Shape and copy are 20000 each, and their overlap counts twice in this sum.
    EXPECT_NEAR(40000.0, d->area, 1.0);
    // Copied by value, since the next DrawnBy call rebuilds the vertex list. Commands are drawn in
    // index order, so the first index tells what lies at the bottom.
    const UIVertex first = m_List.vertices[m_List.indices[d->command->firstIndex]];
    EXPECT_EQ(0, first.r) << "the copy comes first, in the effect colour";
    EXPECT_EQ(64, first.a) << "half of the image's own half alpha";

    // Switched off so that its copy does not add to the outline's count below.
    shadow->SetEnabled(false);
    image->gameObject()->AddComponent<Outline>()->effectDistance = {2, 2};
    d = DrawnBy(image);
    ASSERT_TRUE(d);
    EXPECT_NEAR(5 * 20000.0, d->area, 1.0) << "four copies and the shape";
    // The copies are shifted by 2 pixels, so the left edge moves from 170 to 168.
    EXPECT_NEAR(168.0f, d->xMin, 1e-3f);
}

} // namespace
} // namespace enginetest
