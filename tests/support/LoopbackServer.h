// An HTTP server on a loopback port the system picks, listening on its own thread for
// the life of the object. Routes go on Routes() before Start(). A handler may Hold() to
// stand for a reply that never comes in time; Release() (and the destructor, before it
// stops the server) lets every held handler go, so tearing down never waits on one.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer()
    {
        Release();
        if (m_Thread.joinable()) {
            m_Server.stop();
            m_Thread.join();
        }
    }

    httplib::Server& Routes() { return m_Server; }

    // Binds a free port and waits (up to 30 s) until the server listens.
    void Start()
    {
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_Server.is_running() && std::chrono::steady_clock::now() < cap) std::this_thread::yield();
    }

    bool IsRunning() const { return m_Server.is_running(); }
    int Port() const { return m_Port; }
    // "http://127.0.0.1:PORT", without a final slash.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

    // Called from a handler: waits until Release(), at most a minute.
    void Hold()
    {
        std::unique_lock lock(m_HoldMutex);
        m_Released.wait_for(lock, std::chrono::seconds(60), [this] { return m_IsReleased; });
    }
    void Release()
    {
        {
            std::lock_guard lock(m_HoldMutex);
            m_IsReleased = true;
        }
        m_Released.notify_all();
    }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_HoldMutex;
    std::condition_variable m_Released;
    bool m_IsReleased = false;
};

} // namespace TestSupport
