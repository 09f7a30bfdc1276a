// Turns one authored restaurant into its object tree: the root with its Unit, the open
// restaurant's holder (base floor, the nodes the floor parts stand on, the next-patch
// marker with its wall) and the for-sale presentation with the restaurant's own spot.
#pragma once

#include "game/progression/RestaurantContent.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
class Transform;
} // namespace Engine

namespace Restaurant::Progression {

class Unit;

// The nodes of a built restaurant that other folders' parts attach to, all under the
// unit's holder at the authored positions.
struct UnitLayout {
    Engine::Transform* entrance = nullptr;
    Engine::Transform* waiterSpawn = nullptr;
    Engine::Transform* receptionDesk = nullptr;
    Engine::Transform* upgradeDesk = nullptr;
    // One per product, in product order ("Counter0", "Counter1", ...).
    std::vector<Engine::Transform*> counters;
};

// Builds what another folder owns into a new restaurant: the food counters (setting each
// product's table), the customer spawner, the waiter roster, the reception desk.
using UnitPartBuilder = std::function<void(Unit& i_Unit, const UnitLayout& i_Layout)>;

class RestaurantBuilder {
public:
    // Registers (or replaces) a named part; parts run in name order after the tree is built.
    static void RegisterPart(std::string_view i_Name, UnitPartBuilder i_Builder);
    static void ClearParts();
    // Registers the floor's parts: a food counter per product (set as its table) and the
    // waiter roster at the waiter spawn.
    static void RegisterFloorParts();

    // Builds the restaurant as a top-level object at its position; the open part starts
    // hidden and the for-sale part shown until the unit manager starts it.
    static Unit& Build(Engine::Scene& i_Scene, const RestaurantContent& i_Content);
};

} // namespace Restaurant::Progression
