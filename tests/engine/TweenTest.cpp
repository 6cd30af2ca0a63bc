/*
 * Exercises single tweens from creation through delay, looping, pausing, completion and every
 * tested way of being ended early. A test makes a tween with a Tweens function, shapes it with
 * chained setters, advances frames, then checks the value, the callbacks and the handle. Active
 * tweens are shared state reached by id, by target or through totals, so the exact counts rely on
 * no other tween being alive. Most steps use DT, an eighth of a second, which keeps linear results
 * exact. Callbacks often capture locals by reference and must not run once those are gone.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace enginetest {
namespace {

using TweenCore = TweenFixture;

// Degrees a and b name the same direction, within tolerance.
::testing::AssertionResult SameAngle(float a, float b, float tolerance = 1e-2f) {
    // Adding 540, which is 360 + 180, before the fmod and taking 180 off after it maps the
    // difference into -180 up to 180. For 350 and 10: 340 + 540 = 880, modulo 360 is 160, minus
    // 180 is -20. fmod keeps the sign of its input, so a - b must not be below -540.
    const float diff = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    if (std::abs(diff) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << diff << " degrees";
}

TEST_F(TweenCore, MoveReachesTheEndExactlyAtItsDuration) {
    engine::Transform* t = Make("box", {1, 2, 3});
    bool completed = false;
    auto tw = Tweens::DoMove(t, {5, 6, 7}, 1.0f);
    tw->SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(4, DT); // half way
    // Half of one second on a linear ease gives the midpoint on each axis, for instance (1 + 5) /
    // 2 = 3.
    EXPECT_EQ(t->position(), glm::vec3(3, 4, 5));
    // Seven of eight frames are done, so the tween must still be alive; the eighth has to land on
    // the end value itself, not merely near it.
    Frames(3, DT);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tw->IsActive());
    Frame(DT);
    EXPECT_EQ(t->position(), glm::vec3(5, 6, 7));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenCore, FloatFrameStepsStillEndOnTheLastFrame) {
    // Ten float steps of 0.03 s sum to a hair under 0.3 s; the tween must end on frame 10, not 11.
    struct Case {
        double dt;
        int frames;
        float duration;
    };
    // In each case the frame count times the step equals the duration on paper, though not always
    // in floating point.
    for (const Case& c : {Case{0.03, 10, 0.3f}, Case{1.0 / 60.0, 60, 1.0f}, Case{0.7 / 7.0, 7, 0.7f}}) {
        float value = 0.0f;
        bool completed = false;
        // The tween refers to locals of this loop pass, so it has to end before the pass does.
        Tweens::DoFloat([&] { return value; }, [&](float v) { value = v; }, 10.0f, c.duration)
            ->OnComplete([&] { completed = true; });
        // Stopping one frame short catches a tolerance so wide that the tween ends early, while
        // the next frame catches one that ends late.
        Frames(c.frames - 1, c.dt);
        EXPECT_FALSE(completed) << c.dt;
        Frame(c.dt);
        EXPECT_TRUE(completed) << c.dt;
        EXPECT_EQ(value, 10.0f) << c.dt;
    }
}

TEST_F(TweenCore, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    engine::Transform* t = Make("box");
    bool started = false;
    auto tw = Tweens::DoMoveX(t, 10.0f, 1.0f);
    // The delay of 0.5 s is four frames; after that the start hook fires in the same frame in
    // which the start value is read.
    tw->SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
    Frames(2, DT);
    t->SetPosition({4, 1, 0}); // moved by someone else during the delay
    Frames(2, DT);             // delay over exactly: the tween starts at 4
    EXPECT_TRUE(started);
    EXPECT_EQ(t->position().x, 4.0f);
    Frames(4, DT);
    // Halfway from the late start 4 to 10 is 7. A start read at creation would have been 0 and
    // given 5.
    EXPECT_EQ(t->position().x, 7.0f);
    EXPECT_EQ(t->position().y, 1.0f); // the other axes are left alone
    Frames(4, DT);
    EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenCore, RestartLoopsJumpBackWhileYoyoLoopsTurnAround) {
    // Sample both kinds at a quarter of the second loop: restart shows 0.25, yoyo 0.75.
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        float v = 0.0f;
        int steps = 0;
        bool completed = false;
        auto tw = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        tw->SetEase(Ease::Linear).SetLoops(3, type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
        Frames(10, DT); // 1.25 s: a quarter into the second loop
        EXPECT_FLOAT_EQ(v, type == LoopType::Restart ? 0.25f : 0.75f);
        EXPECT_EQ(steps, 1);
        // A loop counts as completed once it has been passed, so 1.25 s into loops of 1 s gives
        // one.
        EXPECT_EQ(tw->CompletedLoops(), 1);
        Frames(14, DT); // 3 s
        EXPECT_TRUE(completed);
        // The last loop reports a step as well as the completion, so three loops give three steps.
        EXPECT_EQ(steps, 3);
        EXPECT_FLOAT_EQ(v, 1.0f); // the third loop plays forwards in both kinds
    }
}

TEST_F(TweenCore, EndlessLoopsRunUntilKilledAndCompleteLandsOnTheEndValue) {
    float v = 0.0f;
    auto tw = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f);
    // A loop count of -1 means no end, so only Kill, Complete or the like can stop this tween.
    tw->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(100, DT);
    EXPECT_TRUE(tw->IsPlaying());
    // In all, 105 frames of 0.125 s make 13.125 s, or 26.25 loops of 0.5 s. Counting from 0, loop
    // 26 is even and therefore runs forwards.
    Frames(5, DT); // 13.125 s: loop 26 (forward), a quarter in
    EXPECT_FLOAT_EQ(v, 0.25f);
    // With no last loop to jump to, completing settles on the forward end value.
    tw->Complete();
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenCore, KillWithoutCompleteStopsInPlaceAndRunsOnlyTheKillHook) {
    struct Case {
        bool complete;
        float expectedX;
        std::vector<std::string> expectedCalls;
    };
    // After two frames the move from 0 to 8 is a quarter done, at 2. A plain kill leaves it there,
    // while a completing kill jumps to 8 and runs the completion hook before the kill hook.
    const std::vector<Case> cases = {
        {false, 2.0f, {"kill"}},
        {true, 8.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        engine::Transform* t = Make("box");
        std::vector<std::string> calls;
        auto tw = Tweens::DoMoveX(t, 8.0f, 1.0f);
        tw->SetEase(Ease::Linear).SetId("move");
        tw->OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
        Frames(2, DT);
        EXPECT_EQ(Tweens::Kill("move", c.complete), 1);
        EXPECT_EQ(t->position().x, c.expectedX);
        EXPECT_EQ(calls, c.expectedCalls);
        // Killing again, or stepping on, does nothing more.
        EXPECT_EQ(Tweens::Kill("move", true), 0);
        // The handle outlives the tween, so its own Kill and Complete must be as harmless as the
        // lookup by id, even when they ask for completion.
        tw->Kill(true);
        tw->Complete();
        Frames(10, DT);
        EXPECT_EQ(t->position().x, c.expectedX);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(TweenCore, KillBeforeTheDelayEndsStillCompletesOnRequest) {
    engine::Transform* t = Make("box", {1, 0, 0});
    int completes = 0;
    auto tw = Tweens::DoMoveX(t, 3.0f, 1.0f);
    tw->SetDelay(5.0f).OnComplete([&] { ++completes; });
    Frame(DT);
    // The tween is still waiting and has not read its start value, yet completing must put x on
    // the end and report once.
    tw->Kill(true);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenCore, KillByIdTouchesOnlyThatIdAndKillByTargetOnlyThatTarget) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    Tweens::DoMoveX(a, 1.0f, 1.0f)->SetId("x");
    Tweens::DoMoveY(a, 1.0f, 1.0f)->SetId("y");
    Tweens::DoMoveX(b, 1.0f, 1.0f)->SetId("x");
    Tweens::DoMoveY(b, 1.0f, 1.0f)->SetId("xx");
    // An id matches as a whole and across targets: both "x" tweens go, one on each object, while
    // "xx" stays.
    EXPECT_EQ(Tweens::Kill("x"), 2);
    EXPECT_FALSE(Tweens::IsTweening("x"));
    EXPECT_TRUE(Tweens::IsTweening("y"));
    EXPECT_TRUE(Tweens::IsTweening("xx"));
    EXPECT_EQ(Tweens::Kill(""), 0);
    // Only the "xx" tween is left on b, so the count is 1, and afterwards the "y" tween on a is
    // the sole one playing.
    EXPECT_EQ(Tweens::Kill(b), 1);
    EXPECT_FALSE(Tweens::IsTweening(b));
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
}

TEST_F(TweenCore, PauseAndPlayByIdHoldAndResume) {
    engine::Transform* t = Make("car");
    auto tw = Tweens::DoMoveX(t, 10.0f, 1.0f);
    tw->SetEase(Ease::Linear).SetId("carMove");
    Frames(2, DT);
    // Pause and Play return how many tweens changed state, not how many matched, so a repeated
    // pause gives 0.
    EXPECT_EQ(Tweens::Pause("carMove"), 1);
    EXPECT_EQ(Tweens::Pause("carMove"), 0); // already paused
    EXPECT_TRUE(Tweens::IsTweening("carMove"));
    // The second argument narrows the question to tweens that are playing; a paused one still
    // exists but does not count.
    EXPECT_FALSE(Tweens::IsTweening("carMove", true));
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    Frames(4, DT);
    // Paused time is not made up later: two frames give 2.5, the four paused ones add nothing, and
    // two more give 5.
    EXPECT_EQ(t->position().x, 2.5f);
    EXPECT_EQ(Tweens::Play("carMove"), 1);
    Frames(2, DT);
    EXPECT_EQ(t->position().x, 5.0f);
    Tweens::PauseAll();
    Frame(DT);
    EXPECT_EQ(t->position().x, 5.0f);
    Tweens::PlayAll();
    Frame(DT);
    EXPECT_EQ(t->position().x, 6.25f);
}

TEST_F(TweenCore, DestroyedTargetKillsTheTweenSilently) {
    engine::Transform* t = Make("doomed");
    engine::Transform* other = Make("other");
    bool anyCallback = false;
    auto tw = Tweens::DoMove(t, {5, 0, 0}, 1.0f);
    tw->OnUpdate([&] { anyCallback = true; });
    Frame(DT);
    // The hook ran while the target was alive, so the flag is cleared to make it record only what
    // happens after the destruction.
    anyCallback = false;
    tw->OnComplete([&] { anyCallback = true; }).OnKill([&] { anyCallback = true; });
    scene->DestroyImmediate(t->gameObject());
    // A healthy tween beside the dead one shows that dropping the dead one does not end the pass
    // or take others with it.
    auto second = Tweens::DoScale(other, 2.0f, 1.0f);
    Frames(3, DT); // under ASan: any touch of the dead transform fails here
    EXPECT_FALSE(tw->IsActive());
    EXPECT_FALSE(anyCallback);
    EXPECT_TRUE(second->IsActive());
    // Kill and Complete on the dead tween, and by the dead target, do nothing.
    tw->Complete();
    tw->Kill(true);
    EXPECT_FALSE(anyCallback);
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenCore, TheEndWatchRunsOnceForEveryWayOfDying) {
    // Ends by completing, by a kill, by a destroyed target while paused, and by the manager's reset.
    int watched[4] = {0, 0, 0, 0};
    auto done = Tweens::DoMove(Make("a"), {1, 0, 0}, 0.25f);
    done->SetEndWatch([&] { ++watched[0]; });
    auto killed = Tweens::DoMove(Make("b"), {1, 0, 0}, 1.0f);
    killed->SetEndWatch([&] { ++watched[1]; });
    engine::Transform* doomed = Make("c");
    auto paused = Tweens::DoMove(doomed, {1, 0, 0}, 1.0f);
    bool pausedCallback = false;
    // The end watch differs from the kill hook: it must run even when a destroyed target ends the
    // tween silently, and also while the tween is paused, when it takes no steps.
    paused->SetEndWatch([&] { ++watched[2]; }).OnKill([&] { pausedCallback = true; });
    paused->Pause();
    auto left = Tweens::DoMove(Make("d"), {1, 0, 0}, 5.0f);
    left->SetEndWatch([&] { ++watched[3]; });
    // The first tween lasts 0.25 s and so ends by itself within these frames, leaving the other
    // three alive.
    Frames(3, DT);
    killed->Kill();
    scene->DestroyImmediate(doomed->gameObject());
    Frame(DT);
    EXPECT_FALSE(paused->IsActive()) << "a paused tween dies with its target too";
    EXPECT_FALSE(pausedCallback);
    Tweens::Reset();
    // Reset comes after three of them have already ended, so a count of 2 would show a second
    // notice for one tween.
    for (int w : watched)
        EXPECT_EQ(w, 1);
}

TEST_F(TweenCore, TargetDestroyedAtTheEndOfTheFrameDiesBeforeTheNextStep) {
    engine::Transform* t = Make("doomed");
    auto tw = Tweens::DoMove(t, {5, 0, 0}, 1.0f);
    Frame(DT);
    scene->Destroy(t->gameObject()); // deferred to the end of the next frame
    // The object goes away at the end of the first of these frames, so the following pass has to
    // drop the tween instead of stepping it.
    Frames(3, DT);
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(TweenCore, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    engine::Transform* scaled = Make("scaled");
    engine::Transform* real = Make("real");
    Tweens::DoMoveX(scaled, 1.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so the global time scale does not reach it.
    Tweens::DoMoveX(real, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    Frames(4, DT);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_EQ(real->position().x, 0.5f);
    // At scale 2 one frame is worth 0.25 s of scaled time, while the real-time tween goes from 0.5
    // to 0.625 as before.
    engine::Time::SetTimeScale(2.0f);
    Frame(DT);
    EXPECT_EQ(scaled->position().x, 0.25f);
    EXPECT_EQ(real->position().x, 0.625f);
}

TEST_F(TweenCore, PerTweenTimeScaleSpeedsItUp) {
    float v = 0.0f;
    Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        .SetTimeScale(2.0f);
    Frame(DT);
    // One frame of 0.125 s at double speed covers a quarter of the one-second tween.
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenCore, CallbacksRunInOrderOncePerEvent) {
    std::vector<std::string> calls;
    float v = 0.0f;
    auto tw = Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f);
    tw->SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // Two loops of 0.25 s take four frames. The two extra frames show that nothing is reported
    // after the kill hook.
    Frames(6, DT);
    const std::vector<std::string> expected = {"start",  "update", "update",   "step", "update",
                                               "update", "step",   "complete", "kill"};
    EXPECT_EQ(calls, expected);
}

TEST_F(TweenCore, CallbacksMayKillAndCreateTweensDuringThePass) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    engine::Transform* c = Make("c");
    engine::Transform* d = Make("d");
    auto victim = Tweens::DoMoveX(b, 10.0f, 1.0f);
    victim->SetId("victim");
    std::shared_ptr<engine::Tween> spawned;
    auto killer = Tweens::DoMoveX(a, 1.0f, 0.25f);
    // The killer lasts two frames, so this runs in the middle of the second pass, while the
    // manager is walking its tweens. It ends another tween, tries to end itself, and adds a new
    // one.
    killer->SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Kill("victim");
        Tweens::Kill(a); // itself, while completing
        spawned = Tweens::DoMoveX(c, 1.0f, 0.25f);
        spawned->SetEase(Ease::Linear);
    });
    // The killer's own handle kills itself from its update hook too.
    auto selfKiller = Tweens::DoMoveX(d, 5.0f, 1.0f);
    // A raw pointer is enough, since the hook belongs to the tween it points to; a shared_ptr
    // would keep the tween alive through its own hook.
    selfKiller->OnUpdate([t = selfKiller.get()] { t->Kill(); });
    Frames(2, DT);
    EXPECT_FALSE(victim->IsActive());
    EXPECT_FALSE(selfKiller->IsActive());
    ASSERT_TRUE(spawned);
    EXPECT_EQ(c->position().x, 0.0f); // a new tween takes its first step in the next pass
    // The spawned tween needs two frames of its own, counted from the pass after the one that
    // created it.
    Frames(2, DT);
    EXPECT_EQ(c->position().x, 1.0f);
}

TEST_F(TweenCore, KillAllWithCompleteFromInsideACallbackIsSafe) {
    engine::Transform* a = Make("a");
    int completes = 0;
    for (int i = 0; i < 5; ++i)
        Tweens::DoMoveX(a, 1.0f, 1.0f)->OnComplete([&] {
            ++completes;
            Tweens::KillAll(true);
        });
    // This one ends in the first frame and sets off the rest: its KillAll completes the other
    // five, and each of those calls KillAll again from inside. A tween already being completed
    // must be passed over, or the count would exceed 5 or the calls never return.
    Tweens::DoMoveY(a, 1.0f, 0.125f)->OnComplete([] { Tweens::KillAll(true); });
    Frame(DT);
    EXPECT_EQ(completes, 5);
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(a->position(), glm::vec3(1, 1, 0));
}

TEST_F(TweenCore, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    float v = 0.0f;
    bool completed = false;
    Tweens::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
        ->OnUpdate([] { throw std::runtime_error("boom"); })
        .OnComplete([&] { completed = true; });
    Frames(2, DT);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Logged(engine::LogType::Exception, "boom"));
}

TEST_F(TweenCore, HandlesStaySafeAfterTheTweenEndedAndAfterReset) {
    engine::Transform* t = Make("box");
    auto tw = Tweens::DoMoveX(t, 1.0f, 0.125f);
    Frame(DT);
    ASSERT_FALSE(tw->IsActive());
    // From here each call works on an ended tween: it cannot be resumed, found by a new id, or
    // made to run a hook added late.
    tw->Pause();
    tw->Play();
    tw->SetId("late").OnComplete([] { FAIL(); });
    EXPECT_FALSE(tw->IsPlaying());
    EXPECT_FALSE(Tweens::IsTweening("late"));
    auto held = Tweens::DoMoveX(t, 2.0f, 1.0f);
    // Reset ends the held tween where it is, without completing it, so x stays at 1 and does not
    // become 2.
    Tweens::Reset();
    EXPECT_FALSE(held->IsActive());
    Frame(DT);
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenCore, NullTargetGivesAnEndedTween) {
    auto tw = Tweens::DoMove(nullptr, {1, 1, 1}, 1.0f);
    // A null target still yields a usable handle, so callers can chain setters without a check,
    // but the tween is never active.
    ASSERT_TRUE(tw);
    EXPECT_FALSE(tw->IsActive());
    tw->SetEase(Ease::Linear).Kill(true);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenCore, AClearedPlayerLoopStartsANewRunWithoutTheOldTweens) {
    engine::Transform* t = Make("box");
    bool oldCallback = false;
    {
        // An old run's tween writing into a value that is gone once that run ends.
        auto value = std::make_shared<float>(0.0f);
        // The getter and setter dereference the lock without a test, so a single step of the old
        // tween after the value has gone would hit a null pointer. That makes any leftover
        // stepping visible.
        std::weak_ptr<float> watch = value;
        auto old = Tweens::DoFloat([watch] { return *watch.lock(); }, [watch](float v) { *watch.lock() = v; },
                                   1.0f, 1.0f);
        old->OnKill([&] { oldCallback = true; });
        Frame(DT);
    }
    engine::PlayerLoop::ClearHooks();
    Tweens::DoMoveY(t, 1.0f, 0.25f)->SetEase(Ease::Linear); // registers the pass again
    Frames(2, DT);
    EXPECT_EQ(t->position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(Tweens::TotalActive(), 0);
    // The old tween is dropped without its kill hook, whose code could belong to a run that is
    // over.
    EXPECT_FALSE(oldCallback);
}

TEST_F(TweenCore, DelayedCallFiresOnceOnRealTimeByDefault) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // The calls add 1, 10 and 100, so the total tells which of them fired. The false argument ties
    // this one to scaled time, which stands still below, so only the first can fire by itself.
    auto scaled = Tweens::DelayedCall(
        0.5f, [&] { calls += 10; }, false);
    engine::Time::SetTimeScale(0.0f);
    Frames(3, DT);
    EXPECT_EQ(calls, 0);
    Frame(DT);
    EXPECT_EQ(calls, 1);
    Frames(10, DT);
    EXPECT_EQ(calls, 1);
    // Killed before it fires: nothing, unless with complete.
    scaled->Kill(true);
    EXPECT_EQ(calls, 11);
    auto dropped = Tweens::DelayedCall(0.25f, [&] { calls += 100; });
    // A plain kill drops the pending call. Four frames are twice its delay, so it would have shown
    // by then.
    dropped->Kill();
    Frames(4, DT);
    EXPECT_EQ(calls, 11);
}

TEST_F(TweenCore, RelativeMoveAddsToTheStart) {
    engine::Transform* t = Make("box", {1, 1, 1});
    // With SetRelative the vector is an offset: (1, 1, 1) plus (2, 0, 0) ends at (3, 1, 1).
    Tweens::DoMove(t, {2, 0, 0}, 0.25f)->SetRelative();
    Frames(2, DT);
    EXPECT_EQ(t->position(), glm::vec3(3, 1, 1));
}

TEST_F(TweenCore, IntRoundsAndFadeKeepsTheColourChannels) {
    int score = 0;
    engine::Color colour{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::DoInt([&] { return score; }, [&](int v) { score = v; }, 10, 1.0f)->SetEase(Ease::Linear);
    Tweens::DoFade([&] { return colour; }, [&](const engine::Color& c) { colour = c; }, 0.0f, 1.0f)
        ->SetEase(Ease::Linear);
    Frames(3, DT); // 0.375 s
    // At 0.375 the exact value is 3.75, so 4 shows rounding where cutting off would give 3.
    EXPECT_EQ(score, 4);
    // Alpha falls from 1 to 0, leaving 1 - 0.375 = 0.625, while red keeps its value.
    EXPECT_FLOAT_EQ(colour.a, 0.625f);
    EXPECT_FLOAT_EQ(colour.r, 0.2f);
    Frames(5, DT);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(colour.a, 0.0f);
}

TEST_F(TweenCore, RotateFastTakesTheShortWayAndBeyond360Spins) {
    engine::Transform* fast = Make("fast");
    engine::Transform* spin = Make("spin");
    fast->SetEulerAngles({0, 0, 350});
    // The short way from 350 to 10 is 20 degrees upwards: half of it reaches 360, seen as 0, and
    // at 0.625 it is at 362.5, seen as 2.5.
    Tweens::DoRotate(fast, {0, 0, 10}, 1.0f)->SetEase(Ease::Linear);
    Tweens::DoRotate(spin, {0, 0, 720}, 1.0f, engine::RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Frames(4, DT);
    EXPECT_TRUE(SameAngle(fast->eulerAngles().z, 0.0f)); // through 0, not back round through 180
    EXPECT_TRUE(SameAngle(spin->eulerAngles().z, 0.0f)); // half way: one full turn
    Frame(DT);
    EXPECT_TRUE(SameAngle(fast->eulerAngles().z, 2.5f));
    // At 0.625 of 720 the turn is 450 degrees, seen as 90. The check at half way alone could not
    // tell a full turn from no turn.
    EXPECT_TRUE(SameAngle(spin->eulerAngles().z, 90.0f));
    Frames(3, DT);
    EXPECT_TRUE(SameAngle(fast->eulerAngles().z, 10.0f));
}

TEST_F(TweenCore, JumpLandsOnTheEndAfterRisingByItsPower) {
    engine::Transform* t = Make("icon");
    // One jump of power 1.5 peaks halfway along, at x 2 and y 1.5, and comes back down to the end
    // height.
    Tweens::DoJump(t, {4, 0, 0}, 1.5f, 1, 1.0f)->SetEase(Ease::Linear);
    Frames(4, DT);
    EXPECT_FLOAT_EQ(t->position().x, 2.0f);
    EXPECT_FLOAT_EQ(t->position().y, 1.5f);
    Frames(4, DT);
    EXPECT_EQ(t->position(), glm::vec3(4, 0, 0));
}

TEST_F(TweenCore, PunchAndShakeReturnToWhereTheyStarted) {
    // A fixed seed makes random offsets drawn from this generator repeat from run to run.
    engine::Random::InitState(3);
    engine::Transform* punched = Make("punched", {1, 2, 3});
    engine::Transform* shaken = Make("shaken", {-1, 0, 0});
    engine::Transform* twisted = Make("twisted");
    Tweens::DoPunchPosition(punched, {0, 1, 0}, 0.5f);
    Tweens::DoShakePosition(shaken, 0.5f, 0.2f);
    Tweens::DoPunchRotation(twisted, {0, 0, 30}, 0.5f, 10, 1.0f);
    bool moved = false;
    float maxShake = 0.0f;
    // Four steps of 0.1 s stay inside the 0.5 s effects, so the samples are taken while they are
    // moving. Without them, tweens that did nothing at all would pass the return checks below.
    for (int i = 0; i < 4; ++i) {
        Frame(0.1);
        moved = moved || punched->position() != glm::vec3(1, 2, 3);
        maxShake = std::max(maxShake, glm::length(shaken->position() - glm::vec3(-1, 0, 0)));
        EXPECT_EQ(shaken->position().z, 0.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(maxShake, 0.0f);
    // The offset may reach the strength 0.2 but not pass it; the small extra allows for float
    // error in the subtraction and the length.
    EXPECT_LE(maxShake, 0.2f + 1e-5f);
    // Two more steps reach 0.6 s, past the end, where the positions must be restored exactly and
    // not just closely.
    Frames(2, 0.1);
    EXPECT_EQ(punched->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(shaken->position(), glm::vec3(-1, 0, 0));
    EXPECT_NEAR(glm::angle(twisted->rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

} // namespace
} // namespace enginetest
