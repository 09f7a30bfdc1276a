// The ads settings: the dummy-ads switch, the remote-backed ad switches and the AdMob
// identifiers used as defaults until the catalogue writes its own.
#pragma once

#include "engine/core/Event.h"

#include <string>

namespace BrindleKit {

// The placeholder of an identifier nobody configured; every request for it fails.
inline constexpr const char* UnsetAdUnitId = "[Please Set]";

// The AdMob identifiers of the build, the defaults of the ad-unit preference keys.
struct AdsMediationEditor {
    std::string AdMobAppIdAndroid = UnsetAdUnitId;
    std::string AdMobAppIdIos = UnsetAdUnitId;
    std::string AdmobBannerAdUnitIdIOS = UnsetAdUnitId;
    std::string AdmobInterstitialAdUnitIdIOSLow = UnsetAdUnitId;
    std::string AdmobInterstitialAdUnitIdIOSHigh = UnsetAdUnitId;
    std::string AdmobRewardVideoAdUnitIdIOSLow = UnsetAdUnitId;
    std::string AdmobRewardVideoAdUnitIdIOSHigh = UnsetAdUnitId;
    std::string AdmobBannerAdUnitIdAndroid = UnsetAdUnitId;
    std::string AdmobInterstitialAdUnitIdAndroidLow = UnsetAdUnitId;
    std::string AdmobInterstitialAdUnitIdAndroidHigh = UnsetAdUnitId;
    std::string AdmobRewardVideoAdUnitIdAndroidLow = UnsetAdUnitId;
    std::string AdmobRewardVideoAdUnitIdAndroidHigh = UnsetAdUnitId;

    // The build's identifiers; tests and the program may replace them. Reset with each world.
    static AdsMediationEditor& Instance();
};

class AdsMediation {
public:
    std::string dummyText;

    // Raised with the new value when the dummy switch is set or toggled.
    static inline Engine::Event<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;

    // The switch, effective only in a development build (never in a build for players).
    bool UseDummyAdsOnDevice() const;
    void SetForceUseDummyAdsOnDevice(bool i_Value);
    void ToggleForceUseDummyAdsOnDevice();

    // The remote values of these names; setting one sets its default.
    bool IsAdsEnabled() const;
    void SetIsAdsEnabled(bool i_Value);
    bool IsBannerEnabled() const;
    void SetIsBannerEnabled(bool i_Value);
    bool IsInterstitialEnabled() const;
    void SetIsInterstitialEnabled(bool i_Value);
    bool IsRewardVideosEnabled() const;
    void SetIsRewardVideosEnabled(bool i_Value);
    int InterstitialMinLevel() const;
    void SetInterstitialMinLevel(int i_Value);
    int RewardVideoCoolDown() const;
    void SetRewardVideoCoolDown(int i_Value);
    int InterstitialCoolDown() const;
    void SetInterstitialCoolDown(int i_Value);

    // "Ads: True | Banner: True | Interstitial: True | RewardVideo: True | DummyAds: False"
    std::string StatusText() const;

    // The settings of this world.
    static AdsMediation& Instance();

private:
    bool m_UseDummyAdsOnDevice = false;
};

} // namespace BrindleKit
