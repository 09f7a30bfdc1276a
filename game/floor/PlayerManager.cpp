// The player manager: the selected character model, the camera reset and composition.
#include "game/floor/PlayerManager.h"

#include "game/floor/CharacterInput.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Tracker.h"

#include "framework/core/StorageKeys.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/PreferenceStore.h"

namespace Restaurant::Floor {

void PlayerManager::Awake()
{
    // A list filled in before this point is kept as it is.
    if (playerSelectionData.playerSelection.details.empty())
        playerSelectionData = PlayerSelectionData::Load(CharactersResource);
    // CreatePlayer reads the setting again and overwrites this with the number really built; this
    // value remains only when no character could be built.
    currPlayerIndex = Engine::Prefs::GetInt(BrindleKit::StorageKeys::SelectedPlayer, 0);
    CreatePlayer();
}

// Every failure returns before the current model is touched. The new model is made first and the
// old one destroyed after, and then each reference into the old model is replaced.
void PlayerManager::CreatePlayer()
{
    const auto& details = playerSelectionData.playerSelection.details;
    if (!playerReff) {
        Engine::Log::Error("player manager has no player to build a character for");
        return;
    }
    if (details.empty()) {
        Engine::Log::Error("player manager has no characters to build");
        return;
    }
    int target = Engine::Prefs::GetInt(BrindleKit::StorageKeys::SelectedPlayer, 0);
    // With 5 characters a stored 7 or -1 builds character 0. The stored setting itself is not
    // rewritten.
    if (target < 0 || target >= static_cast<int>(details.size())) {
        Engine::Log::Warning("stored character {} is not one of the {} characters; building character 0", target,
                             details.size());
        target = 0;
    }
    Engine::Scene& scene = GetScene();
    Engine::Transform& root = playerReff->GetTransform();
    Engine::GameObject* model = scene.Instantiate(details[static_cast<std::size_t>(target)].realPlayer, &root);
    if (!model) {
        Engine::Log::Error("character {} ('{}') has no model; the old one stays", target,
                           details[static_cast<std::size_t>(target)].name);
        return;
    }
    // Only now, with a replacement in hand, may the old model go.
    if (playerModel) scene.Destroy(*playerModel);

    playerModel = model;
    if (tracker) tracker->player = &model->GetTransform();
    if (playerReff->orderStack) playerReff->orderStack->EmptyStack();
    if (playerReff->input) playerReff->input->BindAnimator(model->GetComponentInChildren<Engine::Animator>(true));
    // CharacterTemplate adds the torso first, so this is expected to be the torso's renderer, the
    // one ResetPlayerCamera shows again.
    playerReff->meshRenderer = model->GetComponentInChildren<Engine::MeshRenderer>(true);
    Engine::Transform& t = model->GetTransform();
    // The model takes over the player's own position, facing and scale, whatever pose its template
    // left it with.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    currPlayerIndex = target;
}

// The player half and the camera half are independent: without a player the camera is still reset,
// and the other way round.
void PlayerManager::ResetPlayerCamera()
{
    if (playerReff) {
        if (playerReff->input && playerReff->input->controller)
            if (Engine::Joystick* joystick = playerReff->input->controller->GetJoystick())
                joystick->GetGameObject().SetActive(true);
        if (playerReff->orderStack && playerReff->orderStack->stackHolder)
            playerReff->orderStack->stackHolder->GetGameObject().SetActive(true);
        if (playerReff->meshRenderer) {
            // The object and the renderer have separate switches, and either one can hide the
            // body, so both are set.
            playerReff->meshRenderer->GetGameObject().SetActive(true);
            playerReff->meshRenderer->SetVisible(true);
        }
    }
    if (!virtualCamera) return;
    // Without a tracker both camera targets are cleared.
    Engine::Transform* point = tracker ? &tracker->GetTransform() : nullptr;
    virtualCamera->SetFollow(point);
    virtualCamera->SetLookAt(point);
    virtualCamera->FollowOffset = FollowOffset;
    virtualCamera->TrackedObjectOffset = glm::vec3(0.0f);
}

// The offset stays in force until the next call or until ResetPlayerCamera sets it back to zero.
void PlayerManager::CameraComposer(const glm::vec3& i_Direction)
{
    if (virtualCamera) virtualCamera->TrackedObjectOffset = i_Direction;
}

// The cameras then have no target until one is set again, as ResetPlayerCamera does for
// virtualCamera. The death camera is left alone.
void CameraManager::CaperaUnfollw()
{
    for (Engine::FollowCamera* camera : {stateDrivenCam, normelCam}) {
        if (!camera) continue;
        camera->SetFollow(nullptr);
        camera->SetLookAt(nullptr);
    }
}

void BallProperties::Start()
{
    // The object's name is the storage key, so renaming a shop entry detaches it from its stored
    // purchase. In any other case the tag stays as the scene set it.
    if (seletedTag && Engine::Prefs::GetString(GetGameObject().Name()) == "purchased") seletedTag->SetActive(false);
}

} // namespace Restaurant::Floor
