// The 3-2-1 countdown shown in front of a network interstitial, so an ad never takes the
// screen in the middle of a tap.
#pragma once

#include "framework/ads/AdsManager.h"

#include "engine/core/Component.h"

#include <functional>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace BrindleKit {

class AdsInterstitialPreview : public Engine::Component, public IAdsInterstitialPreview {
public:
    bool IsEnabled = true;
    int StepCount = 3;
    // Seconds of real time each number stays up.
    float DelayPerStep = 0.5f;
    Engine::GameObject* Root = nullptr;
    Engine::Text* CountText = nullptr;

    // Root: the child named "Root"; CountText: the text on the descendant named "Count".
    void SetRefs();
    // Counts StepCount down to 0, running i_Show as the 1 ends, then closes. Disabled, or
    // with no step to count, i_Show then i_Close run at once. A countdown still running
    // is dropped, its show action with it.
    void Show(std::function<void()> i_Show = {}, std::function<void()> i_Close = {});
    // Runs the close action (once), hides Root and stops the countdown.
    void Close();
    bool IsCounting() const { return m_Counting; }

    void StartPreview(std::function<void()> i_Show, std::function<void()> i_Close) override
    {
        Show(std::move(i_Show), std::move(i_Close));
    }

    // Builds the overlay from its layout, hidden, and hands it to the scene's ads manager.
    static AdsInterstitialPreview* Build(Engine::Scene& i_Scene, AdsManager* io_Ads);
    static constexpr const char* LayoutResource = "ui/ads_preview.json";

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowStep(int i_Step);

    std::function<void()> m_ShowAdCallback;
    std::function<void()> m_CloseCallback;
    float m_DelayNow = 0.0f;
    int m_Step = 0;
    bool m_Counting = false;
};

} // namespace BrindleKit
