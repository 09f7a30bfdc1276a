// The upgrade desk: a walk-in zone in every open restaurant that opens the global upgrade
// screen while the player stands in it.
#pragma once

#include "game/floor/Interaction.h"

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
}

namespace Restaurant::Progression {
using namespace Floor;

// On the desk's root; the desk's "Trigger" volume relays to it.
class GameUpgrades : public Engine::Component, public IInteractable {
public:
    // Fills and shows the pop-up manager's upgrade screen, then the paced interstitial request.
    void OnEnter() override;
    // Hides the screen.
    void OnExit() override;

    // Name of the desk's template and of its restaurant part.
    static constexpr const char* TemplateName = "UpgradeDesk";
    // Child names of the desk: the model and the walk-in volume in front of it (+z).
    static constexpr const char* ModelName = "Model";
    static constexpr const char* VolumeName = "Trigger";
    // The volume's centre and full size, local to the desk, world units.
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.5f, 1.6f};
    static constexpr glm::vec3 VolumeSize{2.2f, 1.0f, 1.4f};
    // The desk body's full size, world units: its navigation obstacle.
    static constexpr glm::vec3 DeskSize{2.4f, 1.1f, 1.0f};

    // Builds a desk on i_Root: GameUpgrades, the model with a sign, the body as a
    // navigation obstacle, and the volume (tagged "Trigger", a box trigger and a Trigger
    // relay whose receiver is the desk).
    static void BuildDesk(Engine::GameObject& i_Root);
    // Registers the desk's template and the restaurant part that puts one desk at the
    // upgrade desk node of every restaurant built afterwards (shown once it is open).
    static void Register();
};

} // namespace Restaurant::Progression
