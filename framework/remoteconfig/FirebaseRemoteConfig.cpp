// The remote config object: defaults, flush marker, fetch, activation and the copy into the store.
#include "framework/remoteconfig/FirebaseRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <exception>

namespace BrindleKit {

using Engine::Prefs;

// The pointers lead into this object's own members, so they are valid only while it lives. A new
// value needs an entry here, a larger ValueCount and its own Copy line in RefrectPropertiesSafe. A
// ValueCount raised without an entry leaves a null at the end, which SetDefaults would
// dereference.
std::array<IFirebaseValue*, FirebaseRemoteConfigBase::ValueCount> FirebaseRemoteConfigBase::Values()
{
    return {&ConfigVersion,
            &MaxContinueAmount,
            &ABTestVersion,
            &IsAdsEnabled,
            &IsBannerEnabled,
            &IsInterstitialEnabled,
            &IsRewardVideosEnabled,
            &InterstitalSessionStartEnabled,
            &InterstitialLevelCompleteCounter,
            &InterstitialLevelFailedCounter,
            &InterstitialMinLevel,
            &RewardVideoCoolDown,
            &InterstitialCoolDown,
            &IsTestSuiteEnabled,
            &IsRateUsEnabled};
}

void FirebaseRemoteConfigBase::Awake()
{
    // Comes before the flush check because the deletion loop takes its keys from this map.
    SetDefaults();
    // A device without a marker reads "-1", which differs from "1", so the first start flushes and
    // stores "1". The next start reads "1" and skips the block.
    if (Prefs::GetString(FlushDeviceConfigKey, "-1") != FlushDeviceConfig) {
        Prefs::SetString(FlushDeviceConfigKey, FlushDeviceConfig);
        for (const auto& [key, value] : ConfigDefaults) Prefs::DeleteKey(key);
        ConfigDefaults.clear();
        // The first map held the stored values. With those deleted, this pass picks up the
        // built-in defaults.
        SetDefaults();
    }
    PrintRemoteConfigValues();
}

void FirebaseRemoteConfigBase::SetDefaults()
{
    // insert_or_assign replaces an existing entry, so a repeated call refreshes the map instead of
    // keeping older values.
    for (IFirebaseValue* value : Values()) ConfigDefaults.insert_or_assign(value->GetKey(), value->Boxed());
}

void FirebaseRemoteConfigBase::OnFirebaseInitialized()
{
    if (auto service = m_Service.lock()) service->SetDefaults(ConfigDefaults, {});
}

void FirebaseRemoteConfigBase::Fetch(FirebaseRemoteConfigUpdatedHandler i_CompletionHandler)
{
    auto service = m_Service.lock();
    if (!service) {
        Engine::Log::Info("remote config: no remote-configuration service; the values in force stay");
        return;
    }
    // The clamp turns -3 into 0, and the default 6 reaches the service as 21600 seconds.
    const auto hours = std::chrono::hours(std::max(FetchTimeSpanHours, 0));
    service->Fetch(std::chrono::duration_cast<std::chrono::seconds>(hours),
                   [this, alive = std::weak_ptr<char>(m_Alive), handler = std::move(i_CompletionHandler)]() mutable {
                       // Must precede every use of this, since the object may be destroyed while
                       // the fetch is pending.
                       if (alive.expired()) return;
                       // Locked again rather than captured, so a pending fetch does not keep the
                       // service alive.
                       auto current = m_Service.lock();
                       if (!current) return;
                       switch (current->LastFetchStatus()) {
                       // The handler is moved away here, so this branch must return before the
                       // call at the end, or the handler could be answered twice.
                       case eLastFetchStatus::Success: ActivateAndCopy(*current, true, std::move(handler)); return;
                       case eLastFetchStatus::Failure:
                           if (current->LastFetchFailureReason() == eFetchFailureReason::Throttled) {
                               // What an earlier fetch brought may not be active yet (the
                               // app stopped before its activation): take it now.
                               ActivateAndCopy(*current, false, std::move(handler));
                               return;
                           }
                           break;
                       case eLastFetchStatus::Pending: break;
                       }
                       // Reached by failures other than throttling and by a fetch still pending.
                       // Nothing is activated or copied, so the stored values stay.
                       if (handler) handler(false);
                   });
}

void FirebaseRemoteConfigBase::ActivateAndCopy(IRemoteConfigService& io_Service, bool i_Result,
                                               FirebaseRemoteConfigUpdatedHandler i_Handler)
{
    // The copy waits for the activation: copied at once it would read the values that
    // were active before this fetch.
    io_Service.Activate([this, alive = std::weak_ptr<char>(m_Alive), i_Result, handler = std::move(i_Handler)](bool) {
        // The activation's own bool is ignored: the copy runs either way, and the handler gets
        // i_Result, which tells whether the fetch succeeded.
        if (alive.expired()) return;
        // Copies before answering, so the handler already reads the new values.
        RefrectPropertiesSafe();
        if (handler) handler(i_Result);
    });
}

void FirebaseRemoteConfigBase::RefrectPropertiesSafe()
{
    auto service = m_Service.lock();
    if (!service) return;
    try {
        // The Copy overload is picked by the member's static type, which the IFirebaseValue
        // pointers from Values() do not carry, so each value has its own line.
        Copy(ConfigVersion, *service);
        Copy(MaxContinueAmount, *service);
        Copy(ABTestVersion, *service);
        Copy(IsAdsEnabled, *service);
        Copy(IsBannerEnabled, *service);
        Copy(IsInterstitialEnabled, *service);
        Copy(IsRewardVideosEnabled, *service);
        Copy(InterstitalSessionStartEnabled, *service);
        Copy(InterstitialLevelCompleteCounter, *service);
        Copy(InterstitialLevelFailedCounter, *service);
        Copy(InterstitialMinLevel, *service);
        Copy(RewardVideoCoolDown, *service);
        Copy(InterstitialCoolDown, *service);
        Copy(IsTestSuiteEnabled, *service);
        Copy(IsRateUsEnabled, *service);
    } catch (const std::exception& e) {
        // Values copied before the error stay; the rest keep what is stored.
        Engine::Log::Warning("remote config: copying the remote values stopped: {}", e.what());
    }
    PrintRemoteConfigValues();
}

// Each copy takes only a key the fetched values hold: a key the service lacks would read
// as empty or false and overwrite the value in force.
void FirebaseRemoteConfigBase::Copy(FirebaseStringValue& io_Value, const IRemoteConfigService& i_Service)
{
    const RemoteConfigValue remote = i_Service.GetValue(io_Value.Key);
    if (remote.Source != eValueSource::RemoteValue) return;
    // An equal value is skipped only if it is already stored. With nothing stored, a remote "0.1"
    // for ConfigVersion is written although it matches the built-in default.
    if (io_Value.HasStoredValue() && io_Value.Value() == remote.Text) return;
    io_Value.SetValue(remote.Text);
}

void FirebaseRemoteConfigBase::Copy(FirebaseBoolValue& io_Value, const IRemoteConfigService& i_Service)
{
    const RemoteConfigValue remote = i_Service.GetValue(io_Value.Key);
    if (remote.Source != eValueSource::RemoteValue) return;
    const std::optional<bool> parsed = remote.BooleanValue();
    if (!parsed) {
        Engine::Log::Warning("remote config: {} = \"{}\" is not a boolean; keeping {}", io_Value.Key, remote.Text,
                             io_Value.Value());
        return;
    }
    if (io_Value.HasStoredValue() && io_Value.Value() == *parsed) return;
    io_Value.SetValue(*parsed);
}

void FirebaseRemoteConfigBase::Copy(FirebaseIntValue& io_Value, const IRemoteConfigService& i_Service)
{
    const RemoteConfigValue remote = i_Service.GetValue(io_Value.Key);
    if (remote.Source != eValueSource::RemoteValue) return;
    const int current = io_Value.Value();
    // Checked ahead of GetIntSafe, whose fallback hides a bad text. For MaxContinueAmount with
    // nothing stored, "abc" would come back as the default 1 and be stored as if it were remote.
    if (!ParseRemoteInt(remote.Text)) {
        Engine::Log::Warning("remote config: {} = \"{}\" is not a 32-bit integer; keeping {}", io_Value.Key,
                             remote.Text, current);
        return;
    }
    const int next = GetIntSafe(remote, current);
    if (io_Value.HasStoredValue() && current == next) return;
    io_Value.SetValue(next);
}

int FirebaseRemoteConfigBase::GetIntSafe(const RemoteConfigValue& i_Value, int i_DefaultValue)
{
    const std::optional<int> parsed = ParseRemoteInt(i_Value.Text);
    if (!parsed) return i_DefaultValue;
    m_DummyInt = *parsed;
    return m_DummyInt;
}

// Shows the map as SetDefaults last filled it. RefrectPropertiesSafe writes to the values and not
// to the map, so freshly copied values appear after the next SetDefaults.
std::string FirebaseRemoteConfigBase::PrintRemoteConfigValues() const
{
    std::string text = "Firebase-RemoteConfig-DefaultValues (Vars: " + std::to_string(ConfigDefaults.size()) + "):\n";
    for (const auto& [key, value] : ConfigDefaults) text.append(key).append(" = ").append(ToText(value)).append("\n");
    return text;
}

} // namespace BrindleKit
