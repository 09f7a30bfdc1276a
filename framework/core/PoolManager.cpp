// Pools: built at scene start, handing out inactive objects and taking them back.
#include "framework/core/PoolManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace BrindleKit {
namespace {
// Keeps reusable scene objects by kind, moving them between an available list and an active list.
// On waking, the pool either reads its lists from nodes already in the scene or builds nodes and
// objects afresh. Taking an object prefers one that is waiting and makes another only when none is
// left; handing it back parks it under its kind's node. The names below must stay in enumeration
// order, because they are indexed by kind and also name the nodes that RebuildLists looks for.
constexpr std::array<const char*, ePoolTypeCount> kNames{
    "CoinUI",  "Enenmy", "Burger", "Cake",  "Customer_",    "UnlockSystem", "CustomerTable", "CashParticle", "UnitPatch",
    "Confetti", "Waiter", "Coffee", "Donut", "Fries",        "Soop",         "Sushi",         "Pizza",        "VipCustomer_",
    "GoldParticle", "Arrow", "AirHockey", "Arcade", "SpinWheel", "Juice", "Glass"};

// "Burger Pool ": the name of every object of a kind once it has been handed out.
const std::string& PooledName(ePoolType i_Type)
{
    // Built once on first use, so later calls return a reference without joining strings. Kind 2
    // gives "Burger Pool "; -1 or 25 falls through to the unknown name.
    static const std::array<std::string, ePoolTypeCount> s_Names = [] {
        std::array<std::string, ePoolTypeCount> names;
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(kNames[i]) + " Pool ";
        return names;
    }();
    static const std::string s_Unknown = "Unknown Pool ";
    const auto i = static_cast<std::int32_t>(i_Type);
    return i >= 0 && i < ePoolTypeCount ? s_Names[static_cast<std::size_t>(i)] : s_Unknown;
}

void Rename(Engine::GameObject& i_Object, const std::string& i_Name)
{
    // An object that already has the shared name is not renamed, which is the usual case after its
    // first return.
    if (i_Object.Name() != i_Name) i_Object.SetName(i_Name);
}

bool Contains(const std::vector<Engine::GameObject*>& i_List, const Engine::GameObject* i_Object)
{
    return std::find(i_List.begin(), i_List.end(), i_Object) != i_List.end();
}
} // namespace

const char* ToString(ePoolType i_Type)
{
    const auto i = static_cast<std::int32_t>(i_Type);
    return i >= 0 && i < ePoolTypeCount ? kNames[static_cast<std::size_t>(i)] : "Unknown";
}

// The match is exact, including case and trailing underscores: "Customer_" gives kind 4,
// "customer_" gives nothing.
std::optional<ePoolType> ParsePoolType(std::string_view i_Name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (i_Name == kNames[i]) return static_cast<ePoolType>(i);
    return std::nullopt;
}

void PoolManagerBase::OnAwakeEvent()
{
    if (PoolItemsDefinition.Count() == 0) {
        ClearLists();
        RebuildLists();
    } else if (!PoolHolder || PoolItemsDefinition.Count() != PoolHolder->ChildCount()) {
        // A pool built earlier has one node per definition. A missing holder or a different count,
        // such as 24 nodes for 25 definitions, discards the old objects and builds again.
        Prebake();
    } else {
        ClearLists();
        RebuildLists();
    }
}

void PoolManagerBase::Prebake()
{
    // Old nodes go first; otherwise a second holder with nodes of the same names would stand
    // beside them.
    RemoveTransforms();
    CreateTransforms();
}

void PoolManagerBase::CreateFromExistingTransforms()
{
    ClearLists();
    RebuildLists();
}

void PoolManagerBase::RemoveTransforms()
{
    // Clears every child of the manager, not only the holder. The loop ends only because
    // DestroyImmediate lowers the child count at once.
    Engine::Transform& self = GetTransform();
    while (self.ChildCount() > 0) GetScene().DestroyImmediate(self.GetChild(self.ChildCount() - 1)->GetGameObject());
    // The holder was among the destroyed children and the lists point at destroyed objects, so
    // both are dropped here.
    PoolHolder = nullptr;
    ClearLists();
}

// Only forgets the pointers; the objects themselves stay in the scene.
void PoolManagerBase::ClearLists()
{
    ActiveObjects.Clear();
    AvailableObjects.Clear();
    PoolHolderType.Clear();
}

// New objects are parented to their kind's node, where RebuildLists can find them again; a kind
// without a node passes a null parent.
Engine::GameObject* PoolManagerBase::Make(const Engine::Template& i_Template, ePoolType i_Kind)
{
    Engine::Transform** node = PoolHolderType.Find(i_Kind);
    return GetScene().Instantiate(i_Template, node ? *node : nullptr);
}

void PoolManagerBase::CreateTransforms()
{
    Engine::GameObject& holder = GetScene().CreateObject("Pool Holder", &GetTransform());
    PoolHolder = &holder.GetTransform();
    for (auto& [kind, config] : PoolItemsDefinition) {
        Engine::GameObject& kindObject = GetScene().CreateObject(ToString(kind), PoolHolder);
        m_DummyTransform = &kindObject.GetTransform();
        // Must be registered before the loop below, since Make looks up the parent here.
        PoolHolderType[kind] = m_DummyTransform;

        std::vector<Engine::GameObject*> list;
        // The quantity applies to each template: 2 with three non-empty variants makes 6 objects,
        // and the variants of one round share a number.
        for (int i = 0; i < config.InitialQuantity; ++i) {
            // Bindings are copied in by name: clang 14 cannot capture them.
            auto add = [&, kind = kind](const Engine::Template& i_Template) {
                Engine::GameObject* obj = Make(i_Template, kind);
                // A failed instantiation is skipped, so the list never holds null.
                if (!obj) return;
                obj->SetActive(false);
                obj->SetName(std::string(ToString(kind)) + " Pool " + std::to_string(i));
                list.push_back(obj);
            };
            if (config.UseList) {
                for (const Engine::Template& t : config.TemplateList)
                    if (!t.Empty()) add(t);
            } else if (!config.Template.Empty()) {
                add(config.Template);
            }
        }
        AvailableObjects[kind] = ObjectList(std::move(list));
        ActiveObjects[kind] = ObjectList();
    }
}

// Treats every object found under a kind's node as available and starts with empty active lists. A
// kind whose node is not found gets a null node and an empty list, so its first request makes a
// new object.
void PoolManagerBase::RebuildLists()
{
    for (auto& [kind, config] : PoolItemsDefinition) {
        Engine::Transform* node = GetTransform().FindDeep(ToString(kind));
        PoolHolderType[kind] = node;
        std::vector<Engine::GameObject*> list;
        if (node)
            for (Engine::Transform* child : node->Children())
                if (child != PoolHolder) list.push_back(&child->GetGameObject());
        AvailableObjects[kind] = ObjectList(std::move(list));
        ActiveObjects[kind] = ObjectList();
    }
}

Engine::GameObject* PoolManagerBase::DequeueObject(ePoolType i_type)
{
    const PoolConfig* config = PoolItemsDefinition.Find(i_type);
    ObjectList* available = AvailableObjects.Find(i_type);
    // Both are needed: a definition added after the lists were built has no available list yet and
    // is refused too.
    if (!config || !available) {
        Engine::Log::Error("pool has no definition for kind '{}'", ToString(i_type));
        return nullptr;
    }
    Engine::GameObject* obj = nullptr;
    auto& list = available->List;
    if (!list.empty()) {
        // Taking the last element shifts nothing in the vector. Kinds with variants pick at random
        // instead, so the mix changes; the index relies on Range leaving out its upper bound,
        // giving 0 to 2 for three waiting objects.
        std::size_t index = list.size() - 1;
        if (config->UseList) index = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())));
        obj = list[index];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        const Engine::Template* chosen = &config->Template;
        if (config->UseList) {
            // An empty variant list leaves no template, which leads to the error below instead of
            // an index into nothing.
            if (config->TemplateList.empty()) chosen = nullptr;
            else
                chosen = &config->TemplateList[static_cast<std::size_t>(
                    Engine::Random::Range(0, static_cast<int>(config->TemplateList.size())))];
        }
        {
            // Handed out inactive, as the pooled ones are: a caller fills it in and places
            // it before it wakes (a cash pile must not take a payment where the pool keeps it).
            Engine::Scene::BuildScope scope(GetScene());
            obj = chosen ? Make(*chosen, i_type) : nullptr;
            if (obj) obj->SetActive(false);
        }
        if (!obj) {
            Engine::Log::Error("pool kind '{}' ran dry and has no template to make more", ToString(i_type));
            return nullptr;
        }
        // Only a newly made object is renamed here; a prebuilt "Burger Pool 3" keeps its number
        // until it is first handed back.
        Rename(*obj, PooledName(i_type));
    }
    ActiveObjects[i_type].List.push_back(obj);
    m_DummyObject = obj;
    return obj;
}

Engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type)
{
    Engine::GameObject* obj = DequeueObject(i_type);
    if (obj) obj->SetActive(true);
    return obj;
}

Engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type, const glm::vec3& i_Position)
{
    Engine::GameObject* obj = DequeueObject(i_type);
    if (!obj) return nullptr;
    // Placed while still inactive, so code that runs on activation already sees the final
    // position.
    obj->GetTransform().SetPosition(i_Position);
    obj->SetActive(true);
    return obj;
}

void PoolManagerBase::Queue(ePoolType i_Type, Engine::GameObject* i_Object)
{
    if (!i_Object || i_Object->IsDestroyed()) {
        Engine::Log::Warning("pool kind '{}' was handed back a missing object", ToString(i_Type));
        return;
    }
    // A kind with no definition has no node or lists to take it: the object stays as it is.
    if (!PoolItemsDefinition.Find(i_Type)) {
        Engine::Log::Error("pool refused '{}': it has no kind '{}'", i_Object->Name(), ToString(i_Type));
        return;
    }
    if (ObjectList* active = ActiveObjects.Find(i_Type)) {
        auto& list = active->List;
        // Leaves the list unchanged when the object is not in it.
        list.erase(std::remove(list.begin(), list.end(), i_Object), list.end());
    }
    ObjectList& available = AvailableObjects[i_Type];
    // A second entry for the same object would let two callers receive it at once.
    if (Contains(available.List, i_Object)) return;
    available.List.push_back(i_Object);
    Engine::Transform** node = PoolHolderType.Find(i_Type);
    i_Object->GetTransform().SetParent(node ? *node : nullptr, true);
    // Position and rotation are reset after the parent change, so the object ends at the world
    // origin, unrotated, whatever its new parent. The quaternion takes w first, so this is the
    // identity.
    i_Object->GetTransform().SetPosition(glm::vec3(0.0f));
    i_Object->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Rename(*i_Object, PooledName(i_Type));
    i_Object->SetActive(false);
}

void PoolManagerBase::OnCoreLoop_Reset()
{
    for (auto& [kind, objects] : ActiveObjects) {
        // Queue edits the list it walks: take a copy, last to first.
        const std::vector<Engine::GameObject*> out = objects.List;
        // Going backwards restores the earlier order for kinds without variants: from waiting A,
        // B, C the pool hands out C, B, A, and the returns run A, B, C, so C is again the first to
        // go.
        for (auto it = out.rbegin(); it != out.rend(); ++it) Queue(kind, *it);
    }
}

} // namespace BrindleKit
