#pragma once
// A timeline of tweens and callbacks that plays as one tween. Build it before its first step: once it has
// started, adding to it is refused with a warning.
//
//   Append(t)          t starts where the timeline ends now (after t's own delay)
//   Join(t)            t starts with the last appended or joined tween
//   Insert(at, t)      t starts at that time
//   Prepend(t)         t starts at 0; everything else moves later by t's length
//   AppendCallback(fn) / InsertCallback(at, fn) / PrependCallback(fn)
//   AppendInterval(s)  the timeline ends s later;  PrependInterval(s)  everything moves s later
//
// A nested tween is driven by the sequence only: its own control calls, time scale and real-time setting
// are ignored; an endless one plays once. Its start value is read when the timeline reaches it. A nested
// tween whose target is destroyed drops out silently and the rest of the timeline goes on. Callbacks at
// one time run in the order they were added, after the tweens that start earlier; sequences are linear
// unless given an ease of their own.
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float at, std::shared_ptr<Tween> tween);
    Sequence& Prepend(std::shared_ptr<Tween> tween);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float at, Callback fn);
    Sequence& PrependCallback(Callback fn);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

    size_t TweenCount() const;
    size_t CallbackCount() const;
    // Whether tween is inside this sequence, at any depth.
    bool Contains(const Tween* tween) const;

protected:
    void Render(double fromFull, double toFull, bool first) override;
    void OnDeath(bool silent) override;

private:
    struct Item {
        std::shared_ptr<Tween> tween; // a nested tween, or null for a callback
        Callback callback;
        double at = 0.0;     // where the item sits on the timeline (a tween begins after its delay)
        double length = 0.0; // a tween's delay and all its loops
        long order = 0;
    };

    bool Accepts(const std::shared_ptr<Tween>& tween) const;
    // front: before everything else at the same time (prepends).
    void Place(std::shared_ptr<Tween> tween, double at, bool front = false);
    void AddCallback(Callback fn, double at, bool front = false);
    long FrontOrder() const;
    void Shift(double seconds);
    void Sort();
    // Plays one stretch of the timeline inside a loop; inclusive: items exactly at `from` count too.
    bool Traverse(double from, double to, bool inclusive);
    void RewindTweens();
    double TimelineAt(int loop, double position) const;
    static double Begin(const Item& item) { return item.at + item.tween->Delay(); }

    std::vector<Item> m_Items; // sorted by (at, order)
    double m_LastAppendAt = 0.0;
    long m_NextOrder = 0;
};

} // namespace engine
