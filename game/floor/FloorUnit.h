// A restaurant as the floor sees it: its label, products and prices, its customer spawner
// and waiter roster. The restaurant unit of the progression is one.
#pragma once

#include "game/data/UnitDetail.h"
#include "game/data/Upgrades.h"
#include "game/floor/Product.h"

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Restaurant::Floor {
using namespace Data;

class CustomerManager;
class WaiterManager;

class FloorUnit : public Engine::Component {
public:
    // Unique; part of every stored key of the restaurant.
    std::string label;
    std::vector<Product> product;
    UnitDetail unitDetail;
    CustomerManager* customerManager = nullptr;
    WaiterManager* waiterManager = nullptr;
    // The restaurant's own waiter upgrades: speed first, magnet second.
    UpgradesData waiterUpgradesData;
};

// The restaurant at the root of an object's branch (every restaurant is a top-level
// object); null when the branch stands in none.
FloorUnit* FindFloorUnit(const Engine::GameObject& i_Object);

} // namespace Restaurant::Floor
