#pragma once
// One booster row of the shop sold for gold: a normal amount and a larger one at a discount.
//
//   SetData(row, callback)   texts and the two prices: GoldCost x NormalAmount, and GoldCost x
//                            MultiplyAmount less DiscountPercent (truncated); callback runs when gold is
//                            short
//   UpdateUI()               a price the player cannot pay is red; the count of the booster held
//   GetItem(isMultiply)      with gold enough: the boosters, minus the price, the in-game buttons refreshed;
//                            otherwise nothing is charged and the callback runs
#include <functional>
#include <string>

#include "core/data/ShopItemData.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ItemShopSkill : public _BaseBehaviour {
public:
    static constexpr const char* SAVE_DATA = "SAVE_DATA";

    // Editor fields.
    engine::Handle<engine::UI::Button> btnNormal;
    engine::Handle<engine::UI::Button> btnMultiply;
    engine::Handle<engine::UI::Text> txtNormal;
    engine::Handle<engine::UI::Text> txtMultiply;
    engine::Handle<engine::UI::Text> txtPriceNormal;
    engine::Handle<engine::UI::Text> txtPriceMultiply;
    engine::Handle<engine::UI::Text> txtTitle;
    engine::Handle<engine::UI::Text> txtDescription;
    engine::Handle<engine::UI::Text> txtCount;

    int goldNormal = 0;
    int goldMultiply = 0;

    void Awake() override;
    void SetData(const SkillData& data, std::function<void()> callback);
    void UpdateUI();
    void GetItem(bool isMultiply);
    const SkillData& Data() const { return m_Data; }

    // The name a reward type is shown by ("Hint", "Helicopter").
    static std::string RewardName(RewardType type);

private:
    SkillData m_Data;
    std::function<void()> m_Action;
};

} // namespace Zarvo
