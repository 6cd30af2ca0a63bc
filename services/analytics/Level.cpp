#include "services/analytics/Level.h"

#include "core/data/PlayerSecret.h"

namespace Zarvo::TrackingEvent {

AnalyticParams Level::GetParams() const {
    AnalyticParams params = Game::GetParams();
    params.Set("level", DataPlayer().levelTracking);
    params.Set("user_gold", DataPlayer().gold);
    return params;
}

namespace {
AnalyticParams WithPosition(AnalyticParams params, const std::string& position) {
    params.Set("position", position);
    return params;
}
} // namespace

AnalyticParams UseTicket::GetParams() const {
    return WithPosition(Level::GetParams(), position);
}
AnalyticParams SRAPosition::GetParams() const {
    return WithPosition(Level::GetParams(), position);
}
AnalyticParams SFAPosition::GetParams() const {
    return WithPosition(Level::GetParams(), position);
}

} // namespace Zarvo::TrackingEvent
