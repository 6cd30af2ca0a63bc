// Pointer tests that ignore the pointer over the UI.
#include "core/util/InputUtils.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::Input;
using engine::PointerAction;
using engine::TouchPhase;
using Zarvo::InputUtils;

// A 100-unit panel in the middle of the screen.
class InputUtilsTest : public enginetest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Added after the base has set up its scene. The panel reaches 50 units from the middle in
        // each direction.
        ImageBox("Panel", {0, 0}, {100, 100});
    }
    // Starts a new input frame before the event, so each call stands for one finger event in a
    // frame of its own.
    static void Finger(int id, glm::vec2 at, PointerAction action) {
        Input::BeginFrame();
        Input::InjectPointer(id, at, action);
    }
    // Set while the fixture is constructed, before SetUp runs, so Screen must not depend on what
    // SetUp makes. The second point lies 300 units from the middle, well past the panel's edge at
    // 50.
    const glm::vec2 overPanel = Screen({0, 0});
    const glm::vec2 overBoard = Screen({0, 300});
};

TEST_F(InputUtilsTest, ADownOrUpCountsOnlyAwayFromTheUI) {
    struct Case {
        glm::vec2 at;
        bool counts;
    };
    // Both rounds take the same steps and differ only in position, so a changed result can come
    // only from the panel.
    for (const Case& c : {Case{overBoard, true}, Case{overPanel, false}}) {
        SCOPED_TRACE(c.counts);
        Finger(1, c.at, PointerAction::Down);
        EXPECT_EQ(InputUtils::PointerDown(), c.counts);
        EXPECT_EQ(InputUtils::PointerOverNothing(TouchPhase::Began), c.counts);
        EXPECT_EQ(InputUtils::PointerOverNothing(Input::GetTouch(0)), c.counts);
        EXPECT_FALSE(InputUtils::PointerUp());
        EXPECT_EQ(InputUtils::PointerHoldOverNothing(), c.counts) << "the first finger is the mouse";
        // This call begins a new frame, so the earlier press no longer counts as a down when
        // PointerDown is asked below.
        Finger(1, c.at, PointerAction::Up);
        EXPECT_EQ(InputUtils::PointerUp(), c.counts);
        EXPECT_EQ(InputUtils::PointerUpOverNothing(), c.counts);
        EXPECT_FALSE(InputUtils::PointerDown());
        // One more frame after the release, so the next round does not begin with a finger that
        // was only just lifted.
        Input::BeginFrame();
    }
}

TEST_F(InputUtilsTest, ASecondFingerIsNoPointerDownAndThePhaseMustMatch) {
    Finger(1, overBoard, PointerAction::Down);
    // Injected without a new frame, so both presses fall in the same one. PointerDown then gives
    // false, while the test by phase still finds a touch that began off the UI.
    Input::InjectPointer(2, overBoard + glm::vec2(50, 0), PointerAction::Down);
    EXPECT_FALSE(InputUtils::PointerDown()) << "two touches";
    EXPECT_TRUE(InputUtils::PointerOverNothing(TouchPhase::Began));
    EXPECT_FALSE(InputUtils::PointerOverNothing(TouchPhase::Moved));
    // GetTouch takes a position in the list of touches, not a finger id: index 1 is the finger
    // with id 2.
    EXPECT_TRUE(InputUtils::PointerOverNothing(Input::GetTouch(1), TouchPhase::Began));
    EXPECT_FALSE(InputUtils::PointerOverNothing(Input::GetTouch(1), TouchPhase::Ended));
}

TEST_F(InputUtilsTest, TheRaycastTestReadsTheMousePosition) {
    Finger(1, overPanel, PointerAction::Down);
    EXPECT_TRUE(InputUtils::IsPointerOverUIObject());
    // The same finger slides off the panel without lifting, so the answer must follow its current
    // position and not where it went down.
    Finger(1, overBoard, PointerAction::Move);
    EXPECT_FALSE(InputUtils::IsPointerOverUIObject());
}

} // namespace
