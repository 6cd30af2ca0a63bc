/*
 * Checks where layout groups put their children and what sizes they give them. Each test fills a
 * panel with plain boxes, sets up the group, runs the layout and compares the rectangles with
 * values worked out by hand. Settings are assigned first and take effect on the children when the
 * layout runs, either through a canvas update or by rebuilding one group. Most expectations are
 * offsets from the top-left corner of a 300x200 panel centred on the screen, so the placement
 * helpers suit that panel alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class LayoutGroupTest : public UIFixture {
protected:
    // A 300x200 group panel centred on the canvas (top-left corner at screen (120, 580)) and children of
    // the given sizes.
    std::vector<RectTransform*> Children(engine::GameObject* panel, const std::vector<glm::vec2>& sizes) {
        // The order of the sizes is the order in which the boxes are made under the panel, which
        // is the order the group lays them out in. The scene keeps the objects; the list merely
        // points at them.
        std::vector<RectTransform*> out;
        for (size_t i = 0; i < sizes.size(); ++i)
            out.push_back(RectTransform::Of(Box("Item" + std::to_string(i), {0, 0}, sizes[i], panel)));
        return out;
    }
    // A child's rectangle as offsets from the panel's top-left corner: (left, top, width, height).
    static glm::vec4 Placed(const RectTransform* rt) {
        // World y grows upward, so the top offset is 580 minus the rectangle's upper edge. The
        // corner comes from the centre (270, 480) less half of 300 and plus half of 200.
        const Rect w = rt->WorldRect();
        return {w.xMin() - 120.0f, 580.0f - w.yMax(), w.width, w.height};
    }
    static void ExpectPlaced(glm::vec4 expected, const RectTransform* rt, const std::string& what) {
        const glm::vec4 got = Placed(rt);
        // The index in the message is 0 for left, 1 for top, 2 for width and 3 for height.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(expected[i], got[i], 1e-3f) << what << " [" << i << "]";
    }
};

TEST_F(LayoutGroupTest, VerticalAndHorizontalPlacement) {
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor align;
        bool controlW, controlH, expandW, expandH;
        // One entry per child. With sizes kept, the second child follows the first plus the
        // spacing: 5 + 20 + 4 = 29 down, or 10 + 50 + 4 = 64 across. When controlled and expanded,
        // the inner length less the spacing is shared equally whatever sizes the children came
        // with: (180 - 4) / 2 = 88 high, or (270 - 4) / 2 = 133 wide.
        std::vector<glm::vec4> expected;
    };
    // Children 50x20 and 80x30; padding left 10, right 20, top 5, bottom 15; spacing 4.
    const Case cases[] = {
        {"vertical, upper left, sizes kept",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{10, 5, 50, 20}, {10, 29, 80, 30}}},
        {"vertical, middle centre",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         // inner 270x180, block 54 high: starts 63 lower; x centred in the inner width
         {{10 + 110, 5 + 63, 50, 20}, {10 + 95, 5 + 63 + 24, 80, 30}}},
        {"vertical, lower right",
         true,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{280 - 50, 185 - 54, 50, 20}, {280 - 80, 185 - 30, 80, 30}}},
        {"vertical, controlled and expanded",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {{10, 5, 270, 88}, {10, 97, 270, 88}}},
        {"horizontal, upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{10, 5, 50, 20}, {64, 5, 80, 30}}},
        {"horizontal, middle right",
         false,
         TextAnchor::MiddleRight,
         false,
         false,
         false,
         false,
         {{280 - 134, 5 + 80, 50, 20}, {280 - 80, 5 + 75, 80, 30}}},
        {"horizontal, width controlled and expanded",
         false,
         TextAnchor::UpperLeft,
         true,
         false,
         true,
         false,
         {{10, 5, 133, 20}, {147, 5, 133, 30}}},
    };
    for (const Case& c : cases) {
        engine::GameObject* panel = Box(c.name, {0, 0}, {300, 200});
        // The two group types are siblings, so one branch needs the cast to the common base before
        // the conditional expression has a single type.
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical
                ? static_cast<HorizontalOrVerticalLayoutGroup*>(panel->AddComponent<VerticalLayoutGroup>())
                : panel->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom, which leaves an inner area of 270x180.
        group->padding = {10, 20, 5, 15};
        group->spacing = 4;
        group->childAlignment = c.align;
        group->childControlWidth = c.controlW;
        group->childControlHeight = c.controlH;
        group->childForceExpandWidth = c.expandW;
        group->childForceExpandHeight = c.expandH;
        const auto items = Children(panel, {{50, 20}, {80, 30}});
        // Runs the layout; until then the children still have the positions and sizes they were
        // made with.
        Canvas::ForceUpdateCanvases();
        for (size_t i = 0; i < items.size(); ++i)
            ExpectPlaced(c.expected[i], items[i], std::string(c.name) + " #" + std::to_string(i));
        // Each case gets a fresh panel at the same place, so no group or child carries over into
        // the next one.
        scene->DestroyImmediate(panel);
    }
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenAreLeftOut) {
    engine::GameObject* panel = Box("List", {0, 0}, {300, 200});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    const auto items = Children(panel, {{50, 20}, {50, 20}, {50, 20}, {50, 20}});
    items[1]->gameObject()->SetActive(false);
    // The second child is left out because it is inactive, the third by its own flag while still
    // active. Both ways must give the same result.
    items[2]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    // This overrides the 20 the box was made with, though no control flag is set on the group
    // here.
    items[3]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
    group->Rebuild();
    ExpectPlaced({0, 0, 50, 20}, items[0], "first");
    // The top is 20 for the first child plus a single spacing of 10. The two that are left out
    // take up neither height nor spacing.
    ExpectPlaced({0, 30, 50, 40}, items[3], "after the two left out, at its preferred height");
}

TEST_F(LayoutGroupTest, GridFillsRowsOrColumns) {
    struct Case {
        const char* name;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        // Columns or rows, depending on the constraint. The flexible case passes 0, as its column
        // count comes from the panel's width.
        int count;
        TextAnchor align;
        // Columns first, then rows. In the flexible case the inner width of 280 holds 4 cells,
        // since 4 * 60 + 3 * 10 = 270 and a fifth would need 340. Seven children then take 2 rows.
        glm::ivec2 counts;
        // The fifth child has index 4. With three columns it is in the second row and column: 10 +
        // 70 = 80 and 10 + 45 = 55. Centring adds half of the spare 280 - 200, giving 120. Filled
        // column by column with two rows, it opens the third column: 10 + 2 * 70 = 150.
        glm::vec2 fifth; // left, top of the fifth cell
    };
    // Cells 60x40, spacing 10x5, padding 10 all round, 7 children in a 300x200 panel.
    const Case cases[] = {
        {"flexible rows",
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {4, 2},
         {10, 55}},
        {"three columns",
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         TextAnchor::UpperLeft,
         {3, 3},
         {80, 55}},
        {"three columns centred",
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         TextAnchor::UpperCenter,
         {3, 3},
         {120, 55}},
        {"two rows, column by column",
         GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {4, 2},
         {150, 10}},
    };
    for (const Case& c : cases) {
        engine::GameObject* panel = Box(c.name, {0, 0}, {300, 200});
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->cellSize = {60, 40};
        grid->spacing = {10, 5};
        grid->padding = {10, 10, 10, 10};
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->childAlignment = c.align;
        // The boxes start at 5x5, so a placed size of 60x40 can only come from the grid's cell
        // size.
        const auto items = Children(panel, std::vector<glm::vec2>(7, glm::vec2(5, 5)));
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(c.counts, grid->CellCounts(7)) << c.name;
        ExpectPlaced({c.fifth.x, c.fifth.y, 60, 40}, items[4], c.name);
        scene->DestroyImmediate(panel);
    }
}

TEST_F(LayoutGroupTest, ContentSizeFitterWrapsTheGroup) {
    engine::GameObject* content = Box("Content", {0, 0}, {300, 10});
    auto* rt = RectTransform::Of(content);
    // Anchored along the parent's upper edge with the pivot at the top, so a change of height
    // moves the lower edge and leaves the top in place. A width delta of 0 means exactly the
    // parent's width.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({0, 10});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 8, 8};
    group->spacing = 6;
    // The vertical direction alone is set to fit, which is why the width has to survive the
    // layout.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Children(content, {{100, 50}, {100, 50}, {100, 50}});
    Canvas::ForceUpdateCanvases();
    // Padding at both ends, three children of 50 and two gaps of 6 make 178, replacing the 10 it
    // started with.
    EXPECT_FLOAT_EQ(8 + 150 + 12 + 8, rt->rect().height);
    EXPECT_FLOAT_EQ(540, rt->rect().width) << "the stretched width is left alone";
}

} // namespace
} // namespace enginetest
