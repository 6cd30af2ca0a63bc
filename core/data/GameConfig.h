#pragma once
// The root configuration record: every feature's settings, reached as the base behaviour's Config.
// In the resources each sub-record is its own asset, linked from GameConfig.json by name.
#include <string>
#include <vector>

#include "core/data/AssetIds.h"
#include "core/data/ChallengeLevelConfig.h"
#include "core/data/ColorType.h"
#include "core/data/ConfigPart.h"
#include "core/data/DailyChallengeConfig.h"
#include "core/data/DailyPuzzleConfig.h"
#include "core/data/GameMode.h"
#include "core/data/MatchGameConfig.h"
#include "core/data/MilestoneConfig.h"
#include "core/data/RewardType.h"
#include "core/data/RoundaboutRewardConfig.h"
#include "core/data/ThemeConfig.h"
#include "core/data/TicketConfig.h"
#include "core/data/WinstreakConfig.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;
struct DailySpinConfig;
namespace DriveOut {
struct DriveOutConfig;
}
namespace Unpuzzle {
struct UnpuzzleConfig;
}

struct RewardSprite {
    RewardType type = RewardType::None;
    SpriteId icon;

    template <class V> void Visit(V& v) {
        v("type", type);
        v("icon", icon);
    }
};

struct ModeSprite {
    GameMode type = GameMode::None;
    SpriteId icon;

    template <class V> void Visit(V& v) {
        v("type", type);
        v("icon", icon);
    }
};

struct GameConfig : BaseConfig {
    // Gold amounts from which the larger gold piles are shown.
    static constexpr int GOLD_LARGE = 1000;
    static constexpr int GOLD_MEDIUM = 500;

    ChallengeLevelConfig challengeLevelConfig;
    // The records of the modes and features live in their rooms, which register how they read.
    ConfigPart<Unpuzzle::UnpuzzleConfig> unpuzzleConfig;
    ConfigPart<DriveOut::DriveOutConfig> driveOutConfig;
    std::vector<MaterialId> carMaterials; // one per drive-out colour, by the colour's number
    std::vector<TemplateId> ListEmoteHappy;
    std::vector<TemplateId> ListEmoteAngry;
    ConfigPart<DailySpinConfig> dailySpinConfig;
    DailyPuzzleConfig dailyPuzzleConfig;
    std::vector<RewardSprite> rewardSprites;
    RoundaboutRewardConfig roundaboutRewardConfig;
    TicketConfig ticketConfig;
    MatchGameConfig matchGameConfig;
    DailyChallengeConfig dailyChallengeConfig;
    std::vector<std::string> stringSaveData; // save keys the developer reset clears
    std::vector<SpriteId> goldSprites;       // three gold piles, largest first
    MilestoneConfig milestoneConfig;
    std::vector<ModeSprite> lstModeSprites;
    WinstreakConfig winstreakConfig;
    ThemeConfig themeConfig;

    // carMaterials[colorType]; empty (and an error logged) for None or a missing material.
    MaterialId GetMaterialColorType(DriveOut::ColorType colorType) const;
    // icon of the first rewardSprites row of that type; empty (and an error logged) when none is.
    SpriteId GetSpriteByReward(RewardType type) const;
    // goldSprites[0] from 1000 gold, [1] from 500, else [2]; empty (and an error logged) when missing.
    SpriteId GetGoldSprite(int gold) const;
    // icon of the first lstModeSprites row of that kind; empty (and an error logged) when none is.
    SpriteId GetIconModeSprite(GameMode mode) const;

    template <class V> void Visit(V& v) {
        v("challengeLevelConfig", challengeLevelConfig);
        v("unpuzzleConfig", unpuzzleConfig);
        v("driveOutConfig", driveOutConfig);
        v("carMaterials", carMaterials);
        v("ListEmoteHappy", ListEmoteHappy);
        v("ListEmoteAngry", ListEmoteAngry);
        v("dailySpinConfig", dailySpinConfig);
        v("dailyPuzzleConfig", dailyPuzzleConfig);
        v("rewardSprites", rewardSprites);
        v("roundaboutRewardConfig", roundaboutRewardConfig);
        v("ticketConfig", ticketConfig);
        v("matchGameConfig", matchGameConfig);
        v("dailyChallengeConfig", dailyChallengeConfig);
        v("stringSaveData", stringSaveData);
        v("goldSprites", goldSprites);
        v("milestoneConfig", milestoneConfig);
        v("lstModeSprites", lstModeSprites);
        v("winstreakConfig", winstreakConfig);
        v("themeConfig", themeConfig);
    }
    // Every lookup above has its row: a material per colour, an icon per reward and level kind, three piles.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
