#include "services/analytics/Shop.h"

namespace Zarvo::TrackingEvent {

AnalyticParams GiftBox::GetParams() const {
    AnalyticParams params = Shop::GetParams();
    params.Set("item_id", id);
    return params;
}

} // namespace Zarvo::TrackingEvent
