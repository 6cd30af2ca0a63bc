/*
 * Checks when the services hub shows, refuses or ends a simulated ad, and which callback each
 * outcome runs. SetUp builds a small scene with the hub, the ad overlay and a toast and steps
 * frames until the ads have started; a test then asks the hub for an ad and moves the clock with
 * Run. A refused interstitial runs its close callback at once so that its caller can go on. For a
 * rewarded ad, close means payment, so it runs only after a full view or when a reward-free switch
 * is on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/AdOverlayLayout.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/ToastGroup.h"
#include "core/ui/ToastNotify.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "services/ServiceData.h"
#include "services/ServicesController.h"
#include "services/sim/AdOverlay.h"
#include "services/sim/AdSimulator.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ServicesStart.h"

namespace {

using Zarvo::AdSimulator;
using Zarvo::ServicesController;

// Counts the calls of each callback handed to the hub.
struct Calls {
    // The callbacks capture this, so they count into this very object and not into a copy. It must
    // still exist whenever one of them runs.
    int close = 0;
    int skip = 0;
    int canShow = 0;
    std::function<void()> Close() {
        return [this] { ++close; };
    }
    std::function<void()> Skip() {
        return [this] { ++skip; };
    }
    std::function<void()> CanShow() {
        return [this] { ++canShow; };
    }
};

class ServicesAdsTest : public testsupport::SceneTest {
protected:
    static constexpr double FRAME = 0.1; // frame clock of these tests, in real seconds

    void SetUp() override {
        SceneTest::SetUp();
        // Preferences kept in memory do not carry over from one test to the next. TearDown closes
        // them after the scene has been torn down.
        engine::PlayerPrefs::OpenInMemory();
        AdSimulator::ResetDurations();
        game = std::make_shared<Zarvo::Game>();
        player = std::make_shared<Zarvo::PlayerSecret>();
        // Level 20 is above every threshold in the gate table below, the highest being 10, so the
        // level rule does not stop the other tests.
        player->level = 20;
        // Both records are in the pool before the hub is created, so it can find them from its
        // first frame on.
        Zarvo::Pool::Set<Zarvo::Game>(game);
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(player);
        {
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();
            services = scene->CreateGameObject("ServicesController", events->transform())
                           ->AddComponent<ServicesController>();
            testsupport::AnswerAtOnce(services);

            engine::GameObject* canvas = scene->CreateGameObject("Canvas");
            canvas->AddComponent<engine::UI::Canvas>();
            overlay = Zarvo::App::BuildAdOverlay(canvas);

            engine::GameObject* toasts = scene->CreateGameObject("Toasts", canvas->transform());
            toastGroup = toasts->AddComponent<Zarvo::ToastGroup>();
            engine::GameObject* notifyObject = scene->CreateGameObject("ToastNotify", toasts->transform());
            notifyObject->AddComponent<engine::UI::CanvasGroup>();
            notify = notifyObject->AddComponent<Zarvo::ToastNotify>();
            scene->CreateGameObject("Text", notifyObject->transform())
                ->AddComponent<engine::UI::Text>("", 20);
        }
        toastGroup->LocateGroup();
        Frames(1, FRAME);
        // The ads take some frames to start, so the fixture steps them here and each test can ask
        // for an ad straight away.
        testsupport::RunUntilAdsStarted(services, [this] { Frames(1, FRAME); });
    }
    void TearDown() override {
        // The durations are static, so a length set by one test would otherwise still hold in the
        // next.
        AdSimulator::ResetDurations();
        SceneTest::TearDown();
        engine::PlayerPrefs::Close();
    }

    // Adding 0.5 rounds to the nearest frame. In doubles 0.3 / 0.1 comes out just under 3, which
    // the cast alone would cut to 2 frames.
    void Run(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }
    // The space after the name ends the match, so a search for reward_5 does not find reward_50.
    bool Pushed(const std::string& eventName) const { return log.Contains("PushEvent " + eventName + " "); }
    bool PanelShowing() const { return overlay->panel && overlay->panel->activeSelf(); }

    testsupport::LogRecorder log;
    std::shared_ptr<Zarvo::Game> game;
    std::shared_ptr<Zarvo::PlayerSecret> player;
    // The pointers from here on are not owned: the components belong to the scene, and toastGroup
    // is no longer usable once a test has destroyed its object.
    testsupport::EventRecorder* recorder = nullptr;
    ServicesController* services = nullptr;
    Zarvo::AdOverlay* overlay = nullptr;
    Zarvo::ToastGroup* toastGroup = nullptr;
    Zarvo::ToastNotify* notify = nullptr;
};

TEST_F(ServicesAdsTest, InterstitialGatesFollowTheNoAdsFlagsAndTheLevelRule) {
    struct Case {
        int sfaVer;
        int level;
        bool configNoAds;
        bool dataNoAds;
        bool shown;
    };
    // SfaVer 0 and 1 show an ad at level 1 already, 2 from level 2, 3 from level 3 and 4 from
    // level 10. The last two rows use a level that passes, so the no-ads flag alone stops them.
    const Case cases[] = {
        {1, 1, false, false, true},  {0, 1, false, false, true},  {2, 1, false, false, false},
        {2, 2, false, false, true},  {3, 2, false, false, false}, {3, 3, false, false, true},
        {4, 9, false, false, false}, {4, 10, false, false, true}, {1, 20, true, false, false},
        {1, 20, false, true, false},
    };
    for (const Case& c : cases) {
        const std::string label = "SfaVer " + std::to_string(c.sfaVer) + " level " + std::to_string(c.level) +
                                  (c.configNoAds ? " config no-ads" : "") +
                                  (c.dataNoAds ? " record no-ads" : "");
        game->SfaVer = c.sfaVer;
        player->level = c.level;
        services->config.isNoAds = c.configNoAds;
        services->GetServiceData().isNoAds = c.dataNoAds;
        Calls calls;
        // No cool-down, so only the gates under test decide.
        const bool answer = services->ShowFullAdsWithTime(0.0f, calls.Close(), calls.CanShow(), "");
        EXPECT_EQ(answer, c.shown) << label;
        // canShow runs when the ad starts, close when it ends or is refused. Right after the call
        // a shown ad therefore has 1 and 0, a refused one 0 and 1.
        EXPECT_EQ(calls.canShow, c.shown ? 1 : 0) << label;
        EXPECT_EQ(calls.close, c.shown ? 0 : 1) << label << ": a stopped request closes at once";
        EXPECT_EQ(services->IsShowingAd(), c.shown) << label;
        // This runs past the end of a shown ad, which also frees the hub for the next case. For a
        // refused request it shows that close does not run a second time.
        Run(AdSimulator::INTERSTITIAL_SECONDS + FRAME);
        EXPECT_EQ(calls.close, 1) << label;
        EXPECT_FALSE(services->IsShowingAd()) << label;
    }
}

TEST_F(ServicesAdsTest, InterstitialShowsTheOverlayWithoutCloseAndThenCloses) {
    Calls calls;
    ASSERT_TRUE(services->ShowFullAdsWithTime(30.0f, calls.Close(), calls.CanShow(), "win"));
    EXPECT_TRUE(Pushed("show_full_ad")) << "sent when shown";
    EXPECT_TRUE(log.Contains("position=win"));
    ASSERT_EQ(recorder->Count(ServicesController::PUSH_SHOW_INTER), 1);
    // p0 carries the running number of the interstitial as int64_t, so the first one sends 1.
    EXPECT_EQ(recorder->events.back().param.p0.Get<int64_t>(), int64_t{1});
    EXPECT_TRUE(PanelShowing());
    EXPECT_EQ(overlay->txtTitle->text(), "Advertisement");
    EXPECT_FALSE(overlay->btnClose->gameObject()->activeSelf()) << "an interstitial has no Close button";
    EXPECT_EQ(calls.canShow, 1);

    // Stopping two frames early keeps the check away from rounding at the very end of the ad; the
    // next Run covers those two frames.
    Run(AdSimulator::INTERSTITIAL_SECONDS - 2 * FRAME);
    EXPECT_EQ(calls.close, 0) << "still running";
    EXPECT_TRUE(PanelShowing());
    Run(2 * FRAME);
    EXPECT_EQ(calls.close, 1);
    EXPECT_FALSE(PanelShowing());
    EXPECT_FALSE(services->IsShowingAd());
}

TEST_F(ServicesAdsTest, InterstitialCountIsRaisedUpToNinetyNine) {
    // From a saved 98 the two ads below become number 99, which still raises the event, and number
    // 100, which is only counted.
    services->DataNormal().SetInt("EventCount.show_full_ad", 98);
    Calls calls;
    services->ShowFullAdsWithTime(0.0f, calls.Close(), nullptr);
    services->CloseAd();
    Run(2 * FRAME); // the network loads the next one
    services->ShowFullAdsWithTime(0.0f, calls.Close(), nullptr);
    services->CloseAd();
    ASSERT_EQ(recorder->Count(ServicesController::PUSH_SHOW_INTER), 1) << "the 100th is not raised";
    EXPECT_EQ(recorder->Last(ServicesController::PUSH_SHOW_INTER)->param.p0.Get<int64_t>(), int64_t{99});
    EXPECT_EQ(services->DataNormal().GetInt("EventCount.show_full_ad", 0), 100);
    EXPECT_EQ(calls.close, 2) << "an interstitial ended early still closes";
}

TEST_F(ServicesAdsTest, CoolDownCountsRealSecondsSinceTheLastShownAd) {
    // With a length of zero the ads add hardly any time of their own, and the sums below stay
    // simple.
    AdSimulator::SetInterstitialSeconds(0.0f);
    Calls first;
    EXPECT_TRUE(services->ShowFullAdsWithTime(30.0f, first.Close(), nullptr)) << "the first of a run passes";
    Run(FRAME);
    EXPECT_EQ(first.close, 1) << "a zero-length ad ends on the next frame";

    // One frame has passed since the ad was shown, so this brings the clock to 0.1 + 29.8 = 29.9
    // s, one frame too early. The refused request does not restart the cool-down, and one more
    // frame makes it 30.0 s.
    Run(30.0 - 2 * FRAME);
    Calls early;
    EXPECT_FALSE(services->ShowFullAdsWithTime(30.0f, early.Close(), early.CanShow()));
    EXPECT_EQ(early.close, 1);
    EXPECT_EQ(early.canShow, 0);
    Run(FRAME);
    Calls onTime;
    EXPECT_TRUE(services->ShowFullAdsWithTime(30.0f, onTime.Close(), nullptr)) << "30 s after the last one";
    Run(FRAME);

    // A rewarded ad restarts the cool-down only when asked to.
    Run(60.0);
    AdSimulator::SetRewardedSeconds(0.0f);
    // The last interstitial is over 60 s old here. With false the rewarded ad leaves that time
    // alone, so the interstitial one frame later still passes the 30 s gate.
    services->ShowRewardAds(nullptr, nullptr, false);
    Run(FRAME);
    EXPECT_TRUE(services->ShowFullAdsWithTime(30.0f, nullptr, nullptr));
    // Another 60 s pass, so the refusal below can come only from the rewarded ad that was asked to
    // restart the cool-down.
    Run(60.0);
    services->ShowRewardAds(nullptr, nullptr, true);
    Run(FRAME);
    Calls afterReset;
    EXPECT_FALSE(services->ShowFullAdsWithTime(30.0f, afterReset.Close(), nullptr));
    EXPECT_EQ(afterReset.close, 1);
}

TEST_F(ServicesAdsTest, RewardedAdWatchedToTheEndPaysOnceOnRealTime) {
    engine::Time::SetTimeScale(0.0f); // a paused game still sees its ad end
    Calls calls;
    services->ShowRewardAds(calls.Close(), calls.Skip(), true);
    EXPECT_EQ(calls.close, 0) << "not before the ad ran";
    EXPECT_TRUE(PanelShowing());
    EXPECT_TRUE(overlay->btnClose->gameObject()->activeSelf());
    EXPECT_EQ(overlay->txtCountdown->text(), "Ends in 2");
    Run(1.0);
    EXPECT_EQ(overlay->txtCountdown->text(), "Ends in 1");
    // The rewarded event is sent when the ad has been watched, unlike the interstitial's, which
    // goes out as the ad is shown.
    EXPECT_FALSE(Pushed("show_reward_ad"));
    // One second has already run, so the rest of the length plus one frame goes just past the end.
    Run(AdSimulator::REWARDED_SECONDS - 1.0 + FRAME);
    // The time scale is global, so it is put back before the checks, where a failing ASSERT would
    // leave the test early.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(calls.close, 1);
    EXPECT_EQ(calls.skip, 0);
    EXPECT_TRUE(Pushed("show_reward_ad"));
    EXPECT_FALSE(PanelShowing());
    ASSERT_TRUE(services->LastFullAdsTime().has_value()) << "the cool-down was restarted";
    // Further time after the end must not pay a second time.
    Run(5.0);
    EXPECT_EQ(calls.close, 1);
}

TEST_F(ServicesAdsTest, EveryFifthRewardedAdSendsItsMilestone) {
    AdSimulator::SetRewardedSeconds(0.0f);
    // From a saved 3 the first ad is number 4 and sends no milestone, and the second is number 5
    // and sends reward_5.
    services->DataNormal().SetInt("EventCount.show_reward_ad", 3);
    // Two frames each: the ad ends, then the network has loaded the next one.
    services->ShowRewardAds(nullptr, nullptr, false);
    Run(2 * FRAME);
    EXPECT_FALSE(Pushed("reward_4"));
    services->ShowRewardAds(nullptr, nullptr, false);
    Run(2 * FRAME);
    EXPECT_TRUE(Pushed("reward_5"));
    // The next ad is number 100, which five divides but which lies past the last milestone.
    services->DataNormal().SetInt("EventCount.show_reward_ad", 99);
    services->ShowRewardAds(nullptr, nullptr, false);
    Run(2 * FRAME);
    EXPECT_FALSE(Pushed("reward_100")) << "no milestone past 99";
}

TEST_F(ServicesAdsTest, RewardedAdClosedEarlyIsSkipped) {
    Calls byButton;
    services->ShowRewardAds(byButton.Close(), byButton.Skip(), true);
    Run(0.5);
    // The click goes through the event system, so the button's wiring is tested together with the
    // hub. The second half of the test ends its ad by calling CloseAd directly.
    ASSERT_TRUE(engine::UI::EventSystem::ExecuteClick(overlay->btnClose->gameObject()));
    EXPECT_EQ(byButton.skip, 1);
    EXPECT_EQ(byButton.close, 0);
    EXPECT_FALSE(PanelShowing());
    EXPECT_FALSE(services->IsShowingAd());
    EXPECT_FALSE(Pushed("show_reward_ad")) << "a skipped ad is not counted";
    EXPECT_FALSE(services->LastFullAdsTime().has_value()) << "nor does it restart the cool-down";

    Run(2 * FRAME); // the network loads the next one
    Calls withoutSkip;
    // Without a skip callback an early end stays silent: close must not run in its place, because
    // that would pay for an ad that was not watched.
    services->ShowRewardAds(withoutSkip.Close(), nullptr, true);
    EXPECT_TRUE(services->CloseAd());
    EXPECT_FALSE(services->CloseAd()) << "nothing left to close";
    // This waits past the moment when the ad would have ended, to show that a closed ad does not
    // pay later.
    Run(AdSimulator::REWARDED_SECONDS + FRAME);
    EXPECT_EQ(withoutSkip.close, 0);
}

TEST_F(ServicesAdsTest, RewardedAdNotReadyShowsTheToastAndCallsNothing) {
    services->Ads().SetRewardReady(false);
    Calls calls;
    services->ShowRewardAds(calls.Close(), calls.Skip(), true);
    EXPECT_TRUE(notify->IsShowing());
    EXPECT_EQ(notify->TxtContent()->text(), "The ads is not ready");
    EXPECT_FALSE(services->IsShowingAd());
    // This waits for as long as an ad would have run, so a callback that came late would be
    // noticed too.
    Run(AdSimulator::REWARDED_SECONDS + FRAME);
    EXPECT_EQ(calls.close + calls.skip, 0);

    // Without a toast group the notice goes to the log.
    scene->Destroy(toastGroup->gameObject());
    // A frame passes so that the destroyed group is gone before the hub asks for one again.
    Frames(1, FRAME);
    services->ShowRewardAds(calls.Close(), calls.Skip(), true);
    EXPECT_TRUE(log.Contains("The ads is not ready"));
    EXPECT_EQ(calls.close + calls.skip, 0);

    services->Ads().SetRewardReady(true);
    services->ShowRewardAds(calls.Close(), calls.Skip(), true);
    EXPECT_TRUE(services->IsShowingAd()) << "ready again";
}

TEST_F(ServicesAdsTest, RewardFreeSwitchesPayAtOnceWithoutAnAd) {
    for (const bool isConfig : {true, false}) {
        services->config.isNoAds = isConfig;
        // Just one switch is on in each pass: first the config's isNoAds, then the record's
        // isNoAdsReward. The latter is a different field from the record's isNoAds, which stops
        // interstitials in the gate test.
        services->GetServiceData().isNoAdsReward = !isConfig;
        services->Ads().SetRewardReady(false); // not even asked
        Calls calls;
        // No time is run after this call, so the payment has to come from within the call itself.
        services->ShowRewardAds(calls.Close(), calls.Skip(), true);
        EXPECT_EQ(calls.close, 1) << (isConfig ? "config switch" : "record flag");
        EXPECT_FALSE(services->IsShowingAd());
        EXPECT_FALSE(notify->IsShowing());
        EXPECT_FALSE(Pushed("show_reward_ad"));
    }
}

TEST_F(ServicesAdsTest, RequestsWhileAnAdRunsShowNoSecondAd) {
    Calls first;
    Calls second;
    Calls between;
    services->ShowRewardAds(first.Close(), first.Skip(), true);
    // The second rewarded request is dropped without running a callback, since its close would
    // pay. A refused interstitial does run close, because there it only lets the caller go on.
    services->ShowRewardAds(second.Close(), second.Skip(), true);
    EXPECT_TRUE(log.Contains("already showing"));
    // An interstitial asked for meanwhile is not shown, but its caller goes on at once.
    EXPECT_FALSE(services->ShowFullAdsWithTime(0.0f, between.Close(), between.CanShow()));
    EXPECT_EQ(between.close, 1);
    EXPECT_EQ(between.canShow, 0);
    Run(AdSimulator::REWARDED_SECONDS + FRAME);
    EXPECT_EQ(first.close, 1);
    EXPECT_EQ(second.close + second.skip + second.canShow, 0) << "nothing paid twice";

    // Behind an interstitial: a second one is not shown and its close runs at once, the first's at its end.
    Calls next;
    Calls again;
    EXPECT_TRUE(services->ShowFullAdsWithTime(0.0f, next.Close(), nullptr));
    EXPECT_FALSE(services->ShowFullAdsWithTime(0.0f, again.Close(), nullptr));
    EXPECT_EQ(again.close, 1);
    EXPECT_EQ(next.close, 0);
    // When the first ad ends, only its own close may run; the refused request has had its call and
    // must stay at 1.
    Run(AdSimulator::INTERSTITIAL_SECONDS + FRAME);
    EXPECT_EQ(next.close, 1);
    EXPECT_EQ(again.close, 1);
}

TEST_F(ServicesAdsTest, DurationsAreSettable) {
    AdSimulator::SetRewardedSeconds(0.3f);
    // A negative length is raised to 0, as the getter shows.
    AdSimulator::SetInterstitialSeconds(-1.0f);
    EXPECT_EQ(AdSimulator::InterstitialSeconds(), 0.0f);
    Calls calls;
    services->ShowRewardAds(calls.Close(), nullptr, false);
    // A length of 0.3 s is three frames of 0.1 s: after two frames the ad still runs, and after
    // four it has paid.
    Run(0.2);
    EXPECT_EQ(calls.close, 0);
    Run(0.2);
    EXPECT_EQ(calls.close, 1);
    AdSimulator::ResetDurations();
    EXPECT_EQ(AdSimulator::RewardedSeconds(), AdSimulator::REWARDED_SECONDS);
}

} // namespace
