#pragma once
// The move budget a traffic-escape level starts with, counted on a checked board the way the cars controller
// counts it on the built one: every vehicle of the board (obstacles included) and the obstacles, under the
// difficulty flags and the progression level that decides a tight budget.
#include "modes/traffic_escape/LevelData.h"

namespace Zarvo::Tools {

class MoveBudget {
public:
    static int SetNumberMaxMove(const TrafficEscape::LevelData& level, int difficultyVer, int obstacleVer,
                                int playerLevel);
};

} // namespace Zarvo::Tools
