#pragma once
// Play modes of the play-mode group.

namespace Zarvo {

enum class GamePlayMode {
    Normal = 0,
    Hard = 1,
    Insane = 2,
    UnPuzzle = 3,
    Barrier = 4,
    Emergency = 5,
    FatalCrash = 6,
    Matching = 7,
    DailyChallenge = 8,
};

} // namespace Zarvo
