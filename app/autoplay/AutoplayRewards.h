// The autoplay's way with rewards: it takes the welcome-back reward and opens the VIP bags
// it steps on during its round, pressing the video button where a video is offered, as a
// player would. It makes no detour for a bag: the income curve stays the round's.
#pragma once

#include "engine/core/Handle.h"

namespace Engine {
class Button;
class Scene;
} // namespace Engine

namespace Restaurant::Screens {
class Screen_Brieface;
class Screen_WelcomeBack;
} // namespace Restaurant::Screens

namespace Restaurant::App {

class AutoplayRewards {
public:
    // What the rewards want of the hand this look. Busy: a reward screen is up; the thumb
    // stays off the joystick and nothing else is done this look.
    struct Step {
        bool Busy = false;
    };
    Step BeforeStep(Engine::Scene& i_Scene);

    int WelcomeBackTaken() const { return m_WelcomeBackTaken; }
    int BagsOpened() const { return m_BagsOpened; }

private:
    void Refresh(Engine::Scene& i_Scene);
    // Presses the video where it can be pressed, else the plain choice; true when pressed.
    bool Press(Engine::Scene& i_Scene, const Engine::Button* i_Video, const Engine::Button* i_Plain);

    Engine::Handle<Screens::Screen_WelcomeBack> m_WelcomeBack;
    Engine::Handle<Screens::Screen_Brieface> m_Bags;
    double m_GatheredAt = -1e9;
    double m_LastPress = -1e9;
    int m_WelcomeBackTaken = 0;
    int m_BagsOpened = 0;
};

} // namespace Restaurant::App
