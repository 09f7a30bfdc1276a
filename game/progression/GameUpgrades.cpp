// The upgrade desk zone and its object tree.
#include "game/progression/GameUpgrades.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/Floor.h"
#include "game/progression/ProgressionTemplates.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/Screen_GameUpgrade.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/physics/BoxCollider.h"

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;
namespace {
using Engine::Color;
using Engine::MeshKind;

// Builds the upgrade desk and ties the shared upgrade screen to the player's presence in front of
// it. Register adds a template and a restaurant part; the part places a desk at the layout's node,
// and BuildDesk gives it a walk-in volume that relays to OnEnter and OnExit. Both look the screen
// up anew on every call, first through the existing pop-up manager and then by a scene search, and
// keep no pointer to it. A missing manager or a screen of another type comes back as null, which
// both handle.
Screen_GameUpgrade* Screen()
{
    PopUpManager* popUps = PopUpManager::Existing();
    if (!popUps) popUps = Engine::Scene::Current().FindObjectOfType<PopUpManager>(true);
    return popUps ? dynamic_cast<Screen_GameUpgrade*>(popUps->gameUpgrades.Get()) : nullptr;
}

Engine::GameObject& Child(Engine::GameObject& i_Parent, const char* i_Name, const glm::vec3& i_Local = glm::vec3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    child.GetTransform().SetLocalPosition(i_Local);
    return child;
}

// Each call adds one more renderer to the same object, so the boxes of the desk share the model
// object and differ by offset.
void Part(Engine::GameObject& i_Object, MeshKind i_Kind, std::uint32_t i_Rgb, const glm::vec3& i_Scale,
          const glm::vec3& i_Offset, float i_Alpha = 1.0f)
{
    Engine::MeshRenderer& mesh = i_Object.AddComponent<Engine::MeshRenderer>(i_Kind, Color::Hex(i_Rgb, i_Alpha));
    mesh.SetLocalScale(i_Scale);
    mesh.SetLocalOffset(i_Offset);
}
} // namespace

void GameUpgrades::OnEnter()
{
    Screen_GameUpgrade* screen = Screen();
    // Without a screen the visit ends here, before the ad request.
    if (!screen) {
        Engine::Log::Warning("upgrade desk entered, but the pop-up manager has no upgrade screen");
        return;
    }
    // Init comes before Show so that the screen is filled by the time it appears.
    screen->Init();
    screen->Show();
    UnitManager::Instance()->ShowInterstitialAd();
}

void GameUpgrades::OnExit()
{
    // A missing screen is passed over quietly, since OnEnter has already warned about it.
    if (Screen_GameUpgrade* screen = Screen()) screen->Hide();
}

void GameUpgrades::BuildDesk(Engine::GameObject& i_Root)
{
    i_Root.AddComponent<GameUpgrades>();

    Engine::GameObject& model = Child(i_Root, ModelName);
    // A desk with a toolbox-red front, a monitor and a star sign above.
    Part(model, MeshKind::Box, 0x5C6BC0, DeskSize, glm::vec3(0.0f, DeskSize.y * 0.5f, 0.0f));
    // The top plate lies on the body, from y = 1.1 to 1.18, and overhangs it by 0.05 on each side.
    Part(model, MeshKind::Box, 0xF5F5F5, glm::vec3(DeskSize.x + 0.1f, 0.08f, DeskSize.z + 0.1f),
         glm::vec3(0.0f, DeskSize.y + 0.04f, 0.0f));
    Part(model, MeshKind::Box, 0xE53935, glm::vec3(DeskSize.x - 0.1f, 0.3f, 0.02f),
         glm::vec3(0.0f, DeskSize.y * 0.6f, DeskSize.z * 0.5f + 0.01f));
    Part(model, MeshKind::Box, 0x263238, glm::vec3(0.7f, 0.45f, 0.06f), glm::vec3(-0.5f, DeskSize.y + 0.33f, -0.2f));
    Engine::WorldLabel& sign =
        Child(model, "Sign", glm::vec3(0.0f, DeskSize.y + 1.3f, 0.0f)).AddComponent<Engine::WorldLabel>();
    sign.SetText("UPGRADES");
    sign.SetIcon("star");
    sign.SetSize(0.6f);
    sign.SetOutlineColor(Color::Black().WithAlpha(0.8f));

    // Only the desk body blocks walking; the overhanging plate and the sign are left out.
    NavObstacle& obstacle = i_Root.AddComponent<NavObstacle>();
    obstacle.size = DeskSize;
    obstacle.center = glm::vec3(0.0f, DeskSize.y * 0.5f, 0.0f);

    // The player stands in front of the desk, on the dining side.
    Engine::GameObject& volume = Child(i_Root, VolumeName, VolumeCenter);
    volume.SetTag(ProgressionTemplates::TriggerTag);
    volume.AddComponent<Engine::BoxCollider>(VolumeSize).SetIsTrigger(true);
    // The volume's height is subtracted again, so the pad lies on the floor and not at the
    // volume's centre.
    Part(volume, MeshKind::Box, 0x7E57C2, glm::vec3(VolumeSize.x, 0.03f, VolumeSize.z),
         glm::vec3(0.0f, 0.015f - VolumeCenter.y, 0.0f), 0.6f);
    Trigger& relay = volume.AddComponent<Trigger>();
    relay.receiver = &i_Root;
}

void GameUpgrades::Register()
{
    TemplateLibrary::Register(TemplateName, &GameUpgrades::BuildDesk);
    RestaurantBuilder::RegisterPart(TemplateName, [](Unit& i_Unit, const UnitLayout& i_Layout) {
        // A layout without a desk node gets no desk.
        if (!i_Layout.upgradeDesk) return;
        // The template is fetched when a restaurant is built, so one registered later under this
        // name takes effect; the desk's own builder is the fallback.
        const Engine::Template desk =
            TemplateLibrary::Get(TemplateName).value_or(Engine::Template{TemplateName, &GameUpgrades::BuildDesk});
        i_Unit.GetScene().Instantiate(desk, i_Layout.upgradeDesk);
    });
}

} // namespace Restaurant::Progression
