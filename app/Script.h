#pragma once
// A script of timed input for a run, parsed from text. One line each:
//
//   # a comment (also after a line's words); blank lines are skipped
//   at 0.5 tap 270 480      a window point, pixels from the top-left
//   at 1 tap-cell 2 3       the centre of board cell x=2, y=3
//   at 2 key Escape         Escape, Space, Return, Left, Right, Up, Down, or a letter (any case)
//   at 2.2 wheel 270 480 -3 the mouse wheel turned at a window point, notches away from the player
//                           (negative: towards the player, down a list)
//   at 2.4 drag 270 300 270 600 0.3
//                           the mouse pressed at the first window point, moved in a straight line to the
//                           second over the seconds given (frame by frame), released a frame later
//   at 2.5 click No Thanks  the button whose label or object name is the rest of the line
//   at 3 event GamePlay.NEW_GAME
//   at 0 ab-test AB_20240404 1   the developer's A/B pickers: that configured test at that variant index
//                                from now on (kept in the store), applied at once (at the start step when
//                                the game has not started yet)
//
// Window points are pixels of the 540 x 960 design: a window of another size shows them where its view
// shows the design. Times are seconds since start on the run's frame clock and never go back. A broken script
// yields one message, "FILE:LINE: problem", and no script.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Input.h"

namespace Zarvo::App {

enum class ScriptAction { Tap, TapCell, Key, Click, Event, Wheel, Drag, AbTest };

struct ScriptLine {
    int lineNumber = 0;
    double time = 0.0;
    ScriptAction action = ScriptAction::Tap;
    glm::vec2 point{0.0f}; // Tap, Wheel, Drag (where it starts): window pixels from the top-left
    float notches = 0.0f;  // Wheel
    glm::vec2 to{0.0f};    // Drag: where it ends
    double seconds = 0.0;  // Drag: how long the move takes
    int cellX = 0;         // TapCell
    int cellY = 0;
    int variant = 0;                             // AbTest: the variant index
    engine::KeyCode key = engine::KeyCode::None; // Key
    std::string text; // Click: the label; Event: the event name; Key: the name as written; AbTest: the key
};

struct ScriptParseResult;

class Script {
public:
    // name is the file name the messages show.
    static ScriptParseResult Parse(std::string_view text, const std::string& name);
    static ScriptParseResult Load(const std::filesystem::path& file);

    // A key name as scripts write it; nothing when unknown.
    static std::optional<engine::KeyCode> KeyFromName(std::string_view name);

    const std::string& name() const { return m_Name; }
    const std::vector<ScriptLine>& lines() const { return m_Lines; }
    // "name:line", the prefix of every message about a line.
    std::string Where(const ScriptLine& line) const;

private:
    std::string m_Name;
    std::vector<ScriptLine> m_Lines;
};

struct ScriptParseResult {
    std::optional<Script> script; // set when the text parsed
    std::string error;            // otherwise the one message
    bool ok() const { return script.has_value(); }
};

} // namespace Zarvo::App
