// Keeps a row's video button in step with rewarded-video availability while it is shown.
#pragma once

#include <functional>

namespace Engine {
class Button;
class Component;
} // namespace Engine

namespace Restaurant::Progression {

// For as long as i_Owner lives: at every change of availability, the button i_Button
// returns (null: none) becomes pressable exactly when a video is loaded, unless it is
// hidden or i_Settling says a press is being settled.
void FollowVideoAvailability(Engine::Component& i_Owner, std::function<Engine::Button*()> i_Button,
                             std::function<bool()> i_Settling);

} // namespace Restaurant::Progression
