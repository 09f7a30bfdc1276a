// The reachability probe against a server on a loopback port and against file addresses:
// what counts as reachable, and that a probe's answer sets the application's reachability.
#include "engine/http/ReachabilityProbe.h"

#include "engine/core/Application.h"

#include "support/LoopbackServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A studio server: its catalogue file, a missing one, a dropped connection and one that
// never answers in time.
class StudioStandIn {
public:
    // Each path ends in the same catalogue name under another prefix, so a case picks the server's
    // behaviour by its address alone. A prefix without a route gets the library's 404.
    StudioStandIn()
    {
        httplib::Server& server = m_Loop.Routes();
        server.Get("/AppsData/AppsList.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Burger Dash\n", "text/plain");
        });
        server.Get("/big/AppsData/AppsList.txt", [](const httplib::Request&, httplib::Response& res) {
            // Ten bytes more than the probe reads, so the reply breaks off at the probe's own
            // limit and not through a fault of the server.
            res.set_content(std::string(Engine::ReachabilityProbe::MaxBytes + 10, 'x'), "text/plain");
        });
        server.Get("/dropped/AppsData/AppsList.txt", [](const httplib::Request&, httplib::Response& res) {
            // Announces 100 bytes and gives up before the first, so the connection ends without a
            // complete answer.
            res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        });
        server.Get("/slow/AppsData/AppsList.txt", [this](const httplib::Request&, httplib::Response& res) {
            m_Loop.Hold();
            res.set_content("late", "text/plain");
        });
        m_Loop.Start();
    }
    // Ends in a slash, so the paths added to it must not begin with one.
    std::string Base() const { return m_Loop.Base() + "/"; }

private:
    TestSupport::LoopbackServer m_Loop;
};

class ReachabilityProbeTest : public ::testing::Test {
protected:
    // Probes i_Url, driving the client as a frame loop does, and returns what it found.
    std::optional<bool> ProbeOnce(const std::string& i_Url, Engine::NetworkReachability i_Before)
    {
        Engine::Application::SetInternetReachability(i_Before);
        // A short time-out keeps the case of the server that does not answer quick; the 30 s cap
        // below is there for a callback that fails to come.
        Engine::ReachabilityProbe probe(m_Client, i_Url, 300ms);
        std::optional<bool> found;
        probe.OnResult = [&](bool i_Reachable) { found = i_Reachable; };
        probe.Probe();
        probe.Probe(); // one in flight at a time
        // The second Probe call must not have started another request.
        EXPECT_EQ(m_Client.InFlight(), 1u);
        const auto cap = std::chrono::steady_clock::now() + 30s;
        // Ends as soon as the callback has stored its answer, or at the cap, in which case the
        // empty optional tells the caller that none came.
        while (!found && std::chrono::steady_clock::now() < cap) {
            m_Queue.WaitForOutstanding();
            m_Client.Poll();
            m_Queue.Drain();
        }
        EXPECT_FALSE(probe.InFlight());
        return found;
    }

    // The queue comes first so that it outlives the client built on it.
    Engine::MainThreadQueue m_Queue;
    Engine::HttpClient m_Client{m_Queue};
};

TEST_F(ReachabilityProbeTest, OnlyAnAnswerOfTheStudioCountsAsAConnection)
{
    StudioStandIn server;
    const fs::path dir = fs::temp_directory_path() / ("probe-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "AppsData");
    std::ofstream(dir / "AppsData" / "AppsList.txt") << "Burger Dash\n";

    struct Case {
        const char* Name;
        std::string Url;
        bool Reachable;
    };
    // Reachable does not mean that any server replied: a 404 counts as no connection, while an
    // answer too large to read in full counts as one. File addresses follow the same rule, by
    // whether the file can be read.
    const Case cases[] = {
        {"server up", server.Base() + "AppsData/AppsList.txt", true},
        {"answer larger than read", server.Base() + "big/AppsData/AppsList.txt", true},
        {"file missing on the server (404)", server.Base() + "nothing/AppsData/AppsList.txt", false},
        {"connection dropped", server.Base() + "dropped/AppsData/AppsList.txt", false},
        {"no answer within the time-out", server.Base() + "slow/AppsData/AppsList.txt", false},
        {"nobody listening", "http://127.0.0.1:1/AppsData/AppsList.txt", false},
        {"bundled file present", "file://" + (dir / "AppsData" / "AppsList.txt").string(), true},
        {"bundled file missing", "file://" + (dir / "AppsData" / "Missing.txt").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Start from the other state, so the probe must be what set it.
        const auto before = c.Reachable ? Engine::NetworkReachability::NotReachable
                                        : Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        const std::optional<bool> found = ProbeOnce(c.Url, before);
        // Fatal, because the optional is dereferenced next.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.Reachable);
        EXPECT_EQ(Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable, c.Reachable);
    }
    fs::remove_all(dir);
}

TEST_F(ReachabilityProbeTest, AProbeDroppedBeforeItsAnswerChangesNothing)
{
    StudioStandIn server;
    // The server below would answer well, so an answer that got through would turn this to
    // reachable and show up at the end.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    bool answered = false;
    {
        Engine::ReachabilityProbe probe(m_Client, server.Base() + "AppsData/AppsList.txt");
        probe.OnResult = [&](bool) { answered = true; };
        // The probe is destroyed at the end of this block, before anything has driven its request.
        probe.Probe();
    }
    const auto cap = std::chrono::steady_clock::now() + 30s;
    // Keeps driving the client after the probe is gone, so that a late answer gets its chance to
    // do harm.
    while (m_Client.InFlight() > 0 && std::chrono::steady_clock::now() < cap) {
        m_Queue.WaitForOutstanding();
        m_Client.Poll();
        m_Queue.Drain();
    }
    // The loop may not have run at all if nothing was in flight any more; this drain still runs
    // whatever is queued before the checks.
    m_Queue.Drain();
    EXPECT_FALSE(answered);
    EXPECT_EQ(Engine::Application::InternetReachability(), Engine::NetworkReachability::NotReachable);
}

} // namespace
