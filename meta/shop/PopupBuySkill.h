#pragma once
// The buy-booster popup the in-game screen opens when a booster's stock is empty and the shop sells
// boosters: the booster's shop cell (for gold) and, with the free-booster-ad feature, a rewarded ad for one.
//
//   Open(row, onGoldShort)   fills the cell, then shows the popup
//   the ad button            a rewarded ad; when watched: one booster, "sra_position" PopupBuySkill, the
//                            in-game booster button pressed (it uses the booster just given), the popup
//                            closes
#include <functional>

#include "core/ui/BasePopup.h"
#include "core/ui/IBuySkillPopup.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ItemShopSkill;

class PopupBuySkill : public BasePopup, public IBuySkillPopup {
public:
    static constexpr const char* POSITION = "PopupBuySkill";

    // Editor fields.
    engine::Handle<ItemShopSkill> itemShopSkill;
    engine::Handle<engine::UI::Text> txtAds;
    engine::Handle<engine::UI::Button> btnAds;

    void LocateScreen() override;
    void Awake() override;
    void Show() override;
    void Open(const SkillData& row, std::function<void()> onGoldShort) override;

private:
    void OnClickAds();
    void OnAdWatched();
};

} // namespace Zarvo
