// The banner's height and the strip that keeps a layout clear of it.
#pragma once

#include "framework/core/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class Canvas;
class Image;
class RectTransform;
} // namespace Engine

namespace BrindleKit {

// The height in pixels of an adaptive banner on a screen of i_ScreenHeight pixels at
// i_Dpi dots per inch: 32, 50 or 90 density units by the height in density units. A
// dots-per-inch figure of 0 or less (unknown) counts as 160, one pixel per unit.
int BannerHeightPixels(float i_Dpi, int i_ScreenHeight);

// Whether a banner is up, and its height in a canvas's units.
class BannerHelpManager : public Singleton<BannerHelpManager> {
public:
    bool HasBanner() const { return m_IsHaveBanner; }
    // 0 with no banner; otherwise the banner's pixels over the rectangle's vertical
    // scale (a scale of 0 counts as 1).
    float GetBannerSize(const Engine::RectTransform& i_CanvasRect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_IsHaveBanner = false;
    Engine::SubscriptionId m_Shown = 0;
    Engine::SubscriptionId m_Hidden = 0;
};

class AdsBannerBgPanel : public Engine::Component {
public:
    Engine::Image* BannerBgPanelImage = nullptr;
    Engine::RectTransform* m_RectTransform = nullptr;
    Engine::Canvas* m_AdsCanvas = nullptr;

    // Raised after every change of the strip.
    static inline Engine::Event<AdsBannerBgPanel&> StateUpdatedListeners;

    // Shaped like the banner callbacks, for a layout to connect as it needs.
    void OnBannerShown(const std::string& i_Placement);
    void OnBannerHidden(const std::string& i_Placement);
    bool IsBannerShown() const { return m_IsBannerShown; }
    // The strip's height in the main canvas's units; 0 when a canvas or the strip is
    // missing, a canvas has no height, or the panel is not active.
    float GetHeight(Engine::Canvas* i_MainCanvas) const;
    float GetHeight() const { return GetHeight(MainCanvas()); }
    float MainHeight() const { return GetHeight(); }
    void UpdateBannerBgPanelImage() {}
    void onFirebaseRemotConfigUpdated(bool) {}

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Canvas* MainCanvas() const;
    void Resize();

    mutable Engine::Canvas* m_MainCanvasCache = nullptr;
    int m_OldWidth = 0;
    int m_Oldheight = 0;
    bool m_IsBannerShown = false;
    glm::vec2 m_SizeDeltaDummy{0.0f};
    Engine::SubscriptionId m_RemoteSubscription = 0;
};

} // namespace BrindleKit
