/*
 * Exercises a queue that carries work from several threads to the one that drains it. Posting only
 * stores a task; Drain runs those waiting at its start and returns how many it ran. The first
 * drain also binds its thread as the main one, after which RunOnMainThread runs work from that
 * thread directly and queues work from others.
 */
#include "platform/MainThreadQueue.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

TEST(MainThreadQueue, RunsTasksFromEveryThreadInPostingOrderAtTheDrain)
{
    MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread> threads;
    // Counts tasks that ran on the thread that posted them. It is atomic because such a mistake
    // would have several workers incrementing it at once.
    std::atomic<int> nOffMain{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                queue.Post([&, t, i, id = std::this_thread::get_id()] {
                    // The vector has no lock and relies on tasks running one after another inside
                    // the drain.
                    order.push_back(t * 1000 + i);
                    if (std::this_thread::get_id() == id) ++nOffMain;
                });
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the drain";

    EXPECT_EQ(queue.Drain(), 400u);
    ASSERT_EQ(order.size(), 400u);
    EXPECT_EQ(nOffMain.load(), 0) << "every task ran on the draining thread";
    for (int t = 0; t < 4; ++t) {
        int previous = -1;
        // Dividing by 1000 recovers the poster: 2037 is task 37 of thread 2. The interleaving
        // between threads is left open.
        for (int value : order)
            if (value / 1000 == t) {
                EXPECT_GT(value, previous) << "one thread's tasks keep their order";
                previous = value;
            }
    }
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain)
{
    MainThreadQueue queue;
    int nRuns = 0;
    queue.Post([&] {
        ++nRuns;
        queue.Post([&] { ++nRuns; });
        EXPECT_EQ(queue.Drain(), 0u) << "a drain inside a task runs nothing";
    });
    // The count covers the outer task alone; the one it posted is still pending.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(nRuns, 2);
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheRestStillRun)
{
    MainThreadQueue queue;
    int nRuns = 0;
    queue.Post([] { throw std::runtime_error("listener broke"); });
    // An int is not a std::exception, so a handler for that type alone would let this one escape
    // the drain.
    queue.Post([] { throw 42; });
    queue.Post([&] { ++nRuns; });
    engine::LogCapture capture;
    EXPECT_NO_THROW(queue.Drain());
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("listener broke")) << capture.Dump();
}

TEST(MainThreadQueue, RunOnMainThreadRunsAtOnceOnlyOnTheBoundThread)
{
    MainThreadQueue queue;
    int nRuns = 0;
    queue.RunOnMainThread([&] { ++nRuns; });
    EXPECT_EQ(nRuns, 0) << "no main thread is bound yet: the task waits";
    queue.Drain(); // binds this thread
    EXPECT_EQ(nRuns, 1);

    queue.RunOnMainThread([&] { ++nRuns; });
    EXPECT_EQ(nRuns, 2);
    std::thread other([&] { queue.RunOnMainThread([&] { ++nRuns; }); });
    other.join();
    EXPECT_EQ(nRuns, 2);
    // Drops the other thread's waiting task, so the next drain finds nothing and nRuns stays at 2.
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(nRuns, 2);
}
