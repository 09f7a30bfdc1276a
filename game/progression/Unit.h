// A restaurant: for sale or open; an open one grows along a line of floor patches whose
// slots hold spots or what was bought. Rebuilt from the stored prices at every start.
#pragma once

#include "game/floor/Product.h"
#include "game/progression/Floor.h"
#include "game/data/Upgrades.h"

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant {

enum class CustomerType : std::int32_t;
class CustomerManager;
class WaiterManager;
class WaiterUnlockSystem;
class UnlockManager;
class UnitPatch;
class EmptyPatch;
class Table;
class Unit;

// What a slot shows or holds; mapped to the pool kind of the same name.
enum class UnlockType : std::int32_t { None = 0, CustomerTable = 1, UnitPatch = 2, UnlockSystem = 3, AirHockey = 4, Arcade = 5, SpinWheel = 6 };

const char* ToString(UnlockType i_Type);
std::optional<UnlockType> ParseUnlockType(std::string_view i_Name);
// The pool kind named like the unlock type; nothing for None.
std::optional<BrindleKit::ePoolType> PoolTypeOf(UnlockType i_Type);

struct PatchUnitDetail {
    // Price of the slot: 0 free and open, -1 a video spot; replaced at run time by the
    // stored remainder.
    int cost = 0;
    UnlockType defaultType = UnlockType::UnlockSystem;
    UnlockType unlockType = UnlockType::CustomerTable;
};

struct UnitPatchDetail {
    int patchUnlockCost = 0;
    // One per slot of the patch template, in slot order.
    std::vector<PatchUnitDetail> patchUnitDetail;
};

struct UnitDetail {
    // Coins a normal and a VIP customer pay per served order.
    int itemCost = 0;
    int vipItemCost = 0;
    // Price of the restaurant; -1 makes it a video spot.
    int unlockCost = 0;
    // Index of the newest patch; a run-time counter starting one below the first index.
    int totalExtension = -1;
    std::vector<UnitPatchDetail> unitPatchDetail;

    int GetItemCost(CustomerType i_Type) const;
};

class Unit : public Engine::Component {
public:
    // Unique; part of every stored key of the restaurant.
    std::string label;
    std::vector<Product> product;
    UnitDetail unitDetail;
    std::vector<UnitPatch*> unitPatch;
    // Everything of the open restaurant, shown when open.
    Engine::GameObject* unitHolder = nullptr;
    // The for-sale presentation, hidden when open.
    Engine::GameObject* unitUnlockSystem = nullptr;
    // Template each new patch is copied from.
    Engine::Template unitPatchReff;
    WaiterUnlockSystem* waiterUnlockSystem = nullptr;
    EmptyPatch* emptyPatch = nullptr;
    CustomerManager* customerManager = nullptr;
    WaiterManager* waiterManager = nullptr;
    UnlockManager* unlockManager = nullptr;
    UpgradesData waiterUpgradesData;
    // Distance between consecutive patches, world units.
    int offset = 0;
    glm::vec3 startPos{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    // Index of the last patch that may be created.
    int extentionLimit = 0;
    // Played when the restaurant is bought.
    std::string unlockUnit = "UnlockUnit";

    // Opens the restaurant when its stored price is 0 (rebuilding every bought patch);
    // otherwise puts its own spot up for sale.
    void InitUnit();
    // Spot handler: the restaurant's own spot was paid off.
    void OnUnitUnlock(Engine::GameObject* i_Receiver);
    // Sets up the food counter of every product.
    void CreateTables();
    // Adds the next patch of the list one step along the line, then moves the marker.
    void CreateUnitPatch();
    // Puts the marker one step beyond the newest patch, selling the next one, or shows
    // the wall when the list is used up.
    void MoveEmptyPatch();

    // Whether the restaurant is open (its stored price is 0).
    bool IsOpen() const;
    // Whether the open restaurant has been built in this run.
    bool IsBuilt() const { return m_Built; }

    // The storage key of the restaurant's price: "UnitUnlockCost" + label.
    std::string UnlockKey() const;
    // Appends the floor rectangles and obstacle boxes of the open restaurant (its base and
    // every patch); nothing while it is for sale.
    void CollectFloor(std::vector<FloorRect>& o_Floors, std::vector<ObstacleBox>& o_Obstacles) const;

private:
    Engine::SubscriptionId m_UnlockSubscription = 0;
    bool m_Built = false;
};

// What a restaurant asks of types that live in other folders: the food counter (floor),
// the reception desk (waiter hiring) and the waiter roster (floor). Each folder installs
// its hook once at start; an empty hook is skipped, so a restaurant works without them.
struct UnitHooks {
    // Table::InitTable: sets a product's counter up (called only when product.table is set).
    static inline std::function<void(Unit&, Product&)> InitTable;
    // WaiterUnlockSystem::Init of the restaurant's reception desk.
    static inline std::function<void(Unit&)> InitReception;
    // WaiterManager::Init(unit) of the restaurant's waiter roster.
    static inline std::function<void(Unit&)> InitWaiterRoster;
};

// The unit at the root of an object's branch (every restaurant is a top-level object).
Unit* FindUnit(const Engine::GameObject& i_Object);

} // namespace Restaurant
