// Waiter template and the roster's place in each restaurant.
#include "game/floor/WaiterTemplates.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/AiSystem.h"
#include "game/floor/Waiter.h"
#include "game/floor/WaiterManager.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"

namespace Restaurant::Floor {
using namespace Data;

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::MeshKind;
using Engine::MeshRenderer;

// The size goes to the renderer and the position to the transform, so the part's own transform
// stays unscaled. The returned renderer lets the caller set more, as the body does with its
// shadow.
MeshRenderer& Part(GameObject& i_Parent, const char* i_Name, MeshKind i_Kind, const glm::vec3& i_Position,
                   const glm::vec3& i_Size, std::uint32_t i_Rgb)
{
    GameObject& part = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    part.GetTransform().SetLocalPosition(i_Position);
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>(i_Kind, Color::Hex(i_Rgb));
    renderer.SetLocalScale(i_Size);
    return renderer;
}
} // namespace

// The lambda runs for each object built from the template. It adds the agent and animator first,
// because AiSystem points to them and Waiter in turn points to AiSystem.
Engine::Template WaiterTemplate()
{
    return Engine::Template{"Waiter", [](GameObject& i_Root) {
        Engine::NavMeshAgent& agent = i_Root.AddComponent<Engine::NavMeshAgent>();
        // Waiter reads this speed of 3 as its base on its first speed refresh and adds the bonus
        // on top.
        agent.SetSpeed(WaiterBaseSpeed);
        agent.SetStoppingDistance(0.0f);
        agent.SetEnabled(false);
        Engine::Animator& animator =
            i_Root.AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/Waiter.json"));
        AiSystem& ai = i_Root.AddComponent<AiSystem>();
        ai.agent = &agent;
        ai.animator = &animator;

        // Black trousers, white shirt, a black apron and bow tie, slicked hair.
        Part(i_Root, "Legs", MeshKind::Box, {0, 0.3f, 0}, {0.44f, 0.6f, 0.3f}, 0x1C1C1C);
        // Only the body casts a shadow. Legs and body meet at 0.6: the legs span 0.3 ± 0.3, the
        // body 0.95 ± 0.35.
        Part(i_Root, "Body", MeshKind::Cylinder, {0, 0.95f, 0}, {0.62f, 0.7f, 0.44f}, 0xFDFEFE).SetCastShadow(true);
        Part(i_Root, "Apron", MeshKind::Box, {0, 0.7f, 0.23f}, {0.5f, 0.7f, 0.04f}, 0x212121);
        Part(i_Root, "BowTie", MeshKind::Box, {0, 1.28f, 0.22f}, {0.2f, 0.08f, 0.04f}, 0xC0392B);
        Part(i_Root, "Head", MeshKind::Sphere, {0, 1.55f, 0}, {0.48f, 0.48f, 0.48f}, 0xF0C8A0);
        Part(i_Root, "Hair", MeshKind::Box, {0, 1.78f, -0.03f}, {0.5f, 0.1f, 0.48f}, 0x2C2C2C);
        Part(i_Root, "Arms", MeshKind::Box, {0, 1.0f, 0.3f}, {0.7f, 0.12f, 0.4f}, 0xFDFEFE);
        Part(i_Root, "Tray", MeshKind::Cylinder, {0, 1.1f, 0.5f}, {0.6f, 0.03f, 0.6f}, 0xB0B7BC);

        GameObject& holder = i_Root.GetScene().CreateObject(WaiterStackHolder, &i_Root.GetTransform());
        // The tray's centre is at 1.1 and it is 0.03 thick, so its top lies at 1.115; the holder
        // at 1.13 keeps food just above it. Moving the tray means moving this too.
        holder.GetTransform().SetLocalPosition({0, 1.13f, 0.5f});

        Waiter& waiter = i_Root.AddComponent<Waiter>();
        waiter.aiSystem = &ai;
        waiter.stackHolder = &holder.GetTransform();
    }};
}

void RegisterWaiterTemplates()
{
    // Only the build function is handed over; the name is given again here and has to match the
    // one the pool asks for.
    TemplateLibrary::Register("Waiter", WaiterTemplate().Build);
}

} // namespace Restaurant::Floor
