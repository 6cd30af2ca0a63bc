// Reward and progression rules: challenge rewards, milestones, roundabout rewards and the win-streak field.
#include <gtest/gtest.h>

#include <set>

#include "core/data/ChallengeLevelConfig.h"
#include "core/data/JsonWriter.h"
#include "core/data/MilestoneConfig.h"
#include "core/data/RoundaboutRewardConfig.h"
#include "core/data/WinstreakConfig.h"
#include "core/util/RandomPro.h"
#include "engine/Random.h"
#include "tests/engine/EngineFixture.h"

namespace Zarvo {
namespace {

class RewardConfigTest : public enginetest::EngineFixture {};

// Loop rows are built with level 0, as their own level plays no part: the reward handed out
// carries the level that was asked for.
MilestoneRewardData Milestone(int level, RewardType type, int amount) {
    MilestoneRewardData row;
    row.level = level;
    row.type = type;
    row.amount = amount;
    return row;
}

// Multiples of 100 give a helicopter and the remaining multiples of 50 a hint. Level 150 leaves 50
// when divided by 100, so it falls through to the second test.
TEST_F(RewardConfigTest, RoundaboutRuleWhenNoRowIsListed) {
    const RoundaboutRewardConfig config;
    const struct {
        int level;
        RewardType type;
        int amount;
    } cases[] = {
        {100, RewardType::Helicopter, 1}, // the test for 100 comes before the one for 50
        {200, RewardType::Helicopter, 1},
        {150, RewardType::Hint, 1},
        {50, RewardType::Hint, 1},
    };
    for (const auto& c : cases) {
        const RoundaboutRewardData reward = config.GetRoundaboutRewardData(c.level);
        EXPECT_EQ(reward.level, c.level);
        EXPECT_EQ(reward.type, c.type) << c.level;
        EXPECT_EQ(reward.amount, c.amount) << c.level;
    }
}

TEST_F(RewardConfigTest, RoundaboutGoldIsSeededByTheLevel) {
    const RoundaboutRewardConfig config;
    std::set<int> amountsSeen;
    // None of these levels is a multiple of 50, so each reaches the gold rule.
    for (const int level : {151, 5, 15, 35, 55, 95, 105, 777}) {
        const RoundaboutRewardData first = config.GetRoundaboutRewardData(level);
        EXPECT_EQ(first.type, RewardType::Gold) << level;
        // The expected amount repeats the rule: a generator seeded with the level, whose first
        // draw picks the index. Changing the seed, the range or the number of earlier draws would
        // change the gold of existing levels.
        RandomPro seeded(level);
        EXPECT_EQ(first.amount, RoundaboutRewardConfig::GOLD_AMOUNTS[seeded.RangeFromTo(0, 2)]) << level;
        // Asking twice must give the same amount, so each call has to seed its own generator
        // instead of advancing a shared one.
        EXPECT_EQ(config.GetRoundaboutRewardData(level).amount, first.amount) << level;
        amountsSeen.insert(first.amount);
    }
    for (const int amount : amountsSeen)
        EXPECT_TRUE(amount == 30 || amount == 40 || amount == 50) << amount;
}

TEST_F(RewardConfigTest, RoundaboutListedRowWins) {
    RoundaboutRewardConfig config;
    // Level 200 overrides the helicopter that the rule would give. Level 151 is listed twice, and
    // the first row counts.
    config.Data = {{200, RewardType::Gold, 75}, {151, RewardType::Hint, 3}, {151, RewardType::Gold, 1}};
    EXPECT_EQ(config.GetRoundaboutRewardData(200).type, RewardType::Gold);
    EXPECT_EQ(config.GetRoundaboutRewardData(200).amount, 75);
    EXPECT_EQ(config.GetRoundaboutRewardData(151).type, RewardType::Hint);
    EXPECT_EQ(config.GetRoundaboutRewardData(151).amount, 3);
    // A list that lacks the level doesn't switch the rule off: 300 still gets its helicopter.
    EXPECT_EQ(config.GetRoundaboutRewardData(300).type, RewardType::Helicopter);
}

TEST_F(RewardConfigTest, MilestonesFromLevel167CycleThroughTheLoops) {
    MilestoneConfig config;
    // The row index is (level - 167) / 10 modulo the number of rows. With two rows, 187 gives 2 %
    // 2 = 0 and 1007 gives 84 % 2 = 0, both the hint, while 197 gives 3 % 2 = 1. Levels off this
    // ten-step grid get 100 gold.
    config.loops = {Milestone(0, RewardType::Hint, 2), Milestone(0, RewardType::Helicopter, 1)};
    const struct {
        int level;
        RewardType type;
        int amount;
    } cases[] = {
        {167, RewardType::Hint, 2},       {177, RewardType::Helicopter, 1}, {187, RewardType::Hint, 2},
        {197, RewardType::Helicopter, 1}, {170, RewardType::Gold, 100},     {168, RewardType::Gold, 100},
        {176, RewardType::Gold, 100},     {1007, RewardType::Hint, 2},
    };
    for (const auto& c : cases) {
        const std::optional<MilestoneRewardData> reward = config.GetMilestoneRewardData(c.level);
        ASSERT_TRUE(reward.has_value()) << c.level;
        EXPECT_EQ(reward->level, c.level);
        EXPECT_EQ(reward->type, c.type) << c.level;
        EXPECT_EQ(reward->amount, c.amount) << c.level;
    }
}

TEST_F(RewardConfigTest, MilestonesBelow167AreOnlyTheListedRows) {
    MilestoneConfig config;
    // Level 7 is listed twice to show that the first row is the one returned.
    config.datas = {Milestone(7, RewardType::Gold, 50), Milestone(12, RewardType::Hint, 1),
                    Milestone(7, RewardType::Hint, 9)};
    ASSERT_TRUE(config.GetMilestoneRewardData(7).has_value());
    EXPECT_EQ(config.GetMilestoneRewardData(7)->amount, 50);
    EXPECT_EQ(config.GetMilestoneRewardData(12)->type, RewardType::Hint);
    EXPECT_FALSE(config.GetMilestoneRewardData(17).has_value());
    // 166 is the last level governed by the list alone; one level later the loop rows apply.
    EXPECT_FALSE(config.GetMilestoneRewardData(166).has_value());
}

TEST_F(RewardConfigTest, LoopMilestoneWithoutLoopRowsGivesNothing) {
    const MilestoneConfig config;
    // Level 177 lies on the loop grid, but there is no row to take. The empty list has to be
    // caught before the modulo, which would otherwise divide by zero.
    EXPECT_FALSE(config.GetMilestoneRewardData(177).has_value());
    EXPECT_TRUE(Logged(engine::LogType::Error, "no loop rows for level 177"));
    // Levels between loop milestones need no loop row.
    EXPECT_EQ(config.GetMilestoneRewardData(178)->amount, 100);
}

TEST_F(RewardConfigTest, IsHaveMilestoneMarksEveryTenthFromSevenAndListedLevels) {
    MilestoneConfig config;
    config.datas = {Milestone(12, RewardType::Gold, 10)};
    // A level is marked when its last digit is 7 or when it has a row, as 12 does. Level 170 is
    // not marked, although it lies beyond 167.
    const struct {
        int level;
        bool milestone;
    } cases[] = {{7, true},    {17, true}, {167, true}, {177, true}, {8, false},
                 {170, false}, {0, false}, {12, true},  {1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(config.IsHaveMilestone(c.level), c.milestone) << c.level;
}

TEST_F(RewardConfigTest, LastRoundRowRepeatsEverySevenEvents) {
    WinstreakConfig config;
    for (int i = 0; i < 7; ++i)
        config.data.push_back({i, 10 + i, 100.0f * i});
    // The count starts at 1 and the row is (count - 1) % 7, so 7 gives row 6, 8 wraps to row 0 and
    // 14 gives row 6 again.
    const struct {
        int count;
        int row;
    } cases[] = {{1, 0}, {7, 6}, {8, 0}, {9, 1}, {14, 6}, {15, 0}};
    for (const auto& c : cases) {
        const WinstreakRemainPlayerLastRound* row = config.GetLastRoundRemainData(c.count);
        ASSERT_NE(row, nullptr) << c.count;
        EXPECT_EQ(row->index, c.row) << c.count;
    }
}

TEST_F(RewardConfigTest, LastRoundWithoutItsRowGivesNothing) {
    WinstreakConfig config;
    for (int i = 0; i < 3; ++i)
        config.data.push_back({i, 10, 1.0f});
    EXPECT_EQ(config.GetLastRoundRemainData(0), nullptr);
    // -6 is the telling case: (-6 - 1) % 7 is 0 in C++, a valid row index, so the sign of the
    // count itself must be checked.
    EXPECT_EQ(config.GetLastRoundRemainData(-6), nullptr);
    // The cycle stays seven long even with three rows: 5 asks for row 4, which doesn't exist,
    // instead of wrapping to an earlier one.
    EXPECT_EQ(config.GetLastRoundRemainData(5), nullptr);
    EXPECT_NE(config.GetLastRoundRemainData(3), nullptr);
}

TEST_F(RewardConfigTest, UserRemainPerRoundKeepsTheRatioOfTheField) {
    // A fixed seed makes the 500 draws the same on every run.
    engine::Random::InitState(12345);
    const WinstreakConfig config;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int kept = config.GetUserRemainPerRound(1000);
        // The default ratios span 75 to 85 percent, which for 1000 users means 750 to 850.
        EXPECT_GE(kept, 750);
        EXPECT_LE(kept, 850);
        seen.insert(kept);
    }
    EXPECT_GT(seen.size(), 20u); // the ratio is drawn, not fixed
}

TEST_F(RewardConfigTest, UserRemainPerRoundTruncatesThenDividesBy100) {
    WinstreakConfig config;
    const struct {
        float ratio;
        int users;
        int kept;
    } cases[] = {{80.0f, 99, 79}, {75.0f, 99, 74}, {85.0f, 99, 84},
                 {80.0f, 0, 0},   {100.0f, 7, 7},  {50.0f, 1, 0}};
    for (const auto& c : cases) {
        // Equal bounds leave the draw a single possible ratio, so the rounding can be checked
        // exactly. 80 percent of 99 is 79.2 and gives 79; half of one user gives 0.
        config.minRatioUserRemain = config.maxRatioUserRemain = c.ratio;
        EXPECT_EQ(config.GetUserRemainPerRound(c.users), c.kept) << c.ratio << " of " << c.users;
    }
}

TEST_F(RewardConfigTest, ChallengeRewardsAlternateByLevel) {
    ChallengeLevelConfig config;
    ChallengeLevelData hard;
    hard.mode = GamePlayMode::Hard;
    hard.goldUnlock = 150;
    hard.RewardDatas = {{RewardType::Gold, 50, "gold"}, {RewardType::Hint, 1, "hint"}};
    config.ChallengeLevelDatas = {hard};

    // The level here is a zero-based index and its parity picks the row: 9 % 2 = 1 gives the hint.
    const struct {
        int level;
        RewardType type;
    } cases[] = {{0, RewardType::Gold}, {1, RewardType::Hint}, {2, RewardType::Gold}, {9, RewardType::Hint}};
    for (const auto& c : cases) {
        const ChallengeLevelRewardData* reward =
            config.GetChallengeLevelRewardData(GamePlayMode::Hard, c.level);
        ASSERT_NE(reward, nullptr) << c.level;
        EXPECT_EQ(reward->rewardType, c.type) << c.level;
    }
    ASSERT_NE(config.GetChallengeLevelData(GamePlayMode::Hard), nullptr);
    EXPECT_EQ(config.GetChallengeLevelData(GamePlayMode::Hard)->goldUnlock, 150);
}

TEST_F(RewardConfigTest, ChallengeRewardWithoutItsRowsGivesNothing) {
    ChallengeLevelConfig config;
    ChallengeLevelData insane;
    insane.mode = GamePlayMode::Insane;
    // A single row serves only even indexes. Index 1 finds nothing and doesn't fall back to the
    // first row, and a negative index is refused.
    insane.RewardDatas = {{RewardType::Gold, 100, ""}};
    config.ChallengeLevelDatas = {insane};
    EXPECT_EQ(config.GetChallengeLevelData(GamePlayMode::Hard), nullptr);
    EXPECT_EQ(config.GetChallengeLevelRewardData(GamePlayMode::Hard, 0), nullptr);
    EXPECT_NE(config.GetChallengeLevelRewardData(GamePlayMode::Insane, 0), nullptr);
    EXPECT_EQ(config.GetChallengeLevelRewardData(GamePlayMode::Insane, 1), nullptr);
    EXPECT_EQ(config.GetChallengeLevelRewardData(GamePlayMode::Insane, -1), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "no reward for mode 1 level 0"));
}

TEST_F(RewardConfigTest, SavedRewardTextLeavesTheIconOut) {
    const ChallengeLevelRewardData reward{RewardType::Hint, 2, "sprites/rewards/hint"};
    JsonWriter writer;
    writer.Write(reward);
    // The reward type is saved as its number, so renumbering the enum would change the meaning of
    // profiles already saved.
    EXPECT_EQ(writer.Text(), R"({"rewardType":2,"rewardAmount":2})");
}

} // namespace
} // namespace Zarvo
