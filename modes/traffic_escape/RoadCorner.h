#pragma once
// The corner piece of a border tile. When its quarter is shown it joins the two walls beside it: the
// linked border is shown and the borders it replaces are hidden.
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Zarvo::TrafficEscape {

class RoadCorner : public _BaseBehaviour {
public:
    // Defined out of line, so a new RoadCorner is built by its initialisers alone instead of being zeroed
    // first: a board makes hundreds.
    RoadCorner();
    engine::Handle<engine::GameObject> linkQuarter;
    engine::Handle<engine::GameObject> linkBorder;
    std::vector<engine::Handle<engine::GameObject>> disableBorders;

    // Only when the corner's own object and linkQuarter are both switched on.
    void Init();
};

} // namespace Zarvo::TrafficEscape
