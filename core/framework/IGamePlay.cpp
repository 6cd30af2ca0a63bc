/*
 * Turns a play mode into its tracking name: UnPuzzle gives "ParkingLot", and a mode without its
 * own case gives "Normal".
 */
#include "core/framework/IGamePlay.h"

namespace Zarvo {

std::string GameModeName(GamePlayMode mode) {
    switch (mode) {
    case GamePlayMode::UnPuzzle:
        return "ParkingLot";
    case GamePlayMode::Barrier:
        return "Barrier";
    case GamePlayMode::Emergency:
        return "Emergency";
    case GamePlayMode::FatalCrash:
        return "FatalCrash";
    default:
        return "Normal";
    }
}

} // namespace Zarvo
