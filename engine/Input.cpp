/*
 * Turns raw pointer and key events into a state the game can poll for a whole frame. BeginFrame
 * has to run before the frame's injections, because it wipes the one-frame flags and deltas and
 * then carries out the lifts and releases put off from the frame before. One finger at a time
 * doubles as the mouse, and its presses and lifts are also told to the pointer listeners. All
 * functions work on one InputState taken from RunContext.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/RunContext.h"

namespace engine {
namespace {

constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::Count);

struct FingerState {
    Touch touch;
    // Lifted in the frame it went down: the lift shows in the next frame.
    std::optional<PointerAction> pendingLift;
    // Where the finger was when it lifted; it has meaning only while pendingLift is set.
    glm::vec2 pendingPosition{0.0f};
};

struct KeyState {
    bool held = false;
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
    // Released in the frame it went down; BeginFrame turns this into up, so held stays true until
    // then.
    bool pendingUp = false;
};

struct InputState {
    std::vector<FingerState> fingers; // in the order they went down
    std::vector<int> ignored;         // fingers down while multi-touch was off and another counted
    bool multiTouch = true;

    // Empty while no finger acts as the mouse; set by the press that claims it and cleared by
    // Lift.
    std::optional<int> mouseFinger;
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    glm::vec2 mousePosition{0.0f};
    glm::vec2 scrollDelta{0.0f};

    std::array<KeyState, KEY_COUNT> keys{};

    std::vector<std::pair<int, Input::PointerListener>> listeners;
    int nextListenerId = 1;
};

InputState& State() {
    return RunContext::Get<InputState>();
}

// A finger whose lift is put off no longer counts as live although its phase still reads Began, so
// later moves and lifts for it are dropped.
bool IsLive(const FingerState& f) {
    return f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled && !f.pendingLift;
}

// The pointer leads into the fingers vector and goes stale as soon as a finger is added or erased.
FingerState* FindFinger(int fingerId) {
    for (auto& f : State().fingers)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

bool IsIgnored(int fingerId) {
    const auto& ignored = State().ignored;
    return std::find(ignored.begin(), ignored.end(), fingerId) != ignored.end();
}

void Unignore(int fingerId) {
    auto& ignored = State().ignored;
    ignored.erase(std::remove(ignored.begin(), ignored.end(), fingerId), ignored.end());
}

void Notify(glm::vec2 position, bool down) {
    // A copy: a listener may add or remove listeners.
    const auto listeners = State().listeners;
    for (const auto& [id, listener] : listeners)
        if (listener) listener(position, down);
}

// Moves within a frame add up: from x 10 to 15 and then to 18 leaves a delta of 8, not 3.
void MoveTo(FingerState& f, glm::vec2 position) {
    f.touch.deltaPosition += position - f.touch.position;
    f.touch.position = position;
}

// The finger lifts now: its phase shows it for this frame, the mouse lets go if it was the mouse.
void Lift(FingerState& f, PointerAction action, glm::vec2 position) {
    InputState& s = State();
    MoveTo(f, position);
    f.touch.phase = action == PointerAction::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    f.pendingLift.reset();
    // An empty mouseFinger equals no id, so lifting any other finger leaves the mouse alone.
    if (s.mouseFinger == f.touch.fingerId) {
        s.mouseFinger.reset();
        s.mouseHeld = false;
        s.mouseUp = true;
        s.mousePosition = position;
        // Comes last, once the flags and position are settled, so a listener that polls Input sees
        // the button already up. The listener may also inject and move the vector's storage, so f
        // must not be used after this call.
        Notify(position, false);
    }
}

// Null for None and for values outside the table; the callers treat that as a key that is never
// pressed.
KeyState* Key(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    if (key == KeyCode::None || index >= KEY_COUNT) return nullptr;
    return &State().keys[index];
}

} // namespace

void Input::BeginFrame() {
    InputState& s = State();
    // Drops the fingers whose lift was already shown for a frame. This must come before the
    // put-off lifts below, or those would vanish before the game could see Ended or Canceled.
    std::erase_if(s.fingers, [](const FingerState& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = glm::vec2(0.0f);
    }
    s.mouseDown = false;
    s.mouseUp = false;
    s.scrollDelta = glm::vec2(0.0f);
    for (auto& k : s.keys) {
        k.down = false;
        k.up = false;
        // A key tapped within frame 1 reads down and held there; here, at the start of frame 2, it
        // turns to up and not held.
        if (k.pendingUp) {
            k.pendingUp = false;
            k.held = false;
            k.up = true;
        }
    }
    // Lifts held back from last frame happen now (listeners may inject, so walk by finger id).
    std::vector<int> lifting;
    for (const auto& f : s.fingers)
        if (f.pendingLift) lifting.push_back(f.touch.fingerId);
    // Each id is looked up again because a listener called by Lift may have changed the fingers,
    // and the lift is skipped if it is no longer due.
    for (int id : lifting)
        if (FingerState* f = FindFinger(id); f && f->pendingLift)
            Lift(*f, *f->pendingLift, f->pendingPosition);
}

void Input::InjectPointer(int fingerId, glm::vec2 screenPos, PointerAction action) {
    InputState& s = State();
    FingerState* finger = FindFinger(fingerId);
    switch (action) {
    case PointerAction::Down: {
        Unignore(fingerId);
        if (finger) {
            // Still down (a repeated down reads as a move); lifted this frame: the new press is dropped.
            if (IsLive(*finger)) InjectPointer(fingerId, screenPos, PointerAction::Move);
            return;
        }
        // Only live fingers block a new one, so with multi-touch off a finger that has already
        // lifted, or is waiting to, doesn't stop the next press from counting.
        if (!s.multiTouch && std::any_of(s.fingers.begin(), s.fingers.end(), IsLive)) {
            s.ignored.push_back(fingerId);
            return;
        }
        FingerState f;
        f.touch = Touch{fingerId, screenPos, glm::vec2(0.0f), TouchPhase::Began};
        s.fingers.push_back(f);
        // The role is taken only at a press. If finger 1 is the mouse and lifts while finger 2
        // stays down, finger 2 doesn't inherit it; the next finger to go down does.
        if (!s.mouseFinger) {
            s.mouseFinger = fingerId;
            s.mouseHeld = true;
            s.mouseDown = true;
            s.mousePosition = screenPos;
            Notify(screenPos, true);
        }
        return;
    }
    case PointerAction::Move:
        if (IsIgnored(fingerId)) return;
        if (!finger) {
            // Hover: the mouse moves with no button down.
            if (!s.mouseFinger) s.mousePosition = screenPos;
            return;
        }
        if (!IsLive(*finger)) return;
        if (screenPos != finger->touch.position) {
            MoveTo(*finger, screenPos);
            // Began survives a move in the same frame, so the game still sees the press, with the
            // movement in deltaPosition. The Up case also relies on it to recognise a finger that
            // went down this frame.
            if (finger->touch.phase != TouchPhase::Began) finger->touch.phase = TouchPhase::Moved;
        }
        if (s.mouseFinger == fingerId) s.mousePosition = screenPos;
        return;
    case PointerAction::Up:
    case PointerAction::Cancel:
        // No phase, mouse flag or listener call results, since the press of this finger was never
        // counted either.
        if (IsIgnored(fingerId)) {
            Unignore(fingerId);
            return;
        }
        if (!finger || !IsLive(*finger)) return;
        // The game has not yet had a frame with this press, so the lift waits for the next
        // BeginFrame. Until then the finger keeps Began and, if it is the mouse, the button stays
        // held.
        if (finger->touch.phase == TouchPhase::Began) {
            finger->pendingLift = action;
            finger->pendingPosition = screenPos;
            return;
        }
        Lift(*finger, action, screenPos);
        return;
    }
}

void Input::InjectKey(KeyCode key, bool down) {
    KeyState* k = Key(key);
    if (!k) return;
    if (down) {
        // Held: a repeat. Pressed and released this frame already: the second press is dropped.
        if (k->held) return;
        k->held = true;
        k->down = true;
        return;
    }
    // A release without a press, or a second release in the same frame, changes nothing.
    if (!k->held || k->pendingUp) return;
    if (k->down) {
        k->pendingUp = true;
        return;
    }
    k->held = false;
    k->up = true;
}

void Input::CancelAll() {
    InputState& s = State();
    std::vector<int> live;
    for (const auto& f : s.fingers)
        if (IsLive(f)) live.push_back(f.touch.fingerId);
    // Walks a copied list of ids because a cancel can call listeners, which may change the
    // fingers. A finger that went down this frame shows Canceled only after the next BeginFrame.
    for (int id : live)
        if (const FingerState* f = FindFinger(id))
            InjectPointer(id, f->touch.position, PointerAction::Cancel);
    s.ignored.clear();
    // Releases follow the usual path: keys not held are skipped, None is refused by Key, and a key
    // pressed this frame reports up in the next.
    for (size_t i = 0; i < KEY_COUNT; ++i)
        InjectKey(static_cast<KeyCode>(i), false);
}

int Input::touchCount() {
    const InputState& s = State();
    const int all = static_cast<int>(s.fingers.size());
    // With multi-touch off two entries can coexist, one lifting and one newly pressed; only the
    // first is then reported.
    return s.multiTouch ? all : std::min(all, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
                        std::to_string(touchCount()) + ")");
        return Touch{};
    }
    return State().fingers[static_cast<size_t>(index)].touch;
}

bool Input::multiTouchEnabled() {
    return State().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    InputState& s = State();
    s.multiTouch = enabled;
    if (enabled || s.fingers.size() <= 1) return;
    // Keep the mouse finger (else the first); the rest are forgotten and their later moves and lifts ignored.
    size_t keep = 0;
    for (size_t i = 0; i < s.fingers.size(); ++i)
        if (s.mouseFinger == s.fingers[i].touch.fingerId) keep = i;
    // Copied out first, because assign overwrites the vector this finger lives in.
    FingerState kept = s.fingers[keep];
    for (size_t i = 0; i < s.fingers.size(); ++i)
        if (i != keep && (IsLive(s.fingers[i]) || s.fingers[i].pendingLift))
            s.ignored.push_back(s.fingers[i].touch.fingerId);
    s.fingers.assign(1, kept);
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && State().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().mouseUp;
}
glm::vec2 Input::mousePosition() {
    return State().mousePosition;
}

void Input::InjectScroll(glm::vec2 notches) {
    // Several wheel events in one frame add up, so 1 and then 2 notches read as 3 until BeginFrame
    // clears them.
    State().scrollDelta += notches;
}

glm::vec2 Input::mouseScrollDelta() {
    return State().scrollDelta;
}

bool Input::GetKeyDown(KeyCode key) {
    const KeyState* k = Key(key);
    return k && k->down;
}
bool Input::GetKey(KeyCode key) {
    const KeyState* k = Key(key);
    return k && k->held;
}
bool Input::GetKeyUp(KeyCode key) {
    const KeyState* k = Key(key);
    return k && k->up;
}

int Input::AddPointerListener(PointerListener listener) {
    InputState& s = State();
    // Ids count up from 1 and aren't reused after a removal, so an old id can't hit a newer
    // listener before Reset.
    const int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemovePointerListener(int id) {
    // An unknown id is ignored. A listener removed during a notification may still be called in
    // that round, since Notify walks a copy.
    std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

void Input::Reset() {
    // The id counter starts again at 1 too, so ids handed out earlier no longer identify their
    // listeners.
    State() = InputState{};
}

} // namespace engine
