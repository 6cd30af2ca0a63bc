#include "tools/MoveBudget.h"

#include <vector>

#include <gtest/gtest.h>

#include "modes/traffic_escape/LevelText.h"

namespace {

using namespace Zarvo::TrafficEscape;
using Zarvo::Tools::MoveBudget;

// A car, a bulldozer and two obstacles on its way.
LevelData Board(bool isCreateObstacle) {
    LevelBuildContext context;
    context.isCreateObstacle = isCreateObstacle;
    return LevelData::Build(LevelText::GetDataLevelFromCsv("H,C-R-S-H,H,B-R-S-H,O-H,O-H,H\n---"), "T",
                            context);
}

TEST(MoveBudget, CountsVehiclesAndObstaclesOfTheBoard) {
    struct Case {
        bool isCreateObstacle;
        int difficultyVer, obstacleVer, playerLevel, budget;
    };
    const std::vector<Case> cases{
        {true, 1, 1, 18, 9},  // four vehicles, obstacles included, + 5
        {true, 2, 1, 18, 9},  // obstacleVer 1 counts obstacles as vehicles
        {true, 2, 1, 17, 5},  // the tight level
        {true, 2, 2, 18, 3},  // obstacleVer 2: 4 - 2 obstacles + 1, tight because of them
        {false, 2, 2, 18, 6}, // without the feature only the car is left: 1 + 5
        {false, 2, 2, 27, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveBudget::SetNumberMaxMove(Board(c.isCreateObstacle), c.difficultyVer, c.obstacleVer,
                                               c.playerLevel),
                  c.budget)
            << "obstacles " << c.isCreateObstacle << ", difficultyVer " << c.difficultyVer << ", obstacleVer "
            << c.obstacleVer << ", level " << c.playerLevel;
}

} // namespace
