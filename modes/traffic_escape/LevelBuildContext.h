#pragma once
// What decides which objects of a level text exist on the board being built: the feature flags, the play
// mode and the kind of level. A plain value, so a board can be read and checked without a scene.
#include <functional>
#include <string>

#include "core/data/GamePlayMode.h"

namespace Zarvo {
class Game;
}

namespace Zarvo::TrafficEscape {

struct LevelBuildContext {
    // "B" and "O" cells create their objects (the obstacle feature is on, the mode is no puzzle mode).
    bool isCreateObstacle = false;
    // "P" cells create pedestrian ends (pedestrian level, challenge mode or daily challenge).
    bool isCreatePedestrian = false;
    // "TL" cells create traffic lights (traffic-light level, challenge mode or daily challenge).
    bool isCreateTrafficLight = false;
    // The board is a pedestrian level: two crosswalk cells side by side show no line between them.
    bool isPedestrianLevel = false;
    // Crosswalks show exactly on "CW" cells (pedestrian level, challenge mode or daily challenge);
    // otherwise every tile keeps its template's crosswalk.
    bool isShowCrosswalk = false;
    // A resumed, partly played normal board: objects named "{type}_{x}_{y}" on the profile's list of cars
    // already out become empty placeholders. Empty when no saved board is resumed.
    std::function<bool(const std::string& objectName)> isCarAlreadyOut;

    static bool IsPuzzleMode(GamePlayMode mode) {
        return mode == GamePlayMode::UnPuzzle || mode == GamePlayMode::Barrier ||
               mode == GamePlayMode::Emergency || mode == GamePlayMode::FatalCrash;
    }
    static bool IsChallengeMode(GamePlayMode mode, bool isHaveChallenge) {
        return isHaveChallenge && (mode == GamePlayMode::Hard || mode == GamePlayMode::Insane);
    }

    static LevelBuildContext From(bool isHaveObstacle, bool isHaveChallenge, GamePlayMode mode,
                                  bool isPedestrianLevel, bool isTrafficLightLevel) {
        const bool isSpecialMode =
            IsChallengeMode(mode, isHaveChallenge) || mode == GamePlayMode::DailyChallenge;
        LevelBuildContext context;
        context.isCreateObstacle = isHaveObstacle && !IsPuzzleMode(mode);
        context.isCreatePedestrian = isPedestrianLevel || isSpecialMode;
        context.isCreateTrafficLight = isTrafficLightLevel || isSpecialMode;
        context.isPedestrianLevel = isPedestrianLevel;
        context.isShowCrosswalk = isPedestrianLevel || isSpecialMode;
        return context;
    }
    static LevelBuildContext From(const Game& game, GamePlayMode mode, bool isPedestrianLevel,
                                  bool isTrafficLightLevel);
};

} // namespace Zarvo::TrafficEscape
