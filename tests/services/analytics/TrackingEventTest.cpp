#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "flow/Game.h"
#include "services/analytics/AdjustAnalyticEventConfig.h"
#include "services/analytics/AnalyticParams.h"
#include "services/analytics/Challenge.h"
#include "services/analytics/DAILYPUZZLE.h"
#include "services/analytics/Level.h"
#include "services/analytics/MATCH.h"
#include "services/analytics/ResultLevel.h"

namespace {

using Zarvo::AnalyticParams;
namespace TE = Zarvo::TrackingEvent;

std::vector<std::string> Keys(const AnalyticParams& params) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : params)
        keys.push_back(key);
    return keys;
}

class TrackingEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zarvo::Pool::ClearAll();
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        player = std::make_shared<Zarvo::PlayerSecret>();
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(player);
    }
    void TearDown() override { Zarvo::Pool::ClearAll(); }
    std::shared_ptr<Zarvo::PlayerSecret> player;
};

TEST_F(TrackingEventTest, ParametersHoldTheAncestorsKeysFirstInTreeOrder) {
    player->levelTracking = 12;
    player->gold = 40;
    struct Case {
        std::unique_ptr<Zarvo::AnalyticEvent> event;
        std::string name;
        std::vector<std::string> keys;
    };
    Case cases[] = {
        {std::make_unique<TE::PlayLevel>(), "play_level", {"level", "user_gold"}},
        {std::make_unique<TE::PlayLevelFirstTime>(), "play_level_first_time", {"level", "user_gold"}},
        {std::make_unique<TE::GameOver>(),
         "game_over",
         {"level", "user_gold", "time", "session_count", "move_count", "vehicle_escape", "result"}},
        {std::make_unique<TE::GameOverChallenge>(),
         "game_over_challenge",
         {"level", "user_gold", "challenge_max", "challenge_level", "result"}},
        {std::make_unique<TE::DailyPuzzleOver>(),
         "daily_puzzle_over",
         {"level", "user_gold", "puzzle_info", "result", "slot", "time"}},
        {std::make_unique<TE::PlayMatchLevel>(), "play_match_level", {"level", "user_gold", "match_level"}},
        {std::make_unique<TE::MatchLevelOver>(),
         "match_level_over",
         {"level", "user_gold", "match_level", "result", "move_count"}},
        {std::make_unique<TE::UseTicket>("revive"), "use_ticket", {"level", "user_gold", "position"}},
        {std::make_unique<TE::SFAPosition>("win"), "sfa_position", {"level", "user_gold", "position"}},
        {std::make_unique<TE::SRAPosition>("hint"), "sra_position", {"level", "user_gold", "position"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->Name(), c.name);
        EXPECT_EQ(c.event->GetValue(), 1.0f) << c.name;
        const AnalyticParams params = c.event->GetParams();
        EXPECT_EQ(Keys(params), c.keys) << c.name;
        EXPECT_EQ(params.Get("level").Value<int>(0), 12) << c.name;
        EXPECT_EQ(params.Get("user_gold").Value<int>(0), 40) << c.name;
    }
}

TEST_F(TrackingEventTest, GroupBasesAnswerTheirNames) {
    EXPECT_EQ(Zarvo::AnalyticEvent().Name(), "EVENT");
    EXPECT_TRUE(Zarvo::AnalyticEvent().GetParams().empty());
    EXPECT_EQ(TE::Game().Name(), "GAME");
    EXPECT_EQ(TE::Level().Name(), "LEVEL");
    EXPECT_EQ(TE::ResultLevel().Name(), "RESULT_LEVEL");
    EXPECT_EQ(TE::Challenge().Name(), "LEVEL") << "no name of its own";
    EXPECT_EQ(TE::DAILYPUZZLE().Name(), "DAILY_PUZZLE");
    EXPECT_EQ(TE::MATCH().Name(), "MATCH");
}

TEST_F(TrackingEventTest, ValuesCarryTheirWireTypes) {
    player->levelHard = 4;
    player->levelInsane = 9;
    player->ListLevelHardUnlock = {{3, true, false, Zarvo::GamePlayMode::Hard},
                                   {7, true, false, Zarvo::GamePlayMode::Hard}};
    const AnalyticParams challenge = TE::GameOverChallenge().GetParams();
    EXPECT_EQ(challenge.Get("challenge_max").Value<std::string>(""), "107_0");
    EXPECT_EQ(challenge.Get("challenge_level").Value<int>(0), 209) << "not the Hard mode: the insane level";
    EXPECT_EQ(challenge.Get("result").type(), typeid(int));

    TE::DailyPuzzleOver over;
    over.result = true;
    const AnalyticParams puzzle = over.GetParams();
    EXPECT_EQ(puzzle.Get("result").Value<int>(-1), 1) << "the caller's flag goes out as an int";
    EXPECT_EQ(puzzle.Get("puzzle_info").Value<std::string>("x"), "") << "no daily puzzles";
    EXPECT_EQ(puzzle.Get("slot").Value<int>(-1), 0);
    EXPECT_EQ(puzzle.Get("time").type(), typeid(std::string));
    EXPECT_EQ(TE::UseTicket("revive").GetParams().Get("position").Value<std::string>(""), "revive");
}

TEST(AnalyticParamsTest, SetReplacesInPlaceAndKeepsInsertionOrder) {
    AnalyticParams params;
    params.Set("b", 1);
    params.Set("a", std::string("x"));
    params.Set("b", 2);
    EXPECT_EQ(Keys(params), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(params.Get("b").Value<int>(0), 2);
    EXPECT_FALSE(params.Get("c").HasValue());
    EXPECT_EQ(params.ToString(), "{b=2, a=x}");
}

TEST(AdjustAnalyticEventConfigTest, ListsReadTheNumbersAfterTheirPrefix) {
    Zarvo::AdjustAnalyticEventConfig config;
    for (const char* name :
         {"play_level_5", "play_level_first_time_3", "play_level_x", "inter_4", "rev_inter_5",
          "rev_inter_n_reward_10", "use_replay_2", "use_replay_2", "user_skip_level_7",
          "complete_level_first_time_9", "use_helper_bulb_idea_1", "use_helper_plane_car_6"})
        config.listData.push_back({name, {}});
    EXPECT_EQ(config.GetListPlayLevel(), std::vector<int>{5})
        << "first_time_3 is no number after play_level_";
    EXPECT_EQ(config.GetListPlayLevelFirstTime(), std::vector<int>{3});
    EXPECT_EQ(config.GetListInter(), std::vector<int>{4}) << "revenue events are ignored";
    EXPECT_EQ(config.GetListReplay(), (std::vector<int>{2, 2})) << "duplicates stay";
    EXPECT_EQ(config.GetListUseSkip(), std::vector<int>{7});
    EXPECT_EQ(config.GetListCompleteLevelFirstTime(), std::vector<int>{9});
    EXPECT_EQ(config.GetListUseLightBulb(), std::vector<int>{1});
    EXPECT_EQ(config.GetListUsePlane(), std::vector<int>{6});
    EXPECT_EQ(config.GetListValueEvent("rev_all_ad_", "_cent", ""), std::vector<int>{});
    config.listData.push_back({"rev_all_ad_25_cent", {}});
    EXPECT_EQ(config.GetListValueEvent("rev_all_ad_", "_cent", ""), std::vector<int>{25});
}

} // namespace
