// The remote-configuration stand-in: HTTP fetch, JSON through the typed reader, the state
// file, throttling, and completions through the main-thread queue.
#include "services/remoteconfig/RemoteConfigService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <system_error>

namespace Services {
namespace fs = std::filesystem;
using BrindleKit::eDependencyStatus;
using BrindleKit::eFetchFailureReason;
using BrindleKit::eLastFetchStatus;
using BrindleKit::eValueSource;

namespace {
// The text form the service gives a default: Firebase writes booleans as "true"/"false".
std::string DefaultText(const BrindleKit::FirebaseBoxedValue& i_Value)
{
    // Booleans are handled here so that a default reads the same as a fetched true or false, which
    // ReadDocument also turns into these words.
    if (const bool* flag = std::get_if<bool>(&i_Value)) return *flag ? "true" : "false";
    return BrindleKit::ToText(i_Value);
}

std::string FloatText(float i_Value)
{
    // to_chars gives the shortest text that reads back as the same float, whatever the locale:
    // 2.50 becomes "2.5". That text fits well within 32 bytes.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), i_Value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

bool HasScheme(std::string_view i_Address)
{
    const auto at = i_Address.find("://");
    if (at == std::string_view::npos || at == 0) return false;
    return std::all_of(i_Address.begin(), i_Address.begin() + static_cast<std::ptrdiff_t>(at), [](char c) {
        // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can
        // be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}
} // namespace

RemoteConfigService::RemoteConfigService(Engine::HttpClient& io_Http, Engine::MainThreadQueue& io_Queue,
                                         RemoteConfigServiceOptions i_Options)
    : m_Http(io_Http), m_Queue(io_Queue), m_Options(std::move(i_Options)), m_Url(AddressToUrl(m_Options.Address))
{
}

RemoteConfigService::~RemoteConfigService()
{
    // Cleared before the join, so a completion that the worker still queues finds the service
    // gone. The join itself is required: destroying a joinable std::thread ends the program.
    m_Life->Alive = false;
    if (m_Worker.joinable()) m_Worker.join();
}

std::string RemoteConfigService::AddressToUrl(std::string_view i_Address)
{
    if (HasScheme(i_Address)) return std::string(i_Address);
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(i_Address), ec);
    // When no absolute form can be had, the path is encoded as it was given.
    if (ec) path = fs::path(i_Address);
    // Percent-encode everything but the unreserved characters and the separators.
    std::string url = "file://";
    for (const char letter : path.generic_string()) {
        const auto c = static_cast<unsigned char>(letter);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url.push_back(letter);
        } else {
            static constexpr char Hex[] = "0123456789ABCDEF";
            url.push_back('%');
            url.push_back(Hex[c >> 4]);
            url.push_back(Hex[c & 0x0F]);
        }
    }
    return url;
}

void RemoteConfigService::Post(std::function<void()> i_Action)
{
    // The queue holds only a weak reference to the token. Both tests are needed: the token may be
    // gone, or another holder may keep it while Alive is already false.
    m_Queue.Post([life = std::weak_ptr<Engine::LifeToken>(m_Life), action = std::move(i_Action)] {
        const auto alive = life.lock();
        if (alive && alive->Alive) action();
    });
}

void RemoteConfigService::CheckDependencies(std::function<void(eDependencyStatus)> i_Done)
{
    // Assigning to a joinable std::thread ends the program, so a repeated check waits for the
    // previous worker first.
    if (m_Worker.joinable()) m_Worker.join();
    Engine::WorkTicket ticket = m_Queue.BeginWork(std::chrono::seconds(5));
    const bool available = m_Options.DependenciesAvailable;
    // The worker gets copies of the path and the flag and does not touch the service; "this" is
    // used only in the completion, after the life check.
    m_Worker = std::thread([ticket = std::move(ticket), path = m_Options.CacheFile, available,
                            life = std::weak_ptr<Engine::LifeToken>(m_Life), this, done = std::move(i_Done)]() mutable {
        // Off the main thread: only the file's bytes; reading and logging happen on the
        // main thread, where the reader and the log capture live.
        std::optional<std::string> text;
        if (available && !path.empty()) text = RemoteConfigCache::ReadText(path);
        ticket.Complete([life, this, available, text = std::move(text), done = std::move(done)] {
            const auto alive = life.lock();
            if (!alive || !alive->Alive) return;
            // A Fetch or Activate may have loaded the file in the meantime. Loading this older
            // text then would overwrite newer values, so it is dropped.
            if (available && !m_Loaded) Load(text);
            if (done) done(available ? eDependencyStatus::Available : eDependencyStatus::UnavailableOther);
        });
    });
}

void RemoteConfigService::EnsureLoaded()
{
    if (m_Loaded) return;
    Load(m_Options.CacheFile.empty() ? std::nullopt : RemoteConfigCache::ReadText(m_Options.CacheFile));
}

void RemoteConfigService::Load(const std::optional<std::string>& i_Text)
{
    // Set even when there is no file or it cannot be read, so the file is tried once and later
    // calls keep the state in memory.
    m_Loaded = true;
    if (!m_Options.CacheFile.empty()) m_State = RemoteConfigCache::Parse(m_Options.CacheFile, i_Text);
}

void RemoteConfigService::SetDefaults(const BrindleKit::RemoteConfigDefaults& i_Defaults, Completion i_Done)
{
    // The new set replaces the old one; a key missing from i_Defaults loses its earlier default.
    m_Defaults.clear();
    for (const auto& [key, value] : i_Defaults) m_Defaults.insert_or_assign(key, DefaultText(value));
    if (i_Done) Post(std::move(i_Done));
}

void RemoteConfigService::Fetch(std::chrono::seconds i_CacheExpiration, Completion i_Done)
{
    // Needed before anything else: the throttle uses the fetch time of an earlier run, and
    // OnFetched writes the whole state, which would lose the saved active values had they not been
    // loaded.
    EnsureLoaded();
    // Queued before the in-flight test, so a second caller shares the running fetch and its
    // result; its own expiration is then not considered.
    if (i_Done) m_FetchWaiters.push_back(std::move(i_Done));
    if (m_FetchInFlight) return;

    // With an expiration of 60 s, an age of 30 s is throttled, while 60 s or a negative age goes
    // to the network. An expiration of zero skips the test.
    if (i_CacheExpiration.count() > 0 && m_State.LastFetchTime) {
        const auto age = Engine::DateTimeSource::Now() - *m_State.LastFetchTime;
        // A clock set back before the last fetch does not throttle for ever.
        if (age >= std::chrono::system_clock::duration::zero() && age < i_CacheExpiration) {
            Engine::Log::Info("remote config: fetched {} s ago, within the cache expiration of {} s: throttled",
                              std::chrono::duration_cast<std::chrono::seconds>(age).count(), i_CacheExpiration.count());
            // Marked in flight although nothing is sent, so calls made before the queue drains
            // join this result instead of starting a fetch of their own.
            m_FetchInFlight = true;
            Post([this] { EndFetch(eLastFetchStatus::Failure, eFetchFailureReason::Throttled); });
            return;
        }
    }

    m_FetchInFlight = true;
    m_Status = eLastFetchStatus::Pending;
    Engine::HttpRequestOptions options;
    options.Timeout = m_Options.FetchTimeout;
    options.MaxBytes = m_Options.Limits.MaxFileBytes;
    options.MaxRedirects = 3;
    // Ties the callback to the service's life token, since the callback captures a bare "this".
    options.Owner = m_Life;
    m_Http.GetText(m_Url, options, [this](Engine::HttpTextResult i_Result) { OnFetched(std::move(i_Result)); });
}

void RemoteConfigService::OnFetched(Engine::HttpTextResult i_Result)
{
    if (!i_Result.Ok()) {
        Engine::Log::Warning("remote config: fetching {} failed: {}{}{}", m_Url, Engine::HttpErrorName(i_Result.Error),
                             i_Result.Message.empty() ? "" : ": ", i_Result.Message);
        EndFetch(eLastFetchStatus::Failure, eFetchFailureReason::Error);
        return;
    }
    std::optional<RemoteValues> values = ReadDocument(i_Result.Body);
    if (!values) {
        EndFetch(eLastFetchStatus::Failure, eFetchFailureReason::Error);
        return;
    }
    // Replaced only after a complete, readable answer. A failed fetch keeps the old values and the
    // old time, so it starts no new throttle period. Active is left alone until Activate.
    m_State.Fetched = std::move(*values);
    m_State.LastFetchTime = Engine::DateTimeSource::Now();
    if (!m_Options.CacheFile.empty()) RemoteConfigCache::Write(m_Options.CacheFile, m_State);
    Engine::Log::Info("remote config: fetched {} values from {}", m_State.Fetched.size(), m_Url);
    EndFetch(eLastFetchStatus::Success, eFetchFailureReason::Invalid);
}

std::optional<RemoteValues> RemoteConfigService::ReadDocument(const std::string& i_Body) const
{
    const Engine::JsonDocument document = Engine::JsonDocument::Parse(i_Body, m_Url, m_Options.Limits);
    if (!document.IsLoaded()) return std::nullopt;
    const Engine::JsonValue root = document.Root();
    RemoteValues values;
    for (const std::string& key : root.Keys()) {
        const Engine::JsonValue field = root.Field(key);
        // Tested before the key is looked at, and against the keys kept, not those seen: with a
        // cap of 2 and the keys "", a, b, c, the empty key uses no place and c is the one
        // reported, which ends the loop.
        if (values.size() >= m_Options.Limits.MaxArrayLength) {
            field.Report(fmt::format("more than {} keys", m_Options.Limits.MaxArrayLength), "left out");
            break;
        }
        if (key.empty() || key.size() > m_Options.MaxKeyLength) {
            field.Report(fmt::format("a key of {} bytes (1 to {} taken)", key.size(), m_Options.MaxKeyLength),
                         "left out");
            continue;
        }
        // The service hands out text; plain numbers and booleans are taken as their text.
        std::string text;
        if (field.IsString()) {
            // A value the reader refuses is skipped, and the remaining keys are still read.
            if (!field.Get(text)) continue;
        } else if (field.IsInteger()) {
            int number = 0;
            if (!field.Get(number)) continue;
            text = std::to_string(number);
        } else if (field.IsNumber()) {
            float number = 0.0f;
            if (!field.Get(number)) continue;
            text = FloatText(number);
        } else if (field.IsObject() || field.IsArray()) {
            field.Report("expected a string, a number or true or false", "left out");
            continue;
        } else {
            bool flag = false;
            if (!field.Get(flag)) continue; // null: reported by the reader
            text = flag ? "true" : "false";
        }
        values.insert_or_assign(key, std::move(text));
    }
    return values;
}

void RemoteConfigService::EndFetch(eLastFetchStatus i_Status, eFetchFailureReason i_Reason)
{
    m_FetchInFlight = false;
    m_Status = i_Status;
    m_Reason = i_Reason;
    std::vector<Completion> waiters;
    // The list is emptied and the in-flight flag cleared before any completion runs, so a
    // completion may call Fetch again: its waiter goes into the fresh list and does not disturb
    // this loop.
    waiters.swap(m_FetchWaiters);
    for (Completion& done : waiters) done();
}

void RemoteConfigService::Activate(std::function<void(bool)> i_Done)
{
    EnsureLoaded();
    // Without a fetch time nothing counts as fetched, so an empty Fetched cannot wipe the active
    // values. Activating the same values twice gives true, then false.
    const bool changed = m_State.Active != m_State.Fetched && m_State.LastFetchTime.has_value();
    if (changed) {
        m_State.Active = m_State.Fetched;
        if (!m_Options.CacheFile.empty()) RemoteConfigCache::Write(m_Options.CacheFile, m_State);
    }
    // The new values are already in use here; only the answer waits for the queue, with the result
    // captured now.
    if (i_Done) Post([done = std::move(i_Done), changed] { done(changed); });
}

BrindleKit::RemoteConfigValue RemoteConfigService::GetValue(std::string_view i_Key) const
{
    // Active values win over defaults, and fetched values that are not activated are not
    // consulted. A key found in neither gives an empty text marked StaticValue.
    if (const auto it = m_State.Active.find(i_Key); it != m_State.Active.end())
        return {it->second, eValueSource::RemoteValue};
    if (const auto it = m_Defaults.find(i_Key); it != m_Defaults.end()) return {it->second, eValueSource::DefaultValue};
    return {std::string(), eValueSource::StaticValue};
}

} // namespace Services
