// The main-thread queue: posts from many threads, posts from inside a drain, and the
// wait for outstanding work.
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
using Engine::MainThreadQueue;
using Engine::WorkTicket;
using Clock = std::chrono::steady_clock;
} // namespace

TEST(MainThreadQueue, ActionsPostedFromManyThreadsEachRunOnceOnTheDrainingThread)
{
    constexpr int Threads = 8;
    constexpr int PerThread = 2000;
    MainThreadQueue queue;
    // One slot for each action. Plain integers are enough because only the draining thread should
    // write them; a lost action would leave 0 and a repeated one 2.
    std::vector<int> runs(Threads * PerThread, 0);
    int offThread = 0;
    const auto mainThread = std::this_thread::get_id();

    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
        posters.emplace_back([&, t] {
            // Each action carries its own index by value, since i moves on before the action runs.
            // Thread 3 with i at 5 gets 6005, so no two actions share a slot.
            for (int i = 0; i < PerThread; ++i)
                queue.Post([&, index = t * PerThread + i] {
                    ++runs[static_cast<std::size_t>(index)];
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                });
            // Raised only after the thread's last post. Once the loop below sees all 8, every
            // action is queued, and one more drain is sure to collect the rest.
            ++finished;
        });
    // Drains while the posters are still busy, then once more after the last post.
    std::size_t ran = 0;
    while (finished < Threads) ran += queue.Drain();
    for (auto& poster : posters) poster.join();
    ran += queue.Drain();

    // Drain returns how many actions it ran, and 8 threads with 2000 posts each make 16000.
    EXPECT_EQ(ran, 16000u);
    EXPECT_EQ(offThread, 0);
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 1) << "action " << i;
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, AnActionPostedDuringADrainRunsAtTheNextDrain)
{
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });

    // Two, not three: the action posted from inside the first one is left for later. An action
    // that keeps posting itself therefore cannot hold a drain forever.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.QueuedCount(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, AThrowingActionIsLoggedAndTheRestStillRun)
{
    MainThreadQueue queue;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("bad reply"); });
    queue.Post([&] { ++ran; });
    // The throwing action counts as run, so the result is 2 although ran is only 1, and the
    // exception does not leave Drain.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, 1);
}

namespace {
// How the worker gives up its ticket: with an action to post, without one, by overwriting the
// ticket with an empty one, or not at all.
enum class Ending { Complete, Release, Drop, Never };

struct WaitCase {
    const char* Name;
    Ending How;
    std::chrono::milliseconds Limit;
    bool ExpectIdle;
    std::size_t ExpectQueued;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const WaitCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class OutstandingWork : public ::testing::TestWithParam<WaitCase> {};
} // namespace

// A worker thread ends its work a little later; the wait must return only once that has
// happened (or at the deadline), and a completion must already be queued when it does.
TEST_P(OutstandingWork, TheWaitBlocksUntilTheWorkEndsOrItsDeadlinePasses)
{
    const WaitCase& c = GetParam();
    MainThreadQueue queue;
    WorkTicket ticket = queue.BeginWork(c.Limit);
    EXPECT_EQ(queue.OutstandingCount(), 1u);
    // Read now, because the ticket may be moved into the worker below and must not be asked
    // afterwards.
    const Clock::time_point deadline = ticket.Deadline();

    std::atomic<bool> ended{false};
    std::thread worker;
    if (c.How != Ending::Never)
        worker = std::thread([&, t = std::move(ticket)]() mutable {
            std::this_thread::sleep_for(30ms); // the work itself
            // Set before the ticket is given up, so a wait that returns because the work ended
            // must find it true.
            ended = true;
            if (c.How == Ending::Complete) t.Complete([] {});
            else if (c.How == Ending::Release) t.Release();
            else t = WorkTicket();
        });
    const bool idle = queue.WaitForOutstanding();
    const Clock::time_point returned = Clock::now();

    EXPECT_EQ(idle, c.ExpectIdle);
    if (c.How == Ending::Never) EXPECT_GE(returned, deadline);
    else EXPECT_TRUE(ended);
    // Checked before the join on purpose: the completion has to be in the queue when the wait
    // returns, not merely by the time the thread is gone.
    EXPECT_EQ(queue.QueuedCount(), c.ExpectQueued);
    // In the Never case no thread was started, and joining an empty one would throw.
    if (worker.joinable()) worker.join();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OutstandingWork,
    ::testing::Values(WaitCase{"CompletedPostsItsActionBeforeTheWaitEnds", Ending::Complete, 30s, true, 1},
                      WaitCase{"Released", Ending::Release, 30s, true, 0},
                      WaitCase{"TicketDestroyed", Ending::Drop, 30s, true, 0},
                      WaitCase{"NeverEndsUntilTheDeadline", Ending::Never, 100ms, false, 0}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(MainThreadQueue, TheWaitReturnsAtOnceWithNothingOutstandingAndIgnoresWorkPastItsDeadline)
{
    MainThreadQueue queue;
    EXPECT_TRUE(queue.WaitForOutstanding());

    // With a limit of zero the deadline has passed at once, but the work still counts as
    // outstanding until its ticket ends.
    WorkTicket late = queue.BeginWork(0ms);
    EXPECT_FALSE(queue.WaitForOutstanding()); // nothing left within its limit: no wait

    // Fresh work is still waited for while the late work stays outstanding.
    WorkTicket fresh = queue.BeginWork(30s);
    std::thread worker([t = std::move(fresh)]() mutable {
        std::this_thread::sleep_for(30ms);
        t.Complete([] {});
    });
    queue.WaitForOutstanding();
    // The fresh work's action is queued, so the wait did not give up early because of the late
    // ticket, which is the one still outstanding.
    EXPECT_EQ(queue.QueuedCount(), 1u);
    EXPECT_EQ(queue.OutstandingCount(), 1u);
    worker.join();
    late.Release();
    EXPECT_EQ(queue.OutstandingCount(), 0u);
}

TEST(MainThreadQueue, ATicketOutlivingItsQueueDoesNothing)
{
    WorkTicket ticket;
    {
        MainThreadQueue queue;
        ticket = queue.BeginWork(30s);
        queue.Post([] {});
    }
    // The ticket still counts as held after its queue is gone. Completing it then just lets go of
    // it and drops the action.
    EXPECT_TRUE(ticket.IsHeld());
    ticket.Complete([] { FAIL() << "ran after its queue was gone"; });
    EXPECT_FALSE(ticket.IsHeld());
}
