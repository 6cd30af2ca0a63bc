/*
 * Moves an animation along one time line that spans all its loops, and runs its callbacks in a
 * fixed order. Step turns frame time into a new position after using up the delay; Goto starts the
 * tween if needed, has the subclass render and then reports updates, loop ends and completion.
 * Locate and Progress translate a position into a loop and an eased value for rendering. A
 * callback may kill the tween or release it, so the code checks m_Killed after callbacks, and Step
 * and Complete hold a shared pointer to the tween, which must therefore be owned by one.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {
// Frame times are floats: ten steps of 0.1 s must end a one-second tween, not leave it a hair short.
constexpr double TIME_EPSILON = 1e-5;
// A frame that spans more loops than this (a tiny duration, a huge step) reports only this many.
constexpr int MAX_STEP_CALLBACKS = 100;
} // namespace

Tween::Tween(float duration) : m_Duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f) {}

Tween::~Tween() = default;

Tween& Tween::SetId(std::string id) {
    m_Id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    m_Target.Reset(target);
    // Remembered apart from the handle, so that a target that has gone can be told from one that
    // was never set.
    m_HasTarget = target != nullptr;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    m_Ease = ease;
    m_Overshoot = overshoot;
    // A curve takes precedence over m_Ease in Eased(), so it has to be cleared for the named ease
    // to apply.
    m_Curve = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    m_Curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Once started, the delay has been used up and a new one is ignored.
    if (!m_Started) {
        m_Delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        m_DelayLeft = m_Delay;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, the endless mark that the other methods test for as below
    // zero.
    m_Loops = loops < 0 ? -1 : std::max(1, loops);
    m_LoopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    m_IgnoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    m_TimeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!m_Started) m_Relative = relative;
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    // Die() has already dropped the callbacks; storing a new one that holds the tween's own handle
    // would bring the reference cycle back. The setters below follow the same rule.
    if (!m_Killed) m_OnStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    if (!m_Killed) m_OnUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    if (!m_Killed) m_OnStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    if (!m_Killed) m_OnComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    if (!m_Killed) m_OnKill = std::move(fn);
    return *this;
}
Tween& Tween::SetEndWatch(Callback fn) {
    if (!m_Killed) m_EndWatch = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (!m_Killed && !m_Nested) m_Playing = false;
}

void Tween::Play() {
    if (!m_Killed && !m_Nested) m_Playing = true;
}

void Tween::TogglePause() {
    if (!m_Killed && !m_Nested) m_Playing = !m_Playing;
}

void Tween::Complete() {
    if (m_Killed || m_Nested) return;
    if (TargetLost()) {
        KillSilently();
        return;
    }
    m_DelayLeft = 0.0;
    double end = fullDuration();
    if (std::isinf(end)) {
        // Endless: the end of the next loop that plays forwards.
        const LoopPoint now = Locate(m_FullPosition);
        int loop = now.loop;
        // An odd yoyo loop runs backwards, so the next one is taken: with a duration of 2 at 3
        // seconds, loop 1 becomes 2 and the end is 6.
        if (m_LoopType == LoopType::Yoyo && loop % 2 == 1) ++loop;
        end = (loop + 1) * m_Duration;
    }
    const auto self = shared_from_this(); // callbacks may drop the last outside reference
    if (!Goto(end, true)) return;
    // A finite tween has already reported completion inside Goto. An endless one never reaches its
    // full length there, so it is reported here.
    if (!m_Complete) {
        m_Complete = true;
        Fire(m_OnComplete);
    }
    if (!m_Killed) Die(false);
}

void Tween::Kill(bool complete) {
    if (m_Killed || m_Nested) return;
    if (complete)
        Complete();
    else
        Die(false);
}

void Tween::KillSilently() {
    if (!m_Killed) Die(true);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(m_FullPosition);
    return static_cast<float>(Locate(m_FullPosition).position);
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? fullDuration() : m_Duration);
}

int Tween::CompletedLoops() const {
    const double full = fullDuration();
    // Only a zero-length endless tween gets here with negative loops, and it counts as having
    // played once.
    if (m_FullPosition >= full) return m_Loops < 0 ? 1 : m_Loops;
    if (m_Duration <= 0.0) return 0;
    return static_cast<int>(std::floor(m_FullPosition / m_Duration));
}

double Tween::fullDuration() const {
    // A zero-length tween plays once, endless or not: its loops would never end.
    if (m_Duration <= 0.0) return 0.0;
    // Infinity lets comparisons with the full length work unchanged: an endless tween simply never
    // reaches it.
    if (m_Loops < 0) return std::numeric_limits<double>::infinity();
    return m_Duration * m_Loops;
}

Tween::LoopPoint Tween::Locate(double fullPosition) const {
    LoopPoint p;
    if (m_Duration <= 0.0) {
        p.position = 0.0;
        return p;
    }
    const double full = fullDuration();
    if (fullPosition >= full) {
        // The very end belongs to the last loop, not to the start of one after it. With a duration
        // of 2 and 3 loops, 6 gives loop 2 at 2 seconds, while 4 gives loop 2 at 0.
        p.loop = m_Loops - 1;
        p.position = m_Duration;
    } else {
        p.loop = static_cast<int>(std::floor(std::max(0.0, fullPosition) / m_Duration));
        p.position = std::clamp(fullPosition - p.loop * m_Duration, 0.0, m_Duration);
    }
    p.backward = m_LoopType == LoopType::Yoyo && p.loop % 2 == 1;
    return p;
}

float Tween::Eased(float t) const {
    if (m_Curve) return m_Curve(std::clamp(t, 0.0f, 1.0f));
    return EaseValue(m_Ease, t, m_Overshoot);
}

float Tween::Progress(const LoopPoint& point) const {
    float t = m_Duration <= 0.0 ? 1.0f : static_cast<float>(point.position / m_Duration);
    // Mirrored before easing, so a backward loop retraces the same curve: a quarter of the way in,
    // it shows Eased(0.75).
    if (point.backward) t = 1.0f - t;
    return Eased(t);
}

void Tween::Step(float deltaTime, float unscaledDeltaTime) {
    if (m_Killed || m_Nested) return;
    if (TargetLost()) {
        KillSilently();
        return;
    }
    if (!m_Playing) return;
    double dt = static_cast<double>(m_IgnoreTimeScale ? unscaledDeltaTime : deltaTime) * m_TimeScale;
    // Written as a negation so that NaN becomes 0 as well as negative steps.
    if (!(dt >= 0.0)) dt = 0.0;
    if (m_DelayLeft > 0.0) {
        m_DelayLeft -= dt;
        if (m_DelayLeft > TIME_EPSILON) return;
        // The part of the frame beyond the delay is played at once: 0.1 left and a step of 0.25
        // advance the tween by 0.15.
        dt = std::max(0.0, -m_DelayLeft);
        m_DelayLeft = 0.0;
    }
    const auto self = shared_from_this();
    Goto(m_FullPosition + dt, false);
}

bool Tween::Goto(double to, bool fromParent) {
    if (m_Killed) return false;
    if (TargetLost()) {
        KillSilently();
        return false;
    }
    const double full = fullDuration();
    to = std::clamp(to, 0.0, full);
    // Snapping to the exact end lets the later comparisons with full succeed.
    if (std::isfinite(full) && full - to < TIME_EPSILON) to = full;

    if (!m_Started) {
        // Set before the callback, so a nested call into Goto cannot start the tween twice.
        m_Started = true;
        Startup();
        Fire(m_OnStart);
        if (m_Killed) return false;
        if (TargetLost()) {
            KillSilently();
            return false;
        }
    }
    // Standing still runs no render and no OnUpdate, except the first time, when even position 0
    // must be shown.
    if (m_Rendered && to == m_FullPosition) return true;

    const double from = m_FullPosition;
    const bool first = !m_Rendered;
    // Stored before Render, which may call RewindTo; storing it afterwards would undo the rewind.
    m_FullPosition = to;
    m_Rendered = true;
    Render(from, to, first);
    if (m_Killed) return false;
    const double now = m_FullPosition; // a waypoint callback may have moved it back

    Fire(m_OnUpdate);
    if (m_Killed) return false;

    if (now > from && m_Duration > 0.0) {
        const auto completed = [&](double position) {
            // Taken directly, because the division could round to just under the loop count.
            if (position >= full) return m_Loops;
            return static_cast<int>(std::floor(position / m_Duration));
        };
        // With a duration of 1, moving from 0.5 to 2.5 passes two loop ends and gives two calls.
        const int steps = std::min(completed(now) - completed(from), MAX_STEP_CALLBACKS);
        for (int i = 0; i < steps; ++i) {
            Fire(m_OnStepComplete);
            if (m_Killed) return false;
        }
    }
    if (now >= full) {
        if (!m_Complete) {
            if (m_Duration <= 0.0) {
                // A zero-length tween completes its single step here.
                Fire(m_OnStepComplete);
                if (m_Killed) return false;
            }
            m_Complete = true;
            Fire(m_OnComplete);
            if (m_Killed) return false;
            // With fromParent set, ending the tween is left to the caller, as Complete does after
            // its own checks.
            if (!fromParent) Die(false);
        }
    } else {
        // Moving back from the end clears the flag, so reaching the end again reports completion
        // again.
        m_Complete = false;
    }
    return !m_Killed;
}

void Tween::Die(bool silent) {
    // Set first, so that a Kill or Complete called from the callbacks below returns at once
    // instead of dying twice.
    m_Killed = true;
    m_Playing = false;
    OnDeath(silent);
    if (!silent) Fire(m_OnKill);
    // Moved out so that it runs last, after the tween has let go of its callbacks, and on silent
    // deaths too.
    const Callback watch = std::move(m_EndWatch);
    m_EndWatch = nullptr;
    ForgetCallbacks();
    Fire(watch);
}

void Tween::ForgetCallbacks() {
    // Callbacks often hold the tween's own handle: dropping them breaks the cycle.
    m_OnStart = nullptr;
    m_OnUpdate = nullptr;
    m_OnStepComplete = nullptr;
    m_OnComplete = nullptr;
    m_OnKill = nullptr;
}

} // namespace engine
