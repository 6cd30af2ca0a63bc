// Bringing an item of a scroll view into view.
#include "core/util/ScrollExtension.h"

#include <gtest/gtest.h>

#include "engine/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine::UI;
using Zarvo::ScrollExtension;

// A 200-unit vertical view over 600 units of content hung from its top: anchored y 0 shows the top,
// 400 the bottom.
class ScrollExtensionTest : public enginetest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::GameObject* view = Box("View", {0, 0}, {200, 200});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = RectTransform::Of(Box("Content", {0, 0}, {0, 600}, view));
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
    }
    // A row whose centre is `below` units under the content's top.
    engine::Transform* Row(float below) {
        auto* row = RectTransform::Of(Box("Row", {0, 0}, {200, 50}, content->gameObject()));
        row->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        row->SetAnchoredPosition({0, -below});
        return row->transform();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollExtensionTest, TheContentMovesByTheItemsOffsetAndTheActionRunsOnArrival) {
    engine::Transform* row = Row(350);
    int calls = 0;
    ScrollExtension::ScrollTo(scroll, row, 0.5f, engine::Ease::Linear, [&] { ++calls; });
    Frames(15); // a quarter of a second
    EXPECT_EQ(calls, 0);
    EXPECT_GT(content->anchoredPosition().y, 0.0f);
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 350.0f, 1e-3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollExtensionTest, AtTheBottomTheScrollStopsAfterItsFirstStepAndTheActionRuns) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    engine::Transform* row = Row(550); // would move the content past its bottom
    int calls = 0;
    ScrollExtension::ScrollTo(scroll, row, 1.0f, engine::Ease::Linear, [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine::Tweens::IsTweening(ScrollExtension::SROLL_EXTENSION_TWEEN));
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(content->anchoredPosition().y, 550.0f);
}

TEST_F(ScrollExtensionTest, ANewScrollReplacesTheOneUnderWay) {
    int first = 0;
    int second = 0;
    ScrollExtension::ScrollTo(scroll, Row(350), 0.5f, engine::Ease::Linear, [&] { ++first; });
    Frames(5);
    ScrollExtension::ScrollTo(scroll, Row(150), 0.5f, engine::Ease::Linear, [&] { ++second; });
    Frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 150.0f, 1e-3f);
}

} // namespace
