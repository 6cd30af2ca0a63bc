#pragma once
// The reward panel of the win screen: the level gold (10 to 14), an extra reward (challenge level,
// milestone level, roundabout offer), league medals, and a bar that grows by 10 a win and opens a gift
// box at 100.
//
//   SetProgressReward(onDone)  compute and show the reward; without the x1/x2 pair pay it at once; animate
//                              the bar (0.7 s); onDone when the bar ends without a gift or an item gift shows
//   GetGold(multiply, done)    pay multiply x gold and fly the coins to the gold counter; done on arrival
//   ClaimReward(multiply)      pay the pending extra reward multiply times
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/data/ChallengeLevelConfig.h"
#include "core/data/ShopItemData.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::UI {
class Button;
class Image;
class Text;
struct Sprite;
} // namespace engine::UI

namespace Zarvo {

// Kinds of the shop's tabs; the gift box draws among Car, Trail and Theme.
enum class ShopTab { Car = 1, Trail = 2, Skill = 3, Gold = 4, Theme = 5 };

// What the gift box asks of the shop; unset (no shop yet), every item counts as owned and the gift is gold.
struct RewardEndgameShop {
    // A random car, trail or theme not yet unlocked and not event-only, or none.
    std::function<std::optional<ShopItemData>(ShopTab tab)> getRandomItem;
    // Unlocks the item of that kind and makes it the current one.
    std::function<void(ShopTab tab, const ShopItemData& item)> unlockItem;
};

class RewardEndgame : public _BaseBehaviour {
public:
    static constexpr int GOLD_MIN = 10;
    static constexpr int GOLD_MAX_EXCLUSIVE = 15;
    static constexpr int PROGRESS_STEP = 10;
    static constexpr float TIME_PROGRESS = 0.7f;
    static constexpr int MAX_FLYING_ICONS = 10;

    // Editor fields.
    engine::Handle<engine::UI::Image> progressImage;
    engine::Handle<engine::UI::Text> coinText;
    engine::Handle<engine::UI::Text> giftCoinText;
    engine::Handle<engine::UI::Text> giftTitle;
    int gold = 0;
    int goldGiftbox = 0;
    int progress = 0;
    engine::Handle<engine::UI::Button> ButtonClaim;
    engine::Handle<engine::UI::Button> ButtonLoseIt;
    engine::Handle<engine::GameObject> GiftBox;
    engine::Handle<engine::UI::Image> GiftBoxImage;
    engine::Handle<engine::UI::Image> ChestImage;
    engine::Handle<engine::GameObject> CoinGiftBox;
    std::optional<ShopItemData> Data; // the item gift; none for a gold gift
    ShopTab GiftType = ShopTab::Car;
    std::shared_ptr<const engine::UI::Sprite> chestSpriteClose;
    std::shared_ptr<const engine::UI::Sprite> chestSpriteOpen;
    std::optional<ChallengeLevelRewardData> rewardData; // the pending extra reward
    engine::Handle<engine::GameObject> rewardHelperObj;
    engine::Handle<engine::UI::Image> rewardHelperImage;
    engine::Handle<engine::UI::Text> textRewardHelper;
    std::vector<engine::Handle<engine::GameObject>> adsObjs;
    std::vector<engine::Handle<engine::GameObject>> ticketObjs;
    engine::Handle<engine::GameObject> medalObj;
    engine::Handle<engine::UI::Image> medalImage;
    engine::Handle<engine::UI::Text> txtMedalAmount;
    engine::Handle<engine::Transform> goldTrans;
    RewardEndgameShop shop;

    void Start() override;

    void SetProgressReward(std::function<void()> onDone);
    void SetMedalReward(int medal);
    void Reset();
    void UpdateChallenge();
    void UpdateMilestone();
    void UpdateRoundaboutReward();
    void GetGold(int multiply, std::function<void()> onDone);
    void ClaimReward(int multiply);
    void EffectClaim(engine::UI::Image* image, int amount, engine::Transform* endPoint);
    void ClaimMedal(engine::Transform* endPoint);
    void OpenGiftBox(std::function<void()> onDone);
    void UpdateTicket();

    // The analytics number of the gift: the item's Id + 18 for a theme, + 12 for a trail, + 1 for a car;
    // 0 for gold.
    int GiftItemId() const;

private:
    void ShowExtraReward(const ChallengeLevelRewardData& reward);
    void FoldGold(int amount);
    void ClaimGift();
    void LoseGift();
    void CloseGiftBox();
    // The gold of a won daily puzzle of the current mode, by its difficulty; none keeps the random gold.
    std::optional<int> PuzzleGold() const;
};

} // namespace Zarvo
