/*
 * Checks how AspectRatioScaler fits a panel designed for one parent size into a parent of another
 * size, by scaling the panel or, in grid mode, the cells. Make builds the pair of rects; a test
 * then calls UpdateRect for a fit at once, or steps frames to let the component follow its parent
 * by itself. The tracker shows whether the scaler holds the rect's scale as a driven property, and
 * delayedSetDirty whether an update is still waiting.
 */
#include <gtest/gtest.h>

#include "core/ui/ParentFitScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/ui/ScreenFixture.h"

namespace screentest {
namespace {

using Zarvo::AspectRatioScaler;
using Mode = AspectRatioScaler::AspectMode;

// The panel's own size of 300 x 400 has no part in the expected scales, which come from the
// parent's size and the origin size.
class AspectRatioScalerTest : public ScreenTest {
protected:
    // A parent rect of that size with a child panel carrying a scaler for the origin size.
    AspectRatioScaler* Make(glm::vec2 parentSize, glm::vec2 origin = {1080.0f, 1920.0f}) {
        // Kept in a member so that a test can resize or destroy it. A second Make replaces the
        // pointer but leaves the earlier parent in the scene.
        parent = scene->CreateGameObject("Parent", canvasObject->transform());
        engine::UI::RectTransform::Of(parent)->SetSizeDelta(parentSize);
        engine::GameObject* panel = scene->CreateGameObject("Panel", parent->transform());
        engine::UI::RectTransform::Of(panel)->SetSizeDelta({300.0f, 400.0f});
        // Adding the component enables it and marks it for an update on the next frame, so the
        // fields set below are in place before that update reads them.
        auto* s = panel->AddComponent<AspectRatioScaler>();
        s->m_AspectMode = Mode::FitInParent;
        s->m_ParentOriginSize = origin;
        return s;
    }
    static glm::vec3 Scale(const AspectRatioScaler* s) { return s->transform()->localScale(); }
    static engine::UI::RectTransform* Rect(const AspectRatioScaler* s) {
        return s->gameObject()->GetComponent<engine::UI::RectTransform>();
    }
    engine::GameObject* parent = nullptr;
};

// The smaller ratio keeps the whole design inside the parent. For 540 x 1920 the ratios are
// 540/1080 = 0.5 and 1920/1920 = 1, so the scale is 0.5; for 1080 x 960 the height decides in the
// same way.
TEST_F(AspectRatioScalerTest, ScalesByTheSmallerRatio) {
    struct Case {
        glm::vec2 parentSize;
        float scale;
    };
    for (const Case& c : {Case{{540.0f, 1920.0f}, 0.5f}, Case{{1080.0f, 960.0f}, 0.5f},
                          Case{{2160.0f, 3840.0f}, 2.0f}, Case{{1080.0f, 1920.0f}, 1.0f}}) {
        SCOPED_TRACE(c.parentSize.x);
        AspectRatioScaler* s = Make(c.parentSize);
        s->UpdateRect();
        EXPECT_EQ(Scale(s), glm::vec3(c.scale));
        EXPECT_TRUE(s->tracker().IsDriven(Rect(s), engine::UI::DrivenTransformProperties::Scale));
        // A direct update also settles the one requested on enabling, so it is not done twice.
        EXPECT_FALSE(s->delayedSetDirty());
        EXPECT_FLOAT_EQ(AspectRatioScaler::GetScale(c.parentSize, {1080.0f, 1920.0f}), c.scale);
        // Takes the panel with it, so the next size starts from a new pair.
        scene->DestroyImmediate(parent);
    }
}

TEST_F(AspectRatioScalerTest, GridModeScalesTheCellsInstead) {
    AspectRatioScaler* s = Make({540.0f, 960.0f});
    auto* grid = s->gameObject()->AddComponent<engine::UI::GridLayoutGroup>();
    s->m_IsScaleScrollGrid = true;
    s->m_CellSizeOrigin = {200.0f, 120.0f};
    s->m_CellSpaceOrigin = {20.0f, 10.0f};
    // A scale left over from before must go back to 1; otherwise the cells would be scaled by
    // their new size and by the panel as well.
    s->transform()->SetLocalScale(glm::vec3(3.0f));
    s->UpdateRect();
    EXPECT_EQ(Scale(s), glm::vec3(1.0f));
    // Both ratios are 0.5, so cells of 200 x 120 become 100 x 60 and the gaps of 20 and 10 become
    // 10 and 5.
    EXPECT_EQ(grid->cellSize, glm::vec2(100.0f, 60.0f));
    EXPECT_EQ(grid->spacing, glm::vec2(10.0f, 5.0f));
}

// Enabling asks for an update on the next frame; a change of the parent's size is followed every frame.
TEST_F(AspectRatioScalerTest, FollowsTheParentEveryFrame) {
    AspectRatioScaler* s = Make({540.0f, 960.0f});
    EXPECT_TRUE(s->delayedSetDirty());
    Frames(1);
    EXPECT_FALSE(s->delayedSetDirty());
    EXPECT_EQ(Scale(s), glm::vec3(0.5f));

    engine::UI::RectTransform::Of(parent)->SetSizeDelta({2160.0f, 3840.0f});
    Frames(1);
    EXPECT_EQ(Scale(s), glm::vec3(2.0f));

    // Scale set by someone else stays while the parent keeps its size.
    s->transform()->SetLocalScale(glm::vec3(7.0f));
    // The scaler reacts to a change of the parent's size and does not rewrite the scale on each
    // frame, so the 7 survives.
    Frames(2);
    EXPECT_EQ(Scale(s), glm::vec3(7.0f));
}

TEST_F(AspectRatioScalerTest, NoneModeAndInactiveScalersLeaveTheRect) {
    AspectRatioScaler* s = Make({540.0f, 960.0f});
    // A first fit makes the scaler take hold of the scale, so that there is something for None
    // mode to release.
    s->UpdateRect();
    ASSERT_EQ(s->tracker().count(), 1u);
    s->m_AspectMode = Mode::None;
    s->transform()->SetLocalScale(glm::vec3(3.0f));
    s->UpdateRect();
    EXPECT_EQ(s->tracker().count(), 0u); // let go
    EXPECT_EQ(Scale(s), glm::vec3(3.0f));

    s->m_AspectMode = Mode::FitInParent;
    // Disabled, then inactive: in both states even a direct UpdateRect must leave the scale at 3.
    s->SetEnabled(false);
    s->UpdateRect();
    EXPECT_EQ(Scale(s), glm::vec3(3.0f));
    s->SetEnabled(true);
    s->gameObject()->SetActive(false);
    s->UpdateRect();
    EXPECT_EQ(Scale(s), glm::vec3(3.0f));
    s->gameObject()->SetActive(true);
    // Activation asks for an update again, so one frame brings the fit of 540/1080 = 0.5 back.
    Frames(1);
    EXPECT_EQ(Scale(s), glm::vec3(0.5f));
}

// A property still marked as driven after the scaler is off would have an owner that no longer
// updates it.
TEST_F(AspectRatioScalerTest, DisablingReleasesTheDrivenScale) {
    AspectRatioScaler* s = Make({540.0f, 960.0f});
    s->UpdateRect();
    s->SetEnabled(false);
    EXPECT_FALSE(s->tracker().IsDriven(Rect(s), engine::UI::DrivenTransformProperties::Scale));
}

TEST_F(AspectRatioScalerTest, CopyTakesModeAndOriginOnly) {
    AspectRatioScaler* a = Make({540.0f, 960.0f}, {800.0f, 600.0f});
    // Set on the source to show that the grid setting stays behind.
    a->m_IsScaleScrollGrid = true;
    engine::GameObject* other = scene->CreateGameObject("Other", parent->transform());
    auto* b = other->AddComponent<AspectRatioScaler>();
    b->Copy(*a);
    EXPECT_EQ(b->m_AspectMode, Mode::FitInParent);
    EXPECT_EQ(b->GetParentOriginSize(), glm::vec2(800.0f, 600.0f));
    EXPECT_FALSE(b->m_IsScaleScrollGrid);
    b->ResetParentOriginSize({100.0f, 200.0f});
    EXPECT_EQ(b->GetParentOriginSize(), glm::vec2(100.0f, 200.0f));
}

TEST_F(AspectRatioScalerTest, ParentSizeIsZeroOutsideARect) {
    // Made without a parent, so the child has no rect above it to measure and gets zero.
    engine::GameObject* plainParent = scene->CreateGameObject("Plain");
    engine::GameObject* child = scene->CreateGameObject("Child", plainParent->transform());
    auto* s = child->AddComponent<AspectRatioScaler>();
    EXPECT_EQ(s->GetParentSize(), glm::vec2(0.0f));
    AspectRatioScaler* inRect = Make({640.0f, 480.0f});
    EXPECT_EQ(inRect->GetParentSize(), glm::vec2(640.0f, 480.0f));
}

// A zero origin would give an endless scale: an error, and the rect is left alone.
TEST_F(AspectRatioScalerTest, ZeroOriginIsAnErrorNotAnEndlessScale) {
    // Created before the scaler so that it also catches an error from the first update.
    testsupport::LogRecorder log;
    // One zero side is enough: 540 / 0 has no finite ratio, even though the height alone would
    // give 0.5.
    AspectRatioScaler* s = Make({540.0f, 960.0f}, {0.0f, 1920.0f});
    // Goes through the component's own frame update instead of calling UpdateRect.
    Frames(2);
    EXPECT_EQ(Scale(s), glm::vec3(1.0f));
    EXPECT_TRUE(log.Contains("origin size must be above zero"));
}

} // namespace
} // namespace screentest
