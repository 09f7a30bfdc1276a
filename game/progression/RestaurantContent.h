// The authored restaurants (assets/data/Restaurants.json): labels, products, prices,
// patch lists with their slots, and where everything stands. Positions are local to the
// restaurant, whose root stands at `position` in the world; x right, z forward, y up.
#pragma once

#include "game/progression/Unit.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {
struct PoolsContent;
}

namespace Restaurant::Progression {
using namespace Data;

// The slots of a restaurant's patch template and its floor piece.
struct PatchLayout {
    // Floor size on x and z, world units.
    glm::vec2 size{16.0f, 6.0f};
    // Slot positions relative to the patch centre, in slot order.
    std::vector<glm::vec3> slots;
};

struct RestaurantContent {
    std::string label;
    // Where the restaurant's root stands in the world.
    glm::vec3 position{0.0f};
    // Food kinds served, in order; only the first two are ever ordered.
    std::vector<BrindleKit::ePoolType> products;
    // Prices, patch list and the starting totalExtension.
    UnitDetail unitDetail;
    // Price of the reception desk (waiter hiring).
    int receptionCost = 0;
    // Resource of the waiter upgrade table (speed first, magnet second); may be empty.
    std::string waiterUpgrades;

    // The base floor (counters, desks, entrance): centre and size on x and z.
    glm::vec3 baseCenter{0.0f, 0.0f, -5.0f};
    glm::vec2 baseSize{16.0f, 10.0f};
    // The restaurant's own spot while it is for sale.
    glm::vec3 unlockSpot{0.0f, 0.0f, -5.0f};
    // Where customers appear and leave to.
    glm::vec3 entrance{7.0f, 0.0f, -1.0f};
    glm::vec3 waiterSpawn{-6.0f, 0.0f, -2.0f};
    glm::vec3 receptionDesk{-6.0f, 0.0f, -8.0f};
    glm::vec3 upgradeDesk{6.0f, 0.0f, -8.0f};
    // One food counter per product, in product order.
    std::vector<glm::vec3> counters;

    // The patch line: distance between patches, reference position, growth direction.
    int offset = 6;
    glm::vec3 startPos{0.0f, 0.0f, 9.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    PatchLayout patchTemplate;
};

struct WorldContent {
    std::vector<RestaurantContent> restaurants;

    // Parses {"restaurants": [...]}. A bad field keeps its default with a log line naming
    // its path; a restaurant without a label or a known product is skipped with a line;
    // malformed JSON, or no "restaurants" list, gives nothing.
    static std::optional<WorldContent> Parse(std::string_view i_Json, std::string_view i_Source);
    // Parses the resource (e.g. "data/Restaurants.json").
    static std::optional<WorldContent> Load(std::string_view i_Resource);
};

// Every authoring fault of the content, one readable line each; empty when it is sound.
// With a pool list, also every pool kind the content uses that the list lacks, and every
// pool kind but Enenmy missing from the list.
std::vector<std::string> Validate(const WorldContent& i_Content, const PoolsContent* i_Pools);

} // namespace Restaurant::Progression
