// Timed-event buttons: the offer, the start (free once, then for a video), the countdown
// and the effect on every restaurant.
#include "game/meta/EventButton.h"

#include "game/meta/DailyEvent.h"
#include "game/floor/CustomerManager.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Restaurant::Meta {
using namespace Data;
using namespace Floor;
using namespace Progression;

// Runs a timed event through a cycle of offer, start, countdown and end. Init polls until the
// event is free or a video is loaded, then the button appears; EventStart applies the effect and
// starts the timer, and OnTimeCompleted removes it. Hiding may wait for an animation, so the
// return to polling happens in OnAnimationComplete, reached directly or through EventAnimation.
// The flags isEventContinue, isEventEnd and canEnable keep pop-ups, polling and the countdown from
// disturbing each other.
const char* ToString(RewardType i_Type)
{
    switch (i_Type) {
    case RewardType::None: return "None";
    case RewardType::VipDay: return "VipDay";
    case RewardType::GoldRush: return "GoldRush";
    case RewardType::Cash: return "Cash";
    }
    return "Unknown";
}

std::optional<RewardType> ParseRewardType(std::string_view i_Name)
{
    // Compares against ToString, so the spellings cannot drift apart; matching is case-sensitive,
    // and a new kind must be added to this list.
    for (RewardType t : {RewardType::None, RewardType::VipDay, RewardType::GoldRush, RewardType::Cash})
        if (i_Name == ToString(t)) return t;
    return std::nullopt;
}

namespace {
bool VideoLoaded()
{
    const UnitManager* units = UnitManager::Existing();
    return units && units->IsRewardedVideoLoaded();
}
} // namespace

// Saved under the kind's name, for example "VipDayEvent", so renaming a kind makes its free start
// available again.
std::string EventButton::EventKey() const { return std::string(ToString(rewardType)) + "Event"; }

void EventButton::Start()
{
    if (rewardType == RewardType::None) return;
    Invoke("Init", InitDelay, [this] { Init(); });
}

void EventButton::Init()
{
    // A missing key counts as free; EventStart stores 0, which ends that for good.
    isFree = Engine::Prefs::GetInt(EventKey(), 1) == 1;
    // Init runs again after each event and from ReInit, so the earlier poll is dropped before a
    // new one starts.
    CancelInvoke("CheckForVideoAd");
    InvokeRepeating("CheckForVideoAd", PollInterval, PollInterval, [this] { CheckForVideoAd(); });
}

void EventButton::ReInit()
{
    // A running event keeps its countdown, and a free one needs no video, so both are left alone.
    if (isEventContinue || isFree) return;
    DisableEventButton();
    Init();
}

void EventButton::CheckForVideoAd()
{
    if (!isFree && !VideoLoaded()) return;
    CancelInvoke("CheckForVideoAd");
    ResetTimer();
    if (videoIcon) videoIcon->SetActive(!isFree);
    if (txtTimer) txtTimer->SetText(ToString(rewardType));
    isEventAvailable = true;
    EnableEventButton();
}

void EventButton::EnableEventButton()
{
    // Avoids triggering "Enable" again while the button is already showing.
    if (anim && !anim->IsInState("Idle") && !anim->IsInState("Disable")) return;
    // A running event always comes back; an offer only while it can be started.
    if (!(isEventContinue || isFree || VideoLoaded()) || !isEventAvailable || !canEnable) return;
    if (anim) anim->SetTrigger("Enable");
    SetVisible(true);
}

void EventButton::DisableEventButton()
{
    // With the animation playing, hiding and completion wait for its end event; otherwise both
    // happen at once below.
    if (anim && anim->IsInState("Enable")) {
        anim->SetTrigger("Disable");
        return;
    }
    SetVisible(false);
    OnAnimationComplete();
}

void EventButton::OnAnimationComplete()
{
    // A pop-up hiding a running event also ends up here; the event must then go on, so nothing is
    // reset.
    if (!isEventEnd) return;
    if (eventButton) eventButton->SetInteractable(true);
    isEventContinue = false;
    Init();
}

void EventButton::ButtonEvent()
{
    if (isEventContinue) return;
    if (isFree) {
        EventStart();
        return;
    }
    // The video may have gone since the offer appeared.
    if (!VideoLoaded()) return;
    // The button may be destroyed before the video finishes, so the reward callback goes through a
    // handle.
    auto self = GetHandle<EventButton>();
    UnitManager::Instance()->ShowRewardVideo([self] { if (EventButton* b = self.Get()) b->EventStart(); }, {}, "None");
}

void EventButton::EventStart()
{
    if (!isFree) BrindleKit::AnalyticsManager::Instance()->LogEvent("Reward", "Claim", ToString(rewardType), 0);
    if (BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing()) sound->PlayUIClickSound();
    isEventContinue = true;
    isEventEnd = false;
    if (eventButton) eventButton->SetInteractable(false);
    if (videoIcon) videoIcon->SetActive(false);
    InitTimeSystem([this] { OnTimeCompleted(); }, [this](int h, int m, int s) { UpdateTimer(h, m, s); });
    ActivateTimer();
    ApplyEffect(true);
    Engine::Prefs::SetInt(EventKey(), 0);
    OnEventStarted.Raise(rewardType);
    // This button is already marked as running, so ReInit skips it and affects the others.
    if (DailyEvent* bar = DailyEvent::Find()) bar->ReInitEvent();
}

void EventButton::UpdateTimer(int i_Hours, int i_Minutes, int i_Seconds)
{
    if (txtTimer) txtTimer->SetText(CountdownText(i_Hours, i_Minutes, i_Seconds));
    // Restaurants opened since the start join the running event.
    if (isEventContinue && !isEventEnd) ApplyEffect(true);
}

void EventButton::OnTimeCompleted()
{
    ApplyEffect(false);
    // Set before DisableEventButton, which may call OnAnimationComplete immediately and needs the
    // flag to reset the event. It also stops UpdateTimer from applying the effect again.
    isEventEnd = true;
    isEventAvailable = false;
    DisableEventButton();
}

void EventButton::VipDay(bool i_State)
{
    const UnitManager* units = UnitManager::Existing();
    if (!units) return;
    for (Unit* unit : units->unit)
        if (unit && unit->customerManager) unit->customerManager->vipSpawnChances = i_State ? VipDayChance : NormalVipChance;
}

void EventButton::RushHour(bool i_State)
{
    const UnitManager* units = UnitManager::Existing();
    if (!units) return;
    for (Unit* unit : units->unit)
        if (unit && unit->customerManager) unit->customerManager->isRushHour = i_State;
}

void EventButton::ApplyEffect(bool i_State) const
{
    // Other kinds, such as Cash, change nothing in the restaurants.
    if (rewardType == RewardType::GoldRush) RushHour(i_State);
    if (rewardType == RewardType::VipDay) VipDay(i_State);
}

void EventButton::SetVisible(bool i_Visible)
{
    if (eventButton) eventButton->GetGameObject().SetActive(i_Visible);
}

bool EventButton::IsShown() const { return eventButton && eventButton->GetGameObject().ActiveInHierarchy(); }

void EventAnimation::Start()
{
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    animator->AnimationEvents().Subscribe(Life(), [this](const Engine::AnimationEvent& i_Event) {
        if (i_Event.Name == "OnAnimationEnd") OnAnimationEnd();
    });
}

void EventAnimation::OnAnimationEnd()
{
    if (!eventButton) return;
    // Hides the button before completion is handled, since completion may begin a new offer cycle.
    if (eventButton->eventButton) eventButton->eventButton->GetGameObject().SetActive(false);
    eventButton->OnAnimationComplete();
}

} // namespace Restaurant::Meta
