// Upgrade tables: levels bought with coins or videos, each adding a value to the floor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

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

    // The highest level: the number of levels minus 1; -1 for a table without levels.
    int MaxLevel() const { return static_cast<int>(upgradeLevel.size()) - 1; }
    // The value authored at a level, level 0 included; a level outside the table reads as
    // the nearest end, and a table without levels as 0.
    float ValueAt(int i_Level) const;
};

struct Upgrades {
    std::vector<UpgradeDetail> upgradeDetails;
};

struct UpgradesData {
    Upgrades upgrades;

    // Reads a table from JSON: {"upgradeDetails": [{"title", "upgradeType", "upgradeLevel":
    // [{"cost", "value", "valueStatement"}]}]}. A bad field keeps its default with a log
    // line (an unknown type: None); a malformed file gives an empty table.
    static UpgradesData Load(std::string_view i_Resource);
};

} // namespace Restaurant::Data
