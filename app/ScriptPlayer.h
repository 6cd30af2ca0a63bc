#pragma once
// Plays a Script against the running game: each line fires once, in file order, in the first frame
// whose clock has reached its time.
//
//   Input::BeginFrame(); (window input); player.Update(Time::realtimeSinceStartup()); PlayerLoop::Frame(...)
//
// A tap is the mouse finger going down in one frame and lifting in the next; a key likewise. A drag holds
// the finger down from its first frame, moves it on in each later frame until it reaches its end point at
// the time given, and lifts it in the frame after that. A tap (or key, or drag) due while the previous one
// still occupies the finger (or key) waits a frame, and the lines after it wait with it, so order always
// holds. Cells, buttons and events go through the hooks the caller gives;
// a line they cannot carry out is an error, "FILE:LINE: problem", and the lines after it still play.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/Script.h"

namespace Zarvo::App {

struct ScriptHooks {
    // Screen point (pixels from the bottom-left) of the centre of board cell x, y; nothing when there
    // is no such cell or no board.
    std::function<std::optional<glm::vec2>(int x, int y)> cellToScreen;
    // Clicks the first visible, interactable button with this label or object name; false when none.
    std::function<bool(const std::string& label)> clickButton;
    // Raises a bus event with no payload.
    std::function<void(const std::string& name)> raiseEvent;
    // Puts the game on that A/B test at that variant index; false when no configured test has both.
    std::function<bool(const std::string& key, int variant)> setAbTest;
    // A point of the script's window (pixels from the top-left) as a screen point; unset: the script's
    // window is the screen, flipped upright.
    std::function<glm::vec2(glm::vec2 windowPoint)> windowToScreen;
};

class ScriptPlayer {
public:
    static constexpr float DEFAULT_WINDOW_WIDTH = 540.0f;
    static constexpr float DEFAULT_WINDOW_HEIGHT = 960.0f;
    // Frame clocks add up steps in floating point: 30 steps of 1/60 may read a hair under 0.5.
    static constexpr double TIME_TOLERANCE = 1e-6;

    ScriptPlayer(Script script, ScriptHooks hooks,
                 glm::vec2 windowSize = {DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT});

    // Once per frame, after Input::BeginFrame and before the frame runs. Returns false when a line
    // failed in this call (its message is in errors()).
    bool Update(double now);

    // Every line fired and the last tap, drag and key released.
    bool finished() const;
    // Lines fired so far (failed ones included).
    size_t firedCount() const { return m_Next; }
    // Messages of the lines that failed, in order.
    const std::vector<std::string>& errors() const { return m_Errors; }
    const Script& script() const { return m_Script; }

private:
    // Fires line; false when it must wait for the next frame.
    bool Fire(const ScriptLine& line);
    bool Tap(glm::vec2 screenPos);
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;
    // Moves or lifts the drag under way.
    void StepDrag();
    void Fail(const ScriptLine& line, const std::string& problem);

    Script m_Script;
    ScriptHooks m_Hooks;
    glm::vec2 m_WindowSize;
    size_t m_Next = 0;
    std::vector<std::string> m_Errors;

    // Set when something went down this frame; released at the start of the next Update.
    std::optional<glm::vec2> m_TapHeldAt;
    // The drag under way, in screen points; it lifts in the Update after the one that reached its end.
    struct Drag {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        double start = 0.0;
        double seconds = 0.0;
        bool isAtEnd = false;
    };
    std::optional<Drag> m_Drag;
    double m_Now = 0.0;
    std::vector<engine::KeyCode> m_KeysHeld;
    // Busy this frame: went down or lifted in it.
    bool m_FingerBusy = false;
    std::vector<engine::KeyCode> m_KeysBusy;
};

} // namespace Zarvo::App
