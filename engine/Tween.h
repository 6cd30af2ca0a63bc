#pragma once
// One running animation: a duration, an ease, a delay, loops, callbacks and control. Made through the
// Tweens shortcuts (which also run it every frame) and handed out as a shared pointer that stays safe to
// keep and call after the tween has ended: an ended tween ignores every control call.
//
//   Settings (chainable, before the tween starts):
//     SetId(id) SetTarget(object) SetEase(ease | curve) SetDelay(s) SetLoops(n, type) SetUpdate(realTime)
//     SetTimeScale(k) SetRelative()
//   Callbacks (one of each; setting again replaces):
//     OnStart      once, when the delay is over and the start value has been read
//     OnUpdate     after every step that moved the tween
//     OnStepComplete  at the end of each loop
//     OnComplete   once, at the end of the last loop (or on Complete / Kill(true))
//     OnKill       once, when the tween dies (not when its target dies or the manager is reset)
//     SetEndWatch  once, when the tween dies for any reason, silently too: an owner's bookkeeping (a
//                  registry dropping its entry), which never touches the target
//   Control: Pause() Play() TogglePause() Complete() Kill(complete)
//   State:   IsActive() IsPlaying() IsComplete() Elapsed() Duration() CompletedLoops()
//
// A tween whose target is destroyed dies silently at its next step, paused or not: no callback runs, since
// callbacks usually touch the target (the end watch alone does).
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Log.h"

namespace engine {

class Sequence;

enum class LoopType {
    Restart, // each loop starts again from the start value
    Yoyo,    // every other loop plays backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    using EaseCurve = std::function<float(float)>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings.
    Tween& SetId(std::string id);
    Tween& SetTarget(Object* target);
    Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);
    Tween& SetEase(EaseCurve curve); // maps 0..1 to eased progress
    Tween& SetDelay(float seconds);
    // loops: how many times it plays (-1: endlessly; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on real (unscaled) frame time, so a time scale of 0 does not hold it.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTimeScale(float scale);
    // The end value is an offset from the start value (value tweens and moves).
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnKill(Callback fn);
    Tween& SetEndWatch(Callback fn);

    // Control. Calls on an ended tween, or on one nested in a sequence, do nothing.
    void Pause();
    void Play();
    void TogglePause();
    // Jumps to the end of the last loop (endless: of the current loop), runs OnComplete, then dies.
    void Complete();
    // Dies where it stands; with complete, first jumps to the end as Complete does.
    void Kill(bool complete = false);

    // State.
    const std::string& id() const { return m_Id; }
    Object* target() const { return m_Target.Get(); }
    bool HasTarget() const { return m_HasTarget; }
    bool IsActive() const { return !m_Killed; }
    bool IsPlaying() const { return !m_Killed && m_Playing; }
    bool IsComplete() const { return m_Complete; }
    bool IsStarted() const { return m_Started; }
    bool IsNested() const { return m_Nested; }
    bool IgnoresTimeScale() const { return m_IgnoreTimeScale; }
    float timeScale() const { return m_TimeScale; }
    float Delay() const { return m_Delay; }
    // Seconds played, without the delay; of all loops, or of the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity when endless).
    float Duration(bool includeLoops = true) const;
    int Loops() const { return m_Loops; }
    LoopType loopType() const { return m_LoopType; }
    int CompletedLoops() const;

    // Manager side: advances by a frame's seconds (scaled or real, as the tween asks).
    void Step(float deltaTime, float unscaledDeltaTime);
    // Dies without any callback (its target is gone, or the manager is reset).
    void KillSilently();

protected:
    explicit Tween(float duration);

    // Where the tween stands inside one loop.
    struct LoopPoint {
        int loop = 0;          // 0-based loop index
        double position = 0;   // seconds into that loop, 0..duration
        bool backward = false; // a yoyo loop playing back
    };
    LoopPoint Locate(double fullPosition) const;
    // Eased progress (0..1, overshooting for back curves) of a point in a loop.
    float Progress(const LoopPoint& point) const;
    float Eased(float t) const;
    double fullDuration() const;
    double duration() const { return m_Duration; }
    void SetDurationInternal(double seconds) { m_Duration = seconds; }
    bool relative() const { return m_Relative; }

    // Reads the start values (called once, when the tween starts).
    virtual void Startup() {}
    // Shows the tween at toFull seconds (of all loops), coming from fromFull. first: the first render.
    virtual void Render(double fromFull, double toFull, bool first) = 0;
    // Jumps the tween back to fullPosition (a waypoint callback paused it there); kinds that can do this
    // say so by overriding.
    void RewindTo(double fullPosition) { m_FullPosition = fullPosition; }
    // Called when the tween dies, before callbacks are dropped.
    virtual void OnDeath(bool silent) { (void)silent; }
    bool TargetLost() const { return m_HasTarget && !m_Target; }
    // Runs a caller's callback on a copy (it may replace or drop itself); a fault in it is logged and
    // the tween goes on.
    template <class... A> static void Fire(const std::function<void(A...)>& fn, A... args) {
        if (!fn) return;
        const std::function<void(A...)> copy = fn;
        try {
            copy(args...);
        } catch (const std::exception& e) {
            Debug::LogException(e.what());
        } catch (...) {
            Debug::LogException("unknown exception in a tween callback");
        }
    }

private:
    friend class Sequence;
    // Moves to a full position; returns false when the tween died on the way.
    bool Goto(double fullPosition, bool fromParent);
    void Die(bool silent);
    void ForgetCallbacks();

    std::string m_Id;
    Handle<Object> m_Target;
    bool m_HasTarget = false;
    Ease m_Ease = DEFAULT_EASE;
    float m_Overshoot = DEFAULT_OVERSHOOT;
    EaseCurve m_Curve;
    float m_Delay = 0.0f;
    double m_DelayLeft = 0.0;
    double m_Duration = 0.0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_IgnoreTimeScale = false;
    float m_TimeScale = 1.0f;
    bool m_Relative = false;

    Callback m_OnStart;
    Callback m_OnUpdate;
    Callback m_OnStepComplete;
    Callback m_OnComplete;
    Callback m_OnKill;
    Callback m_EndWatch;

    double m_FullPosition = 0.0;
    bool m_Started = false;
    bool m_Rendered = false;
    bool m_Complete = false;
    bool m_Playing = true;
    bool m_Killed = false;
    bool m_Nested = false;
};

} // namespace engine
