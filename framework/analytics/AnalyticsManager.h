// The analytics facade: every part of the game reports here what happened, and the
// facade decides per service (Firebase, GameAnalytics, AppsFlyer) whether and in which
// form it goes out. It also starts the services, and its Firebase-initialised event
// starts the remote configuration fetch.
//
// Sections: the event record and listeners; the manager's settings and state; start-up;
// the central LogEvent and its routing; level, launch, ad and other events.
#pragma once

#include "framework/analytics/AnalyticsServices.h"
#include "framework/analytics/kv.h"
#include "framework/core/ExecutionOrder.h"
#include "framework/core/LevelFlowListener.h"
#include "framework/core/Singleton.h"
#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/core/Event.h"

#include <atomic>
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BrindleKit {

// One event as the facade was asked to log it, before any routing.
struct AnalyticsEvent {
    std::string Category;
    std::string Action;
    std::string Label;
    long Value = 0;
    std::vector<kv> Parameters;
};

// Hears every event logged through LogEvent, as given (tests, tools); on the main thread,
// in registration order.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const AnalyticsEvent& i_Event) = 0;
};

// An ad network's error as the ads code carries it (getCode, getDescription).
template <class T>
concept AdNetworkError = requires(const T& e) {
    { e.getCode() } -> std::convertible_to<int>;
    { e.getDescription() } -> std::convertible_to<std::string>;
};

using FirebaseInitializedEvent = Engine::Event<>;

class AnalyticsManager;

class AnalyticsManagerBase : public Singleton<AnalyticsManager>,
                             public IAppsFlyerConversionData,
                             public ILevelFlowListener {
public:
    // Raised once per run on the main thread, the first frame after Firebase's
    // dependencies are confirmed.
    static inline FirebaseInitializedEvent OnFirebaseInitializedEvent;

    int ExecutionOrder() const override { return eExecutionOrder::AnalyticsManager; }

    // The services the build carries, for every manager made from now on (the platform's
    // SDKs are process-wide); a scene teardown removes them.
    static void InstallServices(AnalyticsServiceSet i_Services);
    static const AnalyticsServiceSet& InstalledServices();
    // Writes out what the installed services buffer.
    static void FlushServices();

    bool SendGameLaunchEvent = true;
    bool SendGameLaunchEventAppsFlyer = false;
    bool SendAdsEventsAppsFlyer = false;
    eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
    // Stored level numbers are reported plus one.
    bool IsCurrentLevelZeroBased = true;

    bool IsGoogleAnalyticsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::GoogleAnalytics); }
    bool IsFirebaseAnalyticsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::Firebase); }
    bool IsGameAnalyticsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::GameAnalytics); }
    bool IsFacebookAnalyticsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::Facebook); }
    // Whether the general settings carry the service's id (nothing consults these).
    bool IsAppsFlyerEnabled() const;
    bool IsAdjustEnabled() const;
    bool IsAppMetricaEnabled() const;
    // The stored level values, plus one when IsCurrentLevelZeroBased.
    int CurrentLevel() const;
    int HighScoreLevel() const;

    bool IsGameAnalyticsInitialized() const { return m_IsGameAnalyticsInitialized; }
    // Firebase's dependencies confirmed (written by the check's thread).
    bool IsFirebaseInitialized() const { return m_IsFirebaseInitialized->load(std::memory_order_acquire); }
    bool IsAppsFlyerInitialized() const { return m_IsAppsFlyerInitialized; }

    // --- attribution callbacks ---------------------------------------------------
    void onConversionDataSuccess(const std::string& i_ConversionData) override;
    void onConversionDataFail(const std::string& i_Error) override;
    void onAppOpenAttribution(const std::string& i_AttributionData) override;
    void onAppOpenAttributionFailure(const std::string& i_Error) override;

    // --- start-up ----------------------------------------------------------------
    virtual void InitAppsFlyer();
    virtual void InitAnalyticServices();
    virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    virtual void OnGameAnalyticsInitialized() {}
    virtual void OnFacebookAnalyticsInitialized() {}

    // --- events --------------------------------------------------------------------
    virtual void LogAppLaunchEvent();
    // LevelLoaded and LevelCompleted (after its events) also run the rate-us level check
    // with the reported level.
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelContinued();
    // The rate-us answer ("Later", "No", "Yes") with the stars given, or without.
    virtual void LogRateUsEvent(std::string_view i_RateUsResult, int i_NumberOfStars);
    virtual void LogRateUsEvent(std::string_view i_RateUsResult);
    virtual void LogOpenUrlEvent();
    // Routed per service; parameters (when any) become Firebase's typed parameters.
    virtual void LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction, std::string_view i_EventLabel,
                          long i_Value, const std::vector<kv>& i_FirebaseEventTypes);
    void LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction, std::string_view i_EventLabel,
                  long i_Value = 0)
    {
        LogEvent(i_EventCategory, i_EventAction, i_EventLabel, i_Value, {});
    }
    // A GameAnalytics design event with the id category:action:label (parts present only).
    virtual void LogGameAnalyticsEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                       std::string_view i_EventLabel, float i_Value, const std::vector<kv>& i_Parameters);
    virtual void LogGAException(std::string_view i_FuctionName, std::string_view i_ExMessage, std::string_view i_StackTrace);
    virtual void LogAppMetricaEvent(std::string_view /*i_EventName*/, const std::map<std::string, std::string>& /*i_Pairs*/) {}

    // Ad outcomes, as the ads manager's global banner, interstitial and rewarded-video
    // events report them. i_PlacementName "None" is no placement.
    virtual void LogBannerShownSuccess(std::string_view i_PlacementName);
    virtual void LogBannerShownFailed(std::string_view i_PlacementName, int i_ErrorCode, std::string_view i_ErrorDescription);
    virtual void LogInterstitialShownSuccess(std::string_view i_PlacementName);
    virtual void LogInterstitialShownFailed(std::string_view i_PlacementName, int i_ErrorCode,
                                            std::string_view i_ErrorDescription);
    virtual void LogRewardVideoShownSuccess(std::string_view i_PlacementName);
    virtual void LogRewardVideoShownFailed(std::string_view i_PlacementName, int i_ErrorCode,
                                           std::string_view i_ErrorDescription);
    // The same, with the network's error record.
    template <AdNetworkError E> void LogBannerShownFailed(std::string_view i_PlacementName, const E& i_Error)
    {
        LogBannerShownFailed(i_PlacementName, i_Error.getCode(), std::string(i_Error.getDescription()));
    }
    template <AdNetworkError E> void LogInterstitialShownFailed(std::string_view i_PlacementName, const E& i_Error)
    {
        LogInterstitialShownFailed(i_PlacementName, i_Error.getCode(), std::string(i_Error.getDescription()));
    }
    template <AdNetworkError E> void LogRewardVideoShownFailed(std::string_view i_PlacementName, const E& i_Error)
    {
        LogRewardVideoShownFailed(i_PlacementName, i_Error.getCode(), std::string(i_Error.getDescription()));
    }

    // A Firebase user property (with the Firebase flag, once initialised).
    void SetProperty(std::string_view i_Key, std::string_view i_Value);
    // An AppsFlyer event, once AppsFlyer is started.
    void LogAppsFlyerEvent(std::string_view i_EventName, const std::map<std::string, std::string>& i_EventValue);
    // Cross-promotion impression and click at the attribution service, once it is started;
    // the click's store link comes back to i_OnLink later (never when refused).
    void RecordCrossPromoteImpression(std::string_view i_AppId, std::string_view i_Campaign,
                                      const std::map<std::string, std::string>& i_Parameters);
    void AttributeAndOpenStore(std::string_view i_AppId, std::string_view i_Campaign,
                               const std::map<std::string, std::string>& i_Parameters,
                               std::function<void(const std::string&)> i_OnLink, std::shared_ptr<const Engine::LifeToken> i_Owner);
    // A Firebase screen view: one parameter named by the screen, value "Custom".
    void LogScreen(std::string_view i_ScreenName);
    void LogLevelProgress(const std::vector<kv>& i_Params);
    void LogOpenFromNotification(std::string_view i_Name);
    // Firebase "Critical" with one parameter named by the action, whenever Firebase is up.
    void LogEventCritical(std::string_view i_Action, std::string_view i_Label, long i_Value);

    // A game event, (category, action, label, 0) with no parameters, through the scene's
    // manager; nothing when the scene has none.
    static void LogGameEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label);

    // Listeners of every logged event; the same one twice is kept once.
    void AddService(std::shared_ptr<IAnalyticsService> i_Service);
    void RemoveService(const IAnalyticsService* i_Service);
    std::size_t ServiceCount() const { return m_Services.size(); }

    // The level number as the events carry it: at least two digits (1 -> "01").
    static std::string LevelText(int i_Level);

protected:
    void OnAwakeEvent() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool i_Paused) override;
    void OnApplicationQuit() override;

    void OnLevelLoadedNotice() override { LevelLoaded(); }
    void OnLevelStartedNotice() override { LevelStarted(); }
    void OnLevelCompletedNotice() override { LevelCompleted(); }
    void OnLevelFailedNotice() override { LevelFailed(); }
    void OnLevelContinueNotice() override { LevelContinued(); }

    // The launch event 2 s from now.
    void ScheduleAppLaunchEvent();
    // Main thread, once: Firebase turned on, the crash reporter told the device, the
    // initialised event raised.
    void CompleteFirebaseInitialization();

    IFirebaseAnalytics* Firebase() const { return m_Firebase.get(); }
    IGameAnalytics* GameAnalytics() const { return m_GameAnalytics.get(); }
    IAppsFlyer* AppsFlyer() const { return m_AppsFlyer.get(); }

    bool m_IsGameAnalyticsInitialized = false;
    // Shared with the dependency check, which may finish after this manager is gone.
    std::shared_ptr<std::atomic<bool>> m_IsFirebaseInitialized = std::make_shared<std::atomic<bool>>(false);
    bool m_IsAppsFlyerInitialized = false;
    std::vector<FirebaseParameter> m_ParametersList;

private:
    void SendFirebaseEvent(std::string_view i_Name, const std::vector<kv>& i_Parameters);
    void LogAdAppsFlyer(std::string_view i_Event, std::map<std::string, std::string> i_Values);

    std::shared_ptr<IFirebaseAnalytics> m_Firebase;
    std::shared_ptr<IGameAnalytics> m_GameAnalytics;
    std::shared_ptr<IFacebookAnalytics> m_Facebook;
    std::shared_ptr<IAppsFlyer> m_AppsFlyer;
    FirebaseStringValue m_ConfigVersion{"ConfigVersion", "0.1"};
    FirebaseIntValue m_MaxContinueAmount{"MaxContinueAmount", 1};
    std::vector<std::shared_ptr<IAnalyticsService>> m_Services;
    Engine::SubscriptionId m_LaunchSubscription = 0;
    Engine::SubscriptionId m_RemoteConfigSubscription = 0;
    bool m_FirebaseCheckStarted = false;
};

// The game's manager: turns the first frame that sees Firebase confirmed into the
// initialised event.
class AnalyticsManager : public AnalyticsManagerBase {
public:
    // The initialised event has been raised.
    bool isInitalized = false;

protected:
    void Update() override;
};

} // namespace BrindleKit
