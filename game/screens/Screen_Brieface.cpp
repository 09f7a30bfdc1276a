// VIP bag reward: the growing counter, the offer and the collection.
#include "game/screens/Screen_Brieface.h"

#include "game/floor/Briefcase.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/UnitManager.h"
#include "game/screens/RewardVideo.h"
#include "game/screens/ScreenParts.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameConstants.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <limits>
#include <string>

namespace Restaurant::Screens {
namespace {
// Runs the bag offer from the step onto a bag to its payout. The bag events open and hide the
// screen; opening makes a new offer only if the previous bag is gone, and raises a counter kept in
// the preferences. The plain button and a finished video both end in CollectReward, which resets
// the counter, announces the coins and starts their flight. The end of the flight destroys the bag
// and hides the screen. While the coins fly, m_Collecting blocks opening, hiding and a second
// payout.
void LogReward(const char* i_Action)
{
    if (BrindleKit::AnalyticsManager* analytics = BrindleKit::AnalyticsManager::Existing())
        analytics->LogEvent("Reward", i_Action, "VIP_Bag", 0);
}
} // namespace

Screen_Brieface* Screen_Brieface::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("bag screen '{}' could not be built; VIP bags open nothing", i_Resource);
        return nullptr;
    }
    Screen_Brieface& screen = root->AddComponent<Screen_Brieface>();
    screen.txtCurrReward = ScreenParts::Find<Engine::Text>(*root, "txtCurrReward");
    screen.stack = ScreenParts::Find<Engine::RectTransform>(*root, "stack");
    screen.btnVideo = ScreenParts::Find<Engine::Button>(*root, "btnVideo");
    screen.nothanks = ScreenParts::Find<Engine::Button>(*root, "nothanks");
    if (screen.btnVideo) screen.btnVideo->OnClick.Subscribe(screen.Life(), [&screen] { screen.VideoReward(); });
    if (screen.nothanks) screen.nothanks->OnClick.Subscribe(screen.Life(), [&screen] { screen.NoThanks(); });
    // The hidden screen is brought up by these two events, so they are subscribed once at build
    // time and not on each showing.
    Floor::Briefcase::OnBagScreenOpen.Subscribe(screen.Life(), [&screen](Engine::GameObject& i_Bag) { screen.OpenFor(i_Bag); });
    Floor::Briefcase::OnBagScreenClose.Subscribe(screen.Life(), [&screen] { screen.StepOff(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    return &screen;
}

Engine::GameObject* Screen_Brieface::Bag() const
{
    const Engine::Component* bag = m_Bag.Get();
    return bag ? &bag->GetGameObject() : nullptr;
}

// Keeps a handle to the Briefcase component, not a pointer, because the bag can vanish while the
// screen is up. An object without that component leaves the handle empty, and collecting then pays
// nothing.
void Screen_Brieface::SetBag(Engine::GameObject& i_Bag)
{
    Floor::Briefcase* bag = i_Bag.GetComponent<Floor::Briefcase>();
    m_Bag = bag ? bag->GetHandle<Engine::Component>() : Engine::Handle<Engine::Component>();
}

void Screen_Brieface::OpenFor(Engine::GameObject& i_Bag)
{
    // Coins still flying for the last bag: this one waits for the next step on it.
    if (m_Collecting) return;
    // Must come before SetBag: Init looks at the bag of the last opening, and with the new one
    // already assigned it would never make an offer.
    Init();
    SetBag(i_Bag);
    BrindleKit::ExtentionMethods::Activate(GetGameObject());
}

void Screen_Brieface::StepOff()
{
    // During the flight the screen stays up; Close hides it when the coins have landed.
    if (m_Collecting) return;
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

void Screen_Brieface::Init()
{
    // Stepping back onto a living bag shows the same offer again, without raising the counter,
    // logging or asking for another ad.
    if (Bag()) return;
    LogReward("Open");
    const int stored = Engine::Prefs::GetInt(BrindleKit::GameConstants::BriefcaseCounter, 0);
    // A stored 0 offers 250 and a stored 250 offers 500. The test is made before adding, so a
    // counter above the largest int less 250 is pinned to the maximum and does not overflow.
    briefcaseCounter = stored > std::numeric_limits<int>::max() - BagStep ? std::numeric_limits<int>::max() : stored + BagStep;
    Engine::Prefs::SetInt(BrindleKit::GameConstants::BriefcaseCounter, briefcaseCounter);
    currReward = briefcaseCounter;
    ScreenParts::SetInteractable(btnVideo, RewardVideo::IsLoaded());
    ScreenParts::SetInteractable(nothanks, true);
    if (txtCurrReward) txtCurrReward->SetText("$" + std::to_string(currReward));
    if (Progression::UnitManager* units = Progression::UnitManager::Existing()) units->ShowInterstitialAd();
}

void Screen_Brieface::VideoReward()
{
    // The plain button stays usable during a video, so both flags are needed: one stops a second
    // request, the other a request after the claim.
    if (m_Collecting || m_WaitingForVideo) return;
    ScreenParts::SetInteractable(btnVideo, false);
    m_WaitingForVideo = true;
    RewardVideo::Show(*this, [this] { OnVideoSuccess(); }, [this] { OnVideoFail(); }, VideoPlacement);
}

void Screen_Brieface::NoThanks() { CollectReward(); }

void Screen_Brieface::OnVideoSuccess()
{
    m_WaitingForVideo = false;
    CollectReward();
}

void Screen_Brieface::OnVideoFail()
{
    m_WaitingForVideo = false;
    // If the plain button claimed the bag during the video, the button must stay off while the
    // coins fly.
    if (!m_Collecting) ScreenParts::SetInteractable(btnVideo, RewardVideo::IsLoaded());
}

void Screen_Brieface::CollectReward()
{
    // A video success that arrives after the plain button was pressed ends here, so the bag is not
    // paid twice.
    if (m_Collecting) return;
    // The bag's minute ran out with the screen up: its offer went with it.
    if (!Bag()) {
        BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
        return;
    }
    m_Collecting = true;
    // The next new offer starts again at 250.
    Engine::Prefs::SetInt(BrindleKit::GameConstants::BriefcaseCounter, 0);
    ScreenParts::SetInteractable(btnVideo, false);
    ScreenParts::SetInteractable(nothanks, false);
    OnRewardCollected.Raise(currReward);
    // The flight may outlast the screen, so its callback holds a handle and does nothing once the
    // screen is gone.
    const auto self = GetHandle<Screen_Brieface>();
    auto done = [self] {
        if (Screen_Brieface* screen = self.Get()) screen->Close();
    };
    if (Floor::PopUpManager* popUp = Floor::PopUpManager::Existing()) popUp->AnimateCoins(currReward, stack, done);
    else done();
    LogReward("Claim");
}

void Screen_Brieface::Close()
{
    m_Collecting = false;
    if (Engine::GameObject* bag = Bag()) GetScene().Destroy(*bag);
    // Emptied by hand so that the next Init finds no bag, whenever the destroyed object really
    // goes.
    m_Bag = {};
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

bool Screen_Brieface::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Screens
