// A studio server inside the test process: replies set per path by the test, and a log
// of the paths asked for.
#pragma once

#include "support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class CatalogueServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        // Announces the body's length plus this many bytes, sends the body and closes.
        std::size_t Missing = 0;
    };

    CatalogueServer()
    {
        m_Loop.Routes().Get(".*", [this](const httplib::Request& i_Request, httplib::Response& o_Response) {
            Reply reply;
            {
                std::lock_guard lock(m_Mutex);
                m_Asked.push_back(i_Request.path);
                const auto it = m_Replies.find(i_Request.path);
                if (it == m_Replies.end()) reply.Status = 404;
                else reply = it->second;
            }
            o_Response.status = reply.Status;
            if (reply.Missing == 0) {
                o_Response.set_content(reply.Body, "application/octet-stream");
                return;
            }
            o_Response.set_content_provider(reply.Body.size() + reply.Missing, "application/octet-stream",
                                            [body = reply.Body](std::size_t, std::size_t, httplib::DataSink& i_Sink) {
                                                i_Sink.write(body.data(), body.size());
                                                return false;
                                            });
        });
        m_Loop.Start();
    }
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    bool IsRunning() const { return m_Loop.IsRunning(); }
    std::string Base() const { return m_Loop.Base(); }

    void Set(const std::string& i_Path, Reply i_Reply)
    {
        std::lock_guard lock(m_Mutex);
        m_Replies[i_Path] = std::move(i_Reply);
    }
    void Remove(const std::string& i_Path)
    {
        std::lock_guard lock(m_Mutex);
        m_Replies.erase(i_Path);
    }
    void Reset()
    {
        std::lock_guard lock(m_Mutex);
        m_Replies.clear();
        m_Asked.clear();
    }
    std::vector<std::string> Asked() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Asked;
    }

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, Reply> m_Replies;
    std::vector<std::string> m_Asked;
    // Last, so the server stops before what its handlers read goes.
    LoopbackServer m_Loop;
};

} // namespace TestSupport
