/*
 * Checks waypoint paths at two levels: the curve geometry alone, then tweens that move an object
 * along it over simulated frames. Most tween tests record waypoint indexes from a callback into
 * local variables, which are checked once the frames have run. Lengths, durations and frame times
 * are chosen so that the moment a waypoint is reached can be worked out by hand. Two tests pause
 * or destroy from inside the callback, so what happens in the rest of that step matters.
 */
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/TweenPath.h"
#include "engine/Tweens.h"

using engine::Ease;
using engine::PathType;
using engine::Tweens;

namespace enginetest {
namespace {

using TweenPathFixture = TweenFixture;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_LE(glm::length(a - b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(TweenPath, CatmullRomPassesThroughEveryPointAndCurvesBetween) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    for (const bool closed : {false, true}) {
        const engine::TweenPath path(points, PathType::CatmullRom, closed, 10);
        for (size_t i = 0; i < points.size(); ++i)
            ExpectNear(path.PointAt(path.Fraction(i)), points[i]);
        // Half way along the first segment the curve is off the straight line between its ends.
        const float mid = 0.5f * path.Fraction(1);
        EXPECT_GT(glm::length(path.PointAt(mid) - glm::vec3(0.5f, 0.5f, 0.0f)), 0.01f);
        // A curve through the points must be longer than the straight lines between them: three of
        // length sqrt(2), and for the closed path sqrt(10) more from (3, 1) back to the start.
        EXPECT_GT(path.Length(), closed ? 3.0f * std::sqrt(2.0f) + std::sqrt(10.0f) : 3.0f * std::sqrt(2.0f));
    }
}

TEST(TweenPath, LinearPathIsWalkedAtConstantSpeed) {
    const engine::TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathType::Linear, false);
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    // The first leg is 1 of 4 units, hence 0.25; half way is 2 units, the whole first leg and 1
    // unit up the second.
    EXPECT_FLOAT_EQ(path.Fraction(1), 0.25f);
    ExpectNear(path.PointAt(0.5f), {1, 1, 0});
    ExpectNear(path.PointAt(2.0f), {1, 3, 0}); // clamped when open
    const engine::TweenPath closed({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, PathType::Linear, true);
    EXPECT_FLOAT_EQ(closed.Length(), 4.0f);
    ExpectNear(closed.PointAt(1.125f), {0.5f, 0, 0}); // wraps when closed
}

TEST_F(TweenPathFixture, WaypointsAreReportedInOrderWhenReached) {
    engine::Transform* car = Make("car");
    std::vector<std::pair<int, int>> reports; // (waypoint, frame)
    int frame = 0;
    // The waypoints lie 0, 1, 2 and 4 units along a path of 4 units walked in 4 s. With frames of
    // 0.25 s the last three fall on frames 4, 8 and 16, and the first is reported as soon as the
    // tween runs.
    auto path = Tweens::DoPath(car, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {3, 1, 0}}, 4.0f);
    path->OnWaypointChange([&](int i) { reports.emplace_back(i, frame); });
    path->SetEase(Ease::Linear);
    // The callback reads frame by reference, so the loops must advance this same variable and not
    // one of their own.
    for (frame = 1; frame <= 6; ++frame)
        Frame(0.25);
    ExpectNear(car->position(), {1, 0.5f, 0});
    for (; frame <= 16; ++frame)
        Frame(0.25);
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 4}, {2, 8}, {3, 16}};
    EXPECT_EQ(reports, expected);
    ExpectNear(car->position(), {3, 1, 0});
    EXPECT_FALSE(path->IsActive());
}

TEST_F(TweenPathFixture, AStartOffThePathRunsToTheFirstWaypointFirst) {
    engine::Transform* car = Make("car", {-1, 0, 0});
    std::vector<int> reports;
    // The lead-in from (-1, 0, 0) makes the way 2 units long, so at 1 unit per second waypoint 0
    // comes after four frames and waypoint 1 after eight.
    auto path = Tweens::DoPath(car, {{0, 0, 0}, {1, 0, 0}}, 2.0f);
    path->SetEase(Ease::Linear).OnUpdate([] {});
    path->OnWaypointChange([&](int i) { reports.push_back(i); });
    Frame(0.25);
    EXPECT_TRUE(reports.empty());
    Frames(3, 0.25);
    EXPECT_EQ(reports, std::vector<int>{0});
    Frames(4, 0.25);
    EXPECT_EQ(reports, (std::vector<int>{0, 1}));
}

TEST_F(TweenPathFixture, SeveralWaypointsPassedInOneStepAllFireInOrder) {
    engine::Transform* car = Make("car");
    std::vector<int> reports;
    Tweens::DoPath(car, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.1f)->OnWaypointChange([&](int i) {
        reports.push_back(i);
    });
    Frame(0.25);
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenPathFixture, PausingInAWaypointCallbackStopsExactlyOnIt) {
    // A closed ring walked endlessly, stopping at a chosen waypoint, as a car on a roundabout does.
    engine::Transform* car = Make("car");
    const std::vector<glm::vec3> ring = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    int stopAt = 0;
    std::vector<int> reports;
    auto path = Tweens::DoLocalPath(car, ring, 4.0f, PathType::CatmullRom);
    path->SetClosed().SetLoops(-1).SetEase(Ease::Linear).SetId("MoveCircle");
    // The callback gets a raw pointer, since capturing the owning handle would make the tween hold
    // itself alive.
    path->OnWaypointChange([&, p = path.get()](int i) {
        reports.push_back(i);
        if (i == stopAt) p->Pause();
    });
    Frame(0.1);
    EXPECT_EQ(reports, std::vector<int>{0}); // stops at once on the point it stands on
    ExpectNear(car->localPosition(), ring[0]);
    EXPECT_FALSE(path->IsPlaying());
    // Pausing drops the rest of the step, so this frame's 0.1 s is not counted.
    EXPECT_EQ(path->Elapsed(), 0.0f);

    stopAt = 2;
    path->Play();
    Frames(30, 0.1); // passes 1, stops on 2, then waits
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2}));
    ExpectNear(car->localPosition(), ring[2]);
    // By symmetry the four sides are equally long and take 1 s each, so waypoint 2 is at 2 s
    // although 3 s of frames were run.
    EXPECT_NEAR(path->Elapsed(), 2.0f, 1e-3f);

    stopAt = 0; // on round past 3 to the start again, reported as 0 when the ring closes
    path->Play();
    Frames(30, 0.1);
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 3, 0}));
    ExpectNear(car->localPosition(), ring[0]);
    stopAt = 1;
    path->Play();
    Frames(15, 0.1);
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    ExpectNear(car->localPosition(), ring[1]);
    EXPECT_TRUE(path->IsActive());
}

TEST_F(TweenPathFixture, OpenPathRestartLoopsReportTheFirstWaypointEachLoop) {
    engine::Transform* car = Make("car");
    std::vector<int> reports;
    auto path = Tweens::DoPath(car, {{0, 0, 0}, {1, 0, 0}}, 0.5f);
    path->SetLoops(2).SetEase(Ease::Linear);
    path->OnWaypointChange([&](int i) { reports.push_back(i); });
    Frames(8, DT);
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(TweenPathFixture, LookAheadFacesAlongThePath) {
    engine::Transform* car = Make("car");
    Tweens::DoPath(car, {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, 2.0f)->SetLookAt(0.01f).SetEase(Ease::Linear);
    // The two legs make 8 units in 2 s, so two frames put the car at x = 1 and twelve put it 2
    // units into the second leg.
    Frames(2, DT);
    ExpectNear(car->forward(), {1, 0, 0});
    Frames(10, DT); // on the second leg
    ExpectNear(car->forward(), {0, 0, 1});
    Frames(4, DT); // at the end it keeps the last heading
    ExpectNear(car->forward(), {0, 0, 1});
}

TEST_F(TweenPathFixture, DestroyingTheCarInAWaypointCallbackEndsTheTween) {
    engine::Transform* car = Make("car");
    int reports = 0;
    auto path = Tweens::DoPath(car, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1f);
    path->OnWaypointChange([&](int i) {
        ++reports;
        if (i == 1) scene->DestroyImmediate(car->gameObject());
    });
    Frame(0.25); // under ASan: no step may touch the dead car
    // One frame is long enough to pass all three waypoints; destroying the car at 1 keeps 2 from
    // being reported.
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(path->IsActive());
}

TEST_F(TweenPathFixture, APathInASequenceHasItsWaypointsAndTheSequenceItsCallbacks) {
    engine::Transform* car = Make("car");
    std::vector<std::string> log;
    auto path = Tweens::DoLocalPath(car, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1.0f);
    path->SetEase(Ease::Linear);
    path->OnWaypointChange([&](int i) { log.push_back("wp" + std::to_string(i)); });
    auto seq = Tweens::CreateSequence();
    seq->Append(path).InsertCallback(0.25f, [&] { log.push_back("quarter"); });
    seq->SetId("MoveOut").OnComplete([&] { log.push_back("out"); });
    // The path and the sequence both end at 1 s, and the log fixes the order there: the last
    // waypoint comes before the sequence's completion.
    Frames(8, DT);
    const std::vector<std::string> expected = {"wp0", "quarter", "wp1", "wp2", "out"};
    EXPECT_EQ(log, expected);
}

} // namespace
} // namespace enginetest
