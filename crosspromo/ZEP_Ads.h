// The game-side cross-promotion front: hands the catalogue's ad units to the ad network
// through the preference store once the catalogue is there, marks the first start done
// once the player has consented, and forwards creative and link requests.
#pragma once

#include "crosspromo/ZEP_Settings.h"

#include "framework/ads/AdmobMediation.h"
#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <optional>

namespace ZEP::PrefKeys {
inline constexpr const char* ZEP_Version = "ZEP_Version";
// 1 once the identifiers were handed over after consent (spelled so: the save's format).
inline constexpr const char* Initiilzed = "Initiilzed";
// Written by the consent pop-up.
inline constexpr const char* ConsentPopUp = "ConsentPopUp";
// The ad units the ad network reads, with the remote-settings field each comes from.
struct AdUnitKey {
    const char* Key;
    std::string RemoteSettings_ZEP::*Field;
};
inline constexpr AdUnitKey AdUnits[] = {
    {"AndriodAppId", &RemoteSettings_ZEP::admobGPAppID},
    {"AndriodBanner", &RemoteSettings_ZEP::admobGPBanner},
    {"AndriodInterstitialHigh", &RemoteSettings_ZEP::admobGPInterstitialHigh},
    {"AndroidRewardedHigh", &RemoteSettings_ZEP::admobGPRewardedHigh},
    {"AndriodInterstitial", &RemoteSettings_ZEP::admobGPInterstitial},
    {"AndroidRewarded", &RemoteSettings_ZEP::admobGPRewarded},
    {"IosAppId", &RemoteSettings_ZEP::admobIOSAppID},
    {"IosBanner", &RemoteSettings_ZEP::admobIOSBanner},
    {"IOSInterstitialHigh", &RemoteSettings_ZEP::admobIOSInterstitialHigh},
    {"IOSRewardedHigh", &RemoteSettings_ZEP::admobIOSRewardedHigh},
    {"IosInterstitial", &RemoteSettings_ZEP::admobIOSInterstitial},
    {"IosRewarded", &RemoteSettings_ZEP::admobIOSRewarded},
};
} // namespace ZEP::PrefKeys

class ZEP_Ads : public BrindleKit::Singleton<ZEP_Ads> {
public:
    // Seconds between two looks at the consent.
    static constexpr float ConsentCheckInterval = 0.1f;

    // The scene's catalogue component (found at the start when not set).
    Engine::Handle<ZEP::ZEP_Settings> ZEP_Settings_instance;
    // The remote settings last handed over.
    std::optional<ZEP::RemoteSettings_ZEP> remote_set_;
    // Until the consent pop-up exists the run takes consent as given (logged once).
    bool assumeConsent = false;

    // Raised after the ad-unit keys were written; the ad network listens.
    static inline Engine::Event<>& OnZEPInit = BrindleKit::AdmobMediation::OnZEPInit;

    // A creative of the type for a screen's answer operation; nothing without a catalogue.
    void GetAdDetails(ZEP::CreativeType i_Type, ZEP::OnAdCached i_Answer);
    std::string NewGameLink() const;
    void ShowNewGameAd();
    std::string GetRateGameLink() const;
    // Opens this game's store page for the rate prompt, with its analytics event.
    void OpenByFunction();
    // Writes the twelve ad-unit keys from the catalogue and raises OnZEPInit; nothing
    // without remote settings (no catalogue yet and no cache file).
    void GetRemoteSettings();

    // The HTTP client the catalogue downloads through (creative views fetch their videos
    // with it); null without a catalogue.
    Engine::HttpClient* Http() const;

    // The first start is done: identifiers handed over and consent given.
    bool IsFirstStartDone() const;

protected:
    void Start() override;
    void Update() override;

private:
    ZEP::ZEP_Settings* Catalogue() const { return ZEP_Settings_instance.Get(); }
    bool HasConsent();
    void CheckConsent();

    enum class Phase { Idle, WaitingForCatalogue, OneMoreFrame, WaitingForConsent, Done };
    Phase m_Phase = Phase::Idle;
    bool m_ConsentLogged = false;
};
