// The object trees of spots, patches, confetti and customer tables.
#include "game/progression/ProgressionTemplates.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/Product.h"
#include "game/progression/Confetti.h"
#include "game/progression/Floor.h"
#include "game/progression/SpotLook.h"
#include "game/progression/UnitPatch.h"
#include "game/progression/UnlockManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"

namespace Restaurant::Progression::ProgressionTemplates {
namespace {
using Engine::Color;
using Engine::MeshKind;
using Engine::MeshRenderer;

// Builds the object trees of unlock spots, patches, confetti and customer tables, and registers a
// template for each. The builders share the small helpers for children, meshes and labels, then
// store pointers to what they made in the components that drive it later. Parts that belong to a
// later state, such as the video face, the flying coins or the order bubble, are created at once
// but switched off, so running code can show them without creating objects.
Engine::GameObject& Child(Engine::GameObject& i_Parent, const std::string& i_Name, const glm::vec3& i_Local = glm::vec3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    child.GetTransform().SetLocalPosition(i_Local);
    return child;
}

// Returns the renderer so that callers can chain further settings or keep its address.
MeshRenderer& Mesh(Engine::GameObject& i_Object, MeshKind i_Kind, const Color& i_Color, const glm::vec3& i_Scale,
                   const glm::vec3& i_Offset = glm::vec3(0.0f))
{
    MeshRenderer& mesh = i_Object.AddComponent<MeshRenderer>(i_Kind, i_Color);
    mesh.SetLocalScale(i_Scale);
    mesh.SetLocalOffset(i_Offset);
    return mesh;
}

Engine::WorldLabel& Label(Engine::GameObject& i_Object, std::string i_Text, float i_Size)
{
    Engine::WorldLabel& label = i_Object.AddComponent<Engine::WorldLabel>();
    label.SetText(std::move(i_Text));
    label.SetSize(i_Size);
    label.SetOutlineColor(Color::Black().WithAlpha(0.8f));
    return label;
}

constexpr Color kSpotColor = Color::Hex(0x2E9BFF, 0.85f);
constexpr Color kVideoColor = Color::Hex(0xFFB020, 0.85f);
constexpr Color kPatchFloor = Color::Hex(0xE9D8B4);
constexpr Color kTableTop = Color::Hex(0xB5713A);
constexpr Color kChair = Color::Hex(0x8A4B22);
} // namespace

void BuildUnlockSpot(Engine::GameObject& i_Root)
{
    i_Root.SetTag(TriggerTag);
    // The trigger is smaller than the drawn disc: for a radius of 1 the disc is 2 across, yet the
    // player has to come within 0.8 of the centre.
    i_Root.AddComponent<Engine::SphereCollider>(SpotRadius * 0.8f).SetIsTrigger(true);
    UnlockManager& spot = i_Root.AddComponent<UnlockManager>();
    ItemUI& ui = i_Root.AddComponent<ItemUI>();
    spot.itemUI = &ui;
    Mesh(i_Root, MeshKind::Cylinder, kSpotColor, glm::vec3(SpotRadius * 2.0f, 0.04f, SpotRadius * 2.0f),
         glm::vec3(0.0f, 0.02f, 0.0f));

    Engine::GameObject& cash = Child(i_Root, "Cash", glm::vec3(0.0f, 0.05f, 0.0f));
    // Price and goods hang below "Cash", so switching that one object hides or shows both.
    Engine::GameObject& cost = Child(cash, "Cost", glm::vec3(0.0f, 0.6f, 0.0f));
    Engine::WorldLabel& costLabel = Label(cost, "0", 0.55f);
    costLabel.SetIcon("coin");
    costLabel.SetBackgroundColor(Color::Hex(0x1E2A36, 0.75f));
    costLabel.SetRingColor(Color::Hex(0x4CD964));
    ui.txtCost = &costLabel;

    // What the spot sells floats over the price; its owner's kind decides the words.
    SpotLook& look = i_Root.AddComponent<SpotLook>();
    // Spot and look refer to each other, so both links are set here, once both components exist.
    look.spot = &spot;
    spot.look = look.GetHandle<SpotLook>();
    look.cost = &costLabel;
    Engine::WorldLabel& goods = Label(Child(cash, "Goods", glm::vec3(0.0f, 1.8f, 0.0f)), "", 0.5f);
    goods.SetBackgroundColor(Color::White().WithAlpha(0.85f));
    goods.SetTextColor(Color::Hex(0x2B3A4A));
    goods.SetOutlineColor(Color::Clear());
    look.goods = &goods;
    // The coins are children of the root and not of "Cash", so hiding the price leaves them
    // unaffected. They are made once, inactive, and kept in the look's fixed array.
    for (std::size_t i = 0; i < SpotLook::CoinCount; ++i) {
        Engine::GameObject& coin = Child(i_Root, "FlyingCoin" + std::to_string(i));
        Mesh(coin, MeshKind::Cylinder, Color::Hex(0xFFC83D), glm::vec3(0.35f, 0.06f, 0.35f)).SetUnlit(true);
        coin.SetActive(false);
        look.coins[i] = &coin.GetTransform();
    }

    Engine::GameObject& video = Child(i_Root, "Video", glm::vec3(0.0f, 0.05f, 0.0f));
    Mesh(video, MeshKind::Cylinder, kVideoColor, glm::vec3(SpotRadius * 1.6f, 0.05f, SpotRadius * 1.6f));
    Label(Child(video, "Watch", glm::vec3(0.0f, 0.6f, 0.0f)), "AD", 0.55f);
    // The order counts: index 0 is the cash face, index 1 the video face. The spot starts with
    // cash showing.
    spot.holder = {&cash, &video};
    video.SetActive(false);
}

void BuildPatch(Engine::GameObject& i_Root, const PatchLayout& i_Layout)
{
    UnitPatch& patch = i_Root.AddComponent<UnitPatch>();
    Engine::GameObject& floorObject = Child(i_Root, "Floor");
    Floor& floor = floorObject.AddComponent<Floor>();
    floor.size = i_Layout.size;
    // The size is two-dimensional, so its y becomes the depth along z; the 1.0 is the plane's
    // unused thickness.
    floor.meshRenderer = &Mesh(floorObject, MeshKind::Plane, kPatchFloor, glm::vec3(i_Layout.size.x, 1.0f, i_Layout.size.y));
    for (std::size_t j = 0; j < i_Layout.slots.size(); ++j) {
        Engine::GameObject& slot = Child(i_Root, "Slot" + std::to_string(j), i_Layout.slots[j]);
        // Slots are appended in layout order, so entry j of patchUnit is the object "Slot" + j.
        patch.patchUnit.push_back(&slot.AddComponent<PatchUnit>());
    }
}

void BuildDefaultPatch(Engine::GameObject& i_Root)
{
    PatchLayout layout;
    // Three slots in a row, 5 units apart along x; the other layout values keep their defaults.
    layout.slots = {{-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}};
    BuildPatch(i_Root, layout);
}

void BuildConfetti(Engine::GameObject& i_Root)
{
    Confetti& confetti = i_Root.AddComponent<Confetti>();
    constexpr std::array<Color, 4> colors{Color::Hex(0xFF4D6D), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC),
                                          Color::Hex(0x5E60CE)};
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject& piece = Child(i_Root, "Piece" + std::to_string(i));
        // Colours repeat every four pieces, five pieces to a colour: piece 5 takes index 1, the
        // second one.
        Mesh(piece, MeshKind::Box, colors[static_cast<std::size_t>(i) % colors.size()], glm::vec3(0.25f, 0.03f, 0.25f))
            .SetUnlit(true);
        confetti.pieces.push_back(&piece.GetTransform());
    }
}

void BuildCustomerTable(Engine::GameObject& i_Root)
{
    // The obstacle covers the table alone, to 0.7 from its centre; the seats at 1.2 lie outside
    // it.
    NavObstacle& obstacle = i_Root.AddComponent<NavObstacle>();
    obstacle.size = glm::vec3(1.4f, 1.0f, 1.4f);
    obstacle.center = glm::vec3(0.0f, 0.5f, 0.0f);
    Engine::GameObject& top = Child(i_Root, "Top");
    // The top spans y = 0.85 to 0.95: its underside meets the 0.85 tall leg, and its upper face is
    // the height at which items are placed.
    Mesh(top, MeshKind::Box, kTableTop, glm::vec3(1.4f, 0.1f, 1.4f), glm::vec3(0.0f, 0.9f, 0.0f)).SetCastShadow(true);
    Mesh(Child(i_Root, "Leg"), MeshKind::Cylinder, kChair, glm::vec3(0.2f, 0.85f, 0.2f), glm::vec3(0.0f, 0.425f, 0.0f));

    for (int s = 0; s < SeatsPerTable; ++s) {
        // Seat 0 on the left facing +x, seat 1 on the right facing -x.
        const float side = s == 0 ? -1.0f : 1.0f;
        // The index forms part of the seat's name. Offsets below are relative to the seat and
        // multiplied by side, which mirrors the two seats about the table.
        Engine::GameObject& seat = Child(i_Root, SeatPrefix + std::to_string(s), glm::vec3(1.2f * side, 0.0f, 0.0f));
        Engine::GameObject& chair = Child(seat, SeatPoint, glm::vec3(0.0f, 0.45f, 0.0f));
        chair.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, -90.0f * side, 0.0f));
        Mesh(chair, MeshKind::Box, kChair, glm::vec3(0.6f, 0.1f, 0.6f));
        // For seat 0 this is x = -0.7, z = -1.3 in table space, and for seat 1 x = 0.7. Both lie
        // 0.6 beyond the obstacle's edge at z = -0.7, so the point is not inside the blocked area.
        Child(seat, TablePoint, glm::vec3(-0.5f * side, 0.0f, -1.3f));
        // Seat 0's holder ends up at x = -0.45, over the table top and on its own side of the
        // middle.
        Child(seat, ItemHolder, glm::vec3(-0.75f * side, 0.95f, 0.0f));
        // Placed at the same spot as the table point; it starts switched off.
        Engine::GameObject& trigger = Child(seat, TableTrigger, glm::vec3(-0.5f * side, 0.0f, -1.3f));
        trigger.SetTag(TriggerTag);
        trigger.SetActive(false);
        Engine::GameObject& card = Child(seat, VipCard, glm::vec3(-0.75f * side, 1.0f, 0.35f));
        Mesh(card, MeshKind::Box, Color::Hex(0xFFD700), glm::vec3(0.25f, 0.18f, 0.02f));
        card.SetActive(false);
        // The icon is a child of the bubble, so activating the bubble shows both.
        Engine::GameObject& bubble = Child(seat, OrderBubble, glm::vec3(0.0f, 2.4f, 0.0f));
        ItemUI& ui = bubble.AddComponent<ItemUI>();
        Engine::WorldLabel& icon = Label(Child(bubble, "Icon"), "", 0.6f);
        icon.SetBackgroundColor(Color::White().WithAlpha(0.9f));
        ui.imgItemIcon = &icon;
        bubble.SetActive(false);
    }
}

void Register()
{
    TemplateLibrary::Register("UnlockSystem", BuildUnlockSpot);
    // BuildPatch needs a layout as well as a root, so the template uses the variant with the
    // default layout.
    TemplateLibrary::Register("UnitPatch", BuildDefaultPatch);
    TemplateLibrary::Register("Confetti", BuildConfetti);
    TemplateLibrary::Register("CustomerTable", BuildCustomerTable);
}

} // namespace Restaurant::Progression::ProgressionTemplates
