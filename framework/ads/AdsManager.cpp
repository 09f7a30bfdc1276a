// The ads manager.
#include "framework/ads/AdsManager.h"

#include "framework/ads/AdmobMediation.h"
#include "framework/ads/AdsMediation.h"
#include "framework/ads/AdsRemoteValues.h"
#include "framework/ads/MainThreadDispatcher.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace BrindleKit {

// Runs the ad life cycle of a world: it waits for the remote configuration or a timeout, starts
// the network once, then lets requests through. A request passes the gates, has its callbacks put
// in a member holder for its ad format, and goes to the network. Results come back through the
// static holders defined here, where the manager's own listeners count watched ads and set the
// cool-down counter in storage. Level notices feed the interstitial policy, which is offered an
// ended level when the next load is announced. Requests made before the network reports its
// initialisation are refused.
BannerEvents AdsManagerBase::BannerEventsGlobal;
InterstitialEvents AdsManagerBase::InterstitialEventsGlobal;
RewardVideoEvents AdsManagerBase::RewardVideoEventsGlobal;

namespace {
// The listeners of one world must not hear the next one's ads.
const Engine::SceneReset s_ResetGlobals{[] {
    // Assigning fresh holders drops the listeners but keeps the objects at the same address, so
    // references to their lists stay valid across worlds.
    AdsManagerBase::BannerEventsGlobal = BannerEvents{};
    AdsManagerBase::InterstitialEventsGlobal = InterstitialEvents{};
    AdsManagerBase::RewardVideoEventsGlobal = RewardVideoEvents{};
}};

// There is no authoring editor on this platform.
constexpr bool IsEditor = false;

// Can be null, so callers check it; without storage the ads still run, only the counting and the
// cool-down are skipped.
StorageManager* Storage() { return StorageManager::Existing(); }
} // namespace

void AdsManagerBase::OnAwakeEvent()
{
    // Always taken here, as IsEditor is false. A value of true left on the scene object would
    // otherwise open the remote gates below, since each of them accepts this flag in place of its
    // remote switch.
    if (!IsEditor) AdsAlwaysAvailableInEditor = false;
    // A network set beforehand wins; the search only fills an empty field. If none is found the
    // field stays null, InitMediation returns early and IsInit stays false.
    if (!MediationNetwork) MediationNetwork = GetGameObject().GetComponentInChildren<AdmobMediation>(true);
    if (!GetGameObject().GetComponent<MainThreadDispatcher>()) GetGameObject().AddComponent<MainThreadDispatcher>();

    m_RemoteConfigSubscription = RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Subscribe(
        Life(), [this](bool i_IsUpdated) { OnRemoteConfigUpdated(i_IsUpdated); });
    if (StorageManager* storage = Storage()) storage->InterstitialCoolDownCounter = AdsRemoteValues::InterstitialCoolDown().Value();
    // The manager's own listeners are in place before the network can start, since InitMediation
    // is reached only through the configuration event or the timer below.
    SubscribeGlobal();
    GameManagerBase::AddLevelFlowListener(*this, Life());
    // The timer and the configuration event race to start the network. The name given here is the
    // one OnRemoteConfigUpdated cancels, so the two strings must stay equal.
    Invoke("RemoteConfigTimeout", static_cast<float>(RemoteConfigTimeoutSeconds), [this] { RemoteConfigTimeout(); });
}

void AdsManagerBase::OnDestroy()
{
    RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Unsubscribe(m_RemoteConfigSubscription);
    UnsubscribeGlobal();
    // The launch listener captures this and sits in the network's own list, so it has to be taken
    // out before the manager goes. An id of 0 means that no such listener is registered.
    if (MediationNetwork && m_OnLaunchSubscription) MediationNetwork->OnInterstitialAdReadyEvent.Remove(m_OnLaunchSubscription);
    m_OnLaunchSubscription = 0;
}

// Registers two groups of listeners on the static holders: the manager's bookkeeping and the
// analytics loggers. Both capture this while the holders outlive the manager, so each one is
// registered through keep, which stores the matching removal for UnsubscribeGlobal.
void AdsManagerBase::SubscribeGlobal()
{
    // Generic because the event lists have different signatures. The list is captured by
    // reference, which holds because the holders are static, and the id by value.
    auto keep = [this](auto& io_List, std::uint64_t i_Id) {
        m_GlobalUnsubscribes.push_back([&io_List, i_Id] { io_List.Remove(i_Id); });
    };
    keep(BannerEventsGlobal.ShownEvent, BannerEventsGlobal.ShownEvent.Add([this](const std::string& p) { onBannerShown(p); }));
    keep(BannerEventsGlobal.HiddenEvent, BannerEventsGlobal.HiddenEvent.Add([this](const std::string& p) { onBannerHidden(p); }));
    keep(InterstitialEventsGlobal.ShownEvent,
         InterstitialEventsGlobal.ShownEvent.Add([this](const std::string& p) { onInterstitialShown(p); }));
    keep(RewardVideoEventsGlobal.CloseEvent,
         RewardVideoEventsGlobal.CloseEvent.Add([this](const std::string& p, bool s) { onRewardVideoClosed(p, s); }));

    // The ad outcome events (the analytics side's loggers).
    auto analytics = [this] { return Analytics.get(); };
    // The lambda asks for the analytics object when the event fires, not when it subscribes.
    // Replacing Analytics later therefore takes effect at once, and setting it to null turns the
    // logging off.
    keep(BannerEventsGlobal.ShownEvent, BannerEventsGlobal.ShownEvent.Add([analytics](const std::string& p) {
        if (IAdsAnalytics* a = analytics()) a->LogBannerShownSuccess(p);
    }));
    keep(BannerEventsGlobal.FailedEvent,
         BannerEventsGlobal.FailedEvent.Add([analytics](const std::string& p, const IAdNetworkError& e) {
             if (IAdsAnalytics* a = analytics()) a->LogBannerShownFailed(p, e);
         }));
    keep(InterstitialEventsGlobal.ShownEvent, InterstitialEventsGlobal.ShownEvent.Add([analytics](const std::string& p) {
        if (IAdsAnalytics* a = analytics()) a->LogInterstitialShownSuccess(p);
    }));
    keep(InterstitialEventsGlobal.ShownFailEvent,
         InterstitialEventsGlobal.ShownFailEvent.Add([analytics](const std::string& p, const IAdNetworkError& e) {
             if (IAdsAnalytics* a = analytics()) a->LogInterstitialShownFailed(p, e);
         }));
    keep(RewardVideoEventsGlobal.SuccessEvent, RewardVideoEventsGlobal.SuccessEvent.Add([analytics](const std::string& p) {
        if (IAdsAnalytics* a = analytics()) a->LogRewardVideoShownSuccess(p);
    }));
    keep(RewardVideoEventsGlobal.FailEvent,
         RewardVideoEventsGlobal.FailEvent.Add([analytics](const std::string& p, const IAdNetworkError& e) {
             if (IAdsAnalytics* a = analytics()) a->LogRewardVideoShownFailed(p, e);
         }));
}

void AdsManagerBase::UnsubscribeGlobal()
{
    // Runs the stored removals, then clears them so that a second call does nothing.
    for (auto& unsubscribe : m_GlobalUnsubscribes) unsubscribe();
    m_GlobalUnsubscribes.clear();
}

// --- start ------------------------------------------------------------------------------

void AdsManagerBase::OnRemoteConfigUpdated(bool /*i_IsUpdated*/)
{
    // Once a configuration has arrived the timer has no work left. The update flag is ignored: an
    // update that brought nothing new still starts the network.
    CancelInvoke("RemoteConfigTimeout");
    InitMediation();
}

void AdsManagerBase::RemoteConfigTimeout() { InitMediation(); }

void AdsManagerBase::InitMediation()
{
    // The flag is set only after these checks pass, so a refusal is not remembered. If ads are
    // switched off at the first configuration, a later update that switches them on can still
    // start the network.
    if (!MediationNetwork || !IsAdsMediationRemotelyEnabled() || m_WasInitMediationCalled) return;
    // Marked before Init, so another configuration update arriving while the network is still
    // starting cannot start it twice.
    m_WasInitMediationCalled = true;
    // Subscribed before Init so that an interstitial becoming ready early is not missed.
    if (AdsRemoteValues::InterstitalSessionStartEnabled().Value())
        m_OnLaunchSubscription = MediationNetwork->OnInterstitialAdReadyEvent.Add([this] { ShowInterstitialOnLaunch(); });
    // The network may answer after the manager has been destroyed, so the callback holds a handle,
    // which then yields null, rather than this.
    MediationNetwork->Init([handle = GetHandle<AdsManagerBase>()] {
        if (AdsManagerBase* self = handle.Get()) self->onAdsMediationInitialized();
    });
}

void AdsManagerBase::onAdsMediationInitialized()
{
    // Set before the event is raised, so listeners can already make requests that pass the IsInit
    // gate.
    IsInit = true;
    OnAdsMediationInitialized.Raise();
    Invoke("DelayedStart", BannerDelayStart, [this] { DelayedStart(); });
}

void AdsManagerBase::DelayedStart()
{
    // Neither call has caller callbacks, but the app-wide listeners still apply.
    if (IsBannerRemotelyEnabled() && AutoShowBanner) ShowBanner(nullptr, NoPlacement);
    if (IsInterstitialRemotelyEnabled()) LoadInterstitial();
}

void AdsManagerBase::ShowInterstitialOnLaunch()
{
    // The switch is read again because it may have changed since the subscription was made. The
    // listener is removed either way, so only the first ready interstitial is treated as the
    // launch one.
    if (AdsRemoteValues::InterstitalSessionStartEnabled().Value()) ShowInterstitial(nullptr, NoPlacement);
    if (MediationNetwork && m_OnLaunchSubscription) MediationNetwork->OnInterstitialAdReadyEvent.Remove(m_OnLaunchSubscription);
    m_OnLaunchSubscription = 0;
}

// --- gates ------------------------------------------------------------------------------

bool AdsManagerBase::IsAdsMediationRemotelyEnabled() const
{
    // The master switch: the network start, the loads and the show requests check it, the latter
    // two together with the switch of their own format.
    return AdsAlwaysAvailableInEditor || AdsRemoteValues::IsAdsEnabled().Value();
}
bool AdsManagerBase::IsBannerRemotelyEnabled() const
{
    return AdsRemoteValues::IsBannerEnabled().Value() || AdsAlwaysAvailableInEditor;
}
bool AdsManagerBase::IsInterstitialRemotelyEnabled() const
{
    return AdsRemoteValues::IsInterstitialEnabled().Value() || AdsAlwaysAvailableInEditor;
}
bool AdsManagerBase::IsRewardVideoRemotelyEnabled() const
{
    return AdsRemoteValues::IsRewardVideosEnabled().Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsDummyAds() const { return AdsMediation::Instance().UseDummyAdsOnDevice(); }

bool AdsManagerBase::IsInterstitialLoaded() const
{
    // True either for a real ad, which needs the master switch, initialisation and the network's
    // word, or for dummy ads, which need none of these. The show methods therefore run their own
    // gates before asking this.
    if (IsAdsMediationRemotelyEnabled() && IsInit && MediationNetwork && MediationNetwork->IsInterstitialAvailable()) return true;
    if (IsEditor && AdsAlwaysAvailableInEditor) return true;
    return IsDummyAds();
}

bool AdsManagerBase::IsRewardVideoLoaded() const
{
    if (IsAdsMediationRemotelyEnabled() && IsInit && MediationNetwork && MediationNetwork->IsRewardVideoAvailable()) return true;
    if (IsEditor && AdsAlwaysAvailableInEditor) return true;
    return IsDummyAds();
}

// --- requests ---------------------------------------------------------------------------

void AdsManagerBase::ShowBanner(BannerShown i_Shown, const std::string& i_Placement, BannerHidden i_Hidden,
                                BannerFailed i_Failed, BannerDestroyed i_Destroyed)
{
    // A refusal is silent: none of the passed callbacks runs, i_Failed included.
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsBannerRemotelyEnabled() || !MediationNetwork) return;
    // The single holder is reused, so a new banner request replaces the callbacks of the one
    // before.
    m_BannerEventsDummy.ResetCallbacks(BannerEventsGlobal, std::move(i_Shown), std::move(i_Hidden), std::move(i_Failed),
                                       std::move(i_Destroyed), i_Placement);
    MediationNetwork->ShowBanner(m_BannerEventsDummy);
}

void AdsManagerBase::HideBanner()
{
    if (IsInit && MediationNetwork) MediationNetwork->HideBanner();
}

void AdsManagerBase::DestroyBanner()
{
    if (IsInit && MediationNetwork) MediationNetwork->DestroyBanner();
}

void AdsManagerBase::LoadInterstitial()
{
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled() || !MediationNetwork) return;
    MediationNetwork->LoadInterstitial();
}

void AdsManagerBase::LoadRewardedVideo()
{
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsRewardVideoRemotelyEnabled() || !MediationNetwork) return;
    MediationNetwork->LoadRewardedVideo();
}

// Gates the request, binds its callbacks, then takes one of three routes: countdown and ad, ad at
// once, or the cross-promotion fallback with a fresh load.
void AdsManagerBase::ShowInterstitial(InterstitialShown i_Shown, const std::string& i_Placement, InterstitialOpen i_Open,
                                      InterstitialClose i_Close, InterstitialShownFail i_ShownFail)
{
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsInterstitialRemotelyEnabled() || !MediationNetwork) return;
    m_InterstitialEventsDummy.ResetCallbacks(InterstitialEventsGlobal, std::move(i_Shown), std::move(i_Open),
                                             std::move(i_Close), std::move(i_ShownFail), i_Placement);
    if (IsInterstitialLoaded()) {
        // Read once, so the ad shown after the countdown is of the kind chosen at the request,
        // even if the switch changes meanwhile.
        const bool dummy = IsDummyAds();
        if (ShowInterstitialPreview && AdsInterstitialPreview) {
            // The show action runs later: with the preview's defaults, 3 steps of 0.5 seconds give
            // 1.5 seconds. It therefore looks up the manager and the network again, and reads the
            // callbacks from the member holder, not from locals that are gone by then.
            AdsInterstitialPreview->StartPreview(
                [handle = GetHandle<AdsManagerBase>(), dummy] {
                    AdsManagerBase* self = handle.Get();
                    if (self && self->MediationNetwork) self->MediationNetwork->ShowInterstitial(self->m_InterstitialEventsDummy, dummy);
                },
                nullptr);
        } else {
            MediationNetwork->ShowInterstitial(m_InterstitialEventsDummy, dummy);
        }
        return;
    }
    // Nothing is loaded, so the fallback is offered if there is one, and a load is requested so
    // that a later request can find an ad.
    if (VideoInterstitial) VideoInterstitial->ShowVideoInterstitial();
    LoadInterstitial();
}

void AdsManagerBase::ShowRewardVideo(RewardVideoSuccess i_Success, const std::string& i_Placement, RewardVideoOpen i_Open,
                                     RewardVideoClose i_Close, RewardVideoFail i_Fail)
{
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsRewardVideoRemotelyEnabled() || !MediationNetwork) return;
    m_RewardVideoCallbacksDummy.ResetCallbacks(RewardVideoEventsGlobal, std::move(i_Success), std::move(i_Open),
                                               std::move(i_Close), std::move(i_Fail), i_Placement);
    if (IsRewardVideoLoaded()) {
        MediationNetwork->ShowRewardVideo(m_RewardVideoCallbacksDummy, IsDummyAds());
        return;
    }
    // Nothing to show: the caller still hears the end of its request, without a reward.
    m_RewardVideoCallbacksDummy.OnClosed(false);
}

// Turns the close event of the full overload into one of two actions. Close is used because it
// carries the reward result and also comes when nothing could be shown.
void AdsManagerBase::ShowRewardVideo(std::function<void()> i_Success, std::function<void()> i_Failure,
                                     const std::string& i_Placement)
{
    // The same gates as in the full overload, repeated because that one returns without a callback
    // and i_Failure would never run. Keep the two conditions equal.
    if (!IsInit || !IsAdsMediationRemotelyEnabled() || !IsRewardVideoRemotelyEnabled() || !MediationNetwork) {
        if (i_Failure) i_Failure();
        return;
    }
    ShowRewardVideo(nullptr, i_Placement, nullptr,
                    [success = std::move(i_Success), failure = std::move(i_Failure)](const std::string&, bool i_Earned) {
                        if (i_Earned) {
                            if (success) success();
                        } else if (failure) {
                            failure();
                        }
                    },
                    nullptr);
}

// --- bookkeeping ------------------------------------------------------------------------

void AdsManagerBase::onBannerShown(const std::string&) { OnBannerShown.Raise(); }
void AdsManagerBase::onBannerHidden(const std::string&) { OnBannerHidden.Raise(); }

// Restarts the cool-down when an interstitial is actually shown, not when it is requested, so a
// failed showing leaves the counter alone.
void AdsManagerBase::onInterstitialShown(const std::string&)
{
    StorageManager* storage = Storage();
    if (!storage) return;
    storage->SetTotalInterstitialsWatched(storage->TotalInterstitialsWatched() + 1);
    storage->InterstitialCoolDownCounter = AdsRemoteValues::InterstitialCoolDown().Value();
}

void AdsManagerBase::onRewardVideoClosed(const std::string&, bool i_Success)
{
    // A video closed early changes nothing: no count, no cool-down and no mark on the level.
    if (!i_Success) return;
    // Set ahead of the storage check, so it holds even without storage. It makes the next
    // LevelLoaded skip its interstitial.
    m_IsRewardVideoShownOnThisLevel = true;
    StorageManager* storage = Storage();
    if (!storage) return;
    storage->SetTotalVideosWatched(storage->TotalVideosWatched() + 1);
    // Overwrites the counter that interstitials use, so the most recent ad decides how long the
    // wait is.
    storage->InterstitialCoolDownCounter = AdsRemoteValues::RewardVideoCoolDown().Value();
}

// Polls the rewarded video state every k_RVAvailbilityCounterCheckerTimer seconds and raises the
// event only on a change. The stored state begins as false, so the first event can only report
// true.
void AdsManagerBase::Update()
{
    if (!IsInit) return;
    m_RVAvailbilityCounterChecker -= Engine::Time::DeltaTime();
    if (m_RVAvailbilityCounterChecker > 0.0f) return;
    m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    const bool available = IsRewardVideoLoaded();
    if (available == m_RVAvailabilityState) return;
    m_RVAvailabilityState = available;
    OnRewardVideoAvailabilityChange.Raise(available);
}

// --- level hooks ------------------------------------------------------------------------

void AdsManagerBase::LevelCompleted() { m_IsLevelCompleted = true; }
void AdsManagerBase::LevelFailed() { m_IsLevelCompleted = false; }

void AdsManagerBase::LevelLoaded()
{
    const StorageManager* storage = Storage();
    // The ended level is the one before the stored current level; it is handed over
    // rather than written, since every change of the stored level resets its attempts.
    if (storage && !storage->IsFirstAttempt() && !m_IsRewardVideoShownOnThisLevel)
        TryShowInterstitial(m_IsLevelCompleted, InterstitialHandler::CurrentLevel() - 1);
    // Cleared on every load, whether or not an interstitial was offered, so one earned video
    // spares the player one load at most.
    m_IsRewardVideoShownOnThisLevel = false;
}

void AdsManagerBase::TryShowInterstitial(bool i_IsLevelCompleted, int i_Level)
{
    InterstitialType type = i_IsLevelCompleted ? InterstitialType::LevelCompleted : InterstitialType::LevelFailed;
    // Time-based mode replaces the type whatever the level result was, so the policy then no
    // longer sees whether the level was won.
    if (AdsRemoteValues::IsInterstitialTimeBased()) type = InterstitialType::TimeBased;
    m_InterstitialHandler.TryShowInterstitial(type, i_Level);
}

void AdsManagerBase::OnApplicationPause(bool i_Paused)
{
    if (!IsEditor && MediationNetwork) MediationNetwork->OnApplicationPause(i_Paused);
}

void AdsManagerBase::ShowMediationDebugPanel()
{
    if (MediationNetwork) MediationNetwork->ShowMediationDebugger();
}

// --- debug ------------------------------------------------------------------------------

void AdsManagerBase::ShowInterstitialTimedBased_Debug() { m_InterstitialHandler.TryShowInterstitial(InterstitialType::TimeBased); }
void AdsManagerBase::ShowInterstitialNormal_Debug()
{
    m_InterstitialHandler.TryShowInterstitial(InterstitialType::LevelCompleted);
}
// The typed empty functions pick the three-argument overload; with no action to run, a watched
// video still reaches the counters through the global listeners.
void AdsManagerBase::ShowRewardVideo_Debug() { ShowRewardVideo(std::function<void()>{}, std::function<void()>{}, "Debug"); }
void AdsManagerBase::InvokeInterstitialShown() { ShowInterstitial(nullptr, NoPlacement); }
void AdsManagerBase::InvokeBannerShown() { ShowBanner(nullptr, NoPlacement); }
void AdsManagerBase::InvokeBannerHidden() { HideBanner(); }
void AdsManagerBase::InvokeDestroyBanner() { DestroyBanner(); }

} // namespace BrindleKit
