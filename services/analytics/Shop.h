#pragma once
// Tracking events of the shop and the gift boxes; the gift events add "item_id", the gift's number
// (0 for gold).
#include <string>

#include "services/analytics/Level.h"

namespace Zarvo::TrackingEvent {

class Shop : public Level {
public:
    std::string Name() const override { return "Shop"; }
};

class RewardAdsGoldShop : public Shop {
public:
    std::string Name() const override { return "reward_ads_gold_shop"; }
};

class RewardAdsXGold : public Shop {
public:
    std::string Name() const override { return "reward_ads_xgold"; }
};

class ClaimFreeTicket : public Shop {
public:
    std::string Name() const override { return "claim_free_ticket"; }
};

class RewardAdsTicket : public Shop {
public:
    std::string Name() const override { return "reward_ads_ticket"; }
};

class GiftBox : public Shop {
public:
    explicit GiftBox(int aId) : id(aId) {}
    std::string Name() const override { return "GiftBox"; }
    AnalyticParams GetParams() const override;
    int id = 0;
};

class RewardAdsClaimGiftBox : public GiftBox {
public:
    explicit RewardAdsClaimGiftBox(int aId) : GiftBox(aId) {}
    std::string Name() const override { return "reward_ads_claim_giftbox"; }
};

class ClickBtnLoseit : public GiftBox {
public:
    explicit ClickBtnLoseit(int aId) : GiftBox(aId) {}
    std::string Name() const override { return "click_btn_loseit"; }
};

} // namespace Zarvo::TrackingEvent
