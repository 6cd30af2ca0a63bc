/*
 * Offers one booster in two ways: through the shop cell, which takes gold, and through a rewarded
 * ad. Open fills the cell before Show runs, because Show reads the booster's name back from that
 * cell. The ad path goes from OnClickAds to OnAdWatched through a callback that holds a handle, so
 * a popup destroyed in the meantime is skipped.
 */
#include "meta/shop/PopupBuySkill.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/ScreenInGame.h"
#include "meta/shop/ItemShopSkill.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"

namespace Zarvo {

void PopupBuySkill::LocateScreen() {
    Pool::Set<PopupBuySkill>(this);
    // Registered under the interface as well, so that code knowing only IBuySkillPopup can ask the
    // Pool for it.
    Pool::Set<IBuySkillPopup>(this);
    BasePopup::LocateScreen();
}

void PopupBuySkill::Awake() {
    BasePopup::Awake();
    const engine::Handle<PopupBuySkill> self(this);
    SetEvent(btnAds.Get(), [self] {
        if (self) self->OnClickAds();
    });
}

void PopupBuySkill::Open(const SkillData& row, std::function<void()> onGoldShort) {
    if (itemShopSkill) itemShopSkill->SetData(row, std::move(onGoldShort));
    Show();
}

void PopupBuySkill::Show() {
    BasePopup::Show();
    if (btnAds) SetActive(btnAds->gameObject(), Game()->isHaveFreeSkillAds);
    if (txtAds && itemShopSkill)
        txtAds->SetText("Use " + ItemShopSkill::RewardName(itemShopSkill->Data().RewardType));
}

void PopupBuySkill::OnClickAds() {
    ServicesController* services = Services();
    // A tap while an ad is already showing is dropped, so one showing cannot be requested twice.
    if (!services || services->IsShowingAd()) return;
    const engine::Handle<PopupBuySkill> self(this);
    services->ShowRewardAds(
        [self] {
            if (self) self->OnAdWatched();
        },
        nullptr, true);
}

void PopupBuySkill::OnAdWatched() {
    if (!itemShopSkill) return;
    const SkillData& row = itemShopSkill->Data();
    // The booster must be added before the button call below, which spends it.
    PlayerData()->AddReward(row.RewardType, 1);
    if (ServicesController* services = Services()) services->PushEvent(TrackingEvent::SRAPosition(POSITION));
    // The in-game button spends the booster just given, as a press with stock does.
    if (ScreenInGame* inGame = UIGroup::ScreenInGame()) {
        // Any other skill type keeps the booster in stock, as no button is pressed for it.
        if (row.SkillType == SkillType::Helicopter)
            inGame->OnClickHelicopter();
        else if (row.SkillType == SkillType::Hint)
            inGame->OnClickHint();
        inGame->UpdateButtonHelper();
    }
    Hide();
}

} // namespace Zarvo
