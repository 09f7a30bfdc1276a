// The daily-event bar: the quest and achievement buttons and the timed events, which step
// aside while a pop-up is up.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Restaurant::Meta {

class EventButton;

class DailyEvent : public Engine::Component {
public:
    // The quest board's button; its videoIcon is the board's badge.
    EventButton* dailyQuest = nullptr;
    // The achievement screen's button; its videoIcon is that screen's badge.
    EventButton* achievement = nullptr;
    // The timed events.
    std::vector<EventButton*> gameEvent;

    // Every event that is neither running nor free waits for a video again.
    void ReInitEvent();
    // Shows (true) or hides (false) the offered timed events; the quest and achievement
    // buttons stay.
    void EnableEventButton(bool i_State);
    // Lights the badge of the quest or achievement button while i_Count [>= 0] is above 0;
    // a Text under the badge shows the count.
    static void SetBadge(EventButton* i_Button, int i_Count);

    // The bar of the scene, or null.
    static DailyEvent* Find();

protected:
    // Hides and restores the events with every pop-up's show and hide.
    void Start() override;
};

} // namespace Restaurant::Meta
