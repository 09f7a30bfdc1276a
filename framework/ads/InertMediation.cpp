// The MAX and ironSource networks.
#include "framework/ads/InertMediation.h"

#include "framework/ads/AdsManager.h"
#include "framework/ads/AudioSilencer.h"
#include "framework/ads/MainThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace BrindleKit {
namespace {
// Turns interstitial and rewarded-video notifications into queued main-thread tasks that inform
// the part's events holder and mute or restore the scene's audio. A task carries a handle, so a
// part destroyed before its turn is skipped. Simulated outcomes run at once, without the queue,
// and first create a holder tied to the global events if none is set. InertMediation looks up its
// three parts and passes calls on, ignoring those whose part is missing.
template <class Part, class Fn> void OnMain(Part& i_Part, Fn i_Fn)
{
    MainThreadDispatcher::Enqueue([part = i_Part.template GetHandle<Part>(), fn = std::move(i_Fn)]() mutable {
        if (Part* p = part.Get()) fn(*p);
    });
}
} // namespace

void InertBanner::SimulateFailedBannerLoad()
{
    // A failure can be simulated before a holder exists; the new one is wired to the global events
    // so that listeners there hear it.
    if (!m_Events) {
        m_Events.emplace();
        m_Events->InjectCallBacks(AdsManagerBase::BannerEventsGlobal, true);
    }
    m_Events->OnFailed(IAdNetworkError(100, "[Please Set]"));
}

void InertInterstitial::EnsureHolder()
{
    // An existing holder is kept, so the global callbacks are not injected a second time.
    if (m_Events) return;
    m_Events.emplace();
    m_Events->InjectCallBacks(AdsManagerBase::InterstitialEventsGlobal, true);
}

void InertInterstitial::SimulateShownSuccessAndClose()
{
    EnsureHolder();
    m_Events->OnShownSuccess();
    m_Events->OnClosed();
}

void InertInterstitial::OnAdDisplayed()
{
    OnMain(*this, [](InertInterstitial& i) {
        MuteAllAudioSources();
        if (i.m_Events) i.m_Events->OnShownSuccess();
    });
}

void InertInterstitial::OnAdDismissed()
{
    OnMain(*this, [](InertInterstitial& i) {
        // Close handlers run while the sources are still muted; the sound returns after them.
        if (i.m_Events) i.m_Events->OnClosed();
        UnMuteAllAudioSources();
    });
}

void InertInterstitial::OnAdFailedToDisplay(int i_Code, const std::string& i_Description)
{
    OnMain(*this, [i_Code, i_Description](InertInterstitial& i) {
        if (i.m_Events) i.m_Events->OnShownFailed(IAdNetworkError(i_Code, i_Description));
        // If nothing was muted before the failure, the remembered list is empty and this does
        // nothing.
        UnMuteAllAudioSources();
    });
}

void InertRewardVideo::EnsureHolder()
{
    if (m_Events) return;
    m_Events.emplace();
    m_Events->InjectCallBacks(AdsManagerBase::RewardVideoEventsGlobal, true);
}

void InertRewardVideo::OnAdDisplayed()
{
    OnMain(*this, [](InertRewardVideo& r) {
        MuteAllAudioSources();
        if (r.m_Events) r.m_Events->OnOpened();
    });
}

void InertRewardVideo::OnAdRewarded()
{
    OnMain(*this, [](InertRewardVideo& r) {
        // Kept until the dismissal, which passes it to OnClosed.
        r.m_IsSuccess = true;
        if (r.m_Events) r.m_Events->OnSuccess();
    });
}

void InertRewardVideo::OnAdDismissed()
{
    // The reward notification may trail the dismissal a little.
    MainThreadDispatcher::Enqueue(
        [part = GetHandle<InertRewardVideo>()] {
            // The success flag is read here, after the delay, so a reward that arrives shortly
            // after the dismissal still counts.
            InertRewardVideo* r = part.Get();
            if (!r) return;
            const bool success = r->m_IsSuccess;
            // Cleared before the handlers run, so a showing started from one of them does not
            // inherit this reward.
            r->m_IsSuccess = false;
            if (r->m_Events) r->m_Events->OnClosed(success);
            UnMuteAllAudioSources();
        },
        0.05f);
}

void InertRewardVideo::OnAdFailedToDisplay(int i_Code, const std::string& i_Description)
{
    OnMain(*this, [i_Code, i_Description](InertRewardVideo& r) {
        r.m_IsSuccess = false;
        if (r.m_Events) {
            r.m_Events->OnFailed(IAdNetworkError(i_Code, i_Description));
            // The showing ends here: whoever waits for its close hears it.
            r.m_Events->OnClosed(false);
        }
        UnMuteAllAudioSources();
    });
}

// Fills only empty references, so parts assigned beforehand are kept.
void InertMediation::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    if (!BannerPart) BannerPart = self.GetComponentInChildren<InertBanner>(true);
    if (!InterstitialPart) InterstitialPart = self.GetComponentInChildren<InertInterstitial>(true);
    if (!RewardVideoPart) RewardVideoPart = self.GetComponentInChildren<InertRewardVideo>(true);
}

void InertMediation::ShowBanner(BannerEvents& i_Events)
{
    if (BannerPart) BannerPart->ShowBanner(i_Events);
}
void InertMediation::ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy)
{
    if (InterstitialPart) InterstitialPart->ShowInterstitial(i_Events, i_Dummy);
}
void InertMediation::ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy)
{
    if (RewardVideoPart) RewardVideoPart->ShowRewardVideo(i_Events, i_Dummy);
}
void InertMediation::HideBanner()
{
    if (BannerPart) BannerPart->HideBanner();
}
void InertMediation::DestroyBanner()
{
    if (BannerPart) BannerPart->DestroyBanner();
}
void InertMediation::LoadInterstitial()
{
    if (InterstitialPart) InterstitialPart->LoadInterstitial();
}
// The request ends in the log; the rewarded-video part is not called.
void InertMediation::LoadRewardedVideo() { Engine::Log::Error("ads: this network cannot load rewarded videos (not implemented)"); }

} // namespace BrindleKit
