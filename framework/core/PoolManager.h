// Object pools keyed by kind: everything made and removed repeatedly comes from here.
#pragma once

#include "framework/core/SerializedDictionary.h"
#include "framework/core/Singleton.h"

#include "engine/core/Scene.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace BrindleKit {

// Member names are object names, spelled exactly as the saved data and scene use them.
enum class ePoolType : std::int32_t {
    CoinUI = 0,
    Enenmy = 1,
    Burger = 2,
    Cake = 3,
    Customer_ = 4,
    UnlockSystem = 5,
    CustomerTable = 6,
    CashParticle = 7,
    UnitPatch = 8,
    Confetti = 9,
    Waiter = 10,
    Coffee = 11,
    Donut = 12,
    Fries = 13,
    Soop = 14,
    Sushi = 15,
    Pizza = 16,
    VipCustomer_ = 17,
    GoldParticle = 18,
    Arrow = 19,
    AirHockey = 20,
    Arcade = 21,
    SpinWheel = 22,
    Juice = 23,
    Glass = 24,
};

inline constexpr int ePoolTypeCount = 25;

// The member name of a kind ("Burger"); "Unknown" outside the enumeration.
const char* ToString(ePoolType i_Type);
// The kind with this member name, if any.
std::optional<ePoolType> ParsePoolType(std::string_view i_Name);

struct PoolConfig {
    // With UseList the kind draws from TemplateList (variants); otherwise from Template.
    bool UseList = false;
    Engine::Template Template;
    std::vector<Engine::Template> TemplateList;
    // Objects made per template when the pool is built [Limit: >= 0].
    int InitialQuantity = 0;
};

struct ObjectList {
    ObjectList() = default;
    explicit ObjectList(std::vector<Engine::GameObject*> i_List) : List(std::move(i_List)) {}
    std::vector<Engine::GameObject*> List;
};

using DictionaryPoolTypeListPoolConfig = SerializedDictionary<ePoolType, PoolConfig>;
using DictionaryPoolTypeListObject = SerializedDictionary<ePoolType, ObjectList>;
using DictionaryPoolTypeListNode = SerializedDictionary<ePoolType, Engine::Transform*>;

class PoolManager;

class PoolManagerBase : public Singleton<PoolManager> {
public:
    // Authored definitions; entry order is build order. Set before the creation hook runs.
    DictionaryPoolTypeListPoolConfig PoolItemsDefinition;
    DictionaryPoolTypeListObject ActiveObjects;
    DictionaryPoolTypeListObject AvailableObjects;
    Engine::Transform* PoolHolder = nullptr;
    DictionaryPoolTypeListNode PoolHolderType;

    // Takes an object and activates it; null (with a log line) when the kind cannot give one.
    Engine::GameObject* Dequeue(ePoolType i_type);
    // The same, placed at a world position before it is activated.
    Engine::GameObject* Dequeue(ePoolType i_type, const glm::vec3& i_Position);
    // Takes an object without activating it.
    Engine::GameObject* DequeueObject(ePoolType i_type);
    // Returns an object: under its kind's node, at the origin, inactive. Twice is harmless.
    void Queue(ePoolType i_Type, Engine::GameObject* i_Object);
    // Returns every handed-out object of every kind.
    void OnCoreLoop_Reset();

    void Prebake();
    void CreateFromExistingTransforms();
    void RemoveTransforms();
    void CreateTransforms();
    void RebuildLists();
    void ClearLists();

    // The object most recently handed out and the kind node most recently built.
    Engine::GameObject* DummyObject() const { return m_DummyObject; }
    Engine::Transform* DummyTransform() const { return m_DummyTransform; }

protected:
    void OnAwakeEvent() override;

private:
    Engine::GameObject* Make(const Engine::Template& i_Template, ePoolType i_Kind);

    Engine::GameObject* m_DummyObject = nullptr;
    Engine::Transform* m_DummyTransform = nullptr;
};

class PoolManager : public PoolManagerBase {};

} // namespace BrindleKit
