// The decor spot and the restaurant's worn decor.
#include "game/meta/GameDecor.h"

#include "game/floor/FloorHub.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/TableStructure.h"
#include "game/meta/DecorManager.h"
#include "game/meta/TradePanel.h"
#include "game/progression/Floor.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace Restaurant::Meta {
using Engine::Color;
using Engine::MeshKind;
namespace {
// Where the spot stands from the reception desk: behind it, against the back fence.
constexpr glm::vec3 s_SpotFromReception{0.0f, 0.0f, 2.8f};
// How far in from the base's corners the plants stand, world units.
constexpr float s_PlantInset = 0.6f;

// The position is local to i_Parent, so the new object moves along with its holder.
Engine::GameObject& Child(Engine::GameObject& i_Parent, const char* i_Name, const glm::vec3& i_Position = glm::vec3(0.0f))
{
    Engine::GameObject& child = i_Parent.GetScene().CreateObject(i_Name, &i_Parent.GetTransform());
    child.GetTransform().SetLocalPosition(i_Position);
    return child;
}

// Scale and offset go to the renderer and the object's transform is left alone. The spot can
// therefore be a flat plane while the pot, label and trigger below it keep their own sizes.
Engine::MeshRenderer& Mesh(Engine::GameObject& i_Object, MeshKind i_Kind, const Color& i_Color, const glm::vec3& i_Scale,
                           const glm::vec3& i_Offset = glm::vec3(0.0f))
{
    Engine::MeshRenderer& mesh = i_Object.AddComponent<Engine::MeshRenderer>(i_Kind, i_Color);
    mesh.SetLocalScale(i_Scale);
    mesh.SetLocalOffset(i_Offset);
    return mesh;
}

// Table tops are recognised by exact object name alone, so a top built under another name would
// not take the table colour.
bool IsTableTop(const std::string& i_Name) { return i_Name == "TableTop" || i_Name == "Top"; }
// Fence pieces are known by name, other walls by their component; either is enough.
bool IsWall(const Engine::GameObject& i_Object)
{
    return i_Object.Name() == "FencePiece" || i_Object.GetComponent<Progression::Wall>() != nullptr;
}

// i_Position is local to the holder.
void BuildSpot(Engine::GameObject& i_Holder, const glm::vec3& i_Position)
{
    Engine::GameObject& spot = Child(i_Holder, "DecorSpot", i_Position);
    spot.AddComponent<GameDecor>();
    // The plane takes its width and depth from the trigger volume, so the mark on the floor is
    // exactly the area that reacts. The 0.02 lift keeps it from lying in the same plane as the
    // floor.
    Mesh(spot, MeshKind::Plane, Color::Hex(0x7E57C2, 0.75f), glm::vec3(GameDecor::VolumeSize.x, 1.0f, GameDecor::VolumeSize.z),
         glm::vec3(0.0f, 0.02f, 0.0f));
    // A paint pot with a brush, so the spot reads as decorating.
    Mesh(Child(spot, "Pot"), MeshKind::Cylinder, Color::Hex(0xECEFF1), glm::vec3(0.4f, 0.4f, 0.4f), glm::vec3(0.0f, 0.2f, 0.0f));
    // The pot reaches a height of 0.4 (centre 0.2, height 0.4). The paint disc spans 0.39 to 0.43,
    // so it shows just above the rim.
    Mesh(Child(spot, "Paint"), MeshKind::Cylinder, Color::Hex(0xE91E63), glm::vec3(0.34f, 0.04f, 0.34f), glm::vec3(0.0f, 0.41f, 0.0f));
    Engine::GameObject& label = Child(spot, "Label", glm::vec3(0.0f, 1.6f, 0.0f));
    Engine::WorldLabel& text = label.AddComponent<Engine::WorldLabel>();
    text.SetText("Decor");
    text.SetIcon("paint");
    text.SetSize(0.45f);
    text.SetTextColor(Color::Hex(0x2B3A4A));
    text.SetBackgroundColor(Color::White().WithAlpha(0.85f));

    Engine::GameObject& volume = Child(spot, "Trigger", GameDecor::VolumeCenter);
    volume.SetTag(Restaurant::Floor::TableStructure::TriggerTag);
    volume.AddComponent<Engine::BoxCollider>(GameDecor::VolumeSize).SetIsTrigger(true);
    // The collider is on a child while GameDecor is on the spot itself, so the trigger has to name
    // the spot as its receiver.
    volume.AddComponent<Restaurant::Floor::Trigger>().receiver = &spot;
}
} // namespace

void GameDecor::OnEnter()
{
    // The unit is looked up once and kept. Without one there is no label to open the shop for, and
    // the entry does nothing.
    if (!unit) unit = Progression::FindUnit(GetGameObject());
    if (!unit) return;
    TradePanel* panel = tradePanel.Get();
    if (!panel) {
        const auto* popUps = GetScene().FindObjectOfType<Restaurant::Floor::PopUpManager>(true);
        // The pop-up manager's panel is cast to TradePanel; a panel of another type gives null and
        // the entry ends below without showing anything.
        panel = popUps ? dynamic_cast<TradePanel*>(popUps->tradePanel.Get()) : nullptr;
        // Kept as a handle, so later entries skip the scene search, and a panel that has since
        // been destroyed is searched for again.
        if (panel) tradePanel = panel->GetHandle<TradePanel>();
    }
    if (!panel) return;
    panel->Show(unit->label);
    // Reached only once the panel has been shown; an entry that found no unit or panel asks for no
    // ad.
    Restaurant::Floor::FloorHub::Of(GetScene()).ShowInterstitialAd();
}

void GameDecor::OnExit()
{
    // Uses only the panel found on entry: if none was found, this spot has opened nothing to hide.
    if (TradePanel* panel = tradePanel.Get()) panel->Hide();
}

const std::optional<DecorMaterial>& UnitDecor::Look(DecorType i_Type) const
{
    // A kind beyond the array reads the last slot instead of running past the end: with five
    // slots, index 7 reads slot 4.
    return m_Looks[std::min(static_cast<std::size_t>(i_Type), m_Looks.size() - 1)];
}

const std::string& UnitDecor::Label() const
{
    // The function returns a reference, so the empty fallback must outlive the call.
    static const std::string none;
    const auto* unit = GetGameObject().GetComponent<Progression::Unit>();
    return unit ? unit->label : none;
}

void UnitDecor::Start()
{
    DecorManager::OnDecorChange.Subscribe(Life(), [this](const std::string& i_Label, DecorType i_Type, const DecorMaterial& i_Material) {
        const auto index = static_cast<std::size_t>(i_Type);
        // The event reaches every restaurant, so each keeps only the changes for its own label.
        // The index is checked before it is used to write into m_Looks.
        if (i_Label != Label() || i_Type == DecorType::None || index >= m_Looks.size()) return;
        m_Looks[index] = i_Material;
        Apply();
    });
    DecorManager::OnDecorReset.Subscribe(Life(), [this](const std::string& i_Label, DecorType i_Type) {
        const auto index = static_cast<std::size_t>(i_Type);
        if (i_Label != Label() || index >= m_Looks.size()) return;
        // The slot must be empty before Apply runs, because an empty look is what makes Apply give
        // the original colours back.
        m_Looks[index].reset();
        Apply();
    });
    // Only marks the work, so several layout changes in one frame lead to a single Apply in
    // LateUpdate.
    Progression::UnitManager::OnLayoutChanged.Subscribe(Life(), [this] { m_Dirty = true; });
    // Comes after the subscriptions, so that any stored look raised for this label is heard here.
    if (DecorManager* decor = DecorManager::Instance()) decor->ApplyStored(Label());
}

void UnitDecor::LateUpdate()
{
    // The fence is rebuilt on the same layout change: dress it a frame later.
    if (!m_Dirty) return;
    // Cleared before Apply, so a layout change raised while dressing still counts for the next
    // pass.
    m_Dirty = false;
    Apply();
}

// Paints a mesh or restores it. A brown wall painted red and then blue stores brown on the first
// call and finds that entry on the second, so a reset returns it to brown, not red.
void UnitDecor::Paint(Engine::MeshRenderer& i_Mesh, const std::optional<DecorMaterial>& i_Look)
{
    const auto known = std::find_if(m_Original.begin(), m_Original.end(),
                                    [&](const auto& i_Entry) { return i_Entry.first.Get() == &i_Mesh; });
    if (!i_Look) {
        // A mesh without an entry was never painted here and keeps the colour it has.
        if (known != m_Original.end()) i_Mesh.SetBaseColor(known->second);
        return;
    }
    // The colour has to be recorded before the new one is set, and only the first time; otherwise
    // a decor colour would be saved as the original.
    if (known == m_Original.end()) m_Original.emplace_back(i_Mesh.GetHandle<Engine::MeshRenderer>(), i_Mesh.BaseColor());
    i_Mesh.SetBaseColor(i_Look->color);
}

void UnitDecor::Apply()
{
    // Pieces destroyed by a rebuild leave dead handles behind; dropping them first keeps the list
    // from growing with each layout change.
    std::erase_if(m_Original, [](const auto& i_Entry) { return i_Entry.first.Get() == nullptr; });
    const auto& floor = Look(DecorType::Floor);
    for (Progression::Floor* piece : GetGameObject().GetComponentsInChildren<Progression::Floor>(true)) {
        // Floor pieces change and revert through their own methods, not through Paint and
        // m_Original.
        if (floor) piece->Chanage(floor->color);
        else piece->Undo();
    }
    const auto& wall = Look(DecorType::Wall);
    const auto& table = Look(DecorType::Table);
    for (Engine::MeshRenderer* mesh : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::GameObject& object = mesh->GetGameObject();
        // The wall test comes first, so an object matching both tests takes the wall colour.
        if (IsWall(object)) Paint(*mesh, wall);
        else if (IsTableTop(object.Name())) Paint(*mesh, table);
    }
    const auto& pops = Look(DecorType::Pops);
    for (Engine::GameObject* plant : props) {
        if (!plant) continue;
        // Without a props look the plants are just hidden. Their leaf colour needs no saving,
        // since it is set again whenever a look is worn.
        plant->SetActive(pops.has_value());
        if (!pops) continue;
        for (Engine::MeshRenderer* mesh : plant->GetComponentsInChildren<Engine::MeshRenderer>(true))
            if (mesh->GetGameObject().Name() == "Leaves") mesh->SetBaseColor(pops->color);
    }
}

void UnitDecor::RegisterPart()
{
    Progression::RestaurantBuilder::RegisterPart("Decor", [](Progression::Unit& i_Unit, const Progression::UnitLayout& i_Layout) {
        // Added before the checks below, so a restaurant without a holder or base floor still
        // wears its other looks.
        UnitDecor& decor = i_Unit.GetGameObject().AddComponent<UnitDecor>();
        Engine::GameObject* holder = i_Unit.unitHolder;
        if (!holder) return;
        if (i_Layout.receptionDesk) BuildSpot(*holder, i_Layout.receptionDesk->LocalPosition() + s_SpotFromReception);
        // Plants in three corners of the base floor, clear of the counters and desks.
        const Progression::Floor* base = nullptr;
        // Only direct children are searched and the first with a Floor counts as the base. If none
        // has one, the last assignment leaves base null.
        for (const Engine::Transform* child : holder->GetTransform().Children())
            if ((base = child->GetGameObject().GetComponent<Progression::Floor>())) break;
        if (!base) return;
        const glm::vec3 c = base->GetTransform().LocalPosition();
        // size.y is the depth along Z. A 10 by 8 base gives hx = 4.4 and hz = 3.4, so the plants
        // stand at (-4.4, -3.4), (-4.4, -1.02) and (4.4, 3.4) from its centre.
        const float hx = base->size.x * 0.5f - s_PlantInset, hz = base->size.y * 0.5f - s_PlantInset;
        Engine::GameObject& group = Child(*holder, "DecorProps");
        int n = 0;
        for (const glm::vec3 at : {c + glm::vec3(-hx, 0.0f, -hz), c + glm::vec3(-hx, 0.0f, -hz * 0.3f), c + glm::vec3(hx, 0.0f, hz)}) {
            Engine::GameObject& plant = group.GetScene().CreateObject("Plant" + std::to_string(n++), &group.GetTransform());
            plant.GetTransform().SetLocalPosition(at);
            Mesh(Child(plant, "Pot"), MeshKind::Cylinder, Color::Hex(0x8D6E63), glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(0.0f, 0.25f, 0.0f));
            Mesh(Child(plant, "Leaves"), MeshKind::Sphere, Color::Hex(0x43A047), glm::vec3(0.8f, 0.9f, 0.8f), glm::vec3(0.0f, 0.85f, 0.0f))
                .SetCastShadow(true);
            // Hidden from the start; Apply shows the plants once a props look is worn.
            plant.SetActive(false);
            decor.props.push_back(&plant);
        }
    });
}

} // namespace Restaurant::Meta
