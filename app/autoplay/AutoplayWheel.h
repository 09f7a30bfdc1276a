// The autoplay at the spin wheel: it walks over when the screen shows a video is to be had
// (a paid offer on the event bar), spins while the spin button can be pressed, claims the
// reward and closes the panel; a panel opened by lingering in the zone is used the same way.
#pragma once

#include "engine/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class Joystick;
class Scene;
} // namespace Engine

namespace Restaurant::Meta {
class SpinWheelScreen;
class DailyEvent;
} // namespace Restaurant::Meta

namespace Restaurant::Floor {
class PlayerReff;
}

namespace Restaurant::Screens {
class Screen_SpinWheel;
class Screen_Reward;
} // namespace Restaurant::Screens

namespace Restaurant::App {

class AutoplayWheel {
public:
    // Looks and presses; true when the wheel takes this look (the rest of the autoplay
    // waits). i_Pressed is the thumb on the joystick, shared with the rest of the autoplay.
    bool BeforeStep(Engine::Scene& i_Scene, Engine::Joystick* i_Joystick, bool& io_Pressed);
    int Spins() const { return m_Spins; }

    // Game seconds between two walks to a wheel: a spin takes some twenty seconds away
    // from the orders (a video and the wheel turning), so it stays a side errand.
    static constexpr double VisitInterval = 300.0;
    // Spins in one stay at the panel: the floor's orders pay more than a long sitting.
    static constexpr int SpinsPerVisit = 1;
    // A walk or a wait at the wheel given up after this long, game seconds.
    static constexpr double VisitTimeout = 20.0;

private:
    void Gather(Engine::Scene& i_Scene);
    bool VideoOnOffer() const;
    void Walk(Engine::Scene& i_Scene, Engine::Joystick& i_Joystick, bool& io_Pressed, const glm::vec3& i_From);

    std::vector<Engine::Handle<Meta::SpinWheelScreen>> m_Wheels;
    Engine::Handle<Screens::Screen_SpinWheel> m_Panel;
    Engine::Handle<Screens::Screen_Reward> m_Reward;
    Engine::Handle<Meta::DailyEvent> m_Bar;
    Engine::Handle<Restaurant::Floor::PlayerReff> m_Player;
    double m_GatheredAt = -1e9;
    double m_LastPress = -1e9;
    double m_LastVisit = -1e9;
    // The wheel it walks to or waits at; empty when not on a visit.
    Engine::Handle<Meta::SpinWheelScreen> m_Visit;
    double m_VisitSince = 0;
    int m_Spins = 0;
    int m_SpinsThisVisit = 0;
};

} // namespace Restaurant::App
