// The autoplay's thumb on the joystick on an errand: steer along the navigation path to a
// point, let go on arrival.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {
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

} // namespace Restaurant::App
