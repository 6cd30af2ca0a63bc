/*
 * Adds the shop events' own fields to the level parameters, taking them from the event object
 * itself and not from the player's data.
 */
#include "services/analytics/Shop.h"

namespace Zarvo::TrackingEvent {

AnalyticParams GiftBox::GetParams() const {
    AnalyticParams params = Shop::GetParams();
    params.Set("item_id", id);
    return params;
}

// No constructor takes this id, so the caller assigns it before the parameters are read; otherwise
// 0 is sent.
AnalyticParams RandomItemShop::GetParams() const {
    AnalyticParams params = Shop::GetParams();
    params.Set("item_id", id);
    return params;
}

AnalyticParams ChangeItemShop::GetParams() const {
    AnalyticParams params = Shop::GetParams();
    params.Set("item_id", id);
    return params;
}

AnalyticParams BuySkillPack::GetParams() const {
    AnalyticParams params = Shop::GetParams();
    params.Set("screen", std::string(isShopShowing ? "SHOP" : "GAMEPLAY"));
    params.Set("pack_id", pack_id);
    return params;
}

} // namespace Zarvo::TrackingEvent
