// Camera, light and joystick of a played run, found in the scene or added to it.
#include "app/PlayRig.h"

#include "app/InputRouter.h"

#include "crosspromo/ZEP_Ads.h"
#include "crosspromo/ZEP_Settings.h"

#include "framework/ads/AdmobMediation.h"
#include "framework/prompts/ConsentStore.h"

#include "game/floor/PlayerReff.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/ui/Button.h"

#if RESTAURANT_HAVE_INPUT
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"
#endif

#include <glm/geometric.hpp>

#include <filesystem>

namespace Restaurant::App {
using namespace Floor;
using namespace Progression;

// Readies a scene for play and sets up cross-promotion and ad consent for the run. PreparePlay
// looks for a player, falls back to the first restaurant as camera target, then fills in camera,
// light and joystick and connects the input router. Builds without the input module use
// ChaseCamera, which holds its target by handle and looks the transform up at each use, so a
// missing target leaves the camera where it is. PrepareCrossPromotion and TakeConsentAsGiven stand
// apart from the rig and share no state with it here.
Engine::Transform* ChaseCamera::Target() const
{
    Engine::GameObject* object = m_Target.Get();
    return object ? &object->GetTransform() : nullptr;
}

// Null stores an empty handle, after which Target returns null and Snap does nothing.
void ChaseCamera::SetTarget(Engine::Transform* i_Target)
{
    m_Target = i_Target ? i_Target->GetGameObject().GetHandle() : Engine::Handle<Engine::GameObject>();
}

// Moves without smoothing: with the default Offset, a target at (2, 0, 5) puts the camera at (2,
// 10, -5).
void ChaseCamera::Snap()
{
    const Engine::Transform* target = Target();
    if (!target) return;
    Engine::Transform& self = GetTransform();
    self.SetPosition(target->Position() + Offset);
    // With an offset of almost zero the camera sits on its target and there is no direction to
    // look in, so the rotation is kept.
    if (glm::length(Offset) > 1e-5f) self.LookAt(target->Position());
}

void ChaseCamera::LateUpdate()
{
    Snap();
}

namespace {

// PlayerReff is preferred; a bare character controller serves only when there is none, and only in
// builds with the input module.
Engine::Transform* FindPlayer(Engine::Scene& i_Scene)
{
    if (auto* player = i_Scene.FindObjectOfType<PlayerReff>()) return &player->GetTransform();
#if RESTAURANT_HAVE_INPUT
    if (auto* controller = i_Scene.FindObjectOfType<Engine::CharacterController>()) return &controller->GetTransform();
#endif
    return nullptr;
}

// Where to look when there is no player: the first restaurant's floor.
Engine::Transform* FindFirstRestaurant(Engine::Scene& i_Scene)
{
    auto* units = i_Scene.FindObjectOfType<UnitManager>();
    if (!units) return nullptr;
    // The list may hold null entries, so this takes the first one that is filled.
    for (Unit* unit : units->unit)
        if (unit) return &unit->GetTransform();
    return nullptr;
}

// The rig gets its target before Snap, so the camera already stands in place before the first
// frame. i_Target may be null.
Engine::Camera& AddCamera(Engine::Scene& i_Scene, Engine::Transform* i_Target)
{
    Engine::GameObject& object = i_Scene.CreateObject("Main Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(60.0f);
#if RESTAURANT_HAVE_INPUT
    auto& rig = object.AddComponent<Engine::FollowCamera>();
    rig.SetFollow(i_Target);
    rig.SetLookAt(i_Target);
    rig.Snap();
#else
    auto& rig = object.AddComponent<ChaseCamera>();
    rig.SetTarget(i_Target);
    rig.Snap();
#endif
    // With nothing to follow, the camera gets a fixed view of the world's origin, 10 units up and
    // 10 back.
    if (!i_Target) {
        object.GetTransform().SetPosition(glm::vec3(0.0f, 10.0f, -10.0f));
        object.GetTransform().LookAt(glm::vec3(0.0f));
    }
    return camera;
}

} // namespace

PlayRig PreparePlay(Engine::Scene& i_Scene, InputRouter& io_Input)
{
    PlayRig rig;
    rig.Player = FindPlayer(i_Scene);
    Engine::Transform* target = rig.Player ? rig.Player : FindFirstRestaurant(i_Scene);

    // A main camera already in the scene is kept. Its follow rig is given the target only if it
    // follows nothing yet, so a target set by the content wins.
    rig.MainCamera = Engine::Camera::Main(i_Scene);
    if (!rig.MainCamera) {
        rig.MainCamera = &AddCamera(i_Scene, target);
        Engine::Log::Info("play: no camera in the scene; one added, following {}",
                          rig.Player ? "the player" : (target ? "the first restaurant" : "nothing"));
    }
#if RESTAURANT_HAVE_INPUT
    else if (auto* follow = rig.MainCamera->GetComponent<Engine::FollowCamera>(); follow && !follow->Follow()) {
        follow->SetFollow(target);
        follow->SetLookAt(target);
        follow->Snap();
    }
#endif

    if (!i_Scene.FindObjectOfType<Engine::Light>(true)) {
        Engine::GameObject& light = i_Scene.CreateObject("Directional Light");
        light.AddComponent<Engine::Light>();
    }

#if RESTAURANT_HAVE_INPUT
    rig.Joystick = i_Scene.FindObjectOfType<Engine::Joystick>(true);
    if (!rig.Joystick) rig.Joystick = &i_Scene.CreateObject("Joystick").AddComponent<Engine::Joystick>();
#endif
    // Without the input module this is null, and presses the UI leaves go nowhere.
    io_Input.SetJoystick(rig.Joystick);

    // The HUD's invisible full-screen button under the whole floor: it hears every press
    // the other UI leaves, and the joystick must still appear there.
    for (Engine::Button* button : i_Scene.FindObjectsOfType<Engine::Button>(true))
        if (button->GetGameObject().Name() == "Input") {
            io_Input.AddPassThrough(button->GetGameObject());
            Engine::Log::Info("play: presses on the HUD's input surface also steer the joystick");
        } else if (button->GetGameObject().Name() == "DragArea") {
            // The tutorial's drag overlay: the touch that clears it already moves the chef.
            io_Input.AddPassThrough(button->GetGameObject());
        }
    return rig;
}

std::string BundledCatalogueUrl()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(Engine::Resources::Root()) / "crosspromo", ec);
    return "file://" + folder.lexically_normal().generic_string() + "/";
}

void PrepareCrossPromotion(Engine::Scene& i_Scene, Engine::HttpClient& i_Http, const std::string& i_BaseUrl,
                           bool i_AssumeConsent)
{
    Engine::GameObject& object = i_Scene.CreateObject("ZEP");
    // Inactive while it is set up: becoming active starts the downloads.
    object.SetActive(false);
    ZEP::ZEP_Settings& catalogue = object.AddComponent<ZEP::ZEP_Settings>();
    catalogue.http = &i_Http;
    catalogue.domainURL = i_BaseUrl.empty() ? BundledCatalogueUrl() : i_BaseUrl;
    // Set even when the main address is already the bundled one; the two are then equal.
    catalogue.fallbackURL = BundledCatalogueUrl();
    ::ZEP_Ads& side = object.AddComponent<::ZEP_Ads>();
    side.ZEP_Settings_instance = catalogue.GetHandle<ZEP::ZEP_Settings>();
    side.assumeConsent = i_AssumeConsent;
    // The client, addresses and consent flag must all be in place by now, as activation puts them
    // to use.
    object.SetActive(true);
    catalogue.CacheAllAds();
    Engine::Log::Info("play: cross-promotion catalogue from {}", catalogue.domainURL);
}

void TakeConsentAsGiven()
{
    using BrindleKit::ConsentStore;
    // A stored withdrawal is handed over as it stands, and the return keeps Consent(true) below
    // from overriding it.
    if (ConsentStore::Stored() == BrindleKit::eConsent::Withdrawn) {
        Engine::Log::Info("consent: withdrawn in the settings; this headless run keeps ads non-personalised");
        ConsentStore::HandOver();
        return;
    }
    Engine::Log::Info("consent taken as given: headless run (nothing stored)");
    BrindleKit::AdmobMediation::Consent(true);
}

} // namespace Restaurant::App
