#pragma once
// The ring road around the grid: two sides of waypoints, each in driving order towards the road out of
// the screen. When it starts, every waypoint hands the cars it catches to the cars controller with its
// place on its side.
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace Zarvo::Unpuzzle {

class OutlineWaypoint;

class OutlineRoad : public _BaseBehaviour {
public:
    std::vector<engine::Handle<OutlineWaypoint>> outlineWaypointsLeft;
    std::vector<engine::Handle<OutlineWaypoint>> outlineWaypointsRight;

    void Start() override;
    // The subscription of Start, for a road built after the scene started.
    void Subscribe();

private:
    bool m_Subscribed = false;
};

} // namespace Zarvo::Unpuzzle
