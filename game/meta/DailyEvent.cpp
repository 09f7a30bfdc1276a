// The daily-event bar: pop-ups hide its timed events, and one start makes the others
// that are no longer free wait for a video.
#include "game/meta/DailyEvent.h"

#include "game/meta/EventButton.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

#include <string>

namespace Restaurant::Meta {

// Relays the shared pop-up signal to the timed events and pushes counts into the bar's badges.
// Null entries in the event list are skipped throughout.
void DailyEvent::Start()
{
    BrindleKit::ExtentionMethods::OnEnableEventButton.Subscribe(Life(), [this](bool i_State) { EnableEventButton(i_State); });
}

void DailyEvent::ReInitEvent()
{
    for (EventButton* button : gameEvent)
        if (button) button->ReInit();
}

void DailyEvent::EnableEventButton(bool i_State)
{
    for (EventButton* button : gameEvent) {
        if (!button) continue;
        if (i_State) {
            // Must be set before the call below, which returns early while canEnable is false.
            button->canEnable = true;
            button->EnableEventButton();
        } else {
            button->DisableEventButton();
            // Blocks the button's own polling too: an offer that becomes ready while the bar is
            // hidden stays hidden until the bar is restored.
            button->canEnable = false;
        }
    }
}

void DailyEvent::SetBadge(EventButton* i_Button, int i_Count)
{
    if (!i_Button || !i_Button->videoIcon) return;
    i_Button->videoIcon->SetActive(i_Count > 0);
    if (Engine::Text* count = i_Button->videoIcon->GetComponentInChildren<Engine::Text>(true)) count->SetText(std::to_string(i_Count));
}

DailyEvent* DailyEvent::Find()
{
    return Engine::Scene::Current().FindObjectOfType<DailyEvent>(true);
}

} // namespace Restaurant::Meta
