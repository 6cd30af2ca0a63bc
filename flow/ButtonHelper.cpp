/*
 * Shows a booster's stock from the player profile as a count and icons, and takes one from that
 * stock on use before redrawing.
 */
#include "flow/ButtonHelper.h"

#include <string>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Zarvo {

int ButtonHelper::Count() const {
    const PlayerSecret* player = PlayerData();
    // Without a player profile the stock counts as zero, so UpdateUI falls back to the ad icon.
    return player ? player->GetNumHelper(type) : 0;
}

void ButtonHelper::UpdateUI() {
    const int count = Count();
    const bool isHave = count > 0;
    SetActive(iconAvailable.Get(), isHave);
    SetActive(iconAds.Get(), !isHave);
    SetActive(iconAddSkill.Get(), !isHave && Game()->isHaveShopSkill);
    if (txtHelperCount) txtHelperCount->SetText(std::to_string(count));
}

void ButtonHelper::OnClick(bool isUse) {
    if (!isUse) return;
    PlayerSecret* player = PlayerData();
    int& stock = player->SkillDict[type];
    // A saved count below 1 is spent no further.
    if (stock > 0) --stock;
    UpdateUI();
}

} // namespace Zarvo
