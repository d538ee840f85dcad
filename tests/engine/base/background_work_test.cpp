/*
 * Checks that jobs are computed on another thread and that their results are delivered only when
 * the main thread drains its queue. Each test submits work with a result callback, waits until
 * nothing is pending, and then drains. The worker and the queue are shared instances, so each test
 * drains what it started before its locals go away.
 */
#include "engine/base/background_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/main_thread_queue.h"

namespace {

using engine::BackgroundWork;

// Polls with no time limit, so a job that never finishes hangs the test. A count of zero means the
// work is done, not that its callback has run.
void waitForTheWorker() {
    while (BackgroundWork::instance().pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(BackgroundWork, WorkRunsOffTheMainThreadAndItsResultComesBackOnIt) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id workedOn, doneOn;
    int result = 0;
    BackgroundWork::instance().run<int>(
        [&] {
            workedOn = std::this_thread::get_id();
            return 42;
        },
        [&](int value) {
            doneOn = std::this_thread::get_id();
            result = value;
        });
    waitForTheWorker();
    EXPECT_EQ(result, 0);  // nothing lands before the main thread drains
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(result, 42);
    EXPECT_NE(workedOn, main);
    EXPECT_EQ(doneOn, main);
}

TEST(BackgroundWork, JobsRunInOrderAndShutdownDropsWhatIsLeft) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        BackgroundWork::instance().run<int>([i] { return i; }, [&order](int v) { order.push_back(v); });
    waitForTheWorker();
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

    bool landed = false;
    // The sleep gives shutdown time to arrive while this job is unfinished and the next one is
    // queued behind it; neither result may land.
    BackgroundWork::instance().run<int>(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return 1;
        },
        [&landed](int) { landed = true; });
    BackgroundWork::instance().run<int>([] { return 2; }, [&landed](int) { landed = true; });
    BackgroundWork::instance().shutdown();
    EXPECT_EQ(BackgroundWork::instance().pendingCount(), 0u);
    engine::MainThreadQueue::instance().drain();
    EXPECT_FALSE(landed);

    // ... and it starts again when given work.
    BackgroundWork::instance().run<int>([] { return 3; }, [&landed](int) { landed = true; });
    waitForTheWorker();
    engine::MainThreadQueue::instance().drain();
    EXPECT_TRUE(landed);
}

}  // namespace
