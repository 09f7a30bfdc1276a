// The mediation network the ads manager holds, and its banner, interstitial and
// rewarded-video parts.
#pragma once

#include "framework/ads/AdEvents.h"

#include <functional>

namespace BrindleKit {

class IBanner {
public:
    virtual ~IBanner() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(BannerEvents& i_Events) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SimulateFailedBannerLoad() = 0;
    virtual void OnApplicationPause(bool i_Paused) = 0;
};

class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    // i_Dummy: a development stand-in, no service ad is shown.
    virtual void ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedInterstitialLoad() = 0;
};

class IRewardVideo {
public:
    virtual ~IRewardVideo() = default;
    virtual void Initialize() = 0;
    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy) = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedRewardVideoLoad() = 0;
};

// Main thread only. The holders handed to the Show operations outlive the showing (the
// ads manager owns one per kind).
class IMediationNetwork {
public:
    virtual ~IMediationNetwork() = default;

    virtual bool IsInit() const = 0;
    virtual void SetIsInit(bool i_IsInit) = 0;
    // Starts the service; i_OnReady runs on the main thread once the network is ready.
    virtual void Init(std::function<void()> i_OnReady) = 0;
    virtual void OnValidate() = 0;
    virtual void SetRefs() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowBanner(BannerEvents& i_Events) = 0;
    virtual void ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy) = 0;
    virtual void ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void OnApplicationPause(bool i_Paused) = 0;

    // An interstitial became ready.
    CallbackList<> OnInterstitialAdReadyEvent;
    // The network finished initialising.
    CallbackList<> OnInitializedCallback;

    virtual IBanner* Banner() = 0;
    virtual IInterstitial* Interstitial() = 0;
    virtual IRewardVideo* RewardVideo() = 0;
};

} // namespace BrindleKit
