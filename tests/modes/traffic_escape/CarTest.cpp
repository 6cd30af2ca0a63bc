// A vehicle on boards made by the real builder: its hit classification and reaction, and its reset.
#include "modes/traffic_escape/Car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/LevelText.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace car_test {
namespace {

using Zarvo::TrafficEscape::Car;
using Zarvo::TrafficEscape::HitInfo;
using Zarvo::TrafficEscape::LevelText;
using Zarvo::TrafficEscape::TrafficEscapeLevel;

// One frame at 60 frames a second, so n frames advance the clock n/60 s: 30 frames are half a
// second.
constexpr double DT = 1.0 / 60.0;

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::length(a - b) < eps;
}

class CarTest : public gameplaytest::GamePlaySceneTest {
protected:
    // ASSERT_TRUE leaves just this helper, so a failed build is reported but the calling test runs
    // on. The obstacle flag is set so that O cells become vehicles too.
    void Build(const std::string& text) {
        TrafficEscapeLevel::SpawnOptions options;
        options.context.isCreateObstacle = true;
        ASSERT_TRUE(builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text), "T", 1, options));
    }
    // Names are type, column and row, with row 0 on the last line of the board text. A missing
    // name records a failure and returns the first vehicle to keep the reference valid, so the
    // board needs at least one.
    Car& Named(const std::string& name) {
        for (const auto& car : builder->listCar)
            if (car->gameObject()->name() == name) return *car;
        ADD_FAILURE() << "no vehicle " << name;
        return *builder->listCar.front();
    }
    // Looks up the road tile under gridPos, not the vehicle's own transform, so it still gives the
    // start position after a shove or a drive. at() throws if that cell has no tile.
    glm::vec3 Home(const Car& car) const {
        return builder->dictRoadTile.at(car.gridPos)->transform()->position();
    }
};

TEST(CarHitTest, ClassifiesAlongSideOrNeither) {
    struct Case {
        float a, c;
        bool isObstacle, isAlong, isSide;
    };
    // The larger magnitude decides, and it must exceed 0.1: 0.6 against 0.5 is along, 0.5 against
    // 0.5 goes to the side, 0.1 and 0.1 is neither.
    const Case cases[] = {
        {-1.0f, 0.0f, false, true, false}, // head-on
        {1.0f, 0.0f, false, true, false},  // from behind
        {0.0f, 1.0f, false, false, true},  // into the side
        {0.0f, -1.0f, false, false, true},
        {0.5f, 0.5f, false, false, true}, // a tie above the threshold is a side hit
        {0.6f, 0.5f, false, true, false},
        {0.1f, 0.1f, false, false, false}, // both at the threshold: neither
        {0.05f, 0.0f, false, false, false},
        {-1.0f, 0.0f, true, false, false}, // an obstacle is neither pushed nor swung
    };
    for (const Case& c : cases) {
        const HitInfo hit = Car::ClassifyHit(c.a, c.c, c.isObstacle);
        EXPECT_EQ(hit.IsHitAlong(), c.isAlong) << c.a << " " << c.c;
        EXPECT_EQ(hit.IsHitSide(), c.isSide) << c.a << " " << c.c;
        // The forces come back signed and unchanged even when neither flag is set, as for the
        // obstacle row with -1.
        EXPECT_FLOAT_EQ(hit.ForceHitAlong(), c.a);
        EXPECT_FLOAT_EQ(hit.ForceHitSide(), c.c);
    }
}

TEST_F(CarTest, AHeadOnHitShovesTheStruckVehicleBackAndTheOutcomeFollowsHalfASecondLater) {
    Build("H,C-R-S-H,H,H,C-L-S-H,H\n---\n");
    Car& a = Named("C_1_0");
    Car& b = Named("C_4_0");
    int finished = 0;
    a.PerformHitReaction(b, [&] { ++finished; });
    EXPECT_TRUE(engine::Tweens::IsTweening(b.TweenGetHitID()));
    // The outcome is due at 0.5 s. 27 frames stop three short of it and 6 more pass it by three,
    // so rounding in the frame clock cannot tip either check.
    Frames(27, DT); // 0.45 s
    EXPECT_EQ(finished, 0);
    Frames(6, DT);
    EXPECT_EQ(finished, 1);
    // B faces left; struck head-on it moves 0.3 backwards, to the right.
    EXPECT_TRUE(Near(b.transform()->position(), Home(b) + glm::vec3(0.3f, 0.0f, 0.0f)));
}

TEST_F(CarTest, ASideHitSwingsTheModelAndAResetUndoesIt) {
    // A car driving up into the side of a car that faces right.
    Build("0,0,V,0,0\n"
          "H,H,C-R-S-X,H,H\n"
          "0,0,C-U-S-V,0,0\n"
          "0,0,V,0,0\n"
          "---\n");
    Car& mover = Named("C_2_1");
    Car& struck = Named("C_2_2");
    // Copied before the hit, because both the swing and the reset are measured against the model's
    // own starting pose, which need not be the identity.
    const glm::quat modelRotation = struck.Model()->localRotation();
    const glm::vec3 modelPosition = struck.Model()->localPosition();
    int finished = 0;
    mover.PerformHitReaction(struck, [&] { ++finished; });
    Frames(40, DT);
    ASSERT_EQ(finished, 1);
    // A quaternion and its negative are the same rotation, so a 30 degree swing can be reported as
    // 330. Taking the smaller of the angle and 360 minus it gives 30 in both cases.
    const float turned =
        glm::degrees(glm::angle(struck.Model()->localRotation() * glm::inverse(modelRotation)));
    EXPECT_NEAR(std::min(turned, 360.0f - turned), 30.0f, 0.5f);
    EXPECT_TRUE(Near(struck.transform()->position(), Home(struck))) << "a side hit moves only the model";

    struck.ResetCar();
    EXPECT_TRUE(Near(struck.Model()->localPosition(), modelPosition));
    // The absolute dot product is 1 for equal rotations whichever sign the quaternion has.
    EXPECT_NEAR(glm::abs(glm::dot(struck.Model()->localRotation(), modelRotation)), 1.0f, 1e-5f);
}

TEST_F(CarTest, AResetKillsAReactionStillRunning) {
    Build("H,C-R-S-H,H,H,C-L-S-H,H\n---\n");
    Car& a = Named("C_1_0");
    Car& b = Named("C_4_0");
    int finished = 0;
    a.PerformHitReaction(b, [&] { ++finished; });
    // 10 frames are 0.17 s, well inside the half-second reaction. The 60 frames after the reset
    // would carry it past its end, so an unchanged position and count show that both the movement
    // and the callback were dropped.
    Frames(10, DT);
    b.ResetCar();
    Frames(60, DT);
    EXPECT_TRUE(Near(b.transform()->position(), Home(b))) << "the shove does not go on after the reset";
    EXPECT_EQ(finished, 0);
}

TEST_F(CarTest, ABulldozerResetBringsItsCarriedObstaclesBack) {
    Build("H,B-R-S-H,O-H,O-H,H\n---\n");
    Car& dozer = Named("B_1_0");
    std::vector<Car*> obstacles{&Named("O_2_0"), &Named("O_3_0")};
    for (Car* obstacle : obstacles) {
        // Picked up: carried on the bulldozer and out.
        obstacle->transform()->SetParent(dozer.transform(), true);
        obstacle->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        obstacle->isGetOut = true;
        dozer.listObstacle.emplace_back(obstacle);
    }
    // The obstacles are children by now and move along with the bulldozer. Putting the bulldozer
    // home is therefore not enough: each obstacle has to return to the old parent and to its own
    // tile.
    dozer.transform()->SetPosition(Home(dozer) + glm::vec3(2.0f, 0.0f, 0.0f));
    dozer.isMoving = true;
    dozer.isLockClick = true;

    dozer.ResetCar();
    EXPECT_TRUE(Near(dozer.transform()->position(), Home(dozer)));
    EXPECT_FALSE(dozer.isMoving);
    EXPECT_FALSE(dozer.isLockClick);
    EXPECT_TRUE(dozer.listObstacle.empty());
    for (Car* obstacle : obstacles) {
        EXPECT_EQ(obstacle->transform()->parent(), dozer.transform()->parent());
        EXPECT_TRUE(Near(obstacle->transform()->position(), Home(*obstacle)));
        EXPECT_FALSE(obstacle->isGetOut);
    }
}

TEST_F(CarTest, RouteLengthSetsTheDriveTime) {
    Build("H,C-R-S-H,H,H,H\n"
          "0,0,0,0,0\n"
          "0,O-H,0,0,0\n"
          "---\n");
    EXPECT_FLOAT_EQ(Named("C_1_2").totalMoveTime, 1.3f) << "13 cells at 10 cells a second";
    Car& obstacle = Named("O_1_0");
    EXPECT_EQ(obstacle.carInfo->path.size(), 2u);
    // A route of fewer than two cells has length 0.
    obstacle.carInfo->path.resize(1);
    // Both the cell path and the list of points are cut to one entry before the drive time is
    // worked out again.
    obstacle.Init({obstacle.transform()->position()});
    EXPECT_FLOAT_EQ(obstacle.totalMoveTime, 0.0f);
}

} // namespace
} // namespace car_test
