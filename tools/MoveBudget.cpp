/*
 * Counts a level's cars and those of type "O", then leaves the budget formula to the cars
 * controller.
 */
#include "tools/MoveBudget.h"

#include <algorithm>

#include "modes/traffic_escape/CarsController.h"

namespace Zarvo::Tools {

int MoveBudget::SetNumberMaxMove(const TrafficEscape::LevelData& level, int difficultyVer, int obstacleVer,
                                 int playerLevel) {
    const int obstacles = static_cast<int>(std::count_if(
        level.listCar.begin(), level.listCar.end(), [](const auto& car) { return car.objectType == "O"; }));
    // Obstacles are part of the first count too: 10 entries with 2 of type "O" are passed as 10
    // and 2.
    return TrafficEscape::CarsController::NumberMaxMove(static_cast<int>(level.listCar.size()), obstacles,
                                                        difficultyVer, obstacleVer, playerLevel);
}

} // namespace Zarvo::Tools
