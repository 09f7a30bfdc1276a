// Builders of the player, the character models, the joystick and the wired player rig.
#include "game/floor/PlayerTemplates.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/CharacterInput.h"
#include "game/floor/Interaction.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Tracker.h"

#include "framework/core/GameConstants.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Restaurant::Floor {
using namespace Data;

using Engine::Color;
using Engine::MeshKind;

namespace {
// Loaded by every character model, so all looks share the same animations.
constexpr const char* s_PlayerController = "animation/Player.json";
// Drives the cash label; PlayerUI expects its "CashPush" state and "Push" trigger in it.
constexpr const char* s_LabelController = "animation/PlayerLabel.json";

// Size, offset and rotation are set on the renderer and not on the object, so many shapes can
// share one object and still sit in different places. The renderer is returned for further
// settings, such as the torso's shadow.
Engine::MeshRenderer& Add(Engine::GameObject& i_Object, MeshKind i_Mesh, const Color& i_Color, const glm::vec3& i_Size,
                          const glm::vec3& i_Center, const glm::vec3& i_Euler = glm::vec3(0.0f))
{
    auto& renderer = i_Object.AddComponent<Engine::MeshRenderer>(i_Mesh, i_Color);
    renderer.SetLocalScale(i_Size);
    renderer.SetLocalOffset(i_Center);
    renderer.SetLocalEulerAngles(i_Euler);
    return renderer;
}

// "none" and any unknown name match no branch and leave the head bare. The shapes go on the same
// object as the body, so the hat is shown and hidden with it.
void AddHat(Engine::GameObject& i_Body, const CharacterLook& i_Look)
{
    if (i_Look.hat == "chef") {
        Add(i_Body, MeshKind::Cylinder, Color::White(), {0.34f, 0.30f, 0.34f}, {0.0f, 1.90f, 0.0f});
        Add(i_Body, MeshKind::Sphere, Color::White(), {0.46f, 0.22f, 0.46f}, {0.0f, 2.08f, 0.0f});
    } else if (i_Look.hat == "cap") {
        Add(i_Body, MeshKind::Cylinder, i_Look.accent, {0.44f, 0.12f, 0.44f}, {0.0f, 1.80f, 0.0f});
        Add(i_Body, MeshKind::Box, i_Look.accent, {0.30f, 0.03f, 0.22f}, {0.0f, 1.75f, 0.26f});
    } else if (i_Look.hat == "crown") {
        const Color gold = Color::Hex(0xFFC107);
        Add(i_Body, MeshKind::Cylinder, gold, {0.36f, 0.14f, 0.36f}, {0.0f, 1.84f, 0.0f});
        // Three points side by side at the front; the face looks along +z.
        for (float x : {-0.11f, 0.0f, 0.11f})
            Add(i_Body, MeshKind::Cone, gold, {0.1f, 0.14f, 0.1f}, {x, 1.98f, 0.12f});
    }
}
} // namespace

// The look is captured by value because the builder runs later, when the caller's copy, such as
// the local one in PlayerSelectionData::Load, no longer exists.
Engine::Template CharacterTemplate(const CharacterLook& i_Look)
{
    return Engine::Template{
        i_Look.name, [i_Look](Engine::GameObject& i_Root) {
            auto& animator =
                i_Root.AddComponent<Engine::Animator>(Engine::AnimatorController::Load(s_PlayerController));
            animator.SetKeepStateOnDisable(true);
            // All shapes sit on this one child, so switching the torso's object on or off, as
            // ResetPlayerCamera does, affects the whole figure.
            Engine::GameObject& body = i_Root.GetScene().CreateObject("Body", &i_Root.GetTransform());
            // The torso first: it is the model's mesh the game shows and hides.
            Add(body, MeshKind::Cylinder, i_Look.body, {0.56f, 0.66f, 0.42f}, {0.0f, 1.03f, 0.0f}).SetCastShadow(true);
            const Color trousers = Color::Hex(0x37474F);
            // Each leg is 0.72 high and centred at 0.36, half of that, so the feet stand at the
            // model's origin.
            Add(body, MeshKind::Box, trousers, {0.2f, 0.72f, 0.22f}, {-0.13f, 0.36f, 0.0f});
            Add(body, MeshKind::Box, trousers, {0.2f, 0.72f, 0.22f}, {0.13f, 0.36f, 0.0f});
            // Arms reach forward to hold the plate.
            Add(body, MeshKind::Box, i_Look.body, {0.14f, 0.5f, 0.14f}, {-0.34f, 1.08f, 0.2f}, {-60.0f, 0.0f, 0.0f});
            Add(body, MeshKind::Box, i_Look.body, {0.14f, 0.5f, 0.14f}, {0.34f, 1.08f, 0.2f}, {-60.0f, 0.0f, 0.0f});
            // At 0.58 by 0.44 the band is 0.02 larger than the torso's 0.56 by 0.42, so it shows
            // around it instead of vanishing inside.
            Add(body, MeshKind::Cylinder, i_Look.accent, {0.58f, 0.08f, 0.44f}, {0.0f, 1.30f, 0.0f});
            Add(body, MeshKind::Sphere, i_Look.skin, {0.42f, 0.42f, 0.42f}, {0.0f, 1.57f, 0.0f});
            // The eyes lie 0.08 sideways, 0.04 up and 0.19 forward of the head's centre, a
            // distance of about 0.21. That is half the head's 0.42 size, so they sit on its
            // surface.
            for (float x : {-0.08f, 0.08f})
                Add(body, MeshKind::Sphere, Color::Hex(0x212121), {0.06f, 0.06f, 0.04f}, {x, 1.61f, 0.19f});
            AddHat(body, i_Look);
        }};
}

// Builds the player without a visible body: PlayerManager::CreatePlayer later puts the chosen
// model under this root and fills in PlayerReff's meshRenderer, which is null until then.
Engine::Template PlayerTemplate()
{
    return Engine::Template{
        "Player", [](Engine::GameObject& i_Root) {
            Engine::Scene& scene = i_Root.GetScene();
            Engine::Transform& root = i_Root.GetTransform();
            i_Root.SetTag(BrindleKit::GameConstants::Player);
            auto& collider = i_Root.AddComponent<Engine::SphereCollider>(PlayerRadius, CollisionCenter);
            i_Root.AddComponent<Engine::Rigidbody>();
            // Makes the player the one who sets off the floor's "Trigger" volumes.
            i_Root.AddComponent<vPickupItem>();
            auto& controller = i_Root.AddComponent<Engine::CharacterController>();
            controller.SetSpeed(PlayerSpeed);
            CharacterInput& input = i_Root.AddComponent<CharacterInput>();
            // ResetPlayerCamera reaches the joystick through this link, so without it the joystick
            // would not be shown again.
            input.controller = &controller;

            Engine::GameObject& holder = scene.CreateObject("StackHolder", &root);
            holder.GetTransform().SetLocalPosition(StackHolderPosition);
            Engine::GameObject& plate = scene.CreateObject("Plate", &root);
            // The plate is 0.04 thick and centred 0.03 below the holder, so its upper face ends
            // 0.01 under the stack's base and does not cut into the first item.
            plate.GetTransform().SetLocalPosition(StackHolderPosition - glm::vec3(0.0f, 0.03f, 0.0f));
            Add(plate, MeshKind::Cylinder, Color::Hex(0xECEFF1), {0.8f, 0.04f, 0.8f}, glm::vec3(0.0f));
            // Hidden while nothing is carried: OrderStack::AddItem shows it, and GetItem and
            // EmptyStack hide it once the stack is empty.
            plate.SetActive(false);
            // The stack looks up its CharacterInput on the first pose change and not here, so it
            // does not matter that PlayerReff is added later.
            OrderStack& stack = i_Root.AddComponent<OrderStack>();
            stack.stackHolder = &holder.GetTransform();
            stack.plate = &plate;

            Engine::GameObject& label = scene.CreateObject("PlayerLabel", &root);
            PlayerUI& ui = label.AddComponent<PlayerUI>();
            ui.text = &label.AddComponent<Engine::WorldLabel>();
            ui.text->SetSize(0.6f);
            ui.text->SetTextColor(Color::Hex(0x76FF03));
            ui.text->SetOutlineColor(Color::Hex(0x1B5E20));
            ui.anim = &label.AddComponent<Engine::Animator>(Engine::AnimatorController::Load(s_LabelController));
            // Puts the label in place before its first LateUpdate.
            label.GetTransform().SetLocalPosition(ui.posOffset);

            Engine::GameObject& center = scene.CreateObject("Center", &root);
            center.GetTransform().SetLocalPosition(CenterPosition);

            // Added last because it only gathers pointers to the parts made above. A new part that
            // other code needs should be linked here too.
            PlayerReff& reff = i_Root.AddComponent<PlayerReff>();
            reff.input = &input;
            reff.collider_ = &collider;
            reff.orderStack = &stack;
            reff.playerUI = &ui;
            reff.center = &center.GetTransform();
        }};
}

Engine::Template JoystickTemplate()
{
    return Engine::Template{"Joystick", [](Engine::GameObject& i_Root) { i_Root.AddComponent<Engine::Joystick>(); }};
}

// Registers only the build functions, under the names by which the library finds them.
// BuildPlayerRig does not depend on this, since it calls the templates directly.
void RegisterPlayerTemplates()
{
    TemplateLibrary::Register("Player", PlayerTemplate().Build);
    TemplateLibrary::Register("Joystick", JoystickTemplate().Build);
}

// Creates joystick, player, tracker, camera and manager in that order, because each later step
// links to objects made earlier. The returned rig holds plain pointers to objects that live in the
// scene.
PlayerRig BuildPlayerRig(Engine::Scene& i_Scene, const glm::vec3& i_Spawn, Engine::NavMeshWorld* i_Floor)
{
    PlayerRig rig;
    {
        // The block ends the scope before the rig is returned, so the caller gets it after
        // building has finished.
        Engine::Scene::BuildScope scope(i_Scene);
        Engine::GameObject* joystick = i_Scene.Instantiate(JoystickTemplate());
        rig.joystick = joystick->GetComponent<Engine::Joystick>();

        Engine::GameObject* player = i_Scene.Instantiate(PlayerTemplate());
        player->GetTransform().SetPosition(i_Spawn);
        rig.player = player->GetComponent<PlayerReff>();

        Engine::GameObject& trackerObject = i_Scene.CreateObject("Tracker");
        rig.tracker = &trackerObject.AddComponent<Tracker>();
        // The tracker starts above the spawn point at its own height: a spawn at x 3, z 5 puts it
        // at (3, hight, 5). The camera aims at it, so the first view is already on the player.
        trackerObject.GetTransform().SetPosition({i_Spawn.x, rig.tracker->hight, i_Spawn.z});

        Engine::GameObject& cameraObject = i_Scene.CreateObject("Main Camera");
        Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.SetMain(true);
        // Counters and the nearest tables in one view, at any window shape: a portrait
        // phone still sees the restaurant's width, a wide window the depth from the
        // counters to the first tables.
        camera.SetMinHorizontalFieldOfView(55.0f);
        camera.SetMinVerticalFieldOfView(75.0f);
        rig.camera = &cameraObject.AddComponent<Engine::FollowCamera>();

        // These three links cannot be made in PlayerTemplate, because the joystick, the camera and
        // the floor are not part of the player.
        auto* controller = player->GetComponent<Engine::CharacterController>();
        controller->SetJoystick(rig.joystick);
        controller->SetCameraTransform(&cameraObject.GetTransform());
        controller->SetNavMesh(i_Floor);

        Engine::GameObject& managerObject = i_Scene.CreateObject("PlayerManager");
        rig.manager = &managerObject.AddComponent<PlayerManager>();
        // PlayerManager::Awake builds the character and gives up without playerReff, so these
        // fields have to be set before it runs.
        rig.manager->virtualCamera = rig.camera;
        rig.manager->playerReff = rig.player;
        rig.manager->tracker = rig.tracker;
        // The other two cameras stay null here, which CaperaUnfollw allows for.
        managerObject.AddComponent<CameraManager>().normelCam = rig.camera;

        // Has to follow the wiring above, as it reads the tracker and the camera from the manager.
        // The player's meshRenderer may still be null, and the call skips it then.
        rig.manager->ResetPlayerCamera();
        // Comes after the reset, because the camera can only jump to its place once its target and
        // offset are set.
        rig.camera->Snap();
    }
    return rig;
}

} // namespace Restaurant::Floor
