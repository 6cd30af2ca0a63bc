/*
 * Checks how the Firebase and Facebook modules start, how simulated outcomes are read from text,
 * and how best scores are settled between the local store and a leaderboard. The module tests set
 * an outcome on the simulator, call Init and step frames by hand, because the answers travel
 * through the simulator and its queue. The score test opens PlayerPrefs in memory before it builds
 * a store and closes it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/JsonTextModule.h"
#include "core/data/PlayerPrefsModule.h"
#include "engine/PlayerPrefs.h"
#include "services/MainThreadDispatcher.h"
#include "services/sdk/SetUpFacebookModule.h"
#include "services/sdk/SetUpFirebaseModule.h"
#include "services/sim/SdkSimulator.h"
#include "services/substitutes/ILeaderBoardService.h"
#include "services/substitutes/ScoreModule.h"

namespace {

using Zarvo::SdkOutcome;
using Zarvo::SdkState;

// The simulator and its queue run as the hub would run them, one frame at a time.
struct Device {
    // Declared before sdk, which takes a reference to it: members are built in this order and
    // destroyed in reverse.
    Zarvo::MainThreadDispatcher queue;
    Zarvo::SdkSimulator sdk{queue};
    double now = 0.0;
    void Frame() {
        // The simulator moves before the queue drains, so what it posts in a frame also runs in
        // that frame. Ten frames make 10 x 0.05 = 0.5 s.
        now += 0.05;
        sdk.Advance(now);
        queue.Drain();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};

TEST(SetUpFirebaseModuleTest, ASecondStartWhileTheFirstRunsAnswersOnlyTheSecondCallback) {
    Device device;
    Zarvo::SetUpFirebaseModule module(device.sdk);
    std::vector<std::string> answers;
    module.Init([&](bool ok) { answers.push_back(std::string("first ") + (ok ? "ready" : "failed")); });
    EXPECT_EQ(module.GetState(), SdkState::Initializing);
    module.Init([&](bool ok) { answers.push_back(std::string("second ") + (ok ? "ready" : "failed")); });
    device.Frames(10);
    EXPECT_EQ(answers, std::vector<std::string>{"second ready"});
    EXPECT_TRUE(module.IsReady());
    // No frame runs after this call, so the answer has to come from inside Init.
    module.Init([&](bool ok) { answers.push_back(ok ? "at once ready" : "at once failed"); });
    EXPECT_EQ(answers.back(), "at once ready") << "a started module answers at once";
}

TEST(SetUpFirebaseModuleTest, AFailedStartIsFinal) {
    Device device;
    device.sdk.analyticsOutcome = SdkOutcome::Failed;
    Zarvo::SetUpFirebaseModule module(device.sdk);
    std::vector<bool> answers;
    module.Init([&](bool ok) { answers.push_back(ok); });
    device.Frames(10);
    EXPECT_EQ(module.GetState(), SdkState::FailInit);
    // The simulator would now succeed, so a second false can only come from the failure the module
    // remembers.
    device.sdk.analyticsOutcome = SdkOutcome::Ready;
    module.Init([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "the second answer comes at once";
    EXPECT_FALSE(module.IsReady());

    Zarvo::SetUpSdkMock mock;
    // Starts as true, so that the false below proves the callback ran.
    bool mockAnswer = true;
    mock.Init([&](bool ok) { mockAnswer = ok; });
    EXPECT_FALSE(mockAnswer);
    EXPECT_FALSE(mock.IsReady());
}

TEST(SetUpFacebookModuleTest, AFailedStartReturnsToNotInitAndAnswersThroughTheQueue) {
    Device device;
    device.sdk.socialOutcome = SdkOutcome::Failed;
    Zarvo::SetUpFacebookModule module(device.sdk, device.queue);
    std::vector<bool> answers;
    module.Init([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(module.GetState(), SdkState::Initializing);
    device.Frames(10);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(module.GetState(), SdkState::NotInit) << "a later start tries again";
    device.sdk.socialOutcome = SdkOutcome::Ready;
    // Unlike the Firebase module, this one makes a real second attempt, so its answer needs frames
    // again.
    module.Init([&](bool ok) { answers.push_back(ok); });
    device.Frames(10);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(module.IsReady());
}

TEST(SdkSimulatorTest, OutcomesReadFromTextAndRefuseWhatTheyDoNotKnow) {
    Zarvo::SdkOutcomes outcomes;
    EXPECT_TRUE(outcomes.Set("consent=form"));
    EXPECT_EQ(outcomes.consent, Zarvo::ConsentOutcome::FormShown);
    EXPECT_TRUE(outcomes.Set("ads=never"));
    EXPECT_EQ(outcomes.ads, SdkOutcome::NeverAnswers);
    EXPECT_TRUE(outcomes.Set("delay=0.5"));
    EXPECT_FLOAT_EQ(outcomes.delay, 0.5f);
    std::string error;
    // In order: no equals sign, an unknown value, an unknown key, a negative delay, a delay that
    // is no number, and an empty value.
    for (const char* bad : {"consent", "consent=maybe", "wifi=ready", "delay=-1", "delay=soon", "ads="}) {
        Zarvo::SdkOutcomes before = outcomes;
        EXPECT_FALSE(outcomes.Set(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(outcomes.ads, before.ads) << bad;
    }
}

TEST(ScoreModuleTest, BestScoresReconcileTheLocalStoreWithTheLeaderboard) {
    engine::PlayerPrefs::OpenInMemory();
    struct Case {
        const char* name;
        int local, server;
        int bestHigh;
        bool highFromServer;
        int bestLow;
    };
    // With 10 here and 12 on the board, the best high score is 12 from the server and the best low
    // score stays 10. A local 0 means no score yet: the high score takes the server's 5, but the
    // low score stays 0.
    const Case cases[] = {
        {"server ahead", 10, 12, 12, true, 10},
        {"local ahead", 15, 12, 15, false, 12},
        {"no local low score keeps none", 0, 5, 5, true, 0},
        {"a smaller server low score wins", 8, 5, 8, false, 5},
        {"no server score", 8, 0, 8, false, 8},
    };
    for (const Case& c : cases) {
        Zarvo::PlayerPrefsModule store(std::make_shared<Zarvo::JsonTextModule>());
        Zarvo::LeaderBoardMock board;
        Zarvo::ScoreModule scores(store, board);
        store.SetInt("high", c.local);
        store.SetInt("low", c.local);
        // A server value of 0 stands for no entry, so nothing is submitted and the board stays
        // empty.
        if (c.server > 0) {
            board.SubmitPlayerScore("high", c.server, nullptr);
            board.SubmitPlayerScore("low", c.server, nullptr);
        }
        bool fromServer = false;
        EXPECT_EQ(scores.GetBestHighScore("high", &fromServer), c.bestHigh) << c.name;
        EXPECT_EQ(fromServer, c.highFromServer) << c.name;
        EXPECT_EQ(store.GetInt("high", -1), c.bestHigh) << c.name << ": the best is kept locally";
        EXPECT_EQ(scores.GetBestLowScore("low"), c.bestLow) << c.name;
    }
    Zarvo::PlayerPrefsModule store(std::make_shared<Zarvo::JsonTextModule>());
    Zarvo::LeaderBoardMock board;
    Zarvo::ScoreModule scores(store, board);
    // 0 is not accepted as a low score. Then 9 becomes the first best, a second 9 is refused
    // because it is not lower, and 4 replaces it.
    EXPECT_FALSE(scores.SetNewBestLowScore(0, "b"));
    EXPECT_TRUE(scores.SetNewBestLowScore(9, "b"));
    EXPECT_FALSE(scores.SetNewBestLowScore(9, "b")) << "not below the best";
    EXPECT_TRUE(scores.SetNewBestLowScore(4, "b"));
    EXPECT_TRUE(scores.SubmitBestLowScore("b", nullptr));
    EXPECT_EQ(board.GetPlayerScore("b", 0), 4);
    EXPECT_FALSE(scores.SubmitBestLowScore("b", nullptr)) << "the board has it already";
    engine::PlayerPrefs::Close();
}

} // namespace
