/*
 * Exercises a player's profile on three levels: the values a new one starts with, the rules its
 * operations keep, and the JSON text it is written to and read back from. The fixture launches the
 * whole scene before each test, so an operation that raises an event can be checked by counting
 * names in eventLog. Tests set the public fields directly, call an operation and compare the
 * fields afterwards. Tests that save challenge levels also depend on the GameConfig registered in
 * Pool, because a level's reward is looked up there rather than held in the profile.
 */
#include "core/data/PlayerSecret.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/JsonTextModule.h"
#include "core/framework/Pool.h"
#include "tests/core/data/SaveCycleFixture.h"

namespace Zarvo::profiletest {
namespace {

// Profile operations with the event bus running, so the events they raise can be seen.
class PlayerSecretTest : public savetest::SaveCycleTest {
protected:
    void SetUp() override {
        // The base step has to come first: Launch builds into the fixture's scene and the device
        // store must already be open in memory. Launch then runs one frame and sets eventLog,
        // which is null until then.
        savetest::SaveCycleTest::SetUp();
        Launch();
    }
    // The mode defaults to Hard, so an entry meant for the insane list must name Insane itself.
    // The mode, not the list that holds the entry, selects the reward row.
    static ChallengeLevelStatus Status(int level, bool isUnlock, GamePlayMode mode = GamePlayMode::Hard) {
        ChallengeLevelStatus s;
        s.level = level;
        s.isUnlock = isUnlock;
        s.mode = mode;
        return s;
    }
    // A configuration with the two reward rows of each challenge mode.
    static std::shared_ptr<GameConfig> ChallengeConfig() {
        auto config = std::make_shared<GameConfig>();
        // Hard is pushed first and therefore sits at index 0 of ChallengeLevelDatas; the
        // round-trip test below relies on that position.
        for (GamePlayMode mode : {GamePlayMode::Hard, GamePlayMode::Insane}) {
            ChallengeLevelData row;
            row.mode = mode;
            // The row is chosen by the level's zero-based index, alternating between the two.
            // Level 1 has index 0 and gets 50 gold, level 2 has index 1 and gets one hint.
            row.RewardDatas = {{RewardType::Gold, 50, {}}, {RewardType::Hint, 1, {}}};
            config->challengeLevelConfig.ChallengeLevelDatas.push_back(row);
        }
        return config;
    }
};

TEST_F(PlayerSecretTest, ANewProfileHoldsTheConstructorValues) {
    const PlayerSecret p;
    // Level numbers count from 1, unlike the counters further down, which start at 0.
    for (int v : {p.level, p.levelHard, p.levelInsane, p.levelMatch, p.levelTracking, p.levelMatchTracking,
                  p.levelDriveOutTracking, p.levelDailyChallenge})
        EXPECT_EQ(v, 1);
    for (bool v : {p.isHaveVibrate, p.isHaveEmote, p.isHaveSound, p.isFirstTimeNoAds, p.isFirstTimeGoldPack1,
                   p.isFirstTimeGoldPack2, p.isFirstTimeGoldPack3, p.isFirstTimeGoldPack4,
                   p.isFirstTimeGoldPack5, p.isFirstTimeGoldPack6})
        EXPECT_TRUE(v);
    // A braced list in a range-for needs a single element type, so the narrower fields are widened
    // to int64_t beside those that already have it.
    for (int64_t v : {int64_t{p.session}, int64_t{p.gold}, int64_t{p.ticket}, int64_t{p.levelHardUnlock},
                      int64_t{p.levelInsaneUnlock}, int64_t{p.levelInsaneStartLevel},
                      int64_t{p.levelFirstTime}, int64_t{p.countPlayLevel}, p.replayCount, p.useHelperCount,
                      p.usePlaneCount, p.useSkipCount, int64_t{p.sessionStartLevel},
                      int64_t{p.progressRewardEndgame}, int64_t{p.totalGiftBoxDailyChallengeClaimed},
                      int64_t{p.dailyChallengeCount}, p.lastTickPlayTime, p.startTickPlayTime})
        EXPECT_EQ(v, 0);
    for (bool v : {p.isNoAds, p.isBoughtStarterPack, p.isLoseLevel, p.isFirstTimeUnlockChallenge,
                   p.isEnterMatchingMode, p.completedDailyChallenge, p.giftBoxDailyChallengeClaimed})
        EXPECT_FALSE(v);
    EXPECT_TRUE(p.ListLevelHardUnlock.empty() && p.ListLevelInsaneUnlock.empty() && p.lstCarsOut.empty() &&
                p.dictUserVersion.empty() && p.SkillDict.empty());
    // An empty optional means that no version has been recorded, which is different from an empty
    // string; it is saved as null.
    EXPECT_FALSE(p.lastVersion.has_value());
    EXPECT_EQ(p.installDate.Kind(), DateTimeKind::Local);
}

TEST_F(PlayerSecretTest, TicketsNeverGoBelowZeroAndAnnounceOnlyWhenAsked) {
    struct Case {
        int start, amount;
        bool update;
        int expected, events;
    };
    // The sum is clamped, not refused: 3 - 5 would be -2 and becomes 0, still with one event. The
    // last row lands on 0 exactly, and the two rows with update off change the tickets silently.
    const Case cases[] = {
        {3, -5, true, 0, 1}, {3, 2, false, 5, 0}, {0, -1, false, 0, 0}, {4, -4, true, 0, 1}};
    for (const Case& c : cases) {
        PlayerSecret p;
        p.ticket = c.start;
        // The log belongs to the fixture and outlives each row's profile. Without clearing it, the
        // fourth row would count the first row's event as well.
        eventLog->events.clear();
        p.AddTicket(c.amount, c.update);
        EXPECT_EQ(p.ticket, c.expected) << c.start << c.amount;
        EXPECT_EQ(eventLog->Count("GamePlay.TICKET_CHANGE"), c.events) << c.start << c.amount;
    }
}

// Gold differs from tickets in two ways: 3 - 5 stays at -2, and there is no flag to suppress the
// event.
TEST_F(PlayerSecretTest, GoldHasNoFloorAndAlwaysAnnounces) {
    PlayerSecret p;
    p.gold = 3;
    p.AddGold(-5);
    EXPECT_EQ(p.gold, -2);
    // Adding nothing still raises GOLD_CHANGE, which makes the total two. Listeners can't take the
    // event as proof that the amount moved.
    p.AddGold(0);
    EXPECT_EQ(eventLog->Count("GOLD_CHANGE"), 2);
}

TEST_F(PlayerSecretTest, ARewardBecomesTheBoosterOfItsName) {
    struct Case {
        RewardType type;
        int amount;
        int gold, hint, helicopter;
        int goldEvents;
    };
    // Each reward touches one balance. Only gold raises GOLD_CHANGE, boosters are added without
    // it, and None is dropped whatever its amount.
    const Case cases[] = {
        {RewardType::Hint, 2, 0, 2, 0, 0},
        {RewardType::Helicopter, 3, 0, 0, 3, 0},
        {RewardType::Gold, 10, 10, 0, 0, 1},
        {RewardType::None, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerSecret p;
        eventLog->events.clear();
        p.AddReward(c.type, c.amount);
        EXPECT_EQ(p.gold, c.gold);
        EXPECT_EQ(p.GetNumHelper(SkillType::Hint), c.hint);
        EXPECT_EQ(p.GetNumHelper(SkillType::Helicopter), c.helicopter);
        EXPECT_EQ(eventLog->Count("GOLD_CHANGE"), c.goldEvents);
    }
    // Looks at the raw keys, because GetNumHelper gives 0 for a booster with no entry and so can't
    // tell a missing key from a zero count.
    PlayerSecret p;
    p.AddReward(RewardType::Hint, 2);
    EXPECT_EQ(p.SkillDict.count(SkillType::Hint), 1u);
    // Hint is 2 as a reward but 1 as a booster; 2 is the helicopter booster.
    EXPECT_EQ(p.SkillDict.count(SkillType::Helicopter), 0u) << "the entry keyed 1, not 2";
}

TEST_F(PlayerSecretTest, InitSkillAddsMissingBoostersAndKeepsCounts) {
    PlayerSecret p;
    p.SkillDict[SkillType::Hint] = 4;
    p.InitSkill();
    // Map equality compares the keys too, so this also requires the None entry with its zero. The
    // count of 4 set beforehand must survive.
    EXPECT_EQ(p.SkillDict, (std::map<SkillType, int>{
                               {SkillType::None, 0}, {SkillType::Hint, 4}, {SkillType::Helicopter, 0}}));
    // A profile that never ran InitSkill has an empty map, and asking it for a count must still
    // give 0.
    EXPECT_EQ(PlayerSecret().GetNumHelper(SkillType::Helicopter), 0);
}

TEST_F(PlayerSecretTest, DailyChallengeStagesGoOneToThreeAndCompleteTheDay) {
    struct Case {
        int stage;
        int next;
        bool completed;
    };
    // Stage 3 is the last: finishing it leaves the number at 3 and sets the completed flag instead
    // of moving to 4. A stage of 0 simply steps to 1 without completing anything.
    const Case cases[] = {{1, 2, false}, {2, 3, false}, {3, 3, true}, {0, 1, false}};
    for (const Case& c : cases) {
        PlayerSecret p;
        p.levelDailyChallenge = c.stage;
        p.AddLevelDailyChallenge();
        EXPECT_EQ(p.levelDailyChallenge, c.next) << c.stage;
        EXPECT_EQ(p.completedDailyChallenge, c.completed) << c.stage;
    }
    PlayerSecret p;
    // Starts from a finished day with its gift box claimed, so that each of the three resets is
    // visible. The count of days goes from 0 to 1 in the same call.
    p.levelDailyChallenge = 3;
    p.completedDailyChallenge = p.giftBoxDailyChallengeClaimed = true;
    p.SetDailyChallengeDataNewDay();
    EXPECT_EQ(p.levelDailyChallenge, 1);
    EXPECT_FALSE(p.completedDailyChallenge || p.giftBoxDailyChallengeClaimed);
    EXPECT_EQ(p.dailyChallengeCount, 1);
}

TEST_F(PlayerSecretTest, AFullGiftBoxStartsAgainBeforeTheAmountIsAdded) {
    struct Case {
        int start, amount, expected;
    };
    // Fullness is tested on the stored value before adding. A start of 100 or 150 drops to 0
    // first, giving 10 and 5, while 95 + 10 is left at 105 and 99 + 1 at 100 until the next call.
    for (const Case& c :
         {Case{100, 10, 10}, Case{95, 10, 105}, Case{150, 5, 5}, Case{99, 1, 100}, Case{0, 0, 0}}) {
        PlayerSecret p;
        p.progressRewardEndgame = c.start;
        p.AddProgressRewardEndgame(c.amount);
        EXPECT_EQ(p.progressRewardEndgame, c.expected) << c.start << "+" << c.amount;
    }
}

TEST_F(PlayerSecretTest, UserVersionIsKeptUnlessForced) {
    PlayerSecret p;
    p.AddUserVersion("1.2", "a", false);
    // The first value recorded for a version wins; a later call replaces it only when its last
    // argument is true.
    p.AddUserVersion("1.2", "b", false);
    EXPECT_EQ(p.dictUserVersion.at("1.2"), "a");
    p.AddUserVersion("1.2", "c", true);
    EXPECT_EQ(p.dictUserVersion.at("1.2"), "c");
}

TEST_F(PlayerSecretTest, PlayTimesMoveOnWithEverySaveAndNeverBack) {
    int64_t micros = 1'700'000'000'000'000;
    // The clock reads micros by reference, so changing the variable below moves the time. Between
    // changes it stands still, which lets Now() be compared for equality.
    engine::Time::SetWallClock([&] { return micros; });
    PlayerSecret p;
    EXPECT_EQ(p.GetLastPlayDateTime(), DateTime::Now()) << "no save yet: now";
    p.SaveLastPlayTime();
    const int64_t first = p.startTickPlayTime;
    EXPECT_EQ(first, DateTime::Now().Ticks());
    // One second passes. The second save shifts the earlier start time into lastTickPlayTime and
    // takes the current time as the new start, so the last play time trails by one save.
    micros += 1'000'000;
    p.SaveLastPlayTime();
    EXPECT_EQ(p.lastTickPlayTime, first);
    EXPECT_EQ(p.startTickPlayTime, first + TimeSpan::TICKS_PER_SECOND);
    EXPECT_EQ(p.GetLastPlayDateTime().Ticks(), first);

    micros -= 3'600'000'000; // the clock is turned back an hour
    // The start time refuses to go back and keeps first plus one second, while lastTickPlayTime
    // still takes over the previous start. Both fields therefore end up equal.
    p.SaveLastPlayTime();
    EXPECT_EQ(p.lastTickPlayTime, first + TimeSpan::TICKS_PER_SECOND);
    EXPECT_EQ(p.startTickPlayTime, first + TimeSpan::TICKS_PER_SECOND);
    // The installed function refers to a local variable, so it must be removed before the test
    // returns. The checks above are EXPECTs, which don't return early, so a failed one can't skip
    // this line.
    engine::Time::SetWallClock({});
}

TEST_F(PlayerSecretTest, ChallengeCountersAndNotices) {
    PlayerSecret p;
    // An empty list gives plain 0, without the offset that a listed level receives.
    EXPECT_EQ(p.GetMaxLevelHard(), 0);
    EXPECT_EQ(p.GetMaxLevelInsane(), 0);
    p.ListLevelHardUnlock = {Status(3, true), Status(7, false)};
    p.ListLevelInsaneUnlock = {Status(5, true, GamePlayMode::Insane)};
    // The hard offset is 100 and the insane one 200, giving 100 + 7 and 200 + 5. Level 7 counts
    // although its entry is locked.
    EXPECT_EQ(p.GetMaxLevelHard(), 107);
    EXPECT_EQ(p.GetMaxLevelInsane(), 205);

    struct Case {
        int hardUnlock, insaneUnlock;
        bool hard, insane;
    };
    // A notice needs an unlock counter above 1: 0 and 1 show nothing, 2 and 3 do. The combined
    // notice is on when either mode has one.
    for (const Case& c : {Case{0, 0, false, false}, Case{1, 1, false, false}, Case{2, 1, true, false},
                          Case{1, 3, false, true}}) {
        p.levelHardUnlock = c.hardUnlock;
        p.levelInsaneUnlock = c.insaneUnlock;
        EXPECT_EQ(p.isHaveNotiHardChallenge(), c.hard) << c.hardUnlock;
        EXPECT_EQ(p.isHaveNotiInsaneChallenge(), c.insane) << c.insaneUnlock;
        EXPECT_EQ(p.isHaveNotiChallenge(), c.hard || c.insane);
    }
}

TEST_F(PlayerSecretTest, CarsOutAreKeptOnlyWithTheSagaMap) {
    PlayerSecret p;
    // With isHaveSagaMap not set, the call is a silent no-op and no saved level comes into being.
    p.AddCarOut("Car_1");
    EXPECT_TRUE(p.lstCarsOut.empty());
    EXPECT_FALSE(p.IsHaveSaveLevel());

    // The flag is set on the pooled Game and changes what the very same profile does with the next
    // call.
    Pool::Get<Game>()->isHaveSagaMap = true;
    p.AddCarOut("Car_1");
    // A car that is already listed isn't added twice, and the order of first arrival is kept.
    p.AddCarOut("Car_1");
    p.AddCarOut("Car_2");
    EXPECT_EQ(p.lstCarsOut, (std::vector<std::string>{"Car_1", "Car_2"}));
    EXPECT_TRUE(p.IsCarAlreadyOut("Car_2"));
    EXPECT_FALSE(p.IsCarAlreadyOut("Car_3"));
    EXPECT_TRUE(p.IsHaveSaveLevel());
    // Clearing turns IsHaveSaveLevel off again, so cars listed earlier no longer count as a level
    // in progress.
    p.ClearSaveLevel();
    EXPECT_FALSE(p.IsHaveSaveLevel());
}

TEST_F(PlayerSecretTest, SessionCounts) {
    PlayerSecret p;
    p.session = 5;
    p.sessionStartLevel = 3;
    // Both ends count: 5 - 3 + 1 = 3 sessions on the level. A level begun in the current session
    // therefore gives 1, not 0.
    EXPECT_EQ(p.LevelSessionCount(), 3);
    EXPECT_FALSE(p.IsFirstTime());
    // Being the first time is derived from the session number being 1; it isn't a stored flag.
    p.session = 1;
    EXPECT_TRUE(p.IsFirstTime());
}

TEST_F(PlayerSecretTest, SaveTextHasEveryMemberInOrder) {
    // The reward of a challenge level is looked up while the text is written, so the configuration
    // has to be registered before ToJson.
    Pool::Set<GameConfig>(ChallengeConfig());
    PlayerSecret p;
    p.ListLevelHardUnlock = {Status(2, true)};
    p.SkillDict = {{SkillType::Helicopter, 1}, {SkillType::Hint, 2}, {SkillType::None, 0}};
    p.dictUserVersion = {{"1.0.3", "7"}};
    p.lstCarsOut = {"Car_4"};
    const std::string text = JsonTextModule().ToJson(p);
    // An ordered tree keeps the members as they stand in the text. The plain nlohmann::json type
    // would sort them by name and hide a change of order.
    const auto tree = nlohmann::ordered_json::parse(text);

    std::vector<std::string> names;
    for (const auto& [name, value] : tree.items())
        names.push_back(name);
    // A new saved field must be added here at its place in the written order. The last two names
    // are results of methods, written after the stored fields.
    const std::vector<std::string> expected = {"installDate",
                                               "lastTickPlayTime",
                                               "startTickPlayTime",
                                               "lastVersion",
                                               "session",
                                               "isNoAds",
                                               "isBoughtStarterPack",
                                               "gold",
                                               "ticket",
                                               "level",
                                               "levelHard",
                                               "levelInsane",
                                               "levelHardUnlock",
                                               "levelInsaneUnlock",
                                               "levelInsaneStartLevel",
                                               "levelMatch",
                                               "isLoseLevel",
                                               "ListLevelHardUnlock",
                                               "ListLevelInsaneUnlock",
                                               "isFirstTimeUnlockChallenge",
                                               "isEnterMatchingMode",
                                               "lstCarsOut",
                                               "levelTracking",
                                               "levelMatchTracking",
                                               "levelFirstTime",
                                               "levelDriveOutTracking",
                                               "countPlayLevel",
                                               "replayCount",
                                               "useHelperCount",
                                               "usePlaneCount",
                                               "useSkipCount",
                                               "sessionStartLevel",
                                               "dictUserVersion",
                                               "isHaveVibrate",
                                               "isHaveEmote",
                                               "isHaveSound",
                                               "progressRewardEndgame",
                                               "SkillDict",
                                               "isFirstTimeNoAds",
                                               "isFirstTimeGoldPack1",
                                               "isFirstTimeGoldPack2",
                                               "isFirstTimeGoldPack3",
                                               "isFirstTimeGoldPack4",
                                               "isFirstTimeGoldPack5",
                                               "isFirstTimeGoldPack6",
                                               "completedDailyChallenge",
                                               "giftBoxDailyChallengeClaimed",
                                               "totalGiftBoxDailyChallengeClaimed",
                                               "levelDailyChallenge",
                                               "dailyChallengeCount",
                                               "IsFirstTime",
                                               "LevelSessionCount"};
    EXPECT_EQ(names, expected);
    // An absent version still writes its member, with null as the value.
    EXPECT_TRUE(tree["lastVersion"].is_null());
    // Booster names in the order the boosters are declared, not in the order of the names.
    EXPECT_EQ(tree["SkillDict"].dump(), R"({"None":0,"Hint":2,"Helicopter":1})");
    EXPECT_EQ(tree["dictUserVersion"]["1.0.3"], "7");
    // Level 2 has index 1: the second reward row of its mode.
    EXPECT_EQ(
        tree["ListLevelHardUnlock"][0].dump(),
        R"({"level":2,"isUnlock":true,"isComplete":false,"mode":1,"reward":{"rewardType":2,"rewardAmount":1}})");
    // Compares ticks, so the ISO text must carry the date without losing any fraction of a second.
    EXPECT_EQ(DateTime::TryParseIso(tree["installDate"].get<std::string>())->Ticks(), p.installDate.Ticks());
}

TEST_F(PlayerSecretTest, ReadingKeepsDefaultsForAbsentMembersAndIgnoresDerivedOnes) {
    // The two derived members deliberately contradict the stored ones, and "helicopter" is in
    // lower case to show that booster names are matched without regard to case.
    const std::string text =
        R"({"gold":30,"session":4,"sessionStartLevel":4,"IsFirstTime":true,"LevelSessionCount":99,)"
        R"("SkillDict":{"Hint":3,"helicopter":1},"lstCarsOut":["Car_1"]})";
    std::optional<PlayerSecret> p = JsonTextModule().FromJson<PlayerSecret>(text);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->gold, 30);
    EXPECT_EQ(p->level, 1) << "an older profile gains the defaults of new fields";
    EXPECT_TRUE(p->isHaveSound);
    // Session 4 decides, not the true in the text. Likewise the count is 4 - 4 + 1 = 1 and the 99
    // is ignored.
    EXPECT_FALSE(p->IsFirstTime());
    EXPECT_EQ(p->LevelSessionCount(), 1);
    EXPECT_EQ(p->GetNumHelper(SkillType::Hint), 3);
    EXPECT_EQ(p->GetNumHelper(SkillType::Helicopter), 1);
    EXPECT_EQ(p->lstCarsOut, std::vector<std::string>{"Car_1"});
}

TEST_F(PlayerSecretTest, ASavedRoundTripsAndPutsItsRewardsBackIntoTheConfiguration) {
    auto config = ChallengeConfig();
    // Pool and the local pointer share one object, so the edits made to the rows below are seen
    // when the profile is read.
    Pool::Set<GameConfig>(config);
    PlayerSecret p;
    p.gold = 77;
    p.ListLevelHardUnlock = {Status(1, true), Status(2, false)};
    p.ListLevelInsaneUnlock = {Status(1, true, GamePlayMode::Insane)};
    p.SkillDict = {{SkillType::None, 0}, {SkillType::Hint, 2}};
    const std::string text = JsonTextModule().ToJson(p);

    // The rows changed after the save; loading the profile writes the saved values back into them.
    ChallengeLevelData& hard = config->challengeLevelConfig.ChallengeLevelDatas[0];
    hard.RewardDatas[0] = {RewardType::Helicopter, 9, {}};
    hard.RewardDatas[1].rewardAmount = 8;
    std::optional<PlayerSecret> back = JsonTextModule().FromJson<PlayerSecret>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gold, 77);
    EXPECT_EQ(back->ListLevelHardUnlock, p.ListLevelHardUnlock);
    EXPECT_EQ(back->ListLevelInsaneUnlock, p.ListLevelInsaneUnlock);
    EXPECT_EQ(back->SkillDict, p.SkillDict);
    EXPECT_EQ(back->installDate.Ticks(), p.installDate.Ticks());
    // Level 1 restored 50 gold in the first row and level 2 restored the amount 1 in the second.
    // Reading a profile thus has a side effect on the shared configuration.
    EXPECT_EQ(hard.RewardDatas[0].rewardType, RewardType::Gold);
    EXPECT_EQ(hard.RewardDatas[0].rewardAmount, 50);
    EXPECT_EQ(hard.RewardDatas[1].rewardAmount, 1);
    // Compares addresses: the entry refers to the configuration's own row, not to a copy of it.
    EXPECT_EQ(back->ListLevelHardUnlock[0].reward(), &hard.RewardDatas[0]);
}

TEST_F(PlayerSecretTest, AChallengeWithoutAConfigurationRowIsSavedWithoutAReward) {
    PlayerSecret p;
    p.ListLevelHardUnlock = {Status(1, true)};
    // The recorder must exist before ToJson runs, since the missing reward is logged during
    // writing. The test registers no reward rows of its own, so the lookup finds none.
    testsupport::LogRecorder log;
    const auto tree = nlohmann::ordered_json::parse(JsonTextModule().ToJson(p));
    EXPECT_TRUE(tree["ListLevelHardUnlock"][0]["reward"].is_null());
    EXPECT_TRUE(log.Contains("no reward for mode 1"));
    // A null reward must also be readable: the level itself comes back unchanged.
    std::optional<PlayerSecret> back = JsonTextModule().FromJson<PlayerSecret>(tree.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ListLevelHardUnlock, p.ListLevelHardUnlock);
}

TEST_F(PlayerSecretTest, AnUnknownBoosterNameIsSkippedWithAWarning) {
    PlayerSecret p;
    // Overwriting reads into an existing profile and reports problems in the result. An unknown
    // booster is a warning, so ok stays true and the members after it are still read.
    const JsonReadResult result =
        JsonTextModule().FromJsonOverwrite(R"({"SkillDict":{"Rocket":4,"Hint":1},"gold":5})", p);
    ASSERT_TRUE(result.ok) << result.error;
    // Reading doesn't fill in the other boosters with zero; that is left to InitSkill.
    EXPECT_EQ(p.SkillDict, (std::map<SkillType, int>{{SkillType::Hint, 1}}));
    EXPECT_EQ(p.gold, 5);
    // Asserted rather than expected, because the next line indexes the first warning. That warning
    // names the path of the skipped entry.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("SkillDict.Rocket"), std::string::npos) << result.warnings[0];
}

} // namespace
} // namespace Zarvo::profiletest
