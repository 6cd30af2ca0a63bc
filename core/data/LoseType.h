#pragma once
// Why a level was lost; travels boxed as p0 of "GamePlay.LEVEL_LOSE" and is stored as an int.

namespace Zarvo {

enum class LoseType {
    OutOfMoves = 0,
    DontHitObstacle = 1,
    CarCrash = 2,
    DontHitPedestrian = 3,
    Stuck = 4,
    Emergency = 5,
    Barrier = 6,
    Fatal = 7,
    InstantDead = 8,
    RedLight = 9,
    MatchFail = 10,
    OutOfTime = 11,
};

} // namespace Zarvo
