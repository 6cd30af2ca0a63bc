/*
 * Runs the services hub on simulated SDKs and checks its start-up chain, clock, saving and logs. A
 * test can hand Build a function that changes the hub before its first frame. It then moves time
 * on with Frames, Run or RunUntil, and reads the result from the hub itself and from the recorder
 * of raised events. Where two runs are compared, Restart stands between two builds, and UseDataDir
 * comes first when files have to last from one to the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/Pool.h"
#include "core/util/SaveLog.h"
#include "engine/PlayerPrefs.h"
#include "services/ServiceData.h"
#include "services/analytics/AnalyticSaveData.h"
#include "services/sdk/ISetUpSdkService.h"
#include "tests/services/hub/HubFixture.h"

namespace {

using Zarvo::ConsentOutcome;
using Zarvo::SdkOutcome;
using Zarvo::ServicesController;
using Zarvo::ServicesProfile;

class ServicesHubTest : public testsupport::HubTest {};

TEST_F(ServicesHubTest, TheEncipheredStoreIsBoundOnFirstUseAndTheAwakeStepKeepsIt) {
    Build([](ServicesController& hub) {
        // A controller that loads its record before the hub's awake step.
        Zarvo::IDataService& early = hub.DataSecure();
        EXPECT_NE(Zarvo::Pool::Find<Zarvo::ServiceData>(), nullptr)
            << "the services' record is loaded with it";
        // Compares addresses: a second call has to return the object bound by the first one, not
        // an equal copy.
        EXPECT_EQ(&early, &hub.DataSecure());
    });
    // Both addresses are noted before the first frame, so the awake step run by that frame cannot
    // replace either object unnoticed.
    Zarvo::IDataService* bound = &services->DataSecure();
    Zarvo::ServiceData* record = &services->GetServiceData();
    Frames(1, FRAME);
    EXPECT_EQ(&services->DataSecure(), bound) << "the awake step binds nothing again";
    EXPECT_EQ(&services->GetServiceData(), record);
}

TEST_F(ServicesHubTest, StartUpEventsWaitForTheStartStepAndKeepTheirOrder) {
    Build([](ServicesController& hub) {
        hub.RaiseInitEvent(ServicesController::FACEBOOK_LOADED);
        hub.RaiseInitEvent(ServicesController::FIREBASE_LOADED);
    });
    EXPECT_TRUE(recorder->events.empty()) << "nothing reaches a listener before the start step";
    Frames(1, FRAME);
    // The time answer arrives on its own schedule and could fall between the two notices, so it is
    // left out before the order is checked.
    const std::vector<std::string> names = recorder->NamesWithout("Service.UPDATE_TIME_SERVER");
    // Other events may follow the two, so only a minimum is asked for; it also guards the two
    // reads below.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], ServicesController::FACEBOOK_LOADED);
    EXPECT_EQ(names[1], ServicesController::FIREBASE_LOADED);
    // A start-up event that had to wait still carries the hub as its sender.
    EXPECT_EQ(
        recorder->Last(ServicesController::FIREBASE_LOADED)->param.sender.GetObject<ServicesController>(),
        services);
    // No frame runs between this call and the count, so the event cannot have waited in a queue.
    services->RaiseInitEvent("Service.LATE");
    EXPECT_EQ(recorder->Count("Service.LATE"), 1) << "after the start step a start-up event goes out at once";
}

TEST_F(ServicesHubTest, TheDeviceChainFollowsEachSimulatedOutcome) {
    // The four outcomes go into the simulator; the four flags are what the hub must show after
    // three seconds.
    struct Case {
        const char* name;
        ConsentOutcome consent;
        SdkOutcome analytics, social, ads;
        bool firebaseLoaded, facebookLoaded, adsStarted, socialReady;
    };
    // Analytics does not wait for the consent: firebaseLoaded stays true in the two rows where the
    // consent never ends, while the social SDK and the ads do not start there. Once the consent
    // ends, even with an error, both of them start, and a failure of one does not hold back the
    // other.
    const Case cases[] = {
        {"all ready", ConsentOutcome::Obtained, SdkOutcome::Ready, SdkOutcome::Ready, SdkOutcome::Ready, true,
         true, true, true},
        {"consent form", ConsentOutcome::FormShown, SdkOutcome::Ready, SdkOutcome::Ready, SdkOutcome::Ready,
         true, true, true, true},
        {"consent error", ConsentOutcome::Error, SdkOutcome::Ready, SdkOutcome::Ready, SdkOutcome::Ready,
         true, true, true, true},
        // A form that is neither required nor obtained is not shown and never ends the wait.
        {"form not shown", ConsentOutcome::FormNotShown, SdkOutcome::Ready, SdkOutcome::Ready,
         SdkOutcome::Ready, true, false, false, false},
        {"consent never answers", ConsentOutcome::NeverAnswers, SdkOutcome::Ready, SdkOutcome::Ready,
         SdkOutcome::Ready, true, false, false, false},
        // The social SDK's notice comes whatever its result.
        {"social fails", ConsentOutcome::Obtained, SdkOutcome::Ready, SdkOutcome::Failed, SdkOutcome::Ready,
         true, true, true, false},
        {"analytics fails", ConsentOutcome::Obtained, SdkOutcome::Failed, SdkOutcome::Ready,
         SdkOutcome::Ready, false, true, true, true},
        {"ads fail", ConsentOutcome::Obtained, SdkOutcome::Ready, SdkOutcome::Ready, SdkOutcome::Failed, true,
         true, false, true},
        {"ads never answer", ConsentOutcome::Obtained, SdkOutcome::Ready, SdkOutcome::Ready,
         SdkOutcome::NeverAnswers, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build([&](ServicesController& hub) {
            Zarvo::SdkSimulator& sdk = hub.Simulator();
            sdk.consentOutcome = c.consent;
            sdk.analyticsOutcome = c.analytics;
            sdk.socialOutcome = c.social;
            sdk.adsOutcome = c.ads;
        });
        Frames(1, FRAME);
        EXPECT_FALSE(services->IsAdsStarted()) << "no SDK answers before its delay";
        // The chain needs about 0.4 s with the default delays, so after 3 s a count of 0 means the
        // event is not coming, not that it is late.
        Run(3.0);
        EXPECT_EQ(recorder->Count(ServicesController::FIREBASE_LOADED), c.firebaseLoaded ? 1 : 0);
        EXPECT_EQ(recorder->Count(ServicesController::FACEBOOK_LOADED), c.facebookLoaded ? 1 : 0);
        EXPECT_EQ(recorder->Count(ServicesController::INIT_AD_DONE), c.adsStarted ? 1 : 0);
        EXPECT_EQ(services->IsAdsStarted(), c.adsStarted);
        // FACEBOOK_LOADED is raised for a failed start as well, so only this flag tells success
        // from failure.
        EXPECT_EQ(services->Simulator().IsSocialInitialized(), c.socialReady);
        EXPECT_EQ(services->IsBannerShown(), c.adsStarted) << "the banner shows once the ads are up";
        // Ends this run, so that the next case builds a new hub and its counts start from zero.
        Restart();
    }
}

TEST_F(ServicesHubTest, TheEditorProfileStartsNoSdk) {
    Build([](ServicesController& hub) { hub.profile = ServicesProfile::Editor; });
    // As long as the device cases above run, so a started SDK would have had time to answer.
    Run(3.0);
    for (const char* name : {ServicesController::FIREBASE_LOADED, ServicesController::FACEBOOK_LOADED,
                             ServicesController::INIT_AD_DONE})
        EXPECT_EQ(recorder->Count(name), 0) << name;
    EXPECT_FALSE(services->IsAdsStarted());
    EXPECT_EQ(services->SetUpFirebase()->GetState(), Zarvo::SdkState::FailInit) << "the mock stands in";
}

TEST_F(ServicesHubTest, AnswersArriveOnTheFramesTheirDelayNames) {
    // The chain on the simulators' clock: consent at 0.2 s, then the ad network 0.2 s later.
    Build();
    // Stops at the first frame on which the ads are up, so the clock read below is the time of
    // their start.
    EXPECT_TRUE(RunUntil([&] { return services->IsAdsStarted(); }));
    // Answers can only land on a frame, so the time is not exactly 0.4 s. The check accepts from
    // half a frame before that to two and a half frames after it.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.4 + FRAME, FRAME * 1.5);
}

TEST_F(ServicesHubTest, TheClockTicksEverySecondAndTheTimeAnswerUpdatesTheDayCounts) {
    Build();
    // The extra 0.2 s keeps the third tick clear of rounding in the frame times.
    Run(3.2);
    EXPECT_EQ(recorder->Count(ServicesController::COUNT_ONE_SEC), 3);
    EXPECT_EQ(recorder->Count(ServicesController::UPDATE_TIME_SERVER), 1) << "one answer per minute";
    // Brings the run to 63.2 s, which leaves room for one more answer a minute after the first,
    // but not for a third.
    Run(60.0);
    EXPECT_EQ(recorder->Count(ServicesController::UPDATE_TIME_SERVER), 2);
}

TEST_F(ServicesHubTest, PauseSavesTheServicesRecordsAndResumeDoesNot) {
    Build();
    Frames(1, FRAME);
    // 1.5 has an exact binary form, so the saved value can be compared with EXPECT_EQ.
    services->GetServiceData().revTotalAd = 1.5f;
    // Resume has to be tried first: once a pause has saved the record, the missing key could no
    // longer show that resuming writes nothing.
    engine::PlayerLoop::Pause(*scene, false);
    EXPECT_FALSE(services->DataSecure().HasKey(ServicesController::SERVICE_DATA_KEY))
        << "resuming writes nothing";
    engine::PlayerLoop::Pause(*scene, true);
    const Zarvo::ServiceData saved =
        services->DataSecure().GetObject(ServicesController::SERVICE_DATA_KEY, Zarvo::ServiceData{});
    EXPECT_EQ(saved.revTotalAd, 1.5f);
    EXPECT_TRUE(services->DataSecure().HasKey(ServicesController::ANALYTIC_EVENT_DATA_KEY));
}

TEST_F(ServicesHubTest, ASecondRunIsNoNewInstall) {
    // The two runs share this folder, so the second one finds what the first left there.
    UseDataDir();
    Build();
    Frames(1, FRAME);
    EXPECT_TRUE(services->IsNewInstall());
    Restart();
    Build();
    Frames(1, FRAME);
    EXPECT_FALSE(services->IsNewInstall());
}

TEST_F(ServicesHubTest, TheSupportLogGetsEveryLineAndNoIdentifierReachesItOrTheAnalyticsFiles) {
    UseDataDir();
    const std::string deviceId = "d3v1ce-hashed-1d";
    const std::string appToken = "app-t0ken-4ttr1but10n";
    // The identifier is written, saved and closed before Build, so that the hub finds it in the
    // store from its very first step.
    engine::PlayerPrefs::Open(dir);
    engine::PlayerPrefs::SetString("CMP_DEVICE_HASHED_ID", deviceId);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    Build([&](ServicesController& hub) {
        // The second secret comes in through the configuration, so both ways an identifier can
        // reach the hub are covered.
        hub.config.adjustConfig.androidID = appToken;
        hub.Simulator().delaySeconds = 0.0f;
    });
    ASSERT_TRUE(RunUntil([&] { return services->IsAdsStarted(); }));
    // Gives the analytics files an event of the game's own, besides what start-up writes to them.
    services->PushEvent("play_level", 1.0f);
    engine::Debug::Log("a line for the support log");
    const std::deque<Zarvo::Logs>& logs = Zarvo::SaveLog::GetLog();
    // Also guards the calls to back below, which need at least one entry.
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().condition, "a line for the support log");
    // Only the length is compared, 19 characters, because the time itself differs on each run.
    EXPECT_EQ(logs.back().dateTime.size(), std::string("2026-12-27 02:30:00").size());
    for (const Zarvo::Logs& log : logs) {
        EXPECT_EQ(log.condition.find(deviceId), std::string::npos) << log.condition;
        EXPECT_EQ(log.condition.find(appToken), std::string::npos) << log.condition;
    }
    for (const char* sink : {"log", "social", "product", "attribution"})
        for (const std::string& line : Lines(sink)) {
            EXPECT_EQ(line.find(deviceId), std::string::npos) << sink;
            EXPECT_EQ(line.find(appToken), std::string::npos) << sink;
        }
}

} // namespace
