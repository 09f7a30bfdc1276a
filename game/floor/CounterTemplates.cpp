// Builders of the counter, food and arrow templates: low-poly shapes in bright colours.
#include "game/floor/CounterTemplates.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/Interaction.h"
#include "game/floor/NavObstacle.h"
#include "game/floor/Product.h"
#include "game/floor/Table.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <array>

namespace Restaurant::Floor {
using namespace Data;

using BrindleKit::ePoolType;
using Engine::Color;
using Engine::MeshKind;

namespace {
// Builds the counter, food and arrow models from coloured primitives. Each template holds a
// function that fills in an empty root object when it is run, adding child objects, game
// components and the pointers between them. Food models come from a table of parts per kind, and
// the shared part helper turns each entry into a renderer. Registration stores these build
// functions in the template library under the names used to look them up.
constexpr std::array<ePoolType, 10> s_FoodKinds{ePoolType::Burger, ePoolType::Cake, ePoolType::Coffee, ePoolType::Donut,
                                                ePoolType::Fries,  ePoolType::Soop, ePoolType::Sushi,  ePoolType::Pizza,
                                                ePoolType::Juice,  ePoolType::Glass};

// One placed primitive of a model: mesh, colour, size and the height of its centre.
struct Part {
    // Size and Center are in the owning object's space; a part rests on the object's origin when
    // Center.y is half of Size.y.
    MeshKind Mesh;
    std::uint32_t Rgb;
    glm::vec3 Size;
    glm::vec3 Center;
    float Alpha = 1.0f;
};

// Returns the renderer so that callers can set shadow, lighting or rotation on that one part.
// Several parts can sit on the same object, as each has its own scale and offset.
Engine::MeshRenderer& AddPart(Engine::GameObject& i_Object, const Part& i_Part)
{
    auto& renderer = i_Object.AddComponent<Engine::MeshRenderer>(i_Part.Mesh, Color::Hex(i_Part.Rgb, i_Part.Alpha));
    renderer.SetLocalScale(i_Part.Size);
    renderer.SetLocalOffset(i_Part.Center);
    return renderer;
}

// The first part is the main one: it spans the item from its base to its top, so the
// stack measures the item's height from its bounds. The others dress it.
std::vector<Part> FoodParts(ePoolType i_Kind)
{
    switch (i_Kind) {
    case ePoolType::Burger:
        // The bun spans 0 to 0.40. The fillings are wider than its 0.60, so they show as rings
        // around it instead of being hidden inside.
        return {{MeshKind::Cylinder, 0xE8A33D, {0.60f, 0.40f, 0.60f}, {0, 0.20f, 0}},
                {MeshKind::Cylinder, 0x6B3A1E, {0.66f, 0.09f, 0.66f}, {0, 0.14f, 0}},
                {MeshKind::Cylinder, 0x5DBB3F, {0.68f, 0.03f, 0.68f}, {0, 0.20f, 0}},
                {MeshKind::Cylinder, 0xFFD54F, {0.64f, 0.02f, 0.64f}, {0, 0.23f, 0}}};
    case ePoolType::Cake:
        // The icing is centred at 0.37 and 0.06 high, so its top meets the cake's at 0.40.
        return {{MeshKind::Cylinder, 0xF48FB1, {0.60f, 0.40f, 0.60f}, {0, 0.20f, 0}},
                {MeshKind::Cylinder, 0xFFFFFF, {0.62f, 0.06f, 0.62f}, {0, 0.37f, 0}},
                {MeshKind::Sphere, 0xD32F2F, {0.14f, 0.14f, 0.14f}, {0, 0.33f, 0}}};
    case ePoolType::Coffee:
        // The handle starts at x = 0.17, which is the cup's radius, so it touches the side without
        // a gap.
        return {{MeshKind::Cylinder, 0xFAFAFA, {0.34f, 0.42f, 0.34f}, {0, 0.21f, 0}},
                {MeshKind::Cylinder, 0x5D4037, {0.30f, 0.02f, 0.30f}, {0, 0.41f, 0}},
                {MeshKind::Cylinder, 0xA1887F, {0.36f, 0.14f, 0.36f}, {0, 0.20f, 0}},
                {MeshKind::Box, 0xFAFAFA, {0.06f, 0.16f, 0.10f}, {0.20f, 0.22f, 0}}};
    case ePoolType::Donut:
        // The hole is a dark disc, not an opening: its top at 0.21 lies just above the icing's at
        // 0.205.
        return {{MeshKind::Cylinder, 0xD9964B, {0.62f, 0.20f, 0.62f}, {0, 0.10f, 0}},
                {MeshKind::Cylinder, 0xFF69B4, {0.56f, 0.03f, 0.56f}, {0, 0.19f, 0}},
                {MeshKind::Cylinder, 0x3E2723, {0.18f, 0.04f, 0.18f}, {0, 0.19f, 0}}};
    case ePoolType::Fries:
        // The fries are the main part because they are the tallest; the carton hides their lower
        // 0.30 and leaves 0.16 showing.
        return {{MeshKind::Box, 0xFFD600, {0.30f, 0.46f, 0.16f}, {0, 0.23f, 0}},
                {MeshKind::Box, 0xE53935, {0.36f, 0.30f, 0.24f}, {0, 0.15f, 0}},
                {MeshKind::Box, 0xFFFFFF, {0.37f, 0.05f, 0.25f}, {0, 0.22f, 0}}};
    case ePoolType::Soop:
        // The soup's surface ends at 0.265, just above the bowl's 0.26, or the bowl's closed top
        // would cover it.
        return {{MeshKind::Cylinder, 0x90CAF9, {0.62f, 0.26f, 0.62f}, {0, 0.13f, 0}},
                {MeshKind::Cylinder, 0xFF8F00, {0.56f, 0.02f, 0.56f}, {0, 0.255f, 0}},
                {MeshKind::Cylinder, 0x1565C0, {0.64f, 0.04f, 0.64f}, {0, 0.22f, 0}}};
    case ePoolType::Sushi:
        return {{MeshKind::Box, 0xFFFDE7, {0.50f, 0.26f, 0.30f}, {0, 0.13f, 0}},
                {MeshKind::Box, 0xFF7043, {0.52f, 0.07f, 0.32f}, {0, 0.225f, 0}},
                {MeshKind::Box, 0x1B2A1B, {0.10f, 0.25f, 0.33f}, {0, 0.125f, 0}}};
    case ePoolType::Pizza:
        // The tops rise in small steps, 0.08, 0.082, 0.086 and 0.089, so no two layers share a
        // surface and flicker.
        return {{MeshKind::Cylinder, 0xF2B04A, {0.72f, 0.08f, 0.72f}, {0, 0.04f, 0}},
                {MeshKind::Cylinder, 0xD84315, {0.64f, 0.02f, 0.64f}, {0, 0.072f, 0}},
                {MeshKind::Cylinder, 0xFFEE58, {0.50f, 0.02f, 0.50f}, {0, 0.076f, 0}},
                {MeshKind::Cylinder, 0xB71C1C, {0.10f, 0.02f, 0.10f}, {0.15f, 0.079f, 0.1f}},
                {MeshKind::Cylinder, 0xB71C1C, {0.10f, 0.02f, 0.10f}, {-0.12f, 0.079f, -0.12f}}};
    case ePoolType::Juice:
        return {{MeshKind::Box, 0xFFA726, {0.30f, 0.50f, 0.30f}, {0, 0.25f, 0}},
                {MeshKind::Box, 0x66BB6A, {0.31f, 0.14f, 0.31f}, {0, 0.22f, 0}},
                {MeshKind::Cylinder, 0xFFFFFF, {0.10f, 0.04f, 0.10f}, {0.06f, 0.50f, 0.06f}}};
    case ePoolType::Glass:
        // The outer glass is partly transparent so that the narrower filling, 0.30 high, can be
        // seen inside it.
        return {{MeshKind::Cylinder, 0xB3E5FC, {0.30f, 0.44f, 0.30f}, {0, 0.22f, 0}, 0.55f},
                {MeshKind::Cylinder, 0xFFFFFF, {0.26f, 0.30f, 0.26f}, {0, 0.15f, 0}}};
    // An empty list makes an item without renderers, whose meshRenderer is not set by the builder.
    default:
        return {};
    }
}
} // namespace

std::span<const ePoolType> FoodKinds()
{
    return s_FoodKinds;
}

Engine::Template FoodItemTemplate(ePoolType i_Kind)
{
    if (!IsFoodKind(i_Kind)) {
        Engine::Log::Warning("no food item template for pool kind '{}'", BrindleKit::ToString(i_Kind));
        return {};
    }
    // The kind is captured by value because the builder runs after this call has returned.
    return Engine::Template{BrindleKit::ToString(i_Kind), [i_Kind](Engine::GameObject& i_Root) {
                                Item& item = i_Root.AddComponent<Item>();
                                item.poolType = i_Kind;
                                // The model hangs on a child, so it can be moved or turned apart
                                // from the item's root.
                                Engine::GameObject& holder =
                                    i_Root.GetScene().CreateObject("holder", &i_Root.GetTransform());
                                item.holder = &holder;
                                const std::vector<Part> parts = FoodParts(i_Kind);
                                for (std::size_t i = 0; i < parts.size(); ++i) {
                                    Engine::MeshRenderer& renderer = AddPart(holder, parts[i]);
                                    // Part 0 has to stay first in each list: it alone becomes the
                                    // item's measured renderer and casts the shadow.
                                    if (i == 0) {
                                        item.meshRenderer = &renderer;
                                        renderer.SetCastShadow(true);
                                    }
                                }
                            }};
}

Engine::Template CounterTemplate()
{
    return Engine::Template{
        "Counter", [](Engine::GameObject& i_Root) {
            Engine::Scene& scene = i_Root.GetScene();
            Engine::Transform& root = i_Root.GetTransform();
            Table& table = i_Root.AddComponent<Table>();

            Engine::GameObject& body = scene.CreateObject("Counter Body", &root);
            AddPart(body, {MeshKind::Box, 0xB0764A, {2.4f, 1.0f, 1.2f}, {0, 0.5f, 0}}).SetCastShadow(true);
            // The worktop covers 1.00 to 1.08 in height, which is why the item holder below sits
            // at 1.08; change the two together.
            AddPart(body, {MeshKind::Box, 0xF5F5F5, {2.5f, 0.08f, 1.3f}, {0, 1.04f, 0}});
            // Centred on the front face at z = 0.6, the stripe stands out by 0.01 and is not lost
            // in the body.
            AddPart(body, {MeshKind::Box, 0xFFCA28, {2.42f, 0.12f, 0.02f}, {0, 0.85f, 0.6f}});

            Engine::GameObject& holder = scene.CreateObject("ItemHolder", &root);
            holder.GetTransform().SetLocalPosition({0.0f, 1.08f, 0.0f});
            table.itemHolder = &holder.GetTransform();

            NavObstacle& obstacle = i_Root.AddComponent<NavObstacle>();
            obstacle.size = CounterSize;
            // Raised by half its height, 0.55, so that the obstacle stands on the floor instead of
            // being half sunk in it.
            obstacle.center = glm::vec3(0.0f, CounterSize.y * 0.5f, 0.0f);

            // The counter faces +Z, the dining side: the player stands here.
            Engine::GameObject& volume = scene.CreateObject("Trigger", &root);
            volume.SetTag("Trigger");
            // With a depth of 1.4 the volume runs from z = 0.7 to 2.1, starting 0.05 in front of
            // the obstacle's edge at 0.65, so the player can reach it.
            volume.GetTransform().SetLocalPosition({0.0f, 0.5f, 1.4f});
            auto& box = volume.AddComponent<Engine::BoxCollider>(glm::vec3(2.4f, 1.0f, 1.4f));
            // As a trigger it reports the player without blocking the way.
            box.SetIsTrigger(true);
            Trigger& relay = volume.AddComponent<Trigger>();
            // The collider is on a child, so the relay needs to know that the counter's root is
            // the object to tell.
            relay.receiver = &i_Root;
            table.triggerPoint = &relay;
            // The volume's centre is 0.5 up, so -0.48 puts the marker 0.02 above the floor and
            // keeps the two surfaces from flickering.
            AddPart(volume, {MeshKind::Plane, 0x81C784, {2.2f, 1.0f, 1.2f}, {0, -0.48f, 0}, 0.6f}).SetUnlit(true);

            Engine::GameObject& bubble = scene.CreateObject("ItemUI", &root);
            bubble.GetTransform().SetLocalPosition({0.0f, 2.9f, 0.0f});
            ItemUI& ui = bubble.AddComponent<ItemUI>();
            table.itemUI = &ui;
            Engine::GameObject& icon = scene.CreateObject("Icon", &bubble.GetTransform());
            ui.imgItemIcon = &icon.AddComponent<Engine::WorldLabel>();
            ui.imgItemIcon->SetSize(0.8f);
            ui.imgItemIcon->SetBackgroundColor(Color::White());
            Engine::GameObject& timer = scene.CreateObject("Timer", &bubble.GetTransform());
            ui.imgTimer = &timer.AddComponent<Engine::WorldLabel>();
            ui.imgTimer->SetSize(0.8f);
            // The ring starts empty, so no progress shows before a preparation has begun.
            ui.imgTimer->SetRingFill(0.0f);
            ui.imgTimer->SetRingColor(Color::Hex(0x4CD964));
        }};
}

void RegisterCounterTemplates()
{
    for (ePoolType kind : s_FoodKinds)
        TemplateLibrary::Register(BrindleKit::ToString(kind), FoodItemTemplate(kind).Build);
    TemplateLibrary::Register("Counter", CounterTemplate().Build);
    TemplateLibrary::Register("Arrow", ArrowTemplate().Build);

}

Engine::Template ArrowTemplate()
{
    return Engine::Template{
        "Arrow", [](Engine::GameObject& i_Root) {
            Engine::GameObject& model = i_Root.GetScene().CreateObject("Model", &i_Root.GetTransform());
            auto& head = AddPart(model, {MeshKind::Cone, 0xFF3D00, {0.6f, 0.6f, 0.6f}, {0, 0.3f, 0}});
            // Half a turn about X points the cone's tip down. The cone fills 0 to 0.6 and the
            // shaft 0.6 to 1.2, so the tip touches the arrow's origin.
            head.SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
            head.SetUnlit(true);
            AddPart(model, {MeshKind::Box, 0xFF3D00, {0.22f, 0.6f, 0.22f}, {0, 0.9f, 0}}).SetUnlit(true);
        }};
}

} // namespace Restaurant::Floor
