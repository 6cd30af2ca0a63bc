/*
 * Adds the player's emote or vibration switch to the level parameters, read when GetParams runs
 * and not when the event is created.
 */
#include "services/analytics/SETTINGS.h"

#include "core/data/PlayerSecret.h"

namespace Zarvo::TrackingEvent {

AnalyticParams ClickBtnEmo::GetParams() const {
    AnalyticParams params = SETTINGS::GetParams();
    params.Set("status", DataPlayer().isHaveEmote);
    return params;
}

AnalyticParams ClickBtnHaptic::GetParams() const {
    AnalyticParams params = SETTINGS::GetParams();
    params.Set("status", DataPlayer().isHaveVibrate);
    return params;
}

} // namespace Zarvo::TrackingEvent
