/*
 * Checks what analytics events send: their names, their keys in order, and the types and values of
 * their parameters. Tests fill the player and game records that the fixture shares through the
 * pool, then build an event and read its parameters. Play-mode tests also set the mode on a group
 * component in the scene, which must happen before GetParams is called. Two further tests need no
 * scene: one covers the ordered parameter container itself, the other the config lists that read
 * level numbers out of event names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "flow/GamePlayGroup.h"
#include "services/analytics/AdjustAnalyticEventConfig.h"
#include "services/analytics/AnalyticParams.h"
#include "services/analytics/Challenge.h"
#include "services/analytics/Cheat.h"
#include "services/analytics/DAILYPUZZLE.h"
#include "services/analytics/HOMESCREEN.h"
#include "services/analytics/Level.h"
#include "services/analytics/MATCH.h"
#include "services/analytics/RACE.h"
#include "services/analytics/ResultLevel.h"
#include "services/analytics/SETTINGS.h"
#include "services/analytics/Shop.h"
#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::AnalyticParams;
namespace TE = Zarvo::TrackingEvent;

// Keeps the iteration order, which is the order of insertion, so the comparisons below are
// sensitive to order.
std::vector<std::string> Keys(const AnalyticParams& params) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : params)
        keys.push_back(key);
    return keys;
}

// Adds the two pooled records to a scene fixture. Each test gets a new fixture object, so the
// records start with their defaults.
class TrackingEventTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        // The base sets up the scene first; the records go into the pool after that, so its
        // preparation cannot displace them.
        SceneTest::SetUp();
        game = std::make_shared<Zarvo::Game>();
        Zarvo::Pool::Set<Zarvo::Game>(game);
        player = std::make_shared<Zarvo::PlayerSecret>();
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(player);
    }
    // The scene's play-mode group, made on first use.
    Zarvo::GamePlayGroup* GamePlay() {
        // Later calls return the same component, so a test that changes the mode twice changes one
        // group instead of adding another to the scene.
        if (!m_GamePlay) {
            m_GamePlay = scene->CreateGameObject("GamePlay")->AddComponent<Zarvo::GamePlayGroup>();
            // Called once, right after the component is added and before any test sets a mode on
            // it.
            m_GamePlay->LocateGroup();
        }
        return m_GamePlay;
    }
    // Not owned here: the component belongs to its game object in the scene, so the pointer must
    // not be used once the scene is gone.
    Zarvo::GamePlayGroup* m_GamePlay = nullptr;
    std::shared_ptr<Zarvo::Game> game;
    std::shared_ptr<Zarvo::PlayerSecret> player;
};

// The key order mirrors the class tree. For GameOver, level and user_gold come first, then the
// four play statistics that RewardAdsRevive also sends, and the event's own result comes last.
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
        // None of these events sets a value of its own, so each answers the common 1.
        EXPECT_EQ(c.event->GetValue(), 1.0f) << c.name;
        const AnalyticParams params = c.event->GetParams();
        EXPECT_EQ(Keys(params), c.keys) << c.name;
        EXPECT_EQ(params.Get("level").Value<int>(0), 12) << c.name;
        EXPECT_EQ(params.Get("user_gold").Value<int>(0), 40) << c.name;
    }
}

// Compares each event's keys after the level pair, and the exact stored type of each. An int sent
// as text would keep the key list intact but fail the type check.
TEST_F(TrackingEventTest, ShopSpinChallengePuzzleRaceAndToolEventsSendTheirKeysWithTheirTypes) {
    player->levelTracking = 3;
    enum Kind { INT, BOOL, TEXT };
    struct Key {
        std::string name;
        Kind kind;
    };
    // Lists only what follows level and user_gold; an empty own list means that the event adds
    // nothing to them.
    struct Case {
        std::unique_ptr<Zarvo::AnalyticEvent> event;
        std::string name;
        std::vector<Key> own; // after the level keys, in order
    };
    // Events with public fields are built before the table, because the fields cannot be reached
    // once the event is held through the base pointer. Each is then moved into its case, which
    // leaves the local pointer null.
    auto iap = std::make_unique<TE::IAPBuyPackages>();
    iap->package = "com.korvath.gold1";
    iap->isRestore = true;
    auto race = std::make_unique<TE::RaceOver>();
    race->raceRank = 2;
    race->raceLevelCount = 5;
    auto pack = std::make_unique<TE::BuySkillPack>();
    pack->pack_id = 4;
    Case cases[] = {
        {std::move(iap), "iap_buy_packages", {{"package", TEXT}, {"isRestore", BOOL}}},
        {std::make_unique<TE::ClickBtnShop>(), "click_btn_shop", {}},
        {std::make_unique<TE::ClickBtnBackShop>(), "click_btn_back_shop", {}},
        {std::make_unique<TE::ClickTabGold>(), "click_tab_gold", {}},
        {std::make_unique<TE::ClickTabSkill>(), "click_tab_skills", {}},
        {std::make_unique<TE::RandomItemShop>(), "random_item_shop", {{"item_id", INT}}},
        {std::make_unique<TE::ChangeItemShop>(), "change_item_shop", {{"item_id", INT}}},
        {std::move(pack), "buy_skill_pack", {{"screen", TEXT}, {"pack_id", INT}}},
        {std::make_unique<TE::ClickBtnFreeSpin>(), "click_btn_free_spin", {{"reward_id", INT}}},
        {std::make_unique<TE::RewardAdsSpin>(), "reward_ads_spin", {{"reward_id", INT}}},
        {std::make_unique<TE::UnlockLevelChallenge>(),
         "unlock_level_challenge",
         {{"challenge_max", TEXT}, {"level_unlock", INT}}},
        {std::make_unique<TE::PlayLevelChallenge>(),
         "play_level_challenge",
         {{"challenge_max", TEXT}, {"challenge_level", INT}}},
        {std::make_unique<TE::PlayDailyPuzzle>(),
         "play_daily_puzzle",
         {{"puzzle_info", TEXT}, {"slot", INT}}},
        {std::make_unique<TE::ClaimCompletionReward>(), "claim_completion_reward", {{"puzzle_info", TEXT}}},
        {std::make_unique<TE::JoinRace>(), "join_race", {}},
        {std::make_unique<TE::ClickBtnNoThanksRace>(), "no_thanks_race", {}},
        {std::move(race), "result_race", {{"race_rank", INT}, {"race_level_count", INT}}},
        {std::make_unique<TE::RewardXGold>(), "reward_xgold_island", {}},
        {std::make_unique<TE::JoinStreak>(), "join_streak", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->Name(), c.name);
        const AnalyticParams params = c.event->GetParams();
        // Starts from the shared pair and appends the event's own keys, so JoinRace expects
        // exactly two keys and RaceOver four.
        std::vector<std::string> expected = {"level", "user_gold"};
        for (const Key& key : c.own)
            expected.push_back(key.name);
        EXPECT_EQ(Keys(params), expected) << c.name;
        for (const Key& key : c.own) {
            // Binding by reference is sound even though Get's result may be a temporary, because
            // type_info objects live until the program ends. They cannot be copied either.
            const std::type_info& type = params.Get(key.name).type();
            const std::type_info& wanted = key.kind == INT    ? typeid(int)
                                           : key.kind == BOOL ? typeid(bool)
                                                              : typeid(std::string);
            EXPECT_EQ(type, wanted) << c.name << " " << key.name;
        }
        EXPECT_EQ(params.Get("level").Value<int>(0), 3) << c.name;
    }
    // A RaceOver whose fields were not set still sends its rank, as 0. The fallback of -1 tells
    // that default from a missing key.
    EXPECT_EQ(TE::RaceOver().GetParams().Get("race_rank").Value<int>(-1), 0);
    EXPECT_EQ(TE::BuySkillPack().GetParams().Get("screen").Value<std::string>(""), "GAMEPLAY");
    // The tool events stand apart from the level tree.
    EXPECT_EQ(TE::OpenCheat().Name(), "open_cheat");
    // Not even level and user_gold are sent, so these events do not depend on the player record.
    EXPECT_TRUE(TE::OpenCheat().GetParams().empty());
    EXPECT_EQ(TE::UnlockCheat().Name(), "unlock_cheat");
    EXPECT_TRUE(TE::UnlockCheat().GetParams().empty());
}

// A group's name is what an event would answer if it did not override Name. Challenge and Streak
// have none, so they fall back to the one inherited from Level.
TEST_F(TrackingEventTest, GroupBasesAnswerTheirNames) {
    EXPECT_EQ(Zarvo::AnalyticEvent().Name(), "EVENT");
    // The root adds no parameters; level and user_gold first appear further down the tree.
    EXPECT_TRUE(Zarvo::AnalyticEvent().GetParams().empty());
    EXPECT_EQ(TE::Game().Name(), "GAME");
    EXPECT_EQ(TE::Level().Name(), "LEVEL");
    EXPECT_EQ(TE::ResultLevel().Name(), "RESULT_LEVEL");
    EXPECT_EQ(TE::Challenge().Name(), "LEVEL") << "no name of its own";
    EXPECT_EQ(TE::DAILYPUZZLE().Name(), "DAILY_PUZZLE");
    EXPECT_EQ(TE::MATCH().Name(), "MATCH");
    EXPECT_EQ(TE::Shop().Name(), "Shop");
    EXPECT_EQ(TE::RACE().Name(), "RACE");
    EXPECT_EQ(TE::Streak().Name(), "LEVEL") << "no name of its own";
}

// Covers values whose sent form differs from the stored one: levels get an offset for their mode,
// a pair of levels becomes one text, and a flag becomes an int.
TEST_F(TrackingEventTest, ValuesCarryTheirWireTypes) {
    player->levelHard = 4;
    player->levelInsane = 9;
    // Two hard levels are unlocked and no insane ones. Level 7, the higher and later of the two,
    // becomes 107, and the empty insane list gives the 0 after the underscore.
    player->ListLevelHardUnlock = {{3, true, false, Zarvo::GamePlayMode::Hard},
                                   {7, true, false, Zarvo::GamePlayMode::Hard}};
    const AnalyticParams challenge = TE::GameOverChallenge().GetParams();
    EXPECT_EQ(challenge.Get("challenge_max").Value<std::string>(""), "107_0");
    // Insane levels are offset by 200, so levelInsane 9 goes out as 209. No mode is set in this
    // test. GameOverChallenge takes the insane level outside Hard mode, whereas UseHint sends 0 in
    // Barrier mode.
    EXPECT_EQ(challenge.Get("challenge_level").Value<int>(0), 209) << "not the Hard mode: the insane level";
    EXPECT_EQ(challenge.Get("result").type(), typeid(int));

    TE::DailyPuzzleOver over;
    over.result = true;
    const AnalyticParams puzzle = over.GetParams();
    EXPECT_EQ(puzzle.Get("result").Value<int>(-1), 1) << "the caller's flag goes out as an int";
    EXPECT_EQ(puzzle.Get("puzzle_info").Value<std::string>("x"), "") << "no daily puzzles";
    EXPECT_EQ(puzzle.Get("slot").Value<int>(-1), 0);
    // Time goes out as text, so a reader asking for a number would not find the type it expects.
    EXPECT_EQ(puzzle.Get("time").type(), typeid(std::string));
    EXPECT_EQ(TE::UseTicket("revive").GetParams().Get("position").Value<std::string>(""), "revive");
}

// Setting b a second time changes its value from 1 to 2 but leaves it ahead of a. Event key order
// relies on this: a derived event that sets an inherited key again does not move it.
TEST(AnalyticParamsTest, SetReplacesInPlaceAndKeepsInsertionOrder) {
    AnalyticParams params;
    params.Set("b", 1);
    params.Set("a", std::string("x"));
    params.Set("b", 2);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(Keys(params), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(params.Get("b").Value<int>(0), 2);
    // Asking for an absent key is allowed and gives an empty value, which is why Value takes a
    // fallback.
    EXPECT_FALSE(params.Get("c").HasValue());
    EXPECT_EQ(params.ToString(), "{b=2, a=x}");
}

// Each list takes the names that begin with its prefix and end in a number, in config order. Names
// that do not fit are skipped without an error.
TEST(AdjustAnalyticEventConfigTest, ListsReadTheNumbersAfterTheirPrefix) {
    Zarvo::AdjustAnalyticEventConfig config;
    // The names are chosen to collide: play_level_ is also the start of play_level_first_time_,
    // inter_ also occurs inside rev_inter_, and two entries have text where a number would stand.
    for (const char* name :
         {"play_level_5", "play_level_first_time_3", "play_level_x", "inter_4", "rev_inter_5",
          "rev_inter_n_reward_10", "use_replay_2", "use_replay_2", "user_skip_level_7",
          "complete_level_first_time_9", "use_helper_bulb_idea_1", "use_helper_plane_car_6"})
        config.listData.push_back({name, {}});
    // Only 5 is left, since the remainder "x" of play_level_x is not a number either.
    EXPECT_EQ(config.GetListPlayLevel(), std::vector<int>{5})
        << "first_time_3 is no number after play_level_";
    EXPECT_EQ(config.GetListPlayLevelFirstTime(), std::vector<int>{3});
    // The prefix has to stand at the start of the name, so rev_inter_5 does not count as inter_
    // with 5.
    EXPECT_EQ(config.GetListInter(), std::vector<int>{4}) << "revenue events are ignored";
    EXPECT_EQ(config.GetListReplay(), (std::vector<int>{2, 2})) << "duplicates stay";
    EXPECT_EQ(config.GetListUseSkip(), std::vector<int>{7});
    EXPECT_EQ(config.GetListCompleteLevelFirstTime(), std::vector<int>{9});
    EXPECT_EQ(config.GetListUseLightBulb(), std::vector<int>{1});
    EXPECT_EQ(config.GetListUsePlane(), std::vector<int>{6});
    // No name has this prefix yet, so the list is empty. Once the entry is added below, the same
    // call gives 25, cut out between prefix and suffix; the list therefore follows the current
    // data rather than an earlier result.
    EXPECT_EQ(config.GetListValueEvent("rev_all_ad_", "_cent", ""), std::vector<int>{});
    config.listData.push_back({"rev_all_ad_25_cent", {}});
    EXPECT_EQ(config.GetListValueEvent("rev_all_ad_", "_cent", ""), std::vector<int>{25});
}

// Each row pairs an event with its name and its complete key list, checked through the base class.
TEST_F(TrackingEventTest, ScreenEventsSendTheirNamesAndKeysInTreeOrder) {
    player->levelTracking = 7;
    const std::vector<std::string> lv = {"level", "user_gold"};
    // Copies the shared pair and appends the extras, so lv itself stays unchanged for the rows
    // that use it alone.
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
        {std::make_unique<TE::UseHelicopter>(), "use_helicopter",
         with({"challenge_level", "game_mode", "hint_count"})},
        {std::make_unique<TE::ClickPlayLevel>(), "click_play_level", lv},
        {std::make_unique<TE::ClickBtnDailySpin>(), "click_btn_daily_spin", lv},
        {std::make_unique<TE::ClickBtnChallenge>(), "click_btn_challenge", with({"challenge_max"})},
        {std::make_unique<TE::RewardAdsRevive>(), "reward_ads_revive",
         with({"time", "session_count", "move_count", "vehicle_escape", "game_mode"})},
        {std::make_unique<TE::ClickBtnPause>(), "click_btn_pause", lv},
        {std::make_unique<TE::ClickBtnHaptic>(), "click_btn_haptic", with({"status"})},
        {std::make_unique<TE::ClickBtnPuzzle>(), "click_btn_puzzle", with({"puzzle_info"})},
        {std::make_unique<TE::ClickPlayMatch>("Main"), "click_play_match", with({"match_level", "position"})},
        {std::make_unique<TE::ClickPlayEscape>("Home"), "click_play_escape",
         with({"match_level", "position"})},
        {std::make_unique<TE::RewardAdsXGold>(), "reward_ads_xgold", lv},
        {std::make_unique<TE::RewardAdsClaimGiftBox>(3), "reward_ads_claim_giftbox", with({"item_id"})},
        {std::make_unique<TE::ClickBtnLoseit>(0), "click_btn_loseit", with({"item_id"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->Name(), c.name);
        const AnalyticParams params = c.event->GetParams();
        EXPECT_EQ(Keys(params), c.keys) << c.name;
        // Every event in the table hangs under the level group, so each must carry the 7 set on
        // the player.
        EXPECT_EQ(params.Get("level").Value<int>(0), 7) << c.name;
    }
    EXPECT_EQ(TE::ClickPlayEscape("Home").GetParams().Get("position").Value<std::string>(""), "Home");
    // The item id comes from the constructor argument; 4 is used here because the table checks
    // only that the key is there.
    EXPECT_EQ(TE::ClickBtnLoseit(4).GetParams().Get("item_id").Value<int>(-1), 4);
    EXPECT_EQ(TE::ClickBtnEmo().GetParams().Get("status").type(), typeid(bool));
}

// The challenge switch matters for Hard: with it the text is "challenge", without it "normal".
// UnPuzzle goes out as "ParkingLot", so the text cannot be derived from the mode's name.
TEST_F(TrackingEventTest, GameModeTextFollowsTheMode) {
    struct Case {
        Zarvo::GamePlayMode mode;
        bool isHaveChallenge;
        std::string text;
    };
    const Case cases[] = {
        {Zarvo::GamePlayMode::Normal, true, "normal"},       {Zarvo::GamePlayMode::Hard, true, "challenge"},
        {Zarvo::GamePlayMode::Insane, true, "challenge"},    {Zarvo::GamePlayMode::Hard, false, "normal"},
        {Zarvo::GamePlayMode::UnPuzzle, true, "ParkingLot"}, {Zarvo::GamePlayMode::Barrier, false, "Barrier"},
        {Zarvo::GamePlayMode::Matching, true, "normal"},
    };
    for (const Case& c : cases) {
        game->isHaveChallenge = c.isHaveChallenge;
        // The same group is reused for each row, and the events built afterwards read the mode
        // from it.
        GamePlay()->gamePlayMode = c.mode;
        EXPECT_EQ(TE::RewardAddMove().GetParams().Get("game_mode").Value<std::string>(""), c.text)
            << static_cast<int>(c.mode);
        // ClickBtnRetry sends more keys than RewardAddMove, yet must give the same text for the
        // mode.
        EXPECT_EQ(TE::ClickBtnRetry().GetParams().Get("game_mode").Value<std::string>(""), c.text);
    }
}

// The two stocks differ, 3 hints and 5 helicopters, so an event that read the wrong booster would
// show up even though both use the key hint_count.
TEST_F(TrackingEventTest, BoosterEventsCountTheirOwnBoosterUnderOneKey) {
    player->SkillDict = {{Zarvo::SkillType::Hint, 3}, {Zarvo::SkillType::Helicopter, 5}};
    player->levelHard = 4;
    game->isHaveChallenge = true;
    GamePlay()->gamePlayMode = Zarvo::GamePlayMode::Hard;
    const AnalyticParams hint = TE::UseHint().GetParams();
    EXPECT_EQ(hint.Get("hint_count").Value<int>(-1), 3);
    // Hard mode adds 100 to levelHard, so 4 becomes 104.
    EXPECT_EQ(hint.Get("challenge_level").Value<int>(-1), 104);
    EXPECT_EQ(TE::UseHelicopter().GetParams().Get("hint_count").Value<int>(-1), 5);
    // Parameters already built in hint keep their values; only an event queried after this change
    // sees the new mode.
    GamePlay()->gamePlayMode = Zarvo::GamePlayMode::Barrier;
    EXPECT_EQ(TE::UseHint().GetParams().Get("challenge_level").Value<int>(-1), 0) << "not a challenge mode";
}

} // namespace
