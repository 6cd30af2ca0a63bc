#pragma once
// The win streak's saved record, so far only what the game flow reads and writes: the streak popup falls
// due after a win that leaves the player on level 21.
#include "core/framework/IData.h"

namespace Zarvo {

class WinstreakSaveData : public IData {
public:
    static constexpr int WINS_TO_COMPLETE = 7;

    int currentWinCount = 0; // wins in the current streak, 0 to 7
    bool isInWinstreak = false;
    bool isShowPopup = false; // the streak popup is due at the home screen
    bool isUpdating = false;  // wins were added since the popup last showed the track

    bool isWin() const { return currentWinCount > WINS_TO_COMPLETE - 1; }
};

} // namespace Zarvo
