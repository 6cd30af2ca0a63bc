/*
 * Checks how the services configuration is loaded, refused and narrowed to a platform, how
 * versions and event names are parsed, and how A/B variants are drawn, stored and reported. The
 * configuration tests use the shipped files, a scratch copy of them or values built in memory. The
 * module tests draw variants against a PlayerPrefs that their fixture opens in memory. The last
 * test builds the hub twice over one data folder, to show that an assignment outlives the run that
 * made it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/ConfigError.h"
#include "core/data/JsonTextModule.h"
#include "core/data/PlayerPrefsModule.h"
#include "engine/PlayerPrefs.h"
#include "services/ServicesConfig.h"
#include "services/abtest/AnalyticABTestModule.h"
#include "tests/services/hub/HubFixture.h"

namespace {

using Zarvo::ABTestConfig;
using Zarvo::AnalyticABTestModule;
using Zarvo::CompareVersion;
using Zarvo::ServicesConfig;

// Variants and weights belong together by position. Nothing is checked here, so a test can also
// build a broken entry; the fields not set keep the defaults of ABTestConfig.
ABTestConfig MakeTest(const std::string& key, std::vector<std::string> variants, std::vector<int> weights) {
    ABTestConfig test;
    test.KeyName = key;
    test.ListEventsAB = std::move(variants);
    test.ListRandomRatio = std::move(weights);
    return test;
}

TEST(ServicesConfigTest, TheShippedFilesLoadWithTheirTestsAndEventTable) {
    const ServicesConfig config = Zarvo::LoadServicesConfig(TE_RESOURCE_DIR);
    // Stops the test on an empty list, because the next line reads entry 0.
    ASSERT_FALSE(config.abTestConfigs.empty());
    EXPECT_EQ(config.abTestConfigs[0].KeyName, config.GetPlatformVersion().abTest);
    ASSERT_TRUE(config.adjustEventConfig);
    EXPECT_FALSE(config.adjustEventConfig->GetListMilestone().at(Zarvo::RevAdType::INTER).empty());
    EXPECT_FALSE(config.adjustEventConfig->GetListInter().empty());
}

TEST(ServicesConfigTest, ATestThatCannotBeAssignedIsRefusedWithItsFileAndField) {
    // The process id in the folder name keeps parallel runs from writing into each other's copy.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("te-services-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "config");
    // The event table is copied unchanged, so that the altered weights are the only difference
    // from the shipped files.
    std::filesystem::copy_file(std::filesystem::path(TE_RESOURCE_DIR) / "config" /
                                   "AdjustAnalyticEventConfig.json",
                               root / "config" / "AdjustAnalyticEventConfig.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::string text;
    {
        std::ifstream in(std::filesystem::path(TE_RESOURCE_DIR) / "config" / "ServicesConfig.json");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Has to match the shipped file down to its spaces and line breaks. If that file is laid out
    // anew, the assertion below stops the test before an unaltered copy is loaded.
    const std::string weights = "\"ListRandomRatio\": [\n        1\n      ]";
    ASSERT_NE(text.find(weights), std::string::npos);
    // The weights grow from one to two while the variants stay as they are, which gives the size
    // mismatch the loader must report.
    text.replace(text.find(weights), weights.size(), "\"ListRandomRatio\": [1, 1]");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(root / "config" / "ServicesConfig.json") << text;
    // Caught by hand because the message matters too: it has to name the file, the entry and the
    // reason.
    try {
        Zarvo::LoadServicesConfig(root);
        ADD_FAILURE() << "loaded";
    } catch (const Zarvo::ConfigError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ServicesConfig.json"), std::string::npos) << message;
        EXPECT_NE(message.find("abTestConfigs[0]"), std::string::npos) << message;
        EXPECT_NE(message.find("not same size"), std::string::npos) << message;
    }
    std::filesystem::remove_all(root);
}

TEST(ServicesConfigTest, VersionByPlatformActivatesOnlyTheTestThePlatformsBuildNames) {
    ServicesConfig config;
    config.abTestConfigs = {MakeTest("AB_20220414", {"AB_20220414_v1"}, {1}),
                            MakeTest("AB_20240701", {"AB_20240701_v1"}, {1})};
    // Starts with the flags opposite to what the iOS build asks for, so that the second call below
    // has to change both.
    config.abTestConfigs[1].IsActive = false;
    config.SetActiveAbByVersion();
    EXPECT_TRUE(config.abTestConfigs[0].IsActive) << "without the switch nothing changes";
    EXPECT_FALSE(config.abTestConfigs[1].IsActive);

    // With the switch on, the flags are set both ways: the iOS version names AB_20240701, so entry
    // 1 goes on and entry 0 goes off.
    config.isVersionByPlatform = true;
    config.platform = "IOS";
    config.versionIOS.abTest = "AB_20240701";
    config.SetActiveAbByVersion();
    EXPECT_FALSE(config.abTestConfigs[0].IsActive);
    EXPECT_TRUE(config.abTestConfigs[1].IsActive) << "the iOS build's test";
    // Entry 0 now names android while the configuration runs as IOS, so one of the two entries is
    // left.
    config.abTestConfigs[0].platform = "android";
    EXPECT_EQ(config.GetListAbTestConfig().size(), 1u) << "only the tests meant for this platform";
}

TEST(ServicesConfigTest, VersionsCompareByTheirParts) {
    struct Case {
        const char* a;
        const char* b;
        int compare;
    };
    const Case cases[] = {{"1.0.0", "1.0.0", 0}, {"1.2", "1.10", -1},     {"2.0", "1.9.9.9", 1},
                          {"1.0", "1.0.0", -1},  {"1.0.0.1", "1.0.0", 1}, {"10.0", "9.99", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersion::Compare(c.a, c.b), c.compare) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersion::IsHigher(c.a, c.b), c.compare > 0) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersion::IsLowerOrEqual(c.a, c.b), c.compare <= 0) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersion::IsEqual(c.a, c.b), c.compare == 0) << c.a << " vs " << c.b;
    }
    // A version needs two to four parts, each a number that is not negative. The list has too few,
    // too many, a letter, an empty text, an empty part and a minus sign.
    for (const char* bad : {"1", "1.0.0.0.0", "1.x", "", "1..0", "-1.0"})
        EXPECT_THROW(CompareVersion::IsLower(bad, "1.0"), std::invalid_argument) << bad;
}

TEST(ServicesConfigTest, RevenueMilestonesReadTheirCentsAsDollars) {
    Zarvo::AdjustAnalyticEventConfig table;
    for (const char* name :
         {"rev_all_ad_150_cent", "rev_all_ad_x_cent", "rev_inter_5", "inter_5", "rev_inter_n_reward_10"})
        table.listData.push_back({name, {}});
    // Of the five names only the first counts: 150 cents become 1.5 dollars, and the x in the
    // second is no number, so that name is skipped without an error.
    const auto milestones = table.GetListRevAllAdCentMilestone();
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].eventName, "rev_all_ad_150_cent");
    EXPECT_FLOAT_EQ(milestones[0].step, 1.5f);
    EXPECT_EQ(table.GetListInter(), std::vector<int>{5}) << "rev_inter_5 is left out";
    EXPECT_EQ(table.GetListMilestone().at(Zarvo::RevAdType::INTER), std::vector<int>{5});
    // The name with the longer type goes under its own type, so its 10 does not turn up in the
    // INTER list above.
    EXPECT_EQ(table.GetListMilestone().at(Zarvo::RevAdType::INTER_N_REWARD), std::vector<int>{10});
}

class ABTestModuleTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::OpenInMemory(); }
    void TearDown() override { engine::PlayerPrefs::Close(); }
    // Built with the fixture, before SetUp opens PlayerPrefs, so its constructor must not need an
    // open store.
    Zarvo::PlayerPrefsModule store{std::make_shared<Zarvo::JsonTextModule>()};
};

TEST_F(ABTestModuleTest, AVariantIsChosenByWeightOnceAndKept) {
    ABTestConfig test =
        MakeTest("AB_20240701", {"AB_20240701_v1", "AB_20240701_v2", "AB_20240701_v3"}, {0, 0, 3});
    // The two ends of the range are the risky draws: 0.0 must not land on the first variant with
    // its weight of 0, and 1.0 must not run past the last index.
    for (const double draw : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(
            AnalyticABTestModule::GetRandomIndexByRatioList(test.ListRandomRatio, 3, [=] { return draw; }), 2)
            << "a weight of 0 is never chosen";
    }
    // The weights 1, 1 and 2 add up to 4 and give shares of 0.25, 0.25 and 0.5. A draw of 0.3 lies
    // between 0.25 and 0.5, so it picks index 1; 0.6 lies above 0.5 and picks index 2.
    EXPECT_EQ(AnalyticABTestModule::GetRandomIndexByRatioList({1, 1, 2}, 3, [] { return 0.3; }), 1);
    EXPECT_EQ(AnalyticABTestModule::GetRandomIndexByRatioList({1, 1, 2}, 3, [] { return 0.6; }), 2);

    AnalyticABTestModule module(store, {test});
    std::vector<std::string> assigned;
    auto log = [&](const std::string& variant) { assigned.push_back(variant); };
    module.SetUpTest(test, true, log);
    module.SetUpTest(test, true, log);
    EXPECT_EQ(assigned, std::vector<std::string>{"AB_20240701_v3"}) << "assigned once per install";
    // The index counts from 0, so the third variant reads as 2.
    EXPECT_EQ(module.GetValue("AB_20240701", 0), 2);
    EXPECT_EQ(store.GetInt("VerAB_20240701", 0), 1);
    // Lies outside the three variants: 5 modulo 3 gives 2.
    store.SetInt("AB_20240701", 5);
    EXPECT_EQ(module.GetValue("AB_20240701", 0), 2) << "a stored index wraps by the variant count";
    // No test has this key and nothing is stored under it, so the caller's default comes back.
    EXPECT_EQ(module.GetValue("Override.AB_20240701", 7), 7) << "other keys read the store";
}

TEST_F(ABTestModuleTest, ForcedInactiveAndNewInstallOnlyTestsFollowTheirSwitches) {
    // These weights can only draw the first variant, so getting AB_1_v2 shows that the forced
    // value went before the draw.
    ABTestConfig forced = MakeTest("AB_1", {"AB_1_v1", "AB_1_v2"}, {1, 0});
    forced.IsForceValue = true;
    forced.ForceValue = 1;
    ABTestConfig inactive = MakeTest("AB_2", {"AB_2_v1"}, {1});
    inactive.IsActive = false;
    ABTestConfig newOnly = MakeTest("AB_3", {"AB_3_v1"}, {1});
    newOnly.IsOnlyNewInstall = true;
    ABTestConfig broken = MakeTest("AB_4", {"AB_4_v1", "AB_4_v1"}, {1, 1});
    AnalyticABTestModule module(store, {forced, inactive, newOnly, broken});
    std::vector<std::string> assigned;
    auto log = [&](const std::string& variant) { assigned.push_back(variant); };
    // The false marks an install that is not new, which is what rules out AB_3.
    for (const ABTestConfig* test : {&forced, &inactive, &newOnly, &broken})
        module.SetUpTest(*test, false, log);
    EXPECT_EQ(assigned, std::vector<std::string>{"AB_1_v2"});
    store.SetInt("AB_1", 0);
    EXPECT_EQ(module.GetValue("AB_1", 0), 1) << "the forced value whatever is stored";
    EXPECT_FALSE(module.HasValue("AB_2"));
    EXPECT_FALSE(module.HasValue("AB_3")) << "an updated install gets no new-install test";
    EXPECT_FALSE(module.HasValue("AB_4")) << "a broken test is not assigned";
    EXPECT_EQ(AnalyticABTestModule::Validate(broken).front(), "Duplicate event name:AB_4");
}

class AbEventTest : public testsupport::HubTest {};

TEST_F(AbEventTest, ANewAssignmentIsReportedOnceWithItsVersion) {
    UseDataDir();
    // Both runs use the same configuration, so a difference in the log can only come from what the
    // first run stored.
    auto build = [&] {
        Build([](Zarvo::ServicesController& hub) {
            hub.Simulator().delaySeconds = 0.0f;
            hub.config.abTestConfigs = {MakeTest("AB_20240701", {"AB_20240701_v2"}, {1}),
                                        MakeTest("AB_20240801", {"AB_20240801_vx"}, {1})};
        });
        Frames(1, FRAME);
    };
    build();
    std::vector<std::string> lines = Lines("log");
    ASSERT_GE(lines.size(), 2u);
    const auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["name"], "AB_20240701");
    // The number is read from the end of the variant's name, so AB_20240701_v2 gives 2.
    EXPECT_EQ(first["value"], 2.0);
    EXPECT_EQ(first["params"]["version"], "AB_20240701_v2");
    EXPECT_EQ(first["params"]["count"], 1) << "with the common parameters";
    // The places of the other lines are not fixed, so they are looked for in the whole log.
    bool sawProperty = false, sawSecond = false;
    for (const std::string& line : lines) {
        const auto json = nlohmann::ordered_json::parse(line);
        sawProperty |= json["name"] == "user_property" && json["value"] == "AB_20240701_v2";
        if (json["name"] == "AB_20240801") {
            sawSecond = true;
            EXPECT_EQ(json["value"], 1.0) << "a version that is no number counts as 1";
        }
    }
    EXPECT_TRUE(sawProperty);
    EXPECT_TRUE(sawSecond);
    // The log goes on across the restart, so only the lines after this count belong to the second
    // run.
    const size_t before = Lines("log").size();
    Restart();
    build();
    for (size_t i = before; i < Lines("log").size(); ++i)
        EXPECT_EQ(nlohmann::ordered_json::parse(Lines("log")[i])["name"].get<std::string>().rfind("AB_", 0),
                  std::string::npos)
            << "kept from the first run, not reported again";
}

} // namespace
