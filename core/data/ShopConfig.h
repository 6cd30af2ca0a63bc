#pragma once
// The shop catalogue: car skins, trails, themes, boosters, gold packs and store packs.
#include <optional>
#include <vector>

#include "core/data/ShopItemData.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct ShopConfig : BaseConfig {
    std::vector<CarModelData> CarModelDatas;
    std::vector<TrailData> TrailDatas;
    std::vector<ThemeShopData> ThemeDatas;
    std::vector<SkillData> SkillDatas;
    std::vector<GoldData> GoldDatas;
    std::vector<PackData> packDatas;
    SpriteId goldSpr;

    // Gold of the first GoldDatas row sold as pack; nothing (and an error logged) when none is.
    std::optional<int> GetGold(IapPackages pack) const;

    template <class V> void Visit(V& v) {
        v("CarModelDatas", CarModelDatas);
        v("TrailDatas", TrailDatas);
        v("ThemeDatas", ThemeDatas);
        v("SkillDatas", SkillDatas);
        v("GoldDatas", GoldDatas);
        v("packDatas", packDatas);
        v("goldSpr", goldSpr);
    }
    // Ids unique per list with a row 0 (the equipped item of a new player) for cars, trails and themes;
    // theme ids name board themes; a gold row for every gold pack.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
