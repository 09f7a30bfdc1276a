// One button of the daily-event bar: a timed bonus (VIP day, gold rush) offered free the
// first time and for a rewarded video after, or the quest or achievement button.
#pragma once

#include "game/meta/TimerSystem.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace Restaurant::Meta {

enum class RewardType : std::int32_t { None = 0, VipDay = 1, GoldRush = 2, Cash = 3 };
// The member name ("VipDay"); "Unknown" outside the enumeration.
const char* ToString(RewardType i_Type);
std::optional<RewardType> ParseRewardType(std::string_view i_Name);

class EventButton : public TimerSystem {
public:
    // The event; None on the quest and achievement buttons.
    RewardType rewardType = RewardType::None;
    // States "Idle", "Enable", "Disable"; triggers "Enable" and "Disable". May be null:
    // the button then shows and hides at once.
    Engine::Animator* anim = nullptr;
    // Not used by the logic.
    Engine::GameObject* holder = nullptr;
    // The event's name while offered, the countdown while running.
    Engine::Text* txtTimer = nullptr;
    // The clickable button; its object is what shows and hides.
    Engine::Button* eventButton = nullptr;
    // On event buttons the video mark; on the quest and achievement buttons the badge.
    Engine::GameObject* videoIcon = nullptr;
    bool isFree = false;
    bool isEventContinue = false;
    bool isEventEnd = true;
    bool isEventAvailable = false;
    bool canEnable = true;

    // Seconds after creation at which an event button starts its offer.
    static constexpr float InitDelay = 0.01f;
    // Seconds between two looks for a loaded video while the offer needs one.
    static constexpr float PollInterval = 5.0f;
    // The chance of a VIP customer, percent, during the VIP day and outside it.
    static constexpr int VipDayChance = 100;
    static constexpr int NormalVipChance = 10;

    // Raised with the kind whenever an event starts.
    static inline Engine::Event<RewardType> OnEventStarted;

    // The stored switch: name + "Event" (1 = the next start is free; absent reads 1).
    std::string EventKey() const;

    void Init();
    // Running or free: nothing; else hides and waits for a video again.
    void ReInit();
    void CheckForVideoAd();
    // Bound to the button: starts a free event, or one after a watched video.
    void ButtonEvent();
    void EventStart();
    void OnTimeCompleted();
    void UpdateTimer(int i_Hours, int i_Minutes, int i_Seconds);
    // Every restaurant: the VIP chance VipDayChance while on, NormalVipChance after.
    static void VipDay(bool i_State);
    // Every restaurant: every pile gold while on.
    static void RushHour(bool i_State);
    void EnableEventButton();
    void DisableEventButton();
    // The end of the hide animation: a finished event is offered again.
    void OnAnimationComplete();
    // Whether the button is in view.
    bool IsShown() const;

protected:
    // Replaces the timer's start: an event button runs Init shortly after creation and
    // does not follow the app's background changes.
    void Start() override;
    bool FollowsApplicationPause() const override { return false; }

private:
    void ApplyEffect(bool i_State) const;
    void SetVisible(bool i_Visible);
};

// On the button's animated object: the end of the hide animation calls back the button.
class EventAnimation : public Engine::Component {
public:
    EventButton* eventButton = nullptr;
    void OnAnimationEnd();

protected:
    void Start() override;
};

} // namespace Restaurant::Meta
