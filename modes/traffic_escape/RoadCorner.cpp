/*
 * Switches a corner's walls by the active flags as they stand at the call, so linkQuarter must be
 * set beforehand.
 */
#include "modes/traffic_escape/RoadCorner.h"

namespace Zarvo::TrafficEscape {

RoadCorner::RoadCorner() = default;

void RoadCorner::Init() {
    if (!gameObject() || !gameObject()->activeSelf()) return;
    if (!linkQuarter || !linkQuarter->activeSelf()) return;
    SetActive(linkBorder.Get(), true);
    for (const auto& border : disableBorders)
        SetActive(border.Get(), false);
}

} // namespace Zarvo::TrafficEscape
