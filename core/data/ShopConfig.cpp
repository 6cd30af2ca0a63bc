/*
 * Looks up gold by package and checks the shop rows without changing them. Validate runs one
 * shared id check over six lists, then tests theme ids, arrow scales, booster costs and gold-pack
 * coverage, passing each result to the ConfigCheck under a path such as "SkillDatas[2].GoldCost".
 * The coverage test is what lets GetGold find a row for each of GoldPack1 to GoldPack6.
 */
#include "core/data/ShopConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "core/data/ConfigEnums.h"
#include "engine/Log.h"

namespace Zarvo {

// A row whose Gold is 0 still returns 0, so callers can tell a worthless row from a missing one.
std::optional<int> ShopConfig::GetGold(IapPackages pack) const {
    for (const GoldData& data : GoldDatas) {
        if (data.Package == pack) return data.Gold;
    }
    engine::Debug::LogError("ShopConfig: no gold row for package " + std::to_string(static_cast<int>(pack)));
    return std::nullopt;
}

namespace {

template <class Row>
void CheckIds(const ConfigCheck& check, const char* field, const std::vector<Row>& rows, bool needsDefault) {
    bool hasDefault = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        hasDefault = hasDefault || rows[i].Id == 0;
        // Each pair is compared once, so a clash is reported at the later row and names the
        // earlier one: ids 0, 3, 3 fail at [2].Id and point to [1].
        for (size_t j = 0; j < i; ++j) {
            check.Require(rows[j].Id != rows[i].Id, std::string(field) + "[" + std::to_string(i) + "].Id",
                          "id " + std::to_string(rows[i].Id) + " is already used by " + field + "[" +
                              std::to_string(j) + "]");
        }
    }
    // An empty list leaves hasDefault false, so it fails here as well.
    if (needsDefault)
        check.Require(hasDefault, field, "expected a row with Id 0 (the item a new player has)");
}

} // namespace

void ShopConfig::Validate(const ConfigCheck& check) const {
    CheckIds(check, "CarModelDatas", CarModelDatas, true);
    CheckIds(check, "TrailDatas", TrailDatas, true);
    CheckIds(check, "ThemeDatas", ThemeDatas, true);
    CheckIds(check, "SkillDatas", SkillDatas, false);
    CheckIds(check, "GoldDatas", GoldDatas, false);
    CheckIds(check, "packDatas", packDatas, false);

    for (size_t i = 0; i < ThemeDatas.size(); ++i) {
        const int id = ThemeDatas[i].Id;
        // The bounds come from ConfigEnum but the message spells out 0 to 5, so a new theme needs
        // the text changed too.
        check.Require(id >= ConfigEnum<ThemeType>::MIN && id <= ConfigEnum<ThemeType>::MAX,
                      "ThemeDatas[" + std::to_string(i) + "].Id", "expected a ThemeType number (0 to 5)");
    }
    for (size_t i = 0; i < CarModelDatas.size(); ++i) {
        check.Require(CarModelDatas[i].scaleArrow > 0.0f,
                      "CarModelDatas[" + std::to_string(i) + "].scaleArrow", "expected a positive scale");
    }
    for (size_t i = 0; i < SkillDatas.size(); ++i) {
        const SkillData& row = SkillDatas[i];
        const std::string field = "SkillDatas[" + std::to_string(i) + "]";
        check.Require(row.GoldCost >= 0, field + ".GoldCost", "must not be negative");
        check.Require(row.DiscountPercent >= 0.0f && row.DiscountPercent <= 100.0f,
                      field + ".DiscountPercent", "expected 0 to 100");
    }
    // The gold packs are listed by hand: a new one is only checked once it is added here. Rows for
    // other packages are allowed.
    for (const IapPackages pack : {IapPackages::GoldPack1, IapPackages::GoldPack2, IapPackages::GoldPack3,
                                   IapPackages::GoldPack4, IapPackages::GoldPack5, IapPackages::GoldPack6}) {
        bool found = false;
        for (const GoldData& data : GoldDatas)
            found = found || data.Package == pack;
        check.Require(found, "GoldDatas",
                      "expected a row for package " + std::to_string(static_cast<int>(pack)) +
                          " (a gold pack)");
    }
}

} // namespace Zarvo
