// A restaurant: for sale or open; an open one grows along a line of floor patches whose
// slots hold spots or what was bought. Rebuilt from the stored prices at every start.
#pragma once

#include "game/data/Upgrades.h"
#include "game/floor/FloorUnit.h"
#include "game/progression/Floor.h"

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

namespace Restaurant::Floor {
class CustomerManager;
class WaiterManager;
class Table;
}

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;

class WaiterUnlockSystem;
class UnlockManager;
class UnitPatch;
class EmptyPatch;
class Unit;

class Unit : public FloorUnit {
public:
    std::vector<UnitPatch*> unitPatch;
    // Everything of the open restaurant, shown when open.
    Engine::GameObject* unitHolder = nullptr;
    // The for-sale presentation, hidden when open.
    Engine::GameObject* unitUnlockSystem = nullptr;
    // Template each new patch is copied from.
    Engine::Template unitPatchReff;
    WaiterUnlockSystem* waiterUnlockSystem = nullptr;
    EmptyPatch* emptyPatch = nullptr;
    UnlockManager* unlockManager = nullptr;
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

// The unit at the root of an object's branch (every restaurant is a top-level object).
Unit* FindUnit(const Engine::GameObject& i_Object);

} // namespace Restaurant::Progression
