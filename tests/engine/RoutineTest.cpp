/*
 * Tests the coroutine scheduler behind Behaviour: when a routine starts, on which frame each kind
 * of wait resumes, and what stops it. The fixture supplies a scene with one object and a Host, and
 * the tests advance time by hand with Frame and Frames. Routines report through pointers to test
 * locals or through a shared trace, so expected values are counts of resumptions or exact event
 * orders. StartCoroutine already runs the body up to its first wait, which is why most counters
 * stand one above the number of frames.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Routine.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::LogType;
using engine::Routine;
using enginetest::EngineFixture;
using enginetest::Trace;

// Has no callbacks of its own, so whatever a test observes comes from the routines it starts on
// it.
class Host : public Behaviour {};

class EngineRoutine : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = scene->CreateGameObject("Host");
        host = object->AddComponent<Host>();
    }
    // Plain pointers to things that live in the scene; once a test destroys the object, neither
    // may be used.
    GameObject* object = nullptr;
    Host* host = nullptr;
    Trace trace;
};

// Counts before it waits, so after n frames the value is n + 1. It never ends by itself, and the
// int must outlive the routine.
Routine CountFrames(int* count) {
    while (true) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

Routine AfterSeconds(bool* done, float seconds, bool realtime) {
    if (realtime)
        co_await engine::WaitForSecondsRealtime{seconds};
    else
        co_await engine::WaitForSeconds{seconds};
    *done = true;
}

TEST_F(EngineRoutine, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
    int count = 0;
    const int id = host->StartCoroutine(CountFrames(&count));
    EXPECT_NE(id, 0);
    EXPECT_EQ(count, 1) << "runs synchronously up to the first wait";
    EXPECT_TRUE(scene->Routines().IsRunning(id));
    // One count from the start plus three resumptions makes 4.
    Frames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(EngineRoutine, NextFrameStartedInUpdateResumesTheNextFrameNotTheSame) {
    struct Starter : Behaviour {
        Trace* t = nullptr;
        bool fired = false;
        void Update() override {
            if (fired) return;
            fired = true;
            // The lambda captures nothing and takes the pointer as a parameter. Parameters are
            // copied into the coroutine frame, while captures would stay in the temporary closure,
            // which is gone by the time the routine resumes.
            StartCoroutine([](Trace* tr) -> Routine {
                tr->push_back("begin@" + std::to_string(engine::Time::frameCount()));
                co_await engine::NextFrame{};
                tr->push_back("resume@" + std::to_string(engine::Time::frameCount()));
            }(t));
        }
    };
    object->AddComponent<Starter>()->t = &trace;
    Frames(3);
    // The routine begins during frame 1's Update and must not be picked up again in that frame.
    EXPECT_EQ(trace, (Trace{"begin@1", "resume@2"}));
}

TEST_F(EngineRoutine, FinishedRoutineDoesNotMakeOthersSkipAFrame) {
    int a = 0, b = 0, c = 0;
    // Started first, so it ends ahead of the two counters. Removing it during frame 1 must not
    // make the scheduler pass over its neighbours.
    host->StartCoroutine([](int* n) -> Routine {
        ++*n;
        co_await engine::NextFrame{};
        ++*n; // ends in frame 1
    }(&a));
    host->StartCoroutine(CountFrames(&b));
    host->StartCoroutine(CountFrames(&c));
    for (int frame = 1; frame <= 3; ++frame) {
        Frame();
        EXPECT_EQ(b, frame + 1) << "frame " << frame;
        EXPECT_EQ(c, frame + 1) << "frame " << frame;
    }
    EXPECT_EQ(a, 2);
}

TEST_F(EngineRoutine, ScaledWaitsFollowTimeScaleRealtimeWaitsDoNot) {
    bool scaled = false, real = false;
    // With scale 0 the game clock stands still, so only the realtime wait can finish.
    engine::Time::SetTimeScale(0.0f);
    host->StartCoroutine(AfterSeconds(&scaled, 0.5f, false));
    host->StartCoroutine(AfterSeconds(&real, 0.5f, true));
    Frames(20, 0.02); // 0.4 s
    EXPECT_FALSE(real);
    Frames(6, 0.02); // 0.52 s
    EXPECT_TRUE(real);
    Frames(200, 0.1);
    EXPECT_FALSE(scaled) << "no scaled time passes while paused";
    engine::Time::SetTimeScale(2.0f);
    // Two frames of 0.1 s at scale 2 give 0.4 scaled seconds, still short of 0.5.
    Frames(2, 0.1);
    EXPECT_FALSE(scaled);
    Frames(2, 0.1); // 0.8 scaled seconds
    EXPECT_TRUE(scaled);
}

TEST_F(EngineRoutine, SecondsWaitsResumeOnTheFrameTheTimeIsReached) {
    struct Case {
        float seconds;
        double dt;
        int scaledFrames; // game time is capped at 1/3 s a frame
        int realFrames;
    };
    // A wait of 0 still takes one frame. 0.25 s at 0.1 s a frame is short at 0.2 and done at 0.3,
    // so 3 frames. 1 s at 0.5 s a frame takes 2 real frames, but 3 scaled ones, because each adds
    // at most 1/3 s. Rows such as 0.3 at 0.1 also demand that floating-point rounding does not
    // cost an extra frame.
    const Case cases[] = {{0.0f, 0.1, 1, 1}, {0.1f, 0.1, 1, 1}, {0.3f, 0.1, 3, 3},   {0.25f, 0.1, 3, 3},
                          {1.0f, 0.5, 3, 2}, {1.0f, 2.0, 3, 1}, {0.5f, 0.01, 50, 50}};
    for (bool realtime : {false, true}) {
        for (const Case& c : cases) {
            bool done = false;
            host->StartCoroutine(AfterSeconds(&done, c.seconds, realtime));
            int frames = 0;
            // The limit of 100 turns a wait that never finishes into a failed check instead of an
            // endless loop.
            while (!done && frames < 100) {
                Frame(c.dt);
                ++frames;
            }
            EXPECT_EQ(frames, realtime ? c.realFrames : c.scaledFrames)
                << c.seconds << " s at dt " << c.dt << (realtime ? " real" : " scaled");
        }
    }
}

TEST_F(EngineRoutine, WaitWhileAndWaitUntilCheckOncePerFrame) {
    bool hold = true;
    int checks = 0;
    bool afterWhile = false, afterUntil = false;
    host->StartCoroutine([](bool* h, int* n, bool* out) -> Routine {
        // Captures are fine here: the condition is part of the co_await expression, so it lives in
        // the coroutine frame until the wait is over.
        co_await engine::WaitWhile{[h, n] {
            ++*n;
            return *h;
        }};
        *out = true;
    }(&hold, &checks, &afterWhile));
    host->StartCoroutine([](bool* h, bool* out) -> Routine {
        co_await engine::WaitUntil{[h] { return !*h; }};
        *out = true;
    }(&hold, &afterUntil));
    Frames(3);
    EXPECT_FALSE(afterWhile);
    EXPECT_FALSE(afterUntil);
    // Three frames give three checks, so the condition is not tested at the moment the routine
    // starts.
    EXPECT_EQ(checks, 3);
    hold = false;
    Frame();
    EXPECT_TRUE(afterWhile);
    EXPECT_TRUE(afterUntil);
}

TEST_F(EngineRoutine, ThrowingWaitConditionStopsOnlyThatRoutine) {
    bool after = false;
    int a = 0;
    host->StartCoroutine([](bool* out) -> Routine {
        co_await engine::WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
        *out = true;
    }(&after));
    host->StartCoroutine(CountFrames(&a));
    Frames(2);
    EXPECT_FALSE(after);
    EXPECT_TRUE(Logged(LogType::Exception, "bad condition"));
    EXPECT_EQ(a, 3);
    // Only the counter is left; the routine with the throwing condition has been removed.
    EXPECT_EQ(scene->Routines().Count(), 1u);
}

TEST_F(EngineRoutine, WaitForEndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : Behaviour {
        Trace* t = nullptr;
        void LateUpdate() override { t->push_back("late@" + std::to_string(engine::Time::frameCount())); }
    };
    object->AddComponent<Late>()->t = &trace;
    Frame();
    // Drops the entry from frame 1, so the trace starts with frame 2.
    trace.clear();
    host->StartCoroutine([](Trace* t) -> Routine {
        co_await engine::NextFrame{};
        co_await engine::WaitForEndOfFrame{};
        t->push_back("eof@" + std::to_string(engine::Time::frameCount()));
    }(&trace));
    Frames(2);
    // NextFrame resumes in frame 2, and the end-of-frame wait finishes in that same frame, after
    // LateUpdate.
    EXPECT_EQ(trace, (Trace{"late@2", "eof@2", "late@3"}));
}

Routine Inner(Trace* t, int waits) {
    t->push_back("inner begin");
    for (int i = 0; i < waits; ++i)
        co_await engine::NextFrame{};
    t->push_back("inner end");
}

// Awaiting a Routine runs it as a child: Outer goes on only when Inner has returned.
Routine Outer(Trace* t, int waits) {
    t->push_back("outer begin");
    co_await Inner(t, waits);
    t->push_back("outer after first");
    co_await Inner(t, waits);
    t->push_back("outer end");
}

TEST_F(EngineRoutine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    for (int waits : {0, 1, 2}) {
        trace.clear();
        host->StartCoroutine(Outer(&trace, waits));
        // Two inner runs need 2 * waits frames, and one more leaves room to spare. With 0 waits
        // everything already finishes inside StartCoroutine.
        Frames(2 * waits + 1);
        EXPECT_EQ(trace, (Trace{"outer begin", "inner begin", "inner end", "outer after first", "inner begin",
                                "inner end", "outer end"}))
            << waits << " waits";
        EXPECT_EQ(scene->Routines().Count(), 0u) << waits << " waits";
    }
}

TEST_F(EngineRoutine, NestedRoutineTakesFramesNotLess) {
    host->StartCoroutine(Outer(&trace, 2));
    Frame();
    EXPECT_EQ(trace, (Trace{"outer begin", "inner begin"}));
    Frame();
    // The second frame ends the first Inner, resumes Outer and begins the second Inner, so the
    // handover costs no frame.
    EXPECT_EQ(trace, (Trace{"outer begin", "inner begin", "inner end", "outer after first", "inner begin"}));
    Frame();
    EXPECT_EQ(trace.size(), 5u);
    Frame();
    EXPECT_EQ(trace.back(), "outer end");
}

TEST_F(EngineRoutine, StopCoroutineAndStopAllCoroutines) {
    int a = 0, b = 0, nested = 0;
    const int ida = host->StartCoroutine(CountFrames(&a));
    host->StartCoroutine(CountFrames(&b));
    host->StartCoroutine([](int* n) -> Routine { co_await CountFrames(n); }(&nested));
    Host* other = object->AddComponent<Host>();
    int c = 0;
    other->StartCoroutine(CountFrames(&c));
    Frame();
    host->StopCoroutine(ida);
    // Id 0 stands for no routine, so stopping it must leave the others running; b still reaches 3.
    host->StopCoroutine(0);
    Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(nested, 3) << "the awaited routine stops with its parent";
    // 1 at the start, 2 from the single frames and 2 from the last pair make 5.
    EXPECT_EQ(c, 5) << "another behaviour's routines go on";
}

TEST_F(EngineRoutine, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    int a = 0;
    host->StartCoroutine(CountFrames(&a));
    // The object is active again before any frame runs, so the stop has to happen on deactivation
    // itself, not at the next update.
    object->SetActive(false);
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(a, 1) << "deactivation stops routines; reactivation does not restart them";

    GameObject* child = scene->CreateGameObject("child", object->transform());
    Host* ch = child->AddComponent<Host>();
    int b = 0;
    ch->StartCoroutine(CountFrames(&b));
    object->SetActive(false); // parent deactivation reaches the child
    object->SetActive(true);
    Frame();
    EXPECT_EQ(b, 1);

    int c = 0, d = 0;
    host->StartCoroutine(CountFrames(&c));
    ch->StartCoroutine(CountFrames(&d));
    // Destroy takes effect later, so d still gets one more count, from 1 to 2, while
    // DestroyImmediate below leaves no such frame.
    scene->Destroy(child);
    Frame(); // still alive this frame
    EXPECT_EQ(d, 2);
    Frames(2);
    EXPECT_EQ(d, 2);
    scene->DestroyImmediate(object);
    Frames(2);
    // c counts 1 at the start and 3 over the frames before its object is destroyed, then stays at
    // 4.
    EXPECT_EQ(c, 4);
    EXPECT_EQ(scene->Routines().Count(), 0u);
}

TEST_F(EngineRoutine, DisablingTheBehaviourKeepsItsRoutines) {
    int a = 0;
    host->StartCoroutine(CountFrames(&a));
    // Disabling the component is weaker than deactivating its object: the routine still resumes in
    // both frames.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(a, 3);
}

TEST_F(EngineRoutine, StartOnAnInactiveObjectWarnsAndReturnsZero) {
    object->SetActive(false);
    int a = 0;
    EXPECT_EQ(host->StartCoroutine(CountFrames(&a)), 0);
    // Calling CountFrames only creates the routine. Its body runs when StartCoroutine accepts it,
    // so a refused one leaves no trace.
    EXPECT_EQ(a, 0);
    EXPECT_TRUE(Logged(LogType::Warning, "Host"));
    EXPECT_EQ(host->StartCoroutine(Routine()), 0) << "an empty routine";
    object->SetActive(true);
    // With the object active again, the empty routine alone is the reason for 0.
    EXPECT_EQ(host->StartCoroutine(Routine()), 0);
}

// 0 means that nothing is left to stop, not that the body failed to run.
TEST_F(EngineRoutine, ARoutineThatEndsAtOnceReturnsZero) {
    bool ran = false;
    EXPECT_EQ(host->StartCoroutine([](bool* r) -> Routine {
        *r = true;
        co_return;
    }(&ran)),
              0);
    EXPECT_TRUE(ran);
}

TEST_F(EngineRoutine, ExceptionStopsOnlyThatRoutine) {
    int a = 0;
    host->StartCoroutine([]() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine failed");
    }());
    host->StartCoroutine(CountFrames(&a));
    Frames(3);
    EXPECT_TRUE(Logged(LogType::Exception, "routine failed"));
    // The throw in frame 1 costs the counter no frame: 1 + 3 = 4.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(scene->Routines().Count(), 1u);
}

TEST_F(EngineRoutine, RoutineMayDestroyItsOwnObject) {
    int after = 0;
    host->StartCoroutine([](engine::Scene* s, GameObject* o, int* n) -> Routine {
        co_await engine::NextFrame{};
        // Destroying a coroutine that is not suspended is undefined behaviour, so its frame can be
        // released only once it waits again.
        s->DestroyImmediate(o);
        ++*n; // the frame lives on until the next wait
        co_await engine::NextFrame{};
        ++*n;
    }(scene.get(), object, &after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(scene->Routines().Count(), 0u);
}

TEST_F(EngineRoutine, InvokeScaledAndRealtime) {
    int scaled = 0, real = 0;
    host->Invoke([&] { ++scaled; }, 0.3f);
    host->Invoke([&] { ++real; }, 0.3f, true);
    engine::Time::SetTimeScale(0.0f);
    // 0.4 s of real time passes the 0.3 s delay, while at scale 0 the scaled call gathers nothing.
    Frames(4, 0.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    engine::Time::SetTimeScale(1.0f);
    Frames(2, 0.1);
    EXPECT_EQ(scaled, 0);
    // The third frame at scale 1 brings the scaled time to 0.3 s.
    Frame(0.1);
    EXPECT_EQ(scaled, 1);
    Frames(5, 0.1);
    // Five further frames show that an Invoke fires once and does not repeat.
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);

    // Stopped like a routine.
    const int id = host->Invoke([&] { ++scaled; }, 0.1f);
    // The id from Invoke works with StopCoroutine, and deactivation cancels the second call, so
    // neither adds to the count.
    host->StopCoroutine(id);
    host->Invoke([&] { ++scaled; }, 0.1f);
    object->SetActive(false);
    object->SetActive(true);
    Frames(3, 0.1);
    EXPECT_EQ(scaled, 1);
}

} // namespace
