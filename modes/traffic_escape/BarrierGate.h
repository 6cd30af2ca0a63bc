#pragma once
// The open or closed state of a barrier on the board and its length in cells. The barrier component of its
// own (opening tweens, the barrier mode's toggle look) comes with the barriers; until then the board reads
// and switches the state here.
#include "engine/Component.h"

namespace Zarvo::TrafficEscape {

class TrafficEscapeObject;

class BarrierGate : public engine::Component {
public:
    bool isOpen = false;
    int size = 1;

    static bool IsOpen(const TrafficEscapeObject& barrier);
    // Switches the state and redraws the barrier in it.
    static void SetOpenClose(TrafficEscapeObject& barrier, bool isOpen);
};

} // namespace Zarvo::TrafficEscape
