// The AdMob network over the advertising service: a banner part, interstitial and
// rewarded parts per placement level (the first ready one in list order is shown), the
// app-open ad and the consent hand-over. Service notifications arrive on service threads;
// every part hands them to the main thread before touching a holder, audio or itself.
#pragma once

#include "framework/ads/AdService.h"
#include "framework/ads/IMediationNetwork.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BrindleKit {

class AdmobMediation;
class AdmobBanner;
class AdmobInterstitial;
class AdmobRewardVideo;

enum class InterstitialPlacement { InterstitialLow = 0, InterstitialHigh = 1 };
enum class RewardedPlacement { RewardedLow = 0, RewardedHigh = 1 };

class AdmobBanner : public Engine::Component, public IBanner {
public:
    AdPosition adPosition = AdPosition::Bottom;
    AdmobMediation* admobMediation = nullptr;
    // Scene-set lists; run on the main thread.
    CallbackList<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdClosedEvent;
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";
    static constexpr const char* ClassName = "AdmobBanner";
    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }

    void Initialize() override { RequestBanner(); }
    void ShowBanner(BannerEvents& i_Events) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SimulateFailedBannerLoad() override;
    void OnApplicationPause(bool) override {}

    void RequestBanner();
    void OnBannerAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnBannerAdScreenPresentedEvent(const std::string& i_AdUnitId);
    void BannerAdScreenDismissedEvent();
    void HandleAdLoaded();

    bool IsBannerRequested() const { return m_IsBannerRequested; }
    std::string AdUnitId() const;
    std::uint64_t Generation() const { return m_Generation; }

private:
    std::unique_ptr<IBannerView> bannerView;
    std::optional<BannerEvents> m_BannerEventsDummy;
    bool m_IsBannerRequested = false;
    std::uint64_t m_Generation = 0;
};

class AdmobInterstitial : public Engine::Component, public IInterstitial {
public:
    AdmobMediation* admobMediation = nullptr;
    CallbackList<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent;
    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";
    InterstitialPlacement interstitialPlacement = InterstitialPlacement::InterstitialLow;
    int m_RetryAttempt = 0;
    static constexpr const char* ClassName = "AdmobInterstitial";
    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }

    void Initialize() override { RequestInterstitial(); }
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    void RequestInterstitial();
    void OnInterstitialAdOpenedEvent(const std::string& i_AdUnitId);
    void OnInterstitialLoadedEvent(const std::string& i_AdUnitId);
    void OnInterstitialLoadFailedEvent(const std::string&, int) {}
    void OnInterstitialAdShowFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnInterstitialAdShowSucceededEvent(const std::string& i_AdUnitId);
    void OnInterstitialAdClosedEvent(const std::string& i_AdUnitId);

    std::string AdUnitId() const;
    bool IsShowing() const { return m_IsShowing; }
    std::uint64_t Generation() const { return m_Generation; }
    // Service notifications, on the main thread.
    void OnServiceClosed();

private:
    void EnsureHolder();

    std::shared_ptr<IFullScreenAd> interstitial;
    // The holder as it was when the current showing began.
    std::optional<InterstitialEvents> m_InterstitialEventsDummy;
    bool m_IsShowing = false;
    std::uint64_t m_Generation = 0;
};

class AdmobRewardVideo : public Engine::Component, public IRewardVideo {
public:
    AdmobMediation* admobMediation = nullptr;
    CallbackList<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent;
    RewardedPlacement rewardedPlacement = RewardedPlacement::RewardedLow;
    static constexpr const char* ClassName = "AdmobRewardVideo";

    void Initialize() override { CreateRewardedAd(); }
    bool IsRewardVideoAvailable() override;
    void ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy) override;
    void SimulateShownSuccessAndClose() override { EnsureHolder(); }
    void SimulateFailedRewardVideoLoad() override { EnsureHolder(); }

    void CreateRewardedAd();
    void LoadRewardVideo();
    void OnRewardedAdDisplayedEvent() {}
    void OnRewardedAdClickedEvent() {}
    // Ends the current showing after 0.05 s of real time, as a dismissal the service never
    // reported (not connected to any notification).
    void OnRewardedAdDismissedEvent();

    std::string AdUnitId() const;
    bool IsShowing() const { return m_Showing.has_value(); }
    std::uint64_t Generation() const { return m_Generation; }
    // Service notifications, on the main thread.
    void OnServiceOpening();
    void OnServiceFailedToShow(const AdServiceError& i_Error);
    void OnServiceEarnedReward();
    void OnServiceClosed();

private:
    // One showing: the holder as it was when it began, and whether its reward was earned.
    struct Showing {
        RewardVideoEvents Events;
        bool IsRVSuccess = false;
    };
    void EnsureHolder();
    void EndShowing();

    std::shared_ptr<IFullScreenAd> rewardedAd;
    std::optional<Showing> m_Showing;
    std::optional<RewardVideoEvents> m_RewardVideoEventsDummy;
    std::uint64_t m_Generation = 0;

};

// The app-open ad; runs only when the scene setup calls Initialize.
class AdmobAppOpen : public Engine::Component {
public:
    bool isShowingAd = false;
    AdmobMediation* admobMediation = nullptr;
    std::string AndroidPlacementId = "AapOpen_android";
    std::string IOSPlacementId = "AapOpen_ios";
    bool IsAdAvailable() const { return ad != nullptr; }
    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }

    void Initialize();
    void LoadAd();
    void ShowAppOpen();
    // Main thread.
    void OnAppStateChanged(bool i_Foreground);
    void DropAd() { ad.reset(); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<IAppOpenAd> ad;
};

class AdmobMediation : public Engine::Component, public IMediationNetwork {
public:
    AdmobBanner* admobBanner = nullptr;
    std::vector<AdmobInterstitial*> admobInterstitial;
    std::vector<AdmobRewardVideo*> admobRewardVideo;
    std::vector<IInterstitial*> Interstitials;
    std::vector<IRewardVideo*> RewardedVideos;

    std::string AdMobAppIdAndroid, AdmobBannerAdUnitIdAndroid, AdmobInterstitialAdUnitIdAndroidHigh,
        AdmobRewardVideoAdUnitIdAndroidHigh, AdmobInterstitialAdUnitIdAndroidLow, AdmobRewardVideoAdUnitIdAndroidLow,
        AdMobAppIdIos, AdmobBannerAdUnitIdIOS, AdmobInterstitialAdUnitIdIOSHigh, AdmobRewardVideoAdUnitIdIOSHigh,
        AdmobInterstitialAdUnitIdIOSLow, AdmobRewardVideoAdUnitIdIOSLow;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_IsInit) override { m_IsInit = i_IsInit; }
    void Init(std::function<void()> i_OnReady) override;
    void OnValidate() override { SetRefs(); }
    void SetRefs() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardVideoAvailable() override;
    void ShowBanner(BannerEvents& i_Events) override;
    void ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy) override;
    void ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    void ShowMediationDebugger() override {}
    void OnApplicationPause(bool) override {}

    IBanner* Banner() override { return admobBanner; }
    IInterstitial* Interstitial() override { return admobInterstitial.empty() ? nullptr : admobInterstitial.front(); }
    IRewardVideo* RewardVideo() override { return admobRewardVideo.empty() ? nullptr : admobRewardVideo.front(); }

    // Reads the twelve identifiers from their preference keys, the settings as defaults.
    // Again each time the cross-promotion catalogue has written new ones.
    void GetRemoteValues();
    // Raised by the cross-promotion module once it wrote the ad-unit keys (its
    // ZEP_Ads::OnZEPInit is this event: the module sits above the framework).
    static inline Engine::Event<> OnZEPInit;
    // Every second until the service is ready: starts the parts and tells the manager.
    void WaitForSdkInitializedEvent();

    // Hands the player's consent to the mediation adapters.
    static void Consent(bool i_Value);

    // Builds a network object under i_Parent with a banner part and High and Low parts of
    // both full-screen kinds (High first: it is preferred when both are ready).
    static AdmobMediation& Build(Engine::GameObject& i_Parent);

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_IsInit = false;
};

} // namespace BrindleKit
