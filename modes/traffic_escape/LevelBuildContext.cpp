/*
 * Reads the obstacle and challenge flags from the game and passes them to the flag-only overload,
 * which holds the rules.
 */
#include "modes/traffic_escape/LevelBuildContext.h"

#include "core/data/Game.h"

namespace Zarvo::TrafficEscape {

LevelBuildContext LevelBuildContext::From(const Game& game, GamePlayMode mode, bool isPedestrianLevel,
                                          bool isTrafficLightLevel) {
    return From(game.isHaveObstacle, game.isHaveChallenge, mode, isPedestrianLevel, isTrafficLightLevel);
}

} // namespace Zarvo::TrafficEscape
