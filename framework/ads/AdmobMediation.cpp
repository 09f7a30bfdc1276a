// The AdMob network and its parts.
#include "framework/ads/AdmobMediation.h"

#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsMediation.h"
#include "framework/ads/AudioSilencer.h"
#include "framework/ads/MainThreadDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"

namespace BrindleKit {
namespace {

// Connects the advertising service to the game's banner, interstitial, rewarded and app-open
// parts. Init starts the service and polls until it is ready, then initialises the parts, and show
// requests go to the first part with an ad ready. Service notifications may come on any thread, so
// the listeners queue them for the main thread, where the part updates its state and raises the
// callbacks it copied when the show was requested. Interstitial and rewarded parts keep one ad
// object each, do not replace it while it shows, and ask for the next one when it closes or fails
// to show.
bool IsAndroid() { return Engine::Application::Platform() == Engine::RuntimePlatform::Android; }

// Runs i_Fn on the main thread with the part, unless the part is gone or has moved on to
// another ad object since the notification's ad was created.
template <class Part, class Fn> void OnMain(const Engine::Handle<Part>& i_Part, std::uint64_t i_Generation, Fn i_Fn)
{
    // The handle is resolved inside the queued action, not here, because the part can be destroyed
    // before the action runs. If the ad was created as generation 3 and a new request has raised
    // the part to 4, a late notification from the old ad is dropped.
    MainThreadDispatcher::Enqueue([part = i_Part, i_Generation, fn = std::move(i_Fn)]() mutable {
        Part* p = part.Get();
        if (p && p->Generation() == i_Generation) fn(*p);
    });
}

// Each notification raises the part's plain event first and then, where there is one, calls the
// handler that reaches the request's callbacks.
class BannerListener final : public IBannerListener {
public:
    BannerListener(Engine::Handle<AdmobBanner> i_Part, std::uint64_t i_Generation) : m_Part(std::move(i_Part)), m_Gen(i_Generation) {}
    void OnAdLoaded() override
    {
        OnMain(m_Part, m_Gen, [](AdmobBanner& b) {
            b.OnAdLoadedEvent.Raise();
            b.HandleAdLoaded();
        });
    }
    void OnAdFailedToLoad(const AdServiceError& i_Error) override
    {
        // Only the code is copied out, as the error reference need not outlive this call; the
        // callbacks get the ad-unit identifier as the description, not the service's message.
        OnMain(m_Part, m_Gen, [code = i_Error.Code](AdmobBanner& b) {
            b.OnAdFailedToLoadEvent.Raise();
            b.OnBannerAdLoadFailedEvent(b.AdUnitId(), code);
        });
    }
    void OnAdOpening() override
    {
        OnMain(m_Part, m_Gen, [](AdmobBanner& b) { b.OnAdOpeningEvent.Raise(); });
    }
    void OnAdClosed() override
    {
        OnMain(m_Part, m_Gen, [](AdmobBanner& b) { b.OnAdClosedEvent.Raise(); });
    }

private:
    Engine::Handle<AdmobBanner> m_Part;
    std::uint64_t m_Gen;
};

// The opening notification is what counts as a successful show, and the close is what frees the
// part for its next ad.
class InterstitialListener final : public IFullScreenAdListener {
public:
    InterstitialListener(Engine::Handle<AdmobInterstitial> i_Part, std::uint64_t i_Generation)
        : m_Part(std::move(i_Part)), m_Gen(i_Generation)
    {
    }
    void OnAdLoaded() override
    {
        OnMain(m_Part, m_Gen, [](AdmobInterstitial& i) {
            i.OnAdLoadedEvent.Raise();
            i.OnInterstitialLoadedEvent(i.AdUnitId());
        });
    }
    void OnAdFailedToLoad(const AdServiceError& i_Error) override
    {
        OnMain(m_Part, m_Gen, [code = i_Error.Code](AdmobInterstitial& i) {
            i.OnAdFailedToLoadEvent.Raise();
            i.OnInterstitialLoadFailedEvent(i.AdUnitId(), code);
        });
    }
    void OnAdOpening() override
    {
        OnMain(m_Part, m_Gen, [](AdmobInterstitial& i) {
            i.OnAdOpeningEvent.Raise();
            i.OnInterstitialAdShowSucceededEvent(i.AdUnitId());
        });
    }
    void OnAdFailedToShow(const AdServiceError& i_Error) override
    {
        OnMain(m_Part, m_Gen, [code = i_Error.Code](AdmobInterstitial& i) {
            i.OnAdFailedToShowEvent.Raise();
            i.OnInterstitialAdShowFailedEvent(i.AdUnitId(), code);
        });
    }
    void OnAdClosed() override
    {
        OnMain(m_Part, m_Gen, [](AdmobInterstitial& i) {
            i.OnAdClosedEvent.Raise();
            i.OnServiceClosed();
        });
    }

private:
    Engine::Handle<AdmobInterstitial> m_Part;
    std::uint64_t m_Gen;
};

// Load results only raise the plain events here; opening, failure, reward and close also go to the
// part, which matches them to the showing in progress.
class RewardListener final : public IFullScreenAdListener {
public:
    RewardListener(Engine::Handle<AdmobRewardVideo> i_Part, std::uint64_t i_Generation)
        : m_Part(std::move(i_Part)), m_Gen(i_Generation)
    {
    }
    void OnAdLoaded() override
    {
        OnMain(m_Part, m_Gen, [](AdmobRewardVideo& r) { r.OnAdLoadedEvent.Raise(); });
    }
    void OnAdFailedToLoad(const AdServiceError&) override
    {
        OnMain(m_Part, m_Gen, [](AdmobRewardVideo& r) { r.OnAdFailedToLoadEvent.Raise(); });
    }
    void OnAdOpening() override
    {
        OnMain(m_Part, m_Gen, [](AdmobRewardVideo& r) {
            r.OnAdOpeningEvent.Raise();
            r.OnServiceOpening();
        });
    }
    void OnAdFailedToShow(const AdServiceError& i_Error) override
    {
        // The whole error is copied, since the action runs after this call has returned.
        OnMain(m_Part, m_Gen, [i_Error](AdmobRewardVideo& r) {
            r.OnAdFailedToShowEvent.Raise();
            r.OnServiceFailedToShow(i_Error);
        });
    }
    void OnUserEarnedReward() override
    {
        OnMain(m_Part, m_Gen, [](AdmobRewardVideo& r) {
            r.OnUserEarnedRewardEvent.Raise();
            r.OnServiceEarnedReward();
        });
    }
    void OnAdClosed() override
    {
        OnMain(m_Part, m_Gen, [](AdmobRewardVideo& r) {
            r.OnAdClosedEvent.Raise();
            r.OnServiceClosed();
        });
    }

private:
    Engine::Handle<AdmobRewardVideo> m_Part;
    std::uint64_t m_Gen;
};

// Carries no generation number, unlike the other listeners: a notification is dropped only when
// the part itself is gone.
class AppOpenListener final : public IAppOpenListener {
public:
    explicit AppOpenListener(Engine::Handle<AdmobAppOpen> i_Part) : m_Part(std::move(i_Part)) {}
    // The flag is cleared before the next load, so ShowAppOpen can present again once a new ad
    // arrives.
    void OnDismissed() override { Post([](AdmobAppOpen& a) { a.isShowingAd = false; a.LoadAd(); }, true); }
    // isShowingAd is left alone, because it is set only when the ad is presented.
    void OnFailedToPresent(const AdServiceError&) override { Post([](AdmobAppOpen& a) { a.LoadAd(); }, true); }
    void OnPresented() override { Post([](AdmobAppOpen& a) { a.isShowingAd = true; }, false); }

private:
    // With i_DropAd set, DropAd runs before the handler, so the handler's LoadAd comes after the
    // used ad has been dealt with.
    template <class Fn> void Post(Fn i_Fn, bool i_DropAd)
    {
        MainThreadDispatcher::Enqueue([part = m_Part, fn = std::move(i_Fn), i_DropAd]() mutable {
            if (AdmobAppOpen* a = part.Get()) {
                if (i_DropAd) a->DropAd();
                fn(*a);
            }
        });
    }
    Engine::Handle<AdmobAppOpen> m_Part;
};

} // namespace

// --- banner -----------------------------------------------------------------------------

std::string AdmobBanner::AdUnitId() const
{
    // Until SetRefs has linked the part to its network there are no identifiers to read.
    // Afterwards they are read on each call, so a value refreshed by GetRemoteValues is used from
    // the next request on.
    if (!admobMediation) return UnsetAdUnitId;
    return IsAndroid() ? admobMediation->AdmobBannerAdUnitIdAndroid : admobMediation->AdmobBannerAdUnitIdIOS;
}

// Replaces any existing view. Without a service it returns before m_IsBannerRequested is set, so
// the next ShowBanner tries again.
void AdmobBanner::RequestBanner()
{
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    IAdService* service = IAdService::Current();
    if (!service) return;
    const AdSize size = service->PortraitAnchoredAdaptiveBannerSize(Engine::Application::ScreenWidth());
    // Raised before the listener is made, so the listener carries the new number and the old
    // view's late notifications no longer match.
    ++m_Generation;
    bannerView = service->CreateBannerView(AdUnitId(), size, adPosition,
                                           std::make_shared<BannerListener>(GetHandle<AdmobBanner>(), m_Generation));
    m_IsBannerRequested = true;
}

// Reuses the view from an earlier request if there is one, and keeps a copy of the events for the
// later hide, failure and destroy calls.
void AdmobBanner::ShowBanner(BannerEvents& i_Events)
{
    m_BannerEventsDummy = i_Events;
    if (!m_IsBannerRequested) RequestBanner();
    if (bannerView) bannerView->LoadAd();
    // Raised as soon as the ad is asked for, whether or not one has loaded; a load failure is
    // reported later through OnFailed.
    m_BannerEventsDummy->OnShown();
}

// The view and the requested flag stay, so the next ShowBanner loads into the same view.
void AdmobBanner::HideBanner()
{
    if (bannerView) bannerView->Hide();
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnHidden();
}

void AdmobBanner::DestroyBanner()
{
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    // Notifications of the destroyed view that are still queued now fail the generation check.
    // Clearing the flag below makes the next ShowBanner create a new view.
    ++m_Generation;
    m_IsBannerRequested = false;
    if (m_BannerEventsDummy) {
        // Listeners get both events, destroyed first and then hidden, so code that only follows
        // hiding also learns that the banner is gone.
        m_BannerEventsDummy->OnDestroyed();
        m_BannerEventsDummy->OnHidden();
    }
}

void AdmobBanner::SimulateFailedBannerLoad()
{
    // Before any ShowBanner there is no holder, so one is made with the global callbacks and the
    // placement "None"; otherwise the last request's callbacks hear the failure.
    if (!m_BannerEventsDummy) {
        m_BannerEventsDummy.emplace();
        m_BannerEventsDummy->InjectCallBacks(AdsManagerBase::BannerEventsGlobal, true);
    }
    m_BannerEventsDummy->OnFailed(IAdNetworkError(100, AdUnitId()));
}

void AdmobBanner::OnBannerAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
}

void AdmobBanner::OnBannerAdScreenPresentedEvent(const std::string&)
{
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnShown();
}

void AdmobBanner::BannerAdScreenDismissedEvent()
{
    if (m_BannerEventsDummy) m_BannerEventsDummy->OnHidden();
}

void AdmobBanner::HandleAdLoaded()
{
    if (m_BannerEventsDummy) Engine::Log::Debug("HandleAdLoaded event received");
}

// --- interstitial -----------------------------------------------------------------------

std::string AdmobInterstitial::AdUnitId() const
{
    if (!admobMediation) return UnsetAdUnitId;
    // Two choices pick one of four identifiers: a High part on Android gets the AndroidHigh one,
    // and on any other platform the IOSHigh one. Any placement but InterstitialHigh takes the Low
    // identifier.
    const bool high = interstitialPlacement == InterstitialPlacement::InterstitialHigh;
    if (IsAndroid())
        return high ? admobMediation->AdmobInterstitialAdUnitIdAndroidHigh : admobMediation->AdmobInterstitialAdUnitIdAndroidLow;
    return high ? admobMediation->AdmobInterstitialAdUnitIdIOSHigh : admobMediation->AdmobInterstitialAdUnitIdIOSLow;
}

void AdmobInterstitial::RequestInterstitial()
{
    // The showing ad is kept: its close requests the next one.
    if (m_IsShowing) return;
    // Destroyed before it is released, because the service promises no notification after Destroy.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    IAdService* service = IAdService::Current();
    if (!service) return;
    ++m_Generation;
    interstitial = service->CreateInterstitial(
        AdUnitId(), std::make_shared<InterstitialListener>(GetHandle<AdmobInterstitial>(), m_Generation));
    if (interstitial) interstitial->Load();
}

// Replaces an ad that is not loaded and keeps one that is. With no ad object it does nothing: the
// first one comes from RequestInterstitial.
void AdmobInterstitial::LoadInterstitial()
{
    // A showing ad reads as not loaded; replacing it would lose its close.
    if (interstitial && !interstitial->IsLoaded() && !m_IsShowing) RequestInterstitial();
}

// Not a plain query: with no ad object it creates one and starts loading it, so asking also
// prepares a later show.
bool AdmobInterstitial::IsInterstitialAvailable()
{
    if (!interstitial) RequestInterstitial();
    return interstitial && !m_IsShowing && interstitial->IsLoaded();
}

void AdmobInterstitial::ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy)
{
    if (!i_Dummy) {
        // A refused show raises no callback and leaves the previous holder in place; it only tries
        // to get a new ad.
        if (!IsInterstitialAvailable()) {
            LoadInterstitial();
            return;
        }
        m_InterstitialEventsDummy = i_Events;
        // Set before Show so that no request made from here on can replace the ad while it is on
        // screen.
        m_IsShowing = true;
        interstitial->Show();
    } else {
        m_InterstitialEventsDummy = i_Events;
    }
    // Opened is raised by the request itself, in the dummy case too; the service's own opening
    // notification later raises shown success instead.
    m_InterstitialEventsDummy->OnOpened();
}

// Keeps the holder of the last show if there is one, so simulated events reach that request's
// callbacks; otherwise only the global ones are used.
void AdmobInterstitial::EnsureHolder()
{
    if (m_InterstitialEventsDummy) return;
    m_InterstitialEventsDummy.emplace();
    m_InterstitialEventsDummy->InjectCallBacks(AdsManagerBase::InterstitialEventsGlobal, true);
}

// Goes through the same handlers as a real ad, so sound is muted and restored and the next ad is
// asked for as well.
void AdmobInterstitial::SimulateShownSuccessAndClose()
{
    EnsureHolder();
    OnInterstitialAdShowSucceededEvent(AdUnitId());
    OnInterstitialAdClosedEvent(AdUnitId());
}

void AdmobInterstitial::SimulateFailedInterstitialLoad() { EnsureHolder(); }

void AdmobInterstitial::OnInterstitialAdOpenedEvent(const std::string&)
{
    if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnOpened();
}

void AdmobInterstitial::OnInterstitialLoadedEvent(const std::string&) { m_RetryAttempt = 0; }

void AdmobInterstitial::OnInterstitialAdShowFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    // Must be cleared before LoadInterstitial below, which does nothing while an ad is showing. No
    // unmute is needed, since sound is muted only after a successful opening.
    m_IsShowing = false;
    if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
    LoadInterstitial();
}

void AdmobInterstitial::OnInterstitialAdShowSucceededEvent(const std::string&)
{
    if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnShownSuccess();
    MuteAllAudioSources();
}

void AdmobInterstitial::OnInterstitialAdClosedEvent(const std::string&)
{
    // Cleared first, or LoadInterstitial would refuse to replace the used ad. The next ad is thus
    // requested before the close callbacks run, and sound returns after them.
    m_IsShowing = false;
    LoadInterstitial();
    if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnClosed();
    UnMuteAllAudioSources();
}

void AdmobInterstitial::OnServiceClosed() { OnInterstitialAdClosedEvent(AdUnitId()); }

// --- rewarded ---------------------------------------------------------------------------

std::string AdmobRewardVideo::AdUnitId() const
{
    if (!admobMediation) return UnsetAdUnitId;
    // Chosen as for interstitials: any placement but RewardedHigh takes the Low identifier.
    const bool high = rewardedPlacement == RewardedPlacement::RewardedHigh;
    if (IsAndroid())
        return high ? admobMediation->AdmobRewardVideoAdUnitIdAndroidHigh : admobMediation->AdmobRewardVideoAdUnitIdAndroidLow;
    return high ? admobMediation->AdmobRewardVideoAdUnitIdIOSHigh : admobMediation->AdmobRewardVideoAdUnitIdIOSLow;
}

void AdmobRewardVideo::CreateRewardedAd()
{
    // A showing ad is kept: replaced, its close would never come; its close requests the next.
    if (m_Showing) return;
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    IAdService* service = IAdService::Current();
    if (!service) return;
    ++m_Generation;
    rewardedAd =
        service->CreateRewarded(AdUnitId(), std::make_shared<RewardListener>(GetHandle<AdmobRewardVideo>(), m_Generation));
    if (rewardedAd) rewardedAd->Load();
}

void AdmobRewardVideo::LoadRewardVideo()
{
    if (rewardedAd && !rewardedAd->IsLoaded() && !m_Showing) CreateRewardedAd();
}

// Creates and loads an ad when there is none. It answers false during a showing, so a second
// request cannot start over the first.
bool AdmobRewardVideo::IsRewardVideoAvailable()
{
    if (!rewardedAd) CreateRewardedAd();
    return rewardedAd && !m_Showing && rewardedAd->IsLoaded();
}

void AdmobRewardVideo::ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy)
{
    // The last request's events are kept here even when it is refused; a real showing uses its own
    // copy in m_Showing, which a later call does not disturb.
    m_RewardVideoEventsDummy = i_Events;
    if (i_Dummy) {
        // The development stand-in: watched to the end, on the next frame.
        MainThreadDispatcher::Enqueue([events = i_Events] {
            events.OnSuccess();
            events.OnClosed(true);
        });
        return;
    }
    if (!IsRewardVideoAvailable()) {
        // Refused: the request still ends, without a reward, on the next frame.
        LoadRewardVideo();
        MainThreadDispatcher::Enqueue([events = i_Events] { events.OnClosed(false); });
        return;
    }
    // Starts the showing with no reward earned. It is set before Show because the service handlers
    // ignore notifications while m_Showing is empty.
    m_Showing = Showing{i_Events, false};
    rewardedAd->Show();
}

void AdmobRewardVideo::EnsureHolder()
{
    if (m_RewardVideoEventsDummy) return;
    m_RewardVideoEventsDummy.emplace();
    m_RewardVideoEventsDummy->InjectCallBacks(AdsManagerBase::RewardVideoEventsGlobal, true);
}

void AdmobRewardVideo::OnServiceOpening()
{
    // Without a showing there is no request to tell, so the opening is ignored and sound is left
    // as it is.
    if (!m_Showing) return;
    m_Showing->Events.OnOpened();
    MuteAllAudioSources();
}

void AdmobRewardVideo::OnServiceFailedToShow(const AdServiceError& i_Error)
{
    if (!m_Showing) return;
    // Copied out before the reset, which destroys the original. The reset has to precede
    // LoadRewardVideo, which does nothing while a showing is recorded.
    const RewardVideoEvents events = m_Showing->Events;
    m_Showing.reset();
    UnMuteAllAudioSources();
    LoadRewardVideo();
    events.OnFailed(IAdNetworkError(i_Error.Code, AdUnitId()));
    // A failed show ends with a close as well, so callers can rely on OnClosed to finish the
    // request. A later close from the service finds no showing and raises nothing more.
    events.OnClosed(false);
}

void AdmobRewardVideo::OnServiceEarnedReward()
{
    // A repeated reward notification is ignored, so OnSuccess runs at most once per showing. The
    // flag is what EndShowing later passes to OnClosed.
    if (!m_Showing || m_Showing->IsRVSuccess) return;
    m_Showing->IsRVSuccess = true;
    m_Showing->Events.OnSuccess();
}

void AdmobRewardVideo::OnServiceClosed()
{
    UnMuteAllAudioSources();
    // Has to come before LoadRewardVideo, which would otherwise see a showing and keep the used
    // ad.
    EndShowing();
    LoadRewardVideo();
}

// Ends the showing once: a second call finds it empty and returns. After an earned reward the
// callbacks get OnClosed(true), after an early close OnClosed(false).
void AdmobRewardVideo::EndShowing()
{
    if (!m_Showing) return;
    const Showing showing = std::move(*m_Showing);
    // Emptied before the callbacks run, so a callback that calls back into this part sees the
    // showing as over.
    m_Showing.reset();
    showing.Events.OnClosed(showing.IsRVSuccess);
}

// The close is queued instead of raised here. If OnServiceClosed has already ended the showing by
// then, EndShowing does nothing and the callbacks are not run twice.
void AdmobRewardVideo::OnRewardedAdDismissedEvent()
{
    LoadRewardVideo();
    MainThreadDispatcher::Enqueue(
        [part = GetHandle<AdmobRewardVideo>()] {
            if (AdmobRewardVideo* r = part.Get()) {
                r->EndShowing();
                UnMuteAllAudioSources();
            }
        },
        0.05f);
}

// --- app-open ---------------------------------------------------------------------------

void AdmobAppOpen::Initialize()
{
    LoadAd();
    if (IAdService* service = IAdService::Current())
        service->SetAppStateListener([part = GetHandle<AdmobAppOpen>()](bool i_Foreground) {
            // The notifier may call on any thread, so the change is queued and the handle is
            // checked only when the action runs.
            MainThreadDispatcher::Enqueue([part, i_Foreground] {
                if (AdmobAppOpen* a = part.Get()) a->OnAppStateChanged(i_Foreground);
            });
        });
}

void AdmobAppOpen::OnDestroy()
{
    // The service holds a single listener, and an empty function removes it; left in place, it
    // would go on queueing actions for a part that no longer exists.
    if (IAdService* service = IAdService::Current()) service->SetAppStateListener(nullptr);
}

void AdmobAppOpen::LoadAd()
{
    IAdService* service = IAdService::Current();
    if (!service) return;
    service->LoadAppOpen(AndroidPlacementId, [part = GetHandle<AdmobAppOpen>()](std::shared_ptr<IAppOpenAd> i_Ad,
                                                                                std::optional<AdServiceError> i_Error) {
        // A failed load changes nothing in the part and is not retried here; the next attempt is
        // the next call of LoadAd.
        if (i_Error || !i_Ad) return;
        // The answer comes on a service thread, while ad is read on the main thread, so it is
        // stored there.
        MainThreadDispatcher::Enqueue([part, ad = std::move(i_Ad)]() mutable {
            if (AdmobAppOpen* a = part.Get()) a->ad = std::move(ad);
        });
    });
}

void AdmobAppOpen::OnAppStateChanged(bool i_Foreground)
{
    Engine::Log::Info("App State is {}", i_Foreground ? "Foreground" : "Background");
    // The ad is shown on each return to the foreground; going to the background is only logged.
    if (i_Foreground) ShowAppOpen();
}

void AdmobAppOpen::ShowAppOpen()
{
    // With no ad loaded the chance is simply skipped, and isShowingAd keeps a second ad from
    // starting over one already presented.
    if (!ad || isShowingAd) return;
    ad->Show(std::make_shared<AppOpenListener>(GetHandle<AdmobAppOpen>()));
}

// --- network ----------------------------------------------------------------------------

void AdmobMediation::Awake()
{
    // Identifiers are read again when this event fires; ads already requested keep the ones they
    // were created with.
    OnZEPInit.Subscribe(Life(), [this] { GetRemoteValues(); });
}

void AdmobMediation::Start()
{
    // Fills the lists only when they are still empty, so parts that SetRefs collected are not
    // added twice.
    if (RewardedVideos.empty())
        for (AdmobRewardVideo* part : GetGameObject().GetComponents<AdmobRewardVideo>()) RewardedVideos.push_back(part);
    if (Interstitials.empty())
        for (AdmobInterstitial* part : GetGameObject().GetComponents<AdmobInterstitial>()) Interstitials.push_back(part);
}

void AdmobMediation::GetRemoteValues()
{
    const AdsMediationEditor& d = AdsMediationEditor::Instance();
    using Engine::Prefs;
    // A stored preference wins over the built-in default. The keys are the stored names and their
    // spelling varies, so a key changed here would miss its stored value and give the default.
    AdmobInterstitialAdUnitIdAndroidHigh = Prefs::GetString("AndriodInterstitialHigh", d.AdmobInterstitialAdUnitIdAndroidHigh);
    AdmobRewardVideoAdUnitIdAndroidHigh = Prefs::GetString("AndroidRewardedHigh", d.AdmobRewardVideoAdUnitIdAndroidHigh);
    AdmobInterstitialAdUnitIdIOSHigh = Prefs::GetString("IOSInterstitialHigh", d.AdmobInterstitialAdUnitIdIOSHigh);
    AdmobRewardVideoAdUnitIdIOSHigh = Prefs::GetString("IOSRewardedHigh", d.AdmobRewardVideoAdUnitIdIOSHigh);
    AdMobAppIdAndroid = Prefs::GetString("AndriodAppId", d.AdMobAppIdAndroid);
    AdMobAppIdIos = Prefs::GetString("IosAppId", d.AdMobAppIdIos);
    AdmobBannerAdUnitIdAndroid = Prefs::GetString("AndriodBanner", d.AdmobBannerAdUnitIdAndroid);
    AdmobBannerAdUnitIdIOS = Prefs::GetString("IosBanner", d.AdmobBannerAdUnitIdIOS);
    AdmobInterstitialAdUnitIdAndroidLow = Prefs::GetString("AndriodInterstitial", d.AdmobInterstitialAdUnitIdAndroidLow);
    AdmobInterstitialAdUnitIdIOSLow = Prefs::GetString("IosInterstitial", d.AdmobInterstitialAdUnitIdIOSLow);
    AdmobRewardVideoAdUnitIdAndroidLow = Prefs::GetString("AndroidRewarded", d.AdmobRewardVideoAdUnitIdAndroidLow);
    AdmobRewardVideoAdUnitIdIOSLow = Prefs::GetString("IosRewarded", d.AdmobRewardVideoAdUnitIdIOSLow);
}

// Keeps two sets of lists: the admob ones answer the availability questions and get the link back
// to the network, the other two are used to initialise and show.
void AdmobMediation::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    if (!admobBanner) admobBanner = self.GetComponentInChildren<AdmobBanner>(true);
    if (admobInterstitial.empty()) admobInterstitial = self.GetComponentsInChildren<AdmobInterstitial>(true);
    if (admobRewardVideo.empty()) admobRewardVideo = self.GetComponentsInChildren<AdmobRewardVideo>(true);
    // Cleared before filling, so calling SetRefs again does not list a part twice.
    Interstitials.clear();
    for (AdmobInterstitial* part : self.GetComponentsInChildren<AdmobInterstitial>(false)) Interstitials.push_back(part);
    RewardedVideos.clear();
    for (AdmobRewardVideo* part : self.GetComponentsInChildren<AdmobRewardVideo>(false)) RewardedVideos.push_back(part);
    // Without this link a part's AdUnitId returns UnsetAdUnitId.
    if (admobBanner) admobBanner->admobMediation = this;
    for (AdmobInterstitial* part : admobInterstitial) part->admobMediation = this;
    for (AdmobRewardVideo* part : admobRewardVideo) part->admobMediation = this;
}

void AdmobMediation::Init(std::function<void()> i_OnReady)
{
    // Must run before any part makes a request, as the parts take their identifiers from these
    // fields.
    GetRemoteValues();
    OnInitializedCallback.Add(std::move(i_OnReady));
    // The poll starts even when there is no service. In that case nothing below sets IsInit, so
    // each call returns early and i_OnReady is not run.
    InvokeRepeating("WaitForSdkInitializedEvent", 1.0f, 1.0f, [this] { WaitForSdkInitializedEvent(); });
    IAdService* service = IAdService::Current();
    if (!service) {
        Engine::Log::Warning("ads: no advertising service in this run; no ad will load");
        return;
    }
    // The completion comes on a service thread: IsInit is set on the main thread only.
    service->Initialize([self = GetHandle<AdmobMediation>()] {
        MainThreadDispatcher::Enqueue([self] {
            if (AdmobMediation* network = self.Get()) network->SetIsInit(true);
        });
    });
    service->SetiOSAppPauseOnBackground(true);
    service->InitializeAppLovin();
}

// If the service becomes ready between the second and third call, the first two return early and
// the third does the work and cancels the repeat. The parts are initialised before the ready
// callbacks run.
void AdmobMediation::WaitForSdkInitializedEvent()
{
    if (!m_IsInit) return;
    if (admobBanner) admobBanner->Initialize();
    LoadInterstitial();
    LoadRewardedVideo();
    OnInitializedCallback.Raise();
    CancelInvoke("WaitForSdkInitializedEvent");
}

void AdmobMediation::LoadInterstitial()
{
    for (IInterstitial* part : Interstitials) part->Initialize();
}

void AdmobMediation::LoadRewardedVideo()
{
    for (IRewardVideo* part : RewardedVideos) part->Initialize();
}

bool AdmobMediation::IsInterstitialAvailable()
{
    // Stops at the first part that is ready. The parts after it are not asked, so the request that
    // asking can trigger does not happen for them.
    for (AdmobInterstitial* part : admobInterstitial)
        if (part->IsInterstitialAvailable()) return true;
    return false;
}

bool AdmobMediation::IsRewardVideoAvailable()
{
    for (AdmobRewardVideo* part : admobRewardVideo)
        if (part->IsRewardVideoAvailable()) return true;
    return false;
}

void AdmobMediation::ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy)
{
    // The first ready part in list order shows the ad, and a dummy show takes the first part
    // without asking. When none is ready the call ends without a callback.
    for (IInterstitial* part : Interstitials)
        if (i_Dummy || part->IsInterstitialAvailable()) {
            part->ShowInterstitial(i_Events, i_Dummy);
            return;
        }
}

void AdmobMediation::ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy)
{
    // The return matters here: falling through to the end would queue a second close for a request
    // already handed to a part.
    for (IRewardVideo* part : RewardedVideos)
        if (i_Dummy || part->IsRewardVideoAvailable()) {
            part->ShowRewardVideo(i_Events, i_Dummy);
            return;
        }
    // None ready (the manager saw one a moment ago): the request still ends.
    MainThreadDispatcher::Enqueue([events = i_Events] { events.OnClosed(false); });
}

void AdmobMediation::ShowBanner(BannerEvents& i_Events)
{
    // Without a banner part the call does nothing and the events are not raised.
    if (admobBanner) admobBanner->ShowBanner(i_Events);
}

void AdmobMediation::HideBanner()
{
    if (admobBanner) admobBanner->HideBanner();
}

void AdmobMediation::DestroyBanner()
{
    if (admobBanner) admobBanner->DestroyBanner();
}

void AdmobMediation::Consent(bool i_Value)
{
    IAdService* service = IAdService::Current();
    // The value is not kept for later, so consent given before a service is set does not reach it.
    if (!service) return;
    service->SetConsentMetaData("gdpr.consent", i_Value);
    service->SetAppLovinHasUserConsent(i_Value);
}

// Creates one banner and a High and a Low part each for interstitials and rewarded videos, every
// part on its own child object. High is created before Low.
AdmobMediation& AdmobMediation::Build(Engine::GameObject& i_Parent)
{
    Engine::Scene& scene = i_Parent.GetScene();
    Engine::GameObject& object = scene.CreateObject("AdmobMediation", &i_Parent.GetTransform());
    AdmobMediation& network = object.AddComponent<AdmobMediation>();
    scene.CreateObject("AdmobBanner", &object.GetTransform()).AddComponent<AdmobBanner>();
    scene.CreateObject("AdmobInterstitialHigh", &object.GetTransform()).AddComponent<AdmobInterstitial>().interstitialPlacement =
        InterstitialPlacement::InterstitialHigh;
    scene.CreateObject("AdmobInterstitialLow", &object.GetTransform()).AddComponent<AdmobInterstitial>();
    scene.CreateObject("AdmobRewardVideoHigh", &object.GetTransform()).AddComponent<AdmobRewardVideo>().rewardedPlacement =
        RewardedPlacement::RewardedHigh;
    scene.CreateObject("AdmobRewardVideoLow", &object.GetTransform()).AddComponent<AdmobRewardVideo>();
    // Has to follow the creation of the children, since it searches them to fill the lists and
    // link the parts.
    network.SetRefs();
    return network;
}

} // namespace BrindleKit
