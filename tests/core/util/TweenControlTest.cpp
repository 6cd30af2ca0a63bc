/*
 * Drives the tween registry frame by frame and checks what it files under each transform, in one
 * map for tweeners and another for tweens. Tweens enter through calls such as Move, Jump or
 * DelayCall and leave when they complete, are killed or lose their target. A frame of DT is an
 * eighth of a second, so Frames(4, DT) is half a second. Tweens made directly through
 * engine::Tweens serve as the contrast: the registry must not touch them.
 */
#include "core/util/TweenControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tests/engine/TweenFixture.h"

namespace {

using Zarvo::TweenControl;
using Zarvo::TweenExtension;
using Ease = TweenControl::EaseType;

class TweenControlTest : public enginetest::TweenFixture {
protected:
    // Asked for anew on each call, because Init puts another registry in place.
    TweenControl& registry() { return TweenControl::GetInstance(); }
    // Entries of both maps, and tweens filed.
    size_t Entries() { return registry().TweenerEntryCount() + registry().TweenEntryCount(); }
};

// Move is filed as a tweener, Jump and DelayCall as tweens, which gives the counts of 1 and 2. The
// kill comes after a quarter of a second, before the half-second call is due; the ten frames after
// it would be enough for everything filed under the car to finish, had it survived.
TEST_F(TweenControlTest, KillAllTweenTransKillsBothMapsAndOnlyWhatWasFiled) {
    engine::Transform* car = Make("car");
    engine::Transform* other = Make("other");
    int moved = 0;
    int called = 0;
    registry().Move(
        car, {4, 0, 0}, 1.0f, [&] { ++moved; }, Ease::Linear, 0.0f);
    registry().Jump(car, {0, 0, 4}, 1.0f, 1, 1.0f, false, nullptr, Ease::Linear, 0.0f);
    registry().DelayCall(
        car, 0.5f, [&] { ++called; }, nullptr, false);
    registry().Move(other, {1, 0, 0}, 1.0f, nullptr, Ease::Linear, 0.0f);
    // A tween made outside the registry on the same transform is not the registry's to kill.
    auto loose = engine::Tweens::DoScale(car, 2.0f, 1.0f);
    ASSERT_EQ(registry().GetTweener(car).size(), 1u);
    ASSERT_EQ(registry().GetTween(car).size(), 2u);
    Frames(2, DT);

    registry().KillAllTweenTrans(car, false);
    EXPECT_TRUE(registry().GetTweener(car).empty());
    EXPECT_TRUE(registry().GetTween(car).empty());
    EXPECT_EQ(registry().GetTweener(other).size(), 1u);
    EXPECT_TRUE(loose->IsActive());
    const glm::vec3 stopped = car->position();
    Frames(10, DT);
    EXPECT_EQ(car->position(), stopped) << "nothing filed under the car runs on";
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(other->position(), glm::vec3(1, 0, 0));

    // With complete: the move lands and its callback runs; on a transform with no entry nothing happens.
    registry().Move(
        car, {9, 0, 0}, 1.0f, [&] { ++moved; }, Ease::Linear, 0.0f);
    registry().KillAllTweenTrans(car, true);
    // No frame runs between the kill and this check: completing moves the target and calls back
    // within the call itself.
    EXPECT_EQ(car->position(), glm::vec3(9, 0, 0));
    EXPECT_EQ(moved, 1);
    // Made outside the registry on a transform that was filed before, so a kill by target alone
    // would wrongly take it along.
    auto untouched = engine::Tweens::DoMove(other, {5, 5, 5}, 1.0f);
    registry().KillAllTweenTrans(other, false); // its entry has ended by now
    EXPECT_TRUE(untouched->IsActive());
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(TweenControlTest, ADelayCallKilledEarlyCallsNothingUnlessCompleted) {
    engine::Transform* slot = Make("slot");
    int action = 0;
    int done = 0;
    registry().DelayCall(
        slot, 1.0f, [&] { ++action; }, [&] { ++done; }, false);
    Frames(4, DT);
    // Half a second into a delay of one second. The 20 frames after it run well past the due time,
    // so a call that survived would show.
    registry().KillDelayCall(slot, false);
    Frames(20, DT);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Entries(), 0u);

    registry().DelayCall(
        slot, 1.0f, [&] { ++action; }, [&] { ++done; }, false);
    // With true, the call and its completion both run at once, although no frame has passed since
    // it was filed.
    registry().KillTween(slot, true);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(done, 1);

    // Left alone it fires once, then leaves its entry.
    registry().DelayCall(
        slot, 0.25f, [&] { ++action; }, nullptr, true);
    EXPECT_EQ(registry().TweenEntryCount(), 1u);
    // Three eighths of a second against a delay of a quarter: enough to fire once and for the
    // entry to go.
    Frames(3, DT);
    EXPECT_EQ(action, 2);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(TweenControlTest, AShakeOfAnUnknownTypeBuildsAndFilesNothing) {
    engine::Transform* t = Make("t");
    for (int type : {0, 1, 2}) {
        EXPECT_NE(registry().Shake(t, 0.5f, 1.0f, 10, static_cast<TweenControl::ShakeType>(type), 90.0f,
                                   false, true, nullptr, Ease::Linear, 0.0f),
                  nullptr);
    }
    EXPECT_EQ(registry().GetTweener(t).size(), 3u);
    registry().KillTweener(t, false);
    // Counted after the kill, so that an unknown type which built a tween without filing it would
    // still show as a difference.
    const int active = engine::Tweens::TotalActive();
    EXPECT_EQ(registry().Shake(t, 0.5f, 1.0f, 10, static_cast<TweenControl::ShakeType>(3), 90.0f, false, true,
                               nullptr, Ease::Linear, 0.0f),
              nullptr);
    EXPECT_EQ(engine::Tweens::TotalActive(), active);
    EXPECT_EQ(Entries(), 0u);
}

// Tweeners, delayed calls and paused tweens all have to go with the object. The last 40 frames are
// five seconds, longer than the delay of three, so a call left behind would run and fail the test.
TEST_F(TweenControlTest, ADestroyedTargetLeavesNoEntry) {
    engine::Transform* piece = Make("piece");
    registry().Move(piece, {1, 0, 0}, 5.0f, nullptr, Ease::Linear, 0.0f);
    registry().LocalRotateLoop(piece, 90.0f, 1.0f, 1.0f, engine::Ease::Linear, 0.0f);
    registry().DelayCall(
        piece, 3.0f, [] { ADD_FAILURE() << "the call of a destroyed object ran"; }, nullptr, false);
    registry().HightLight(piece->gameObject(), 1.0f, 1.2f, 0.2f, true, 2.0f, 1.0f, nullptr);
    registry().PauseTweener(piece); // paused tweens go with their target too
    // Four calls but five tweens: one call may file more than one.
    EXPECT_EQ(registry().FiledCount(), 5u);
    scene->Destroy(piece->gameObject());
    Frames(2, DT);
    EXPECT_EQ(Entries(), 0u);
    EXPECT_EQ(registry().FiledCount(), 0u);
    Frames(40, DT);
}

TEST_F(TweenControlTest, LoopFormsFileOneTweenAndTurnOn) {
    engine::Transform* wheel = Make("wheel");
    engine::Transform* coin = Make("coin");
    engine::Transform* box = Make("box");
    registry().LocalRotateLoop(wheel, 90.0f, 0.5f, 1.0f, engine::Ease::Linear, 0.0f);
    registry().Flip(coin, TweenControl::NameAxis::numY, 1, 0.5f, true, nullptr, Ease::Linear, 0.0f);
    registry().PunchPosition(box, {0, 2, 0}, 0.25f);
    Frames(3, DT); // three eighths of a second: 67.5 degrees
    // 90 degrees each half second is 180 a second, and 0.375 x 180 = 67.5.
    EXPECT_NEAR(wheel->localEulerAngles().z, 67.5f, 0.01f);
    Frames(13, DT); // two seconds: four turns of 90 degrees and a whole flip per half second
    // The absolute value is needed because after full turns the quaternion may be the negative of
    // the identity, which is the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(wheel->localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
    EXPECT_NEAR(box->position().y, 0.0f, 1e-5f) << "back home after every out-and-back";
    Frames(1, DT); // past a loop boundary the turn goes on from where it was, with no jump back
    // 17 frames are 2.125 seconds, or 382.5 degrees, which is 22.5 past a full turn.
    EXPECT_NEAR(wheel->localEulerAngles().z, 22.5f, 0.01f);
    EXPECT_EQ(registry().GetTweener(wheel).size(), 1u);
    EXPECT_EQ(registry().GetTweener(coin).size(), 1u);
    EXPECT_EQ(registry().GetTweener(box).size(), 1u);
    EXPECT_EQ(registry().FiledCount(), 3u);
    registry().KillTweener(wheel, false);
    registry().KillTweener(coin, false);
    registry().KillTweener(box, false);
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

// Four paused frames must not count towards the duration. After that, half a second at scale 2
// covers the whole one-second move. The callback given to PlayTweener takes the place of the one
// given to Move, so first stays 0.
TEST_F(TweenControlTest, PauseResumeRetimeAndReplaceTheCompletion) {
    engine::Transform* t = Make("t");
    int first = 0;
    int second = 0;
    registry().Move(
        t, {2, 0, 0}, 1.0f, [&] { ++first; }, Ease::Linear, 0.0f);
    registry().PauseTweener(t);
    Frames(4, DT);
    EXPECT_EQ(t->position().x, 0.0f);
    registry().PlayTweener(t, [&] { ++second; });
    registry().SetTimeScaleTrans(t, 2.0f);
    Frames(4, DT); // half a second at double speed
    EXPECT_EQ(t->position().x, 2.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Entries(), 0u) << "a completed tween leaves its entry";
}

TEST_F(TweenControlTest, LocalRotateFastSetsTheCallbackOnlyWhenGiven) {
    engine::Transform* t = Make("t");
    int calls = 0;
    // The case without a callback has to run to its end as well; its angle is checked below.
    registry().LocalRotateFast(t, {0, 0, 90}, 0.25f, nullptr, Ease::Linear, 0.0f);
    registry().LocalRotateFast(
        Make("u"), {0, 0, 90}, 0.25f, [&] { ++calls; }, Ease::Linear, 0.0f);
    Frames(4, DT);
    EXPECT_NEAR(t->eulerAngles().z, 90.0f, 0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenControlTest, InitStartsAnEmptyRegistry) {
    engine::Transform* t = Make("t");
    registry().Move(t, {1, 0, 0}, 1.0f, nullptr, Ease::Linear, 0.0f);
    TweenControl& fresh = TweenControl::Init();
    EXPECT_EQ(&fresh, &TweenControl::GetInstance());
    EXPECT_EQ(fresh.FiledCount(), 0u);
    // Replacing the registry does not stop the tweens it had filed: this one still reaches its
    // end, and its ending must not depend on the registry that is gone.
    Frames(10, DT); // the old registry's tween ends without a registry to tell
    EXPECT_EQ(t->position(), glm::vec3(1, 0, 0));
}

TEST(TweenExtension, CalcJumpVector) {
    // The point is the straight line from start to end plus an arc along the direction of up,
    // whose length does not count. In the fourth case a quarter of the way gives (1, 1, 2), and
    // the arc adds 3 in x: height 4 times 0.75, which fits 4t(1 - t). That factor is 0 at both
    // ends and 1 in the middle.
    const struct {
        glm::vec3 from, to;
        float t;
        glm::vec3 up;
        float height;
        glm::vec3 point;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 0}, 0.5f, {0, 2, 0}, 1.0f, {1, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, 0.0f, {0, 2, 0}, 1.0f, {0, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, 1.0f, {0, 2, 0}, 1.0f, {2, 0, 0}},
        {{1, 1, 1}, {1, 1, 5}, 0.25f, {3, 0, 0}, 4.0f, {4, 1, 2}},
        {{0, 0, 0}, {2, 0, 0}, 0.5f, {0, 0.000001f, 0}, 1.0f, {1, 0, 0}}, // no direction: no arc
    };
    for (const auto& c : cases) {
        const glm::vec3 p = TweenExtension::CalcJumpVector(c.from, c.to, c.t, c.up, c.height);
        EXPECT_NEAR(glm::distance(p, c.point), 0.0f, 1e-5f) << c.t;
    }
}

TEST_F(TweenControlTest, VectorJumpArcsToItsEndUnfiled) {
    engine::Transform* t = Make("t", {0, 0, 0});
    auto jump = TweenExtension::DOVectorJump(t, {2, 0, 0}, {0, 1, 0}, 1.0f, 1.0f);
    // Linear easing makes half the time half the way, so the check after four frames falls on the
    // top of the arc.
    jump->SetEase(engine::Ease::Linear);
    Frames(4, DT);
    EXPECT_NEAR(glm::distance(t->position(), glm::vec3(1, 1, 0)), 0.0f, 1e-5f);
    Frames(4, DT);
    EXPECT_EQ(t->position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(Entries(), 0u);
}

} // namespace
