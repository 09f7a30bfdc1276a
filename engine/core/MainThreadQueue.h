// The main-thread queue: any thread posts actions, the frame loop runs them at one fixed
// phase of the frame, and outside work still outstanding is counted so a headless run
// can wait for it instead of racing past it.
//
// The engine runs on one thread. The event registry (Event.h), the current scene and
// everything in it are main-thread only; work that finishes anywhere else (a transfer,
// a worker thread) comes back by posting here, and the action then runs on the main
// thread at the next drain.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

struct MainThreadQueueState;

// One piece of outstanding outside work, counted by its queue from BeginWork until it is
// completed, released or destroyed. Move-only; may be handed to another thread and may
// outlive its queue (it then does nothing).
class WorkTicket {
public:
    using Clock = std::chrono::steady_clock;

    WorkTicket() = default;
    ~WorkTicket();
    WorkTicket(WorkTicket&& io_Other) noexcept;
    WorkTicket& operator=(WorkTicket&& io_Other) noexcept;
    WorkTicket(const WorkTicket&) = delete;
    WorkTicket& operator=(const WorkTicket&) = delete;

    // Still counted as outstanding.
    bool IsHeld() const { return m_Id != 0; }
    // Real time after which a waiting loop stops waiting for this work.
    Clock::time_point Deadline() const { return m_Deadline; }

    // Any thread: posts the completion and ends the work in one step, so a loop woken by
    // the end of the work always finds its completion queued. Posts even when already
    // released; dropped when the queue is gone.
    void Complete(std::function<void()> i_Action);
    // Any thread: ends the work with nothing posted (cancelled).
    void Release();

private:
    friend class MainThreadQueue;
    WorkTicket(std::shared_ptr<MainThreadQueueState> i_State, std::uint64_t i_Id, Clock::time_point i_Deadline);

    std::shared_ptr<MainThreadQueueState> m_State;
    std::uint64_t m_Id = 0;
    Clock::time_point m_Deadline{};
};

// Outstanding work that moves only while the main thread drives it (the HTTP client's
// transfers): while it is busy, the wait drives it instead of sleeping.
class WorkPump {
public:
    virtual ~WorkPump() = default;
    // Main thread: whether any of its work is in progress.
    virtual bool IsBusy() const = 0;
    // Main thread: waits for activity up to i_Until (sooner after Wake), then makes what
    // progress it can; finished work is completed through its tickets.
    virtual void Pump(std::chrono::steady_clock::time_point i_Until) = 0;
    // Any thread: ends a running Pump's wait early.
    virtual void Wake() = 0;
};

class MainThreadQueue {
public:
    using Action = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    MainThreadQueue();
    // Actions still queued are dropped without running; tickets still held go inert.
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread: queues an action for the next drain.
    void Post(Action i_Action);
    // Main thread: runs every action queued before the call, in posting order, with no
    // lock held; an action posted meanwhile (also by one of them) waits for the next
    // drain. An action that throws is logged and the rest still run. Returns how many ran.
    std::size_t Drain();
    // Any thread: actions waiting for the next drain.
    std::size_t QueuedCount() const;

    // Any thread: registers outside work that should finish within i_Limit of real time
    // [Limit: >= 0]; it counts as outstanding until its ticket completes or is released.
    WorkTicket BeginWork(Clock::duration i_Limit);
    // Any thread: work begun and not yet ended, deadlines passed or not.
    std::size_t OutstandingCount() const;

    // Main thread (the headless loop, tests): blocks until no outstanding work remains
    // (true) or the earliest deadline of the work still outstanding passes (false). Work
    // whose deadline had already passed is not waited for. Sleeps on a condition
    // variable, or in the attached pump while that is busy.
    bool WaitForOutstanding();

    // Main thread: the one pump the wait drives; detach it before it is destroyed.
    void AttachPump(WorkPump* i_Pump);
    void DetachPump(WorkPump* i_Pump);

private:
    std::shared_ptr<MainThreadQueueState> m_State;
};

} // namespace Engine
