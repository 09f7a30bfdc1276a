// The autoplay's thumb on the joystick on an errand: steer along the navigation path to a
// point, let go on arrival; and whether a press on a button could land at all.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {
class Button;
class Joystick;
class Scene;
} // namespace Engine

namespace Restaurant::App {

// Flat distance within which the player counts as arrived, world units.
inline constexpr float WalkArrival = 0.45f;

// One look's steering from i_From towards i_To; i_Pressed is the thumb on the joystick,
// shared with the rest of the autoplay. True once arrived (the thumb is then lifted).
bool WalkTowards(Engine::Scene& i_Scene, Engine::Joystick& i_Joystick, bool& io_Pressed, const glm::vec3& i_From,
                 const glm::vec3& i_To);

// A full-screen test ad is up and the button is not its own: the ad's backdrop takes
// every press below it, so a press there is known to miss without the hit test (errands
// retry their presses each frame while a video plays).
bool CoveredByAd(const Engine::Scene& i_Scene, const Engine::Button& i_Button);

} // namespace Restaurant::App
