// The stand-ins' worker: jobs run in order off the main thread, each ticket ends only after
// its job, and jobs left at destruction end their work without running.
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TicketWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;

TEST(TicketWorker, JobsRunInOrderOffTheMainThreadBeforeTheirWorkEnds)
{
    Engine::MainThreadQueue queue;
    std::vector<int> ran;
    std::vector<std::thread::id> workers(3);
    Engine::TicketWorker worker;
    for (int i = 0; i < 3; ++i)
        worker.Push([&, i] {
            workers[static_cast<std::size_t>(i)] = std::this_thread::get_id();
            queue.Post([&ran, i] { ran.push_back(i); });
        }, queue.BeginWork(5s));
    ASSERT_TRUE(queue.WaitForOutstanding());
    // Whatever a job posted is queued by the time its work has ended.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (const auto& id : workers) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(TicketWorker, JobsLeftAtDestructionEndTheirWork)
{
    Engine::MainThreadQueue queue;
    std::atomic<int> ran{0};
    {
        Engine::TicketWorker worker;
        // The first job holds the worker until the others are queued behind it.
        std::atomic<bool> go{false};
        worker.Push([&] {
            while (!go.load()) std::this_thread::yield();
        }, queue.BeginWork(5s));
        for (int i = 0; i < 3; ++i) worker.Push([&] { ++ran; }, queue.BeginWork(5s));
        go = true;
    }
    EXPECT_EQ(queue.OutstandingCount(), 0u) << "a loop waiting on them would not hang";
    EXPECT_TRUE(queue.WaitForOutstanding());
}

} // namespace
