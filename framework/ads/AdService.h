// The advertising service the AdMob network drives: initialisation, banner views,
// interstitial, rewarded and app-open ads, its main-thread executor and consent. The
// service is outside the game (services/ holds a simulated one); its notifications may
// arrive on any thread, so listeners only hand them on to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BrindleKit {

// An error as the service reports it.
struct AdServiceError {
    int Code = 0;
    std::string Message;
};

// Notifications of one interstitial or rewarded ad; any thread.
class IFullScreenAdListener {
public:
    virtual ~IFullScreenAdListener() = default;
    virtual void OnAdLoaded() {}
    virtual void OnAdFailedToLoad(const AdServiceError& /*i_Error*/) {}
    virtual void OnAdOpening() {}
    virtual void OnAdFailedToShow(const AdServiceError& /*i_Error*/) {}
    // Rewarded ads only: once per showing, when the reward is earned.
    virtual void OnUserEarnedReward() {}
    virtual void OnAdClosed() {}
};

// An interstitial or rewarded ad object: created for one ad-unit identifier, loaded,
// shown once, destroyed. Main thread, except IsLoaded (any thread).
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // No notification is delivered after this.
    virtual void Destroy() = 0;
};

// Notifications of a banner view; any thread.
class IBannerListener {
public:
    virtual ~IBannerListener() = default;
    virtual void OnAdLoaded() {}
    virtual void OnAdFailedToLoad(const AdServiceError& /*i_Error*/) {}
    virtual void OnAdOpening() {}
    virtual void OnAdClosed() {}
};

enum class AdPosition { Top, Bottom };

// A banner size in screen pixels.
struct AdSize {
    int Width = 0;
    int Height = 0;
};

// A banner view; shows the ad it loads at its position. Main thread.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// Notifications of a showing app-open ad; any thread.
class IAppOpenListener {
public:
    virtual ~IAppOpenListener() = default;
    virtual void OnDismissed() {}
    virtual void OnFailedToPresent(const AdServiceError& /*i_Error*/) {}
    virtual void OnPresented() {}
    virtual void OnImpression() {}
    virtual void OnPaid() {}
};

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual void Show(std::shared_ptr<IAppOpenListener> i_Listener) = 0;
};

class IAdService {
public:
    virtual ~IAdService() = default;

    // Starts the service; i_OnComplete runs once, on a service thread, when it is ready.
    virtual void Initialize(std::function<void()> i_OnComplete) = 0;
    // iOS: pause the app while a full-screen ad shows.
    virtual void SetiOSAppPauseOnBackground(bool i_Pause) = 0;
    virtual void InitializeAppLovin() = 0;

    // The anchored adaptive banner size for portrait orientation at a width [pixels].
    virtual AdSize PortraitAnchoredAdaptiveBannerSize(int i_Width) const = 0;
    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& i_AdUnitId, AdSize i_Size,
                                                          AdPosition i_Position,
                                                          std::shared_ptr<IBannerListener> i_Listener) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitial(const std::string& i_AdUnitId,
                                                              std::shared_ptr<IFullScreenAdListener> i_Listener) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewarded(const std::string& i_AdUnitId,
                                                          std::shared_ptr<IFullScreenAdListener> i_Listener) = 0;
    // Portrait app-open ad; the answer (an ad or an error) comes on a service thread.
    virtual void LoadAppOpen(const std::string& i_AdUnitId,
                             std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<AdServiceError>)> i_Answer) = 0;
    // The app-state notifier: true when the app comes to the foreground; any thread. One
    // listener; an empty function removes it.
    virtual void SetAppStateListener(std::function<void(bool i_Foreground)> i_Listener) = 0;

    // The service's own executor: runs the action on the main thread at the next frame.
    virtual void RunOnMainThread(std::function<void()> i_Action) = 0;

    // Consent for the mediation adapters.
    virtual void SetConsentMetaData(const std::string& i_Key, bool i_Value) = 0;
    virtual void SetAppLovinHasUserConsent(bool i_Value) = 0;

    // The service of this run, set by the program before the scene loads; null: none (no
    // ad is ever ready).
    static void Use(std::shared_ptr<IAdService> i_Service);
    static IAdService* Current();
};

} // namespace BrindleKit
