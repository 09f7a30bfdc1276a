// Video buttons that follow rewarded-video availability.
#include "game/progression/VideoButtons.h"

#include "framework/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Restaurant::Progression {

// Subscribes a row to changes in video availability for the owner's lifetime. The callback asks
// for the button at each change, so a rebound button is found, and an empty i_Settling counts as
// no press being settled.
void FollowVideoAvailability(Engine::Component& i_Owner, std::function<Engine::Button*()> i_Button,
                             std::function<bool()> i_Settling)
{
    BrindleKit::AdsManagerBase::OnRewardVideoAvailabilityChange.Subscribe(
        i_Owner.Life(), [button = std::move(i_Button), settling = std::move(i_Settling)](bool i_Available) {
            Engine::Button* b = button();
            if (!b || !b->GetGameObject().ActiveInHierarchy() || (settling && settling())) return;
            b->SetInteractable(i_Available);
        });
}

} // namespace Restaurant::Progression
