// The cross-promotion video interstitial: a full-screen video of one of the studio's
// games, shown by the ads manager when no network interstitial is loaded. It caches one
// creative at a time from the catalogue, prepares its video, and on showing plays it
// with a progress bar, then offers install and close.
#pragma once

#include "crosspromo/ZEP_Types.h"

#include "framework/ads/AdsManager.h"
#include "framework/core/Singleton.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class AnimatorController;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Scene;
class Text;
class VideoPlayer;
} // namespace Engine

class VideoInterstitial : public BrindleKit::Singleton<VideoInterstitial>, public BrindleKit::IVideoInterstitial {
public:
    static constexpr const char* LayoutResource = "ui/video_interstitial.json";
    // Seconds (game time) from the start to the first request, and from a failed one to the next.
    static constexpr float FirstCacheDelay = 10.0f;
    static constexpr float RetryDelay = 5.0f;
    // Seconds (real time) from the end of loading to the video, and from the video to its end watch.
    static constexpr float PlaybackDelay = 1.0f;

    Engine::Animator* anim = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::VideoPlayer* videoPlayer = nullptr;
    // The end panel with the install and close buttons.
    Engine::GameObject* popUp = nullptr;
    Engine::Image* viewScreen = nullptr;
    // Filled image, 0..1.
    Engine::Image* loadingBar = nullptr;
    Engine::Image* imgLoading = nullptr;
    Engine::Image* imgAD = nullptr;
    Engine::Image* imgIcon = nullptr;
    Engine::Text* txtTitle = nullptr;
    Engine::Button* btnInstall = nullptr;
    Engine::Button* btnClose = nullptr;
    // The active scene's name when the creative was prepared.
    std::string screenName;
    std::optional<ZEP::Ad_Details_Loaded> ad_;
    // Set after the first show request of the session: that one never shows.
    bool isShowFstTime = false;

    // Shows the prepared creative when one is held, the player has it prepared and this
    // is not the session's first request; otherwise nothing, and no callback.
    void ShowVideoInterstitial() override;
    // Install button: attribution click (its answer opens the store), then the event.
    void OpenLink();
    // Close button: sound and haptics back, video stopped, screen hidden, banner back,
    // the next creative asked for.
    void CloseAd();
    // Asks the catalogue for the next video-interstitial creative; while the catalogue is
    // not complete yet, asks again RetryDelay later.
    void CasheVideoInterstitial();
    // The catalogue's answer.
    void OnAdCashed(ZEP::Ad_Details_Loaded i_Ad);

    // Shown: group opacity exactly 1.
    bool IsVisible() const;

    // The screen from its layout on a canvas of its own, hidden, with its video player;
    // null with a log line when the layout is refused.
    static VideoInterstitial* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitVideoInterstitial(ZEP::Ad_Details_Loaded i_Ad);
    Engine::Routine Playback();
    void OnLoopPointReached();
    void OnVideoError(const std::string& i_Why);
    void SetVisible(bool i_Visible);
    void Silence(bool i_Silent);
    void SetTrigger(const char* i_Trigger);
    void DropPicture();
    // Whether the animator is in its "Loading" state (asked every frame).
    bool InLoading() const;

    Engine::SubscriptionId m_LoopSubscription = 0;
    std::string m_PictureKey;
    bool m_Silenced = false;
    // The "Loading" state's index in the controller it was looked up in: compared by
    // index, not by name, and looked up again when the controller changes.
    mutable std::shared_ptr<const Engine::AnimatorController> m_LoadingIn;
    mutable int m_LoadingState = -1;
};
