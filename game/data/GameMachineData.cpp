// The machine level table from JSON, with the built-in table behind it.
#include "game/data/GameMachineData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <limits>

namespace Restaurant::Data {

// Supplies the machines' icon names and level table, from a JSON resource or from the table in
// code. Load reads the whole document first, then judges it by its problem count and its number of
// levels, so the result comes entirely from one source. ToString is independent of the table and
// gives "Unknown" for a value outside the enumeration.
const char* ToString(MachineType i_Type)
{
    switch (i_Type) {
    case MachineType::AirHockey: return "AirHockey";
    case MachineType::Arcade: return "Arcade";
    }
    return "Unknown";
}

GameMachineData GameMachineData::BuiltIn()
{
    GameMachineData data;
    // In MachineType order: "joystick" at 0 for AirHockey, "slot" at 1 for Arcade.
    data.icon = {"joystick", "slot"};
    // Each row is cost, value, statement. The sixth repeats the fifth's value of 120 at cost 0,
    // because the last row is there for its texts and not for sale.
    data.upgradeLevel = {{300, 30, "Stock 30"},  {600, 45, "Stock 45"},   {1200, 60, "Stock 60"},
                         {2500, 90, "Stock 90"}, {5000, 120, "Stock 120"}, {0, 120, "Stock 120 (top level)"}};
    return data;
}

GameMachineData GameMachineData::Load(std::string_view i_Resource)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource);
    if (!doc.IsLoaded()) {
        Engine::Log::Warning("machine table '{}' could not be read; the built-in table is used", i_Resource);
        return BuiltIn();
    }
    constexpr std::string_view fallback = "the built-in table is used";
    GameMachineData data;
    const Engine::JsonValue root = doc.Root();
    for (const Engine::JsonValue& name : root.Array("icon")) {
        std::string icon;
        if (name.Get(icon)) data.icon.push_back(std::move(icon));
    }
    for (const Engine::JsonValue& l : root.Array("upgradeLevel")) {
        UpgradeLevel level;
        // Cost and value must be present; a missing valueStatement is not reported by this loop.
        for (const char* key : {"cost", "value"})
            if (!l.Has(key)) l.ReportField(key, "missing", fallback);
        l.Read("cost", level.cost, {0, std::numeric_limits<int>::max()});
        l.Read("value", level.value, {0.0f, 1e9f});
        l.Read("valueStatement", level.valueStatement);
        data.upgradeLevel.push_back(std::move(level));
    }
    if (doc.Problems() > 0) {
        Engine::Log::Error("machine table '{}' is malformed; the built-in table is used", i_Resource);
        return BuiltIn();
    }
    // Two rows are the least that leave something to buy: one level for sale and the closing row.
    // A single row would be that closing row alone.
    if (data.upgradeLevel.size() < 2) {
        Engine::Log::Error("machine table '{}' has {} levels, fewer than two; the built-in table is used", i_Resource,
                           data.upgradeLevel.size());
        return BuiltIn();
    }
    return data;
}

} // namespace Restaurant::Data
