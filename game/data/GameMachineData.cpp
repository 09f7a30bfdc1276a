// The machine level table from JSON, with the built-in table behind it.
#include "game/data/GameMachineData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Restaurant::Data {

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
    data.icon = {"joystick", "slot"};
    data.upgradeLevel = {{300, 30, "Stock 30"},  {600, 45, "Stock 45"},   {1200, 60, "Stock 60"},
                         {2500, 90, "Stock 90"}, {5000, 120, "Stock 120"}, {0, 120, "Stock 120 (top level)"}};
    return data;
}

GameMachineData GameMachineData::Load(std::string_view i_Resource)
{
    const auto root = Engine::LoadJsonResource(i_Resource);
    if (!root) {
        Engine::Log::Warning("machine table '{}' could not be read; the built-in table is used", i_Resource);
        return BuiltIn();
    }
    GameMachineData data;
    try {
        for (const auto& name : root->at("icon")) data.icon.push_back(name.get<std::string>());
        for (const auto& l : root->at("upgradeLevel"))
            data.upgradeLevel.push_back(UpgradeLevel{l.at("cost").get<int>(), l.at("value").get<float>(),
                                                     l.value("valueStatement", std::string())});
    } catch (const nlohmann::json::exception& e) {
        Engine::Log::Error("machine table '{}' is malformed ({}); the built-in table is used", i_Resource, e.what());
        return BuiltIn();
    }
    if (data.upgradeLevel.size() < 2) {
        Engine::Log::Error("machine table '{}' has {} levels, fewer than two; the built-in table is used", i_Resource,
                           data.upgradeLevel.size());
        return BuiltIn();
    }
    for (const UpgradeLevel& level : data.upgradeLevel) {
        if (level.cost < 0 || level.value < 0) {
            Engine::Log::Error("machine table '{}' has a negative cost or stock limit; the built-in table is used",
                               i_Resource);
            return BuiltIn();
        }
    }
    return data;
}

} // namespace Restaurant::Data
