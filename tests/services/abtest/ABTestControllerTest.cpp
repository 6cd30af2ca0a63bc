// The A/B test controller: which test applies to the device and which dated actions build the game's
// feature switches from it, with the developer's forced test and the override table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/framework/Pool.h"
#include "services/abtest/ABTestController.h"
#include "tests/services/hub/HubFixture.h"

namespace {

using Zarvo::ABTestConfig;
using Zarvo::ABTestController;

// One configured test, identified by its date. The fields' order and defaults matter to the tests:
// {20220414, 1} sets the date and a single variant, while the designated forms name just what
// differs from an active test with two variants.
struct TestDef {
    int date;
    int variants = 2;
    bool isActive = true;
    bool isOnlyNewInstall = false; // never assigned here: the install is not new
    bool isSemiOverride = false;
};

// Builds the config the controller sees. Variants count from 0 but their event names count from 1,
// so date 20241001 gives key AB_20241001 with variant 0 named AB_20241001_v1 and variant 1 named
// AB_20241001_v2. The equal ratios give no variant a preference.
ABTestConfig Make(const TestDef& d) {
    ABTestConfig t;
    t.KeyName = "AB_" + std::to_string(d.date);
    for (int i = 0; i < d.variants; ++i) {
        t.ListEventsAB.push_back(t.KeyName + "_v" + std::to_string(i + 1));
        t.ListRandomRatio.push_back(1);
    }
    t.IsActive = d.isActive;
    t.IsOnlyNewInstall = d.isOnlyNewInstall;
    t.isSemiOverride = d.isSemiOverride;
    t.percentOverride = d.isSemiOverride ? 100.0f : 0.0f; // every device rolls in
    return t;
}

class ABTestControllerTest : public testsupport::HubTest {
protected:
    // A device that has run before, holding the stored ints (variants, override rolls) and the forced
    // test, with these tests configured.
    void Start(const std::vector<TestDef>& tests, const std::map<std::string, int>& stored,
               const std::string& forced = "") {
        // The tests, stored values and forced key go in before the component is added, so they are
        // in place whenever it first reads them, at the latest during the one frame run below.
        Build([&](Zarvo::ServicesController& hub) {
            hub.onPushEvent = [this](const std::string& name) { pushed.push_back(name); };
            for (const TestDef& d : tests)
                hub.config.abTestConfigs.push_back(Make(d));
            hub.DataNormal().SetBool(Zarvo::ServicesController::SERVICE_FIRST_TIME, false);
            for (const auto& [key, value] : stored)
                hub.DataNormal().SetInt(key, value);
            // With no forced test the key is left unset rather than stored as an empty string.
            if (!forced.empty()) hub.DataSecure().SetString(ABTestController::FORCE_SET_AB, forced);
            controller = scene->CreateGameObject("ABTestController", hub.transform()->parent())
                             ->AddComponent<ABTestController>();
        });
        Frames(1);
    }
    // Looks the record up on every call, because applying a variant by force puts a new record in
    // the pool. A reference kept across an apply would still point at the old one.
    static Zarvo::Game& GameNow() { return *Zarvo::Pool::Get<Zarvo::Game>(); }

    ABTestController* controller = nullptr;
    std::vector<std::string> pushed;
};

// Each case names the configured tests, the variants already stored and a possible forced key,
// then checks the switches that come out. Two kinds of action are told apart: a result takes no
// variant and settles a past test, while an update takes the player's variant.
TEST_F(ABTestControllerTest, TheChosenTestAndTheOverridesDecideWhichActionsRun) {
    struct Case {
        const char* what;
        std::vector<TestDef> tests;
        std::map<std::string, int> stored;
        std::string forced;
        std::function<void(const Zarvo::Game&)> check;
    };
    const Case cases[] = {
        {"the newest stored test: older results, then its own update with the variant",
         {{20240830}, {20240909}, {20240920}},
         {{"AB_20240830", 0}, {"AB_20240909", 0}, {"AB_20240920", 1}},
         "",
         [](const Zarvo::Game& g) {
             EXPECT_TRUE(g.isHaveRating);  // 20240830's result
             EXPECT_TRUE(g.isHaveSagaMap); // 20240909's result
             EXPECT_EQ(g.sagaVer, 2);      // 20240920's update with variant 1
             EXPECT_EQ(g.abVersion, 2);
         }},
        {"a newer active test on the override table replaces the player's variant",
         {{20240830}, {.date = 20240909, .isOnlyNewInstall = true}},
         {{"AB_20240830", 0}},
         "",
         [](const Zarvo::Game& g) {
             EXPECT_TRUE(g.isHaveSagaMap);   // results up to and including 20240909
             EXPECT_TRUE(g.isHaveWinStreak); // 20240830's update (variant 0 clears it) does not run
             EXPECT_EQ(g.abVersion, 1);
         }},
        {"a semi-override rolled out keeps the player's update",
         {{20240920}, {.date = 20241001, .isOnlyNewInstall = true, .isSemiOverride = true}},
         {{"AB_20240920", 1}, {"Override.20241001", 0}},
         "",
         [](const Zarvo::Game& g) { EXPECT_EQ(g.sagaVer, 2); }},
        {"a semi-override rolled in runs the results instead",
         {{20240920}, {.date = 20241001, .isOnlyNewInstall = true, .isSemiOverride = true}},
         {{"AB_20240920", 1}, {"Override.20241001", 1}},
         "",
         [](const Zarvo::Game& g) {
             // The stored variant 1 would have set 2 through the update, as in the case before.
             // Here the roll of 1 sends the same test through its result.
             EXPECT_EQ(g.sagaVer, 1);
             EXPECT_TRUE(g.isHaveSuggestNoads);
         }},
        {"the developer's forced test goes before newer tests with variants",
         {{20240404}, {20240411}},
         {{"AB_20240404", 1}, {"AB_20240411", 0}},
         "AB_20240404",
         [](const Zarvo::Game& g) {
             // The forced test's variant 1 gives 2. The stored variant of 20240411 plays no part,
             // although that test is newer.
             EXPECT_EQ(g.CollisionVer, 2);
             EXPECT_FALSE(g.isHaveTicket) << "20240411 is newer than the forced test";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already called SetUp once and will call TearDown once more at the
        // end, so tearing down first keeps the calls paired and gives each case its own hub and
        // storage.
        TearDown();
        SetUp();
        Start(c.tests, c.stored, c.forced);
        EXPECT_EQ(recorder->Count(ABTestController::APPLY_AB_TEST), 1);
        // The same value is expected when no test applies, so none of these cases may change it.
        EXPECT_EQ(GameNow().timeDelayFullAds, 30.0f);
        c.check(GameNow());
    }
}

TEST_F(ABTestControllerTest, ASemiOverrideIsRolledOncePerDeviceAndReported) {
    // No Override.20241001 value is stored, so the controller has to roll. The 100 percent set in
    // Make fixes the outcome at 1.
    Start({{20240920}, {.date = 20241001, .isOnlyNewInstall = true, .isSemiOverride = true}},
          {{"AB_20240920", 1}});
    EXPECT_EQ(services->DataNormal().GetInt("Override.20241001", -1), 1);
    EXPECT_EQ(GameNow().sagaVer, 1) << "rolled in: the newer test's results replace the update";
    // The player is recorded under variant 0 of the newer test, not under the stored variant of
    // 20240920.
    EXPECT_EQ(Zarvo::_BaseBehaviour::PlayerData()->dictUserVersion.at("1.0.0"), "AB_20241001_v1");
    const auto reports = [this] { return std::count(pushed.begin(), pushed.end(), "Override_AB_20241001"); };
    EXPECT_EQ(reports(), 1);

    // The apply count rises from 1 to 2 while the report count stays at 1, which separates a
    // second apply from a second roll.
    controller->SetAbTestVersion(0); // applied again: the stored roll is read, nothing is reported
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(recorder->Count(ABTestController::APPLY_AB_TEST), 2);
}

// The newest test, 20240410, is inactive and is passed over, so 20240404 wins over 20240331. Its
// new-install limit does not stop it here.
TEST_F(ABTestControllerTest, ADeviceWithNoVariantTakesTheNewestActiveTestAtOnce) {
    // Created before Start so that messages logged while the controller starts are captured.
    testsupport::LogRecorder log;
    Start({{.date = 20240331, .isOnlyNewInstall = true},
           {.date = 20240404, .isOnlyNewInstall = true},
           {.date = 20240410, .isActive = false}},
          {});
    EXPECT_TRUE(log.Contains("No AB Test, Use Latest AB Test"));
    EXPECT_TRUE(services->DataNormal().HasKey("AB_20240404")) << "assigned as on a new install";
    EXPECT_FALSE(services->DataNormal().HasKey("AB_20240410"));
    EXPECT_EQ(controller->currentKeyName(), "AB_20240404");
    // The variant is drawn at random, so the expected switch is worked out from the stored one:
    // variant 1 gives 2 and variant 0 gives 1.
    EXPECT_EQ(GameNow().CollisionVer, services->DataNormal().GetInt("AB_20240404", -1) == 1 ? 2 : 1);
}

TEST_F(ABTestControllerTest, NoTestToApplyLeavesTheDefaultsAndRaisesNothing) {
    testsupport::LogRecorder log;
    Start({{.date = 20240404, .isActive = false}}, {});
    EXPECT_TRUE(log.Contains("ApplyAbTest found no AB test"));
    EXPECT_EQ(recorder->Count(ABTestController::APPLY_AB_TEST), 0);
    EXPECT_EQ(GameNow().CollisionVer, 1);
    EXPECT_EQ(GameNow().timeDelayFullAds, 30.0f);
}

// The route of scripts and the developer's pickers: a test and a variant by key, kept and applied at once.
TEST_F(ABTestControllerTest, ForcingATestVariantAppliesItAtOnceAndKeepsIt) {
    // The single-variant 20220414 gives the start something to apply, which accounts for the first
    // apply event in the counts below. The inactive 20240404 can still be forced.
    Start({{20220414, 1}, {.date = 20240404, .isActive = false}}, {{"AB_20220414", 0}});
    ASSERT_EQ(GameNow().CollisionVer, 1);
    Zarvo::Game* before = &GameNow();
    // Marks the old record, so that the check below also shows the flag was not carried over.
    before->isGameOver = true;

    ASSERT_TRUE(controller->ForceAbTestVersion("AB_20240404", 1));
    EXPECT_NE(&GameNow(), before) << "a fresh record";
    EXPECT_FALSE(GameNow().isGameOver);
    EXPECT_EQ(GameNow().CollisionVer, 2);
    EXPECT_EQ(recorder->Count(ABTestController::APPLY_AB_TEST), 2);
    EXPECT_EQ(services->DataSecure().GetString(ABTestController::FORCE_SET_AB, ""), "AB_20240404");
    EXPECT_EQ(services->DataNormal().GetInt("AB_20240404", -1), 1);

    // Changes the variant of the test now in force, AB_20240404, and applies it: the third apply
    // after the start and the forced choice.
    controller->SetAbTestVersion(0);
    EXPECT_EQ(GameNow().CollisionVer, 1);

    // Two variants allow 0 and 1, so 2 and -1 fall outside the range on either side, and the last
    // key is not configured. The stored variant must remain the 0 set just above.
    for (const auto& [key, variant] : std::vector<std::pair<std::string, int>>{
             {"AB_20240404", 2}, {"AB_20240404", -1}, {"AB_20990101", 0}}) {
        EXPECT_FALSE(controller->ForceAbTestVersion(key, variant)) << key << " " << variant;
    }
    EXPECT_EQ(recorder->Count(ABTestController::APPLY_AB_TEST), 3) << "a refused choice applies nothing";
    EXPECT_EQ(services->DataNormal().GetInt("AB_20240404", -1), 0);
}

TEST_F(ABTestControllerTest, EveryDatedActionNameRunsAndOthersDoNot) {
    Zarvo::Game game;
    EXPECT_TRUE(ABTestController::RunUpdateAction("UpdateAb20240404", 1, game));
    EXPECT_EQ(game.CollisionVer, 2);
    EXPECT_TRUE(ABTestController::RunResultAction("ResultAb20240401", game)); // 20240318's update, v = 1
    EXPECT_TRUE(game.isHaveChallenge);
    // Covers a date without a result action, an update name given to the result runner, a date one
    // digit short, a name of another form and an empty name.
    for (const char* name : {"ResultAb20240405", "UpdateAb20240404", "ResultAb2024040", "MyAction", ""})
        EXPECT_FALSE(ABTestController::RunResultAction(name, game)) << name;
    EXPECT_FALSE(ABTestController::RunUpdateAction("ResultAb20240404", 1, game));
    // Every override date has its actions.
    for (const int date : ABTestController::OverrideDates()) {
        // One record takes all the actions in turn, so its switches pile up. Only the returned
        // flag, that an action was found, is checked.
        EXPECT_TRUE(ABTestController::RunResultAction("ResultAb" + std::to_string(date), game)) << date;
        EXPECT_TRUE(ABTestController::RunUpdateAction("UpdateAb" + std::to_string(date), 0, game)) << date;
    }
}

} // namespace
