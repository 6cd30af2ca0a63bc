/*
 * Moves a transform along a path through waypoints and reports the waypoints it passes. Startup
 * builds the path from the current position and lists the marks, each a path fraction with a
 * waypoint index. Render turns the tween's time into a loop and a fraction, places the transform,
 * then fires the marks between m_Cursor, where reporting last stopped, and the new fraction. A
 * callback may kill or pause the tween, so Report checks the state after each one, and its false
 * makes FireBetween and Render return at once.
 */
#include "engine/PathTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Transform.h"

namespace engine {
namespace {
// Closer than this, the transform already stands on the first waypoint.
constexpr float SAME_POINT = 1e-4f;
constexpr float MIN_DIRECTION = 1e-6f;
// A step over more loops than this reports the marks of the last ones only.
constexpr int MAX_LOOPS_PER_STEP = 4;
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;
} // namespace

PathTween::PathTween(Transform* target, std::vector<glm::vec3> waypoints, float duration, PathType type,
                     bool local, int resolution)
    : Tween(duration), m_Transform(target), m_Waypoints(std::move(waypoints)), m_Type(type), m_Local(local),
      m_Resolution(resolution) {
    SetTarget(target);
}

PathTween& PathTween::SetClosed(bool closed) {
    // Startup builds the path with this flag, so a later change would not reach it.
    if (!IsStarted()) m_Closed = closed;
    return *this;
}

PathTween& PathTween::SetLookAt(float lookAhead, const glm::vec3& up) {
    m_LookAt = true;
    // The lower bound keeps the look point off the current one, which would give no direction.
    m_LookAhead = std::isfinite(lookAhead) ? std::clamp(lookAhead, 0.0001f, 1.0f) : 0.01f;
    m_Up = up;
    return *this;
}

PathTween& PathTween::SetPathMode(PathMode mode) {
    m_Mode = mode;
    return *this;
}

PathTween& PathTween::OnWaypointChange(WaypointCallback fn) {
    if (IsActive()) m_OnWaypoint = std::move(fn);
    return *this;
}

Transform* PathTween::transform() const {
    return m_Transform.Get();
}

void PathTween::Startup() {
    Transform* t = transform();
    if (!t) return;
    const glm::vec3 start = m_Local ? t->localPosition() : t->position();
    std::vector<glm::vec3> points;
    points.reserve(m_Waypoints.size() + 1);
    int offset = 0;
    const glm::vec3 shift = relative() ? start : glm::vec3(0.0f);
    // Standing elsewhere, the transform's own position becomes point 0, and offset keeps it out of
    // the marks so that index 0 stays the caller's first waypoint. Two waypoints then make three
    // points, with marks 0 and 1 on points 1 and 2.
    if (m_Waypoints.empty() || glm::length(m_Waypoints.front() + shift - start) > SAME_POINT) {
        points.push_back(start);
        offset = 1;
    }
    for (const glm::vec3& w : m_Waypoints)
        points.push_back(w + shift);
    m_Path = TweenPath(std::move(points), m_Type, m_Closed, m_Resolution);
    m_Marks.clear();
    for (size_t j = static_cast<size_t>(offset); j < m_Path.PointCount(); ++j)
        m_Marks.push_back({m_Path.Fraction(j), static_cast<int>(j) - offset});
    // The closing stretch ends on waypoint 0 again, so it gets a second mark at the end.
    if (m_Path.closed() && offset == 0) m_Marks.push_back({1.0f, 0});
    std::stable_sort(m_Marks.begin(), m_Marks.end(),
                     [](const Mark& a, const Mark& b) { return a.fraction < b.fraction; });
}

void PathTween::Place(float fraction, bool backward) {
    Transform* t = transform();
    if (!t) return;
    const glm::vec3 p = m_Path.PointAt(fraction);
    if (m_Local)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
    if (!m_LookAt) return;

    const float ahead = backward ? fraction - m_LookAhead : fraction + m_LookAhead;
    glm::vec3 dir = m_Path.PointAt(m_Path.closed() ? ahead : std::clamp(ahead, 0.0f, 1.0f)) - p;
    if (glm::length(dir) < MIN_DIRECTION) {
        // At the open end: keep facing along the last stretch.
        const float behind = backward ? fraction + m_LookAhead : fraction - m_LookAhead;
        dir = p - m_Path.PointAt(std::clamp(behind, 0.0f, 1.0f));
    }
    // No direction either way, as when the points coincide: the rotation stays as it was.
    if (glm::length(dir) < MIN_DIRECTION) return;
    glm::quat q;
    switch (m_Mode) {
    case PathMode::Full3D:
        q = Transform::LookRotation(dir, m_Up);
        break;
    case PathMode::TopDown2D:
        dir.y = 0.0f;
        if (glm::length(dir) < MIN_DIRECTION) return;
        q = Transform::LookRotation(dir, glm::vec3(0, 1, 0));
        break;
    case PathMode::Sidescroller2D:
        // Turns about z only, so that local +x points along the travel: a direction of (0, 1)
        // gives 90 degrees.
        q = Transform::Euler(glm::vec3(0.0f, 0.0f, std::atan2(dir.y, dir.x) * RAD_TO_DEG));
        break;
    }
    if (m_Local)
        t->SetLocalRotation(q);
    else
        t->SetRotation(q);
}

// Inverts the ease by halving the range 0..1 forty times. Without easing, fraction 0.25 of a 2
// second loop is at 0.5 seconds, or at 1.5 on a backward yoyo loop.
double PathTween::TimeOf(int loop, float fraction) const {
    // The raw progress r whose eased value is the fraction (eases rise from 0 to 1).
    double r = fraction;
    if (Eased(fraction) != fraction) {
        double lo = 0.0;
        double hi = 1.0;
        for (int i = 0; i < 40; ++i) {
            const double mid = 0.5 * (lo + hi);
            if (Eased(static_cast<float>(mid)) < fraction)
                lo = mid;
            else
                hi = mid;
        }
        r = hi;
    }
    const bool backward = loopType() == LoopType::Yoyo && loop % 2 == 1;
    return (backward ? 1.0 - r : r) * duration();
}

bool PathTween::Report(const Mark& mark, int loop) {
    const bool wasPlaying = IsPlaying();
    m_LastWaypoint = mark.index;
    Fire(m_OnWaypoint, mark.index);
    if (!IsActive()) return false;
    if (TargetLost()) {
        KillSilently();
        return false;
    }
    // Render has already placed the transform at the end of the step, so time, place and cursor
    // all go back to the mark. The cursor excludes it: on resuming, later marks fire and this one
    // does not repeat.
    if (wasPlaying && !IsPlaying() && !IsNested()) {
        // Paused by the callback: stop exactly on the waypoint.
        RewindTo(loop * duration() + TimeOf(loop, mark.fraction));
        Place(mark.fraction, loopType() == LoopType::Yoyo && loop % 2 == 1);
        m_Cursor = {loop, mark.fraction, false};
        return false;
    }
    return true;
}

bool PathTween::FireBetween(int loop, const Cursor& from, float to) {
    // Going from 0.2 to 0.7 over marks at 0.2, 0.5 and 0.7 fires the last two, and the first as
    // well if from is inclusive. A falling fraction walks the list in reverse.
    if (to >= from.fraction) {
        for (size_t i = 0; i < m_Marks.size(); ++i) {
            // Copied because Report reads the mark again after the callback, and a reference would
            // not survive a rebuild of m_Marks.
            const Mark mark = m_Marks[i];
            const bool after =
                mark.fraction > from.fraction || (from.inclusive && mark.fraction >= from.fraction);
            if (after && mark.fraction <= to && !Report(mark, loop)) return false;
        }
    } else {
        for (size_t i = m_Marks.size(); i-- > 0;) {
            const Mark mark = m_Marks[i];
            const bool before =
                mark.fraction < from.fraction || (from.inclusive && mark.fraction <= from.fraction);
            if (before && mark.fraction >= to && !Report(mark, loop)) return false;
        }
    }
    return true;
}

void PathTween::Render(double fromFull, double toFull, bool first) {
    const LoopPoint b = Locate(toFull);
    const float f = std::clamp(Progress(b), 0.0f, 1.0f);
    Place(f, b.backward);
    // After a move back the cursor is inclusive, so a mark exactly at the landing point is
    // reported once play goes on.
    if (toFull < fromFull || !m_OnWaypoint) {
        // Moved back by a sequence (a restart), or nobody listens: nothing to report.
        m_Cursor = {b.loop, f, toFull < fromFull};
        return;
    }
    Cursor c = first ? Cursor{} : m_Cursor;
    const auto backwardLoop = [this](int loop) { return loopType() == LoopType::Yoyo && loop % 2 == 1; };
    const auto loopStart = [&](int loop) {
        // On an open path each restart arrives anew at the first point, so a mark there fires. On
        // a closed path that point is also the end, already covered by the loop before.
        if (loopType() == LoopType::Restart) return Cursor{loop, 0.0f, !m_Path.closed()};
        return Cursor{loop, backwardLoop(loop) ? 1.0f : 0.0f, false}; // the turning point was reported
    };
    // From loop 2 to loop 10, reporting picks up at the start of loop 6.
    if (b.loop - c.loop > MAX_LOOPS_PER_STEP) c = loopStart(b.loop - MAX_LOOPS_PER_STEP);
    while (c.loop < b.loop) {
        if (!FireBetween(c.loop, c, backwardLoop(c.loop) ? 0.0f : 1.0f)) return;
        c = loopStart(c.loop + 1);
    }
    if (!FireBetween(b.loop, c, f)) return;
    m_Cursor = {b.loop, f, false};
}

void PathTween::OnDeath(bool /*silent*/) {
    m_OnWaypoint = nullptr;
}

} // namespace engine
