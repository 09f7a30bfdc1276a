// The video interstitial: caching, preparing, showing, the end panel, close.
#include "crosspromo/VideoInterstitial.h"

#include "crosspromo/CreativeReport.h"
#include "crosspromo/SetNativeVideo.h"
#include "crosspromo/ZEP_Ads.h"
#include "crosspromo/ZEP_Settings.h"

#include "framework/core/Managers.h"
#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>

using ZEP::AdStatus;
using ZEP::Ad_Details_Loaded;
using ZEP::CreativeType;

// Takes one creative at a time through a cycle: ask the catalogue, prepare the video while hidden,
// show it on request, offer the end panel, close and ask again. CasheVideoInterstitial, OnAdCashed
// and InitVideoInterstitial fill ad_ and ready the player. ShowVideoInterstitial then starts
// Playback, and the video's end or an error while showing leads to OnLoopPointReached. CloseAd
// drops ad_ and restarts the cycle. The canvas group's opacity is the record of whether the screen
// is showing.
bool VideoInterstitial::IsVisible() const
{
    return canvasGroup && canvasGroup->Alpha() == 1.0f;
}

void VideoInterstitial::Start()
{
    if (auto* ads = BrindleKit::AdsManager::Existing()) ads->VideoInterstitial = this;
    if (btnInstall) btnInstall->OnClick.Subscribe(Life(), [this] { OpenLink(); });
    if (btnClose) btnClose->OnClick.Subscribe(Life(), [this] { CloseAd(); });
    if (videoPlayer) videoPlayer->errorReceived.Subscribe(Life(), [this](Engine::VideoPlayer&, const std::string& i_Why) { OnVideoError(i_Why); });
    Invoke("CasheVideoInterstitial", FirstCacheDelay, [this] { CasheVideoInterstitial(); });
}

void VideoInterstitial::OnDestroy()
{
    Singleton::OnDestroy();
    // Cleared only while it still points here, so another screen's registration survives this
    // one's end.
    if (auto* ads = BrindleKit::AdsManager::Existing(); ads && ads->VideoInterstitial == this) ads->VideoInterstitial = nullptr;
    // Gives sound and haptics back when the screen is destroyed in the middle of a showing;
    // otherwise it does nothing.
    Silence(false);
    DropPicture();
}

void VideoInterstitial::CasheVideoInterstitial()
{
    ::ZEP_Ads* side = ::ZEP_Ads::Existing();
    const ZEP::ZEP_Settings* catalogue = side ? side->ZEP_Settings_instance.Get() : nullptr;
    // A catalogue still on its way answers nothing: asked again later, not never.
    if (!catalogue || !catalogue->CanAdsShow()) {
        Invoke("CasheVideoInterstitial", RetryDelay, [this] { CasheVideoInterstitial(); });
        return;
    }
    // The handle lets an answer arrive after the screen is gone without touching it.
    side->GetAdDetails(CreativeType::VideoInterstitial, [self = GetHandle<VideoInterstitial>()](Ad_Details_Loaded i_Ad) {
        if (VideoInterstitial* screen = self.Get()) screen->OnAdCashed(std::move(i_Ad));
    });
}

void VideoInterstitial::OnAdCashed(Ad_Details_Loaded i_Ad)
{
    if (i_Ad.adStatus == AdStatus::Loaded) InitVideoInterstitial(std::move(i_Ad));
    else if (i_Ad.adStatus == AdStatus::FailedToLoad) Invoke("CasheVideoInterstitial", RetryDelay, [this] { CasheVideoInterstitial(); });
}

void VideoInterstitial::InitVideoInterstitial(Ad_Details_Loaded i_Ad)
{
    // Leaves the creative and the player of the current showing untouched; CloseAd asks for
    // another one anyway.
    if (IsVisible()) {
        Engine::Log::Info("ZEP: a video interstitial arrived while one is showing; it is not used");
        return;
    }
    screenName = Engine::SceneManager::ActiveSceneName();
    // The previous sprite is removed before its key is overwritten, since the key is the only way
    // this class can remove it.
    DropPicture();
    // Without a texture the key stays empty, and Update then keeps the loading picture off.
    if (i_Ad.texture) {
        m_PictureKey = Engine::RuntimeSprites::NewKey("interstitial-icon");
        Engine::RuntimeSprites::Set(m_PictureKey, i_Ad.texture);
    }
    for (Engine::Image* image : {imgLoading, imgAD, imgIcon})
        if (image) image->SetSprite(m_PictureKey);
    if (txtTitle) txtTitle->SetText(i_Ad.label);
    // CloseAd may already have returned the animator to loading, in which case no second trigger
    // is sent.
    if (anim && !InLoading()) SetTrigger("StartLoading");
    // The label and texture are read before this move; from here on the creative is read through
    // ad_.
    ad_ = std::move(i_Ad);
    if (!videoPlayer) return;
    videoPlayer->Stop();
    videoPlayer->url = ad_->videoURL;
    videoPlayer->Prepare();
}

void VideoInterstitial::ShowVideoInterstitial()
{
    // Holding a creative is not enough: ad_ is set before the video has finished preparing, so the
    // player is asked separately.
    if (ad_ && isShowFstTime && videoPlayer && videoPlayer->IsPrepared() && !IsVisible()) {
        // The banner and the sound go before the screen appears; CloseAd reverses both.
        if (auto* ads = BrindleKit::AdsManager::Existing()) ads->DestroyBanner();
        Silence(true);
        SetVisible(true);
        const std::string category = ZEP::CreativeReport::Campaign(*ad_);
        ZEP::CreativeReport::LogEvent(category, "Show", ZEP::CreativeReport::LabelName(*ad_));
        ZEP::CreativeReport::Impression(*ad_, ad_->appURL, screenName, ZEP::ToString(ad_->creativeType));
        StartRoutine(Playback());
    }
    // Set even when nothing was shown. The first request finds it false and shows nothing; the
    // second can show if a video is prepared by then.
    isShowFstTime = true;
}

Engine::Routine VideoInterstitial::Playback()
{
    SetTrigger("EndLoading");
    co_await Engine::WaitForSecondsRealtime(PlaybackDelay);
    // The screen may have been hidden during the wait, and the video must not start behind it.
    if (!videoPlayer || !IsVisible()) co_return;
    // Watched before the video starts: a clip shorter than the wait still ends the showing.
    videoPlayer->loopPointReached.Unsubscribe(m_LoopSubscription);
    // The id is kept so that OnLoopPointReached and CloseAd can end the subscription.
    m_LoopSubscription = videoPlayer->loopPointReached.Subscribe(Life(), [this](Engine::VideoPlayer&) { OnLoopPointReached(); });
    videoPlayer->Play();
}

// The bar is the current frame over the frame count: frame 45 of 180 fills it to 0.25. A negative
// frame counts as 0, and a frame count of 0 skips the division.
void VideoInterstitial::Update()
{
    // The progress bar while the video plays, and only then.
    if (IsVisible() && videoPlayer && loadingBar && videoPlayer->FrameCount() > 0 && videoPlayer->IsPlaying())
        loadingBar->SetFillAmount(static_cast<float>(std::max<std::int64_t>(0, videoPlayer->Frame())) /
                                  static_cast<float>(videoPlayer->FrameCount()));
    // The test of anim comes first because InLoading uses it unchecked.
    const bool loading = anim && InLoading();
    if (imgLoading) imgLoading->GetGameObject().SetActive(loading && !m_PictureKey.empty());
}

bool VideoInterstitial::InLoading() const
{
    // Keeping the shared pointer holds the old controller alive, so a new one cannot turn up at
    // the same address and pass for it.
    if (anim->Controller() != m_LoadingIn) {
        m_LoadingIn = anim->Controller();
        m_LoadingState = anim->StateId("Loading");
    }
    // A negative index counts as not loading.
    return m_LoadingState >= 0 && anim->IsInState(m_LoadingState);
}

void VideoInterstitial::OnLoopPointReached()
{
    // Unsubscribed at the first end, so one showing brings up the panel once even if the player
    // signals again.
    if (videoPlayer) videoPlayer->loopPointReached.Unsubscribe(m_LoopSubscription);
    m_LoopSubscription = 0;
    // The last Update may have left the bar short of full.
    if (loadingBar) loadingBar->SetFillAmount(1.0f);
    SetTrigger("EnablePanel");
    if (popUp) popUp->SetActive(true);
}

void VideoInterstitial::OnVideoError(const std::string& i_Why)
{
    Engine::Log::Warning("ZEP: the video interstitial's video failed: {}", i_Why);
    if (IsVisible()) {
        // The player must still be able to leave: straight to the end panel.
        OnLoopPointReached();
        return;
    }
    // A creative that cannot play is no creative: the next one is asked for.
    ad_.reset();
    // Leaves the loading state; InitVideoInterstitial enters it again with the next creative.
    SetTrigger("EndLoading");
    Invoke("CasheVideoInterstitial", RetryDelay, [this] { CasheVideoInterstitial(); });
}

void VideoInterstitial::OpenLink()
{
    // No creative is held after a close or a failed video. A click keeps ad_, so the screen stays
    // up until it is closed.
    if (!ad_) return;
    ZEP::CreativeReport::Click(*ad_, ad_->appURL, screenName, Life());
    ZEP::CreativeReport::LogEvent(ZEP::CreativeReport::Campaign(*ad_), "Click", ZEP::CreativeReport::LabelName(*ad_));
}

void VideoInterstitial::CloseAd()
{
    Silence(false);
    if (videoPlayer) {
        videoPlayer->Stop();
        videoPlayer->ReleaseTexture();
        videoPlayer->loopPointReached.Unsubscribe(m_LoopSubscription);
    }
    m_LoopSubscription = 0;
    // Ends a Playback still waiting out its delay, so it cannot carry over into a later showing.
    StopAllRoutines();
    if (popUp) popUp->SetActive(false);
    // Must come before the request below: InitVideoInterstitial turns away a creative that arrives
    // while the screen is visible.
    SetVisible(false);
    if (loadingBar) loadingBar->SetFillAmount(0.0f);
    if (auto* ads = BrindleKit::AdsManager::Existing()) ads->ShowBanner(nullptr, "None");
    // Back to loading, ready for the EndLoading trigger of the next showing.
    SetTrigger("StartLoading");
    // Shown once: the next showing needs the next creative.
    ad_.reset();
    CasheVideoInterstitial();
}

void VideoInterstitial::SetVisible(bool i_Visible)
{
    ZEP::ShowScreen(canvasGroup, i_Visible);
}

void VideoInterstitial::Silence(bool i_Silent)
{
    // Acts only on a change. CloseAd followed by OnDestroy restores once, so the second call
    // cannot switch on sound or haptics that something else has since turned off.
    if (m_Silenced == i_Silent) return;
    m_Silenced = i_Silent;
    // Run-time only: the player's stored sound and vibration switches are never written.
    if (auto* sound = BrindleKit::SoundManager::Existing()) sound->SetRunTimeMute(i_Silent);
    if (auto* managers = BrindleKit::Managers::Existing()) managers->IsHapticEnabled = !i_Silent;
}

void VideoInterstitial::SetTrigger(const char* i_Trigger)
{
    if (anim) anim->SetTrigger(i_Trigger);
}

// An empty key means no sprite is registered, which makes repeated calls harmless.
void VideoInterstitial::DropPicture()
{
    if (!m_PictureKey.empty()) Engine::RuntimeSprites::Remove(m_PictureKey);
    m_PictureKey.clear();
}

VideoInterstitial* VideoInterstitial::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("ZEP: the video interstitial '{}' could not be built; no cross-promotion fallback", i_Resource);
        return nullptr;
    }
    Engine::GameObject* panel = Engine::UiLayout::FindObject(*root, "Panel");
    // The panel is required because it carries the canvas group and the animator; the other parts
    // may be absent and are tested where they are used.
    if (!panel) {
        Engine::Log::Error("ZEP: the video interstitial '{}' has no \"Panel\"; no cross-promotion fallback", i_Resource);
        // The root already exists in the scene, so it is destroyed rather than left behind without
        // its screen component.
        i_Scene.Destroy(*root);
        return nullptr;
    }
    VideoInterstitial& screen = root->AddComponent<VideoInterstitial>();
    screen.canvasGroup = &panel->AddComponent<Engine::CanvasGroup>();
    screen.anim = &panel->AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/CreativeScreen.json"));
    screen.videoPlayer = &root->AddComponent<Engine::VideoPlayer>();
    screen.popUp = Engine::UiLayout::FindObject(*panel, "popUp");
    screen.viewScreen = Engine::UiLayout::FindElement<Engine::Image>(*panel, "viewScreen");
    screen.loadingBar = Engine::UiLayout::FindElement<Engine::Image>(*panel, "loadingBar");
    screen.imgLoading = Engine::UiLayout::FindElement<Engine::Image>(*panel, "imgLoading");
    screen.imgAD = Engine::UiLayout::FindElement<Engine::Image>(*panel, "imgAD");
    screen.imgIcon = Engine::UiLayout::FindElement<Engine::Image>(*panel, "imgIcon");
    screen.txtTitle = Engine::UiLayout::FindElement<Engine::Text>(*panel, "txtTitle");
    screen.btnInstall = Engine::UiLayout::FindElement<Engine::Button>(*panel, "btnInstall");
    screen.btnClose = Engine::UiLayout::FindElement<Engine::Button>(*panel, "btnClose");
    if (screen.viewScreen) ZEP::SetNativeVideo::Attach(*screen.viewScreen, *screen.videoPlayer);
    if (screen.popUp) screen.popUp->SetActive(false);
    // Hidden through the canvas group and not by deactivating the object, so the component can go
    // on caching while out of sight.
    screen.SetVisible(false);
    return &screen;
}
