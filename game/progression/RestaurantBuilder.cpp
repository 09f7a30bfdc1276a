// Restaurant object trees from content.
#include "game/progression/RestaurantBuilder.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/CounterTemplates.h"
#include "game/floor/Table.h"
#include "game/floor/WaiterManager.h"
#include "game/progression/EmptyPatch.h"
#include "game/progression/Floor.h"
#include "game/progression/ProgressionTemplates.h"
#include "game/progression/Unit.h"
#include "game/progression/UnlockManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;
namespace {
using Engine::Color;
using Engine::MeshKind;

// Turns one RestaurantContent into a tree of game objects and returns its Unit. Build makes the
// root, then the open restaurant under one holder (base floor, anchor nodes, sign, next-patch
// marker with its wall), then the for-sale plot and spot, and last runs the registered part
// builders. Those builders sit in one static map shared by RegisterPart, ClearParts and Build, so
// they have to be registered before Build runs, and again after a scene reset empties the map.
// Parts reach the tree through the Unit and the UnitLayout of anchors that Build fills for them.
std::map<std::string, UnitPartBuilder, std::less<>>& Parts()
{
    static std::map<std::string, UnitPartBuilder, std::less<>> s_Parts;
    // Registered by each world's build steps; its teardown forgets them.
    static const bool s_Hooked = [] {
        // The initializer of a function-local static runs once, so the hook is added on the first
        // call alone; a plain statement here would add another hook per call.
        Engine::Scene::AddResetHook([] { s_Parts.clear(); });
        return true;
    }();
    (void)s_Hooked;
    return s_Parts;
}

Engine::GameObject& Child(Engine::GameObject& i_Parent, const std::string& i_Name, const glm::vec3& i_Local = glm::vec3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    child.GetTransform().SetLocalPosition(i_Local);
    return child;
}

// Sizes are given on x and z, so i_Size.y becomes the z scale: 16 x 10 gives (16, 1, 10).
Engine::MeshRenderer& Plane(Engine::GameObject& i_Object, const glm::vec2& i_Size, const Color& i_Color)
{
    Engine::MeshRenderer& mesh = i_Object.AddComponent<Engine::MeshRenderer>(MeshKind::Plane, i_Color);
    mesh.SetLocalScale(glm::vec3(i_Size.x, 1.0f, i_Size.y));
    return mesh;
}

Engine::WorldLabel& Sign(Engine::GameObject& i_Parent, const std::string& i_Text, const glm::vec3& i_Local)
{
    Engine::WorldLabel& label = Child(i_Parent, "Sign", i_Local).AddComponent<Engine::WorldLabel>();
    label.SetText(i_Text);
    label.SetSize(0.9f);
    label.SetOutlineColor(Color::Black().WithAlpha(0.8f));
    return label;
}

UnlockManager& Spot(Engine::GameObject& i_Parent, const glm::vec3& i_Local)
{
    Engine::GameObject& spot = Child(i_Parent, "Spot", i_Local);
    ProgressionTemplates::BuildUnlockSpot(spot);
    // Dereferenced without a check: BuildUnlockSpot has to leave an UnlockManager on the object it
    // is given.
    return *spot.GetComponent<UnlockManager>();
}

constexpr Color kBaseFloor = Color::Hex(0xD9C29A);
constexpr Color kPlot = Color::Hex(0x9BBF85, 0.6f);
constexpr Color kNextPatch = Color::Hex(0xFFFFFF, 0.35f);
constexpr Color kWall = Color::Hex(0xC8553D);
} // namespace

void RestaurantBuilder::RegisterPart(std::string_view i_Name, UnitPartBuilder i_Builder)
{
    // An empty function is ignored, because Build calls the stored parts unchecked and calling an
    // empty std::function throws.
    if (i_Builder) Parts()[std::string(i_Name)] = std::move(i_Builder);
}

void RestaurantBuilder::ClearParts() { Parts().clear(); }

void RestaurantBuilder::RegisterFloorParts()
{
    RestaurantBuilder::RegisterPart("Counters", [](Unit& i_Unit, const UnitLayout& i_Layout) {
        const Engine::Template counter = TemplateLibrary::Get("Counter").value_or(CounterTemplate());
        // Stops at the shorter list: three products with two counter anchors give two counters,
        // and the third product keeps the null table Build gave it.
        const std::size_t count = std::min(i_Unit.product.size(), i_Layout.counters.size());
        for (std::size_t i = 0; i < count; ++i) {
            Engine::GameObject* made = i_Unit.GetScene().Instantiate(counter, i_Layout.counters[i]);
            i_Unit.product[i].table = made ? made->GetComponent<Table>() : nullptr;
        }
    });
    RestaurantBuilder::RegisterPart("Waiters", [](Unit& i_Unit, const UnitLayout& i_Layout) {
        // The roster sits on the unit's own object, which Build leaves active, and not under the
        // holder, which Build hides.
        WaiterManager& roster = i_Unit.GetGameObject().AddComponent<WaiterManager>();
        roster.waiterSpawnPoint = i_Layout.waiterSpawn;
        i_Unit.waiterManager = &roster;
    });
}

Unit& RestaurantBuilder::Build(Engine::Scene& i_Scene, const RestaurantContent& i_Content)
{
    // Lives until Build returns, so the parts called at the end run inside the scope as well.
    Engine::Scene::BuildScope scope(i_Scene);
    Engine::GameObject& root = i_Scene.CreateObject("Restaurant " + i_Content.label);
    root.GetTransform().SetPosition(i_Content.position);
    Unit& unit = root.AddComponent<Unit>();
    unit.label = i_Content.label;
    // Product order is kept because the "Counters" part pairs product i with counter i; the table
    // stays null until that part sets it.
    for (BrindleKit::ePoolType kind : i_Content.products)
        unit.product.push_back(Product{kind, BrindleKit::ToString(kind), BrindleKit::ToString(kind), nullptr});
    unit.unitDetail = i_Content.unitDetail;
    unit.offset = i_Content.offset;
    unit.startPos = i_Content.startPos;
    unit.direction = i_Content.direction;
    // The highest valid index into the patch list: five patches give 4, an empty list gives -1.
    unit.extentionLimit = static_cast<int>(i_Content.unitDetail.unitPatchDetail.size()) - 1;
    if (!i_Content.waiterUpgrades.empty()) unit.waiterUpgradesData = UpgradesData::Load(i_Content.waiterUpgrades);
    // Copied here and again into the lambda, because the unit keeps the template after this call
    // and i_Content may be gone by then.
    const PatchLayout layout = i_Content.patchTemplate;
    unit.unitPatchReff = Engine::Template{"UnitPatch", [layout](Engine::GameObject& i_Root) {
                                              ProgressionTemplates::BuildPatch(i_Root, layout);
                                          }};

    // The open restaurant.
    Engine::GameObject& holder = Child(root, "UnitHolder");
    unit.unitHolder = &holder;
    Engine::GameObject& base = Child(holder, "Base", i_Content.baseCenter);
    Floor& floor = base.AddComponent<Floor>();
    floor.size = i_Content.baseSize;
    floor.meshRenderer = &Plane(base, i_Content.baseSize, kBaseFloor);
    // This struct ends with Build while the transforms it points to stay in the scene, so a part
    // may keep the pointers but not a reference to the struct.
    UnitLayout parts;
    parts.entrance = &Child(holder, "Entrance", i_Content.entrance).GetTransform();
    parts.waiterSpawn = &Child(holder, "WaiterSpawn", i_Content.waiterSpawn).GetTransform();
    parts.receptionDesk = &Child(holder, "ReceptionDesk", i_Content.receptionDesk).GetTransform();
    parts.upgradeDesk = &Child(holder, "UpgradeDesk", i_Content.upgradeDesk).GetTransform();
    for (std::size_t i = 0; i < i_Content.counters.size(); ++i)
        parts.counters.push_back(&Child(holder, "Counter" + std::to_string(i), i_Content.counters[i]).GetTransform());
    // Counters and desks face into the room: their local +Z (where the player stands to be
    // served) points at the base's centre, snapped to a quarter turn.
    auto faceRoom = [&](Engine::Transform& i_Anchor) {
        const glm::vec3 toCentre = i_Content.baseCenter - i_Anchor.LocalPosition();
        float yaw = 0.0f;
        // The longer axis decides and a tie goes to z. With the default centre (0, 0, -5) and
        // reception desk (-6, 0, -8), toCentre is (6, 0, 3): x is longer and positive, so the yaw
        // is 90. An anchor exactly on the centre gets 0.
        if (std::abs(toCentre.z) >= std::abs(toCentre.x)) yaw = toCentre.z >= 0.0f ? 0.0f : 180.0f;
        else yaw = toCentre.x >= 0.0f ? 90.0f : -90.0f;
        i_Anchor.SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    };
    for (Engine::Transform* counter : parts.counters) faceRoom(*counter);
    faceRoom(*parts.receptionDesk);
    faceRoom(*parts.upgradeDesk);
    // The sign stands at the back of the base, on the side away from the patch line.
    const glm::vec3 lineDir = glm::length(i_Content.direction) > 0 ? glm::normalize(i_Content.direction) : glm::vec3(0, 0, 1);
    // A zero direction falls back to +z, since a zero vector can't be normalized. With the default
    // base (centre z -5, depth 10) and growth along +z, the sign lands at (0, 3.5, -10), the back
    // edge.
    Sign(holder, i_Content.label, i_Content.baseCenter + glm::vec3(0.0f, 3.5f, 0.0f) - lineDir * (i_Content.baseSize.y * 0.5f));

    // The next-patch marker, with the floor piece on sale and the closing wall.
    Engine::GameObject& marker = Child(holder, "EmptyPatch");
    EmptyPatch& emptyPatch = marker.AddComponent<EmptyPatch>();
    unit.emptyPatch = &emptyPatch;
    emptyPatch.unit = &unit;
    Engine::GameObject& next = Child(marker, "Patch");
    Plane(next, layout.size, kNextPatch);
    emptyPatch.patch = &next;
    emptyPatch.unlockManager = &Spot(next, glm::vec3(0.0f));
    emptyPatch.itemUI = emptyPatch.unlockManager->itemUI;
    // The wall closes the end of the newest patch, half a step back from the marker.
    const glm::vec3 dir = glm::length(i_Content.direction) > 0 ? glm::normalize(i_Content.direction) : glm::vec3(0, 0, 1);
    const bool alongX = std::abs(dir.x) > std::abs(dir.z);
    // The position is local to the marker, so the wall moves along with it: an offset of 6 and
    // growth along +z give z -3.
    Engine::GameObject& wall = Child(marker, "Wall", -dir * (static_cast<float>(i_Content.offset) * 0.5f));
    wall.AddComponent<Wall>();
    emptyPatch.wall = &wall;
    NavObstacle& wallBox = wall.AddComponent<NavObstacle>();
    // Thin along the growth direction and as wide as the patch across it. With the default 16 x 6
    // patch, growth along z gives (16, 2, 0.3) and growth along x gives (0.3, 2, 6).
    wallBox.size = alongX ? glm::vec3(0.3f, 2.0f, layout.size.y) : glm::vec3(layout.size.x, 2.0f, 0.3f);
    // Half the height of 2, so the box stands on the ground instead of sinking halfway into it.
    // The mesh below reuses this size and offset, which keeps what is seen equal to what blocks.
    wallBox.center = glm::vec3(0.0f, 1.0f, 0.0f);
    wall.AddComponent<Engine::MeshRenderer>(MeshKind::Box, kWall).SetLocalScale(wallBox.size);
    wall.GetComponent<Engine::MeshRenderer>()->SetLocalOffset(wallBox.center);
    wall.SetActive(false);
    // Hides the floor, anchors, sign and marker together; the for-sale part hangs from the root
    // instead, so it stays visible.
    holder.SetActive(false);

    // The for-sale presentation.
    Engine::GameObject& forSale = Child(root, "UnitUnlockSystem");
    unit.unitUnlockSystem = &forSale;
    Plane(Child(forSale, "Plot", i_Content.baseCenter), i_Content.baseSize, kPlot);
    // The spot names the restaurant it sells.
    unit.unlockManager = &Spot(forSale, i_Content.unlockSpot);

    // A std::map iterates in key order, so "Counters" runs before "Waiters". A part must not call
    // ClearParts from here, as that would destroy the map entries being walked.
    for (const auto& [name, part] : Parts()) part(unit, parts);
    return unit;
}

} // namespace Restaurant::Progression
