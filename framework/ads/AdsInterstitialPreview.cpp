// The countdown before an interstitial, stepped on real time: it runs on while the game
// is frozen.
#include "framework/ads/AdsInterstitialPreview.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace BrindleKit {

// A child that is not found leaves its reference as it was, so references already set survive a
// failed lookup.
void AdsInterstitialPreview::SetRefs()
{
    Engine::Transform& self = GetTransform();
    if (Engine::Transform* root = self.Find("Root")) Root = &root->GetGameObject();
    if (Engine::Transform* count = self.FindDeep("Count")) CountText = count->GetGameObject().GetComponent<Engine::Text>();
}

void AdsInterstitialPreview::Awake()
{
    if (!Root || !CountText) SetRefs();
}

void AdsInterstitialPreview::ShowStep(int i_Step)
{
    if (CountText) CountText->SetText(std::to_string(i_Step));
}

// With StepCount 3 and a delay of 1 s, the text reads 3, 2, 1; the ad action runs when the 1
// expires at 3 s, then 0 stays up until Close at 4 s.
void AdsInterstitialPreview::Show(std::function<void()> i_Show, std::function<void()> i_Close)
{
    if (!IsEnabled || StepCount <= 0) {
        // Nothing to count: the ad must still show.
        if (i_Show) i_Show();
        if (i_Close) i_Close();
        return;
    }
    m_ShowAdCallback = std::move(i_Show);
    m_CloseCallback = std::move(i_Close);
    ShowStep(StepCount);
    if (Root) Root->SetActive(true);
    m_Step = StepCount;
    m_DelayNow = DelayPerStep;
    m_Counting = true;
}

void AdsInterstitialPreview::Update()
{
    if (!m_Counting) return;
    m_DelayNow -= Engine::Time::UnscaledDeltaTime();
    // One long frame can cover several steps: with a 1 s delay, a 2.5 s frame from step 3 leaves
    // -1.5, passes to 2 and then 1, and keeps 0.5 s for the next.
    while (m_Counting && m_DelayNow <= 0.0f) {
        if (m_Step == 1 && m_ShowAdCallback) {
            // Moved out and cleared before the call, so the ad action runs once and may itself
            // call Close or Show, which write this member.
            const std::function<void()> show = std::move(m_ShowAdCallback);
            m_ShowAdCallback = nullptr;
            show();
            if (!m_Counting) return; // the show action closed or restarted the countdown
        }
        --m_Step;
        if (m_Step < 0) {
            Close();
            return;
        }
        ShowStep(m_Step);
        // A delay of 0 or less runs every step in this frame.
        m_DelayNow += DelayPerStep;
    }
}

// Closing before the last step expires drops the pending ad action; the close action still runs.
// State is reset before that action is called, so it can start a new countdown without having it
// wiped here.
void AdsInterstitialPreview::Close()
{
    const std::function<void()> close = std::move(m_CloseCallback);
    m_CloseCallback = nullptr;
    m_ShowAdCallback = nullptr;
    m_Counting = false;
    if (Root) Root->SetActive(false);
    if (close) close();
}

AdsInterstitialPreview* AdsInterstitialPreview::Build(Engine::Scene& i_Scene, AdsManager* io_Ads)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, LayoutResource);
    if (!root) {
        Engine::Log::Warning("interstitial countdown '{}' could not be built; interstitials show at once", LayoutResource);
        return nullptr;
    }
    AdsInterstitialPreview& preview = root->AddComponent<AdsInterstitialPreview>();
    preview.SetRefs();
    if (preview.Root) preview.Root->SetActive(false);
    if (io_Ads) io_Ads->AdsInterstitialPreview = &preview;
    return &preview;
}

} // namespace BrindleKit
