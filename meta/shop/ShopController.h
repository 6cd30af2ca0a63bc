#pragma once
// The cosmetic side of the shop: which car skins, trails and board themes the player owns and wears,
// kept in the record "SHOP_DATA_SECRET". Every board asks it for the equipped car and trail; the change
// events equip an id and dress the running board with it.
//
//   start      car 0, trail 0 and theme 0 are owned (and worn by a new player)
//   GetCurrentCarData / GetCurrentTrailData / GetCurrentThemeData   the worn catalogue row, or none
//   GetRandomCar / GetRandomTrail / GetRandomTheme   a row neither owned nor event-only, or none
//   "CHANGE_CAR" / "CHANGE_TRAIL" / "CHANGE_THEME" (p0 the id)   wear it; the board follows at once
// The change events neither test nor add ownership: whoever raises them unlocks first.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/IShopState.h"
#include "core/data/ShopConfig.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "meta/shop/ShopSaveData.h"

namespace Zarvo {

class ShopController : public _BaseBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IShopState {
public:
    static constexpr const char* SHOP_DATA_SECRET = "SHOP_DATA_SECRET";
    static constexpr const char* CHANGE_CAR = "CHANGE_CAR";
    static constexpr const char* CHANGE_TRAIL = "CHANGE_TRAIL";
    static constexpr const char* CHANGE_THEME = "CHANGE_THEME";

    std::shared_ptr<Zarvo::ShopSaveData> ShopSaveData_ = std::make_shared<Zarvo::ShopSaveData>();
    // The catalogue (an editor asset).
    std::shared_ptr<const Zarvo::ShopConfig> ShopConfig_ = std::make_shared<Zarvo::ShopConfig>();

    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    bool IsActive() override;
    void BehaviourAwake() override;
    void BehaviourStart() override;

    const CarModelData* GetCurrentCarData() const override;
    const TrailData* GetCurrentTrailData() const override;
    const ThemeShopData* GetCurrentThemeData() const;
    std::optional<CarModelData> GetRandomCar() const;
    std::optional<TrailData> GetRandomTrail() const;
    std::optional<ThemeShopData> GetRandomTheme() const;
};

} // namespace Zarvo
