// A worker thread for stand-ins of outside services: it runs their jobs in order, off the
// main thread as a real service answers, and ends each job's work ticket right after the
// job, so a headless loop woken by the ticket finds whatever the job posted already queued.
#pragma once

#include "engine/core/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine {

class TicketWorker {
public:
    TicketWorker();
    // Joins the thread; jobs not yet run are dropped and their tickets released.
    ~TicketWorker();
    TicketWorker(const TicketWorker&) = delete;
    TicketWorker& operator=(const TicketWorker&) = delete;

    // Any thread: runs i_Job on the worker, then releases i_Ticket.
    void Push(std::function<void()> i_Job, WorkTicket i_Ticket);

private:
    void Loop();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::pair<std::function<void()>, WorkTicket>> m_Jobs;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace Engine
