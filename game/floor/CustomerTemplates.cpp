// Customer-side templates: looks of customers, tables with seats, the briefcase.
#include "game/floor/CustomerTemplates.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/AiSystem.h"
#include "game/floor/Briefcase.h"
#include "game/floor/Customer.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/Interaction.h"
#include "game/floor/Product.h"
#include "game/floor/TableStructure.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

#include <array>
#include <charconv>

namespace Restaurant::Floor {
using namespace Data;

using Engine::Color;
using Engine::GameObject;
using Engine::MeshKind;
using Engine::MeshRenderer;

namespace {
// Pairs a skin name with its colour as 0xRRGGBB. CustomerSkinNames lists the names and SkinColor
// resolves them, so an entry added to the table below shows up in both.
struct SkinEntry {
    std::string_view Name;
    std::uint32_t Rgb;
};
constexpr std::array<SkinEntry, 6> s_Skins{{{"SkinRed", 0xE74C3C},
                                            {"SkinBlue", 0x3498DB},
                                            {"SkinGreen", 0x2ECC71},
                                            {"SkinOrange", 0xF39C12},
                                            {"SkinPink", 0xFF6FB5},
                                            {"SkinTeal", 0x1ABC9C}}};

// One look: shirt, trousers, face, and what sits on the head.
enum class Headwear { Hair, Cap, Bun, TopHat, Crown };
// Colours are 0xRRGGBB. Skin covers head and nose, while Head colours whatever Wear puts on top.
struct Look {
    std::uint32_t Shirt;
    std::uint32_t Trousers;
    std::uint32_t Skin;
    std::uint32_t Head; // hair or hat colour
    Headwear Wear;
};
// The array length is CustomerLookCount, which CustomerTemplate also uses to wrap its index.
// Raising the count without adding a row would leave a zero-filled look, black all over.
constexpr std::array<Look, CustomerLookCount> s_Looks{{{0x3498DB, 0x2C3E50, 0xF5CBA7, 0x6E2C00, Headwear::Hair},
                                                       {0xE74C3C, 0x34495E, 0xD7A27B, 0x1B2631, Headwear::Cap},
                                                       {0x2ECC71, 0x5D6D7E, 0xFAD7A0, 0xF4D03F, Headwear::Bun},
                                                       {0xF39C12, 0x212F3C, 0x8D5524, 0x17202A, Headwear::TopHat}}};
constexpr std::array<Look, VipCustomerLookCount> s_VipLooks{{{0xF1C40F, 0x7D6608, 0xF5CBA7, 0xFFD700, Headwear::Crown},
                                                             {0x8E44AD, 0x4A235A, 0xD7A27B, 0xFFD700, Headwear::Crown}}};

constexpr float s_CustomerSpeed = 3.5f; // authored agent speed, world units per second

// Creates a child with a renderer and returns the renderer, so that callers can chain shadow or
// unlit settings. The position is the part's centre in the parent's frame, and the size is the
// full extent, set on the renderer rather than on the transform.
MeshRenderer& Part(GameObject& i_Parent, const char* i_Name, MeshKind i_Kind, const glm::vec3& i_Position,
                   const glm::vec3& i_Size, const Color& i_Color)
{
    GameObject& part = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    part.GetTransform().SetLocalPosition(i_Position);
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>(i_Kind, i_Color);
    renderer.SetLocalScale(i_Size);
    return renderer;
}

// An empty child that marks a place or carries components; unlike Part it draws nothing by itself.
GameObject& Node(GameObject& i_Parent, const char* i_Name, const glm::vec3& i_Position)
{
    GameObject& node = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    node.GetTransform().SetLocalPosition(i_Position);
    return node;
}

// Heights follow from the head built in MakeCustomer: its centre is at 1.55 and it is 0.5 high, so
// its top is at 1.8, where hair and brim sit. Changing the head means moving these parts too.
void AddHeadwear(GameObject& i_Root, const Look& i_Look)
{
    const Color color = Color::Hex(i_Look.Head);
    switch (i_Look.Wear) {
    case Headwear::Hair: Part(i_Root, "Hair", MeshKind::Box, {0, 1.8f, -0.03f}, {0.52f, 0.14f, 0.5f}, color); break;
    case Headwear::Cap:
        Part(i_Root, "Cap", MeshKind::Cylinder, {0, 1.82f, 0}, {0.54f, 0.12f, 0.54f}, color);
        Part(i_Root, "Peak", MeshKind::Box, {0, 1.78f, 0.3f}, {0.36f, 0.04f, 0.22f}, color);
        break;
    case Headwear::Bun:
        Part(i_Root, "Hair", MeshKind::Box, {0, 1.8f, -0.03f}, {0.52f, 0.14f, 0.5f}, color);
        Part(i_Root, "Bun", MeshKind::Sphere, {0, 1.95f, -0.12f}, {0.24f, 0.24f, 0.24f}, color);
        break;
    case Headwear::TopHat:
        Part(i_Root, "Brim", MeshKind::Cylinder, {0, 1.8f, 0}, {0.62f, 0.04f, 0.62f}, color);
        // The hat is 0.4 high around 2.0, so it spans 1.8 to 2.2 and stands on the brim.
        Part(i_Root, "Hat", MeshKind::Cylinder, {0, 2.0f, 0}, {0.4f, 0.4f, 0.4f}, color);
        break;
    case Headwear::Crown: {
        MeshRenderer& band = Part(i_Root, "Crown", MeshKind::Cylinder, {0, 1.84f, 0}, {0.46f, 0.14f, 0.46f}, color);
        band.SetUnlit(true);
        for (int i = 0; i < 3; ++i) {
            // Places the three points at x = -0.15, 0 and 0.15, in a row along the front of the
            // band.
            const float x = -0.15f + 0.15f * static_cast<float>(i);
            Part(i_Root, "CrownPoint", MeshKind::Cone, {x, 1.98f, 0.12f}, {0.1f, 0.16f, 0.1f}, color).SetUnlit(true);
        }
        break;
    }
    }
}

// Returns a recipe, not an object: the builder runs later on a given root. It captures the look
// and type by value, so it does not depend on the caller's reference staying alive.
Engine::Template MakeCustomer(std::string i_Name, const Look& i_Look, CustomerType i_Type)
{
    return Engine::Template{std::move(i_Name), [i_Look, i_Type](GameObject& i_Root) {
        const bool vip = i_Type == CustomerType::Vip;
        Engine::NavMeshAgent& agent = i_Root.AddComponent<Engine::NavMeshAgent>();
        // This is the base speed that Customer measures on first use and adds the upgrade to.
        agent.SetSpeed(s_CustomerSpeed);
        // With a distance of 0 the agent aims for the target point itself, which matters because
        // the seat pose is taken from there.
        agent.SetStoppingDistance(0.0f);
        // Pooled customers stand still; SetPath switches the agent on.
        agent.SetEnabled(false);
        Engine::Animator& animator =
            i_Root.AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/Customer.json"));
        AiSystem& ai = i_Root.AddComponent<AiSystem>();
        // AiSystem gets its agent and animator by pointer; all three sit on the same root and so
        // belong to the same customer.
        ai.agent = &agent;
        ai.animator = &animator;

        // The parts stack without gaps: legs from 0 to 0.6, body from 0.6 to 1.3, head from 1.3 to
        // 1.8.
        Part(i_Root, "Legs", MeshKind::Box, {0, 0.3f, 0}, {0.46f, 0.6f, 0.3f}, Color::Hex(i_Look.Trousers));
        MeshRenderer& body =
            Part(i_Root, "Body", MeshKind::Cylinder, {0, 0.95f, 0}, {0.66f, 0.7f, 0.46f}, Color::Hex(i_Look.Shirt));
        body.SetCastShadow(true);
        Part(i_Root, "Head", MeshKind::Sphere, {0, 1.55f, 0}, {0.5f, 0.5f, 0.5f}, Color::Hex(i_Look.Skin));
        Part(i_Root, "Nose", MeshKind::Sphere, {0, 1.55f, 0.25f}, {0.09f, 0.09f, 0.09f}, Color::Hex(i_Look.Skin));
        AddHeadwear(i_Root, i_Look);
        // The body is 0.46 deep, so its front lies at 0.23; a sash centred at 0.24 shows just in
        // front of it.
        if (vip) Part(i_Root, "Sash", MeshKind::Box, {0, 1.0f, 0.24f}, {0.1f, 0.6f, 0.02f}, Color::Hex(0xC0392B));

        GameObject& ui = Node(i_Root, "CustomerUI", {0, 2.5f, 0});
        Engine::WorldLabel& label = ui.AddComponent<Engine::WorldLabel>();
        label.SetBackgroundColor(Color::White().WithAlpha(0.9f));
        if (vip) label.SetIcon("crown");
        else label.SetText("?");
        label.SetTextColor(Color::Hex(0x2C3E50));
        label.SetSize(0.45f);
        // Hidden in the template; the seat shows it in ActivateCustomer and hides it again once
        // the customer arrives.
        ui.SetActive(false);

        Customer& customer = i_Root.AddComponent<Customer>();
        customer.aiSystem = &ai;
        customer.customerUI = &ui;
        customer.customerType = i_Type;
        // The pool kind has to agree with the type, because the customer is returned to the pool
        // under this kind.
        customer.ePoolType_ = vip ? BrindleKit::ePoolType::VipCustomer_ : BrindleKit::ePoolType::Customer_;
        // A VIP keeps its suit: only normal customers change clothes.
        customer.meshRenderer = vip ? nullptr : &body;
    }};
}

// The measurements that differ between table sizes; AddSeatStructure derives the places around a
// seat from them.
struct TableLayout {
    glm::vec3 Top;       // table top full size
    float ChairDistance; // from the table centre to the chair
};

TableLayout LayoutFor(int i_Seats)
{
    if (i_Seats == 4) return {{1.4f, 0.1f, 1.4f}, 1.3f};
    return {{1.4f, 0.1f, 1.0f}, 1.1f};
}

constexpr float s_TableHeight = 0.85f; // top surface, world units
// The serving zone in front of a chair: full size, and its centre above the node.
constexpr glm::vec3 s_TriggerSize{1.6f, 1.5f, 1.4f};
// Half the box height of 1.5, so the zone reaches from the node's level up to 1.5.
constexpr glm::vec3 s_TriggerCentre{0.0f, 0.75f, 0.0f};

// One seat's structure, built at the table's origin turned by i_Yaw degrees; in its own
// frame the customer sits at -Z facing +Z (the table). The names are the table
// structure's, so DecorateCustomerTable wires it like any other table.
void AddSeatStructure(GameObject& i_Table, int i_Index, float i_Yaw, const TableLayout& i_Layout)
{
    using namespace TableStructure;
    GameObject& seat =
        i_Table.GetScene().CreateObject(SeatPrefix + std::to_string(i_Index), &i_Table.GetTransform());
    // Turning the seat node carries all its children along, so the positions below are the same
    // for every side of the table.
    seat.GetTransform().SetLocalEulerAngles({0, i_Yaw, 0});
    const float d = i_Layout.ChairDistance;
    // Half the depth is the distance from the centre to the edge the customer faces. Seats at 0
    // and 180 degrees face the depth of the two-seat top, and the square top is equal on all
    // sides.
    const float edge = i_Layout.Top.z * 0.5f;

    Node(seat, SeatPoint, {0, 0, -d});
    Part(seat, "ChairSeat", MeshKind::Box, {0, 0.45f, -d}, {0.5f, 0.08f, 0.5f}, Color::Hex(0xA04000));
    Part(seat, "ChairBack", MeshKind::Box, {0, 0.8f, -d - 0.23f}, {0.5f, 0.6f, 0.06f}, Color::Hex(0xA04000));
    Part(seat, "ChairLegs", MeshKind::Box, {0, 0.22f, -d}, {0.42f, 0.44f, 0.42f}, Color::Hex(0x6E2C00));
    // The food rests 0.05 above the surface and 0.3 in from the customer's edge: z is -0.2 at a
    // two-seat table and -0.4 at a four-seat one.
    Node(seat, ItemHolder, {0, s_TableHeight + 0.05f, -edge + 0.3f});
    Node(seat, TablePoint, {0.9f, 0, -d});

    // Only the tagged node is made here, 0.4 behind the chair; DecorateSeat adds the collider and
    // the relay. It starts inactive because the seat opens it after the customer has sat down.
    GameObject& trigger = Node(seat, TableTrigger, {0, 0, -d - 0.4f});
    trigger.SetTag(TriggerTag);
    trigger.SetActive(false);

    GameObject& card = Node(seat, VipCard, {0.45f, s_TableHeight + 0.02f, -edge + 0.25f});
    Part(card, "Card", MeshKind::Box, {0, 0, 0}, {0.2f, 0.03f, 0.28f}, Color::Hex(0xFFD700)).SetUnlit(true);
    Part(card, "Stand", MeshKind::Box, {0, 0.1f, 0.1f}, {0.2f, 0.2f, 0.02f}, Color::Hex(0x7D3C98));
    card.SetActive(false);

    GameObject& bubbleObject = Node(seat, OrderBubble, {0, 2.7f, -d});
    Engine::WorldLabel& icon = bubbleObject.AddComponent<Engine::WorldLabel>();
    icon.SetBackgroundColor(Color::White().WithAlpha(0.95f));
    icon.SetSize(0.6f);
    // Setting the icon here spares DecorateSeat the search through the bubble's children.
    bubbleObject.AddComponent<ItemUI>().imgItemIcon = &icon;
    bubbleObject.SetActive(false);
}

// A missing child is a warning, not an error: the result is null and callers have to cope with it,
// as CustomerSystem does with its optional parts.
Engine::Transform* NamedChild(GameObject& i_Seat, const char* i_Name)
{
    Engine::Transform* found = i_Seat.GetTransform().Find(i_Name);
    if (!found) Engine::Log::Warning("seat '{}' has no '{}'; it works without it", i_Seat.Name(), i_Name);
    return found;
}

// Finds the parts of a seat by name and wires them into a new CustomerSystem. It fills in a bubble
// ItemUI, trigger collider or relay that the structure lacks and keeps those already there, so a
// table may come from AddSeatStructure or bring its own seats.
void DecorateSeat(GameObject& i_Seat)
{
    using namespace TableStructure;
    if (i_Seat.GetComponent<CustomerSystem>()) return; // decorated already
    CustomerSystem& seat = i_Seat.AddComponent<CustomerSystem>();
    seat.seatPoint = NamedChild(i_Seat, SeatPoint);
    seat.tablePoint = NamedChild(i_Seat, TablePoint);
    seat.itemHolder = NamedChild(i_Seat, ItemHolder);
    if (Engine::Transform* card = NamedChild(i_Seat, VipCard)) seat.vipCard = &card->GetGameObject();
    if (Engine::Transform* bubble = NamedChild(i_Seat, OrderBubble)) {
        seat.itemUI = bubble->GetGameObject().GetComponent<ItemUI>();
        if (!seat.itemUI) seat.itemUI = &bubble->GetGameObject().AddComponent<ItemUI>();
        // The search includes inactive objects, since the bubble is switched off until an order
        // opens.
        if (!seat.itemUI->imgItemIcon)
            seat.itemUI->imgItemIcon = bubble->GetGameObject().GetComponentInChildren<Engine::WorldLabel>(true);
    }
    if (Engine::Transform* zone = NamedChild(i_Seat, TableTrigger)) {
        GameObject& trigger = zone->GetGameObject();
        trigger.SetTag(TriggerTag);
        if (!trigger.GetComponent<Engine::Collider>())
            trigger.AddComponent<Engine::BoxCollider>(s_TriggerSize, s_TriggerCentre).SetIsTrigger(true);
        Trigger* relay = trigger.GetComponent<Trigger>();
        if (!relay) relay = &trigger.AddComponent<Trigger>();
        // The trigger sits on a child node, while OnEnter and OnExit belong to the seat; the relay
        // passes them on to the seat object.
        relay->receiver = &i_Seat;
        seat.tableTrigger = &trigger;
    }
    seat.tableUnlock = "TableUnlock";
    seat.oderPlace = "OrderPlace";
}
} // namespace

Engine::Template CustomerTemplate(int i_Look)
{
    // Wraps any integer into the valid range. In C++ the remainder of a negative number is
    // negative, hence the second step: with four looks, -1 gives -1, then 3, then 3, and 5 gives
    // 1.
    const auto index = static_cast<std::size_t>(((i_Look % CustomerLookCount) + CustomerLookCount) % CustomerLookCount);
    return MakeCustomer("Customer_" + std::to_string(index), s_Looks[index], CustomerType::Normal);
}

std::vector<Engine::Template> CustomerTemplates()
{
    std::vector<Engine::Template> out;
    for (int i = 0; i < CustomerLookCount; ++i) out.push_back(CustomerTemplate(i));
    return out;
}

Engine::Template VipCustomerTemplate(int i_Look)
{
    // The same wrap as for normal looks: with two VIP looks, -1 selects look 1 and 2 selects look
    // 0.
    const auto index =
        static_cast<std::size_t>(((i_Look % VipCustomerLookCount) + VipCustomerLookCount) % VipCustomerLookCount);
    return MakeCustomer("VipCustomer_" + std::to_string(index), s_VipLooks[index], CustomerType::Vip);
}

std::vector<Engine::Template> VipCustomerTemplates()
{
    std::vector<Engine::Template> out;
    for (int i = 0; i < VipCustomerLookCount; ++i) out.push_back(VipCustomerTemplate(i));
    return out;
}

// Uses the same layout as the builder, so the reported size matches the table top that is built;
// counts other than 4 report the two-seat size.
glm::vec3 CustomerTableSize(int i_Seats) { return LayoutFor(i_Seats).Top; }

// Treats a direct child as a seat when its name starts with the prefix and has something after it;
// the bare prefix is passed over. Running it twice on a table changes nothing, because
// DecorateSeat stops at a seat that already has its component.
void DecorateCustomerTable(Engine::GameObject& i_Table)
{
    const std::string_view prefix = TableStructure::SeatPrefix;
    for (Engine::Transform* child : i_Table.GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (object.Name().size() > prefix.size() && object.Name().starts_with(prefix)) DecorateSeat(object);
    }
}

Engine::Template CustomerTableTemplate(int i_Seats)
{
    int seats = i_Seats;
    // The count is settled before the template is made, so the name and the built table agree: a
    // request for 3 yields one named CustomerTable2.
    if (seats != 2 && seats != 4) {
        Engine::Log::Warning("a customer table has 2 or 4 seats, not {}; building 2", i_Seats);
        seats = 2;
    }
    return Engine::Template{"CustomerTable" + std::to_string(seats), [seats](GameObject& i_Root) {
        const TableLayout layout = LayoutFor(seats);
        // Lowered by half its thickness so that the upper face is at 0.85: the centre is at 0.8
        // and the underside at 0.75, slightly overlapping the leg, which ends at 0.8.
        Part(i_Root, "TableTop", MeshKind::Box, {0, s_TableHeight - layout.Top.y * 0.5f, 0}, layout.Top,
             Color::Hex(0xD68910))
            .SetCastShadow(true);
        Part(i_Root, "TableLeg", MeshKind::Cylinder, {0, 0.4f, 0}, {0.18f, 0.8f, 0.18f}, Color::Hex(0x784212));
        Part(i_Root, "TableFoot", MeshKind::Cylinder, {0, 0.03f, 0}, {0.7f, 0.06f, 0.7f}, Color::Hex(0x784212));
        // Spreads the seats evenly around the centre: 0 and 180 degrees for two, 0, 90, 180 and
        // 270 for four.
        const float step = 360.0f / static_cast<float>(seats);
        for (int i = 0; i < seats; ++i) AddSeatStructure(i_Root, i, step * static_cast<float>(i), layout);
        // Has to follow the loop, since it looks for the seat nodes created there.
        DecorateCustomerTable(i_Root);
    }};
}

// Builds the bag with its sign, a trigger around it and the Briefcase component on the root.
// SpawnBriefcase uses it directly when the library has no entry.
Engine::Template BriefcaseTemplate()
{
    return Engine::Template{"Briefcase", [](GameObject& i_Root) {
        Part(i_Root, "Bag", MeshKind::Box, {0, 0.3f, 0}, {0.7f, 0.45f, 0.22f}, Color::Hex(0x8B5A2B)).SetCastShadow(true);
        Part(i_Root, "Handle", MeshKind::Box, {0, 0.58f, 0}, {0.3f, 0.08f, 0.06f}, Color::Hex(0x3E2723));
        Part(i_Root, "Clasp", MeshKind::Box, {0, 0.42f, 0.12f}, {0.12f, 0.08f, 0.02f}, Color::Hex(0xFFD700))
            .SetUnlit(true);
        GameObject& sign = Node(i_Root, "BagLabel", {0, 1.2f, 0});
        Engine::WorldLabel& label = sign.AddComponent<Engine::WorldLabel>();
        label.SetIcon("briefcase");
        label.SetSize(0.5f);

        GameObject& trigger = Node(i_Root, "BagTrigger", {0, 0.5f, 0});
        trigger.SetTag("Trigger");
        trigger.AddComponent<Engine::SphereCollider>(0.9f).SetIsTrigger(true);
        // The relay sits on the trigger child and points at the root, where the Briefcase
        // component is added below.
        trigger.AddComponent<Trigger>().receiver = &i_Root;

        Engine::Animator& animator =
            i_Root.AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animation/Briefcase.json"));
        // The animator starts switched off, so the bag lies still until something enables it.
        animator.SetEnabled(false);
        i_Root.AddComponent<Briefcase>().anim = &animator;
    }};
}

// Makes the code-built templates available by name. The names without a number stand for look 0,
// and each look is also registered under its own numbered name.
void RegisterCustomerTemplates()
{
    TemplateLibrary::Register("Customer_", CustomerTemplate(0).Build);
    for (int i = 0; i < CustomerLookCount; ++i) {
        Engine::Template look = CustomerTemplate(i);
        TemplateLibrary::Register(look.Name, look.Build);
    }
    TemplateLibrary::Register("VipCustomer_", VipCustomerTemplate(0).Build);
    for (int i = 0; i < VipCustomerLookCount; ++i) {
        Engine::Template look = VipCustomerTemplate(i);
        TemplateLibrary::Register(look.Name, look.Build);
    }
    TemplateLibrary::Register("CustomerTable4", CustomerTableTemplate(4).Build);
    TemplateLibrary::Register("Briefcase", BriefcaseTemplate().Build);
    // Registers the decorator instead of a template, so that tables known under this name get
    // their seats wired by it.
    TemplateLibrary::Decorate("CustomerTable", DecorateCustomerTable);
}

std::vector<std::string> CustomerSkinNames()
{
    std::vector<std::string> out;
    for (const SkinEntry& skin : s_Skins) out.emplace_back(skin.Name);
    return out;
}

// Accepts a name from the skin table, matched exactly including case, or a colour written as # and
// six hex digits. Anything else gives an empty result, which the caller has to handle.
std::optional<Engine::Color> SkinColor(std::string_view i_Name)
{
    for (const SkinEntry& skin : s_Skins)
        if (skin.Name == i_Name) return Color::Hex(skin.Rgb);
    if (i_Name.size() == 7 && i_Name.front() == '#') {
        std::uint32_t rgb = 0;
        const auto [end, error] = std::from_chars(i_Name.data() + 1, i_Name.data() + i_Name.size(), rgb, 16);
        // Parsing stops at the first character that is not a hex digit without reporting an error,
        // so the end position is checked too: "#12G456" stops after 12 and is rejected.
        if (error == std::errc() && end == i_Name.data() + i_Name.size()) return Color::Hex(rgb);
    }
    return std::nullopt;
}

} // namespace Restaurant::Floor
