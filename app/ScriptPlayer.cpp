/*
 * Turns the timed lines of a script into injected pointer, wheel and key input and into calls of
 * the caller's hooks. Update first ends or moves on what earlier frames started, then hands the
 * lines that are due to Fire in order, stopping at the first one that has to wait. The held tap,
 * the drag and the held keys carry a press from one call to the next, while the busy marks are
 * rebuilt in each call and keep a finger or key from changing twice in one frame. A line that
 * fails still counts as fired and leaves a message.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <glm/common.hpp>

#include "core/util/StringHelper.h"

namespace Zarvo::App {
namespace {

std::string Point(glm::vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

} // namespace

ScriptPlayer::ScriptPlayer(Script script, ScriptHooks hooks, glm::vec2 windowSize)
    : m_Script(std::move(script)), m_Hooks(std::move(hooks)), m_WindowSize(windowSize) {}

bool ScriptPlayer::Update(double now) {
    // Messages pile up over the whole run, so a failure in this call shows only as growth of the
    // list.
    const size_t errorsBefore = m_Errors.size();
    m_Now = now;
    m_FingerBusy = false;
    m_KeysBusy.clear();
    // The lift marks the finger busy too: a tap due now goes down a frame later, so its press
    // never shares a frame with this lift.
    if (m_TapHeldAt) {
        engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, *m_TapHeldAt, engine::PointerAction::Up);
        m_TapHeldAt.reset();
        m_FingerBusy = true;
    }
    // Runs before the lines fire, so a drag that starts below gets its first move in the next
    // Update.
    if (m_Drag) StepDrag();
    for (engine::KeyCode key : m_KeysHeld)
        engine::Input::InjectKey(key, false);
    // Keys lifted just now stay busy for this frame, and the emptied held list collects the ones
    // pressed below.
    m_KeysBusy = std::exchange(m_KeysHeld, {});

    const auto& lines = m_Script.lines();
    // Several due lines may fire in one frame. With a clock of 0.4999995 a line at 0.5 already
    // fires. A line that must wait leaves m_Next where it is and is tried again in the next
    // Update.
    while (m_Next < lines.size() && lines[m_Next].time <= now + TIME_TOLERANCE) {
        if (!Fire(lines[m_Next])) break;
        ++m_Next;
    }
    return m_Errors.size() == errorsBefore;
}

bool ScriptPlayer::finished() const {
    return m_Next == m_Script.lines().size() && !m_TapHeldAt && !m_Drag && m_KeysHeld.empty();
}

bool ScriptPlayer::Fire(const ScriptLine& line) {
    switch (line.action) {
    case ScriptAction::Tap: {
        if (m_FingerBusy) return false;
        const glm::vec2 p = line.point;
        if (p.x > m_WindowSize.x || p.y > m_WindowSize.y) {
            Fail(line, "tap " + Point(p) + " is outside the window " + Point(m_WindowSize));
            return true;
        }
        return Tap(ToScreen(p));
    }
    case ScriptAction::TapCell: {
        if (m_FingerBusy) return false;
        const std::string cell = "cell " + std::to_string(line.cellX) + " " + std::to_string(line.cellY);
        const std::optional<glm::vec2> p =
            m_Hooks.cellToScreen ? m_Hooks.cellToScreen(line.cellX, line.cellY) : std::nullopt;
        if (!p) {
            Fail(line, "tap-cell: no board " + cell + " to tap");
            return true;
        }
        return Tap(*p);
    }
    case ScriptAction::Key:
        // Busy is kept per key: two different keys can go down in one frame, but the same key
        // twice goes down, lifts in the next frame and goes down again in the third.
        if (std::find(m_KeysBusy.begin(), m_KeysBusy.end(), line.key) != m_KeysBusy.end()) return false;
        engine::Input::InjectKey(line.key, true);
        m_KeysHeld.push_back(line.key);
        m_KeysBusy.push_back(line.key);
        return true;
    case ScriptAction::Click:
        if (!m_Hooks.clickButton || !m_Hooks.clickButton(line.text))
            Fail(line, "click: no visible, interactable button '" + StringHelper::Printable(line.text) + "'");
        return true;
    case ScriptAction::Wheel: {
        // The pointer moves there first; a tap still holding the mouse finger would be dragged along.
        if (m_FingerBusy) return false;
        const glm::vec2 p = line.point;
        if (p.x > m_WindowSize.x || p.y > m_WindowSize.y) {
            Fail(line, "wheel " + Point(p) + " is outside the window " + Point(m_WindowSize));
            return true;
        }
        engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, ToScreen(p),
                                     engine::PointerAction::Move);
        engine::Input::InjectScroll({0.0f, line.notches});
        return true;
    }
    case ScriptAction::Drag: {
        if (m_FingerBusy) return false;
        // Both ends are checked before the press, so a refused drag never leaves the finger down.
        for (const glm::vec2 p : {line.point, line.to})
            if (p.x > m_WindowSize.x || p.y > m_WindowSize.y) {
                Fail(line, "drag " + Point(p) + " is outside the window " + Point(m_WindowSize));
                return true;
            }
        const glm::vec2 from = ToScreen(line.point);
        engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, from, engine::PointerAction::Down);
        // Starts from the current clock, not the line's own time, so a drag that had to wait still
        // takes its full length.
        m_Drag = Drag{from, ToScreen(line.to), m_Now, line.seconds, false};
        m_FingerBusy = true;
        return true;
    }
    case ScriptAction::Event:
        if (!m_Hooks.raiseEvent) {
            Fail(line, "event: this run cannot raise events");
            return true;
        }
        m_Hooks.raiseEvent(line.text);
        return true;
    case ScriptAction::AbTest:
        if (!m_Hooks.setAbTest || !m_Hooks.setAbTest(line.text, line.variant))
            Fail(line, "ab-test: no A/B test '" + StringHelper::Printable(line.text) + "' with a variant " +
                           std::to_string(line.variant));
        return true;
    }
    return true;
}

glm::vec2 ScriptPlayer::ToScreen(glm::vec2 windowPoint) const {
    return m_Hooks.windowToScreen ? m_Hooks.windowToScreen(windowPoint)
                                  : engine::Input::WindowToScreen(windowPoint, m_WindowSize.y);
}

bool ScriptPlayer::Tap(glm::vec2 screenPos) {
    engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, screenPos, engine::PointerAction::Down);
    m_TapHeldAt = screenPos;
    m_FingerBusy = true;
    return true;
}

void ScriptPlayer::StepDrag() {
    m_FingerBusy = true;
    if (m_Drag->isAtEnd) {
        // A frame after the last move, as a hand lifts: what follows the pointer has seen it arrive.
        engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, m_Drag->to, engine::PointerAction::Up);
        m_Drag.reset();
        return;
    }
    // The frame clock adds up steps in floating point, so the end time is met within the tolerance.
    m_Drag->isAtEnd = m_Now + TIME_TOLERANCE >= m_Drag->start + m_Drag->seconds;
    // A drag of 0 seconds is at its end on its first step, which keeps this division from a zero
    // divisor. Started at 2.4 over 0.3 seconds, it is a third of the way along at 2.5.
    const double t = m_Drag->isAtEnd ? 1.0 : (m_Now - m_Drag->start) / m_Drag->seconds;
    const glm::vec2 at =
        m_Drag->isAtEnd ? m_Drag->to : glm::mix(m_Drag->from, m_Drag->to, static_cast<float>(t));
    engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, at, engine::PointerAction::Move);
}

void ScriptPlayer::Fail(const ScriptLine& line, const std::string& problem) {
    m_Errors.push_back(m_Script.Where(line) + ": " + problem);
}

} // namespace Zarvo::App
