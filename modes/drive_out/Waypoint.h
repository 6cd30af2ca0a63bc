#pragma once
// One of the twelve ring positions of a roundabout. A split point is where an active entrance joins the
// ring: a car of its colour standing there can leave.
#include "core/data/ColorType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace Zarvo::DriveOut {

class EntranceAndExit;

class Waypoint : public _BaseBehaviour {
public:
    engine::Handle<EntranceAndExit> entranceAndExit; // the active entrance joining here, if any
    ColorType colorType = ColorType::None;           // exit colour of a split point
    int index = 0;                                   // ring position 0..11
    bool isSplitPoint = false;
    bool isEmpty = true; // false while a ring car stands here

    // Marks the waypoint a split point of its entrance's colour when an entrance joins here.
    void Init();
};

} // namespace Zarvo::DriveOut
