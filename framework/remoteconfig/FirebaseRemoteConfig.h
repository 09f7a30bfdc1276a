// The remote config object: the fifteen typed remote values with their built-in
// defaults, the flush marker, the defaults handed to the service, and the fetch that
// copies the service's values into the preference store.
#pragma once

#include "framework/remoteconfig/FirebaseValues.h"
#include "framework/remoteconfig/IRemoteConfigService.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include <array>
#include <memory>
#include <string>

namespace BrindleKit {

// The preference key of the flush marker (text): the FlushDeviceConfig last applied here.
inline constexpr const char* FlushDeviceConfigKey = "FlushDeviceConfig";

class FirebaseRemoteConfigBase {
public:
    template <class T> using FirebaseGenericValueType = ::BrindleKit::FirebaseGenericValueType<T>;
    using FirebaseBoolValue = ::BrindleKit::FirebaseBoolValue;
    using FirebaseIntValue = ::BrindleKit::FirebaseIntValue;
    using FirebaseFloatValue = ::BrindleKit::FirebaseFloatValue;
    using FirebaseStringValue = ::BrindleKit::FirebaseStringValue;

    // The number of typed remote values.
    static constexpr std::size_t ValueCount = 15;

    FirebaseRemoteConfigBase() = default;
    virtual ~FirebaseRemoteConfigBase() = default;
    // Pending service completions are tied to this object: it is neither copied nor moved.
    FirebaseRemoteConfigBase(const FirebaseRemoteConfigBase&) = delete;
    FirebaseRemoteConfigBase& operator=(const FirebaseRemoteConfigBase&) = delete;

    // Cache expiration of a fetch, hours [Limit: >= 0; below 0 counts as 0]; 0 always fetches.
    int FetchTimeSpanHours = 6;
    // A build that changes this drops every device's stored remote values once.
    std::string FlushDeviceConfig = "1";

    // The remote keys in table order; each key is both the remote and the preference key.
    FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
    FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
    FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
    FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
    FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", true};
    FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", true};
    FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
    FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
    FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
    FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
    FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
    // Seconds after a rewarded video before an interstitial may show.
    FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
    // Seconds after an interstitial before the next one may show.
    FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
    FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
    FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};

    // The in-app defaults handed to the service: each key with the value in force.
    RemoteConfigDefaults ConfigDefaults;

    // Start-up, run by the remote settings manager once it is created: the defaults map,
    // then the flush check (a FlushDeviceConfig not yet applied on this device deletes the
    // fifteen stored values and rebuilds the map from the built-in defaults).
    virtual void Awake();
    // Adds each value in force to ConfigDefaults, in table order.
    virtual void SetDefaults();
    // Hands ConfigDefaults to the service as its in-app defaults (completion ignored).
    virtual void OnFirebaseInitialized();
    // Copies the service's active values into the store. Only keys the fetched values
    // hold are copied; a bool or integer text that does not parse keeps the value in force.
    virtual void RefrectPropertiesSafe();

    // Fetches with the cache expiration of FetchTimeSpanHours, then: success → activate,
    // copy once activation completes, true; throttled → activate what was fetched before,
    // copy once that completes, false; any other failure → false. i_CompletionHandler runs
    // on the main thread with the result. Without a service it never runs.
    void Fetch(FirebaseRemoteConfigUpdatedHandler i_CompletionHandler);

    // The service's text parsed as a decimal 32-bit integer; i_DefaultValue when it is not one.
    int GetIntSafe(const RemoteConfigValue& i_Value, int i_DefaultValue);
    // The diagnostic dump of ConfigDefaults ("Firebase-RemoteConfig-DefaultValues (Vars: N):\n"
    // and "key = value\n" per entry). Composed only; nothing writes it anywhere.
    std::string PrintRemoteConfigValues() const;

    // Rewarded-video or interstitial pacing runs on time: either cool-down above 0.
    bool IsInterstitialTimeBased() const { return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0; }
    // Either cool-down is 0 or less.
    bool IsInterstitialOrRewardVideoDisabled() const
    {
        return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
    }

    // The service the values come from; held weakly, so a service torn down first is
    // simply gone. Set by the remote settings manager.
    void SetService(std::weak_ptr<IRemoteConfigService> i_Service) { m_Service = std::move(i_Service); }
    std::shared_ptr<IRemoteConfigService> Service() const { return m_Service.lock(); }

    // The fifteen values in table order.
    std::array<IFirebaseValue*, ValueCount> Values();

private:
    // Activates, then copies and answers i_Result once activation completes.
    void ActivateAndCopy(IRemoteConfigService& io_Service, bool i_Result, FirebaseRemoteConfigUpdatedHandler i_Handler);
    void Copy(FirebaseStringValue& io_Value, const IRemoteConfigService& i_Service);
    void Copy(FirebaseBoolValue& io_Value, const IRemoteConfigService& i_Service);
    void Copy(FirebaseIntValue& io_Value, const IRemoteConfigService& i_Service);

    // Scratch integer of the safe integer parse.
    int m_DummyInt = 0;
    std::weak_ptr<IRemoteConfigService> m_Service;
    // Completions that arrive after this object is gone find this expired and do nothing.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
};

// The game's remote config object; adds nothing.
class FirebaseRemoteConfig : public FirebaseRemoteConfigBase {};

} // namespace BrindleKit
