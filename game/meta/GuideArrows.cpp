// The tutorial's marker and player arrow, and their templates.
#include "game/meta/GuideArrows.h"

#include "game/data/TemplateLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace Restaurant::Meta {
namespace {
using Engine::MeshKind;

// Placement is set on the renderer, so several parts can share one object. They are unlit, so
// scene lighting does not change the pointer's colour.
Engine::MeshRenderer& AddPart(Engine::GameObject& i_Object, MeshKind i_Mesh, std::uint32_t i_Rgb, const glm::vec3& i_Size,
                              const glm::vec3& i_Center, const glm::vec3& i_Euler = glm::vec3(0.0f))
{
    auto& renderer = i_Object.AddComponent<Engine::MeshRenderer>(i_Mesh, Engine::Color::Hex(i_Rgb));
    renderer.SetLocalScale(i_Size);
    renderer.SetLocalOffset(i_Center);
    renderer.SetLocalEulerAngles(i_Euler);
    renderer.SetUnlit(true);
    return renderer;
}

// A missing template is only a warning: the null passes through the create functions to the
// caller, who must expect it.
Engine::GameObject* Create(Engine::Scene& i_Scene, const char* i_Name, Engine::Transform* i_Parent)
{
    const auto templ = Data::TemplateLibrary::Get(i_Name);
    if (!templ) {
        Engine::Log::Warning("tutorial: no template '{}'; the step runs without it", i_Name);
        return nullptr;
    }
    return i_Scene.Instantiate(*templ, i_Parent);
}
} // namespace

void PlayerArrow::SetTarget(Engine::Transform* i_Target)
{
    // The handle is tied to the life of the target's object, so a destroyed target reads as null
    // in FixedUpdate. A null argument clears the target.
    target = i_Target ? Engine::Handle<Engine::Transform>(i_Target, i_Target->GetGameObject().Life())
                      : Engine::Handle<Engine::Transform>();
}

void PlayerArrow::FixedUpdate()
{
    const Engine::Transform* to = target.Get();
    // Without a target both the heading and the visibility stay as they were last set.
    if (!to) return;
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 delta = to->Position() - from;
    // Only the turn about the vertical axis: the arrow lies flat whatever the heights.
    if (delta.x * delta.x + delta.z * delta.z > 1e-8f) {
        // atan2(x, z) measures from +Z: a target at (3, 0, 3) from here gives 45 degrees, one at
        // (1, 0, 0) gives 90. A target straight above or below has no heading, so the last one is
        // kept.
        rotValue = glm::vec3(0.0f, glm::degrees(std::atan2(delta.x, delta.z)), 0.0f);
        GetTransform().SetEulerAngles(rotValue);
    }
    // Compares squares to avoid a root, and height counts here. At the default 2.5 the limit is
    // 6.25: an offset of (2, 0, 1) gives 5 and hides the arrow, (2, 0, 2) gives 8 and shows it.
    if (arrow) arrow->SetActive(glm::dot(delta, delta) >= disableDistance * disableDistance);
}

void RegisterGuideTemplates()
{
    Data::TemplateLibrary::Register(GuideArrowResource, [](Engine::GameObject& i_Root) {
        i_Root.AddComponent<GuideArrow>();
        Engine::GameObject& model = i_Root.GetScene().CreateObject("Model", &i_Root.GetTransform());
        // A yellow arrow head pointing down at the spot, over a ring on the floor.
        AddPart(model, MeshKind::Cone, 0xFFD600, {0.7f, 0.7f, 0.7f}, {0, 0.35f, 0}, {180.0f, 0.0f, 0.0f});
        // The shaft spans 0.7 to 1.4, standing on the base of the upturned cone, whose tip is at
        // the marker's origin.
        AddPart(model, MeshKind::Box, 0xFFD600, {0.26f, 0.7f, 0.26f}, {0, 1.05f, 0});
    });
    Data::TemplateLibrary::Register(PlayerArrowResource, [](Engine::GameObject& i_Root) {
        PlayerArrow& pointer = i_Root.AddComponent<PlayerArrow>();
        Engine::GameObject& arrow = i_Root.GetScene().CreateObject("Arrow", &i_Root.GetTransform());
        // Flat on the floor ahead of the feet, its head along +Z (the arrow's forward).
        AddPart(arrow, MeshKind::Box, 0xFFD600, {0.25f, 0.05f, 0.7f}, {0, 0.06f, 1.1f});
        // The 90 degree tilt lays the cone's tip along +Z, the direction that FixedUpdate treats
        // as heading zero; another axis would make the arrow point aside.
        AddPart(arrow, MeshKind::Cone, 0xFFD600, {0.55f, 0.5f, 0.55f}, {0, 0.06f, 1.65f}, {90.0f, 0.0f, 0.0f});
        // Only this child is switched off near the target. PlayerArrow sits on the root, which
        // stays active to keep measuring the distance.
        pointer.arrow = &arrow;
    });
}

GuideArrow* CreateGuideArrow(Engine::Scene& i_Scene, const glm::vec3& i_Position)
{
    Engine::GameObject* marker = Create(i_Scene, GuideArrowResource, nullptr);
    if (!marker) return nullptr;
    // The position is used as given; MarkerHeight is not added here.
    marker->GetTransform().SetPosition(i_Position);
    return marker->GetComponent<GuideArrow>();
}

PlayerArrow* CreatePlayerArrow(Engine::Scene& i_Scene, Engine::Transform& i_Parent, Engine::Transform* i_Target)
{
    Engine::GameObject* object = Create(i_Scene, PlayerArrowResource, &i_Parent);
    if (!object) return nullptr;
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    PlayerArrow* pointer = object->GetComponent<PlayerArrow>();
    // i_Target may be null; the arrow then waits for a later SetTarget.
    if (pointer) pointer->SetTarget(i_Target);
    return pointer;
}

} // namespace Restaurant::Meta
