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

class ClickBtnShop : public Shop {
public:
    std::string Name() const override { return "click_btn_shop"; }
};

class ClickBtnBackShop : public Shop {
public:
    std::string Name() const override { return "click_btn_back_shop"; }
};

class ClickTabGold : public Shop {
public:
    std::string Name() const override { return "click_tab_gold"; }
};

class ClickTabSkill : public Shop {
public:
    std::string Name() const override { return "click_tab_skills"; }
};

// Adds "item_id", the shop item's id.
class RandomItemShop : public Shop {
public:
    std::string Name() const override { return "random_item_shop"; }
    AnalyticParams GetParams() const override;
    int id = 0;
};

class ChangeItemShop : public Shop {
public:
    std::string Name() const override { return "change_item_shop"; }
    AnalyticParams GetParams() const override;
    int id = 0;
};

// Adds "screen" ("SHOP" while the shop popup shows, else "GAMEPLAY") and "pack_id". The shop lives
// above the services, so the caller says whether its popup shows.
class BuySkillPack : public Shop {
public:
    std::string Name() const override { return "buy_skill_pack"; }
    AnalyticParams GetParams() const override;
    bool isShopShowing = false;
    int pack_id = 0;
};

} // namespace Zarvo::TrackingEvent
