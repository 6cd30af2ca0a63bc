/*
 * Steps tween sequences through simulated frames and checks positions, callback logs and active
 * state at chosen times. Tests nest tweens, intervals and callbacks in a sequence, advance the
 * clock with Frames, and compare the result with a timeline worked out by hand. DT is an eighth of
 * a second, which float holds exactly, so linear values can be compared with EXPECT_EQ. A sequence
 * has to be complete before its first frame, because later additions are refused.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace enginetest {
namespace {

using TweenSequence = TweenFixture;

// A linear tween that notes its start and end in log.
std::shared_ptr<engine::Tween> Noted(std::shared_ptr<engine::Tween> t, std::vector<std::string>& log,
                                     const std::string& name) {
    // The setters return a reference while Append takes a shared_ptr, so the pointer itself is
    // handed back. The log is held by reference and must outlive the tween; the name is copied
    // because callers pass temporaries.
    t->SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(name + ".start"); })
        .OnComplete([&log, name] { log.push_back(name + ".done"); });
    return t;
}

// Timeline in seconds: A runs 0 to 1, B joins it from 0 to 0.5, C follows from 1 to 1.5, and D is
// inserted from 0.25 to 0.75. The end callback lands at 1.5, so the inserts do not lengthen the
// whole.
TEST_F(TweenSequence, AppendJoinInsertAndCallbacksRunOnTheirTimes) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    engine::Transform* c = Make("c");
    std::vector<std::string> log;
    auto seq = Tweens::CreateSequence();
    seq->Append(Noted(Tweens::DoMoveX(a, 1.0f, 1.0f), log, "A"))
        .Join(Noted(Tweens::DoMoveY(a, 2.0f, 0.5f), log, "B"))
        .Append(Noted(Tweens::DoMoveX(b, 4.0f, 0.5f), log, "C"))
        .Insert(0.25f, Noted(Tweens::DoScale(c, 2.0f, 0.5f), log, "D"))
        .AppendCallback([&] { log.push_back("cbEnd"); })
        .InsertCallback(0.5f, [&] { log.push_back("cbHalf"); })
        .InsertCallback(0.0f, [&] { log.push_back("cbZero"); });
    seq->OnComplete([&] { log.push_back("seq.done"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    EXPECT_EQ(Tweens::TotalActive(), 1); // the nested tweens run only inside the sequence

    Frames(6, DT); // 0.75 s
    // A is three quarters through its one second, while B has finished and keeps y at 2.
    EXPECT_EQ(a->position(), glm::vec3(0.75f, 2.0f, 0.0f));
    EXPECT_EQ(c->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(b->position().x, 0.0f);
    b->SetPosition({2, 0, 0}); // C reads its start when the timeline reaches it
    Frames(4, DT);             // 1.25 s
    // C runs from the moved start 2 to 4, so halfway through it is at 3; a start read when the
    // sequence was built would give 2.
    EXPECT_EQ(b->position().x, 3.0f);
    Frames(2, DT);
    EXPECT_EQ(b->position().x, 4.0f);
    // Where two events share a time, the one added first comes first here: A and B start before
    // cbZero at 0, B ends before cbHalf at 0.5, and A ends before C starts at 1.
    const std::vector<std::string> expected = {"A.start", "B.start", "cbZero", "D.start",
                                               "B.done",  "cbHalf",  "D.done", "A.done",
                                               "C.start", "C.done",  "cbEnd",  "seq.done"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenSequence, PrependAndIntervalsShiftTheTimeline) {
    engine::Transform* a = Make("a");
    std::vector<std::string> log;
    // Each prepend pushes everything already present later: the interval moves A to 0.25, then B
    // moves it to 0.5. The result is B from 0 to 0.25, a gap to 0.5, and A from 0.5 to 1.
    auto seq = Tweens::CreateSequence();
    seq->Append(Noted(Tweens::DoMoveX(a, 1.0f, 0.5f), log, "A"))
        .PrependInterval(0.25f)
        .Prepend(Noted(Tweens::DoMoveY(a, 1.0f, 0.25f), log, "B"))
        .PrependCallback([&] { log.push_back("first"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    Frames(4, DT); // 0.5 s: B is done, A just starts
    EXPECT_EQ(a->position(), glm::vec3(0.0f, 1.0f, 0.0f));
    const std::vector<std::string> expected = {"first", "B.start", "B.done", "A.start"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenSequence, YoyoLoopsPlayTheTimelineBackwards) {
    engine::Transform* a = Make("a");
    int calls = 0;
    auto seq = Tweens::CreateSequence();
    // SetEase gives back a plain reference, so shared_from_this recovers the shared_ptr that
    // Append needs.
    seq->Append(Tweens::DoMoveX(a, 1.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
        .AppendInterval(0.5f)
        .InsertCallback(0.25f, [&] { ++calls; });
    // One pass lasts 1 s, so on the way back a total time t stands at 2 - t on the timeline: 1.25
    // s is 0.75, inside the interval, and 1.75 s is 0.25, where x is halfway again.
    seq->SetLoops(2, LoopType::Yoyo);
    Frames(2, DT);
    EXPECT_EQ(a->position().x, 0.5f);
    Frames(8, DT); // 1.25 s: going back, still in the interval
    EXPECT_EQ(a->position().x, 1.0f);
    Frames(4, DT); // 1.75 s
    EXPECT_EQ(a->position().x, 0.5f);
    Frames(2, DT);
    EXPECT_EQ(a->position().x, 0.0f);
    EXPECT_EQ(calls, 2); // once each way
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenSequence, RestartLoopsReplayCallbacksFromTheSameStart) {
    engine::Transform* a = Make("a", {1, 0, 0});
    int calls = 0;
    auto seq = Tweens::CreateSequence();
    seq->AppendCallback([&] { ++calls; })
        .Append(Tweens::DoMoveX(a, 2.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this());
    seq->SetLoops(3);
    Frames(5, DT); // 0.625: a quarter into the second loop
    EXPECT_EQ(calls, 2);
    // The second loop runs again from 1 to 2, so a quarter gives 1.25. Reading the start afresh
    // would begin at 2 and never move.
    EXPECT_EQ(a->position().x, 1.25f);
    Frames(7, DT);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a->position().x, 2.0f);
}

TEST_F(TweenSequence, KillWithCompleteRunsWhatIsLeftInOrder) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    std::vector<std::string> log;
    auto seq = Tweens::CreateSequence();
    seq->Append(Noted(Tweens::DoMoveX(a, 3.0f, 1.0f), log, "A"))
        .AppendCallback([&] { log.push_back("call"); })
        .Append(Noted(Tweens::DoMoveX(b, 5.0f, 1.0f), log, "B"));
    seq->SetId("hit").OnComplete([&] { log.push_back("seq.done"); });
    Frames(2, DT);
    // Only 0.25 s has passed, so A is midway and B has not begun. Completing still gives B its
    // start before its end and runs the callback between the two tweens.
    EXPECT_EQ(Tweens::Kill("hit", true), 1);
    EXPECT_EQ(a->position().x, 3.0f);
    EXPECT_EQ(b->position().x, 5.0f);
    const std::vector<std::string> expected = {"A.start", "A.done", "call", "B.start", "B.done", "seq.done"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenSequence, KillWithoutCompleteSkipsTheRest) {
    engine::Transform* a = Make("a");
    int calls = 0;
    // The returned handle takes a target like any other tween, so the pending call can be
    // cancelled by target. The later frames bring the total to 1.5 s, well past the 1 s at which
    // it would have fired.
    auto seq = Tweens::DelayedCall(
        1.0f, [&] { ++calls; }, false);
    seq->SetTarget(a);
    Frames(2, DT);
    EXPECT_EQ(Tweens::Kill(a), 1);
    Frames(10, DT);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenSequence, ANestedTweenWhoseTargetDiesDropsOutAndTheRestGoesOn) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b");
    bool done = false;
    auto seq = Tweens::CreateSequence();
    seq->Append(Tweens::DoMoveX(a, 1.0f, 0.5f))
        .Append(Tweens::DoMoveX(b, 1.0f, 0.5f))
        .Join(Tweens::DoMoveY(a, 1.0f, 0.5f))
        .AppendCallback([&] { done = true; });
    Frames(2, DT);
    // At 0.25 s the tween on b has not started yet. Its slot from 0.5 to 1 still holds the joined
    // move on a, which must finish, and the closing callback must run at 1 s.
    scene->DestroyImmediate(b->gameObject());
    Frames(6, DT); // under ASan: a step on the dead transform fails here
    EXPECT_TRUE(done);
    EXPECT_EQ(a->position(), glm::vec3(1, 1, 0));
}

TEST_F(TweenSequence, ASequenceWithATargetDiesWithItSilently) {
    engine::Transform* a = Make("a");
    bool any = false;
    auto seq = Tweens::CreateSequence();
    seq->AppendInterval(0.5f).AppendCallback([&] { any = true; });
    // The kill hook sets the same flag as the callback, so one check shows that neither ran.
    seq->SetTarget(a).OnKill([&] { any = true; });
    Frame(DT);
    scene->DestroyImmediate(a->gameObject());
    Frames(8, DT);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(any);
}

TEST_F(TweenSequence, NestedTweensAreNotControlledOnTheirOwn) {
    engine::Transform* a = Make("a");
    auto inner = Tweens::DoMoveX(a, 1.0f, 1.0f);
    inner->SetId("inner").SetEase(Ease::Linear);
    auto seq = Tweens::CreateSequence();
    seq->Append(inner);
    EXPECT_EQ(Tweens::Kill("inner"), 0);
    EXPECT_FALSE(Tweens::IsTweening("inner"));
    // Once nested, the tween ignores its own Pause and Kill, just as the lookups by id pass it
    // over. After 0.5 s the sequence has still carried it halfway.
    inner->Pause();
    inner->Kill();
    Frames(4, DT);
    EXPECT_EQ(a->position().x, 0.5f);
}

TEST_F(TweenSequence, RefusesStartedTweensSelfNestingAndLateAdds) {
    engine::Transform* a = Make("a");
    auto running = Tweens::DoMoveX(a, 1.0f, 1.0f);
    Frame(DT);
    auto outer = Tweens::CreateSequence();
    auto inner = Tweens::CreateSequence();
    outer->Append(running); // already started
    outer->Append(inner);
    inner->Append(outer); // would contain itself
    outer->Append(outer);
    // Only inner was accepted: the started tween and outer itself were turned away. Nesting outer
    // in inner would have closed a loop, so inner stays empty.
    EXPECT_EQ(outer->TweenCount(), 1u);
    EXPECT_EQ(inner->TweenCount(), 0u);
    Frame(DT);
    outer->AppendCallback([] {}); // started: refused
    EXPECT_EQ(outer->CallbackCount(), 0u);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Sequence"));
    // Being refused leaves the tween as it was, running on its own.
    EXPECT_TRUE(running->IsActive());
}

TEST_F(TweenSequence, ACallbackMayKillItsOwnSequence) {
    engine::Transform* a = Make("a");
    int after = 0;
    auto seq = Tweens::CreateSequence();
    std::weak_ptr<engine::Sequence> weak = seq;
    // The sequence owns this callback, so capturing a shared_ptr to it would form a cycle that
    // keeps both alive. Both callbacks and the tween are due at time 0, which shows that the kill
    // stops even work due in the same step.
    seq->AppendCallback([weak] {
           if (auto s = weak.lock()) s->Kill();
       })
        .AppendCallback([&] { ++after; })
        .Append(Tweens::DoMoveX(a, 1.0f, 0.5f));
    Frames(6, DT);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a->position().x, 0.0f);
    EXPECT_FALSE(seq->IsActive());
}

} // namespace
} // namespace enginetest
