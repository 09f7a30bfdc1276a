// The autoplay at the boot: it answers the consent pop-up by pressing its accept button
// once the button shows, as a person would, and otherwise waits for the restaurant.
#pragma once

namespace Engine {
class Scene;
}

namespace Restaurant::App {

class AutoplayBoot {
public:
    // Game seconds between the button appearing and the press: a person reads first.
    static constexpr double ReadingTime = 0.3;

    // True while the boot scene is up (the rest of the autoplay has nothing to do yet).
    bool BeforeStep(Engine::Scene& i_Scene);
    bool Accepted() const { return m_Accepted; }

private:
    double m_ButtonSeenAt = -1.0;
    bool m_Accepted = false;
};

} // namespace Restaurant::App
