/*
 * Defines the catalogue rows as plain structs whose Visit templates hand each field to a visitor
 * under a text name. Derived rows with fields of their own call ShopItemData::Visit first, so the
 * visitor meets the common fields before the special ones. ArrowSpriteData and RewardItemData are
 * not rows; a visitor reaches them through the CarModelData and PackData fields that hold them.
 */
#pragma once
// Rows of the shop catalogue. Every row is a ShopItemData with its own extra fields.
#include <string>
#include <vector>

#include "core/data/AssetIds.h"
#include "core/data/IapPackages.h"
#include "core/data/RewardType.h"
#include "core/data/SkillType.h"
#include "engine/Color.h"

namespace Zarvo {

// Visit is a template and so cannot be virtual. Call it on the concrete row type: through a
// ShopItemData reference only the four common fields would be visited.
struct ShopItemData {
    int Id = 0;
    bool isEvent = false; // only given by events, left out of random picks
    SpriteId ItemImage;
    TemplateId Prefab;

    // The strings are the names the visitor sees, separate from the member names. A new field is
    // not visited until it gets a line here.
    template <class V> void Visit(V& v) {
        v("Id", Id);
        v("isEvent", isEvent);
        v("ItemImage", ItemImage);
        v("Prefab", Prefab);
    }
};

struct GoldData : ShopItemData {
    bool isIap = false; // sold for money
    // A row left at None does not count towards the gold-pack coverage that ShopConfig::Validate
    // requires.
    IapPackages Package = IapPackages::None;
    int Gold = 0;
    std::string Price;

    template <class V> void Visit(V& v) {
        ShopItemData::Visit(v);
        v("isIap", isIap);
        v("Package", Package);
        v("Gold", Gold);
        v("Price", Price);
    }
};

struct SkillData : ShopItemData {
    // The member has the same name as its type, so the type is written with Zarvo:: to keep the
    // two apart inside the struct.
    Zarvo::RewardType RewardType = Zarvo::RewardType::None;
    Zarvo::SkillType SkillType = Zarvo::SkillType::None;
    std::string Description;
    int NormalAmount = 0;
    int MultiplyAmount = 0;
    int GoldCost = 0;             // per booster
    // On a scale of 0 to 100, as ShopConfig::Validate checks: 25 means a quarter off, not 0.25.
    float DiscountPercent = 0.0f; // off the multiple-amount offer

    template <class V> void Visit(V& v) {
        ShopItemData::Visit(v);
        v("RewardType", RewardType);
        v("SkillType", SkillType);
        v("Description", Description);
        v("NormalAmount", NormalAmount);
        v("MultiplyAmount", MultiplyAmount);
        v("GoldCost", GoldCost);
        v("DiscountPercent", DiscountPercent);
    }
};

// Sprites of a car's direction arrow.
struct ArrowSpriteData {
    SpriteId Straight;
    SpriteId Left;
    SpriteId Right;
    SpriteId TurnAround;

    // All four sprites are set.
    bool isHaveCustomArrow() const {
        // Three sprites out of four give false, so a partly filled set counts as no custom arrow.
        return !Straight.empty() && !Left.empty() && !Right.empty() && !TurnAround.empty();
    }

    template <class V> void Visit(V& v) {
        v("Straight", Straight);
        v("Left", Left);
        v("Right", Right);
        v("TurnAround", TurnAround);
    }
};

struct CarModelData : ShopItemData {
    engine::Color ArrowColor = engine::Color::White();
    std::vector<MaterialId> materials;
    ArrowSpriteData ArrowData;
    float scaleArrow = 0.4f;

    template <class V> void Visit(V& v) {
        ShopItemData::Visit(v);
        v("ArrowColor", ArrowColor);
        v("materials", materials);
        v("ArrowData", ArrowData);
        v("scaleArrow", scaleArrow);
    }
};

// The inherited Visit is enough while there are no extra fields; a field added here needs a Visit
// that calls the base one first.
struct TrailData : ShopItemData {};

// The inherited Id doubles as a ThemeType number, which ShopConfig::Validate checks.
struct ThemeShopData : ShopItemData {
    SpriteId shopImage; // the theme's picture

    template <class V> void Visit(V& v) {
        ShopItemData::Visit(v);
        v("shopImage", shopImage);
    }
};

struct RewardItemData {
    Zarvo::RewardType RewardType = Zarvo::RewardType::None;
    int amount = 0;

    template <class V> void Visit(V& v) {
        v("RewardType", RewardType);
        v("amount", amount);
    }
};

// One pack can grant several rewards, one per itemDatas entry.
struct PackData : ShopItemData {
    IapPackages Package = IapPackages::None;
    std::vector<RewardItemData> itemDatas;
    std::string productID;
    std::string price;

    template <class V> void Visit(V& v) {
        ShopItemData::Visit(v);
        v("Package", Package);
        v("itemDatas", itemDatas);
        v("productID", productID);
        v("price", price);
    }
};

} // namespace Zarvo
