/*
 * Checks how a vertical scroll view maps its normalized position to the content's offset, and how
 * a pointer drag is told from a click. The fixture hangs 600-high content in a 200-high view,
 * which leaves 400 units of travel. Tests either set the position directly or play a gesture
 * through the Pointer helper, one frame per step, and then read the content's anchored position.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class ScrollRectTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::GameObject* view = Box("View", {0, 0}, {200, 200});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = RectTransform::Of(Box("Content", {0, 0}, {0, 600}, view));
        // Anchors and pivot both sit on the top edge, so an anchored y of 0 shows the top of the
        // content and scrolling down raises y, up to 600 - 200 = 400. The width delta of 0 makes
        // the content as wide as the view.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
    }
    // Plays one pointer step. Presses and releases also go to the event system, while moves reach
    // the scroll view through the input state alone. The frame has to run before BeginFrame opens
    // the next round of input.
    void Pointer(glm::vec2 at, engine::PointerAction action) {
        engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, at, action);
        if (action != engine::PointerAction::Move)
            EventSystem::DispatchPointer(at, action == engine::PointerAction::Down);
        Frame();
        engine::Input::BeginFrame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    EXPECT_FLOAT_EQ(1.0f, scroll->verticalNormalizedPosition())
        << "top of the content at the top of the view";
    // The offset is (1 - position) * 400: 0 gives 400, 0.25 gives 300, and 7 is cut to 1, which
    // gives 0.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(400.0f, content->anchoredPosition().y);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(300.0f, content->anchoredPosition().y);
    EXPECT_FLOAT_EQ(0.25f, scroll->verticalNormalizedPosition());
    scroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(0.0f, content->anchoredPosition().y) << "clamped to the ends";
}

TEST_F(ScrollRectTest, DraggingScrollsAndSwallowsTheClick) {
    int clicks = 0;
    engine::GameObject* row = Box("Row", {0, 0}, {200, 100}, content->gameObject());
    RectTransform::Of(row)->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    RectTransform::Of(row)->SetAnchoredPosition({0, -50}); // the content's top 100 units
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    const glm::vec2 start = Screen({0, 50});
    Pointer(start, engine::PointerAction::Down);
    Pointer(start + glm::vec2(0, 4), engine::PointerAction::Move);
    EXPECT_FALSE(scroll->dragging()) << "under the threshold";
    Pointer(start + glm::vec2(0, 20), engine::PointerAction::Move);
    EXPECT_TRUE(scroll->dragging());
    Pointer(start + glm::vec2(0, 70), engine::PointerAction::Move);
    // The drag began at 20, so the content moves by 70 - 20 = 50. The stretch before the threshold
    // is not made up.
    EXPECT_FLOAT_EQ(50.0f, content->anchoredPosition().y) << "moved with the pointer once the drag began";
    Pointer(start + glm::vec2(0, 70), engine::PointerAction::Up);
    EXPECT_EQ(0, clicks);
    EXPECT_FALSE(scroll->dragging());

    // Dragged past the end, the content stays inside the view.
    Pointer(start, engine::PointerAction::Down);
    Pointer(start + glm::vec2(0, -20), engine::PointerAction::Move);
    // From 50 the drag would take the content to 50 - 280 = -230; it stops at 0.
    Pointer(start + glm::vec2(0, -300), engine::PointerAction::Move);
    EXPECT_FLOAT_EQ(0.0f, content->anchoredPosition().y);
    // Released where it was pressed, over the row, yet the final count of 1 shows that this drag
    // gave no click either.
    Pointer(start, engine::PointerAction::Up);

    // A tap without moving still clicks.
    Pointer(start, engine::PointerAction::Down);
    Pointer(start, engine::PointerAction::Up);
    EXPECT_EQ(1, clicks);
}

} // namespace
} // namespace enginetest
