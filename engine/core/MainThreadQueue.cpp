// The main-thread queue: a locked vector swapped out by the drain, and the tickets of
// outstanding work with their deadlines.
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

// Shared by the queue and its tickets, so a ticket held by a worker thread stays safe
// after the queue is gone.
struct MainThreadQueueState {
    struct Outstanding {
        std::uint64_t Id;
        WorkTicket::Clock::time_point Deadline;
    };

    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<MainThreadQueue::Action> Queued;
    std::vector<Outstanding> Work;
    std::uint64_t NextId = 1;
    // Counts work begun and ended, so the wait sees every change to the set.
    std::uint64_t Changes = 0;
    WorkPump* Pump = nullptr;
    bool Closed = false;

    // With the lock held: ends the work (if still counted) and wakes whoever waits.
    void EndLocked(std::uint64_t i_Id)
    {
        const auto it = std::find_if(Work.begin(), Work.end(), [&](const Outstanding& w) { return w.Id == i_Id; });
        if (it == Work.end()) return;
        Work.erase(it);
        ++Changes;
        Changed.notify_all();
        if (Pump) Pump->Wake();
    }
};

WorkTicket::WorkTicket(std::shared_ptr<MainThreadQueueState> i_State, std::uint64_t i_Id, Clock::time_point i_Deadline)
    : m_State(std::move(i_State)), m_Id(i_Id), m_Deadline(i_Deadline)
{
}

WorkTicket::~WorkTicket() { Release(); }

WorkTicket::WorkTicket(WorkTicket&& io_Other) noexcept
    : m_State(std::move(io_Other.m_State)), m_Id(std::exchange(io_Other.m_Id, 0)), m_Deadline(io_Other.m_Deadline)
{
}

WorkTicket& WorkTicket::operator=(WorkTicket&& io_Other) noexcept
{
    if (this != &io_Other) {
        Release();
        m_State = std::move(io_Other.m_State);
        m_Id = std::exchange(io_Other.m_Id, 0);
        m_Deadline = io_Other.m_Deadline;
    }
    return *this;
}

void WorkTicket::Complete(std::function<void()> i_Action)
{
    if (!m_State) return;
    {
        std::lock_guard lock(m_State->Mutex);
        if (!m_State->Closed && i_Action) m_State->Queued.push_back(std::move(i_Action));
        if (m_Id != 0) m_State->EndLocked(m_Id);
    }
    m_Id = 0;
}

void WorkTicket::Release()
{
    if (m_Id == 0 || !m_State) return;
    {
        std::lock_guard lock(m_State->Mutex);
        m_State->EndLocked(m_Id);
    }
    m_Id = 0;
}

MainThreadQueue::MainThreadQueue() : m_State(std::make_shared<MainThreadQueueState>()) {}

MainThreadQueue::~MainThreadQueue()
{
    std::vector<Action> dropped;
    {
        std::lock_guard lock(m_State->Mutex);
        m_State->Closed = true;
        m_State->Pump = nullptr;
        dropped.swap(m_State->Queued);
    }
    // Destroyed here, outside the lock: an action's captures may hold tickets.
}

void MainThreadQueue::Post(Action i_Action)
{
    if (!i_Action) return;
    std::lock_guard lock(m_State->Mutex);
    if (!m_State->Closed) m_State->Queued.push_back(std::move(i_Action));
}

std::size_t MainThreadQueue::Drain()
{
    std::vector<Action> batch;
    {
        std::lock_guard lock(m_State->Mutex);
        batch.swap(m_State->Queued);
    }
    for (Action& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("main-thread action failed: {}", e.what());
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::QueuedCount() const
{
    std::lock_guard lock(m_State->Mutex);
    return m_State->Queued.size();
}

WorkTicket MainThreadQueue::BeginWork(Clock::duration i_Limit)
{
    const Clock::time_point deadline = Clock::now() + std::max(i_Limit, Clock::duration::zero());
    std::lock_guard lock(m_State->Mutex);
    const std::uint64_t id = m_State->NextId++;
    m_State->Work.push_back({id, deadline});
    ++m_State->Changes;
    m_State->Changed.notify_all();
    return WorkTicket(m_State, id, deadline);
}

std::size_t MainThreadQueue::OutstandingCount() const
{
    std::lock_guard lock(m_State->Mutex);
    return m_State->Work.size();
}

bool MainThreadQueue::WaitForOutstanding()
{
    MainThreadQueueState& state = *m_State;
    std::unique_lock lock(state.Mutex);
    for (;;) {
        if (state.Work.empty()) return true;
        const Clock::time_point now = Clock::now();
        Clock::time_point earliest = Clock::time_point::max();
        for (const auto& work : state.Work)
            if (work.Deadline > now) earliest = std::min(earliest, work.Deadline);
        if (earliest == Clock::time_point::max()) return false;

        if (WorkPump* pump = state.Pump; pump && pump->IsBusy()) {
            // The pump's own work moves only while it is driven; another thread's ending
            // wakes it through Wake.
            lock.unlock();
            pump->Pump(earliest);
            lock.lock();
            continue;
        }
        const std::uint64_t changes = state.Changes;
        state.Changed.wait_until(lock, earliest, [&] { return state.Changes != changes; });
    }
}

void MainThreadQueue::AttachPump(WorkPump* i_Pump)
{
    std::lock_guard lock(m_State->Mutex);
    m_State->Pump = i_Pump;
}

void MainThreadQueue::DetachPump(WorkPump* i_Pump)
{
    std::lock_guard lock(m_State->Mutex);
    if (m_State->Pump == i_Pump) m_State->Pump = nullptr;
}

} // namespace Engine
