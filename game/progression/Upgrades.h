// Upgrade tables: levels bought with coins or videos, each adding a value to the floor.
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant {

enum class UpgradesType : std::int32_t {
    None = -1,
    ExtraMoney = 0,
    MagnetRange = 1,
    CustomerSpeed = 2,
    FoodPickUpSpeed = 3,
    WaiterSpeed = 4,
    WaiterMagnet = 5,
};

const char* ToString(UpgradesType i_Type);
std::optional<UpgradesType> ParseUpgradesType(std::string_view i_Name);

struct UpgradeLevel {
    // Coins to go from this level to the next; the last level's cost is never used.
    int cost = 0;
    // The effect at this level.
    float value = 0;
    std::string valueStatement;
};

struct UpgradeDetail {
    std::string icon;
    std::string title;
    std::string txtStatement;
    UpgradesType upgradeType = UpgradesType::None;
    // Level 0 (nothing bought) to size - 1 (the maximum).
    std::vector<UpgradeLevel> upgradeLevel;
};

struct Upgrades {
    std::vector<UpgradeDetail> upgradeDetails;
};

struct UpgradesData {
    Upgrades upgrades;

    // Reads a table from JSON: {"upgradeDetails": [{"title", "upgradeType", "upgradeLevel":
    // [{"cost", "value", "valueStatement"}]}]}. A malformed file gives an empty table.
    static UpgradesData Load(std::string_view i_Resource);
};

// One row of an upgrade screen; the buying side lives with the screens.
class UpgradesPanel {
public:
    // Raised with -1 after any level is bought; the argument carries no information.
    static inline Engine::Event<int> OnUpgrade;
};

} // namespace Restaurant
