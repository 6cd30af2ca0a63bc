/*
 * Sells one booster for gold in two pack sizes. SetData stores the offer and computes both prices,
 * which UpdateUI and GetItem rely on, so it must run before either button is used. A purchase
 * changes the player's record, raises the save event and refreshes the display.
 */
#include "meta/shop/ItemShopSkill.h"

#include <algorithm>
#include <cctype>

#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/ui/UIGroup.h"
#include "core/util/EnumNames.h"
#include "engine/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/ScreenInGame.h"

namespace Zarvo {

namespace {

void SetText(const engine::Handle<engine::UI::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

} // namespace

std::string ItemShopSkill::RewardName(RewardType type) {
    return std::string(EnumToName(type).value_or("None"));
}

void ItemShopSkill::Awake() {
    // The listeners hold a handle and test it at each click, so a click that outlives this item
    // does nothing.
    const engine::Handle<ItemShopSkill> self(this);
    if (btnNormal)
        btnNormal->onClick.AddListener([self] {
            if (self) self->GetItem(false);
        });
    if (btnMultiply)
        btnMultiply->onClick.AddListener([self] {
            if (self) self->GetItem(true);
        });
}

void ItemShopSkill::SetData(const SkillData& data, std::function<void()> callback) {
    m_Data = data;
    m_Action = std::move(callback);
    const std::string name = RewardName(data.RewardType);
    SetText(txtNormal, "Get " + name + " x" + std::to_string(data.NormalAmount));
    SetText(txtMultiply, "Get " + name + " x" + std::to_string(data.MultiplyAmount));
    // A cost of 100 with amounts 1 and 3 and a 25 percent discount gives 100 here and 0.75 * 300 =
    // 225 below; only the multiplied pack is discounted.
    goldNormal = data.GoldCost * data.NormalAmount;
    // As a 32-bit float, then truncated: the shop's catalogue prices are made that way.
    goldMultiply = static_cast<int>((1.0f - data.DiscountPercent / 100.0f) *
                                    static_cast<float>(data.GoldCost * data.MultiplyAmount));
    SetText(txtPriceNormal, std::to_string(goldNormal));
    SetText(txtPriceMultiply, std::to_string(goldMultiply));
    std::string title = name;
    // The unsigned char parameter matters: toupper is undefined for negative char values.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(txtTitle, "GET " + title);
    SetText(txtDescription, data.Description);
    UpdateUI();
}

void ItemShopSkill::UpdateUI() {
    const PlayerSecret* player = PlayerData();
    // Gold equal to the price stays white, matching GetItem, which refuses only when gold is below
    // it.
    const auto tint = [player](const engine::Handle<engine::UI::Text>& label, int price) {
        if (label)
            label->SetColor(player->gold < price ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                                 : engine::Color::White());
    };
    tint(txtPriceNormal, goldNormal);
    tint(txtPriceMultiply, goldMultiply);
    SetText(txtCount, std::to_string(player->GetNumHelper(m_Data.SkillType)));
}

void ItemShopSkill::GetItem(bool isMultiply) {
    const int price = isMultiply ? goldMultiply : goldNormal;
    PlayerSecret* player = PlayerData();
    // Too little gold buys nothing; the callback given to SetData runs instead, if there is one.
    if (player->gold < price) {
        if (m_Action) m_Action();
        return;
    }
    // The reward and the payment are both booked before the save event, so a save made then holds
    // both.
    player->AddReward(m_Data.RewardType, isMultiply ? m_Data.MultiplyAmount : m_Data.NormalAmount);
    player->AddGold(-price);
    if (UIGroup* ui = UI()) ui->UpdateGoldText(player->gold, 0.0f);
    // Gold for boosters: kept at once, whatever happens to the level.
    EventController::RaiseEvent(SAVE_DATA, EventParam());
    UpdateUI();
    if (ScreenInGame* inGame = UIGroup::ScreenInGame()) inGame->UpdateButtonHelper();
}

} // namespace Zarvo
