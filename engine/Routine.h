#pragma once
// Timed routines as C++20 coroutines. A routine is started on a Behaviour, runs at once up to its
// first wait and resumes on later frames; it stops with its Behaviour (destroyed, or its object
// deactivated).
//
//   Routine Blink(Light* l) { while (true) { l->Toggle(); co_await WaitForSeconds{0.5f}; } }
//
// Waits: NextFrame, WaitForSeconds (scaled game time), WaitForSecondsRealtime, WaitForEndOfFrame,
// WaitWhile / WaitUntil (a condition checked once per frame), and another Routine (runs to its end).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, While, Child };

struct RoutineWait {
    RoutineWait() = default;
    RoutineWait(WaitKind k, double u = 0.0, std::function<bool()> c = {})
        : kind(k), until(u), condition(std::move(c)) {}
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;              // for the two kinds of seconds
    std::function<bool()> condition; // waits while this holds
    int64_t frame = 0;               // frame in which the wait began
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        Behaviour* owner = nullptr;
        int id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_Handle); }
    HandleType Release();

    // Awaiting a routine inside another runs it to its end before the outer one goes on.
    bool await_ready() const noexcept { return !m_Handle; }
    bool await_suspend(HandleType parent);
    void await_resume() const noexcept {}

private:
    HandleType m_Handle = nullptr;
};

namespace detail {
void Suspend(Routine::HandleType handle, RoutineWait wait);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const { detail::Suspend(h, {WaitKind::NextFrame}); }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const { detail::Suspend(h, {WaitKind::EndOfFrame}); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Owns the running routines of one scene and resumes them at their points of the frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns its id (0 when it finished at once).
    int Start(Behaviour* owner, Routine routine);
    void Stop(int id);
    // Checked here first: most behaviours being switched off or torn down never ran one.
    void StopAll(const Behaviour* owner) {
        if (!m_Entries.empty()) StopAllOf(owner);
    }
    bool IsRunning(int id) const;
    size_t Count() const;

    // After the frame's updates: frames, seconds, conditions. At the end of the frame: end-of-frame waits.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    void Clear();

private:
    friend class Routine;
    struct Entry {
        int id = 0;
        int parentId = 0; // a routine awaiting this one
        Behaviour* owner = nullptr;
        Routine::HandleType handle = nullptr;
        bool stopped = false;
    };

    int Add(Behaviour* owner, Routine::HandleType handle, int parentId);
    Entry* Find(int id);
    void MarkStopped(int id);
    void Run(int id);
    bool Ready(const Entry& entry, bool endOfFrame) const;
    void Resume(bool endOfFrame);
    void Compact();

    void StopAllOf(const Behaviour* owner);
    std::vector<Entry> m_Entries;
    int m_NextId = 1;
    int m_Depth = 0; // > 0 while a routine is running: compaction waits
};

} // namespace engine
