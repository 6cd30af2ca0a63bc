/*
 * Feeds pointer and key events into the static Input state by hand and checks what game code would
 * read back in the same frame and the ones after it. Input::BeginFrame marks the border between
 * frames, so the tests that inject events call it first, and edges such as down, up and touch
 * deltas count from the latest call. The fixture also registers a pointer listener that appends to
 * a list, which lets tests compare the polled state with the calls pushed to listeners. Both views
 * have to agree on when a press or release takes effect, even if it was injected earlier.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::PointerAction;
using engine::TouchPhase;
using glm::vec2;

// The mouse travels the same pointer path as touches, under a finger id of its own, so a mouse
// press also shows up as a touch.
constexpr int MOUSE = Input::MOUSE_FINGER_ID;

class EngineInput : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Calls are kept in the order they arrive, so after one click heard[0] is the press and
        // heard[1] the release.
        m_ListenerId = Input::AddPointerListener([this](vec2 p, bool down) { heard.push_back({p, down}); });
    }
    void TearDown() override { EngineFixture::TearDown(); }
    static void Down(int finger, vec2 p) { Input::InjectPointer(finger, p, PointerAction::Down); }
    static void Move(int finger, vec2 p) { Input::InjectPointer(finger, p, PointerAction::Move); }
    static void Up(int finger, vec2 p) { Input::InjectPointer(finger, p, PointerAction::Up); }
    // Mouse button 0 as "down held up", e.g. "D H -" for down and held, not up.
    static std::string Mouse() {
        // Down and up are edges that last one frame, held is a level. A press reads "DH-", then
        // "-H-" while it lasts; the release frame reads "--U" because held is already false by
        // then.
        return std::string(Input::GetMouseButtonDown(0) ? "D" : "-") +
               (Input::GetMouseButton(0) ? "H" : "-") + (Input::GetMouseButtonUp(0) ? "U" : "-");
    }
    static std::string Key(KeyCode k) {
        return std::string(Input::GetKeyDown(k) ? "D" : "-") + (Input::GetKey(k) ? "H" : "-") +
               (Input::GetKeyUp(k) ? "U" : "-");
    }

    // One listener call; down is false for a release and for a cancel alike.
    struct Heard {
        vec2 position;
        bool down;
    };
    // Not cleared between frames, so the sizes the tests expect are totals since SetUp.
    std::vector<Heard> heard;
    // Kept so that a test can take the fixture's own listener off again.
    int m_ListenerId = 0;
};

TEST_F(EngineInput, TouchPhasesAdvanceOverFrames) {
    Input::BeginFrame();
    Down(1, {10, 20});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(0, 0));

    // No event arrives in this frame: BeginFrame alone moves the phase on from Began.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::BeginFrame();
    Move(1, {13, 24});
    Move(1, {15, 22}); // two moves in one frame add up
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(15, 22));
    // The delta runs from where the frame began, (15,22) - (10,20) = (5,2), and not from the
    // previous move, which would give (2,-3).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(5, 2));

    Input::BeginFrame();
    Move(1, {15, 22}); // no change: stays still
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(0, 0));

    Input::BeginFrame();
    // The release also shifts the finger by one unit, yet the phase reads Ended and not Moved, and
    // the new position is kept.
    Up(1, {16, 22});
    ASSERT_EQ(Input::touchCount(), 1) << "an ending touch is still seen in its last frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(16, 22));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::BeginFrame();
    Down(2, {1, 1});
    // The press gets a frame of its own, so the cancel meets a touch that is past Began.
    Input::BeginFrame();
    Input::InjectPointer(2, {1, 1}, PointerAction::Cancel);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EngineInput, MouseButtonDownAndUpLastExactlyOneFrame) {
    std::vector<std::string> frames;
    Input::BeginFrame();
    Down(MOUSE, {5, 5});
    frames.push_back(Mouse());
    Input::BeginFrame();
    frames.push_back(Mouse());
    Input::BeginFrame();
    Up(MOUSE, {5, 5});
    frames.push_back(Mouse());
    Input::BeginFrame();
    frames.push_back(Mouse());
    EXPECT_EQ(frames, (std::vector<std::string>{"DH-", "-H-", "--U", "---"}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST_F(EngineInput, TapWithinOneFrameShowsDownThenUpNextFrame) {
    Input::BeginFrame();
    Down(MOUSE, {7, 8});
    // A release in the frame of its press is held back until the next BeginFrame; otherwise code
    // that polls once a frame would miss the click.
    Up(MOUSE, {7, 9});
    EXPECT_EQ(Mouse(), "DH-");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Listeners wait as well: only the press has been heard so far.
    ASSERT_EQ(heard.size(), 1u);

    Input::BeginFrame();
    EXPECT_EQ(Mouse(), "--U");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The delayed release keeps the position it was injected with, (7,9), not that of the press.
    EXPECT_EQ(Input::GetTouch(0).position, vec2(7, 9));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].down);
    EXPECT_EQ(heard[1].position, vec2(7, 9));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Mouse(), "---");
}

TEST_F(EngineInput, MouseIsTheFirstFingerDown) {
    Input::BeginFrame();
    Move(MOUSE, {3, 4}); // hover, no button
    EXPECT_EQ(Input::mousePosition(), vec2(3, 4));
    EXPECT_EQ(Input::touchCount(), 0);

    // No finger is down yet, so finger 1 becomes the mouse finger and keeps that role until it
    // lifts.
    Down(1, {10, 10});
    Input::BeginFrame();
    Down(2, {50, 50});
    EXPECT_EQ(Mouse(), "-H-") << "a second finger does not press the mouse again";
    Move(2, {60, 60});
    EXPECT_EQ(Input::mousePosition(), vec2(10, 10)) << "only the mouse finger moves the mouse";
    Move(1, {12, 10});
    EXPECT_EQ(Input::mousePosition(), vec2(12, 10));

    Input::BeginFrame();
    Up(2, {60, 60});
    EXPECT_EQ(Mouse(), "-H-");
    Up(1, {12, 11});
    EXPECT_EQ(Mouse(), "--U");
    EXPECT_EQ(Input::mousePosition(), vec2(12, 11));

    // Listeners hear the mouse finger only.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].down);
    EXPECT_EQ(heard[0].position, vec2(10, 10));
    EXPECT_FALSE(heard[1].down);
    EXPECT_EQ(heard[1].position, vec2(12, 11));
}

TEST_F(EngineInput, MultiTouchSwitch) {
    EXPECT_TRUE(Input::multiTouchEnabled());
    Input::BeginFrame();
    Down(1, {1, 1});
    // Both touches are listed in the order they went down, which the index checks here rely on.
    Down(2, {2, 2});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    // Off while two are down: the mouse finger stays, the other is forgotten for good.
    Input::SetMultiTouchEnabled(false);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::BeginFrame();
    Move(2, {9, 9});
    Up(2, {9, 9});
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Off: a finger going down while another counts is ignored through its whole life.
    Down(3, {3, 3});
    EXPECT_EQ(Input::touchCount(), 1);
    Input::BeginFrame();
    Up(1, {1, 1});
    Input::BeginFrame();
    Move(3, {4, 4});
    EXPECT_EQ(Input::touchCount(), 0) << "finger 3 does not take over when finger 1 lifts";
    // Finger 3 was ignored from its press on, so its release changes nothing, and finger 4 finds
    // no counted finger down.
    Up(3, {4, 4});
    Down(4, {5, 5});
    ASSERT_EQ(Input::touchCount(), 1) << "a new finger counts once none is down";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Mouse(), "DH-");
}

TEST_F(EngineInput, KeysDownHeldUp) {
    // Each round ends with the key idle, so the next key starts from a clean state.
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
                        KeyCode::Space, KeyCode::Escape, KeyCode::Return, KeyCode::A, KeyCode::Z}) {
        SCOPED_TRACE(static_cast<int>(key));
        std::vector<std::string> frames;
        Input::BeginFrame();
        Input::InjectKey(key, true);
        frames.push_back(Key(key));
        Input::BeginFrame();
        // The repeat must not raise a second down edge, hence "-H-" and not "DH-".
        Input::InjectKey(key, true); // auto-repeat while held
        frames.push_back(Key(key));
        Input::BeginFrame();
        Input::InjectKey(key, false);
        frames.push_back(Key(key));
        Input::BeginFrame();
        frames.push_back(Key(key));
        EXPECT_EQ(frames, (std::vector<std::string>{"DH-", "-H-", "--U", "---"}));
    }
    // Pressed and released within one frame: down now, up next frame.
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_EQ(Key(KeyCode::Space), "DH-");
    EXPECT_EQ(Key(KeyCode::Escape), "---") << "keys are separate";
    Input::BeginFrame();
    EXPECT_EQ(Key(KeyCode::Space), "--U");
    // Releases of keys not held, and the None code, change nothing.
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Return, false);
    Input::InjectKey(KeyCode::None, true);
    EXPECT_EQ(Key(KeyCode::Return), "---");
    EXPECT_EQ(Key(KeyCode::None), "---");
}

TEST_F(EngineInput, CancelAllReleasesEverything) {
    Input::BeginFrame();
    Down(MOUSE, {1, 1});
    Down(2, {2, 2});
    Input::InjectKey(KeyCode::Escape, true);
    Input::BeginFrame();
    Input::CancelAll();
    // Canceled touches stay listed for the rest of this frame, as ended ones do, so polling code
    // can see them.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Mouse(), "--U");
    EXPECT_EQ(Key(KeyCode::Escape), "--U");
    // Two calls, not four: finger 2 is not the mouse finger, so neither its press nor its cancel
    // is heard.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].down) << "a cancel lets listeners release what they pressed";
}

TEST_F(EngineInput, ListenersRemovedEvenFromInsideACall) {
    int calls = 0;
    int id = 0;
    // The id is captured by reference because it is assigned only after AddPointerListener
    // returns, when the lambda already exists.
    id = Input::AddPointerListener([&](vec2, bool) {
        ++calls;
        Input::RemovePointerListener(id);
    });
    Input::BeginFrame();
    Down(MOUSE, {1, 1});
    Input::BeginFrame();
    Up(MOUSE, {1, 1});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard.size(), 2u) << "the other listener still hears both";
    Input::RemovePointerListener(m_ListenerId);
    Input::BeginFrame();
    Down(MOUSE, {1, 1});
    // With both listeners gone, a third press leaves the total at 2.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EngineInput, TouchOutOfRangeIsLoggedNotFatal) {
    Input::BeginFrame();
    // No finger is down, so even index 0 is out of range and yields a placeholder touch.
    const engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_TRUE(Logged(engine::LogType::Error, "out of range"));
}

TEST_F(EngineInput, WindowPointsFlipToBottomLeftScreen) {
    // Only y changes, to height - y: 960 - 0 = 960 here, and 480 - 100 = 380 in the last case.
    EXPECT_EQ(Input::WindowToScreen({270, 0}, 960), vec2(270, 960));
    EXPECT_EQ(Input::WindowToScreen({270, 960}, 960), vec2(270, 0));
    EXPECT_EQ(Input::WindowToScreen({10, 100}, 480), vec2(10, 380));
}

} // namespace
