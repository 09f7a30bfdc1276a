// The remote-configuration service stand-in: fetches a JSON object of keys and values
// ({"IsAdsEnabled": "false", "InterstitialCoolDown": "120"}) from an http(s) or file
// address through the engine's HTTP client, keeps the fetched and the active values in a
// file in the data folder, throttles a fetch inside the cache expiration as the real
// service does, and hands every completion back through the main-thread queue.
#pragma once

#include "services/remoteconfig/RemoteConfigCache.h"

#include "framework/remoteconfig/IRemoteConfigService.h"

#include "engine/core/Handle.h"
#include "engine/core/JsonReader.h"
#include "engine/http/HttpClient.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {
class MainThreadQueue;
}

namespace Services {

struct RemoteConfigServiceOptions {
    // Where the values come from: an http, https or file address, or a plain path.
    std::string Address;
    // The state file (fetched and active values, last fetch time); usually
    // "<data folder>/remote-config-cache.json".
    std::filesystem::path CacheFile;
    // One fetch, real time [Limit: > 0]; also how long a headless run waits for it.
    std::chrono::milliseconds FetchTimeout{10000};
    // What a fetched document may hold. Its values are scalars (depth 1 below the top);
    // the number of keys kept is capped at MaxArrayLength.
    Engine::JsonLimits Limits{64 * 1024, 2, 4096, 1000};
    // Longest key kept, bytes.
    std::size_t MaxKeyLength = 256;
    // Tests: the dependency check reports the service unavailable.
    bool DependenciesAvailable = true;
};

class RemoteConfigService final : public BrindleKit::IRemoteConfigService {
public:
    // io_Http and io_Queue must outlive the service.
    RemoteConfigService(Engine::HttpClient& io_Http, Engine::MainThreadQueue& io_Queue, RemoteConfigServiceOptions i_Options);
    // Joins the dependency check's worker; a fetch in flight ends without its completion.
    ~RemoteConfigService() override;
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // The address as the HTTP client takes it: http, https and file addresses (and any
    // other scheme, which the client refuses) as they are; a plain path as a file address
    // of its absolute form.
    static std::string AddressToUrl(std::string_view i_Address);

    // --- IRemoteConfigService -------------------------------------------------------
    // A worker thread reads the state file (counted as outstanding work of the queue);
    // the completion loads it on the main thread and reports the status.
    void CheckDependencies(std::function<void(BrindleKit::eDependencyStatus)> i_Done) override;
    void SetDefaults(const BrindleKit::RemoteConfigDefaults& i_Defaults, Completion i_Done) override;
    void Fetch(std::chrono::seconds i_CacheExpiration, Completion i_Done) override;
    BrindleKit::eLastFetchStatus LastFetchStatus() const override { return m_Status; }
    BrindleKit::eFetchFailureReason LastFetchFailureReason() const override { return m_Reason; }
    void Activate(std::function<void(bool i_Changed)> i_Done) override;
    BrindleKit::RemoteConfigValue GetValue(std::string_view i_Key) const override;

    // --- inspection -----------------------------------------------------------------
    const std::string& Url() const { return m_Url; }
    const RemoteConfigState& State() const { return m_State; }
    // Whether the state file has been read (by the dependency check or on first use).
    bool IsLoaded() const { return m_Loaded; }

private:
    // Reads the state file now unless it has been read.
    void EnsureLoaded();
    void Load(const std::optional<std::string>& i_Text);
    void OnFetched(Engine::HttpTextResult i_Result);
    // The document as key → value text; nothing when it is not a JSON object.
    std::optional<RemoteValues> ReadDocument(const std::string& i_Body) const;
    // Ends the fetch in flight with the status given: every waiting completion runs.
    void EndFetch(BrindleKit::eLastFetchStatus i_Status, BrindleKit::eFetchFailureReason i_Reason);
    // Runs i_Action at the next drain, unless the service is gone by then.
    void Post(std::function<void()> i_Action);

    Engine::HttpClient& m_Http;
    Engine::MainThreadQueue& m_Queue;
    RemoteConfigServiceOptions m_Options;
    std::string m_Url;

    RemoteConfigState m_State;
    bool m_Loaded = false;
    RemoteValues m_Defaults;
    // Pending until the first fetch ends.
    BrindleKit::eLastFetchStatus m_Status = BrindleKit::eLastFetchStatus::Pending;
    BrindleKit::eFetchFailureReason m_Reason = BrindleKit::eFetchFailureReason::Invalid;
    bool m_FetchInFlight = false;
    std::vector<Completion> m_FetchWaiters;

    std::thread m_Worker;
    // Cleared in the destructor: queued completions and HTTP callbacks then do nothing.
    std::shared_ptr<Engine::LifeToken> m_Life = std::make_shared<Engine::LifeToken>();
};

} // namespace Services
