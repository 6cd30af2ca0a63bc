/*
 * Checks the simulated ad network on its own, then the hub's ad calls that sit on top of it. The
 * plain tests drive the simulator by hand with Tick and follow an ad from load to show and back to
 * loading. The fixture tests build a hub, set its profile, simulator or saved data before its
 * awake step, and move time on in fixed frames. Results are read from callbacks, from the
 * recorder's push counts and from the event counts kept in PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "services/ServiceData.h"
#include "services/sim/AdSimulator.h"
#include "tests/services/hub/HubFixture.h"

namespace {

using Zarvo::AdKind;
using Zarvo::AdSimulator;
using Zarvo::ServicesController;
using Zarvo::ServicesProfile;

class AdsFacadeTest : public testsupport::HubTest {
protected:
    void TearDown() override {
        // The durations are static, so they outlive a test's scene; resetting them keeps one
        // test's values from reaching the next.
        AdSimulator::ResetDurations();
        HubTest::TearDown();
    }
    // Reads the stored count the hub keeps per event name; a name that was not pushed gives 0.
    int Pushes(const std::string& name) const { return engine::PlayerPrefs::GetInt("EventCount." + name); }
};

TEST(AdSimulatorTest, ALoadAskedForWhileOneRunsAnswersEveryWaiterOnce) {
    AdSimulator network;
    std::vector<std::string> answers;
    network.Load(AdKind::Interstitial,
                 [&](bool loaded) { answers.push_back(loaded ? "first" : "first failed"); });
    network.Load(AdKind::Interstitial,
                 [&](bool loaded) { answers.push_back(loaded ? "second" : "second failed"); });
    EXPECT_TRUE(answers.empty()) << "a load ends on a later frame";
    network.Tick(0.016f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    network.Tick(0.016f);
    EXPECT_EQ(answers.size(), 2u) << "each waiter once";
    network.Load(AdKind::Interstitial, [&](bool loaded) { answers.push_back(loaded ? "loaded" : "failed"); });
    EXPECT_EQ(answers.back(), "loaded") << "an ad that waits answers at once";

    // A rewarded load without fill fails every waiter.
    network.SetRewardReady(false);
    network.Load(AdKind::Rewarded, [&](bool loaded) { answers.push_back(loaded ? "reward" : "no reward"); });
    network.Tick(0.016f);
    EXPECT_EQ(answers.back(), "no reward");
}

TEST(AdSimulatorTest, AShownAdIsUsedUpAndTheNextOneLoadsWhenItEnds) {
    AdSimulator network;
    network.Load(AdKind::Interstitial);
    network.Tick(0.016f);
    ASSERT_TRUE(network.IsLoaded(AdKind::Interstitial));
    // Showing takes the loaded ad, so IsLoaded turns false at once, while the duration of 0 lets
    // the very next Tick end the ad.
    ASSERT_TRUE(network.Show(AdKind::Interstitial, 0.0f, nullptr));
    EXPECT_FALSE(network.IsLoaded(AdKind::Interstitial));
    network.Tick(0.016f); // the ad ends and the next load starts
    EXPECT_TRUE(network.IsLoading(AdKind::Interstitial));
    EXPECT_FALSE(network.Show(AdKind::Interstitial, 0.0f, nullptr)) << "nothing to show while it loads";
    network.Tick(0.016f);
    EXPECT_TRUE(network.IsLoaded(AdKind::Interstitial));
}

TEST_F(AdsFacadeTest, BeforeTheAdSdkStartsNoAdIsShownOrCounted) {
    struct Case {
        const char* name;
        ServicesProfile profile;
    };
    for (const Case& c : {Case{"editor", ServicesProfile::Editor},
                          Case{"device, SDK not answered yet", ServicesProfile::Device}}) {
        SCOPED_TRACE(c.name);
        Build([&](ServicesController& hub) {
            hub.profile = c.profile;
            hub.Simulator().adsOutcome = Zarvo::SdkOutcome::NeverAnswers;
        });
        Run(1.0);
        int close = 0, canShow = 0, reward = 0, skip = 0;
        EXPECT_TRUE(services->ShowFullAdsWithTime(
            0.0f, [&] { ++close; }, [&] { ++canShow; }))
            << "handed to the network, which has nothing";
        EXPECT_EQ(close, 1) << "the caller's flow goes on";
        EXPECT_EQ(canShow, 0);
        EXPECT_EQ(Pushes(ServicesController::EVENT_SHOW_FULL_AD), 0) << "no interstitial counted as shown";
        EXPECT_EQ(recorder->Count(ServicesController::PUSH_SHOW_INTER), 0);
        services->ShowRewardAds([&] { ++reward; }, [&] { ++skip; }, true);
        Run(3.0);
        // The sum covers both outcomes: a single reward or skip call within these 60 frames would
        // make it non-zero.
        EXPECT_EQ(reward + skip, 0) << "not ready: the toast, no callback";
        EXPECT_FALSE(services->IsShowingAd());
        // The callbacks hold this pass's counters by reference, so the scene is destroyed before
        // they leave scope; the next Build also needs the fresh scene that Restart creates.
        Restart();
    }
}

TEST_F(AdsFacadeTest, NoAdsHidesTheBannerSavesAtOnceAndItsReversalShowsItAgain) {
    Build([](ServicesController& hub) { hub.Simulator().delaySeconds = 0.0f; });
    ASSERT_TRUE(RunUntil([&] { return services->IsAdsStarted(); }));
    Frames(1, FRAME);
    EXPECT_TRUE(services->IsBannerShown());
    services->ActiveNoAds(true);
    EXPECT_FALSE(services->IsBannerShown());
    EXPECT_TRUE(
        services->DataSecure().GetObject(ServicesController::SERVICE_DATA_KEY, Zarvo::ServiceData{}).isNoAds)
        << "saved at once";
    services->SetActiveBanner(true);
    EXPECT_FALSE(services->IsBannerShown()) << "a show request is ignored under no-ads";
    services->ActiveNoAds(false);
    EXPECT_TRUE(services->IsBannerShown());
}

TEST_F(AdsFacadeTest, TheRetryLoopKeepsRewardedAdsLoadedButNoInterstitialsUnderNoAds) {
    Build([](ServicesController& hub) {
        hub.Simulator().delaySeconds = 0.0f;
        // Set before the hub awakes, so the ad loop does not get a first round with the flag still
        // off.
        hub.GetServiceData().isNoAds = true;
    });
    ASSERT_TRUE(RunUntil([&] { return services->IsAdsStarted(); }));
    Run(4.0);
    EXPECT_TRUE(services->Ads().IsLoaded(AdKind::Rewarded));
    EXPECT_FALSE(services->Ads().IsLoaded(AdKind::Interstitial)) << "no interstitial is loaded under no-ads";
    services->GetServiceData().isNoAds = false;
    // Three seconds and one frame make 61 steps, enough for a round of the loop to come and its
    // load to finish.
    Run(3.0 + FRAME);
    EXPECT_TRUE(services->Ads().IsLoaded(AdKind::Interstitial)) << "the next round of the loop loads one";
}

} // namespace
