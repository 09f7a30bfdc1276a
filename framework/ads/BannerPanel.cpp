// Banner height, the banner tracker and the background strip.
#include "framework/ads/BannerPanel.h"

#include "framework/ads/AdsManager.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace BrindleKit {

// Derives the banner's height from the screen's density; BannerHelpManager turns it into canvas
// units, and AdsBannerBgPanel sizes its background strip with it. At 320 dots per inch the density
// is 2, so a screen 1920 pixels high exceeds 720 * 2 = 1440 and gets 90 units, or 180 pixels; at
// exactly 1440 it gets 50 units, or 100 pixels. The helper follows the ads manager's events by
// itself, while the panel relies on calls to OnBannerShown and OnBannerHidden and then watches the
// screen size in Update.
int BannerHeightPixels(float i_Dpi, int i_ScreenHeight)
{
    const float density = i_Dpi > 0.0f ? i_Dpi / 160.0f : 1.0f;
    const float height = static_cast<float>(i_ScreenHeight);
    const float units = height <= 400.0f * density ? 32.0f : height <= 720.0f * density ? 50.0f : 90.0f;
    return static_cast<int>(std::lround(density * units));
}

void BannerHelpManager::OnEnable()
{
    m_Shown = AdsManager::OnBannerShown.Subscribe(Life(), [this] { m_IsHaveBanner = true; });
    m_Hidden = AdsManager::OnBannerHidden.Subscribe(Life(), [this] { m_IsHaveBanner = false; });
}

void BannerHelpManager::OnDisable()
{
    AdsManager::OnBannerShown.Unsubscribe(m_Shown);
    AdsManager::OnBannerHidden.Unsubscribe(m_Hidden);
    m_Shown = m_Hidden = 0;
}

float BannerHelpManager::GetBannerSize(const Engine::RectTransform& i_CanvasRect) const
{
    if (!m_IsHaveBanner) return 0.0f;
    const float pixels = static_cast<float>(BannerHeightPixels(Engine::Application::ScreenDpi(), Engine::Application::ScreenHeight()));
    const float scale = i_CanvasRect.GetTransform().LocalScale().y;
    // 180 pixels at a vertical scale of 1.5 make 120 canvas units.
    return scale != 0.0f ? pixels / scale : pixels;
}

void AdsBannerBgPanel::Awake()
{
    // References set beforehand are kept; only empty ones are searched for. The image comes first
    // because the rectangle is taken from its object.
    if (!BannerBgPanelImage) BannerBgPanelImage = GetGameObject().GetComponentInChildren<Engine::Image>(true);
    if (!m_RectTransform && BannerBgPanelImage) m_RectTransform = BannerBgPanelImage->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!m_AdsCanvas) m_AdsCanvas = GetGameObject().GetComponentInParent<Engine::Canvas>();
    if (BannerBgPanelImage) BannerBgPanelImage->SetEnabled(false);
    m_RemoteSubscription = RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Subscribe(
        Life(), [this](bool i_Updated) { onFirebaseRemotConfigUpdated(i_Updated); });
}

void AdsBannerBgPanel::OnDestroy() { RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Unsubscribe(m_RemoteSubscription); }

void AdsBannerBgPanel::Resize()
{
    if (BannerBgPanelImage) BannerBgPanelImage->SetEnabled(true);
    if (m_RectTransform) {
        // Only the height is replaced; the width stays as the layout set it.
        glm::vec2 size = m_RectTransform->SizeDelta();
        size.y = static_cast<float>(BannerHeightPixels(Engine::Application::ScreenDpi(), Engine::Application::ScreenHeight()));
        m_RectTransform->SetSizeDelta(size);
        m_SizeDeltaDummy = size;
    }
    // Raised last, so listeners that ask for the height see the new size.
    StateUpdatedListeners.Raise(*this);
}

void AdsBannerBgPanel::OnBannerShown(const std::string&)
{
    m_IsBannerShown = true;
    Resize();
}

void AdsBannerBgPanel::OnBannerHidden(const std::string&)
{
    m_IsBannerShown = false;
    if (BannerBgPanelImage) BannerBgPanelImage->SetEnabled(false);
    StateUpdatedListeners.Raise(*this);
}

void AdsBannerBgPanel::Update()
{
    const int width = Engine::Application::ScreenWidth(), height = Engine::Application::ScreenHeight();
    // The stored size starts at 0 by 0, so the first update with a real screen size also passes
    // this check.
    if (width == m_OldWidth && height == m_Oldheight) return;
    m_OldWidth = width;
    m_Oldheight = height;
    // A turn of the phone or a new window size: the strip follows.
    if (m_IsBannerShown) Resize();
}

Engine::Canvas* AdsBannerBgPanel::MainCanvas() const
{
    // The first choice is kept, so canvases added later are not considered.
    if (m_MainCanvasCache) return m_MainCanvasCache;
    // The game's main canvas: the first one that is not the ads' own.
    for (Engine::Canvas* canvas : GetScene().FindObjectsOfType<Engine::Canvas>())
        if (canvas != m_AdsCanvas) return m_MainCanvasCache = canvas;
    return m_MainCanvasCache = m_AdsCanvas;
}

// Converts by the ratio of the canvas heights: with a main canvas of 1080, an ads canvas of 2160
// and a strip of 180, the result is 1080 / 2160 * 180 = 90.
float AdsBannerBgPanel::GetHeight(Engine::Canvas* i_MainCanvas) const
{
    if (!i_MainCanvas || !m_AdsCanvas || !m_RectTransform || !GetGameObject().ActiveInHierarchy()) return 0.0f;
    const auto* mainRect = i_MainCanvas->GetGameObject().GetComponent<Engine::RectTransform>();
    const auto* adsRect = m_AdsCanvas->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!mainRect || !adsRect) return 0.0f;
    const float adsHeight = adsRect->LocalRect().Height();
    if (adsHeight <= 0.0f) return 0.0f;
    return mainRect->LocalRect().Height() / adsHeight * m_RectTransform->LocalRect().Height();
}

} // namespace BrindleKit
