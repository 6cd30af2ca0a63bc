/*
 * Keeps tweens and callbacks as items on one timeline in seconds and plays them as a single tween.
 * The building calls first check that the sequence may still change; each added item stretches the
 * duration if needed and is sorted into play order. Render cuts a span of total time into
 * stretches within single loops, TimelineAt turns their ends into timeline seconds, and Traverse
 * drives what lies between. A child or callback may end the sequence as it plays, so Traverse
 * reports this and Render stops.
 */
#include "engine/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {
// A step over more loops than this replays only the last of them.
constexpr int MAX_LOOPS_PER_STEP = 8;

// A negative, NaN or infinite time counts as 0, so Insert(-2, t) puts t at the start.
double Seconds(float s) {
    return std::isfinite(s) ? std::max(0.0, static_cast<double>(s)) : 0.0;
}
} // namespace

Sequence::Sequence() : Tween(0.0f) {
    SetEase(Ease::Linear);
}

bool Sequence::Accepts(const std::shared_ptr<Tween>& tween) const {
    if (IsStarted() || !IsActive()) {
        Debug::LogWarning("Sequence: cannot add to a sequence that has started or ended");
        return false;
    }
    if (!tween || !tween->IsActive() || tween->IsNested() || tween->IsStarted()) {
        Debug::LogWarning(
            "Sequence: only a new tween, not yet started nor in another sequence, can be added");
        return false;
    }
    if (tween.get() == this) {
        Debug::LogWarning("Sequence: a sequence cannot contain itself");
        return false;
    }
    // Catches a cycle: when A holds B, B.Append(A) is refused, as the two would own each other and
    // Contains could recurse without end.
    if (const auto* inner = dynamic_cast<const Sequence*>(tween.get()); inner && inner->Contains(this)) {
        Debug::LogWarning("Sequence: a sequence cannot contain itself");
        return false;
    }
    return true;
}

// The search starts from 0, so the result is -1 or lower and sorts ahead of m_NextOrder's values,
// which count up from 0. A second front item gets -2 and so comes before the first.
long Sequence::FrontOrder() const {
    long lowest = 0;
    for (const Item& item : m_Items)
        lowest = std::min(lowest, item.order);
    return lowest - 1;
}

void Sequence::Place(std::shared_ptr<Tween> tween, double at, bool front) {
    Tween& t = *tween;
    t.m_Nested = true;
    // Must come before fullDuration() is read below, so that the item's length is that of one
    // loop.
    if (t.m_Loops < 0) t.m_Loops = 1;
    Item item;
    item.at = at;
    item.length = t.m_Delay + t.fullDuration();
    item.order = front ? FrontOrder() : m_NextOrder++;
    item.tween = std::move(tween);
    // The timeline only grows here: a 1 s tween joined at 1 in a 3 s timeline leaves it at 3.
    SetDurationInternal(std::max(duration(), at + item.length));
    m_Items.push_back(std::move(item));
    Sort();
}

void Sequence::AddCallback(Callback fn, double at, bool front) {
    if (IsStarted() || !IsActive()) {
        Debug::LogWarning("Sequence: cannot add to a sequence that has started or ended");
        return;
    }
    if (!fn) return;
    Item item;
    item.callback = std::move(fn);
    item.at = at;
    item.order = front ? FrontOrder() : m_NextOrder++;
    SetDurationInternal(std::max(duration(), at));
    m_Items.push_back(std::move(item));
    Sort();
}

void Sequence::Sort() {
    std::stable_sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
}

void Sequence::Shift(double seconds) {
    for (Item& item : m_Items)
        item.at += seconds;
    m_LastAppendAt += seconds;
    SetDurationInternal(duration() + seconds);
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (!Accepts(tween)) return *this;
    // Join reads this later: appending 2 s and 1 s, then joining 3 s, gives starts 0, 2 and 2 and
    // a duration of 5.
    m_LastAppendAt = duration();
    Place(std::move(tween), m_LastAppendAt);
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    if (!Accepts(tween)) return *this;
    Place(std::move(tween), m_LastAppendAt);
    return *this;
}

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
    if (!Accepts(tween)) return *this;
    m_LastAppendAt = Seconds(at);
    Place(std::move(tween), m_LastAppendAt);
    return *this;
}

Sequence& Sequence::Prepend(std::shared_ptr<Tween> tween) {
    if (!Accepts(tween)) return *this;
    // Room is made first; after Place the new tween would be shifted too.
    Shift(tween->m_Delay + tween->fullDuration());
    Place(std::move(tween), 0.0, true);
    m_LastAppendAt = 0.0;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    AddCallback(std::move(fn), duration());
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback fn) {
    AddCallback(std::move(fn), Seconds(at));
    return *this;
}

Sequence& Sequence::PrependCallback(Callback fn) {
    AddCallback(std::move(fn), 0.0, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsStarted() || !IsActive()) {
        Debug::LogWarning("Sequence: cannot add to a sequence that has started or ended");
        return *this;
    }
    // No item marks the gap. A following Append starts after it, while Join still goes with the
    // last placed tween.
    SetDurationInternal(duration() + Seconds(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (IsStarted() || !IsActive()) {
        Debug::LogWarning("Sequence: cannot add to a sequence that has started or ended");
        return *this;
    }
    Shift(Seconds(seconds));
    return *this;
}

size_t Sequence::TweenCount() const {
    return static_cast<size_t>(
        std::count_if(m_Items.begin(), m_Items.end(), [](const Item& i) { return i.tween != nullptr; }));
}

size_t Sequence::CallbackCount() const {
    return m_Items.size() - TweenCount();
}

bool Sequence::Contains(const Tween* tween) const {
    for (const Item& item : m_Items) {
        if (!item.tween) continue;
        if (item.tween.get() == tween) return true;
        if (const auto* inner = dynamic_cast<const Sequence*>(item.tween.get());
            inner && inner->Contains(tween))
            return true;
    }
    return false;
}

// Odd Yoyo loops are marked backward for Progress, whose result is scaled to seconds. The clamp
// holds an ease that overshoots 0 or 1 at the ends of the timeline.
double Sequence::TimelineAt(int loop, double position) const {
    LoopPoint p;
    p.loop = loop;
    p.position = position;
    p.backward = loopType() == LoopType::Yoyo && loop % 2 == 1;
    return std::clamp(static_cast<double>(Progress(p)) * duration(), 0.0, duration());
}

// Forward, callbacks in (from, to] fire, so a stretch from 1 to 2 followed by one from 2 to 3
// fires a callback at 2 once. Backward, items go last to first and the range is [to, from). False
// means the sequence ended on the way and the caller must stop.
bool Sequence::Traverse(double from, double to, bool inclusive) {
    if (to >= from) {
        for (size_t i = 0; i < m_Items.size(); ++i) {
            Item& item = m_Items[i];
            if (item.tween) {
                const std::shared_ptr<Tween> child = item.tween;
                const double begin = Begin(item);
                if (!child->IsActive() || begin > to) continue;
                // A child that begins at 1.5 and lasts 1 is sent to 1, its end, when to is 3.
                child->Goto(std::min(to - begin, child->fullDuration()), true);
            } else if ((item.at > from || (inclusive && item.at >= from)) && item.at <= to) {
                Fire(item.callback);
            }
            if (!IsActive()) return false;
        }
    } else {
        for (size_t i = m_Items.size(); i-- > 0;) {
            Item& item = m_Items[i];
            if (item.tween) {
                const std::shared_ptr<Tween> child = item.tween;
                if (!child->IsActive() || !child->IsStarted()) continue;
                child->Goto(std::clamp(to - Begin(item), 0.0, child->fullDuration()), true);
            } else if (item.at < from && item.at >= to) {
                Fire(item.callback);
            }
            if (!IsActive()) return false;
        }
    }
    return true;
}

void Sequence::RewindTweens() {
    for (size_t i = m_Items.size(); i-- > 0;) {
        const std::shared_ptr<Tween> child = m_Items[i].tween;
        if (child && child->IsActive() && child->IsStarted()) child->Goto(0.0, true);
        if (!IsActive()) return;
    }
}

void Sequence::Render(double fromFull, double toFull, bool first) {
    const double length = duration();
    if (length <= 0.0) {
        // With no length the items all sit at 0, so the first step plays them and later steps do
        // nothing.
        if (first) Traverse(0.0, 0.0, true);
        return;
    }
    if (toFull < fromFull) {
        // Only an outer sequence moves a sequence back (to restart it): tweens go back, no callback runs.
        RewindTweens();
        return;
    }
    const LoopPoint a = first ? LoopPoint{} : Locate(fromFull);
    const LoopPoint b = Locate(toFull);
    bool inclusive = first;
    int loop = a.loop;
    double position = a.position;
    // A step from loop 0 to loop 20 resumes at 12: loops 12 to 19 run whole, then the part of 20.
    // Callbacks of the skipped loops do not run.
    if (b.loop - loop > MAX_LOOPS_PER_STEP) {
        loop = b.loop - MAX_LOOPS_PER_STEP;
        position = 0.0;
        if (loopType() == LoopType::Restart) RewindTweens();
        inclusive = true;
    }
    // With Restart, a linear ease and length 2, a step from 1.5 to 2.5 plays 1.5 to 2, rewinds the
    // children, then plays 0 to 0.5 with callbacks at 0 included.
    while (loop < b.loop) {
        if (!Traverse(TimelineAt(loop, position), TimelineAt(loop, length), inclusive)) return;
        ++loop;
        position = 0.0;
        if (loopType() == LoopType::Restart) {
            RewindTweens();
            if (!IsActive()) return;
            inclusive = true;
        } else {
            inclusive = false; // the turning point was just played
        }
    }
    Traverse(TimelineAt(loop, position), TimelineAt(b.loop, b.position), inclusive);
}

void Sequence::OnDeath(bool /*silent*/) {
    // Items stay (a nested tween may be running right now); only what could hold this sequence goes.
    for (Item& item : m_Items) {
        item.callback = nullptr;
        if (item.tween) item.tween->KillSilently();
    }
}

} // namespace engine
