#pragma once
// Level kinds that have their own icon on the level map.

namespace Zarvo {

enum class GameMode { None = 0, DriveOut = 1, Obstacle = 2, TrafficLight = 3, Pedestrian = 4 };

} // namespace Zarvo
