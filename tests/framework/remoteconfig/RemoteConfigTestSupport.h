// Pieces of the remote-configuration tests: a service double whose activation completes
// only when the queue is drained, a configuration server inside the test process, a
// listener that drops every connection, and one run of the app (queue, HTTP client,
// service, a scene with the remote settings manager) that can be started again on the
// same save and state file.
#pragma once

#include "services/remoteconfig/RemoteConfigService.h"

#include "doubles/DroppingListener.h"
#include "support/LoopbackServer.h"

#include "framework/remoteconfig/FirebaseInitialization.h"
#include "framework/remoteconfig/RemoteSettingsManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/http/HttpClient.h"
#include "engine/prefs/PreferenceStore.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace RemoteConfigTest {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using BrindleKit::eDependencyStatus;
using BrindleKit::eFetchFailureReason;
using BrindleKit::eLastFetchStatus;
using BrindleKit::eValueSource;

// How the double's next fetch ends.
enum class FetchOutcome { Success, Throttled, Error, Never };

// The remote-config service as the real one behaves where the stand-in cannot show it:
// activation takes the fetched values only when its completion runs at a drain.
class FakeRemoteConfigService final : public BrindleKit::IRemoteConfigService {
public:
    explicit FakeRemoteConfigService(Engine::MainThreadQueue& io_Queue) : m_Queue(io_Queue) {}

    // What the server holds; a fetch that succeeds takes it.
    std::map<std::string, std::string, std::less<>> Server;
    // Already fetched in an earlier run (throttled fetches activate this).
    std::map<std::string, std::string, std::less<>> Fetched;
    std::map<std::string, std::string, std::less<>> Active;
    std::map<std::string, std::string, std::less<>> Defaults;
    FetchOutcome NextFetch = FetchOutcome::Success;
    int Fetches = 0;
    std::chrono::seconds LastCacheExpiration{-1};

    void CheckDependencies(std::function<void(eDependencyStatus)> i_Done) override
    {
        m_Queue.Post([done = std::move(i_Done)] { done(eDependencyStatus::Available); });
    }
    void SetDefaults(const BrindleKit::RemoteConfigDefaults& i_Defaults, Completion i_Done) override
    {
        Defaults.clear();
        for (const auto& [key, value] : i_Defaults) Defaults[key] = BrindleKit::ToText(value);
        if (i_Done) m_Queue.Post(std::move(i_Done));
    }
    void Fetch(std::chrono::seconds i_CacheExpiration, Completion i_Done) override
    {
        ++Fetches;
        LastCacheExpiration = i_CacheExpiration;
        m_Status = eLastFetchStatus::Pending;
        if (NextFetch == FetchOutcome::Never) return;
        const FetchOutcome outcome = NextFetch;
        m_Queue.Post([this, outcome, done = std::move(i_Done)] {
            switch (outcome) {
            case FetchOutcome::Success:
                Fetched = Server;
                m_Status = eLastFetchStatus::Success;
                break;
            case FetchOutcome::Throttled:
                m_Status = eLastFetchStatus::Failure;
                m_Reason = eFetchFailureReason::Throttled;
                break;
            default:
                m_Status = eLastFetchStatus::Failure;
                m_Reason = eFetchFailureReason::Error;
                break;
            }
            if (done) done();
        });
    }
    eLastFetchStatus LastFetchStatus() const override { return m_Status; }
    eFetchFailureReason LastFetchFailureReason() const override { return m_Reason; }
    void Activate(std::function<void(bool)> i_Done) override
    {
        m_Queue.Post([this, done = std::move(i_Done)] {
            const bool changed = Active != Fetched;
            Active = Fetched;
            if (done) done(changed);
        });
    }
    BrindleKit::RemoteConfigValue GetValue(std::string_view i_Key) const override
    {
        if (const auto it = Active.find(i_Key); it != Active.end()) return {it->second, eValueSource::RemoteValue};
        if (const auto it = Defaults.find(i_Key); it != Defaults.end()) return {it->second, eValueSource::DefaultValue};
        return {};
    }

private:
    Engine::MainThreadQueue& m_Queue;
    eLastFetchStatus m_Status = eLastFetchStatus::Pending;
    eFetchFailureReason m_Reason = eFetchFailureReason::Invalid;
};

// The remote-configuration project as a server: /config answers the current body,
// /delay/<ms> the same after a delay, /hold only once released, /status/<code> that
// status, /notjson a body that is not JSON. Counts the requests it answers.
class ConfigServer {
public:
    ConfigServer()
    {
        httplib::Server& server = m_Loop.Routes();
        server.Get("/config", [this](const httplib::Request&, httplib::Response& res) { Answer(res); });
        server.Get(R"(/delay/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1]))); // the slow server
            Answer(res);
        });
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            m_Loop.Hold();
            Answer(res);
        });
        server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++m_Requests;
            res.status = std::stoi(req.matches[1]);
            res.set_content("{\"IsAdsEnabled\": \"false\"}", "application/json");
        });
        server.Get("/notjson", [this](const httplib::Request&, httplib::Response& res) {
            ++m_Requests;
            res.set_content("<html>IsAdsEnabled=false</html>", "text/html");
        });
        m_Loop.Start();
    }
    bool IsRunning() const { return m_Loop.IsRunning(); }
    std::string Url(const std::string& i_Path) const { return m_Loop.Base() + i_Path; }
    void SetBody(std::string i_Body)
    {
        std::lock_guard lock(m_Mutex);
        m_Body = std::move(i_Body);
    }
    // Lets every held request answer.
    void Release() { m_Loop.Release(); }
    int Requests() const { return m_Requests; }

private:
    void Answer(httplib::Response& io_Res)
    {
        ++m_Requests;
        std::lock_guard lock(m_Mutex);
        io_Res.set_content(m_Body, "application/json");
    }

    std::mutex m_Mutex;
    std::string m_Body = "{}";
    std::atomic<int> m_Requests{0};
    // Last, so the server stops before what its handlers read goes.
    TestSupport::LoopbackServer m_Loop;
};

// A temporary folder for one test: the data folder of its runs.
class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        m_Path = fs::temp_directory_path() / ("remote-config-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_Path);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(m_Path, ec);
    }
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

// One run of the app: its own queue, HTTP client and scene with a remote settings
// manager; the preference store (in memory) and the state file carry over to the next run.
class AppRun {
public:
    struct Setup {
        // Without an address, the double is used instead of the stand-in.
        std::string Address;
        fs::path CacheFile;
        std::string FlushDeviceConfig = "1";
        int FetchTimeSpanHours = 6;
        std::chrono::milliseconds FetchTimeout{10000};
        // Wall clock the stand-in sees (its throttle); unset: the device's.
        std::optional<std::chrono::system_clock::time_point> Now;
    };

    explicit AppRun(const Setup& i_Setup)
    {
        if (i_Setup.Now) Engine::DateTimeSource::Set([now = *i_Setup.Now] { return now; });
        if (!i_Setup.Address.empty()) {
            Services::RemoteConfigServiceOptions options;
            options.Address = i_Setup.Address;
            options.CacheFile = i_Setup.CacheFile;
            options.FetchTimeout = i_Setup.FetchTimeout;
            StandIn = std::make_shared<Services::RemoteConfigService>(Http, Queue, options);
            Service = StandIn;
        } else {
            Fake = std::make_shared<FakeRemoteConfigService>(Queue);
            Service = Fake;
        }
        {
            Engine::Scene::BuildScope scope(Scene);
            Manager = &Scene.CreateObject("RemoteSettingsManager").AddComponent<BrindleKit::RemoteSettingsManager>();
            Manager->FirebaseRemoteConfig.FlushDeviceConfig = i_Setup.FlushDeviceConfig;
            Manager->FirebaseRemoteConfig.FetchTimeSpanHours = i_Setup.FetchTimeSpanHours;
        }
        Manager->SetService(Service);
        BrindleKit::RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Subscribe(Scene.Life(), [this](bool i_IsUpdated) {
            Events.push_back(i_IsUpdated);
            EventTimes.push_back(Scene.Clock().Time());
        });
    }
    ~AppRun() { Engine::DateTimeSource::Set({}); }

    // Starts the dependency check; the initialised event follows at a drain.
    void StartFirebase()
    {
        BrindleKit::CheckFirebaseDependencies(*Service, [this](eDependencyStatus) { CheckDoneAt = Scene.Clock().Time(); });
    }
    // One frame: as a headless run, first waiting for outside work (i_Wait); then the
    // main-thread phase and a 1/60 s step.
    void Frame(bool i_Wait = true)
    {
        if (i_Wait) Queue.WaitForOutstanding();
        Http.Poll();
        Queue.Drain();
        Scene.Step(1.0f / 60.0f);
    }
    void Frames(int i_Count, bool i_Wait = true)
    {
        for (int i = 0; i < i_Count; ++i) Frame(i_Wait);
    }
    // Frames of a headless run until the dependency check has landed (at most 20 game seconds).
    bool UntilChecked()
    {
        for (int i = 0; i < 1200 && !CheckDoneAt; ++i) Frame(true);
        return CheckDoneAt.has_value();
    }
    // Frames until the update event has been raised (at most 20 game seconds).
    bool UntilUpdated(bool i_Wait = true)
    {
        for (int i = 0; i < 1200 && Events.empty(); ++i) Frame(i_Wait);
        return !Events.empty();
    }
    BrindleKit::FirebaseRemoteConfig& Config() { return Manager->FirebaseRemoteConfig; }

    // Destroyed last to first: the scene (and its manager) before the service, the
    // service before the client and the queue it uses.
    Engine::MainThreadQueue Queue;
    Engine::HttpClient Http{Queue};
    std::shared_ptr<BrindleKit::IRemoteConfigService> Service;
    std::shared_ptr<Services::RemoteConfigService> StandIn;
    std::shared_ptr<FakeRemoteConfigService> Fake;
    Engine::Scene Scene;
    BrindleKit::RemoteSettingsManager* Manager = nullptr;
    std::vector<bool> Events;
    std::vector<double> EventTimes;
    std::optional<double> CheckDoneAt;
};

// Every test starts and ends with an empty preference store.
class RemoteConfigFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
    }
    void TearDown() override { Engine::Prefs::DeleteAll(); }
};

} // namespace RemoteConfigTest
