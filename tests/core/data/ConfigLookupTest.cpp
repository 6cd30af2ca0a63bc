// Lookups of the configuration records by level, amount and kind, with their edge cases.
#include <gtest/gtest.h>

#include "core/data/DailyChallengeConfig.h"
#include "core/data/DataColorMatchGameConfig.h"
#include "core/data/GameConfig.h"
#include "core/data/ShopConfig.h"
#include "core/data/ThemeConfig.h"
#include "tests/engine/EngineFixture.h"

namespace Zarvo {
namespace {

// Adds no state of its own: each test builds the config it looks things up in, so the tests can
// run in any order.
class ConfigLookupTest : public enginetest::EngineFixture {};

// The order of the types here is the order the level tables below count in. A row's position in
// themeData is the expected number there, so reordering the list changes what those tables mean.
ThemeConfig FiveThemes() {
    ThemeConfig config;
    for (const ThemeType type :
         {ThemeType::Default, ThemeType::Desert, ThemeType::Forest, ThemeType::Ice, ThemeType::Beach}) {
        ThemeData row;
        row.themeType = type;
        config.themeData.push_back(row);
    }
    return config;
}

// Turns a returned pointer into a position by subtracting the start of the vector. The pointer
// must come from this same config, and themeData must not have been reallocated in between. Null
// becomes -1, so a missing row shows up as a mismatch instead of being dereferenced.
int RowIndex(const ThemeConfig& config, const ThemeData* row) {
    return row ? static_cast<int>(row - config.themeData.data()) : -1;
}

TEST_F(ConfigLookupTest, GoldSpritePicksThePileByAmount) {
    GameConfig config;
    // The pictures run from the largest pile to the smallest, so the small one sits at index 2.
    config.goldSprites = {"large", "medium", "small"};
    // The pairs sit on both sides of each step: 499 is small and 500 medium, 999 is medium and
    // 1000 large. Zero and a negative amount stay with the small pile.
    const struct {
        int gold;
        const char* sprite;
    } cases[] = {{0, "small"},    {499, "small"},    {500, "medium"}, {999, "medium"},
                 {1000, "large"}, {250000, "large"}, {-5, "small"}};
    for (const auto& c : cases)
        EXPECT_EQ(config.GetGoldSprite(c.gold), c.sprite) << c.gold;
}

TEST_F(ConfigLookupTest, GoldSpriteWithoutPicturesIsEmptyAndLogged) {
    GameConfig config;
    // With a single picture, 1000 still finds index 0, while 10 needs index 2. That lookup gives
    // an empty id, and the message names the missing index.
    config.goldSprites = {"large"};
    EXPECT_EQ(config.GetGoldSprite(1000), "large");
    EXPECT_EQ(config.GetGoldSprite(10), "");
    EXPECT_TRUE(Logged(engine::LogType::Error, "no gold sprite 2"));
}

TEST_F(ConfigLookupTest, MaterialByColourIndexesCarMaterials) {
    GameConfig config;
    // A colour's numeric value is its position in this list: Red is the fifth entry, Yellow the
    // seventh.
    config.carMaterials = {"green", "violet", "orange", "purple", "red", "blue", "yellow"};
    EXPECT_EQ(config.GetMaterialColorType(DriveOut::ColorType::Green), "green");
    EXPECT_EQ(config.GetMaterialColorType(DriveOut::ColorType::Red), "red");
    EXPECT_EQ(config.GetMaterialColorType(DriveOut::ColorType::Yellow), "yellow");
    // None has no material; asking must not read before the list.
    EXPECT_EQ(config.GetMaterialColorType(DriveOut::ColorType::None), "");
    // Three entries leave indexes 0 to 2, so Blue, number 5, now lies past the end and must be
    // refused and logged.
    config.carMaterials.resize(3);
    EXPECT_EQ(config.GetMaterialColorType(DriveOut::ColorType::Blue), "");
    EXPECT_TRUE(Logged(engine::LogType::Error, "no car material for colour 5"));
}

TEST_F(ConfigLookupTest, SpriteLookupsByKindTakeTheFirstMatchingRow) {
    GameConfig config;
    // Hint stands here twice with different sprites, which tells a first match from a last one.
    // Helicopter has no row, and the log gives it by its number, 3.
    config.rewardSprites = {
        {RewardType::Hint, "hint"}, {RewardType::Gold, "gold"}, {RewardType::Hint, "hint-2"}};
    config.lstModeSprites = {{GameMode::Pedestrian, "walker"}, {GameMode::DriveOut, "ring"}};
    EXPECT_EQ(config.GetSpriteByReward(RewardType::Hint), "hint");
    EXPECT_EQ(config.GetSpriteByReward(RewardType::Gold), "gold");
    EXPECT_EQ(config.GetSpriteByReward(RewardType::Helicopter), "");
    EXPECT_EQ(config.GetIconModeSprite(GameMode::DriveOut), "ring");
    EXPECT_EQ(config.GetIconModeSprite(GameMode::Obstacle), "");
    EXPECT_TRUE(Logged(engine::LogType::Error, "no reward sprite for reward type 3"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "no mode sprite for game mode 2"));
}

TEST_F(ConfigLookupTest, ThemeByLevelChangesEveryTenLevelsInCyclesOfFifty) {
    const ThemeConfig config = FiveThemes();
    // Level 23 gives 23 / 10 = 2. Level 61 is 11 within its cycle of fifty, so row 1; level 1049
    // is 49 within its cycle, so row 4. Levels 1 to 9 share row 0 with level 0, so the first
    // change comes at 10, not 11.
    const struct {
        int level;
        int row;
    } cases[] = {{0, 0}, {1, 0}, {9, 0}, {10, 1}, {23, 2}, {39, 3}, {49, 4}, {50, 0}, {61, 1}, {1049, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(RowIndex(config, config.GetThemeData(c.level)), c.row) << c.level;
}

TEST_F(ConfigLookupTest, ChallengeThemeCyclesEveryFiveLevels) {
    const ThemeConfig config = FiveThemes();
    // Challenge levels count from 1, so the row is (level - 1) mod 5: level 5 gives 4 and level 6
    // starts again at 0.
    const struct {
        int level;
        int row;
    } cases[] = {{1, 0}, {2, 1}, {5, 4}, {6, 0}, {10, 4}, {11, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RowIndex(config, config.GetThemeDataChallenge(c.level)), c.row) << c.level;
}

TEST_F(ConfigLookupTest, ThemeLookupsWithMissingRowsGiveNothing) {
    ThemeConfig config = FiveThemes();
    // Only rows 0 and 1 remain. Level 49 and challenge level 5 both work out to row 4, which must
    // give null instead of a read past the end.
    config.themeData.resize(2);
    EXPECT_EQ(config.GetThemeData(49), nullptr);
    EXPECT_EQ(config.GetThemeDataChallenge(5), nullptr);
    EXPECT_EQ(config.GetThemeDataChallenge(0), nullptr); // (0 - 1) mod 5 is negative
    EXPECT_EQ(config.GetThemeData(-10), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "no theme row 4"));
}

TEST_F(ConfigLookupTest, ThemeIndexForLevelsPerTheme) {
    // The index is level / perTheme, wrapped at five themes: 57 / 10 = 5 wraps to 0, 7 / 3 = 2
    // stays, 15 / 3 = 5 wraps to 0. A perTheme of 0 must give index 0 and not divide.
    const struct {
        int level;
        int perTheme;
        int index;
    } cases[] = {{23, 10, 2}, {57, 10, 0}, {49, 10, 4}, {0, 10, 0}, {7, 3, 2}, {15, 3, 0}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ThemeConfig::GetThemeIndex(c.level, c.perTheme), c.index) << c.level << " / " << c.perTheme;
}

TEST_F(ConfigLookupTest, ThemeByTypeIsTheFirstRowOfThatType) {
    ThemeConfig config = FiveThemes();
    ThemeData halloween;
    halloween.themeType = ThemeType::Halloween;
    halloween.backgroundMaterial = "dark";
    config.themeData.push_back(halloween);
    // The lookup by type is called through a const reference here and on the mutable object after
    // the pop_back, so both forms of the call are covered.
    const ThemeConfig& constConfig = config;
    ASSERT_NE(constConfig.GetThemeData(ThemeType::Halloween), nullptr);
    EXPECT_EQ(constConfig.GetThemeData(ThemeType::Halloween)->backgroundMaterial, "dark");
    EXPECT_EQ(RowIndex(config, constConfig.GetThemeData(ThemeType::Ice)), 3);
    config.themeData.pop_back();
    EXPECT_EQ(config.GetThemeData(ThemeType::Halloween), nullptr);
}

TEST_F(ConfigLookupTest, ColourCountByPlaneAndByLevelUseInclusiveRanges) {
    DataColorMatchGameConfig config;
    config.dataColorByQuantity = {{{1, 4}, 2}, {{5, 8}, 3}};
    // The last two ranges overlap from 20 to 30. Level 25 lies in both and must take 4, the
    // earlier row; level 31 lies only in the later one and takes 5. A value outside the ranges,
    // such as plane 9 or level 41, gives 0.
    config.dataColorByLevel = {{{1, 10}, 2}, {{11, 30}, 4}, {{20, 40}, 5}};
    const struct {
        int value;
        int byPlane;
        int byLevel;
    } cases[] = {{0, 0, 0}, {1, 2, 2},  {4, 2, 2},  {5, 3, 2},  {8, 3, 2},
                 {9, 0, 2}, {11, 0, 4}, {25, 0, 4}, {31, 0, 5}, {41, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(config.GetColorByPlane(c.value), c.byPlane) << c.value;
        EXPECT_EQ(config.GetColorByLevel(c.value), c.byLevel) << c.value;
    }
}

TEST_F(ConfigLookupTest, DailyChallengeDataIsTheFirstLocation) {
    DailyChallengeConfig config;
    // With no locations there is no current one, so callers have to expect null.
    EXPECT_EQ(config.GetCurrentDailyChallengeData(), nullptr);
    config.dailyChallengeData.push_back({"title-a", "map-a", {}});
    config.dailyChallengeData.push_back({"title-b", "map-b", {}});
    config.SetDailyChallengeData();
    ASSERT_NE(config.GetCurrentDailyChallengeData(), nullptr);
    EXPECT_EQ(config.GetCurrentDailyChallengeData()->mapSprite, "map-a");
}

TEST_F(ConfigLookupTest, ShopGoldIsTheFirstRowOfThePackage) {
    ShopConfig config;
    GoldData a;
    a.Package = IapPackages::GoldPack2;
    a.Gold = 1200;
    // Copying a gives two rows for GoldPack2 that differ only in the amount, so 1200 and not 9999
    // shows that the earlier row wins.
    GoldData b = a;
    b.Gold = 9999;
    GoldData c;
    c.Package = IapPackages::GoldPack1;
    c.Gold = 500;
    config.GoldDatas = {a, b, c};
    EXPECT_EQ(config.GetGold(IapPackages::GoldPack2), 1200);
    EXPECT_EQ(config.GetGold(IapPackages::GoldPack1), 500);
    // No row: no gold, rather than a made-up amount.
    EXPECT_EQ(config.GetGold(IapPackages::GoldPack6), std::nullopt);
    EXPECT_TRUE(Logged(engine::LogType::Error, "no gold row for package 7"));
}

TEST_F(ConfigLookupTest, CustomArrowNeedsAllFourSprites) {
    ArrowSpriteData arrows{"s", "l", "r", "t"};
    EXPECT_TRUE(arrows.isHaveCustomArrow());
    // Walks the four sprite members by pointer to member. Each pass starts from a full copy and
    // blanks one of them, so a check that left out any one member would fail its own pass.
    for (SpriteId ArrowSpriteData::*field : {&ArrowSpriteData::Straight, &ArrowSpriteData::Left,
                                             &ArrowSpriteData::Right, &ArrowSpriteData::TurnAround}) {
        ArrowSpriteData missing = arrows;
        missing.*field = "";
        EXPECT_FALSE(missing.isHaveCustomArrow());
    }
}

} // namespace
} // namespace Zarvo
