#pragma once
// How many entrances a roundabout has: its lane pattern.
namespace Zarvo::DriveOut {

enum class TotalLane { Three = 0, Four = 1, Six = 2 };

inline constexpr int TOTAL_LANE_PATTERNS = 3;

} // namespace Zarvo::DriveOut
