// What the framework needs of the remote-configuration service (the one the code calls
// Firebase remote config): a dependency check before first use, in-app defaults, a fetch
// with a cache expiration, the last fetch's status, activation and the read of one key.
// A stand-in implements it in services/remoteconfig.
#pragma once

#include "framework/remoteconfig/FirebaseValues.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace BrindleKit {

// Outcome of the dependency check.
enum class eDependencyStatus { Available, UnavailableOther };

// Status of the last fetch.
enum class eLastFetchStatus { Success, Failure, Pending };

// Why the last fetch failed (only meaningful after a failure).
enum class eFetchFailureReason { Invalid, Throttled, Error };

// Where the value read for a key came from.
enum class eValueSource {
    StaticValue,  // neither the active fetched values nor the in-app defaults have the key
    DefaultValue, // the in-app defaults
    RemoteValue,  // the active fetched values
};

// One key's value as the service reads it.
struct RemoteConfigValue {
    std::string Text;
    eValueSource Source = eValueSource::StaticValue;

    // The text as a boolean; nothing when it is not one of the words of ParseRemoteBool.
    std::optional<bool> BooleanValue() const { return ParseRemoteBool(Text); }
};

// The in-app defaults, keyed by the remote key (sorted by key).
using RemoteConfigDefaults = std::map<std::string, FirebaseBoxedValue, std::less<>>;

// Every call is made on the main thread, and every completion is delivered on the main
// thread at a later drain of the main-thread queue, never inside the call.
class IRemoteConfigService {
public:
    using Completion = std::function<void()>;

    virtual ~IRemoteConfigService() = default;

    // Checks that the service can be used (off the main thread); then i_Done gets the result.
    virtual void CheckDependencies(std::function<void(eDependencyStatus)> i_Done) = 0;
    // Replaces the in-app defaults (the values used for keys the fetched set lacks).
    virtual void SetDefaults(const RemoteConfigDefaults& i_Defaults, Completion i_Done) = 0;
    // Fetches the remote values unless the last successful fetch is younger than
    // i_CacheExpiration (then the fetch fails as throttled); 0 always fetches. When it ends,
    // LastFetchStatus and LastFetchFailureReason tell how, and i_Done runs.
    virtual void Fetch(std::chrono::seconds i_CacheExpiration, Completion i_Done) = 0;
    virtual eLastFetchStatus LastFetchStatus() const = 0;
    virtual eFetchFailureReason LastFetchFailureReason() const = 0;
    // Makes the last fetched values the active ones; i_Done gets whether they changed.
    virtual void Activate(std::function<void(bool i_Changed)> i_Done) = 0;
    // The value in force for a key: the active fetched value, else the in-app default.
    virtual RemoteConfigValue GetValue(std::string_view i_Key) const = 0;
};

} // namespace BrindleKit
