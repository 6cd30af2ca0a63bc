// The configuration shipped in resources/config loads cleanly and hangs together across its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "app/ConfigParts.h"
#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/data/ShopConfig.h"
#include "core/data/TrafficEscapeGroupConfig.h"

namespace Zarvo {
namespace {

// Loads the shipped configuration once for the whole suite and keeps it in static members, because
// GoogleTest builds a new fixture object for each test. The tests share these objects, so a test
// that needs changed values has to work on its own copy.
class ShippedConfigTest : public ::testing::Test {
protected:
    // Registers the configuration parts before the first load. The first ConfigError ends the
    // sequence, so the loads after it do not run and their optionals stay empty; the message is
    // kept for SetUp to report.
    static void SetUpTestSuite() {
        const ConfigLoader loader(TE_RESOURCE_DIR);
        RegisterConfigParts();
        try {
            s_Game = loader.LoadGameConfig();
            s_Shop = loader.LoadShopConfig();
            s_Group = loader.LoadTrafficEscapeGroupConfig();
        } catch (const ConfigError& e) {
            s_Error = e.what();
        }
    }
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, which is why the bodies can
    // dereference the optionals without checking them again.
    void SetUp() override { ASSERT_EQ(s_Error, "") << "shipped configuration does not load"; }

    static inline std::optional<GameConfig> s_Game;
    static inline std::optional<ShopConfig> s_Shop;
    static inline std::optional<TrafficEscapeGroupConfig> s_Group;
    // Empty after a successful load, otherwise the text of the ConfigError that stopped it.
    static inline std::string s_Error;
};

TEST_F(ShippedConfigTest, EveryAssetLoads) {
    EXPECT_TRUE(s_Game && s_Shop && s_Group);
    EXPECT_FALSE(s_Game->challengeLevelConfig.ListLevelHard.empty());
    EXPECT_FALSE(s_Game->themeConfig.themeData.empty());
}

TEST_F(ShippedConfigTest, LookupsByKindFindTheirRows) {
    const GameConfig& game = *s_Game;
    // Walks the numeric values from 0 up to and including Yellow, so a colour numbered after
    // Yellow is covered only if this bound moves with it.
    for (int c = 0; c <= static_cast<int>(DriveOut::ColorType::Yellow); ++c)
        EXPECT_NE(game.GetMaterialColorType(static_cast<DriveOut::ColorType>(c)), "") << c;
    for (const RewardType type : {RewardType::Gold, RewardType::Hint, RewardType::Helicopter})
        EXPECT_NE(game.GetSpriteByReward(type), "");
    for (const int gold : {10, 500, 1000})
        EXPECT_NE(game.GetGoldSprite(gold), "");
    // Theme levels count from 1 here, while the challenge levels further down count from 0 to 3
    // within each mode.
    for (int level = 1; level <= 120; ++level) {
        EXPECT_NE(game.themeConfig.GetThemeData(level), nullptr) << level;
        EXPECT_NE(game.themeConfig.GetThemeDataChallenge(level), nullptr) << level;
    }
    for (const GamePlayMode mode : {GamePlayMode::Hard, GamePlayMode::Insane})
        for (int level = 0; level < 4; ++level)
            EXPECT_NE(game.challengeLevelConfig.GetChallengeLevelRewardData(mode, level), nullptr);
    for (int n = 1; n <= 7; ++n)
        EXPECT_NE(game.winstreakConfig.GetLastRoundRemainData(n), nullptr);
    EXPECT_NE(game.dailyChallengeConfig.GetCurrentDailyChallengeData(), nullptr);
}

TEST_F(ShippedConfigTest, EveryMilestoneLevelHasAReward) {
    const MilestoneConfig& milestones = s_Game->milestoneConfig;
    // Levels without a milestone are skipped; a level that claims one must also deliver a reward
    // with a real type and a positive amount.
    for (int level = 1; level <= 1000; ++level) {
        if (!milestones.IsHaveMilestone(level)) continue;
        const auto reward = milestones.GetMilestoneRewardData(level);
        // Must be an ASSERT, since the next checks read through the optional.
        ASSERT_TRUE(reward.has_value()) << level;
        EXPECT_NE(reward->type, RewardType::None) << level;
        EXPECT_GT(reward->amount, 0) << level;
    }
}

// Match cars and their copies in the slot row wear the colour of their number; a number without its own
// colour would look like another and never seem to pair.
TEST_F(ShippedConfigTest, EveryMatchColourHasItsOwnCarColour) {
    const DataColorMatchGameConfig& colors = s_Game->matchGameConfig.dataColorMatchGameConfig;
    // Collects the largest colour count that either table can ask for. If the rows held 4, 6 and 8
    // colours, at least 8 car materials would be needed.
    int most = 0;
    for (const ColorByQuantity& row : colors.dataColorByQuantity)
        most = std::max(most, row.numColor);
    for (const ColorByLevel& row : colors.dataColorByLevel)
        most = std::max(most, row.numColor);
    // With both tables empty the maximum would stay 0 and the comparison below would hold without
    // testing anything.
    EXPECT_GT(most, 0);
    EXPECT_LE(most, static_cast<int>(s_Game->carMaterials.size()));
}

TEST_F(ShippedConfigTest, ShopThemesAreBoardThemes) {
    // A shop theme has only a numeric Id, which is cast to ThemeType for the lookup, so Ids in the
    // shop data must equal the enumerator values the board themes use.
    for (const ThemeShopData& theme : s_Shop->ThemeDatas)
        EXPECT_NE(s_Game->themeConfig.GetThemeData(static_cast<ThemeType>(theme.Id)), nullptr) << theme.Id;
    // Event items are never the only choice for a random pick.
    const auto notEvent = [](const ShopItemData& row) { return !row.isEvent; };
    // any_of is false for an empty list, so this also demands that the list has rows.
    EXPECT_TRUE(std::any_of(s_Shop->CarModelDatas.begin(), s_Shop->CarModelDatas.end(), notEvent));
    EXPECT_TRUE(std::any_of(s_Shop->TrailDatas.begin(), s_Shop->TrailDatas.end(), notEvent));
}

TEST_F(ShippedConfigTest, StoreProductsMatchTheirPackages) {
    const std::map<IapPackages, std::string> products = {
        {IapPackages::TicketPack1, "com.korvath.ticket.pack.1"},
        {IapPackages::TicketPack2, "com.korvath.ticket.pack.20"},
        {IapPackages::TicketPack3, "com.korvath.ticket.pack.3"},
        {IapPackages::TicketPack4, "com.korvath.ticket.pack.4"},
        {IapPackages::StarterPack, "com.korvath.starter.pack"},
        {IapPackages::HelperPack, "com.korvath.helper.pack"},
        {IapPackages::BoosterPack, "com.korvath.booster.pack"},
        {IapPackages::MasterPack, "com.korvath.master.pack.1"},
        {IapPackages::CrashOffer, "com.korvath.crash.offer"},
    };
    // Taken by reference because the address of the row is compared below.
    for (const TicketData& ticket : s_Game->ticketConfig.Datas) {
        // at() throws for a package that is not in the table, so a new package in the data fails
        // the test until it gets an entry here.
        EXPECT_EQ(ticket.productId, products.at(ticket.package)) << ticket.id;
        // Compares addresses, not contents: the lookup must lead back to this very row. Two rows
        // sharing one product id would fail, as the lookup can return only one of them.
        EXPECT_EQ(s_Game->ticketConfig.GetTicketData(ticket.productId), &ticket);
    }
    for (const PackData& pack : s_Shop->packDatas)
        EXPECT_EQ(pack.productID, products.at(pack.Package)) << pack.Id;
    // Relies on the gold packs having consecutive enumerator values. A pack without a row counts
    // as 0 gold and fails like a pack with a zero amount.
    for (int pack = static_cast<int>(IapPackages::GoldPack1);
         pack <= static_cast<int>(IapPackages::GoldPack6); ++pack)
        EXPECT_GT(s_Shop->GetGold(static_cast<IapPackages>(pack)).value_or(0), 0) << pack;
}

TEST_F(ShippedConfigTest, SeventhWinCutsTheFieldBelowWhatTheRatiosLeave) {
    // The fewest rivals six cuts at the lowest ratio can leave, from the 99 a streak starts with.
    const WinstreakConfig& config = s_Game->winstreakConfig;
    // Works on a copy because the loaded configuration is shared by the suite. Setting the maximum
    // ratio to the minimum leaves the lowest ratio as the only choice.
    WinstreakConfig lowest = config;
    lowest.maxRatioUserRemain = lowest.minRatioUserRemain;
    int rivals = 99;
    // Runs for wins 1 to 6, feeding each result into the next cut; the seventh win takes its count
    // from the table instead.
    for (int win = 1; win < 7; ++win)
        rivals = lowest.GetUserRemainPerRound(rivals);
    for (const WinstreakRemainPlayerLastRound& row : config.data)
        EXPECT_LE(row.userCount, rivals) << row.index;
}

TEST_F(ShippedConfigTest, DeveloperResetClearsEveryFeatureRecord) {
    const std::vector<std::string>& keys = s_Game->stringSaveData;
    for (const char* key :
         {"SHOP_DATA_SECRET", "DAILY_SPIN_SECRET", "DAILY_PUZZLE_SECRET", "DAILY_REWARD_SAVE_DATA",
          "MONTH_EVENT_SAVE_DATA", "LEADERBOARD_DATA_SECRET", "RACE_DATA_SECRET", "WIN_STREAK_DATA"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

} // namespace
} // namespace Zarvo
