// The stand-ins' worker thread.
#include "engine/core/TicketWorker.h"

namespace Engine {

// One thread takes jobs in turn and runs them with the mutex free, so a job may itself call
// Push(). m_Thread is declared last, so the queue and flag exist before Loop() reads them.
TicketWorker::TicketWorker() : m_Thread([this] { Loop(); }) {}

TicketWorker::~TicketWorker()
{
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex, or the worker could test the condition, miss the notify and sleep
        // on.
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

void TicketWorker::Push(std::function<void()> i_Job, WorkTicket i_Ticket)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.emplace_back(std::move(i_Job), std::move(i_Ticket));
    }
    m_Wake.notify_one();
}

void TicketWorker::Loop()
{
    while (true) {
        std::pair<std::function<void()>, WorkTicket> job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
            if (m_Stop) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        // An empty function is skipped, yet its ticket is still released.
        if (job.first) job.first();
        job.second.Release();
    }
}

} // namespace Engine
