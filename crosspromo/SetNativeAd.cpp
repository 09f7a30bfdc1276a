// The native video box.
#include "crosspromo/SetNativeAd.h"

#include "crosspromo/CreativeReport.h"
#include "crosspromo/SetNativeVideo.h"
#include "crosspromo/ZEP_Ads.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/video/VideoPlayer.h"

namespace BrindleKit {
using ZEP::Ad_Details_Loaded;

// Runs one repeating cycle: ask for a creative, fetch its video to a local file, prepare it, play
// it and report the showing. Start, OnEnable and OpenLink all enter through Request; the answer
// lands in OnAdCached_, which starts ShowRoutine once the file is there. ad_, productLink and
// screenName carry the creative from its answer to the reports. Disabling the box drops a pending
// fetch answer and hides the holder, and the next enabling asks afresh.
void SetNativeAd::Start()
{
    if (installButton) installButton->OnClick.Subscribe(Life(), [this] { OpenLink(); });
    m_Started = true;
    Request();
}

void SetNativeAd::OnEnable()
{
    // The first activation asks from Start, once the buttons are bound.
    if (m_Started) Request();
}

void SetNativeAd::OnDisable()
{
    // Disabled also when the world is torn down, when the client may be gone.
    m_Stream.Forget();
    if (videoPlayer) videoPlayer->Stop();
    if (adHolder) adHolder->SetActive(false);
}

void SetNativeAd::Request()
{
    screenName = Engine::SceneManager::ActiveSceneName();
    if (videoPlayer) videoPlayer->skipOnDrop = false;
    if (::ZEP_Ads* side = ::ZEP_Ads::Existing()) zep_Ads = side->GetHandle<::ZEP_Ads>();
    if (adHolder) adHolder->SetActive(false);
    // With no ZEP_Ads the box simply stays hidden. The callback holds a handle instead of this, so
    // an answer that outlives the box is dropped.
    if (::ZEP_Ads* side = zep_Ads.Get())
        side->GetAdDetails(ZEP::CreativeType::VideoNative, [self = GetHandle<SetNativeAd>()](Ad_Details_Loaded i_Ad) {
            if (SetNativeAd* box = self.Get()) box->OnAdCached_(std::move(i_Ad));
        });
}

void SetNativeAd::OnAdCached_(Ad_Details_Loaded i_Ad)
{
    // An answer reaching a disabled box is discarded; OnEnable asks for a new one.
    if (i_Ad.adStatus != ZEP::AdStatus::Loaded || !IsActiveAndEnabled()) return;
    ad_ = std::move(i_Ad);
    // The old picture is released here so that it cannot appear under the new creative's title.
    if (videoPlayer) {
        videoPlayer->Stop();
        videoPlayer->ReleaseTexture();
    }
    if (productLable) productLable->SetText(ad_->label);
    productLink = ad_->appURL;
    ::ZEP_Ads* side = zep_Ads.Get();
    m_Stream.Fetch(side ? side->Http() : nullptr, ad_->videoURL, Life(), [this](bool i_Ok, const std::string& i_Path) {
        // A video that cannot be fetched leaves the box hidden.
        if (!i_Ok || !videoPlayer) return;
        videoPlayer->url = i_Path;
        StartRoutine(ShowRoutine());
    });
}

Engine::Routine SetNativeAd::ShowRoutine()
{
    videoPlayer->Prepare();
    // A prepare that fails or times out reports an error and never gets here.
    co_await Engine::WaitUntil([this] { return !videoPlayer || videoPlayer->IsPrepared(); });
    // Counted in real time, so a paused or slowed game does not stretch the half second.
    co_await Engine::WaitForSecondsRealtime(ShowDelay);
    // Both are tested again because they may have changed during the waits.
    if (!videoPlayer || !ad_) co_return;
    videoPlayer->Play();
    if (adHolder) adHolder->SetActive(true);
    // Reported when the player can see it, not when it was asked for.
    const std::string category = ZEP::CreativeReport::Campaign(*ad_);
    ZEP::CreativeReport::LogEvent(category, "Show", ZEP::CreativeReport::LabelName(*ad_));
    ZEP::CreativeReport::Impression(*ad_, productLink, screenName, ZEP::ToString(ad_->creativeType));
}

void SetNativeAd::OpenLink()
{
    if (!ad_) return;
    ZEP::CreativeReport::Click(*ad_, productLink, screenName, Life());
    ZEP::CreativeReport::LogEvent(ZEP::CreativeReport::Campaign(*ad_), "Click", ZEP::CreativeReport::LabelName(*ad_));
    if (adHolder) adHolder->SetActive(false);
    if (videoPlayer) videoPlayer->Stop();
    // Ends a ShowRoutine still in its waits; it would otherwise bring back the holder that was
    // just hidden.
    StopAllRoutines();
    Request();
}

SetNativeAd* SetNativeAd::Build(Engine::Transform& i_Parent, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Parent, i_Resource);
    if (!root) {
        Engine::Log::Warning("ZEP: the native box '{}' could not be built", i_Resource);
        return nullptr;
    }
    SetNativeAd& box = root->AddComponent<SetNativeAd>();
    box.videoPlayer = &root->AddComponent<Engine::VideoPlayer>();
    // The clip repeats until the box is disabled, install is pressed or another creative arrives.
    box.videoPlayer->isLooping = true;
    box.adHolder = Engine::UiLayout::FindObject(*root, "adHolder");
    box.productLable = Engine::UiLayout::FindElement<Engine::Text>(*root, "productLable");
    box.viewScreen = Engine::UiLayout::FindElement<Engine::Image>(*root, "viewScreen");
    box.installButton = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnInstall");
    if (box.viewScreen) ZEP::SetNativeVideo::Attach(*box.viewScreen, *box.videoPlayer);
    // Hidden from the start; ShowRoutine reveals it after starting the video.
    if (box.adHolder) box.adHolder->SetActive(false);
    return &box;
}

} // namespace BrindleKit
