#pragma once
// Pointer and keyboard input, fed by the front end once per frame and read by the game.
//
// Feeding (front end, before each PlayerLoop::Frame)
//   BeginFrame()                       ages last frame's input: Began -> Stationary, Ended/Canceled dropped,
//                                      one-frame Down/Up flags cleared
//   InjectPointer(finger, pos, action) a finger (or the mouse, MOUSE_FINGER_ID) goes down, moves or lifts
//   InjectKey(key, down)               a key goes down or up (repeats while held are ignored)
//   InjectScroll(delta)                the mouse wheel turned (notches; y up is away from the player)
//   CancelAll()                        every finger canceled, every key released (focus lost)
//
// Reading (game)
//   touchCount() / GetTouch(i)         the fingers of this frame, in the order they went down
//   multiTouchEnabled()                when off, only the first finger down counts; others are ignored
//   GetMouseButtonDown/GetMouseButton/GetMouseButtonUp(0), mousePosition()
//                                      the mouse is one finger: the first finger that goes down while no
//                                      other is the mouse; buttons other than 0 read false
//   mouseScrollDelta()                 the wheel's notches of this frame, summed (zero when it rested)
//   GetKeyDown / GetKey / GetKeyUp     Down and Up are true for exactly one frame
//   AddPointerListener(fn)             called when the mouse finger goes down (true) or lifts (false)
//
// Positions are screen pixels, (0,0) at the bottom-left, as Camera's screen space. A finger that goes
// down and lifts within one frame still shows Began in that frame and Ended in the next, so a quick
// tap is never lost; a key pressed and released within one frame likewise.
#include <functional>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What a pointer did, as the front end reports it. Cancel lifts a finger without it counting as a
// release on whatever it pressed (for touches); listeners still hear it as a lift so nothing stays pressed.
enum class PointerAction { Down, Move, Up, Cancel };

enum class KeyCode {
    None,
    Return,
    Escape,
    Space,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Backspace,
    Tab,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count, // number of codes, not a key
};

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // moved since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // The finger id a front end gives the mouse (touch screens number their fingers from 1).
    static constexpr int MOUSE_FINGER_ID = 0;

    using PointerListener = std::function<void(glm::vec2 screenPos, bool down)>;

    // Front end side.
    static void BeginFrame();
    static void InjectPointer(int fingerId, glm::vec2 screenPos, PointerAction action);
    static void InjectKey(KeyCode key, bool down);
    static void InjectScroll(glm::vec2 notches);
    static void CancelAll();
    // A window point (pixels from the top-left) in screen space (pixels from the bottom-left).
    static glm::vec2 WindowToScreen(glm::vec2 windowPos, float windowHeight) {
        return {windowPos.x, windowHeight - windowPos.y};
    }

    // Touches.
    static int touchCount();
    // Out of range: logged, and a Touch with finger id -1 and phase Canceled.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    // Turning it off keeps only the first finger; the others are ignored until they lift.
    static void SetMultiTouchEnabled(bool enabled);

    // Mouse (the mouse finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Where the mouse finger is, or where the pointer last moved while no finger was down.
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();

    // Keys.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Listeners of the mouse finger, called as it goes down or lifts; returns an id for removal.
    static int AddPointerListener(PointerListener listener);
    static void RemovePointerListener(int id);

    // Forgets all input, the listeners and the multi-touch setting (a new run, or a test).
    static void Reset();
};

} // namespace engine
