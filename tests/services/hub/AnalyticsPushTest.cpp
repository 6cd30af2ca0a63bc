/*
 * Pushes events through the hub and reads back what each analytics sink wrote, one JSON object per
 * line in a file of its own. The log sink shows every push, while the product, social and
 * attribution sinks filter, rename, convert or hold events by the event table and by whether their
 * SDK is ready. Counts, once-only marks and milestones live in the store, so the restart tests
 * reopen the same data folder. The retention test at the end needs no hub: it drives the day
 * counters directly with a replaced wall clock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/JsonTextModule.h"
#include "core/data/PlayerPrefsModule.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "services/ITimeServer.h"
#include "services/MainThreadDispatcher.h"
#include "services/ServiceData.h"
#include "services/analytics/AnalyticEvent.h"
#include "services/analytics/RetentionModule.h"
#include "tests/services/hub/HubFixture.h"

namespace {

using Zarvo::AnalyticParams;
using Zarvo::ServicesController;
using json = nlohmann::ordered_json;

// The event table the tests share. Its rows differ in token and flags so that each sink's filter
// has something to accept and something to refuse; names without a row, such as no_token_event,
// are used on purpose too.
std::shared_ptr<Zarvo::AdjustAnalyticEventConfig> EventTable() {
    auto table = std::make_shared<Zarvo::AdjustAnalyticEventConfig>();
    auto row = [&](const char* name, const char* token, bool firebase, bool rev) {
        // The last field marks a once-only event and is derived from the name: of the rows below,
        // only level_win_unique contains "unique".
        table->listData.push_back(
            {name, {token, firebase, rev, std::string(name).find("unique") != std::string::npos}});
    };
    row("play_level", "tok_play", true, false);
    row("level_win_unique", "tok_win", true, false);
    row("rev_inter_10", "", true, false);
    row("rev_inter_20", "", true, false);
    row("rev_inter_n_reward_5", "", true, false);
    row("show_full_ad", "tok_inter", true, true);
    row("quiet_event", "tok_quiet", false, false);
    return table;
}

class AnalyticsPushTest : public testsupport::HubTest {
protected:
    // A hub on a store file, its simulated SDKs answering at once and the event table set.
    void BuildReady() {
        // UseDataDir empties the folder, so it may run only for the first build of a test. After a
        // Restart, dir is still set and the second BuildReady finds the earlier store and sink
        // files.
        if (dir.empty()) UseDataDir();
        Build([](ServicesController& hub) {
            hub.Simulator().delaySeconds = 0.0f;
            hub.config.adjustEventConfig = EventTable();
        });
        ASSERT_TRUE(RunUntil([&] { return services->IsAdsStarted(); }));
        Frames(2, FRAME); // the social SDK's answer comes through the queue a frame later
    }
    static json Parse(const std::string& line) { return json::parse(line); }
    std::vector<std::string> Names(const std::string& sink) const {
        std::vector<std::string> names;
        for (const std::string& line : Lines(sink))
            names.push_back(Parse(line)["name"]);
        return names;
    }
};

// An event object whose own parameters clash with the hub's: it sets a count itself, and the test
// expects the hub's number in that place.
struct CountedEvent : Zarvo::AnalyticEvent {
    std::string Name() const override { return "play_level"; }
    AnalyticParams GetParams() const override {
        AnalyticParams params;
        params.Set("level", 7);
        params.Set("count", 99); // the hub's own count wins
        params.Set("isRestore", true);
        return params;
    }
};

TEST_F(AnalyticsPushTest, EveryEventCarriesTheCommonParametersAfterItsOwnAndCountsPerName) {
    BuildReady();
    // The hub reports this running total as cumulative_revenue; 0.25 is exact in binary, so it
    // passes through float and JSON unchanged.
    services->GetServiceData().revTotalAd = 0.25f;
    services->PushEvent(CountedEvent());
    services->PushEvent(CountedEvent());
    services->PushEvent("sfa_position", "win", 1.0f, AnalyticParams());
    services->PushEvent("sfa_position", "", 1.0f, AnalyticParams());

    const std::vector<std::string> log = Lines("log");
    // Startup may log events of its own, so entries are taken from the end: size - 3 is the second
    // play_level, size - 2 the "win" push and the last one the push with an empty position.
    ASSERT_GE(log.size(), 4u);
    const json second = Parse(log[log.size() - 3]);
    EXPECT_EQ(second["name"], "play_level");
    std::vector<std::string> keys;
    for (const auto& [key, value] : second["params"].items())
        keys.push_back(key);
    // The order can be compared only because json is the ordered variant here; plain
    // nlohmann::json would sort the keys by name.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level", "count", "isRestore", "Dx", "Dy", "cumulative_revenue"}))
        << "a caller's key keeps its place; the common ones follow in order";
    EXPECT_EQ(second["params"]["count"], 2);
    EXPECT_EQ(second["params"]["isRestore"], true);
    EXPECT_FLOAT_EQ(second["params"]["cumulative_revenue"].get<float>(), 0.25f);
    EXPECT_EQ(Parse(log[log.size() - 2])["params"]["position"], "win");
    EXPECT_FALSE(Parse(log.back())["params"].contains("position")) << "no position key for an empty position";
    // Both sfa_position pushes share one count, whatever their position was.
    EXPECT_EQ(Parse(log.back())["params"]["count"], 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EventCount.play_level"), 2);
}

TEST_F(AnalyticsPushTest, CountsContinueAfterARestart) {
    BuildReady();
    for (int i = 0; i < 3; ++i)
        services->PushEvent("play_level", 1.0f);
    // Restart quits the scene, which saves the store. The count then goes on from 3 to 4 and does
    // not begin again at 1.
    Restart();
    BuildReady();
    services->PushEvent("play_level", 1.0f);
    EXPECT_EQ(Parse(Lines("log").back())["params"]["count"], 4);
}

TEST_F(AnalyticsPushTest, JsonLinesHoldTimeNameValueAndTypedParametersInPrivateFiles) {
    // The clock counts microseconds; the last three digits, 456, are cut off in the written time,
    // which ends in .123Z.
    engine::Time::SetWallClock([] { return int64_t{1798338600123456}; }); // 2026-12-27T02:30:00.123Z
    BuildReady();
    AnalyticParams params;
    params.Set("level", 57);
    params.Set("ratio", 0.5f);
    params.Set("flag", true);
    params.Set("text", std::string("a \"quoted\"\nline"));
    services->PushEvent("play level-one", 1.0f, params);
    // The wall clock is global, so it is handed back here, after the push has taken its time
    // stamp.
    engine::Time::SetWallClock({});

    const json log = Parse(Lines("log").back());
    EXPECT_EQ(log["time"], "2026-12-27T02:30:00.123Z");
    EXPECT_EQ(log["name"], "play level-one") << "the log sink keeps the name";
    EXPECT_EQ(log["value"], 1.0);
    EXPECT_TRUE(log["params"]["level"].is_number_integer());
    EXPECT_TRUE(log["params"]["ratio"].is_number_float());
    EXPECT_TRUE(log["params"]["flag"].is_boolean());
    EXPECT_EQ(log["params"]["text"], "a \"quoted\"\nline");

    const json product = Parse(Lines("product").back());
    EXPECT_EQ(product["name"], "play_level_one") << "blanks and dashes become underscores";
    // The push itself had the value 1.0; the product sink replaces it with the level, 57, while
    // the social sink keeps 1.0.
    EXPECT_EQ(product["value"], 57.0) << "a level parameter is the product event's value";
    EXPECT_EQ(product["params"]["flag"], 1) << "bools go to the product SDK as 1 or 0";
    EXPECT_EQ(product["params"]["currency"], "USD");
    EXPECT_EQ(Parse(Lines("social").back())["value"], 1.0) << "the social SDK gets the pushed value";

    for (const char* sink : {"log", "social", "product", "attribution"}) {
        struct stat info {};
        const std::string path = (dir / "analytics" / (std::string(sink) + ".jsonl")).string();
        if (::stat(path.c_str(), &info) != 0) continue; // attribution wrote nothing yet
        // The mask leaves only the permission bits: 0600 is read and write for the owner alone,
        // and the folder's 0700 below adds the right to enter it.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << sink;
    }
    struct stat folder {};
    ASSERT_EQ(::stat((dir / "analytics").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(AnalyticsPushTest, EachSinkSendsWhatItsServiceTakes) {
    BuildReady();
    services->PushEvent("quiet_event", 1.0f);
    services->PushEvent("no_token_event", 1.0f);
    services->PushEvent("play_level", 1.0f);
    auto has = [](const std::vector<std::string>& names, const std::string& name) {
        return std::count(names.begin(), names.end(), name);
    };
    const std::vector<std::string> product = Names("product");
    const std::vector<std::string> attribution = Names("attribution");
    // The row's firebase flag is false, which keeps the event from the product sink alone; its
    // token still lets it through to attribution.
    EXPECT_EQ(has(product, "quiet_event"), 0) << "on the product SDK's ignore list";
    EXPECT_EQ(has(attribution, "quiet_event"), 1) << "it still has a token";
    EXPECT_EQ(has(attribution, "no_token_event"), 0);
    EXPECT_EQ(has(product, "no_token_event"), 1);
    EXPECT_EQ(has(Names("social"), "quiet_event"), 1);
    const json play = Parse(Lines("attribution").back());
    EXPECT_EQ(play["name"], "play_level");
    EXPECT_FALSE(play["params"].contains("level")) << "no parameter reaches the attribution SDK";
}

TEST_F(AnalyticsPushTest, AUniqueEventReachesTheProductAndAttributionSdksOnceAcrossARestart) {
    BuildReady();
    services->PushEvent("level_win_unique", 1.0f);
    services->PushEvent("level_win_unique", 1.0f);
    Restart();
    BuildReady();
    services->PushEvent("level_win_unique", 1.0f);
    // Sinks append across the restart, so each count covers all three pushes: two from the first
    // run and one from the second.
    auto count = [&](const std::string& sink) {
        const std::vector<std::string> names = Names(sink);
        return std::count(names.begin(), names.end(), "level_win_unique");
    };
    EXPECT_EQ(count("product"), 1);
    EXPECT_EQ(count("attribution"), 1);
    EXPECT_EQ(count("social"), 3);
    EXPECT_EQ(count("log"), 3);
}

TEST_F(AnalyticsPushTest, HeldEventsGoOutInOrderOnceTheirSdkIsReady) {
    UseDataDir();
    // BuildReady is not used here because its zero delay would have the SDKs answer at once,
    // leaving no time in which events are held.
    Build([](ServicesController& hub) { hub.config.adjustEventConfig = EventTable(); });
    Frames(1, FRAME);
    services->PushEvent("play_level", 1.0f);
    services->PushEvent("sfa_position", 1.0f);
    EXPECT_TRUE(Lines("product").empty()) << "held while the dependency check runs";
    EXPECT_TRUE(Lines("social").empty());
    EXPECT_EQ(Lines("log").size(), 2u);
    // The SDKs' ready notices flush the held events without a further push.
    ASSERT_TRUE(RunUntil([&] { return recorder->Count(ServicesController::FACEBOOK_LOADED) > 0; }));
    EXPECT_EQ(Names("product"), (std::vector<std::string>{"play_level", "sfa_position"}));
    EXPECT_EQ(Names("social"), (std::vector<std::string>{"play_level", "sfa_position"}));
    // The count was fixed at push time, before the event was held, so the flush does not number it
    // anew.
    EXPECT_EQ(Parse(Lines("product")[0])["params"]["count"], 1) << "held with the parameters of its push";
}

TEST_F(AnalyticsPushTest, ShownAdsPushTheirMilestonesAndEveryTenthAPurchase) {
    BuildReady();
    // Each round books 0.01 of revenue before its push, because the milestones read the totals
    // while the push is handled.
    for (int i = 0; i < 20; ++i) {
        services->GetServiceData().revInterAd += 0.01f;
        services->GetServiceData().revTotalAd += 0.01f;
        services->PushEvent(ServicesController::EVENT_SHOW_FULL_AD, 1.0f);
    }
    std::vector<std::string> milestones;
    // rfind with position 0 tests for a prefix, which leaves out the show_full_ad lines in
    // between.
    for (const std::string& name : Names("log"))
        if (name.rfind("rev_", 0) == 0) milestones.push_back(name);
    // By ad number: the 5th gives reward_5, the 10th gives inter_10 then reward_5, the 15th gives
    // reward_5, and the 20th gives inter_10, inter_20 and reward_5. Within one ad the reward
    // milestone comes last.
    EXPECT_EQ(milestones, (std::vector<std::string>{"rev_inter_n_reward_5", "rev_inter_10",
                                                    "rev_inter_n_reward_5", "rev_inter_n_reward_5",
                                                    "rev_inter_10", "rev_inter_20", "rev_inter_n_reward_5"}));
    // Each milestone reports the revenue since its own last push.
    std::vector<double> inter10;
    for (const std::string& line : Lines("log"))
        if (Parse(line)["name"] == "rev_inter_10") inter10.push_back(Parse(line)["value"]);
    ASSERT_EQ(inter10.size(), 2u);
    EXPECT_NEAR(inter10[0], 0.10, 1e-4);
    // The total is 0.20 by now, of which 0.10 was already reported at the 10th ad. The tolerance
    // absorbs the error of adding 0.01f repeatedly.
    EXPECT_NEAR(inter10[1], 0.10, 1e-4);
    EXPECT_EQ(Parse(Lines("log").back())["params"]["count"], 4) << "the 4th rev_inter_n_reward_5";
    std::vector<double> purchases;
    for (const std::string& line : Lines("social"))
        if (Parse(line)["name"] == "purchase") purchases.push_back(Parse(line)["value"]);
    ASSERT_EQ(purchases.size(), 2u) << "the 10th and the 20th ad";
    EXPECT_NEAR(purchases[0], 0.10, 1e-4);
    EXPECT_NEAR(purchases[1], 0.10, 1e-4);
}

TEST(RetentionModuleTest, DayCountsFollowTheCalendarAndTheTimeSinceTheFirstReading) {
    engine::PlayerPrefs::OpenInMemory();
    // A zero offset makes local dates equal UTC dates, so the midnight crossings below do not
    // depend on the machine's time zone.
    engine::Time::SetLocalOffset([](int64_t) { return 0; });
    Zarvo::PlayerPrefsModule store(std::make_shared<Zarvo::JsonTextModule>());
    Zarvo::MainThreadDispatcher queue;
    Zarvo::DeviceTimeServer clock(queue);
    Zarvo::RetentionModule retention(store, clock);
    const int64_t day = 86400LL * 1000000;
    const int64_t at2300 = 1798412400LL * 1000000; // 2026-12-27 23:00 UTC, local time here
    struct Step {
        const char* name;
        int64_t utcMicros;
        int dx, dy;
    };
    // dx goes up whenever the date differs from the last one seen, even backwards; dy is 1 plus
    // the whole days since the first reading and does not fall. After 36 hours dy is 1 + 1 = 2 and
    // dx is 3, since a third date was seen.
    const Step steps[] = {
        {"first reading", at2300, 1, 1},
        {"01:00 the next day: a new date, not a whole day", at2300 + 2 * 3600LL * 1000000, 2, 1},
        {"later the same day", at2300 + 10 * 3600LL * 1000000, 2, 1},
        {"a day and a half after the first", at2300 + day + day / 2, 3, 2},
        {"clock set back two days", at2300 - 2 * day, 4, 2},
    };
    for (const Step& s : steps) {
        engine::Time::SetWallClock([t = s.utcMicros] { return t; });
        retention.UpdateTimeNow();
        EXPECT_EQ(retention.GetCountDate(), s.dx) << s.name;
        EXPECT_EQ(retention.GetCountDay(), s.dy) << s.name;
    }
    EXPECT_EQ(store.GetInt(Zarvo::RetentionModule::COUNT_DATE_KEY, 0), 4);
    // A store changed from outside starts the counts over instead of failing.
    store.SetString(Zarvo::RetentionModule::FIRST_TIME_KEY, "yesterday");
    retention.UpdateTimeNow();
    EXPECT_EQ(retention.GetCountDay(), 1);
    // This test has no fixture to clean up after it, so it puts back the global clock and offset
    // and closes the store itself.
    engine::Time::SetWallClock({});
    engine::Time::SetLocalOffset({});
    engine::PlayerPrefs::Close();
}

} // namespace
