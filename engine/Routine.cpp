/*
 * Keeps coroutines going across frames: each co_await stores a wait record in the promise, and
 * later walks over the entry list resume those whose wait is met. Start and an awaited Routine
 * both hand their frame to the scheduler, which runs it to its first wait and owns it from then
 * on. Stopping or ending only marks the entry. Compact destroys the frame later, put off by Stop,
 * StopAllOf and Run while m_Depth is above 0, so that a coroutine is not destroyed while it
 * executes.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Waits are float seconds, clocks are double sums of frame times: 0.1f after ten frames of 0.01
// must count as reached.
constexpr double WAIT_EPSILON = 1e-6;
} // namespace

// The bare throw picks up the current exception again to get its text. Once logged it goes no
// further: the coroutine reaches its final suspend, so Run takes it for a normal end and resumes a
// waiting parent.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogException("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = other.m_Handle;
        other.m_Handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

Routine::HandleType Routine::Release() {
    HandleType h = m_Handle;
    m_Handle = nullptr;
    return h;
}

bool Routine::await_suspend(HandleType parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    if (!scheduler) return false;
    HandleType child = Release();
    const int parentId = parent.promise().id;
    // Not a Child wait yet: a child that ends at once must not resume the parent from inside this
    // call (it would then run on twice).
    detail::Suspend(parent, {WaitKind::NextFrame});
    const int childId = scheduler->Add(parent.promise().owner, child, parentId);
    scheduler->Run(childId);
    // Looked up afresh because running the child can move the entries. The parent is itself inside
    // Run, so m_Depth is above 0 and even a finished child still has its entry.
    const RoutineScheduler::Entry* entry = scheduler->Find(childId);
    if (entry && !entry->stopped) {
        parent.promise().wait = {WaitKind::Child};
        return true;
    }
    // The child ended at once: the parent goes on without suspending, unless it was stopped meanwhile.
    const RoutineScheduler::Entry* self = scheduler->Find(parentId);
    return !self || self->stopped;
}

namespace detail {
void Suspend(Routine::HandleType handle, RoutineWait wait) {
    wait.frame = Time::frameCount();
    handle.promise().wait = std::move(wait);
}
} // namespace detail

void WaitForSeconds::await_suspend(Routine::HandleType h) const {
    detail::Suspend(h, {WaitKind::ScaledSeconds, Time::time() + seconds});
}
void WaitForSecondsRealtime::await_suspend(Routine::HandleType h) const {
    detail::Suspend(h, {WaitKind::RealSeconds, Time::realtimeSinceStartup() + seconds});
}
void WaitWhile::await_suspend(Routine::HandleType h) const {
    detail::Suspend(h, {WaitKind::While, 0.0, condition});
}
void WaitUntil::await_suspend(Routine::HandleType h) const {
    auto c = condition;
    detail::Suspend(h, {WaitKind::While, 0.0, [c] { return !c(); }});
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Ids start at 1, which leaves 0 for no parent. The promise is filled before the first resume
// because awaiting a child reads scheduler, owner and id from it.
int RoutineScheduler::Add(Behaviour* owner, Routine::HandleType handle, int parentId) {
    const int id = m_NextId++;
    handle.promise().scheduler = this;
    handle.promise().owner = owner;
    handle.promise().id = id;
    m_Entries.push_back({id, parentId, owner, handle, false});
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(int id) {
    for (Entry& e : m_Entries)
        if (e.id == id) return &e;
    return nullptr;
}

int RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return 0;
    const int id = Add(owner, routine.Release(), 0);
    Run(id);
    const Entry* entry = Find(id);
    return entry && !entry->stopped ? id : 0;
}

void RoutineScheduler::Run(int id) {
    Entry* entry = Find(id);
    if (!entry || entry->stopped) return;
    Routine::HandleType handle = entry->handle;
    ++m_Depth;
    handle.resume();
    --m_Depth;
    entry = Find(id); // the vector may have grown while it ran
    if (!entry || !handle.done()) return;
    entry->stopped = true;
    const int parentId = entry->parentId;
    if (parentId != 0) {
        // The parent goes on within this call, not a frame later. One still inside await_suspend
        // has a NextFrame wait and is passed over.
        const Entry* parent = Find(parentId);
        if (parent && !parent->stopped && parent->handle.promise().wait.kind == WaitKind::Child)
            Run(parentId);
    }
    if (m_Depth == 0) Compact();
}

void RoutineScheduler::MarkStopped(int id) {
    Entry* entry = Find(id);
    if (!entry) return;
    entry->stopped = true;
    // A stopped parent takes the routine it awaits with it.
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].parentId == id && !m_Entries[i].stopped) MarkStopped(m_Entries[i].id);
}

void RoutineScheduler::Stop(int id) {
    MarkStopped(id);
    if (m_Depth == 0) Compact();
}

// Parent ids need no walk here: an awaited routine is added with its parent's owner, so the owner
// test finds it too.
void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (Entry& e : m_Entries)
        if (e.owner == owner) e.stopped = true;
    if (m_Depth == 0) Compact();
}

bool RoutineScheduler::IsRunning(int id) const {
    for (const Entry& e : m_Entries)
        if (e.id == id) return !e.stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const Entry& e : m_Entries)
        n += e.stopped ? 0 : 1;
    return n;
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) const {
    // Refers into the coroutine frame, so it stays valid when a condition starts routines and
    // m_Entries reallocates.
    const RoutineWait& wait = entry.handle.promise().wait;
    // Tested before the frame check, so an end-of-frame wait begun during the updates is met in
    // the same frame.
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    if (wait.frame >= Time::frameCount()) return false; // never in the frame the wait began
    switch (wait.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        // 0.1f is about 0.1000000015, so a wait begun at 2.0 has until at 2.1000000015; a clock at
        // 2.1 falls 1.5e-9 short and passes through the margin.
        return Time::time() + WAIT_EPSILON >= wait.until;
    case WaitKind::RealSeconds:
        return Time::realtimeSinceStartup() + WAIT_EPSILON >= wait.until;
    case WaitKind::While:
        return !wait.condition || !wait.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::Child:
        return false;
    }
    return false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    // Held depth: a routine ending mid-walk must not compact the list under the walk (the next
    // entry would be skipped for this frame).
    ++m_Depth;
    // Routines added during the walk lie past this count; they have already run to their first
    // wait.
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count && i < m_Entries.size(); ++i) {
        const Entry& entry = m_Entries[i];
        if (entry.stopped) continue;
        if (entry.owner && !entry.owner->IsAlive()) continue;
        const int id = entry.id; // a condition may start routines and move the entries
        bool ready = false;
        try {
            ready = Ready(entry, endOfFrame);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("routine stopped by an exception in its wait condition: ") +
                                e.what());
            MarkStopped(id);
        } catch (...) {
            Debug::LogException("routine stopped by an unknown exception in its wait condition");
            MarkStopped(id);
        }
        if (ready) Run(id);
    }
    --m_Depth;
    Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    Resume(false);
}
void RoutineScheduler::ResumeEndOfFrame() {
    Resume(true);
}

void RoutineScheduler::Compact() {
    // Frames are destroyed only once the list is settled, since destructors of a coroutine's
    // locals may call back into the scheduler.
    std::vector<Routine::HandleType> dead;
    std::erase_if(m_Entries, [&dead](const Entry& e) {
        // A stopped entry's owner pointer is not followed, so a Behaviour must have its routines
        // stopped before it is freed.
        if (e.stopped || (e.owner && !e.owner->IsAlive())) {
            dead.push_back(e.handle);
            return true;
        }
        return false;
    });
    for (Routine::HandleType h : dead)
        h.destroy();
}

// Call this only while no routine is running: it destroys the frames at once, whatever m_Depth
// says.
void RoutineScheduler::Clear() {
    for (Entry& e : m_Entries)
        e.handle.destroy();
    m_Entries.clear();
}

} // namespace engine
