// The player's owner: builds the selected character model under the player, and keeps
// the references the rest of the game needs (the camera rig, the player's bundle, the
// tracker, the character list).
#pragma once

#include "game/floor/PlayerSelection.h"

#include "framework/core/Singleton.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>

namespace Engine {
class FollowCamera;
class WorldLabel;
} // namespace Engine

namespace Restaurant::Floor {

class PlayerReff;
class Tracker;

class PlayerManager : public BrindleKit::Singleton<PlayerManager> {
  public:
    // The resource the character list is read from when none was set before creation.
    static constexpr const char* CharactersResource = "data/Characters.json";
    // The gameplay camera's follow offset, world units.
    static constexpr glm::vec3 FollowOffset{0.0f, 10.0f, -10.0f};

    Engine::FollowCamera* virtualCamera = nullptr;
    PlayerReff* playerReff = nullptr;
    // Not used here; kept for the scene's wiring.
    Engine::Transform* arrow = nullptr;
    Tracker* tracker = nullptr;
    PlayerSelectionData playerSelectionData;
    // The current character model, or null.
    Engine::GameObject* playerModel = nullptr;
    // The number of the character shown.
    int currPlayerIndex = 0;
    std::map<std::string, int> power;

    // Replaces the shown character by the stored "SelectedPlayer": the model goes under
    // the player, the tracker follows it, the stack is emptied and the controller drives
    // the new model's animator. An unknown number builds character 0, with a log line.
    void CreatePlayer();
    // Back to the gameplay view: the joystick, the stack and the body shown; the camera
    // follows and looks at the tracker from (0, 10, -10) with no tracked-object offset.
    void ResetPlayerCamera();
    // Sets the camera's tracked-object offset, world units.
    void CameraComposer(const glm::vec3& i_Direction);

  protected:
    // Replaces the singleton's creation hook: no registration (Instance finds it by
    // search). Reads the selected character and builds it.
    void Awake() override;
};

// Camera switches of the game: the normal follow camera, the unused death camera and the
// state-driven camera.
class CameraManager : public Engine::Component {
  public:
    Engine::FollowCamera* normelCam = nullptr;
    Engine::FollowCamera* deathCam = nullptr;
    Engine::FollowCamera* stateDrivenCam = nullptr;

    // Clears the follow and look-at targets of the state-driven and the normal camera.
    void CaperaUnfollw();
};

// The player's name over its head in the character shop.
class PlayerConfig : public Engine::Component {
  public:
    Engine::WorldLabel* nameTitle = nullptr;
};

// On shop entries that show a selection tag: hides it at start when the entry's object
// name is stored as "purchased".
class BallProperties : public Engine::Component {
  public:
    Engine::GameObject* seletedTag = nullptr;
    int ballPrice = 0;

  protected:
    void Start() override;
};

} // namespace Restaurant::Floor
