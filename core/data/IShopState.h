#pragma once
// What the boards read of the shop: the car skin and the trail the player has equipped. The shop
// controller answers for it; without a shop the boards wear the catalogue's first rows.
#include "core/data/ShopItemData.h"

namespace Zarvo {

class IShopState {
public:
    virtual ~IShopState() = default;
    // The catalogue row of the equipped car or trail; null when the equipped id has no row.
    virtual const CarModelData* GetCurrentCarData() const = 0;
    virtual const TrailData* GetCurrentTrailData() const = 0;
};

} // namespace Zarvo
