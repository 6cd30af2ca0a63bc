/*
 * Checks the Game record: its starting values, the names Visit hands out, its JSON form, the
 * match-level rule, the level timer and its replacement in the pool. Two small visitors do the
 * generic work: Visit calls them with a name and a reference per member, and they list fields as
 * text or set one by name. The level stamps depend on the global hooks of engine::Time, which
 * GameClockTest sets before a test and clears after it. The pool test is the one that puts its
 * records in Zarvo::Pool instead of on the stack.
 */
#include "core/data/Game.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/JsonTextModule.h"
#include "core/framework/Pool.h"
#include "engine/Time.h"

namespace {

using Zarvo::DateTime;
using Zarvo::DateTimeKind;
using Zarvo::Game;
using Zarvo::GamePlayMode;

// The developer field editor's view of the record: every bool, int, long, float, double and string field
// by name, as text; the date-times and the reward record are not editable.
struct FieldLister {
    std::vector<std::string> names; // every visited member, in order
    std::map<std::string, std::string> editable;

    // The member's type picks the branch at compile time. bool has to come first, because it also
    // counts as arithmetic and would be listed as "0" or "1". A type that fits no branch, such as
    // a date-time, adds its name but no text.
    template <class T> void operator()(std::string_view name, T& field) {
        names.emplace_back(name);
        if constexpr (std::is_same_v<T, bool>)
            editable[std::string(name)] = field ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>)
            editable[std::string(name)] = std::to_string(field);
        else if constexpr (std::is_same_v<T, std::string>)
            editable[std::string(name)] = field;
    }
};

// Sets one editable field by name from text, as the developer editor does; false for no such field.
struct FieldSetter {
    std::string target;
    std::string text;
    bool found = false;

    // Visit offers all members, so those with another name return at once. A member whose name
    // matches but whose type has no branch leaves found false, the same answer as for an unknown
    // name.
    template <class T> void operator()(std::string_view name, T& field) {
        if (name != target) return;
        if constexpr (std::is_same_v<T, bool>) {
            field = text == "true";
            found = true;
        } else if constexpr (std::is_integral_v<T>) {
            // The text must begin with a number, as std::stoll throws otherwise; the cast then
            // narrows the long long to the field's own type.
            field = static_cast<T>(std::stoll(text));
            found = true;
        } else if constexpr (std::is_floating_point_v<T>) {
            field = static_cast<T>(std::stod(text));
            found = true;
        }
    }
};

std::map<std::string, std::string> Editable(Game& game) {
    FieldLister lister;
    game.Visit(lister);
    return lister.editable;
}

TEST(Game, FreshRecordHoldsTheConstructorDefaults) {
    Game game;
    // The whole map is compared, so an editable field added, dropped or renamed fails here just
    // like a changed default. The values are std::to_string forms, which is why a float zero reads
    // 0.000000.
    const std::map<std::string, std::string> expected = {
        {"isDebugReset", "false"},
        {"emptyData", "0"},
        {"abVersion", "0"},
        {"isGameOver", "false"},
        {"timeDelayFullAds", "0.000000"},
        {"isSkipReward", "false"},
        {"isUsingHelicopter", "false"},
        {"isHaveObstacle", "false"},
        {"isCarCrashLose", "false"},
        {"isHaveSetting", "false"},
        {"isInTutorial", "false"},
        {"difficultyVer", "1"},
        {"isHaveRewardEndGame", "false"},
        {"isHaveShop", "false"},
        {"isHavePedestrian", "false"},
        {"obstacleVer", "1"},
        {"roundaboutVer", "1"},
        {"isHaveHome", "false"},
        {"isHaveNoAds", "false"},
        {"spinCheatReward", "-1"},
        {"SfaVer", "1"},
        {"isHaveTrafficLight", "false"},
        {"isHaveShopSkill", "false"},
        {"isHaveChallenge", "false"},
        {"isHavePuzzle", "false"},
        {"CollisionVer", "1"},
        {"isHaveRoundaboutPopup", "false"},
        {"roundaboutPopupVer", "1"},
        {"isHaveTicket", "false"},
        {"isHaveFreeDailyTicket", "false"},
        {"isHaveRating", "false"},
        {"isHaveMatchGame", "false"},
        {"isHaveDailyPuzzle", "false"},
        {"isHaveBossLevelMatch2", "false"},
        {"isHavePacks", "false"},
        {"isHaveLevelRace", "false"},
        {"isHaveLeaderboard", "false"},
        {"isHaveMilestone", "false"},
        {"isHaveSagaMap", "false"},
        {"sagaVer", "1"},
        {"isHaveLoseOffer", "true"},
        {"isHaveWinStreak", "false"},
        {"isHaveTimerDriveOut", "false"},
        {"isHaveSuggestNoads", "false"},
        {"isHaveEvent", "true"},
        {"isHaveFreeSkillAds", "false"},
        {"isHaveDailyReward", "false"},
    };
    EXPECT_EQ(Editable(game), expected);
    EXPECT_EQ(game.timeStartLevel, DateTime::MinValue());
    EXPECT_EQ(game.timeEndLevel, DateTime::MinValue());
    EXPECT_FALSE(game.roundaboutRewardData.has_value());
}

TEST(Game, OnlyTheLoseOfferAndTheEventAreSwitchedOnAtFirst) {
    Game game;
    for (const auto& [name, value] : Editable(game)) {
        // rfind with start 0 can match at the front alone, which makes it a prefix test. New
        // isHave fields are covered without a list here.
        if (name.rfind("isHave", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(value, (name == "isHaveLoseOffer" || name == "isHaveEvent") ? "true" : "false");
    }
}

TEST(Game, VisitNamesEveryFieldOnceInDeclaredOrder) {
    Game game;
    FieldLister lister;
    game.Visit(lister);
    // 47 editable fields, two date-times and the reward record make 50. ASSERT stops the test on a
    // wrong count, so the fixed indexes below stay in range.
    ASSERT_EQ(lister.names.size(), 50u);
    EXPECT_EQ(lister.names.front(), "isDebugReset");
    EXPECT_EQ(lister.names[5], "timeStartLevel");
    EXPECT_EQ(lister.names[7], "roundaboutRewardData");
    EXPECT_EQ(lister.names.back(), "isHaveDailyReward");
    std::map<std::string, int> seen;
    for (const auto& n : lister.names)
        ++seen[n];
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    // Everything but the two date-times and the reward record is editable.
    EXPECT_EQ(lister.editable.size(), 47u);
}

TEST(Game, DeveloperEditorSetsFieldsByName) {
    Game game;
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"CollisionVer", "2"},
                          {"isHaveMatchGame", "true"},
                          {"timeDelayFullAds", "12.5"},
                          {"spinCheatReward", "3"},
                          {"isHaveEvent", "false"}};
    for (const Case& c : cases) {
        // A new setter per case, since found is not set back to false once a field has matched.
        FieldSetter setter{c.name, c.text};
        game.Visit(setter);
        EXPECT_TRUE(setter.found) << c.name;
    }
    EXPECT_EQ(game.CollisionVer, 2);
    EXPECT_TRUE(game.isHaveMatchGame);
    EXPECT_FLOAT_EQ(game.timeDelayFullAds, 12.5f);
    EXPECT_EQ(game.spinCheatReward, 3);
    EXPECT_FALSE(game.isHaveEvent);

    FieldSetter unknown{"isHaveFlyingCars", "true"};
    game.Visit(unknown);
    EXPECT_FALSE(unknown.found);
    // The name exists, but DateTime has no branch in FieldSetter, so the field stays unset and
    // found false.
    FieldSetter date{"timeStartLevel", "5"};
    game.Visit(date);
    EXPECT_FALSE(date.found);
}

TEST(Game, JsonFormRoundTripsEveryKindOfField) {
    Zarvo::JsonTextModule json;
    Game game;
    // These values differ from the defaults, so a member lost on the way would come back as its
    // default and be noticed, for example SfaVer as 1 instead of 4.
    game.abVersion = 20240301;
    game.SfaVer = 4;
    game.isHaveTicket = true;
    game.isHaveLoseOffer = false;
    game.timeDelayFullAds = 30.0f;
    game.timeStartLevel = DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Unspecified);
    game.roundaboutRewardData = Zarvo::RoundaboutRewardData{5, Zarvo::RewardType::Hint, 1};

    const std::string text = json.ToJson(game);
    EXPECT_NE(text.find("\"SfaVer\":4"), std::string::npos);
    EXPECT_NE(text.find("\"timeDelayFullAds\":30.0"), std::string::npos);

    const auto back = json.FromJson<Game>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->abVersion, 20240301);
    EXPECT_EQ(back->SfaVer, 4);
    EXPECT_TRUE(back->isHaveTicket);
    EXPECT_FALSE(back->isHaveLoseOffer);
    EXPECT_EQ(back->timeStartLevel, game.timeStartLevel);
    ASSERT_TRUE(back->roundaboutRewardData.has_value());
    EXPECT_EQ(back->roundaboutRewardData->type, Zarvo::RewardType::Hint);
    EXPECT_EQ(json.ToJson(*back), text);
}

TEST(Game, ADamagedMemberKeepsItsValueAndTheRestIsRead) {
    Zarvo::JsonTextModule json;
    Game game;
    game.CollisionVer = 2;
    // "two" cannot become an int: the member is skipped with a warning that names it, CollisionVer
    // stays 2, and reading goes on to SfaVer.
    const auto result = json.FromJsonOverwrite(R"({"CollisionVer":"two","SfaVer":3})", game);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("CollisionVer"), std::string::npos);
    EXPECT_EQ(game.CollisionVer, 2);
    EXPECT_EQ(game.SfaVer, 3);
}

TEST(Game, MatchLevelNeedsTheFeatureAndTheMatchingMode) {
    const GamePlayMode modes[] = {
        GamePlayMode::Normal,     GamePlayMode::Hard,     GamePlayMode::Insane,
        GamePlayMode::UnPuzzle,   GamePlayMode::Barrier,  GamePlayMode::Emergency,
        GamePlayMode::FatalCrash, GamePlayMode::Matching, GamePlayMode::DailyChallenge};
    for (const bool flag : {false, true}) {
        Game game;
        game.isHaveMatchGame = flag;
        for (const GamePlayMode mode : modes) {
            SCOPED_TRACE(static_cast<int>(mode));
            // Of the 18 combinations one is true: the flag on together with Matching.
            EXPECT_EQ(game.IsMatchLevel(mode), flag && mode == GamePlayMode::Matching);
        }
    }
}

TEST(Game, TimeFinishLevelCountsWholeSecondsTowardZero) {
    const DateTime base(2024, 3, 5, 10, 0, 0, DateTimeKind::Local);
    struct Case {
        const char* what;
        DateTime start;
        DateTime end;
        int seconds;
    };
    // The first pair spans 2100 - 900 = 1200 ms, cut to 1 second. Reversed it is -1.2, cut to -1
    // where rounding down would give -2. With one stamp left at the default DateTime the span is
    // far beyond an int, and the int limits are expected instead of a wrapped number.
    const Case cases[] = {
        {"fractions cut off", base.AddMilliseconds(900), base.AddMilliseconds(2100), 1},
        {"clock turned back", base.AddMilliseconds(2100), base.AddMilliseconds(900), -1},
        {"same instant", base, base, 0},
        {"just under a second", base, base.AddMilliseconds(999), 0},
        {"an hour", base, base.AddHours(1), 3600},
        {"end without a start", DateTime(), base, std::numeric_limits<int>::max()},
        {"start without an end", base, DateTime(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        game.timeStartLevel = c.start;
        game.timeEndLevel = c.end;
        EXPECT_EQ(game.TimeFinishLevel(), c.seconds);
    }
}

// engine::Time holds its hooks globally, so TearDown puts back empty ones; otherwise a frozen
// clock or offset would reach later tests in the same process.
class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed offset of two hours makes the expected local hour independent of the machine's
        // time zone.
        engine::Time::SetLocalOffset([](int64_t) { return 2 * 3600; });
    }
    void TearDown() override {
        engine::Time::SetWallClock({});
        engine::Time::SetLocalOffset({});
    }
    static void SetClock(int64_t unixMicros) {
        // The lambda copies the value, because the hook is called after SetClock has returned.
        engine::Time::SetWallClock([unixMicros] { return unixMicros; });
    }
};

TEST_F(GameClockTest, StampsTakeTheLocalClock) {
    constexpr int64_t START = int64_t{1709632800} * 1000000; // 2024-03-05 10:00:00 UTC
    Game game;
    SetClock(START + 900000);
    game.SetTimeStartLevel();
    // From 0.9 s to 42.1 s after START is 41.2 s, so 41 is expected below. The hour is 10 UTC plus
    // the two-hour offset, 12.
    SetClock(START + 42 * 1000000 + 100000);
    game.SetTimeEndLevel();
    EXPECT_EQ(game.timeStartLevel.Kind(), DateTimeKind::Local);
    EXPECT_EQ(game.timeStartLevel.Hour(), 12);
    EXPECT_EQ(game.timeStartLevel.Millisecond(), 900);
    EXPECT_EQ(game.TimeFinishLevel(), 41);
}

TEST(Game, ReappliedTestsGiveAFreshRecordWhileOldHoldersKeepTheirs) {
    Zarvo::Pool::Set(std::make_shared<Game>());
    // A raw pointer kept across the second Set: the last check reads through it, which needs the
    // pool to keep the replaced record alive.
    Game* old = Zarvo::Pool::Get<Game>();
    old->isGameOver = true;
    old->isUsingHelicopter = true;
    old->roundaboutRewardData = Zarvo::RoundaboutRewardData{};

    Zarvo::Pool::Set(std::make_shared<Game>());
    const Game* fresh = Zarvo::Pool::Get<Game>();
    ASSERT_NE(fresh, old);
    EXPECT_FALSE(fresh->isGameOver);
    EXPECT_FALSE(fresh->isUsingHelicopter);
    EXPECT_FALSE(fresh->roundaboutRewardData.has_value());
    EXPECT_TRUE(old->isGameOver);
}

} // namespace
