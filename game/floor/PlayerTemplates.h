// Templates of the player side: the player with its carried stack, label and controller,
// the character models, the joystick and the camera rig; and the whole rig built and
// wired into a scene.
#pragma once

#include "engine/core/Scene.h"
#include "engine/graphics/Color.h"

#include <glm/vec3.hpp>

#include <string>

namespace Engine {
class FollowCamera;
class Joystick;
class NavMeshWorld;
} // namespace Engine

namespace Restaurant::Floor {

class PlayerManager;
class PlayerReff;
class Tracker;

// Where the player's parts sit on its root, local units.
inline constexpr glm::vec3 StackHolderPosition{0.0f, 1.0f, 0.6f};
inline constexpr glm::vec3 CenterPosition{0.0f, 1.0f, 0.0f};
// The player's sensor: a sphere of this radius around CollisionCenter, world units.
inline constexpr float PlayerRadius = 0.5f;
inline constexpr glm::vec3 CollisionCenter{0.0f, 0.5f, 0.0f};
// Running speed at full joystick deflection, world units per second.
inline constexpr float PlayerSpeed = 6.0f;

// The player ("Player", tagged "Player"): a sphere collider with a Rigidbody and the
// sensor vPickupItem, the character controller with its input component, the carried
// stack with its holder in front at chest height and the plate, the "+N$" label and the
// centre the cash flies to. The character model is added by the player manager.
Engine::Template PlayerTemplate();

// How a character looks: colours of its clothes, skin and details, and its hat.
struct CharacterLook {
    std::string name = "Chef";
    Engine::Color body = Engine::Color::White();
    Engine::Color skin = Engine::Color::Hex(0xF1C27D);
    Engine::Color accent = Engine::Color::Hex(0xE53935);
    // "chef", "cap", "crown" or "none".
    std::string hat = "chef";
};

// A character model: an Animator with the player's controller on the root and the
// visible body under "Body", whose first MeshRenderer is the torso.
Engine::Template CharacterTemplate(const CharacterLook& i_Look);

// The on-screen joystick ("Joystick").
Engine::Template JoystickTemplate();

// Registers in the template library "Player" and "Joystick".
void RegisterPlayerTemplates();

// The parts of a built player rig.
struct PlayerRig {
    PlayerReff* player = nullptr;
    Engine::Joystick* joystick = nullptr;
    Tracker* tracker = nullptr;
    Engine::FollowCamera* camera = nullptr;
    PlayerManager* manager = nullptr;
};

// Builds the player at i_Spawn, the joystick, the tracker, the main camera with its
// follow rig on the tracker, and the player manager (which makes the selected
// character), all wired together. With a navigation world the player keeps to its
// floor. Runs in one build scope: the hooks start once everything is wired.
PlayerRig BuildPlayerRig(Engine::Scene& i_Scene, const glm::vec3& i_Spawn, Engine::NavMeshWorld* i_Floor = nullptr);

} // namespace Restaurant::Floor
