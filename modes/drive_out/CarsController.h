#pragma once
// Stand-in for the drive-out cars controller: the counts the play-mode group reads for the level-result
// tracking. The roundabout rules are not built; the counts stay as set.
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo::DriveOut {

class CarsController : public _BaseBehaviour {
public:
    int moveCount = 0;          // taps made in the current drive-out level
    int vehicleEscapeCount = 0; // cars out in the current drive-out level

    // Drive-out cars moving at this moment.
    int MovingCarsCount() const;
};

} // namespace Zarvo::DriveOut
