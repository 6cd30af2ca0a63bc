// The board builder: a small board worked by hand (places, names, the occupancy map, hidden cars, links
// and arms), the background and scale of each size, and the seeded colours.
#include "modes/unpuzzle/UnpuzzleLevel.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/CarSkin.h"
#include "modes/unpuzzle/CountLabel.h"
#include "modes/unpuzzle/LinkArm.h"
#include "tests/modes/unpuzzle/UnpuzzleFixture.h"

namespace unpuzzletest {
namespace {

// Up car, empty road, parking / nothing, rotator, left car. The rotator links the up car (a diagonal
// neighbour) and the left car; the left car hides behind 3, entry 0's 5 is never read.
const std::string SMALL =
    LevelText(3, 2, 4, {2, 1, 6, 0, 8, 5}, {5, 0, 0, 0, 0, 3}, R"([{"Index":4,"Connects":[0,5]}])");

// Works through SMALL, where a cell's index is y * 3 + x. The rotator at index 4 stands at x 1, y
// 1, and its Connects 0 and 5 are the up car at 0,0 and the left car at 2,1.
TEST_F(UnpuzzleTest, ASmallBoardIsBuiltCellByCell) {
    UnpuzzleLevel& b = Build(SMALL, 9);
    ASSERT_TRUE(b.levelObject);
    EXPECT_EQ(b.levelObject->name(), "Level_9");
    EXPECT_EQ(b.levelObject->transform()->parent(), unpuzzle->transform());
    EXPECT_EQ(b.numberOfMoves, 4);
    // Comparing the whole vector also shows that the count was reported exactly once and that
    // nothing came in during SetUp.
    EXPECT_EQ(shownMoves, std::vector<int>{4}) << "the build's completion shows the moves";

    // The occupancy map: an entry for codes 1, 2 to 5, 6 and 8; a code-0 cell has none.
    const int codes[2][3] = {{2, 1, 6}, {-1, 8, 5}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(CodeAt(x, y), codes[y][x]) << x << "," << y;
            // Roads are kept apart from the occupancy map: RoadAt finds a tile under the cars and
            // also at 0,1, where ObjectAt has nothing.
            ASSERT_TRUE(b.RoadAt({x, y})) << "every cell has its road tile";
            EXPECT_EQ(b.RoadAt({x, y})->gameObject()->name(),
                      "Empty_Road_" + std::to_string(x) + "_" + std::to_string(y));
            EXPECT_EQ(b.RoadAt({x, y})->TypeCode(), 1);
        }
    // The letter follows the kind of cell, C for a car, E for empty road, P for parking and R for
    // a rotator, and then come x and y.
    EXPECT_EQ(b.ObjectAt({0, 0})->gameObject()->name(), "C_0_0");
    EXPECT_EQ(b.ObjectAt({1, 0})->gameObject()->name(), "E_1_0");
    EXPECT_EQ(b.ObjectAt({2, 0})->gameObject()->name(), "P_2_0");
    EXPECT_EQ(b.ObjectAt({1, 1})->gameObject()->name(), "R_1_1");
    // The tween id is the object's name plus "Move"; the clearing test below looks the tween up by
    // this id.
    EXPECT_EQ(b.ObjectAt({0, 0})->TweenMoveID, "C_0_0Move");
    EXPECT_EQ(b.ObjectAt({2, 1})->index, 5);

    // Cells one unit apart, centred, row 0 on top.
    const glm::vec3 first = b.ObjectAt({0, 0})->transform()->localPosition();
    const glm::vec3 last = b.ObjectAt({2, 1})->transform()->localPosition();
    // Three columns centred on 0 run from -1 to 1 and two rows from 0.5 down to -0.5, so the local
    // y falls as the grid's y rises.
    EXPECT_FLOAT_EQ(first.x, -1.0f);
    EXPECT_FLOAT_EQ(first.y, 0.5f);
    EXPECT_FLOAT_EQ(last.x, 1.0f);
    EXPECT_FLOAT_EQ(last.y, -0.5f);

    // Cars are listed in reading order: number 0 comes from index 0, number 1 from index 5.
    ASSERT_EQ(b.listCars.size(), 2u);
    Car* up = CarNo(0);
    Car* left = CarNo(1);
    EXPECT_EQ(up->gameObject()->name(), "C_0_0");
    // A car's direction counts y upwards, so up is +1 although the grid's row numbers grow
    // downwards.
    EXPECT_EQ(up->Direction(), (GridPos{0, 1}));
    EXPECT_EQ(left->Direction(), (GridPos{-1, 0}));
    EXPECT_FALSE(up->isHidden) << "entry 0 of Numbers is never read";
    EXPECT_TRUE(left->isHidden);
    EXPECT_EQ(left->carInfo->hiddenCount, 3);
    EXPECT_EQ(left->carInfo->hideText->text, "3");
    // While a car is hidden, its model is off and the hide object is on in its place.
    EXPECT_FALSE(left->carInfo->model->activeSelf());
    EXPECT_TRUE(left->carInfo->hideObject->activeSelf());

    ASSERT_EQ(b.listRotators.size(), 1u);
    Rotator* rotator = RotatorNo(0);
    ASSERT_EQ(rotator->listCarsConnect.size(), 2u);
    EXPECT_EQ(rotator->listCarsConnect[0].Get(), up);
    // The link is held from both ends: the rotator lists its cars and each linked car points back
    // to the rotator.
    EXPECT_EQ(up->connectRotator.Get(), rotator);
    EXPECT_EQ(left->connectRotator.Get(), rotator);
    EXPECT_EQ(rotator->ActiveArmCount(), 2);
    for (const auto& arm : rotator->listLinkArms) {
        // Arm directions count y in grid rows, unlike car directions. From the rotator at 1,1 the
        // up car at 0,0 is {-1, -1} and the left car at 2,1 is {1, 0}; the other arms stay
        // switched off.
        const bool linked = arm->direction == GridPos{-1, -1} || arm->direction == GridPos{1, 0};
        EXPECT_EQ(arm->gameObject()->activeSelf(), linked) << arm->gameObject()->name();
        // A diagonal neighbour is farther away than a straight one, so its arm is stretched to 1.5
        // while the straight arm keeps length 1.
        if (arm->direction == GridPos{-1, -1}) {
            EXPECT_FLOAT_EQ(arm->transform()->localScale().x, 1.5f);
        }
        if (arm->direction == GridPos{1, 0}) {
            EXPECT_FLOAT_EQ(arm->transform()->localScale().x, 1.0f);
        }
    }
}

TEST_F(UnpuzzleTest, TheGridSizeChoosesBackgroundAndScale) {
    struct Case {
        int w, h, background;
        float scale;
    };
    // The longer side decides. 3 gives background 0 at full scale, 4 and 5 give background 1 at
    // 0.8, 6 and 7 give background 2 at 0.65, and 8 keeps background 2 but drops to 0.5. 6x2 and
    // 4x8 show that width and height count alike.
    const Case cases[] = {{3, 3, 0, 1.0f},  {3, 4, 1, 0.8f}, {5, 5, 1, 0.8f}, {6, 2, 2, 0.65f},
                          {7, 7, 2, 0.65f}, {8, 3, 2, 0.5f}, {4, 8, 2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::vector<int> cells(static_cast<size_t>(c.w * c.h), 0);
        cells[0] = 4;
        UnpuzzleLevel& b = Build(LevelText(c.w, c.h, 1, cells));
        EXPECT_FLOAT_EQ(b.m_LevelScale, c.scale);
        EXPECT_FLOAT_EQ(b.levelObject->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(b.levelObject->transform()->localPosition().z, -0.01f);
        // Every background is checked, so one left on by the previous case fails as well.
        for (int i = 0; i < UnpuzzleLevel::BACKGROUNDS; ++i)
            EXPECT_EQ(b.m_Background[static_cast<size_t>(i)]->activeSelf(), i == c.background);
        Frames(1);
    }
}

TEST_F(UnpuzzleTest, CarColoursFollowTheLevelSeedInReadingOrder) {
    const std::string text = LevelText(3, 1, 3, {2, 2, 2});
    std::vector<std::string> first;
    // Build returns a reference to a level that outlives the loop, so its list can be ranged over
    // directly. The material names are copied because the next Build clears these cars.
    for (const auto& h : Build(text, 4).listCars)
        first.push_back(h->carSkin->m_CurrentMaterial);
    std::vector<std::string> again;
    for (const auto& h : Build(text, 4).listCars)
        again.push_back(h->carSkin->m_CurrentMaterial);
    // Equal lists show that the colours do not depend on a random state that moves on from one
    // build to the next.
    EXPECT_EQ(first, again);
    // The second car of level 4 has seed 5: the first car of level 5.
    EXPECT_EQ(Build(text, 5).listCars[0]->carSkin->m_CurrentMaterial, first[1]);
}

TEST_F(UnpuzzleTest, ClearingStopsTheBoardAndEmptiesItsState) {
    Build(SMALL);
    // The tap comes right before the clear, so the board is torn down with a move just asked for.
    Tap(CarNo(0));
    unpuzzle->ClearCurrentLevel();
    // The map and both lists are empty as soon as the call returns, while the level object is
    // checked only after a further frame.
    EXPECT_TRUE(Board().dictObjects.empty());
    EXPECT_TRUE(Board().listCars.empty());
    EXPECT_TRUE(Board().listRotators.empty());
    EXPECT_FALSE(engine::Tweens::IsTweening("C_0_0Move"));
    Frames(1);
    EXPECT_FALSE(Board().levelObject) << "the group destroyed the old level object";
}

} // namespace
} // namespace unpuzzletest
