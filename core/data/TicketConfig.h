#pragma once
// The ticket packs sold in the shop.
#include <string>
#include <vector>

#include "core/data/AssetIds.h"
#include "core/data/IapPackages.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct TicketData {
    int id = 0;
    int amount = 0;    // tickets in the pack
    std::string price; // shown price
    SpriteId icon;
    std::string productId; // store product
    IapPackages package = IapPackages::None;

    template <class V> void Visit(V& v) {
        v("id", id);
        v("amount", amount);
        v("price", price);
        v("icon", icon);
        v("productId", productId);
        v("package", package);
    }
};

struct TicketConfig : BaseConfig {
    std::vector<TicketData> Datas;

    // The first pack sold as that store product, or null.
    const TicketData* GetTicketData(const std::string& productId) const;

    template <class V> void Visit(V& v) { v("Datas", Datas); }
    // Positive amounts; store products name one pack each (a purchase is matched by product id).
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
