/*
 * Shows and pays what a won level earns: gold, at most one pending extra reward, and progress
 * toward a gift box. SetProgressReward drives it: it fixes the gold, lets Reset and the Update
 * methods pick the extra reward, then animates the bar, whose end may open the box. An extra
 * reward of gold is folded into the level gold; another kind waits in rewardData for ClaimReward.
 * The profile is credited before the icons fly, so a missing effect or target costs the player
 * nothing. Tween and ad callbacks hold a Handle and stop once the component is gone.
 */
#include "flow/RewardEndgame.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/IDailyPuzzleState.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/UIGroup.h"
#include "core/util/RandomUtils.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GamePlayGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"
#include "services/analytics/Shop.h"

namespace Zarvo {

namespace {

void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

// False without a gameplay group, so code that got true may use GamePlay() unchecked, as
// UpdateChallenge does.
bool IsChallenge() {
    const GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
    return gamePlay && gamePlay->isChallengeMode();
}

// The flight target of rewards: the gold counter; null without a UI.
engine::Transform* GoldTarget() {
    UIGroup* ui = _BaseBehaviour::UI();
    return ui ? ui->GoldTrans() : nullptr;
}

// The tint tells the kinds apart: ShowExtraReward puts it on the helper image, and EffectClaim
// copies that colour to the flying icons.
engine::Color RewardColor(RewardType type) {
    switch (type) {
    case RewardType::Gold:
        return engine::Color::FromBytes(255, 200, 40);
    case RewardType::Hint:
        return engine::Color::FromBytes(64, 140, 230);
    case RewardType::Helicopter:
        return engine::Color::FromBytes(230, 78, 70);
    case RewardType::None:
        break;
    }
    return engine::Color::White();
}

SpriteId IconOf(RewardType type) {
    const GameConfig* config = _BaseBehaviour::Config();
    // An empty configuration would only log a missing row for every win.
    if (!config || config->rewardSprites.empty()) return {};
    return config->GetSpriteByReward(type);
}

} // namespace

void RewardEndgame::Start() {
    if (ButtonClaim) ButtonClaim->onClick.AddListener([this] { ClaimGift(); });
    if (ButtonLoseIt) ButtonLoseIt->onClick.AddListener([this] { LoseGift(); });
}

void RewardEndgame::SetProgressReward(std::function<void()> onDone) {
    PlayerSecret* player = PlayerData();
    // Taken before the step is added below, so the bar starts at the old value.
    progress = player->progressRewardEndgame;
    gold = engine::Random::Range(GOLD_MIN, GOLD_MAX_EXCLUSIVE);
    // In puzzle mode the puzzle's own reward replaces the random roll.
    if (const std::optional<int> puzzleGold = PuzzleGold()) gold = *puzzleGold;
    // The base gold must be set by now, because Reset may fold a milestone or challenge reward
    // into it; assigning gold afterwards would erase that bonus.
    Reset();
    if (coinText) coinText->SetText(std::to_string(gold));
    // Comes after Reset, which would otherwise clear the reward set here.
    UpdateRoundaboutReward();

    // These cases are paid at once. In a challenge the extra reward was already claimed inside
    // Reset, so ClaimReward finds rewardData empty and returns. Otherwise gold and rewardData stay
    // open for later GetGold and ClaimReward calls, which may multiply them.
    if (!Game()->isHaveShopSkill || IsChallenge()) {
        GetGold(1, nullptr);
        ClaimReward(1);
    }

    player->AddProgressRewardEndgame(PROGRESS_STEP);
    // Read back from the profile, so the bar ends at the stored value. If 40 was stored before and
    // 60 after, the fill runs from 0.4 to 0.6.
    const int target = player->progressRewardEndgame;
    const bool isGift = target >= PlayerSecret::PROGRESS_REWARD_FULL;
    if (progressImage) progressImage->SetFillAmount(static_cast<float>(progress) / 100.0f);

    const engine::Handle<RewardEndgame> self(this);
    engine::Tweens::DoInt([self] { return self ? self->progress : 0; },
                          [self](int value) {
                              if (!self) return;
                              self->progress = value;
                              if (self->progressImage)
                                  self->progressImage->SetFillAmount(static_cast<float>(value) / 100.0f);
                          },
                          target, TIME_PROGRESS)
        ->SetTarget(this)
        .OnComplete([self, isGift, onDone = std::move(onDone)] {
            if (!self) return;
            if (isGift) {
                if (self->ChestImage && self->chestSpriteOpen)
                    self->ChestImage->SetSprite(self->chestSpriteOpen);
                // onDone is handed on rather than called: OpenGiftBox calls it when it finds an
                // item, but not when the gift is gold.
                self->OpenGiftBox(onDone);
            } else if (onDone) {
                onDone();
            }
        });
}

// ClaimMedal later parses this text back into a number, so it must begin with the plain digits,
// without a prefix such as "x".
void RewardEndgame::SetMedalReward(int medal) {
    const bool isOn = Game()->isHaveLeaderboard;
    SetActive(medalObj.Get(), isOn);
    // No league configuration in this build: the icon keeps the layout's picture.
    if (isOn && txtMedalAmount) txtMedalAmount->SetText(std::to_string(medal));
}

// Brings the view back to its state before a gift. The two buttons need showing again because
// ClaimGift and LoseGift hide them.
void RewardEndgame::Reset() {
    SetActive(true);
    SetActive(GiftBox.Get(), false);
    SetActive(CoinGiftBox.Get(), false);
    SetActive(GiftBoxImage.Get(), false);
    SetActive(ButtonClaim.Get(), true);
    SetActive(ButtonLoseIt.Get(), true);
    if (ChestImage && chestSpriteClose) ChestImage->SetSprite(chestSpriteClose);
    SetActive(medalObj.Get(), Game()->isHaveLeaderboard);
    // A reward left from an earlier win is not this win's.
    rewardData.reset();
    SetActive(rewardHelperObj.Get(), false);
    // Both calls must follow the clearing above, since they fill rewardData and may show the
    // helper object again. They do not compete: UpdateMilestone returns at once in a challenge.
    UpdateChallenge();
    UpdateMilestone();
}

void RewardEndgame::ShowExtraReward(const ChallengeLevelRewardData& reward) {
    if (rewardHelperImage) rewardHelperImage->SetColor(RewardColor(reward.rewardType));
    if (textRewardHelper) textRewardHelper->SetText("x" + std::to_string(reward.rewardAmount));
}

// Adds to the level gold and refreshes its text, so a later multiplier covers the bonus too: gold
// of 30 with a reward of 50 shows 80, and GetGold(2) then pays 160.
void RewardEndgame::FoldGold(int amount) {
    gold += amount;
    if (coinText) coinText->SetText(std::to_string(gold));
}

// Finds the current level in the unlock list of its mode and takes the reward stored there. Insane
// has its own list and level number; the other challenge modes use the hard ones.
void RewardEndgame::UpdateChallenge() {
    const bool isChallenge = IsChallenge();
    SetActive(rewardHelperObj.Get(), Game()->isHaveChallenge && isChallenge);
    if (!isChallenge) return;

    const PlayerSecret* player = PlayerData();
    const GamePlayMode mode = GamePlay()->gamePlayMode;
    const std::vector<ChallengeLevelStatus>& list =
        mode == GamePlayMode::Insane ? player->ListLevelInsaneUnlock : player->ListLevelHardUnlock;
    const int level = mode == GamePlayMode::Insane ? player->levelInsane : player->levelHard;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [level](const ChallengeLevelStatus& s) { return s.level == level; });
    if (it != list.end()) {
        if (const ChallengeLevelRewardData* reward = it->reward()) {
            rewardData = *reward;
            ShowExtraReward(*reward);
            // The amount is now part of the level gold, so the separate helper is hidden to avoid
            // showing it twice.
            if (reward->rewardType == RewardType::Gold) {
                FoldGold(reward->rewardAmount);
                SetActive(rewardHelperObj.Get(), false);
            }
        }
    }
    // A challenge reward is paid right here, once and unmultiplied; rewardData is empty
    // afterwards. Gold is skipped by ClaimReward, as it is paid through GetGold.
    ClaimReward(1);
}

// Offers the tracked level's milestone reward if the level was not lost before this win.
void RewardEndgame::UpdateMilestone() {
    if (!Game()->isHaveMilestone || IsChallenge()) return;
    PlayerSecret* player = PlayerData();
    const MilestoneConfig& milestones = Config()->milestoneConfig;
    const int level = player->levelTracking;
    if (!milestones.IsHaveMilestone(level)) {
        // A win on a level without a milestone clears the flag, so an old loss does not cost the
        // player a later milestone.
        player->isLoseLevel = false;
        return;
    }
    // The reward was forfeited by an earlier loss or restart; PopupSetting's restart sets this
    // flag.
    if (player->isLoseLevel) return;
    const std::optional<MilestoneRewardData> row = milestones.GetMilestoneRewardData(level);
    if (!row) return;

    ChallengeLevelRewardData reward;
    reward.rewardType = row->type;
    reward.rewardAmount = row->amount;
    reward.icon = IconOf(row->type);
    rewardData = reward;
    SetActive(rewardHelperObj.Get(), reward.rewardType != RewardType::Gold);
    ShowExtraReward(reward);
    player->isLoseLevel = false;
    // rewardData still holds the gold entry, but ClaimReward drops that kind without paying, so
    // the amount is not credited twice.
    if (reward.rewardType == RewardType::Gold) FoldGold(reward.rewardAmount);
}

// Changes nothing unless a drive-out level is played with the feature on. There it shows or hides
// the helper, and a present, unskipped reward replaces whatever rewardData held.
void RewardEndgame::UpdateRoundaboutReward() {
    const GamePlayGroup* gamePlay = GamePlay();
    const Zarvo::Game* game = Game();
    if (!gamePlay || !gamePlay->isDriveOut() || !game->isHaveRoundaboutPopup) return;
    const bool isShow = game->roundaboutRewardData.has_value() && !game->isSkipReward;
    SetActive(rewardHelperObj.Get(), isShow);
    // Past this line roundaboutRewardData is known to hold a value, which the dereferences below
    // rely on.
    if (!isShow) return;

    ChallengeLevelRewardData reward;
    reward.rewardType = game->roundaboutRewardData->type;
    reward.rewardAmount = game->roundaboutRewardData->amount;
    reward.icon = IconOf(reward.rewardType);
    rewardData = reward;
    ShowExtraReward(reward);
    if (reward.rewardType == RewardType::Gold) {
        FoldGold(reward.rewardAmount);
        SetActive(rewardHelperObj.Get(), false);
    }
}

// Credits multiply times the level gold, then plays the coin flight. onDone goes to the effect, or
// is called at once when the effect, the target or the text is missing, so the caller's next step
// does not hang on the visuals. The gold member is not cleared, so each call pays again.
void RewardEndgame::GetGold(int multiply, std::function<void()> onDone) {
    const int add = multiply * gold;
    PlayerData()->AddGold(add);
    UIGroup* ui = UI();
    EffectCoin* coins = ui ? ui->m_EffectCoin.Get() : nullptr;
    engine::Transform* target = GoldTarget();
    if (!coins || !target || !coinText) {
        if (onDone) onDone();
        return;
    }
    const glm::vec3 from = coinText->gameObject()->transform()->position();
    const glm::vec3 to = target->position();
    // The balance passed here already includes the amount, because AddGold ran first.
    coins->SpawnEffect({from.x, from.y}, {to.x, to.y}, add, PlayerData()->gold, std::move(onDone), nullptr,
                       true);
}

// Pays the pending extra reward times multiply: an amount of 2 claimed with 3 credits 6.
void RewardEndgame::ClaimReward(int multiply) {
    if (!rewardData) return;
    const ChallengeLevelRewardData reward = *rewardData;
    // Emptied before paying, so a repeated call finds nothing and one reward is paid at most once.
    rewardData.reset();
    // Gold was folded into the level gold already.
    if (reward.rewardType == RewardType::Gold || reward.rewardType == RewardType::None) return;
    const int amount = multiply * reward.rewardAmount;
    PlayerData()->AddReward(reward.rewardType, amount);
    EffectClaim(rewardHelperImage.Get(), amount, GoldTarget());
}

// Purely visual: flies copies of the image to endPoint and credits nothing. The number of copies
// is the amount, capped at MAX_FLYING_ICONS; a missing image or target, or an amount of zero or
// less, shows none.
void RewardEndgame::EffectClaim(engine::UI::Image* image, int amount, engine::Transform* endPoint) {
    if (!image || !endPoint || amount <= 0) return;
    const int n = std::min(amount, MAX_FLYING_ICONS);
    const glm::vec3 start = image->gameObject()->transform()->position();
    const glm::vec3 end = endPoint->position();
    const glm::vec2 size =
        image->rectTransform() ? image->rectTransform()->sizeDelta() : glm::vec2(40.0f, 40.0f);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = gameObject()->scene().CreateGameObject("FlyIcon", transform());
        engine::UI::RectTransform::Of(copy)->SetSizeDelta(size);
        auto* icon = copy->AddComponent<engine::UI::Image>(image->color());
        icon->SetSprite(image->sprite());
        // The copies must not catch clicks meant for the buttons beneath them.
        icon->raycastTarget = false;
        glm::vec3 from = start;
        // When the cap cuts the number, the starts are scattered by up to 1 on each axis; smaller
        // amounts start from one point.
        if (amount > MAX_FLYING_ICONS) {
            from.x += engine::Random::Range(-1.0f, 1.0f);
            from.y += engine::Random::Range(-1.0f, 1.0f);
        }
        copy->transform()->SetPosition(from);
        const engine::Handle<engine::GameObject> flying(copy);
        // Each icon takes 0.05 s longer than the one before, so they arrive in a row: the first
        // after 0.5 s, the fourth after 0.65 s.
        engine::Tweens::DoMove(copy->transform(), end, 0.5f + 0.05f * static_cast<float>(i))
            ->SetEase(engine::Ease::InOutExpo)
            .OnComplete([flying] {
                // The copy may have gone with its parent before the flight ends, hence the check.
                if (flying) flying->scene().Destroy(flying.Get());
            });
    }
}

void RewardEndgame::ClaimMedal(engine::Transform* endPoint) {
    if (!Game()->isHaveLeaderboard || !txtMedalAmount) return;
    int amount = 0;
    const std::string& text = txtMedalAmount->text();
    // Leading digits are read, so "12" gives 12. On empty or non-numeric text amount keeps its 0,
    // and EffectClaim then shows nothing.
    std::from_chars(text.data(), text.data() + text.size(), amount);
    EffectClaim(medalImage.Get(), amount, endPoint);
}

// Tries the shop tabs in random order and keeps the first item getRandomItem returns; if no tab
// yields one, the gift becomes gold. With the order Gold, Trail, Car and no trail left, Gold is
// skipped, Trail returns nothing and Car decides the gift.
void RewardEndgame::OpenGiftBox(std::function<void()> onDone) {
    SetActive(GiftBox.Get(), true);
    Data.reset();
    std::vector<ShopTab> tabs = {ShopTab::Car, ShopTab::Trail, ShopTab::Skill, ShopTab::Gold, ShopTab::Theme};
    RandomUtils::Shuffle(tabs);
    for (const ShopTab tab : tabs) {
        if (Data) break;
        const char* caption = nullptr;
        switch (tab) {
        case ShopTab::Theme:
            caption = "NEW THEME";
            break;
        case ShopTab::Trail:
            caption = "NEW TRAIL";
            break;
        case ShopTab::Car:
            caption = "NEW CAR";
            break;
        case ShopTab::Skill:
        case ShopTab::Gold:
            // Continues the tab loop, not the switch: these two tabs have no item to give, so the
            // caption and GiftType stay untouched.
            continue;
        }
        if (giftTitle) giftTitle->SetText(caption);
        // Keeps the last tab tried even when it had no item, so GiftType means something only
        // while Data is set.
        GiftType = tab;
        if (shop.getRandomItem) Data = shop.getRandomItem(tab);
    }
    UpdateTicket();
    if (Data) {
        SetActive(CoinGiftBox.Get(), false);
        SetActive(GiftBoxImage.Get(), true);
        if (GiftBoxImage) GiftBoxImage->SetNativeSize();
        if (onDone) onDone();
        return;
    }
    // Everything owned: the gift is gold, and the reward step does not end with it.
    SetActive(CoinGiftBox.Get(), true);
    // Kept apart from the level gold, so the amount shown here is exactly what ClaimGift pays,
    // with no multiplier.
    goldGiftbox = engine::Random::Range(GOLD_MIN, GOLD_MAX_EXCLUSIVE);
    if (giftCoinText) giftCoinText->SetText(std::to_string(goldGiftbox));
    if (giftTitle) giftTitle->SetText("GOLD");
    SetActive(GiftBoxImage.Get(), false);
}

// The id for analytics: the item's own Id plus an offset for its tab. An Id of 3 gives 4 for a
// car, 15 for a trail and 21 for a theme; a gold gift gives 0.
int RewardEndgame::GiftItemId() const {
    if (!Data) return 0;
    switch (GiftType) {
    case ShopTab::Theme:
        return Data->Id + 18;
    case ShopTab::Trail:
        return Data->Id + 12;
    case ShopTab::Car:
        return Data->Id + 1;
    case ShopTab::Skill:
    case ShopTab::Gold:
        break;
    }
    return 0;
}

// Finds the first daily puzzle with the mode being played and returns the reward for its
// difficulty. Every missing piece on the way gives nullopt, and SetProgressReward then keeps its
// random roll.
std::optional<int> RewardEndgame::PuzzleGold() const {
    const GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay || !gamePlay->isPuzzleMode()) return std::nullopt;
    const IDailyPuzzleState* puzzles = Controllers::Get<IDailyPuzzleState>();
    const std::vector<PuzzleData>* list = puzzles ? puzzles->Puzzles() : nullptr;
    if (!list) return std::nullopt;
    const GamePlayMode mode = gamePlay->gamePlayMode;
    const auto it =
        std::find_if(list->begin(), list->end(), [mode](const PuzzleData& p) { return p.mode == mode; });
    if (it == list->end()) return std::nullopt;
    return puzzles->GetPuzzleDataReward(it->difficulty);
}

// Hands the gift over for a ticket if one is available, otherwise for a watched ad. Both ways end
// in the same two lambdas, chosen by Data: an item is unlocked, and without one the gold is paid.
void RewardEndgame::ClaimGift() {
    const engine::Handle<RewardEndgame> self(this);
    auto payGold = [self] {
        if (!self) return;
        // Credited before the flight starts; the box closes when the coins have landed, or at once
        // if they cannot fly.
        PlayerData()->AddGold(self->goldGiftbox);
        UIGroup* ui = UI();
        EffectCoin* coins = ui ? ui->m_EffectCoin.Get() : nullptr;
        engine::Transform* target = GoldTarget();
        if (!coins || !target || !self->coinText) {
            self->CloseGiftBox();
            return;
        }
        const glm::vec3 from = self->coinText->gameObject()->transform()->position();
        const glm::vec3 to = target->position();
        coins->SpawnEffect(
            {from.x, from.y}, {to.x, to.y}, self->goldGiftbox, PlayerData()->gold,
            [self] {
                if (self) self->CloseGiftBox();
            },
            nullptr, true);
    };

    auto unlockItem = [self] {
        if (!self || !self->Data) return;
        if (self->shop.unlockItem) self->shop.unlockItem(self->GiftType, *self->Data);
        self->CloseGiftBox();
    };

    PlayerSecret* player = PlayerData();
    if (Game()->isHaveTicket && player->ticket > 0) {
        player->AddTicket(-1, true);
        Push(TrackingEvent::UseTicket("RewardEndGame"));
        // Hidden as soon as the ticket is spent, so a second press cannot spend another one on the
        // same gift.
        SetActive(ButtonClaim.Get(), false);
        if (Data)
            unlockItem();
        else
            payGold();
        return;
    }
    ServicesController* services = Services();
    // Nothing is granted before this callback runs, and the button stays visible until then, so an
    // ad that gives no reward leaves the gift claimable.
    auto onReward = [self, payGold, unlockItem] {
        if (!self) return;
        Push(TrackingEvent::SRAPosition("RewardEndGame"));
        self->SetActive(self->ButtonClaim.Get(), false);
        Push(TrackingEvent::RewardAdsClaimGiftBox(self->GiftItemId()));
        if (self->Data)
            unlockItem();
        else
            payGold();
    };
    if (services) services->ShowRewardAds(onReward, nullptr, true);
}

// Closes the box without giving anything. Data is left in place, so the id of the refused gift can
// still be reported below; the next OpenGiftBox clears it.
void RewardEndgame::LoseGift() {
    SetActive(ButtonLoseIt.Get(), false);
    SetActive(GiftBox.Get(), false);
    Push(TrackingEvent::ClickBtnLoseit(GiftItemId()));
}

void RewardEndgame::CloseGiftBox() {
    SetActive(GiftBox.Get(), false);
}

void RewardEndgame::UpdateTicket() {
    // The same condition as in ClaimGift, so the button shows the price that a press will really
    // take: a ticket or an ad.
    const bool isTicket = PlayerData()->ticket > 0 && Game()->isHaveTicket;
    for (const auto& obj : ticketObjs)
        SetActive(obj.Get(), isTicket);
    for (const auto& obj : adsObjs)
        SetActive(obj.Get(), !isTicket);
}

} // namespace Zarvo
