// Whether the studio's server can be reached: a GET of one small file through the HTTP
// client, whose answer sets the application's internet reachability on the main thread.
//
// The request is outstanding work of the client's queue, so a headless run waits for
// the answer and it lands in the same frame on every run.
#pragma once

#include "engine/http/HttpClient.h"

#include <chrono>
#include <functional>
#include <string>

namespace Engine {

class ReachabilityProbe {
public:
    // The longest a probe may take, real time: a slower answer counts as no connection.
    static constexpr std::chrono::milliseconds DefaultTimeout{3000};
    // A larger answer is cut off; being answered at all is what counts.
    static constexpr std::uint64_t MaxBytes = 64u << 10;

    // i_Url: an http, https or file address of a small file that the server always has.
    ReachabilityProbe(HttpClient& io_Http, std::string i_Url, std::chrono::milliseconds i_Timeout = DefaultTimeout);
    ~ReachabilityProbe();
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

    // Main thread: starts one probe unless one is in flight. When it ends the
    // reachability is set: reachable for an answer below 400 (or one too large to
    // read whole), not reachable for an error status, no answer, a dropped connection,
    // a time-out, or a file address whose file is missing.
    void Probe();
    bool InFlight() const { return m_InFlight; }
    const std::string& Url() const { return m_Url; }
    // Called on the main thread after each probe with what it found.
    std::function<void(bool i_Reachable)> OnResult;

private:
    HttpClient& m_Http;
    std::string m_Url;
    HttpRequestOptions m_Options;
    std::shared_ptr<LifeToken> m_Life = std::make_shared<LifeToken>();
    bool m_InFlight = false;
    bool m_LastReachable = true;
    bool m_HasResult = false;
};

} // namespace Engine
