// Development-only ad tools: the hidden test panel and the substitute ad screens shown
// when dummy ads are on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace BrindleKit {

// Opened by six quick taps on a hidden target, when the remote test switch is on.
class AdsDebugButtons : public Engine::Component {
public:
    int ClickCounterDefault = 6;
    // Seconds of real time allowed between two taps of one series.
    float AllowedLastClickDeltaTime = 2.0f;
    int ClickCounter = -1;
    // The dummy-ads label's text, with "{0}" where True or False goes.
    std::string m_ForceDummyAdsFormat;
    Engine::Text* ForceDummyAds = nullptr;
    float m_TimeFromLastClick = -1.0f;

    // Bound to the hidden tap target.
    void TryOpenTestSuiteClicked();
    void open();
    void Close();
    void ShowMediationDebugPanel();
    void ToggleForceDummyAds(Engine::Text* i_Label);
    void TestShowBanner();
    void TestFailBanner();
    void TestHideBanner();
    void TestDestroyBanner();
    void TestLoadInterstitial();
    void TestShowInterstitial();
    void TestFailInterstitial();
    void TestShowRewardVideo();
    void TestFailShowRewardVideo();

    // Builds the panel, its buttons and the hidden tap target from the layout; null, with
    // a log line, when the layout is refused. Development builds only.
    static AdsDebugButtons* Build(Engine::Scene& i_Scene);
    static constexpr const char* LayoutResource = "ui/ads_test.json";

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void WriteLabel(Engine::Text* i_Label) const;
};

// Stand-ins for the network's full-screen ads while dummy ads are on.
class AdsScreensDummy : public Engine::Component {
public:
    Engine::GameObject* InterstitialScreen = nullptr;
    Engine::GameObject* RewardVideoScreen = nullptr;
    Engine::Button* InterstitialScreenCloseButton = nullptr;
    Engine::Button* RewardVideoScreenCloseButton = nullptr;
    Engine::Button* RewardVideoScreenFailButton = nullptr;
    bool m_IsAdsScreensDummyEnabledEditor = false;
    bool m_OriginalUseDummyAdsOnDeviceValue = false;

    bool IsRegistered() const { return m_Registered; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsAdsScreensDummyEnabled() const;
    void Register();
    void Unregister();

    bool m_Registered = false;
    Engine::SubscriptionId m_ChangeSubscription = 0;
    std::uint64_t m_InterstitialOpen = 0;
    std::uint64_t m_RewardOpen = 0;
    Engine::SubscriptionId m_InterstitialClose = 0;
    Engine::SubscriptionId m_RewardClose = 0;
    Engine::SubscriptionId m_RewardFail = 0;
};

} // namespace BrindleKit
