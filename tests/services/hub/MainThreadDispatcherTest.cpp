/*
 * Checks the queue that carries actions from other threads to the one that drains it. Post may be
 * called from any thread, and Drain runs the waiting batch on its caller and returns how many
 * actions it took. The tests cover order under load, actions posted from within an action, and an
 * action that throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/MainThreadDispatcher.h"

namespace {

using Zarvo::MainThreadDispatcher;

TEST(MainThreadDispatcherTest, ActionsPostedFromManyThreadsRunOnTheDrainingThreadInEachThreadsOrder) {
    MainThreadDispatcher queue;
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 500;
    // Sized up front, so the outer vector does not move; the inner ones are filled only by
    // actions, which run on the draining thread and need no lock.
    std::vector<std::vector<int>> seen(THREADS);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < THREADS; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i)
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // Drains while the posters run, as the frame step would.
    size_t ran = 0;
    // Ends once all 2000 actions have run; a lost action would keep it looping.
    while (ran < THREADS * PER_THREAD) {
        ran += queue.Drain();
        std::this_thread::yield();
    }
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(PER_THREAD)) << t;
        for (int i = 0; i < PER_THREAD; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadDispatcherTest, AnActionPostedDuringADrainRunsAtTheNextDrain) {
    MainThreadDispatcher queue;
    std::vector<std::string> order;
    queue.Post([&] {
        order.push_back("first");
        queue.Post([&] { order.push_back("posted by first"); });
        // A nested drain (a frame step run from inside an action) runs nothing of this batch again.
        EXPECT_EQ(queue.Drain(), 0u);
    });
    queue.Post([&] { order.push_back("second"); });
    // Counts only the batch present at the start; the action posted meanwhile stays behind as the
    // one pending.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order.back(), "posted by first");
}

TEST(MainThreadDispatcherTest, AFailingActionLeavesTheRestOfTheFrameRunning) {
    MainThreadDispatcher queue;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("broken answer"); });
    queue.Post([&] { ++ran; });
    // An action that throws still counts as taken, hence 2 here although ran is only 1.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, 1);
    queue.Post([&] { ++ran; });
    EXPECT_EQ(queue.Drain(), 1u) << "the queue drains again after a failure";
}

} // namespace
