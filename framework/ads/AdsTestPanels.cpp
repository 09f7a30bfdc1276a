// The hidden ads test panel and the dummy ad screens.
#include "framework/ads/AdsTestPanels.h"

#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsMediation.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string_view>

namespace BrindleKit {
namespace {

// Drives the ads manager and its mediation network from test buttons, looking both up again at
// every click, so a click without a manager does nothing. Build loads the layout, adds the panel
// and the dummy-screen component and binds the buttons; the panel then hides itself until a quick
// series of taps opens it. The two components share the dummy switch held by AdsMediation: the
// panel toggles it, and the dummy screens add or drop their handlers on its change event. While
// registered, global open events show a screen and its buttons simulate how the ad ended.
IMediationNetwork* Network()
{
    AdsManager* ads = AdsManager::Existing();
    return ads ? ads->MediationNetwork : nullptr;
}

Engine::Button* ButtonBelow(Engine::Transform& i_Root, std::string_view i_Name)
{
    Engine::Transform* t = i_Root.FindDeep(i_Name);
    return t ? t->GetGameObject().GetComponent<Engine::Button>() : nullptr;
}

} // namespace

// --- test panel ------------------------------------------------------------------------

void AdsDebugButtons::Awake()
{
    // There is no authoring editor here: the panel starts hidden.
    if (ForceDummyAds && m_ForceDummyAdsFormat.empty()) m_ForceDummyAdsFormat = ForceDummyAds->GetText();
    GetGameObject().SetActive(false);
}

// Every opening rewrites the label, because the switch may have changed while the panel was
// hidden.
void AdsDebugButtons::OnEnable() { WriteLabel(ForceDummyAds); }

// The pattern comes from the copy taken in Awake, not from the label itself, whose placeholder is
// gone after the first write.
void AdsDebugButtons::WriteLabel(Engine::Text* i_Label) const
{
    if (!i_Label) return;
    std::string text = m_ForceDummyAdsFormat.empty() ? "Dummy ads: {0}" : m_ForceDummyAdsFormat;
    const std::string value = AdsMediation::Instance().UseDummyAdsOnDevice() ? "True" : "False";
    // Only the first placeholder is replaced: "Dummy ads: {0}" becomes "Dummy ads: True". A
    // pattern without one is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    i_Label->SetText(text);
}

// Counts down a series of taps. With the default of 6, the first tap sets the counter to 5 and the
// next five bring it to 4, 3, 2, 1 and 0, which opens the panel. The allowed time runs from the
// previous tap, not from the first, so at 2 seconds a slow series may last up to 10 seconds.
void AdsDebugButtons::TryOpenTestSuiteClicked()
{
    // With the switch off, the tap leaves no trace: neither the counter nor the time is touched.
    if (!FirebaseBoolValue("IsTestSuiteEnabled", false).Value()) return;
    const auto now = static_cast<float>(Engine::Time::UnscaledTime());
    // The starting value of -1 marks that no tap has come yet, so the first one always begins a
    // new series.
    const bool inSeries = m_TimeFromLastClick >= 0.0f && now - m_TimeFromLastClick <= AllowedLastClickDeltaTime;
    if (inSeries) {
        if (--ClickCounter <= 0) open();
    } else {
        ClickCounter = ClickCounterDefault - 1;
    }
    m_TimeFromLastClick = now;
}

void AdsDebugButtons::open()
{
    GetGameObject().SetActive(true);
    // Left at 0, the counter would let a seventh quick tap open the panel again; refilled, it asks
    // for a full series.
    ClickCounter = ClickCounterDefault;
    if (AnalyticsManager* analytics = AnalyticsManager::Existing())
        analytics->LogEvent("TestSuite", "ShowingAdsDebugButtons", "None", 0.0);
}

void AdsDebugButtons::Close()
{
    GetGameObject().SetActive(false);
    ClickCounter = ClickCounterDefault;
}

void AdsDebugButtons::ShowMediationDebugPanel()
{
    if (AdsManager* ads = AdsManager::Existing()) ads->ShowMediationDebugPanel();
}

// A null label falls back to the panel's own. The text is written after the toggle because
// WriteLabel reads the switch's current state.
void AdsDebugButtons::ToggleForceDummyAds(Engine::Text* i_Label)
{
    AdsMediation::Instance().ToggleForceUseDummyAdsOnDevice();
    WriteLabel(i_Label ? i_Label : ForceDummyAds);
}

void AdsDebugButtons::TestShowBanner()
{
    if (AdsManager* ads = AdsManager::Existing()) ads->ShowBanner(nullptr, NoPlacement);
}
void AdsDebugButtons::TestHideBanner()
{
    if (AdsManager* ads = AdsManager::Existing()) ads->HideBanner();
}
void AdsDebugButtons::TestDestroyBanner()
{
    if (AdsManager* ads = AdsManager::Existing()) ads->DestroyBanner();
}
void AdsDebugButtons::TestLoadInterstitial()
{
    if (AdsManager* ads = AdsManager::Existing()) ads->LoadInterstitial();
}
void AdsDebugButtons::TestShowInterstitial()
{
    if (AdsManager* ads = AdsManager::Existing()) ads->ShowInterstitial(nullptr, NoPlacement);
}
void AdsDebugButtons::TestShowRewardVideo()
{
    if (AdsManager* ads = AdsManager::Existing())
        ads->ShowRewardVideo([](const std::string&) {}, "TestPlacement", nullptr, nullptr, nullptr);
}
// The failure goes straight to the network's banner part, past the manager, so no real load has to
// fail. Without a network or a banner part the click is ignored.
void AdsDebugButtons::TestFailBanner()
{
    if (IMediationNetwork* n = Network(); n && n->Banner()) n->Banner()->SimulateFailedBannerLoad();
}
void AdsDebugButtons::TestFailInterstitial()
{
    if (IMediationNetwork* n = Network(); n && n->Interstitial()) n->Interstitial()->SimulateFailedInterstitialLoad();
}
void AdsDebugButtons::TestFailShowRewardVideo()
{
    if (IMediationNetwork* n = Network(); n && n->RewardVideo()) n->RewardVideo()->SimulateFailedRewardVideoLoad();
}

AdsDebugButtons* AdsDebugButtons::Build(Engine::Scene& i_Scene)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, LayoutResource);
    if (!root) {
        Engine::Log::Warning("ads test panel '{}' could not be built", LayoutResource);
        return nullptr;
    }
    Engine::Transform& tree = root->GetTransform();
    Engine::Transform* panelNode = tree.FindDeep("AdsDebugButtons");
    if (!panelNode) {
        Engine::Log::Warning("ads test layout '{}' has no 'AdsDebugButtons' panel", LayoutResource);
        return nullptr;
    }
    AdsDebugButtons* panel = nullptr;
    {
        // Awake of both components reads fields that are filled only after AddComponent returns:
        // the panel copies its label's text, and the dummy screens connect the buttons they
        // already know. Keep these assignments inside the scope.
        Engine::Scene::BuildScope scope(i_Scene);
        panel = &panelNode->GetGameObject().AddComponent<AdsDebugButtons>();
        if (Engine::Transform* label = panelNode->FindDeep("DummyLabel")) panel->ForceDummyAds = label->GetGameObject().GetComponent<Engine::Text>();
        // Click handlers hold a handle instead of the pointer, so a click that comes after the
        // panel is gone finds null and does nothing.
        const auto self = panel->GetHandle<AdsDebugButtons>();
        // A button the layout lacks is skipped without a message. The outer lambda may capture by
        // reference because it runs only during Build; the click handler outlives Build and so
        // copies the handle and the action.
        const auto bind = [&](std::string_view i_Name, void (AdsDebugButtons::*i_Action)()) {
            if (Engine::Button* b = ButtonBelow(tree, i_Name))
                b->OnClick.Subscribe(panel->Life(), [self, i_Action] {
                    if (AdsDebugButtons* p = self.Get()) (p->*i_Action)();
                });
        };
        // Names are searched from the layout's root, so the tap target can lie outside the panel,
        // which stays inactive until it is opened.
        bind("TestSuiteTap", &AdsDebugButtons::TryOpenTestSuiteClicked);
        bind("btnClose", &AdsDebugButtons::Close);
        bind("btnDebugger", &AdsDebugButtons::ShowMediationDebugPanel);
        bind("btnShowBanner", &AdsDebugButtons::TestShowBanner);
        bind("btnFailBanner", &AdsDebugButtons::TestFailBanner);
        bind("btnHideBanner", &AdsDebugButtons::TestHideBanner);
        bind("btnDestroyBanner", &AdsDebugButtons::TestDestroyBanner);
        bind("btnLoadInterstitial", &AdsDebugButtons::TestLoadInterstitial);
        bind("btnShowInterstitial", &AdsDebugButtons::TestShowInterstitial);
        bind("btnFailInterstitial", &AdsDebugButtons::TestFailInterstitial);
        bind("btnShowRewardVideo", &AdsDebugButtons::TestShowRewardVideo);
        bind("btnFailRewardVideo", &AdsDebugButtons::TestFailShowRewardVideo);
        // Bound separately because ToggleForceDummyAds takes a label and does not fit the
        // argument-free signature that bind expects.
        if (Engine::Button* b = ButtonBelow(tree, "btnDummyAds"))
            b->OnClick.Subscribe(panel->Life(), [self] {
                if (AdsDebugButtons* p = self.Get()) p->ToggleForceDummyAds(p->ForceDummyAds);
            });

        // Added to the root, not to the panel's node, so that closing the panel does not
        // deactivate the dummy screens' component.
        AdsScreensDummy& dummy = root->AddComponent<AdsScreensDummy>();
        if (Engine::Transform* s = tree.FindDeep("DummyInterstitial")) dummy.InterstitialScreen = &s->GetGameObject();
        if (Engine::Transform* s = tree.FindDeep("DummyRewardVideo")) dummy.RewardVideoScreen = &s->GetGameObject();
        // Both ad screens name their button btnClose, so each search starts at its own screen and
        // not at the root.
        if (dummy.InterstitialScreen) dummy.InterstitialScreenCloseButton = ButtonBelow(dummy.InterstitialScreen->GetTransform(), "btnClose");
        if (dummy.RewardVideoScreen) {
            dummy.RewardVideoScreenCloseButton = ButtonBelow(dummy.RewardVideoScreen->GetTransform(), "btnClose");
            dummy.RewardVideoScreenFailButton = ButtonBelow(dummy.RewardVideoScreen->GetTransform(), "btnFail");
        }
        // Both screens stay hidden until an open event activates them.
        if (dummy.InterstitialScreen) dummy.InterstitialScreen->SetActive(false);
        if (dummy.RewardVideoScreen) dummy.RewardVideoScreen->SetActive(false);
    }
    return panel;
}

// --- dummy ad screens -------------------------------------------------------------------

bool AdsScreensDummy::IsAdsScreensDummyEnabled() const
{
    return m_IsAdsScreensDummyEnabledEditor || AdsMediation::Instance().UseDummyAdsOnDevice();
}

void AdsScreensDummy::Awake()
{
    // Remembered so that OnDestroy can put the switch back as it was found.
    m_OriginalUseDummyAdsOnDeviceValue = AdsMediation::Instance().UseDummyAdsOnDevice();
    m_ChangeSubscription = AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Subscribe(Life(), [this](bool i_On) {
        Unregister();
        if (i_On) Register();
    });
    // The event tells only of later changes; a switch that is already on is picked up here.
    Register();
}

// Does nothing when already registered, so a handler is never added twice, or when dummy ads are
// off.
void AdsScreensDummy::Register()
{
    if (m_Registered || !IsAdsScreensDummyEnabled()) return;
    m_Registered = true;
    const auto self = GetHandle<AdsScreensDummy>();
    // Add takes no lifetime, unlike the Subscribe calls below, so these two handlers check a
    // handle and must be removed explicitly in Unregister.
    m_InterstitialOpen = AdsManager::InterstitialEventsGlobal.OpenEvent.Add([self](const std::string&) {
        if (AdsScreensDummy* s = self.Get(); s && s->InterstitialScreen) s->InterstitialScreen->SetActive(true);
    });
    m_RewardOpen = AdsManager::RewardVideoEventsGlobal.OpenEvent.Add([self](const std::string&) {
        if (AdsScreensDummy* s = self.Get(); s && s->RewardVideoScreen) s->RewardVideoScreen->SetActive(true);
    });
    // The buttons report an outcome to the network's part, which raises the events as if an ad had
    // run. The reward screen has a second button for the failing case.
    if (InterstitialScreenCloseButton)
        m_InterstitialClose = InterstitialScreenCloseButton->OnClick.Subscribe(Life(), [] {
            if (IMediationNetwork* n = Network(); n && n->Interstitial()) n->Interstitial()->SimulateShownSuccessAndClose();
        });
    if (RewardVideoScreenCloseButton)
        m_RewardClose = RewardVideoScreenCloseButton->OnClick.Subscribe(Life(), [] {
            if (IMediationNetwork* n = Network(); n && n->RewardVideo()) n->RewardVideo()->SimulateShownSuccessAndClose();
        });
    if (RewardVideoScreenFailButton)
        m_RewardFail = RewardVideoScreenFailButton->OnClick.Subscribe(Life(), [] {
            if (IMediationNetwork* n = Network(); n && n->RewardVideo()) n->RewardVideo()->SimulateFailedRewardVideoLoad();
        });
}

// Undoes exactly what Register added, using the ids it stored. The flag makes a second call
// harmless, as when OnDestroy follows a change to off.
void AdsScreensDummy::Unregister()
{
    if (!m_Registered) return;
    m_Registered = false;
    AdsManager::InterstitialEventsGlobal.OpenEvent.Remove(m_InterstitialOpen);
    AdsManager::RewardVideoEventsGlobal.OpenEvent.Remove(m_RewardOpen);
    if (InterstitialScreenCloseButton) InterstitialScreenCloseButton->OnClick.Unsubscribe(m_InterstitialClose);
    if (RewardVideoScreenCloseButton) RewardVideoScreenCloseButton->OnClick.Unsubscribe(m_RewardClose);
    if (RewardVideoScreenFailButton) RewardVideoScreenFailButton->OnClick.Unsubscribe(m_RewardFail);
    m_InterstitialOpen = m_RewardOpen = 0;
    m_InterstitialClose = m_RewardClose = m_RewardFail = 0;
}

void AdsScreensDummy::OnDestroy()
{
    // Must come before the switch is restored below: that change raises the event again, and a
    // component still subscribed could register its handlers while being destroyed.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Unsubscribe(m_ChangeSubscription);
    Unregister();
    // Back to what it was, which tells everyone once more.
    AdsMediation::Instance().SetForceUseDummyAdsOnDevice(m_OriginalUseDummyAdsOnDeviceValue);
}

} // namespace BrindleKit
