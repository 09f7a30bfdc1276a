// The consent pop-up of the boot scene: holds the boot back until the player accepts
// once; on every later launch it steps aside in its first frame. (The class name is
// spelled so.)
#pragma once

#include "engine/core/Component.h"

namespace Restaurant::Screens {

class ConscentPopup : public Engine::Component {
public:
    // Game seconds before the accept button appears on a first launch.
    static constexpr float AcceptButtonDelay = 1.0f;

    // The boot splash, disabled until consent is known.
    Engine::Component* splash = nullptr;
    // The accept button's object.
    Engine::GameObject* acceptButton = nullptr;

    // Applies the stored answer: none yet shows the accept button a second later and
    // waits; an answer enables the splash, hides the pop-up and hands the consent to
    // the ad mediation (true for an acceptance, false after a withdrawal).
    void InitPopup();
    // The accept button: stores the acceptance once, then InitPopup.
    void ConscentAccept();
    // The privacy-policy button: opens the publisher's page; a build without one opens nothing.
    void PrivacyPolicy();

    // The pop-up of ui/consent.json as a new root of i_Scene, its buttons wired.
    static ConscentPopup* Build(Engine::Scene& i_Scene, Engine::Component* i_Splash);

protected:
    // Runs InitPopup each time the pop-up becomes active.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Restaurant::Screens
