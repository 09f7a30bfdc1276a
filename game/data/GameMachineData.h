// The game machines' shared level table: what each level's stock limit is and costs.
#pragma once

#include "game/data/Upgrades.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

// Only selects the icon on the machine upgrade pop-up.
enum class MachineType : std::int32_t { AirHockey = 0, Arcade = 1 };

const char* ToString(MachineType i_Type);

struct GameMachineData {
    // Picture names indexed by MachineType.
    std::vector<std::string> icon;
    // Level k's cost buys level k; its value is the stock limit at level k (coins). The
    // last entry is never bought: it only supplies the texts shown at the top level.
    std::vector<UpgradeLevel> upgradeLevel;

    // The table the game ships with, used when the file cannot be read.
    static GameMachineData BuiltIn();
    // Reads {"icon": [...], "upgradeLevel": [{"cost", "value", "valueStatement"}]}. A
    // missing or malformed file, or one with fewer than two levels, gives the built-in
    // table with a log line.
    static GameMachineData Load(std::string_view i_Resource);
};

inline constexpr const char* GameMachinesResource = "data/GameMachines.json";

} // namespace Restaurant::Data
