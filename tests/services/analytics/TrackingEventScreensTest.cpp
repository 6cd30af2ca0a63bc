/*
 * Checks the names, parameter keys and a few values of the events sent from screens, buttons,
 * boosters and rewards. The fixture puts a player record and a game record in the pool, the tests
 * change them through its own pointers, and the events read them when GetParams is called.
 * Parameters of the shared level group come first, followed by those of the narrower groups and
 * the event itself. The play mode is set on the group the pool returns, so it must be written
 * before the parameters are built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "flow/Game.h"
#include "flow/GamePlayGroup.h"
#include "services/analytics/Challenge.h"
#include "services/analytics/DAILYPUZZLE.h"
#include "services/analytics/HOMESCREEN.h"
#include "services/analytics/Level.h"
#include "services/analytics/MATCH.h"
#include "services/analytics/ResultLevel.h"
#include "services/analytics/SETTINGS.h"
#include "services/analytics/Shop.h"

namespace {

using Zarvo::AnalyticParams;
namespace TE = Zarvo::TrackingEvent;

// Returns the keys in iteration order, so comparing the result checks their order as well as their
// presence.
std::vector<std::string> Keys(const AnalyticParams& params) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : params)
        keys.push_back(key);
    return keys;
}

class TrackingEventScreensTest : public ::testing::Test {
protected:
    // Clears the pool before filling it, so that records left by an earlier test cannot reach the
    // events.
    void SetUp() override {
        Zarvo::Pool::ClearAll();
        game = std::make_shared<Zarvo::Game>();
        Zarvo::Pool::Set<Zarvo::Game>(game);
        player = std::make_shared<Zarvo::PlayerSecret>();
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(player);
    }
    void TearDown() override { Zarvo::Pool::ClearAll(); }
    // The pool holds the same objects as these pointers, so a field set here is what the events
    // read.
    std::shared_ptr<Zarvo::Game> game;
    std::shared_ptr<Zarvo::PlayerSecret> player;
};

// Runs a table of events through the base class and compares name and full key list. An extra,
// missing or moved key fails the case.
TEST_F(TrackingEventScreensTest, ScreenEventsSendTheirNamesAndKeysInTreeOrder) {
    player->levelTracking = 7;
    const std::vector<std::string> lv = {"level", "user_gold"};
    // Puts the two level keys in front of an event's own: with({"status"}) gives level, user_gold,
    // status.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> keys = lv;
        keys.insert(keys.end(), extra.begin(), extra.end());
        return keys;
    };
    struct Case {
        std::unique_ptr<Zarvo::AnalyticEvent> event;
        std::string name;
        std::vector<std::string> keys;
    };
    Case cases[] = {
        {std::make_unique<TE::ClickBtnNext>(), "click_btn_next", with({"move_count", "game_mode"})},
        {std::make_unique<TE::ClickBtnRetry>(), "click_btn_retry", with({"move_count", "game_mode"})},
        {std::make_unique<TE::ClickBtnReplay>(), "click_btn_replay", with({"move_count", "game_mode"})},
        {std::make_unique<TE::RewardAddMove>(), "reward_ads_add_move", with({"game_mode"})},
        {std::make_unique<TE::RewardHint>(), "reward_ads_hint", with({"game_mode"})},
        {std::make_unique<TE::RewardHelicopter>(), "reward_ads_helicopter", with({"game_mode"})},
        {std::make_unique<TE::RewardAdsSkip>(), "reward_ads_skip", lv},
        {std::make_unique<TE::UseHint>(), "use_hint", with({"challenge_level", "game_mode", "hint_count"})},
        {std::make_unique<TE::UseHelicopter>(),
         "use_helicopter",
         with({"challenge_level", "game_mode", "hint_count"})},
        {std::make_unique<TE::ClickPlayLevel>(), "click_play_level", lv},
        {std::make_unique<TE::ClickBtnDailySpin>(), "click_btn_daily_spin", lv},
        {std::make_unique<TE::ClickBtnChallenge>(), "click_btn_challenge", with({"challenge_max"})},
        {std::make_unique<TE::RewardAdsRevive>(),
         "reward_ads_revive",
         with({"time", "session_count", "move_count", "vehicle_escape", "game_mode"})},
        {std::make_unique<TE::ClickBtnPause>(), "click_btn_pause", lv},
        {std::make_unique<TE::ClickBtnHaptic>(), "click_btn_haptic", with({"status"})},
        {std::make_unique<TE::ClickBtnPuzzle>(), "click_btn_puzzle", with({"puzzle_info"})},
        {std::make_unique<TE::ClickPlayMatch>("Main"), "click_play_match", with({"match_level", "position"})},
        {std::make_unique<TE::ClickPlayEscape>("Home"), "click_play_escape", with({"match_level", "position"})},
        {std::make_unique<TE::RewardAdsXGold>(), "reward_ads_xgold", lv},
        {std::make_unique<TE::RewardAdsClaimGiftBox>(3), "reward_ads_claim_giftbox", with({"item_id"})},
        {std::make_unique<TE::ClickBtnLoseit>(0), "click_btn_loseit", with({"item_id"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->Name(), c.name);
        const AnalyticParams params = c.event->GetParams();
        EXPECT_EQ(Keys(params), c.keys) << c.name;
        // The 7 comes from levelTracking. The fallback of 0 differs from it, so a missing value
        // fails too.
        EXPECT_EQ(params.Get("level").Value<int>(0), 7) << c.name;
    }
    EXPECT_EQ(TE::ClickPlayEscape("Home").GetParams().Get("position").Value<std::string>(""), "Home");
    EXPECT_EQ(TE::ClickBtnLoseit(4).GetParams().Get("item_id").Value<int>(-1), 4);
    // Only the type is checked, since the test does not set the state behind the value.
    EXPECT_EQ(TE::ClickBtnEmo().GetParams().Get("status").type(), typeid(bool));
}

// Hard and Insane read as "challenge" only while isHaveChallenge is set; without it Hard falls
// back to "normal". UnPuzzle and Barrier have texts of their own, and Matching shares "normal".
TEST_F(TrackingEventScreensTest, GameModeTextFollowsTheMode) {
    struct Case {
        Zarvo::GamePlayMode mode;
        bool isHaveChallenge;
        std::string text;
    };
    const Case cases[] = {
        {Zarvo::GamePlayMode::Normal, true, "normal"},
        {Zarvo::GamePlayMode::Hard, true, "challenge"},
        {Zarvo::GamePlayMode::Insane, true, "challenge"},
        {Zarvo::GamePlayMode::Hard, false, "normal"},
        {Zarvo::GamePlayMode::UnPuzzle, true, "ParkingLot"},
        {Zarvo::GamePlayMode::Barrier, false, "Barrier"},
        {Zarvo::GamePlayMode::Matching, true, "normal"},
    };
    for (const Case& c : cases) {
        game->isHaveChallenge = c.isHaveChallenge;
        Zarvo::Pool::Get<Zarvo::GamePlayGroup>()->gamePlayMode = c.mode;
        EXPECT_EQ(TE::RewardAddMove().GetParams().Get("game_mode").Value<std::string>(""), c.text)
            << static_cast<int>(c.mode);
        // A second event with the same key must give the same text for the mode.
        EXPECT_EQ(TE::ClickBtnRetry().GetParams().Get("game_mode").Value<std::string>(""), c.text);
    }
}

// Both boosters report their stock as hint_count: 3 for the hint and 5 for the helicopter. A
// consumer has to tell them apart by event name.
TEST_F(TrackingEventScreensTest, BoosterEventsCountTheirOwnBoosterUnderOneKey) {
    player->SkillDict = {{Zarvo::SkillType::Hint, 3}, {Zarvo::SkillType::Helicopter, 5}};
    player->levelHard = 4;
    game->isHaveChallenge = true;
    Zarvo::Pool::Get<Zarvo::GamePlayGroup>()->gamePlayMode = Zarvo::GamePlayMode::Hard;
    const AnalyticParams hint = TE::UseHint().GetParams();
    EXPECT_EQ(hint.Get("hint_count").Value<int>(-1), 3);
    // In Hard mode the level is offset by 100, so levelHard 4 goes out as 104.
    EXPECT_EQ(hint.Get("challenge_level").Value<int>(-1), 104);
    EXPECT_EQ(TE::UseHelicopter().GetParams().Get("hint_count").Value<int>(-1), 5);
    // The same player data now gives 0, because the mode is read again for each new set of
    // parameters.
    Zarvo::Pool::Get<Zarvo::GamePlayGroup>()->gamePlayMode = Zarvo::GamePlayMode::Barrier;
    EXPECT_EQ(TE::UseHint().GetParams().Get("challenge_level").Value<int>(-1), 0) << "not a challenge mode";
}

} // namespace
