// The ads manager: the one entry point for banners, interstitials and rewarded videos.
// It gates each request (remote switches, initialisation, availability), joins the
// caller's callbacks with the app-wide listeners, counts watched ads, keeps the
// interstitial cool-down and starts the network once the remote configuration is in.
#pragma once

#include "framework/ads/AdEvents.h"
#include "framework/ads/AdsAnalytics.h"
#include "framework/ads/IMediationNetwork.h"
#include "framework/ads/InterstitialHandler.h"

#include "framework/core/ExecutionOrder.h"
#include "framework/core/LevelFlowListener.h"
#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BrindleKit {

class AdsManager;

// The countdown shown in front of an interstitial; null: the interstitial shows at once.
class IAdsInterstitialPreview {
public:
    virtual ~IAdsInterstitialPreview() = default;
    // Counts down, then runs i_Show; i_Close when the player leaves it (may be empty).
    virtual void StartPreview(std::function<void()> i_Show, std::function<void()> i_Close) = 0;
};

// The cross-promotion video interstitial, offered when no network interstitial is loaded.
class IVideoInterstitial {
public:
    virtual ~IVideoInterstitial() = default;
    virtual void ShowVideoInterstitial() = 0;
};

class AdsManagerBase : public Singleton<AdsManager>, public ILevelFlowListener {
public:
    int ExecutionOrder() const override { return eExecutionOrder::AdsManager; }

    // --- settings (set on the scene object) ---
    // In the authoring editor every switch reads as on and ads as loaded; there is no
    // editor on this platform, so start-up clears it.
    bool AdsAlwaysAvailableInEditor = false;
    bool AutoShowBanner = true;
    // Seconds from the network's initialisation to the automatic banner and first load.
    float BannerDelayStart = 1.0f;
    // Seconds to wait for the remote configuration before starting the network anyway.
    int RemoteConfigTimeoutSeconds = 0;
    bool ShowInterstitialPreview = true;
    IAdsInterstitialPreview* AdsInterstitialPreview = nullptr;
    // The active network (the field is `IMediationNetwork` in the design; C++ keeps type
    // and field names apart). Found among the object's children at start when not set.
    IMediationNetwork* MediationNetwork = nullptr;
    // The cross-promotion fallback; none yet.
    IVideoInterstitial* VideoInterstitial = nullptr;
    // Where the ad outcome events go; the analytics manager by default.
    std::shared_ptr<IAdsAnalytics> Analytics = std::make_shared<AnalyticsManagerAdsAnalytics>();

    // --- run-time state ---
    bool IsInit = false;
    InterstitialHandler& GetInterstitialHandler() { return m_InterstitialHandler; }

    // --- app-wide listeners ---
    static BannerEvents BannerEventsGlobal;
    static InterstitialEvents InterstitialEventsGlobal;
    static RewardVideoEvents RewardVideoEventsGlobal;
    static inline Engine::Event<> OnAdsMediationInitialized;
    static inline Engine::Event<> OnBannerShown;
    static inline Engine::Event<> OnBannerHidden;
    static inline Engine::Event<bool> OnRewardVideoAvailabilityChange;
    // Seconds between availability polls.
    static constexpr float k_RVAvailbilityCounterCheckerTimer = 2.0f;

    // --- requests (main thread) ---
    void ShowBanner(BannerShown i_Shown, const std::string& i_Placement, BannerHidden i_Hidden = nullptr,
                    BannerFailed i_Failed = nullptr, BannerDestroyed i_Destroyed = nullptr);
    void HideBanner();
    void DestroyBanner();
    void LoadInterstitial();
    void ShowInterstitial(InterstitialShown i_Shown, const std::string& i_Placement, InterstitialOpen i_Open = nullptr,
                          InterstitialClose i_Close = nullptr, InterstitialShownFail i_ShownFail = nullptr);
    // Shows a loaded rewarded video. Refused by a gate (not initialised, switched off):
    // nothing at all. Past the gates every showing ends in exactly one close, false when
    // no reward was earned (also when nothing is loaded or the showing fails).
    void ShowRewardVideo(RewardVideoSuccess i_Success, const std::string& i_Placement, RewardVideoOpen i_Open,
                         RewardVideoClose i_Close, RewardVideoFail i_Fail);
    // Exactly one of the two actions runs: the first when the reward was earned, the
    // second otherwise (also, at once, when a gate refuses); a missing one is skipped.
    void ShowRewardVideo(std::function<void()> i_Success, std::function<void()> i_Failure, const std::string& i_Placement);
    void LoadRewardedVideo();

    bool IsInterstitialLoaded() const;
    bool IsRewardVideoLoaded() const;
    bool IsAdsMediationRemotelyEnabled() const;
    bool IsBannerRemotelyEnabled() const;
    bool IsInterstitialRemotelyEnabled() const;
    bool IsRewardVideoRemotelyEnabled() const;

    // Level hooks of the game manager.
    virtual void LevelLoaded();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    // Hands a level end to the policy; i_Level is the ended level (analytics numbering).
    virtual void TryShowInterstitial(bool i_IsLevelCompleted, int i_Level);
    void TryShowInterstitial(bool i_IsLevelCompleted) { TryShowInterstitial(i_IsLevelCompleted, InterstitialHandler::CurrentLevel()); }
    virtual void ShowInterstitialOnLaunch();

    void ShowMediationDebugPanel();

    // Debug entries.
    void ShowInterstitialTimedBased_Debug();
    void ShowInterstitialNormal_Debug();
    void ShowRewardVideo_Debug();
    void InvokeInterstitialShown();
    void InvokeBannerShown();
    void InvokeBannerHidden();
    void InvokeDestroyBanner();

    bool WasInitMediationCalled() const { return m_WasInitMediationCalled; }
    bool RewardVideoAvailabilityState() const { return m_RVAvailabilityState; }

protected:
    void OnAwakeEvent() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool i_Paused) override;

    void OnLevelLoadedNotice() override { LevelLoaded(); }
    void OnLevelCompletedNotice() override { LevelCompleted(); }
    void OnLevelFailedNotice() override { LevelFailed(); }

private:
    void OnRemoteConfigUpdated(bool i_IsUpdated);
    void RemoteConfigTimeout();
    void InitMediation();
    void onAdsMediationInitialized();
    void DelayedStart();
    void onBannerShown(const std::string& i_Placement);
    void onBannerHidden(const std::string& i_Placement);
    void onInterstitialShown(const std::string& i_Placement);
    void onRewardVideoClosed(const std::string& i_Placement, bool i_Success);
    bool IsDummyAds() const;
    void SubscribeGlobal();
    void UnsubscribeGlobal();

    InterstitialHandler m_InterstitialHandler{*this};
    BannerEvents m_BannerEventsDummy;
    InterstitialEvents m_InterstitialEventsDummy;
    RewardVideoEvents m_RewardVideoCallbacksDummy;
    float m_RVAvailbilityCounterChecker = 2.0f;
    bool m_RVAvailabilityState = false;
    bool m_WasInitMediationCalled = false;
    bool m_IsLevelCompleted = false;
    bool m_IsRewardVideoShownOnThisLevel = false;
    std::uint64_t m_OnLaunchSubscription = 0;
    Engine::SubscriptionId m_RemoteConfigSubscription = 0;
    // (list, id) of each subscription to the global holders, removed when destroyed.
    std::vector<std::function<void()>> m_GlobalUnsubscribes;
};

class AdsManager : public AdsManagerBase {};

} // namespace BrindleKit
